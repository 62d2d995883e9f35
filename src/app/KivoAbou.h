// Picture screens over the program area: the splash while the program loads and the credits.
#pragma once

#include <cstdint>

namespace morvel {

// Shows PIXT id of the program's resources centred over the program area, in a modal window;
// a plain picture with the program's title when the resources have no such picture.
void About_Open(int16_t id);
// Waits until the child clicks (sound effect 175).
void About_Track();
// Takes the picture away and puts back what it covered.
void About_Close();
// Paints the picture again (after something drew over it).
void About_Redraw();

} // namespace morvel
