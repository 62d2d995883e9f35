// The region half of Quickdraw: creation, set algebra and accumulation of drawn outlines.
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/SysRgn.h"
#include "graphics/SysWin.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace morvel {

namespace {

a_region_rec &Need(RgnHandle rgn) {
    if (!rgn) Internal_Error();
    return *rgn;
}

// Measures the bounding box, not the pixels inside it, so an L shape counts as its whole
// rectangle. The result only ranks two regions when a fallback is picked.
int32_t Bounds_Area(RgnHandle rgn) {
    Rect b;
    Rgn_GetBounds(rgn, b);
    return int32_t(Rect_Width(b)) * Rect_Height(b);
}

// dst := a op b, or a copy of fallback when the result cannot be built.
void Combine(RgnHandle a, RgnHandle b, a_rgn_op op, RgnHandle dst, RgnHandle fallback) {
    // dst may be one of the operands: the accumulation code passes the same region as source and
    // destination. If fallback is dst itself, CopyRgn returns at once and leaves it alone.
    if (!Rgn_Combine(Need(a), Need(b), op, Need(dst))) CopyRgn(fallback, dst);
}

// rgn := rgn op (rgn moved by (dh, dv)), repeated with doubling shifts so that every row (or
// column) of the result combines the n rows (columns) from itself onwards.
bool Combine_Window(a_region_rec &rgn, int32_t n, bool vertical, a_rgn_op op) {
    a_region_rec moved;
    for (int32_t done = 1; done < n;) {
        // The last shift is cut so the window never exceeds n. For n = 5 the shifts are 1, 2 and
        // 1, taking done from 1 to 2, 4 and 5; for n = 1 nothing runs.
        int32_t s = std::min(done, n - done);
        moved = rgn;
        if (vertical)
            OffsetRgn(&moved, 0, int16_t(-s));
        else
            OffsetRgn(&moved, int16_t(-s), 0);
        if (!Rgn_Combine(rgn, moved, op, rgn)) return false;
        done += s;
    }
    return true;
}

a_shadow_rec &Shadow() {
    if (!theShadow) Internal_Error();
    return *theShadow;
}

// Valid from OpenPoly until the state returns to PAINTING. The null test also catches an OpenPoly
// that ran out of memory.
a_polygon &Accum_Poly() {
    a_shadow_rec &shadow = Shadow();
    if (shadow.state == PAINTING || !shadow.accum_poly) Internal_Error();
    return *shadow.accum_poly;
}

void Append_Point(a_polygon &poly, int16_t h, int16_t v) {
    if (poly.npoints >= POLY_MAX_POINTS) Internal_Error();
    poly.points[poly.npoints++] = POINT{h, v};
    // The point belongs to the last contour, so ncount must be at least 1 here.
    ++poly.counts[poly.ncount - 1];
}

} // namespace

RgnHandle NewRgn() {
    RgnHandle rgn = new (std::nothrow) a_region_rec;
    if (!rgn) Out_Of_Memory(int32_t(sizeof(a_region_rec)));
    return rgn;
}

void DisposeRgn(RgnHandle rgn) {
    delete rgn;
}

void CopyRgn(RgnHandle srcRgn, RgnHandle dstRgn) {
    Need(srcRgn);
    if (srcRgn == dstRgn) return;
    try {
        Need(dstRgn) = *srcRgn;
    } catch (const std::bad_alloc &) {
        // A failed assignment can leave bands without their matching spans, so the destination is
        // emptied rather than kept half copied.
        SetEmptyRgn(dstRgn);
        Out_Of_Memory(int32_t(srcRgn->spans.size() * sizeof(a_rgn_span)));
    }
}

void SetEmptyRgn(RgnHandle rgn) {
    a_region_rec &r = Need(rgn);
    r.bands.clear();
    r.spans.clear();
    r.bbox = Rect{0, 0, 0, 0};
}

void SetRectRgn(RgnHandle rgn, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    SetEmptyRgn(rgn);
    // A rectangle without width or height leaves the region empty with a zero box, the one form
    // that the bands.empty() tests recognise.
    if (left >= right || top >= bottom) return;
    rgn->bbox = Rect{left, top, right, bottom};
    rgn->bands.push_back(a_rgn_band{top, bottom, 0, 1});
    rgn->spans.push_back(a_rgn_span{left, right});
}

void RectRgn(RgnHandle rgn, const Rect &r) {
    SetRectRgn(rgn, r.left, r.top, r.right, r.bottom);
}

void OffsetRgn(RgnHandle rgn, int16_t dh, int16_t dv) {
    a_region_rec &r = Need(rgn);
    if (r.bands.empty()) return;
    // Moving any pixel out of 16-bit coordinates would break the sorted form.
    if (int32_t(r.bbox.left) + dh < -32768 || int32_t(r.bbox.right) + dh > 32767 ||
        int32_t(r.bbox.top) + dv < -32768 || int32_t(r.bbox.bottom) + dv > 32767)
        Internal_Error();
    for (a_rgn_band &b : r.bands) {
        b.top = int16_t(b.top + dv);
        b.bottom = int16_t(b.bottom + dv);
    }
    for (a_rgn_span &s : r.spans) {
        s.left = int16_t(s.left + dh);
        s.right = int16_t(s.right + dh);
    }
    r.bbox = Rect{int16_t(r.bbox.left + dh), int16_t(r.bbox.top + dv), int16_t(r.bbox.right + dh),
                  int16_t(r.bbox.bottom + dv)};
}

// Positive amounts shrink by intersecting each pixel's neighbours, negative ones grow by uniting
// them. With dh = 1 the window is 3 wide: a span 10 to 20 becomes 10 to 18, then moves by 1 to 11
// to 19. With dh = -1 it becomes 8 to 20, then 9 to 21.
void InsetRgn(RgnHandle rgn, int16_t dh, int16_t dv) {
    a_region_rec &r = Need(rgn);
    if (r.bands.empty()) return;
    a_rgn_op op = dh > 0 || dv > 0 ? RGN_SECT : RGN_UNION;
    if ((dh > 0 && dv < 0) || (dh < 0 && dv > 0)) {
        // Mixed signs are two separate passes.
        InsetRgn(rgn, dh, 0);
        InsetRgn(rgn, 0, dv);
        return;
    }
    int32_t nh = 2 * std::abs(int32_t(dh)) + 1, nv = 2 * std::abs(int32_t(dv)) + 1;
    try {
        // Working on a copy keeps rgn unchanged if a combination fails or memory runs out.
        a_region_rec out = r;
        if (!Combine_Window(out, nh, false, op) || !Combine_Window(out, nv, true, op)) return;
        // Each pixel now stands for the window starting at it; centre the window.
        r = std::move(out);
        if (!r.bands.empty()) OffsetRgn(rgn, int16_t(std::abs(dh)), int16_t(std::abs(dv)));
    } catch (const std::bad_alloc &) {
        Out_Of_Memory(int32_t(r.spans.size() * sizeof(a_rgn_span)));
    }
}

void SectRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn) {
    // The true intersection lies inside both sources, so either one covers it; the smaller box is
    // taken to limit the excess.
    RgnHandle smaller = Bounds_Area(srcRgnA) < Bounds_Area(srcRgnB) ? srcRgnA : srcRgnB;
    Combine(srcRgnA, srcRgnB, RGN_SECT, dstRgn, smaller);
}

void UnionRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn) {
    // The fallback here can only miss pixels, never add any, since each source is part of the
    // union.
    RgnHandle larger = Bounds_Area(srcRgnA) > Bounds_Area(srcRgnB) ? srcRgnA : srcRgnB;
    Combine(srcRgnA, srcRgnB, RGN_UNION, dstRgn, larger);
}

void DiffRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn) {
    // When the difference cannot be built, the result is A with nothing removed.
    Combine(srcRgnA, srcRgnB, RGN_DIFF, dstRgn, srcRgnA);
}

bool EmptyRgn(RgnHandle rgn) {
    return Need(rgn).bands.empty();
}

void OpenRgn() {
    a_shadow_rec &shadow = Shadow();
    if (shadow.state != PAINTING) Internal_Error();
    shadow.accum_rgn = NewRgn();
    if (!shadow.accum_rgn) return;
    // Must be set before OpenPoly, which turns PAINTING into BUILDING_POLY but leaves this state
    // as it is.
    shadow.state = BUILDING_RGN;
    OpenPoly();
}

void OpenPoly() {
    a_shadow_rec &shadow = Shadow();
    if (shadow.state == BUILDING_POLY || !theHDC) Internal_Error();
    a_polygon *poly = static_cast<a_polygon *>(std::malloc(sizeof(a_polygon)));
    if (!poly) {
        Out_Of_Memory(int32_t(sizeof(a_polygon)));
        return;
    }
    if (shadow.state == PAINTING) shadow.state = BUILDING_POLY;
    poly->ncount = 1;
    poly->counts[0] = 1;
    // The pen position opens the first contour, so a line drawn without a prior move starts there.
    poly->npoints = 1;
    poly->points[0] = POINT{theHDC->pen_loc.h, theHDC->pen_loc.v};
    shadow.accum_poly = poly;
}

// Leaves accum_poly allocated and still set; releasing it is up to whoever takes the polygon,
// through KillPoly. While a region is being built the state does not change, which lets CloseRgn
// fetch the polygon afterwards.
void ClosePoly() {
    a_shadow_rec &shadow = Shadow();
    if (shadow.state == PAINTING) Internal_Error();
    if (shadow.state == BUILDING_POLY) shadow.state = PAINTING;
}

void KillPoly(a_polygon *&poly) {
    std::free(poly);
    poly = nullptr;
}

void CloseRgn(RgnHandle dstRgn) {
    a_shadow_rec &shadow = Shadow();
    if (shadow.state != BUILDING_RGN) Internal_Error();
    ClosePoly();
    a_polygon &poly = Accum_Poly();
    // Fewer than three points enclose no area, so only the framed shapes already in accum_rgn
    // count.
    if (poly.npoints > 2) {
        a_region_rec outline;
        if (!Rgn_From_Contours(&outline, poly.points, poly.counts, poly.ncount, WINDING_RULE) ||
            !Rgn_Combine(*shadow.accum_rgn, outline, RGN_UNION, *shadow.accum_rgn))
            Internal_Error();
    }
    KillPoly(shadow.accum_poly);
    shadow.state = PAINTING;
    CopyRgn(shadow.accum_rgn, dstRgn);
    DisposeRgn(shadow.accum_rgn);
    shadow.accum_rgn = nullptr;
}

void Accum_MoveTo(int16_t h, int16_t v) {
    a_polygon &poly = Accum_Poly();
    // A contour of one point is a move with no line after it and is dropped, so repeated moves use
    // up neither points nor contours. After OpenPoly, a first move takes both counts from 1 to 0
    // and back to 1.
    if (poly.ncount > 0 && poly.counts[poly.ncount - 1] == 1) {
        --poly.npoints;
        --poly.ncount;
    }
    if (poly.ncount >= POLY_MAX_CONTOURS) Internal_Error();
    poly.counts[poly.ncount++] = 0;
    Append_Point(poly, h, v);
}

void Accum_LineTo(int16_t h, int16_t v) {
    Append_Point(Accum_Poly(), h, v);
}

void Accum_Frame(RgnHandle shape) {
    a_shadow_rec &shadow = Shadow();
    if (shadow.state == PAINTING) Internal_Error();
    // While only a polygon is being recorded, framed shapes are ignored; they join a region
    // directly, without passing through its point list.
    if (shadow.state != BUILDING_RGN) return;
    if (!Rgn_Combine(Need(shadow.accum_rgn), Need(shape), RGN_UNION, *shadow.accum_rgn))
        Internal_Error();
}

} // namespace morvel
