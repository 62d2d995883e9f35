/*
 * Keeps the edit views' geometry in step with the recorded zoom and focus, and carries out the
 * undo button, symmetry, line thickness and bucket actions. Zoom_Set and Focus_Set drop a request
 * that changes nothing, record it under HUMAN, then pass it through View_Set_Zoom or
 * View_Set_Focus to Views_Follow. That step derives the view count, the zoom factor and the
 * origins from g.sv and stores them in g.dv. The clamped origin is turned back into
 * g.sv.edit_focus, so the stored focus can differ from the one asked for.
 */
#include "paint/KivoFun2.h"

#include "app/SysLoop.h"
#include "graphics/Asm.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "history/KivoHist.h"
#include "paint/KivoAtom.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoDraw.h"
#include "paint/KivoFunc.h"
#include "paint/KivoTrac.h"
#include "panels/KivoDelt.h"
#include "panels/KivoSwat.h"
#include "sound/SysSound.h"

#include <algorithm>

namespace morvel {

namespace {

// The sound of a bucket fill.
constexpr int16_t SOUND_BUCKET = 135;

Point Interior_Size(uint16_t vx) {
    const Rect &r = gs.edit[vx].ginterior;
    return Point{Rect_Width(r), Rect_Height(r)};
}

const a_ratio &Zoom_Of(uint16_t vx) {
    return g.dv.edit[vx].zoom_factor;
}

// What the state variables' propagation does after a zoom or focus change.
void Views_Follow() {
    // The order matters: Recalc_Edit_Origin reads both the view count and view 1's zoom factor, so
    // run earlier it would place the views by the old ones.
    Recalc_EditN();
    Recalc_ZoomFactor();
    Recalc_Edit_Origin();
}

} // namespace

void View_Set_Focus(Point focus) {
    SV_Set_Point(SV_EDIT_FOCUS, focus);
    Views_Follow();
}

void View_Set_Zoom(uint8_t zoom_ix) {
    // Checked before the store, because Recalc_ZoomFactor uses the index to read ZoomxToFactor.
    if (zoom_ix >= NZOOMS) Internal_Error();
    g.sv.zoom_ix = zoom_ix;
    Views_Follow();
}

void Zoom_Set(uint8_t new_zoom) {
    if (new_zoom == g.sv.zoom_ix) return;
    if (gs.controller != STEALTH) Sound_Effect(SOUND_RECENTRE);
    if (gs.controller == HUMAN) History_Put(OP_SET_ZOOM, {Hist_Char(new_zoom)});
    View_Set_Zoom(new_zoom);
}

void Zoom_Set_Silent(uint8_t new_zoom) {
    if (new_zoom == g.sv.zoom_ix) return;
    Point focus;
    Calc_Default_Focus(new_zoom, focus);
    // The focus goes first, under the limits of the old zoom; Zoom_Set then clamps it again under
    // the new ones. When both change under HUMAN, the history gets two entries, focus before zoom.
    Focus_Set(focus);
    Zoom_Set(new_zoom);
}

void Focus_Set(Point new_focus) {
    // The stored focus is the one written back after clamping, so a request beyond the limits does
    // not count as a repeat when it comes again.
    if (new_focus == g.sv.edit_focus) return;
    if (gs.controller == HUMAN) History_Put(OP_SET_FOCUS, {Hist_Point(new_focus)});
    View_Set_Focus(new_focus);
}

void Calc_Default_Focus(uint8_t new_zoomx, Point &new_focus) {
    if (new_zoomx > 2)
        new_focus = g.sv.edit_focus;
    else
        RectCenter(g_doc.doc_bounds, new_focus);
}

bool Recalc_ZoomFactor() {
    if (g.sv.zoom_ix >= NZOOMS) Internal_Error();
    a_ratio &z = g.dv.edit[1].zoom_factor;
    const a_ratio &want = ZoomxToFactor[g.sv.zoom_ix];
    if (z.num == want.num && z.den == want.den) return false;
    z = want;
    return true;
}

uint16_t Calc_EditN(uint8_t) {
    return g_doc.doc_open ? 1 : 0;
}

bool Recalc_EditN() {
    uint16_t n = Calc_EditN(g.sv.zoom_ix);
    if (n == g.dv.edit_n) return false;
    g.dv.edit_n = n;
    return true;
}

namespace {

// The origin that centres the focus, before it is narrowed to 16 bits: a far focus stays far on
// the side it lies on, so the limits clamp it the right way.
void Wide_Origin(uint16_t vx, Point focus, int32_t &h, int32_t &v) {
    const a_ratio &z = Zoom_Of(vx);
    Point w = Interior_Size(vx);
    // At a factor of 8/1 a focus of 5000 scales to 40000; narrowed to 16 bits that would read
    // -25536 and be clamped to the low limit instead of the high one.
    h = int32_t(focus.h) * z.num / z.den - w.h / 2;
    v = int32_t(focus.v) * z.num / z.den - w.v / 2;
}

} // namespace

void Focus_To_Origin(uint16_t vx, Point focus, Point &origin) {
    int32_t h, v;
    Wide_Origin(vx, focus, h, v);
    origin = Point{int16_t(h), int16_t(v)};
}

// Reverses Focus_To_Origin up to truncation: with a factor of 1/2 and a view 400 wide, focus 101
// gives origin -150, which comes back as focus 100.
void Origin_To_Focus(uint16_t vx, Point origin, Point &focus) {
    const a_ratio &z = Zoom_Of(vx);
    Point w = Interior_Size(vx);
    focus.h = int16_t((int32_t(origin.h) + w.h / 2) * z.den / z.num);
    focus.v = int16_t((int32_t(origin.v) + w.v / 2) * z.den / z.num);
}

void Calc_ScrollBar_Limits(Point &minval, Point &maxval) {
    Point w = Interior_Size(1);
    Rect doc;
    // Taken for its size at the current zoom; the view's present origin shifts both corners alike
    // and drops out.
    CellToScreenRect(1, g_doc.doc_bounds, doc);
    // For a view 400 wide and a document 640 pixels wide, m.h is 300 and the origin runs from -300
    // to 540, which keeps 100 pixels of the document in view at either end.
    Point m{int16_t(w.h * 3 / 4), int16_t(w.v * 3 / 4)};
    minval = Point{int16_t(-m.h), int16_t(-m.v)};
    maxval = Point{int16_t(Rect_Width(doc) - (w.h - m.h)), int16_t(Rect_Height(doc) - (w.v - m.v))};
}

namespace {

void Set_Scroll_Ctrl(a_scroll_ctrl &ctrl, int16_t minval, int16_t maxval, int16_t value) {
    ctrl.minval = minval;
    ctrl.maxval = maxval;
    ctrl.value = value;
}

// Stores a view's new origin; a view that moved is repainted entirely.
void Set_Origin(uint16_t vx, Point origin) {
    Point &o = g.dv.edit[vx].origin;
    if (o == origin) return;
    // Hidden while the old origin still stands, before cells map to other pixels.
    Cursor_HideCustom();
    o = origin;
    Edit_InvalAll2(vx);
}

} // namespace

void Recalc_Edit_Origin() {
    if (!g_doc.doc_open) return;
    Point lo, hi;
    Calc_ScrollBar_Limits(lo, hi);
    int32_t h, v;
    Wide_Origin(1, g.sv.edit_focus, h, v);
    Point origin{int16_t(std::clamp<int32_t>(h, lo.h, hi.h)),
                 int16_t(std::clamp<int32_t>(v, lo.v, hi.v))};
    // At 1:1 with limits -300 to 540 and a view 400 wide, a focus of 800 asks for origin 600, gets
    // 540 and is stored as 740, the cell really at the centre.
    Origin_To_Focus(1, origin, g.sv.edit_focus);
    Set_Origin(1, origin);
    Set_Scroll_Ctrl(gs.hscroll_ctrl, lo.h, hi.h, origin.h);
    Set_Scroll_Ctrl(gs.vscroll_ctrl, lo.v, hi.v, origin.v);
    for (uint16_t vx = 2; vx <= g.dv.edit_n; ++vx) {
        Focus_To_Origin(vx, g.sv.edit_focus, origin);
        Set_Origin(vx, origin);
    }
}

void Edit_CalcRects(uint16_t nviews, Rect &win1, Rect &win2, Rect &sep, const Rect &tot) {
    if (nviews < 2) {
        win1 = tot;
        win2 = sep = Rect{0, 0, 0, 0};
        return;
    }
    // With tot from 0 to 800 the separator spans 596 to 604, view 1 ends at 595 and view 2 starts
    // at 605. The sum is formed in int, so three times the right edge does not overflow.
    int16_t left = int16_t((tot.left + 3 * tot.right) / 4 - 4);
    sep = Rect{left, int16_t(tot.top - 1), int16_t(left + 8), tot.bottom};
    win1 = Rect{tot.left, tot.top, int16_t(sep.left - 1), tot.bottom};
    win2 = Rect{int16_t(sep.right + 1), tot.top, tot.right, tot.bottom};
}

void UndoRedo_Button() {
    constexpr int16_t SOUND_REDO = 153;
    // Undone steps take precedence, so a second press brings back what the first one took away.
    if (History_Get_Info().undone != 0) {
        Sound_Effect(SOUND_REDO);
        History_Fwd_Paint();
    } else if (Can_Back_Paint()) {
        Sound_Effect(RandomRangeU(137, 140, g_rand)); // one of the four undo sounds
        History_Back_Paint();
    } else {
        Sound_Effect(SOUND_REFUSED);
    }
}

void Symmetry_Select() {
    SV_Set_Bool(SV_SYMMETRY_ENABLED, true);
    Edit_InvalAll();
}

void Set_Symmetry_Center(Point newcenter) {
    constexpr int16_t SOUND_CENTER = 173;
    if (gs.controller == HUMAN) History_Put(OP_SET_SYMCENTER, {Hist_Point(newcenter)});
    if (gs.controller == GHOST) Ghost_CursorToDoc(newcenter);
    if (gs.controller != STEALTH) Sound_Effect(SOUND_CENTER);
    g.sv.symmetry_center = newcenter;
    Edit_InvalAll();
}

void Eraser_SelectFixed() {
    Swatch_PostUpdate();
}

void Eraser_SelectVariable() {
    Internal_Error();
}

void Line_Thickness_Select() {
    const uint8_t ix = g.sv.grid_vals[LINE_THICKNESS_GRID];
    // The grid value indexes the table, so it is checked against the table's length before the
    // read.
    if (ix >= sizeof LineThicknessTable / sizeof LineThicknessTable[0]) Internal_Error();
    g.dv.line_thickness = LineThicknessTable[ix];
    Swatch_PostUpdate();
}

void Track_Bucket(uint16_t, Point startcell) {
    // Ask_Gradient_Spec asks nothing for the bucket under GRADIENT_FILL.
    Sound_Tool_Stop();
    Sound_Tool_Play(SOUND_BUCKET);
    a_atom_rec parm;
    New_PaintParm(parm, 1);
    // The fill needs a single point, already in document cells, which is why the view number goes
    // unused.
    parm.list->points[0] = startcell;
    a_watch_cursor watch;
    if (gs.controller == HUMAN)
        History_Put(OP_IMPRINT1, {Hist_Char(BUCKET_TOOL), Hist_Point(startcell)});
    else
        History_CopyToUndo();
    Imprint(true, BUCKET_TOOL, parm);
    // Imprint reads the point list in parm, so the list is released after it returns.
    Dispose_PaintParm(parm);
    // Presses made while the fill ran are dropped.
    FlushEvents(mDownMask, 0);
}

} // namespace morvel
