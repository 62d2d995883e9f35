/*
 * Turns the brush or eraser settings into a region, and the region into a stamp. The grid values
 * give a brush number, which selects a square, an oval or a union of rectangles; Get_Brush_Rgn
 * keeps the latest shape in b_cache, whose region Brush_Init must have created. Brush_GenStamp
 * converts that shape into a mask and a coloured picture in gsc. The lasso takes a separate path,
 * from traced points to t.marq_rgn and on through Marq_To_Stamp.
 */
#include "paint/KivoBrus.h"

#include "app/M.h"
#include "graphics/Fatal.h"
#include "graphics/MAsm2.h"
#include "graphics/Quickdraw.h"
#include "graphics/SysPix.h"
#include "graphics/SysRgn.h"
#include "history/KivoHist.h"
#include "paint/KivoDraw.h"
#include "paint/KivoMarq.h"
#include "paint/KivoStam.h"
#include "paint/KivoTrac.h"
#include "panels/KivoIntf.h"
#include "panels/KivoSwat.h"

namespace morvel {

a_brush_cache b_cache;

namespace {

// Indexed by brush number, so the order must follow the squares, circles and figures: brush 5, the
// largest square, gets 9.
constexpr int16_t DEFAULT_SPACING[NBRUSHES] = {1, 1, 2, 5, 7, 9, 1, 1,  3,
                                               3, 5, 5, 1, 6, 7, 8, 10, 1};
// The side of the squares (0 .. 5) and of the circles' boxes (6 .. 11).
constexpr int16_t SQUARE_SIDE[6] = {3, 5, 8, 10, 14, 20};
constexpr int16_t CIRCLE_SIDE[6] = {1, 5, 7, 9, 13, 19};

// The figures 12 .. 17 as unions of rectangles.
struct a_figure {
    int16_t n;
    Rect parts[9];
};
// Each part is left, top, right, bottom, with right and bottom exclusive. The second figure, brush
// 13, is a plus sign: a 1 by 5 bar crossed by a 5 by 1 bar.
constexpr a_figure FIGURES[6] = {
    {6, {{4, 0, 5, 1}, {3, 1, 5, 2}, {2, 2, 4, 3}, {1, 3, 3, 4}, {0, 4, 2, 5}, {0, 5, 1, 6}}},
    {2, {{2, 0, 3, 5}, {0, 2, 5, 3}}},
    {5, {{4, 0, 5, 1}, {3, 1, 6, 2}, {2, 2, 7, 3}, {1, 3, 8, 4}, {0, 4, 9, 5}}},
    {8,
     {{4, 0, 7, 1},
      {3, 1, 8, 2},
      {2, 2, 8, 3},
      {1, 3, 7, 4},
      {0, 4, 6, 5},
      {0, 5, 5, 6},
      {0, 6, 4, 7},
      {1, 7, 3, 8}}},
    {9,
     {{4, 0, 5, 1},
      {3, 1, 6, 3},
      {0, 3, 9, 4},
      {1, 4, 8, 5},
      {2, 5, 7, 6},
      {2, 6, 4, 7},
      {5, 6, 7, 7},
      {1, 7, 3, 8},
      {6, 7, 8, 8}}},
    {6, {{0, 0, 1, 1}, {0, 1, 2, 2}, {1, 2, 3, 3}, {2, 3, 4, 4}, {3, 4, 5, 5}, {4, 5, 5, 6}}},
};

void Check_Brush(int16_t id) {
    if (id < 0 || id >= NBRUSHES) Internal_Error();
}

// Keeps the cached region when it was made for (tool, id), else remakes it.
template <typename F> void Cache(a_tool tool, int16_t id, F &&make) {
    // The tool belongs to the key because brush numbers and eraser grid values overlap: a 3 can
    // mean either.
    if (b_cache.brush_rgn_tool == tool && b_cache.brush_rgn_id == id) return;
    make(b_cache.brush_rgn);
    b_cache.brush_rgn_tool = tool;
    b_cache.brush_rgn_id = id;
}

} // namespace

void Brush_Init() {
    b_cache = a_brush_cache{};
    // The shape makers fill an existing region rather than create one, so it must be here before
    // the first Get_Brush_Rgn.
    b_cache.brush_rgn = NewRgn();
}

void Brush_Stop() {
    DisposeRgn(b_cache.brush_rgn);
    b_cache = a_brush_cache{};
}

int16_t Calc_Brush_ID() {
    const uint8_t *grid = g.sv.grid_vals;
    switch (grid[BRUSH_KIND_GRID]) {
    case 0:
        return grid[BRUSH_SQUARE_GRID];
    case 1:
        // The grids count from 0 within their family, and the offset makes the numbers unique:
        // circle 2 is brush 8, and figure 5 is brush 17.
        return int16_t(grid[BRUSH_CIRCLE_GRID] + 6);
    case 2:
        return int16_t(grid[BRUSH_FUNNY_GRID] + 12);
    default:
        Internal_Error();
    }
}

int16_t Calc_Default_BSpacing(int16_t id) {
    Check_Brush(id);
    return DEFAULT_SPACING[id];
}

int16_t Eraser_Size() {
    const uint8_t size_ix = g.sv.grid_vals[ERASER_FIXED_GRID];
    if (size_ix >= sizeof EraserxToSize / sizeof EraserxToSize[0]) Internal_Error();
    return EraserxToSize[size_ix];
}

void Brush_GenRgn(int16_t id, RgnHandle rgn) {
    Check_Brush(id);
    RgnHandle scratch = NewRgn();
    if (!scratch) {
        Out_Of_Memory(100);
        return;
    }
    if (id < 6) {
        SetRectRgn(rgn, 0, 0, SQUARE_SIDE[id], SQUARE_SIDE[id]);
    } else if (id < 12) {
        // OvalRgn inscribes the ellipse in the box grown by one to the right and below.
        int16_t last = int16_t(CIRCLE_SIDE[id - 6] - 1);
        // A side of 7 passes 6 and yields an oval 7 pixels across; a side of 1 passes an empty box
        // and yields a single pixel.
        OvalRgn(rgn, Rect{0, 0, last, last});
    } else {
        const a_figure &f = FIGURES[id - 12];
        // The first part replaces whatever the region held, so the unions start from a known
        // shape.
        RectRgn(rgn, f.parts[0]);
        for (int16_t i = 1; i < f.n; ++i) {
            RectRgn(scratch, f.parts[i]);
            UnionRgn(rgn, scratch, rgn);
        }
    }
    DisposeRgn(scratch);
}

RgnHandle Get_Brush_Rgn() {
    switch (g.dv.tool_net) {
    case ERASER_TOOL: {
        const int16_t s = Eraser_Size();
        Cache(ERASER_TOOL, g.sv.grid_vals[ERASER_FIXED_GRID],
              [s](RgnHandle rgn) { SetRectRgn(rgn, 0, 0, s, s); });
        break;
    }
    case BRUSH_TOOL: {
        const int16_t id = Calc_Brush_ID();
        Cache(BRUSH_TOOL, id, [id](RgnHandle rgn) { Brush_GenRgn(id, rgn); });
        break;
    }
    default:
        Internal_Error();
    }
    return b_cache.brush_rgn;
}

void Brush_Select() {
    Slider_SetVal(BRUSH_SPACING_SLIDER, Calc_Default_BSpacing(Calc_Brush_ID()));
    Swatch_PostUpdate();
}

void Brush_GenStamp() {
    // The old mask is released before the handle to it is replaced by the next call.
    Dispose_PixMap(gsc.stampM);
    Rgn_To_PixMap1(Get_Brush_Rgn(), gsc.stampM);
    // The picture takes the mask's bounds before the conversion fills it.
    PixMap_Resize(gsc.stamp, gsc.stampM.bounds);
    PixMap1_To_8(gsc.stampM, gsc.stamp, 255, g.dv.fill_color);
    // These three fields record what the stamp now shows, so they must change together with the
    // picture.
    gsc.stamp_set = BRUSH_STAMP_SET;
    gsc.stamp_color = g.dv.fill_color;
    gsc.stamp_id = Calc_Brush_ID();
}

void Get_Custom_Brush(uint16_t vx, Point startcell) {
    a_pointlist_rec *lasso = nullptr;
    Rect bounds;
    Track_Lasso(vx, startcell, lasso, bounds);
    Get_Custom_Brush2(lasso);
    // The traced outline belongs to this function, and Get_Custom_Brush2 has finished with it by
    // now.
    Dispose_Pointlist(lasso);
}

void Get_Custom_Brush2(a_pointlist_rec *plist) {
    PolygonRgn(t.marq_rgn, plist->npoints, plist->points);
    if (!t.marq_rgn) {
        OK_Alert(30, false);
        // The handle is null here; a new empty region keeps the tests below valid and makes them
        // skip the selection.
        t.marq_rgn = NewRgn();
    }
    if (!EmptyRgn(t.marq_rgn)) {
        // Recorded for the human controller alone; the marquee grid decides whether it counts as a
        // copy or a cut.
        if (gs.controller == HUMAN) {
            const bool copy = g.sv.grid_vals[MARQ_CUT_GRID] == COPY_SELECTION;
            History_Put(copy ? OP_COPY_REGION : OP_CUT_REGION, {Hist_PList(plist)});
        }
        Marq_To_Stamp();
    }
    // Takes the lasso's trace off the screen; the trace is only ever drawn in the document, and a
    // recorded outline may reach far beyond it.
    Rect bounds;
    Pointlist_GetBounds(plist, bounds);
    // Runs for an empty selection too, since the trace was drawn all the same. An outline wholly
    // outside the document repaints nothing.
    if (SectRect(bounds, g_doc.doc_bounds, bounds) && !EmptyRect(bounds)) Doc_PaintRect(bounds);
}

} // namespace morvel
