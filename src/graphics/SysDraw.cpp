/*
 * Draws point-list outlines and hatched regions with Quickdraw's pen on the current target. An
 * outline is drawn as pen moves, and its points are measured on the way to give the dirty
 * rectangle. A hatch is first built as a region of its own, row by row from the spans of the
 * region given, and then painted in one call. The outline uses the pen as it finds it; the hatch
 * sets its own pattern and then restores the saved state.
 */
#include "graphics/SysDraw.h"

#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/SysRgn.h"

#include <algorithm>
#include <new>
#include <vector>

namespace morvel {

void Pointlist_Frame(const a_pointlist_rec *list, Rect &dirty) {
    if (!list || list->npoints < 3) {
        dirty = Rect{0, 0, 0, 0};
        return;
    }
    const Point *pts = list->points;
    MoveTo(pts[0].h, pts[0].v);
    Point lo = pts[0], hi = pts[0];
    for (uint16_t i = 1; i < list->npoints; ++i) {
        LineTo(pts[i].h, pts[i].v);
        lo = Point{std::min(lo.h, pts[i].h), std::min(lo.v, pts[i].v)};
        hi = Point{std::max(hi.h, pts[i].h), std::max(hi.v, pts[i].v)};
    }
    LineTo(pts[0].h, pts[0].v);
    Point pen;
    GetPen(pen);
    // For points from h 10 to h 20 and a pen 3 wide, lead is 1 and dirty runs from 9 to 23 across.
    int16_t lead = int16_t(pen.h / 2);
    dirty = Rect{int16_t(lo.h - lead), int16_t(lo.v - lead), int16_t(hi.h + pen.h),
                 int16_t(hi.v + pen.v)};
}

namespace {

// Row y of the hatch within [left, right): the pixels with (x + y) mod HATCH_SPACING below
// HATCH_WIDTH, so each line climbs one pixel for every pixel to the right.
void Hatch_Row(int32_t y, int32_t left, int32_t right, std::vector<a_rgn_span> &row) {
    // The second modulo keeps phase within 0 .. 7 for negative coordinates, where % gives a
    // negative remainder: -3 becomes 5.
    int32_t phase = ((left + y) % HATCH_SPACING + HATCH_SPACING) % HATCH_SPACING;
    // Start of the first line that can show in the span. In row 0, left 1 gives phase 1 and x 0,
    // so that line is cut to pixel 1; left 5 gives phase 5 and x 8.
    int32_t x = phase < HATCH_WIDTH ? left - phase : left - phase + HATCH_SPACING;
    for (; x < right; x += HATCH_SPACING) {
        int32_t a = std::max(x, left), b = std::min(x + HATCH_WIDTH, right);
        if (a < b) row.push_back(a_rgn_span{int16_t(a), int16_t(b)});
    }
}

} // namespace

void PaintRgn_Hashed(RgnHandle rgn) {
    if (!rgn) return;
    RgnHandle hatch = NewRgn();
    if (!hatch) return;
    try {
        a_rgn_builder builder(*hatch);
        std::vector<a_rgn_span> row;
        for (const a_rgn_band &band : rgn->bands)
            for (int32_t y = band.top; y < band.bottom; ++y) {
                row.clear();
                for (int32_t i = 0; i < band.count; ++i) {
                    const a_rgn_span &s = rgn->spans[size_t(band.first + i)];
                    Hatch_Row(y, s.left, s.right, row);
                }
                // The lines shift by a pixel from one row to the next, so each row goes in as a
                // band one pixel high, however tall the region's own band is.
                builder.Add(y, y + 1, row.data(), int32_t(row.size()));
            }
        builder.Finish();
    } catch (const std::bad_alloc &) {
        Out_Of_Memory(int32_t(rgn->spans.size() * sizeof(a_rgn_span)));
        // A half-built hatch is emptied, so that the steps below still run and dispose it but
        // paint nothing.
        SetEmptyRgn(hatch);
    }
    // The lines are solid whatever the pen pattern.
    PenState saved;
    GetPenState(saved);
    PenPat(qd.black);
    PaintRgn(hatch);
    SetPenState(saved);
    DisposeRgn(hatch);
}

} // namespace morvel
