// Regions: sets of pixels stored as y-x bands. A band is a run of rows [top, bottom) that all
// hold the same sorted, disjoint, non-touching list of column spans [left, right). Bands are
// sorted top to bottom, never overlap, and two touching bands never hold the same spans, so
// every set has exactly one form. Creation and set algebra are in Quickdraw; this module owns
// the storage, walking the spans, bounds, masks, scaling and the oval and polygon shapes.
#pragma once

#include "graphics/Types.h"

#include <vector>

namespace morvel {

struct a_ratio;

// Columns [left, right) of one or more rows.
struct a_rgn_span {
    int16_t left;
    int16_t right;
};

// Rows [top, bottom) holding spans[first .. first + count) of the region.
struct a_rgn_band {
    int16_t top;
    int16_t bottom;
    int32_t first;
    int32_t count;
};

struct a_region_rec {
    Rect bbox{0, 0, 0, 0}; // (0,0,0,0) when empty
    std::vector<a_rgn_band> bands;
    std::vector<a_rgn_span> spans;
};

// The widest and highest a region's bounding box may be (exclusive).
constexpr int32_t RGN_MAX_EXTENT = 32000;

// Builds a region's one canonical form from runs of rows given top to bottom: rows [top, bottom)
// all hold the n spans, sorted and neither overlapping nor touching (rows above the previous
// run's bottom are a programming error). A run that touches the one above and holds the same
// spans is merged into it.
class a_rgn_builder {
public:
    explicit a_rgn_builder(a_region_rec &out); // empties out
    void Add(int32_t top, int32_t bottom, const a_rgn_span *spans, int32_t n);
    // Sets the bounding box; false when it is RGN_MAX_EXTENT or more across.
    bool Finish();

private:
    a_region_rec &out_;
};

// Called for each band of a walk: rows [top, bottom) all hold the n spans.
using a_rgn_band_proc = void (*)(void *ctx, int16_t top, int16_t bottom, const a_rgn_span *spans,
                                 int32_t n);

// Walks the bands of rgn ∩ clip ∩ limit top to bottom (clip nil: no clip region). The spans
// handed to proc are clipped to limit and valid only during the call. A nil rgn is empty.
void Rgn_Walk_Bands(RgnHandle rgn, RgnHandle clip, const Rect &limit, a_rgn_band_proc proc,
                    void *ctx);

// The same with any callable fn(top, bottom, spans, n).
template <typename F> void Rgn_Walk(RgnHandle rgn, RgnHandle clip, const Rect &limit, F &&fn) {
    Rgn_Walk_Bands(
        rgn, clip, limit,
        [](void *ctx, int16_t top, int16_t bottom, const a_rgn_span *spans, int32_t n) {
            (*static_cast<F *>(ctx))(top, bottom, spans, n);
        },
        &fn);
}

// Calls fn(y, left, right) for every span of every row of rgn ∩ clip ∩ limit, in scanline order.
template <typename F> void Rgn_Walk_Rows(RgnHandle rgn, RgnHandle clip, const Rect &limit, F &&fn) {
    Rgn_Walk(rgn, clip, limit,
             [&fn](int16_t top, int16_t bottom, const a_rgn_span *spans, int32_t n) {
                 for (int16_t y = top; y < bottom; ++y)
                     for (int32_t i = 0; i < n; ++i) fn(y, spans[i].left, spans[i].right);
             });
}

// A rectangle holding every 16-bit coordinate: walks with no limit.
constexpr Rect RGN_NO_LIMIT{-32768, -32768, 32767, 32767};

// Whether the pixel (h, v) is in the region (nil is empty).
bool Rgn_Contains(RgnHandle rgn, int16_t h, int16_t v);

// The bounding box; (0,0,0,0) for a nil or empty region. A box 32000 or more wide or high is an
// internal error.
void Rgn_GetBounds(RgnHandle r, Rect &bbox);

// True when the region is empty or exactly one rectangle.
bool Is_Rgn_Rectangular(RgnHandle rgn);

// rgnB := rgnA scaled by factor about the origin: every band and span edge is multiplied by num
// and divided by den in 32 bits, truncating toward zero, so a rectangle's corners scale exactly
// and rows or columns that shrink to nothing vanish. num = den copies. A result 32000 or more
// across is an internal error.
void Rgn_Scale(const a_ratio &factor, RgnHandle rgnA, RgnHandle rgnB);

// mask := a new 1-bit map whose bounds are the region's bounding box, with 1 bits for the pixels
// in the region and 0 elsewhere, padding included. The caller disposes any previous mask first.
void Rgn_To_PixMap1(RgnHandle rgn, PixMap &mask);

// Columns a .. b - 1 of row y of the ellipse inscribed in the w x h box at (left, top): the pixels
// whose centres lie inside or on it. False when the row holds none.
bool Oval_Row(int32_t left, int32_t top, int64_t w, int64_t h, int32_t y, int32_t &a, int32_t &b);

// Disposes the old rgn and makes it the filled ellipse inscribed in (left, top, right + 1,
// bottom + 1): the pixels whose centres lie inside or on the ellipse. A box 32000 or more wide
// or high is an internal error.
void OvalRgn(RgnHandle &rgn, const Rect &r);

// Disposes the old rgn and makes it the interior of the closed polygon through the points
// (the last joined to the first), filled by the even-odd rule: the pixels whose centres lie
// inside. When the region cannot be built (no memory, or the polygon spans 32000 pixels or
// more), rgn is an empty region for a degenerate polygon (Is_Bad_Polygon) and nil otherwise.
void PolygonRgn(RgnHandle &rgn, int32_t npoints, const POINT *points);
void PolygonRgn(RgnHandle &rgn, int32_t npoints, const Point *points);

// True when npoints <= 2, or all points have the first point's h, or all have its v.
bool Is_Bad_Polygon(const POINT *points, int32_t npoints);
bool Is_Bad_Polygon(const Point *points, int32_t npoints);

// How crossings of the scanline decide what is inside a set of closed contours.
enum a_fill_rule : uint8_t { EVEN_ODD_RULE, WINDING_RULE };

// The region inside closed contours (each joined last point to first), laid one after another
// in points with counts[i] points in contour i. False, with rgn unchanged, when it cannot be
// built (no memory, or 32000 pixels or more across).
bool Rgn_From_Contours(RgnHandle rgn, const POINT *points, const int32_t *counts, int32_t ncontours,
                       a_fill_rule rule);

// The set operations of the band engine, writing a new form into dst (which may be a or b).
// False, with dst unchanged, when the result cannot be built (no memory, or 32000 pixels or more
// across).
enum a_rgn_op : uint8_t { RGN_SECT, RGN_UNION, RGN_DIFF };
bool Rgn_Combine(const a_region_rec &a, const a_region_rec &b, a_rgn_op op, a_region_rec &dst);

} // namespace morvel
