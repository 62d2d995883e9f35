// Conversions between 8-bit and 16-bit colour channels, and colour setters taking 8-bit
// channels.
#pragma once

#include "graphics/Types.h"

namespace morvel {

// Each channel widened to 16 bits as c * 257.
void RGB32_To_RGB48(RGBColor &rgb, const a_pixel32 &rgba);
// Each channel's high byte; a := 0.
void RGB48_To_RGB32(a_pixel32 &rgba, const RGBColor &rgb);

// The foreground or background of the current drawing state: the palette entry nearest to the
// colour.
void SetForeColor(uint8_t red, uint8_t green, uint8_t blue);
void SetBackColor(uint8_t red, uint8_t green, uint8_t blue);

} // namespace morvel
