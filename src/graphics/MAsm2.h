// Conversions between 8-bit pixel maps and 1-bit masks.
#pragma once

#include "graphics/Types.h"

namespace morvel {

// Clears pixB (1-bit) and sets the bit of every pixel of pixA (8-bit, the same bounds) whose
// value the mapping counts as set. some_on / some_off tell whether any pixel was set / clear;
// both start false.
void PixMap8_To_1(const a_8_to_1_mapping mapping, const PixMap &pixA, PixMap &pixB, bool &some_off,
                  bool &some_on);
// Every pixel of pixB (8-bit) becomes oneval where pixA (1-bit, the same bounds) has a 1 bit and
// zeroval where it has a 0 bit.
void PixMap1_To_8(const PixMap &pixA, PixMap &pixB, uint8_t zeroval, uint8_t oneval);

// The rotation's inner loop, on doubled coordinates so that centres fall on half pixels: each
// pixel of out takes the pixel of in that turning by the angle of (sin, cos) (scale 16384) about
// the centres brings to it, or tcolor when that falls outside in. scenter and dcenter are the
// sums left + right and top + bottom of in's and out's bounds. Both maps are walked in stored
// row order, so a positive angle turns counter-clockwise on screen.
void PixMap8_RotateB(const PixMap &in, PixMap &out, int16_t sin, int16_t cos, int16_t scenterh,
                     int16_t scenterv, int16_t dcenterh, int16_t dcenterv, uint8_t tcolor);

} // namespace morvel
