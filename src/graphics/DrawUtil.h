// Drawing helpers shared by the painting engine: point lists (polylines such as lasso paths,
// rotated shapes and spray patterns).
#pragma once

#include "graphics/Types.h"

namespace morvel {

// The most points a point list holds.
constexpr uint16_t POINTLIST_MAX = 10000;

// A list of points allocated with room for exactly `max` of them. The first point is points[0].
struct a_pointlist_rec {
    uint16_t max;
    uint16_t npoints;
    Point points[]; // max entries
};

// Allocates 4 + 4 * maxpoints bytes with max = npoints = maxpoints, so the caller fills every
// point. More than POINTLIST_MAX points is an internal error. On allocation failure the
// out-of-memory hook gets the byte count and list is nil.
void New_Pointlist(uint16_t maxpoints, a_pointlist_rec *&list);
// Frees the list and sets it nil (nil is ignored).
void Dispose_Pointlist(a_pointlist_rec *&list);
// (0,0,0,0) for no points; otherwise the extreme h and v of all points grown by 1 on every side.
void Pointlist_GetBounds(const a_pointlist_rec *list, Rect &bbox);
// (p2.v - p1.v) * (p3.h - p2.h) = (p3.v - p2.v) * (p2.h - p1.h), in wrapping 32-bit arithmetic.
bool Is_Colinear(Point p1, Point p2, Point p3);
// Removes the interior points that lie on a straight line with their neighbours as they were
// before compaction; keeps the first and last points and every corner. Lists of 3 points or
// fewer are left alone.
void Compact_Pointlist(a_pointlist_rec *list);

// Exchanges indices 0 and 255 in the 8-bit map's pixels and entries 0 and 255 of ctable: the
// conversion between pictures that keep black at 255 and working maps that keep it at 0.
void Swap_0_255(PixMap &pix, a_8_to_32_mapping &ctable);

} // namespace morvel
