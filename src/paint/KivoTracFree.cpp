// Freehand outlines (the solid polygon and the lasso's trace) and the hand tool.
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysWin.h"
#include "history/KivoHist.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoDoc.h"
#include "paint/KivoDraw.h"
#include "paint/KivoFunc.h"
#include "paint/KivoGrad.h"
#include "paint/KivoStat.h"
#include "paint/KivoTrac.h"
#include "paint/KivoUndo.h"
#include "panels/KivoDelt.h"

namespace morvel {

namespace {

constexpr int16_t SOUND_POLYGON = 170;
constexpr int16_t SOUND_TRACE = 141;
constexpr int16_t SOUND_HAND = 130;

// A black one-pixel segment on the document.
void Trace_Segment(Point from, Point to) {
    Push_GWorld(g.sp.doc_world);
    PenNormal();
    ForeColor(BLACK_COLOR_CODE);
    MoveTo(from.h, from.v);
    LineTo(to.h, to.v);
    Pop_GWorld();
    Rect box;
    SetRectFix(box, from.h, from.v, to.h, to.v);
    // Rectangles leave out their right and bottom edges, so the box grows by one to take in the
    // far cell: a segment from (10,20) to (12,20) repaints 10 to 13 across and 20 to 21 down.
    ++box.right;
    ++box.bottom;
    Doc_PaintRect(box);
}

void Append(a_pointlist_rec *list, Point cell) {
    // A full list ignores the point, so a very long trace goes on being drawn while the list stays
    // at max.
    if (list->npoints < list->max) list->points[list->npoints++] = cell;
}

} // namespace

void Track_Polygon(uint16_t vx, Point startcell) {
    a_atom_rec p;
    New_PaintParm(p, 0);
    t.too_complex = false;
    Rect bounds;
    Track_Lasso(vx, startcell, p.list, bounds);
    if (!EmptyRect(bounds)) {
        Sound_Tool_Play(SOUND_POLYGON);
        if (Is_Gradient_Anchored())
            History_Put(OP_SPOLYGONG,
                        {Hist_PList(p.list), Hist_Point(t.grad_center), Hist_Int(t.grad_radius)});
        else
            History_Put(OP_SPOLYGON, {Hist_PList(p.list)});
        a_watch_cursor watch;
        Imprint(true, SPOLYGON_TOOL, p);
    }
    // Track_Lasso takes its trace off the document without repainting the screen, so the traced
    // area is repainted here.
    Doc_PaintRect(bounds);
    Dispose_PaintParm(p);
}

void Track_Lasso(uint16_t vx, Point origin, a_pointlist_rec *&lasso, Rect &defbounds) {
    if (gs.controller != HUMAN) Internal_Error();
    // The copy has to be taken before the first segment is drawn, because the trace is erased from
    // it at the end.
    History_CopyToUndo();
    a_gstate saved;
    Get_GState(saved);
    SmoothTrack_Init(1);
    defbounds = Rect{origin.h, origin.v, int16_t(origin.h + 1), int16_t(origin.v + 1)};
    New_Pointlist(POINTLIST_MAX, lasso);
    lasso->npoints = 0;
    // The origin goes in before any sample. Moving on to B and C gives origin, B, C, origin;
    // ending on the origin adds no second closing point, and a press without movement leaves one
    // point.
    Append(lasso, origin);
    Point prev = origin;
    a_mouse_sample sample;
    while (SmoothTrack_Sample(sample)) {
        Point cell;
        GlobalToCell(sample.mouse, cell, vx);
        if (cell == prev) continue;
        Rect one{cell.h, cell.v, int16_t(cell.h + 1), int16_t(cell.v + 1)};
        UnionRect(defbounds, one, defbounds);
        Trace_Segment(prev, cell);
        Append(lasso, cell);
        if (Sound_Tool_Done()) Sound_Tool_Play(SOUND_TRACE);
        // TODO: refresh the status line, once it exists.
        prev = cell;
    }
    SmoothTrack_Stop();
    // Closed back to the origin; the trace comes off the picture again.
    if (!(prev == origin)) Append(lasso, origin);
    // Undo_PaintRect draws into the current port, so the document has to be pushed first.
    Push_GWorld(g.sp.doc_world);
    Undo_PaintRect(defbounds);
    Pop_GWorld();
    Set_GState(saved);
}

void Track_Grabber(uint16_t vx) {
    if (!Human_StillDown()) return;
    Sound_Tool_Play(SOUND_HAND);
    const a_ratio &z = g.dv.edit[vx].zoom_factor;
    bool button = false;
    Point last = Pointer().Mouse(button);
    while (button) {
        Point where = Pointer().Mouse(button);
        // Screen pixels become cells by the inverse of the zoom, rounded towards zero: at 4/1 a
        // move of 3 pixels gives 0 cells.
        auto dh = int16_t((where.h - last.h) * z.den / z.num);
        auto dv = int16_t((where.v - last.v) * z.den / z.num);
        // Here last stays put, so slow movement adds up: at 4/1 the fourth pixel finally scrolls
        // by one cell.
        if (dh == 0 && dv == 0) continue;
        // The picture follows the hand, so the focus moves against it.
        Doc_Scroll(int16_t(-dh), int16_t(-dv));
        SV_Finish();
        Doc_Update();
        last = where;
    }
    Sound_Tool_Play(SOUND_HAND);
}

} // namespace morvel
