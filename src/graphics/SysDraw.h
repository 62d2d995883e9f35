// Drawing helpers on the current target built from Quickdraw's pen and regions: point-list
// outlines and hatched regions.
#pragma once

#include "graphics/DrawUtil.h"

namespace morvel {

// Draws the closed outline through the list's points (the last joined to the first) with the
// current pen. dirty := the rectangle the pen may have touched: (min h, min v, max h, max v) of
// the points, grown on the right and bottom by the pen's size and on the left and top by the
// half of it that a wide line reaches beyond its centre. Fewer than 3 points draw nothing and
// give (0,0,0,0).
void Pointlist_Frame(const a_pointlist_rec *list, Rect &dirty);

// Covers the region with diagonal lines rising to the right, HATCH_WIDTH pixels thick every
// HATCH_SPACING pixels, in the current foreground colour; the pixels between the lines keep
// what they were. Lines are aligned to the target's coordinates, not to the region.
constexpr int16_t HATCH_SPACING = 8;
constexpr int16_t HATCH_WIDTH = 2;
void PaintRgn_Hashed(RgnHandle rgn);

} // namespace morvel
