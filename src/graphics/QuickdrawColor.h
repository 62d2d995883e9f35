// Colour matching onto the main palette and the colour codes of the current drawing state.
//
// Colour codes: 1 is black (index 0), 0 is white (index 255), 300 + i is palette index i.
#pragma once

#include "graphics/Types.h"

namespace morvel {

constexpr int32_t WHITE_COLOR_CODE = 0;
constexpr int32_t BLACK_COLOR_CODE = 1;
constexpr int32_t INDEX_COLOR_CODE = 300; // + palette index

// The main-palette index nearest to rgb (high byte of each channel, squared distance), skipping
// entries flagged as reserved for animation; the lowest index wins a tie, 0 when none is usable.
uint8_t Color2Index(const RGBColor &rgb);

// Set the current drawing state's foreground or background from a colour code; any other code,
// or no current target, is an internal error.
void ForeColor(int32_t code);
void BackColor(int32_t code);
// ForeColor / BackColor of the palette entry nearest to rgb.
void RGBForeColor(const RGBColor &rgb);
void RGBBackColor(const RGBColor &rgb);

} // namespace morvel
