// The edit views on the screen: the document's pixels scaled by each view's zoom, the pasteboard
// and the sheet of paper around them, the overlays drawn in a second pass once per tick, the
// whole-view repaints and the separator between two views.
//
// Rectangles named src, subset or cells are in document cells; the views map them through their
// zoom and origin (KivoFunc).
#pragma once

#include "graphics/Types.h"

namespace morvel {

// After a change of the document's pixels inside src: repaints src in every view in use and
// marks it for the overlays. The caller's target and the views' drawing states are kept.
void Doc_PaintRect(const Rect &src);
// Repaints src of view vx into the current target, which shows the view: the part inside the
// document scaled from g.sp.doc_world, the rest as pasteboard or page. Under STEALTH it only
// marks the view's window for repainting there.
void Doc_PaintRect2(uint16_t vx, const Rect &src);
// Repaints the document's pixels of view vx only where the 1-bit mask is set within subset.
void Doc_PaintMask2(uint16_t vx, const PixMap &mask, const Rect &subset);

// The dashed guides of symmetry over view vx, the current target: one spoke from the centre per
// copy (at least two), the first straight up, clipped to the picture.
void Draw_SymmetryLines(uint16_t vx);

// t.pass2_dirty grows to hold src (or the region's bounds).
void Pass2_InvalRect(const Rect &src);
void Pass2_InvalRgn(RgnHandle rgn);
// Draws the overlays over t.pass2_dirty in every view in use, then empties it (idle work).
void Pass2_Update();

// The paint procedures of the edit views' custom nodes, with the view's window or offscreen
// current: the cells under the whole target are repainted (the bounds given are not used).
void Edit1_PaintAll(const Rect *rr);
void Edit2_PaintAll(const Rect *rr);
// Asks for every view in use, or view vx, to be repainted entirely later.
void Edit_InvalAll();
void Edit_InvalAll2(uint16_t vx);
// Runs every view's pending repaint now.
void Doc_Update();

// The paint procedure of the separator between two views.
void Separator_Paint(const Rect *sbounds);

} // namespace morvel
