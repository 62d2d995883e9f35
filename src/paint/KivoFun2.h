// The view's geometry: zoom, focus and each edit view's origin, the scroll limits that bound
// them, and the layout of one or two views in the edit area.
//
// The focus (g.sv.edit_focus, in cells) is the recorded setting: the document cell kept at the
// centre of view 1. Origins (g.dv.edit[vx].origin) are derived from it: the zoomed position of
// the view's top-left pixel.
#pragma once

#include "graphics/Types.h"

namespace morvel {

// Changes the zoom index (0 .. 8 into ZoomxToFactor) and the views follow.
void Zoom_Set(uint8_t new_zoom);
// Changes the zoom with its default focus: the same focus when magnifying, the centre of the
// document at 1:1 and below.
void Zoom_Set_Silent(uint8_t new_zoom);
// Changes the focus and the views follow; the origin limits may pull the focus back.
void Focus_Set(Point new_focus);
// The focus that goes with zoom index new_zoomx (see Zoom_Set_Silent).
void Calc_Default_Focus(uint8_t new_zoomx, Point &new_focus);

// Store the setting (the focus through SV_EDIT_FOCUS) and bring the zoom factor, the views in use
// and the origins up to date at once. The zoom is not a state-variable change: SV_ZOOM_IX keeps
// this program at 1:1, so only the view geometry moves it.
void View_Set_Focus(Point focus);
void View_Set_Zoom(uint8_t zoom_ix);

// View 1's zoom factor := ZoomxToFactor[zoom_ix]; whether it changed.
bool Recalc_ZoomFactor();
// g.dv.edit_n := Calc_EditN(zoom_ix); whether it changed.
bool Recalc_EditN();
// The views in use: 1 while a document is open, else 0, at every zoom.
uint16_t Calc_EditN(uint8_t zoom);
// While a document is open: view 1's origin from the focus, clamped into the scroll limits, the
// focus written back from it, the scroll bars set to the limits and the origin; every further
// view follows the focus unclamped. A view whose origin moved is repainted.
void Recalc_Edit_Origin();
// origin := the zoomed focus less half the view's interior.
void Focus_To_Origin(uint16_t vx, Point focus, Point &origin);
void Origin_To_Focus(uint16_t vx, Point origin, Point &focus);
// View 1's origin limits: three quarters of the view may lie beyond either side of the document.
void Calc_ScrollBar_Limits(Point &minval, Point &maxval);

// Splits the edit area tot into views and the separator: one view takes all of tot (view 2 and
// the separator empty); two views put an 8-pixel separator at three quarters of the width with a
// one-pixel gap on each side.
void Edit_CalcRects(uint16_t nviews, Rect &win1, Rect &win2, Rect &sep, const Rect &tot);

// The undo button and the edit menu's first item: undoes the last paint step when nothing is
// undone (sound 128 when there is none), otherwise redoes one.
void UndoRedo_Button();

// ---- Symmetry ----

// The symmetry count slider's action: moving it switches symmetry on, and the guides follow.
void Symmetry_Select();
// Moves the centre of symmetry (recorded under the human's hand).
void Set_Symmetry_Center(Point newcenter);

// ---- The eraser and line grids, and the bucket ----

// The select procedure of the eraser's grid: refreshes the swatch (the size is read when used).
void Eraser_SelectFixed();
// There is no variable eraser: an internal error.
void Eraser_SelectVariable();
// g.dv.line_thickness := the thickness of LINE_THICKNESS_GRID, and the swatch refreshed.
void Line_Thickness_Select();
// The bucket's tracker: a click at startcell of edit view vx floods the area under it with the
// fill kind (recorded under the human's hand, symmetric copies included); presses made while
// the fill ran are dropped.
void Track_Bucket(uint16_t vx, Point startcell);

} // namespace morvel
