// Whole-map operations on pixel maps: create, dispose, resize, copy, fill, invert, flip, test.
#pragma once

#include "graphics/Types.h"

namespace morvel {

// Bytes a stored row of `width` pixels of `depth` bits takes: rounded up to 4 bytes.
int16_t PixMap_RowBytes(int16_t width, int16_t depth);
// Number of bytes in the map's block (height x rowBytes, padding included).
int32_t PixMap_BlockSize(const PixMap &pix);
// Address of the first byte of pixel row y (map coordinates); rows are stored bottom-up.
uint8_t *PixMap_Row(const PixMap &pix, int16_t y);

// A zero-filled map (8-bit maps are then filled with white, 255). Memory failure calls the
// out-of-memory hook and leaves baseAddr nil.
PixMap New_PixMap(Rect nbounds, int16_t depth, Handle ctab);
// The same record with no memory, rowBytes 0 and empty bounds.
PixMap New_Empty_PixMap(int16_t depth, Handle ctab);
// Frees the memory; every other field keeps its value.
void Dispose_PixMap(PixMap &pix);
// Replaces pix by a new map of the same depth and table; an empty newbounds leaves it null.
void PixMap_Resize(PixMap &pix, Rect newbounds);
bool Is_Null_PixMap(const PixMap &pix);
// Forgets the memory without freeing it.
void Null_PixMap(PixMap &pix);

void PixMap_Zero(PixMap &pix);
void PixMap8_Fill(PixMap &pix, uint8_t val);
void PixMap_Invert(PixMap &pix);
// Replaces every byte of the 8-bit map's block (padding included) b by map[b].
void PixMap8_To_8(PixMap &pix, const a_8_to_8_mapping &map);
// Re-creates dst with src's bounds, depth and table and copies src's whole block into it.
void PixMap_Copy(const PixMap &src, PixMap &dst);
void PixMap_FlipX(PixMap &pix);
void PixMap_FlipY(PixMap &pix);
// True when no pixel of a 1-bit map inside its bounds is set (row padding is not looked at).
bool Is_PixMap1_Empty(const PixMap &pix);
// Fills a 1-bit map with an 8 x 8 pattern aligned to the map's left edge and row numbers.
void PixMap1_FillPattern(PixMap &pix, const Pattern &pat);

// Sets in the 1-bit mask the 4-connected area of the seed pixel's colour in the 8-bit pix, bits
// already set acting as walls (the seed itself is filled in any case), and gives the bounding
// box of the bits it set in the mask's coordinates. The mask's bounds give the coordinates; pix
// is read at the same offsets from its own top-left corner and must be at least as large. The
// seed must lie inside the mask. When the working memory cannot be had the out-of-memory hook
// runs and bbox is (0,0,0,0).
void PixMap8_SeedFill(const PixMap &pix, PixMap &mask, int16_t seedx, int16_t seedy, Rect &bbox);

// ---- Warps (SysPixWarp.cpp) ---------------------------------------------------------------
// Every warp works on 8-bit maps (another depth is an internal error), keeps 255 (white, a
// stamp's transparent background) as 255 and fills what it uncovers with 255. The outputs are
// created with bounds from (0, 0); whatever out held before is disposed. A warp that would change
// nothing moves in's record into out and leaves in a null map.

// Bows the rows sideways (BendX) or the columns up and down (BendY) along a parabola:
// max(width, height) x bend div 100 pixels at the middle row (column), none at the first.
// A negative bend bows the other way.
void PixMap8_BendX(int16_t bend, PixMap &in, PixMap &out);
void PixMap8_BendY(int16_t bend, PixMap &in, PixMap &out);
// Slants by max(width, height) x skew div 100 pixels: SkewX moves the top row furthest right
// (the bottom row for a negative skew), SkewY the left column furthest down (the right column).
void PixMap8_SkewX(int16_t skew, PixMap &in, PixMap &out);
void PixMap8_SkewY(int16_t skew, PixMap &in, PixMap &out);
// out := in turned by angle degrees about its centre, counter-clockwise on screen for a positive
// angle, in the rotated bounding box; 0 copies, 180 copies flipped both ways.
void PixMap8_Rotate(int16_t angle, const PixMap &in, PixMap &out);
// Darkens (factor below 100) or brightens (above) in place: each colour of map scaled by
// factor percent and matched to the main palette; 0 makes every pixel black, 255 included.
void PixMap8_Darkness(PixMap &pix, int16_t factor, const a_8_to_32_mapping &map);
// Moves every index but 255 by shift (-128 .. 128, else an internal error), modulo 256. The
// palette is laid out in ramps, so this changes hue or shade.
void PixMap8_ColorShift(PixMap &pix, int16_t shift);

// Mark the end of use of a dot-accessor family (Asm32).
inline void PixA_Stop() {}
inline void PixB_Stop() {}
inline void Pix16_Stop() {}
inline void BitA_Stop() {}

} // namespace morvel
