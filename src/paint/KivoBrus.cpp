#include "paint/KivoBrus.h"

#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/SysRgn.h"

namespace morvel {

a_brush_cache b_cache;

namespace {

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
    if (b_cache.brush_rgn_tool == tool && b_cache.brush_rgn_id == id) return;
    make(b_cache.brush_rgn);
    b_cache.brush_rgn_tool = tool;
    b_cache.brush_rgn_id = id;
}

} // namespace

void Brush_Init() {
    b_cache = a_brush_cache{};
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
        OvalRgn(rgn, Rect{0, 0, last, last});
    } else {
        const a_figure &f = FIGURES[id - 12];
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
        const uint8_t size_ix = g.sv.grid_vals[ERASER_FIXED_GRID];
        if (size_ix >= 10) Internal_Error();
        Cache(ERASER_TOOL, size_ix, [size_ix](RgnHandle rgn) {
            const int16_t s = EraserxToSize[size_ix];
            SetRectRgn(rgn, 0, 0, s, s);
        });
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

} // namespace morvel
