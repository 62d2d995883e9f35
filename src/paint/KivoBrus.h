// The brushes: the eighteen brush shapes and the one-entry region cache behind them, each brush's
// default spacing, and the fixed-size eraser's square.
//
// A brush is named by a number 0 .. 17 from the brush grids: squares 0 .. 5, circles 6 .. 11,
// figures 12 .. 17.
#pragma once

#include "graphics/DrawUtil.h"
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
// The eraser's side, by its grid; a grid value outside the size table is an internal error.
int16_t Eraser_Size();
// rgn := shape id, its bounding box starting at (0, 0).
void Brush_GenRgn(int16_t id, RgnHandle rgn);
// The shape of the tool in force (the brush or the eraser; any other tool is an internal error),
// from the cache, rebuilt when the tool, the brush or the eraser size changed.
RgnHandle Get_Brush_Rgn();
// The select procedure of the brush grids: the spacing slider goes back to the brush's default
// spacing and the swatch is refreshed.
void Brush_Select();
// The brush as the stamp cache's picture: its mask, and the fill colour where the mask is set
// on white.
void Brush_GenStamp();

// The lasso selection in edit view vx: the outline traced from startcell becomes the selection
// (Get_Custom_Brush2).
void Get_Custom_Brush(uint16_t vx, Point startcell);
// The selection from a closed outline: t.marq_rgn := its polygon (an outline too complicated for
// a region shows alert 30 and selects nothing); a selection that is not empty is recorded under
// the human's hand and becomes the custom stamp. The outline's box is repainted either way.
void Get_Custom_Brush2(a_pointlist_rec *plist);

} // namespace morvel
