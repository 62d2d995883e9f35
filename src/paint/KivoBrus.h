// The brushes: the eighteen brush shapes and the one-entry region cache behind them, each brush's
// default spacing, and the fixed-size eraser's square.
//
// A brush is named by a number 0 .. 17 from the brush grids: squares 0 .. 5, circles 6 .. 11,
// figures 12 .. 17.
#pragma once

#include "graphics/Types.h"
#include "paint/KivoDef.h"

namespace morvel {

// The region last made for the brush or the eraser. Brush dabs move the region in place, so its
// position is wherever the last dab left it: users take its bounding box afresh.
struct a_brush_cache {
    a_tool brush_rgn_tool = NULL_TOOL; // BRUSH_TOOL, ERASER_TOOL, or NULL_TOOL for nothing cached
    int16_t brush_rgn_id = 0;          // the brush number, or the eraser grid value
    RgnHandle brush_rgn = nullptr;     // owned for the whole run
};
extern a_brush_cache b_cache;

constexpr int16_t NBRUSHES = 18;

// Start-up (from Static_Init): nothing cached, a new empty region. Brush_Stop disposes it.
void Brush_Init();
void Brush_Stop();
// The brush number of the grids; a family other than 0 .. 2 is an internal error.
int16_t Calc_Brush_ID();
// The default spacing of brush id; an id outside 0 .. 17 is an internal error.
int16_t Calc_Default_BSpacing(int16_t id);
// rgn := shape id, its bounding box starting at (0, 0).
void Brush_GenRgn(int16_t id, RgnHandle rgn);
// The shape of the tool in force (the brush or the eraser; any other tool is an internal error),
// from the cache, rebuilt when the tool, the brush or the eraser size changed.
RgnHandle Get_Brush_Rgn();

} // namespace morvel
