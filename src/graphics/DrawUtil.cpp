/*
 * Builds and frees point lists, measures and simplifies them, and exchanges the two end indices of
 * an 8-bit map. A list is one malloc block, header and points together, that the caller owns until
 * Dispose_Pointlist. Compact_Pointlist relies on Is_Colinear and shortens a list in place,
 * lowering npoints while max and the block stay as they were.
 */
#include "graphics/DrawUtil.h"

#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/SysPix.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace morvel {

void New_Pointlist(uint16_t maxpoints, a_pointlist_rec *&list) {
    if (maxpoints > POINTLIST_MAX) Internal_Error();
    // Fits 16 bits because of the limit above: 10000 points take 40004 bytes.
    uint16_t bytes = uint16_t(4 + 4 * maxpoints);
    list = static_cast<a_pointlist_rec *>(std::malloc(bytes));
    if (!list) {
        Out_Of_Memory(bytes);
        return;
    }
    list->max = maxpoints;
    list->npoints = maxpoints;
}

void Dispose_Pointlist(a_pointlist_rec *&list) {
    std::free(list);
    list = nullptr;
}

void Pointlist_GetBounds(const a_pointlist_rec *list, Rect &bbox) {
    if (!list || list->npoints == 0) {
        bbox = Rect{0, 0, 0, 0};
        return;
    }
    Point lo = list->points[0], hi = lo;
    for (uint16_t i = 1; i < list->npoints; ++i) {
        const Point &p = list->points[i];
        lo = Point{std::min(lo.h, p.h), std::min(lo.v, p.v)};
        hi = Point{std::max(hi.h, p.h), std::max(hi.v, p.v)};
    }
    bbox = Rect{int16_t(lo.h - 1), int16_t(lo.v - 1), int16_t(hi.h + 1), int16_t(hi.v + 1)};
}

bool Is_Colinear(Point p1, Point p2, Point p3) {
    // Unsigned, since a product of two 16-bit differences can pass the signed 32-bit range, where
    // overflow is undefined.
    auto d = [](int16_t a, int16_t b) { return uint32_t(int32_t(a) - int32_t(b)); };
    return d(p2.v, p1.v) * d(p3.h, p2.h) == d(p3.v, p2.v) * d(p2.h, p1.h);
}

void Compact_Pointlist(a_pointlist_rec *list) {
    uint16_t n = list->npoints;
    if (n <= 3) return;
    Point *pts = list->points;
    // a and b keep the original neighbours, which the writes below may already have replaced.
    Point a = pts[0], b = pts[1];
    uint16_t last = 1; // index of the last kept point
    for (uint16_t i = 1; i + 1 < n; ++i) {
        Point c = pts[i + 1];
        // On a straight run last stays put and c overwrites the middle point; at a corner b is
        // kept and c goes after it. For (0,0), (1,0), (2,0), (2,1), the third point replaces the
        // second, then the fourth is appended, leaving three.
        if (!Is_Colinear(a, b, c)) ++last;
        pts[last] = c;
        a = b;
        b = c;
    }
    list->npoints = uint16_t(last + 1);
}

void Swap_0_255(PixMap &pix, a_8_to_32_mapping &ctable) {
    a_8_to_8_mapping swap;
    for (int i = 0; i < 256; ++i) swap[i] = Swap_Index_0_255(uint8_t(i));
    PixMap8_To_8(pix, swap);
    // Pixels and table change together, so each pixel still shows the same colour.
    std::swap(ctable[0], ctable[255]);
}

} // namespace morvel
