// Mapping of SDL keys onto the program's virtual key codes.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace morvel {

// The virtual code of a key, or 0 when the program has none for it.
uint8_t Sdl_Virtual_Code(SDL_Keycode key);
// The Latin-1 code of the first character of a UTF-8 text, or 0 when it has none.
uint8_t Sdl_Latin1_Char(const char *utf8);

} // namespace morvel
