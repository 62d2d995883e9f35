// Pointer pictures (CURS) from PNG and SVG images.
#pragma once

#include "ListFile.h"

namespace morvel::mvpack {

// A pointer is 32 x 32 pixels in two colours with a transparency mask and a hot spot.
constexpr int32_t CURSOR_SIDE = 32;

// Reads the entry's 32 x 32 image and its option hot=H,V (the hot spot, 0 .. 31 each) and
// compiles the CURS resource: 32 rows of 4 bytes of colour bits (1 = black, 0 = white, most
// significant bit leftmost), 32 rows of 4 bytes of mask bits (1 = drawn), then the hot spot's
// h and v (i16 each): 260 bytes. A pixel is drawn when its alpha is 128 or more, and black when
// it is darker than middle grey.
std::vector<uint8_t> Compile_Cursor_Entry(const a_list_entry &e);

} // namespace morvel::mvpack
