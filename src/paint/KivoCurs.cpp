/*
 * Picks the pointer's shape from the tool in force and the keys held, and keeps a live stamp or
 * eraser preview drawn in the edit views beneath it. Cursor_Fix finds the view, Cursor_Calc builds
 * a spec for it, and Cursor_Change puts that in force, drawing, moving or erasing the preview.
 * They share gs.cursor_spec, which remembers where the preview was last drawn so that the document
 * can be painted back there. Cursor_Init has to run first, because Cursor_Change looks up
 * gs.cursor_desc by shape.
 */
#include "paint/KivoCurs.h"

#include "graphics/Draw.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "paint/KivoAtom.h"
#include "paint/KivoBrus.h"
#include "paint/KivoDef.h"
#include "paint/KivoDraw.h"
#include "paint/KivoFunc.h"
#include "paint/KivoStam.h"
#include "paint/KivoTrac.h"
#include "paint/SysCurs.h"
#include "paint/SysTrack.h"
#include "panels/KivoIntf.h"

namespace morvel {

a_cursor_spec g_cursor_stack[CURSOR_STACK_MAX + 1];
int16_t g_cursor_nstack = 0;

namespace {

struct a_cursor_init {
    a_cursor_class class_;
    int16_t id;
    uint16_t ticks;
};

// By a_cursor_shape. The hot spots are in the pictures.
constexpr a_cursor_init CURSOR_INIT[NCURSORS] = {
    {MONO_CURSOR, 146, 0},  {MONO_CURSOR, 145, 0},  {MONO_CURSOR, 128, 0},  {COLOR_CURSOR, 139, 0},
    {MONO_CURSOR, 141, 0},  {MONO_CURSOR, 140, 0},  {COLOR_CURSOR, 138, 0}, {MONO_CURSOR, 132, 0},
    {MONO_CURSOR, 133, 0},  {MONO_CURSOR, 134, 0},  {MONO_CURSOR, 130, 0},  {MONO_CURSOR, 129, 0},
    {MONO_CURSOR, 131, 0},  {COLOR_CURSOR, 135, 0}, {COLOR_CURSOR, 137, 0}, {COLOR_CURSOR, 136, 0},
    {ANIM_CURSOR, 128, 10}, {ANIM_CURSOR, 129, 10},
};

constexpr uint8_t MAX_ZOOM_IX = NZOOMS - 1;

// At the end of the zoom range the equal sign stands in for plus or minus: with 9 zooms, index 8
// without shift and index 0 with shift both give ZOOMEQUAL_CURSOR.
a_cursor_shape Zoom_Shape(bool shift) {
    if (shift) return g.sv.zoom_ix > 0 ? ZOOMMINUS_CURSOR : ZOOMEQUAL_CURSOR;
    return g.sv.zoom_ix < MAX_ZOOM_IX ? ZOOMPLUS_CURSOR : ZOOMEQUAL_CURSOR;
}

a_cursor_shape Tool_Shape(a_tool tool, const a_mousestroke &mouse) {
    switch (tool) {
    case SPOLYGON_TOOL:
        return PENCIL_CURSOR;
    case LINE_TOOL:
    case BORDER_TOOL:
    case SELECT_TOOL:
    case SOVAL_TOOL:
    case SRECT_TOOL:
    case FOVAL_TOOL:
    case FRECT_TOOL:
        return CROSSHAIR_CURSOR;
    case SPRAY_TOOL:
        return SPRAY_CURSOR;
    case BUCKET_TOOL:
        return BUCKET_CURSOR;
    case DROPPER_TOOL:
        return EYEDROPPER_CURSOR;
    case GRABBER_TOOL:
        return GRABBER_CURSOR;
    case STENCIL_TOOL:
        // Option is tested first, so it wins when shift is held too.
        if (mouse.optionkey) return EYEMINUS_CURSOR;
        return mouse.shiftkey ? EYEPLUS_CURSOR : EYEDROPPER_CURSOR;
    case ZOOM_TOOL:
        return Zoom_Shape(mouse.shiftkey);
    case BRUSH_TOOL:
        return BRUSH_CURSOR;
    case TEXT_TOOL:
    case STAMP_TOOL:
    case ALPHABET_TOOL:
        return g.sv.toggle_vals[STENCIL_TOGGLE] ? BLINKS_CURSOR : ARROW_CURSOR;
    // The eraser lands here as well: it shows the arrow together with its preview square.
    default:
        return ARROW_CURSOR;
    }
}

// Copies the cursor in force, so the preview's procedures, centre and bounds carry over and only
// the shape and visibility differ.
a_cursor_spec Plain(a_cursor_shape shape) {
    a_cursor_spec cursor = gs.cursor_spec;
    cursor.shape = shape;
    cursor.brush_visible = false;
    return cursor;
}

// ---- Previews ---------------------------------------------------------------------------

// The stamp preview: the fill stamp (for the brush, its picture) centred on the cell, drawn
// through its mask at the view's zoom.
void Stamp_Calc(Point center, Rect &bounds) {
    PixMap *pix = nullptr, *mask = nullptr;
    Get_Fill_Stamp(pix, mask);
    Calc_Stamp(*pix, center, bounds);
}

// Works out the same cells as Stamp_Calc, which keeps the drawing within the area
// Cursor_Redraw_Custom has just repainted.
void Stamp_Draw(int16_t vx, Point center) {
    PixMap *pix = nullptr, *mask = nullptr;
    Get_Fill_Stamp(pix, mask);
    Rect cells, screen;
    Calc_Stamp(*pix, center, cells);
    CellToScreenRect(uint16_t(vx), cells, screen);
    Atom_Stamp2(*pix, *mask, screen);
}

// The eraser preview: the eraser's square, white with a black frame.
Rect Eraser_Square(Point center) {
    // Halving rounds down: side 5 at centre 10 spans 8 to 13, cells 8 to 12, while side 4 spans 8
    // to 12, with the extra cell before the centre.
    int16_t side = Eraser_Size();
    int16_t left = int16_t(center.h - side / 2), top = int16_t(center.v - side / 2);
    return Rect{left, top, int16_t(left + side), int16_t(top + side)};
}

void Eraser_Calc(Point center, Rect &bounds) {
    bounds = Eraser_Square(center);
}

void Eraser_Draw(int16_t vx, Point center) {
    Rect screen;
    CellToScreenRect(uint16_t(vx), Eraser_Square(center), screen);
    PenNormal();
    BackColor(WHITE_COLOR_CODE);
    ForeColor(BLACK_COLOR_CODE);
    // The erase fills with the background colour and has to come before the frame, which it would
    // otherwise cover.
    EraseRect(screen);
    FrameRect(screen);
}

// The preview a tool shows under the pointer, if any.
bool Preview_Of(a_tool tool, a_cursor_spec &nw) {
    switch (tool) {
    case STAMP_TOOL:
        // A spent animation draws nothing more, so nothing is shown.
        if (g.dv.stamp_anix != 0 && g.dv.stamp_anix_spent) return false;
        [[fallthrough]];
    case BRUSH_TOOL:
    case TEXT_TOOL:
    case ALPHABET_TOOL:
        nw.brush_drawproc = Stamp_Draw;
        nw.brush_calcproc = Stamp_Calc;
        return true;
    case ERASER_TOOL:
        nw.brush_drawproc = Eraser_Draw;
        nw.brush_calcproc = Eraser_Calc;
        return true;
    default:
        return false;
    }
}

// Redraws the preview at brush_center in every view, composed offscreen: the document is
// painted back over the old and new places, the preview drawn, and the result copied at once.
void Cursor_Redraw_Custom() {
    a_cursor_spec &c = gs.cursor_spec;
    // The draw procedures change the pen and colours, so the caller's graphics state is put back
    // at the end.
    a_gstate saved;
    Get_GState(saved);
    Rect nb;
    c.brush_calcproc(c.brush_center, nb);
    Rect d;
    // One rectangle covers both places: a preview moving from 10..15 to 13..18 repaints 10..18.
    UnionRect2(c.brush_bounds, nb, d);
    // One screen pixel of a reduced view covers several cells.
    int16_t grow = g.sv.zoom_ix == 0 ? 2 : g.sv.zoom_ix == 1 ? 1 : 0;
    Rect d2 = d;
    // A negative inset enlarges: at zoom index 0, 10..18 becomes 8..20. The margin is for
    // repainting only; d and nb stay exact.
    InsetRect(d2, int16_t(-grow), int16_t(-grow));
    for (uint16_t vx = 1; vx <= g.dv.edit_n; ++vx) {
        a_off_area &area = gs.edit[vx].offarea;
        if (!area.gworld) continue;
        Off_Push(area);
        Doc_PaintRect2(vx, d2);
        c.brush_drawproc(int16_t(vx), c.brush_center);
        // Drawn after the preview so that the stencil mask lies over it.
        if (g.sv.toggle_vals[STENCIL_TOGGLE]) Doc_PaintMask2(vx, g.sp.stencil_bitmap->pix, nb);
        Rect screen;
        CellToScreenRect(vx, d2, screen);
        // Marked while the area is still the target; the copy to the window follows once it is
        // popped.
        Off_InvalRect(screen);
        Off_Pop();
        With_Window_Port(gs.edit[vx].window, [&] { Off_UpdateDirty(area); });
    }
    Pass2_InvalRect(d);
    Set_GState(saved);
    gs.cursor_dirty = false;
    // Becomes the old place for the next redraw, or for the erase in Cursor_Change.
    c.brush_bounds = nb;
}

} // namespace

void Cursor_Init() {
    for (int s = 0; s < NCURSORS; ++s) {
        a_cursor_desc &d = gs.cursor_desc[s];
        d = a_cursor_desc{CURSOR_INIT[s].class_, CURSOR_INIT[s].id, CURSOR_INIT[s].ticks, nullptr};
        Cursor_Load(d);
    }
    gs.cursor_dirty = true;
}

void Cursor_Stop() {
    Cursor_Reset();
    for (a_cursor_desc &d : gs.cursor_desc) Cursor_Unload(d);
}

void Cursor_Calc(int16_t vx, const a_mousestroke &mouse, a_cursor_spec &nw) {
    // Filled in first, so each early return below leaves a complete cursor without a preview.
    nw = Plain(ARROW_CURSOR);
    if (gs.pref.user_level == BABY_LEVEL) return;
    a_tool tool = Effective_Tool(mouse);
    nw.shape = Tool_Shape(tool, mouse);
    // With no document open the tool's shape still shows; only the preview is dropped.
    if (!g_doc.doc_open || !Preview_Of(tool, nw)) return;
    nw.brush_visible = true;
    GlobalToCell(mouse.gmouse, nw.brush_center, uint16_t(vx));
}

void Cursor_Fix(const a_mousestroke &mouse) {
    a_cursor_spec nw = Plain(ARROW_CURSOR);
    // The null test on mouse.window matters because a view without a window would otherwise match
    // a pointer over no window.
    for (int16_t vx = 1; vx <= 2; ++vx)
        if (mouse.window && mouse.window == gs.edit[vx].window) Cursor_Calc(vx, mouse, nw);
    Cursor_Change(nw);
}

void Cursor_Change(const a_cursor_spec &nw) {
    if (gs.controller == GHOST2 || gs.controller == STEALTH) return;
    a_cursor_spec &c = gs.cursor_spec;
    c.shape = nw.shape;
    Cursor_Set(gs.cursor_desc[nw.shape]);
    if (nw.brush_visible) {
        c.brush_drawproc = nw.brush_drawproc;
        c.brush_calcproc = nw.brush_calcproc;
        // Moves within one cell end here: enlarged 8 times, the pointer can cross several screen
        // pixels before the centre changes.
        if (c.brush_visible && nw.brush_center == c.brush_center && !gs.cursor_dirty) return;
        // A preview that was not showing has no old place to paint back.
        if (!c.brush_visible) c.brush_bounds = Rect{0, 0, 0, 0};
        c.brush_center = nw.brush_center;
        c.brush_visible = true;
        Cursor_Redraw_Custom();
    } else if (c.brush_visible) {
        if (g_doc.doc_open) Doc_PaintRect(c.brush_bounds);
        c.brush_visible = false;
    }
}

void Cursor_Set_Shape(a_cursor_shape shape) {
    Cursor_Change(Plain(shape));
}

void Cursor_Arrow() {
    Cursor_Set_Shape(ARROW_CURSOR);
}

// The next preview then starts from empty bounds, so the place forgotten here is not painted back.
void Cursor_HideCustom() {
    gs.cursor_spec.brush_visible = false;
}

void Cursor_Push() {
    if (g_cursor_nstack >= CURSOR_STACK_MAX) Internal_Error();
    // The count rises before the store, so slot 0 stays unused and the count is also the top slot.
    g_cursor_stack[++g_cursor_nstack] = gs.cursor_spec;
}

void Cursor_Pop() {
    if (g_cursor_nstack <= 0) Internal_Error();
    // Going through Cursor_Change redraws a saved preview that the temporary cursor had erased.
    // The count drops even under the controllers for which the change does nothing.
    Cursor_Change(g_cursor_stack[g_cursor_nstack--]);
}

void Cursor_Push_Watch() {
    Cursor_Push();
    Cursor_Set_Shape(SPIN_CURSOR);
}

} // namespace morvel
