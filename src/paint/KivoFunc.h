// Document state queries, the memory budgets that bound documents and custom stamps, and the
// mapping between document cells and the pixels of the edit views.
#pragma once

#include "graphics/Types.h"
#include "paint/KivoAtom.h"

#include <string_view>

namespace morvel {

struct a_fontspec;

// The allocator's fixed total, whatever the machine has.
constexpr uint32_t TOTAL_MEMORY = 10000000;

// A document is open, the user level is KIDS_LEVEL or higher and g.sv.doc_changed is set.
bool Is_Doc_Changed();
// Shrinks bounds to gs.doc_limit pixels, keeping aspect and centre (has_canvas is not used).
void Trim_Doc_Bounds(bool has_canvas, Rect &bounds);
// Shrinks r to at most about limit pixels keeping aspect and centre; the rounding of the square
// roots may leave it a fraction of a row above the limit.
void Trim_To_Area(Rect &r, int32_t limit);
// Start-up: gs.total_avail and gs.doc_limit from the screen's area, and the image-cache budget.
void Calc_Max_Doc();
// gs.custom_limit for the open document.
void Calc_Max_Custom();

// ---- Cells and view pixels ----------------------------------------------------------------
// Edit view vx (1 or 2) shows cell c at view pixel c x num / den - origin, with the view's zoom
// factor num / den and origin (g.dv.edit[vx]); view pixels are the view window's own coordinates.
// Products are formed in 32 bits, division truncates toward zero, results are 16-bit.

// The cell under a screen point; vx 0 takes the view under it (CalcView).
void GlobalToCell(Point global, Point &cell, uint16_t vx);
// 2 when two views are in use and the screen point lies in view 2's interior, else 1.
uint16_t CalcView(Point global);
void ScreenToCell(uint16_t vx, Point screen, Point &cell);
// Both corners converted, then grown by one cell on every side, so it covers every cell that
// shows in screenrect.
void ScreenToCellRect(uint16_t vx, const Rect &screenrect, Rect &cellrect);
void CellToScreen(uint16_t vx, Point cell, Point &screen);
void CellToScreenRect(uint16_t vx, const Rect &cellrect, Rect &screenrect);
// screenrgn := cellrgn scaled by the view's zoom and moved by its origin.
void CellToScreenRgn(uint16_t vx, RgnHandle cellrgn, RgnHandle screenrgn);
// CellToScreen in whichever of views 1 and 2 shows the document at 1:1 (view 1 when it does).
void CellToScreenZ(Point cell, Point &screen);

// The pen of COLOR_FILL in the current port: foreground g.dv.fill_color, solid, copy at opacity
// 100 and the blend mode with the opacity slider's value below it.
void Set_Pen_Opacity();
// Writes text in box with font, stepping the size down (24, 18, 14, 12, 11, 10) while it is
// too wide and above 10 points; the baseline centres the font's height in the box, the text
// starts at box.left or, when center, is centred across it.
void Draw_String_Fit(const Rect &box, std::string_view text, const a_fontspec &font, bool center);
// Snaps corner2, the end of a line from corner1, to the nearest of the eight compass directions.
void Apply_Line_Constraint(Point corner1, Point &corner2);

// ---- Symmetry ------------------------------------------------------------------------------
// Copies turn about g.sv.symmetry_center by whole degrees, with sines scaled by 16384. Offsets
// round to the nearest cell, halves upward; an exact negative offset comes out one cell nearer
// the centre, as the truncating division gives it (a replayed document depends on it).

// The transform of the symmetric copy being drawn, between Calc_Symmetry_Init and
// Calc_Symmetry_Stop, with the gradient settings it replaced.
struct a_symmap_rec {
    a_symmetry_kind kind = CYCLIC_SYMMETRY;
    int16_t sin = 0;
    int16_t cos = 16384;
    Point save_grad_center{0, 0};
    int16_t save_grad_angle = 0;
    bool save_grad_fwd = true;
};
extern a_symmap_rec g_symmap;

// input turned about the centre by angle degrees; input and output may be one variable.
void Calc_Cyclic(int16_t angle, Point input, Point &output);
// The same turn, then reflected left to right about the centre.
void Calc_Mirror(int16_t angle, Point input, Point &output);
// Prepares copy cyclex of ncycle (angle cyclex x 360 div ncycle); with a gradient fill the
// gradient's angle turns with the copy until Calc_Symmetry_Stop.
void Calc_Symmetry_Init(a_symmetry_kind kind, int16_t cyclex, int16_t ncycle);
void Calc_Symmetry_Map(Point input, Point &output);
void Calc_Symmetry_Stop();

} // namespace morvel
