// The desktop backend: an SDL2 window, the pointer, the clock and the sound output.
#pragma once

namespace morvel {

// Installs the desktop host services; false (with a message on stderr) when SDL cannot start.
bool Sdl_Install();
void Sdl_Stop();
// Installs the desktop's printing service alone: printing from the command line needs no window.
void Sdl_Install_Print();

} // namespace morvel
