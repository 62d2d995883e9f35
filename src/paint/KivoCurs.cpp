#include "paint/KivoCurs.h"

#include "graphics/Fatal.h"
#include "paint/KivoDef.h"
#include "paint/KivoTrac.h"
#include "paint/SysCurs.h"
#include "paint/SysTrack.h"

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
    default:
        return ARROW_CURSOR;
    }
}

a_cursor_spec Plain(a_cursor_shape shape) {
    a_cursor_spec cursor = gs.cursor_spec;
    cursor.shape = shape;
    cursor.brush_visible = false;
    return cursor;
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
    (void)vx;
    nw = Plain(ARROW_CURSOR);
    if (gs.pref.user_level == BABY_LEVEL) return;
    nw.shape = Tool_Shape(Effective_Tool(mouse), mouse);
    // TODO: the brush, eraser, stamp, text and letter previews drawn under the pointer come with
    // the pointer previews (they need the fill stamp of the stamps work).
}

void Cursor_Fix(const a_mousestroke &mouse) {
    a_cursor_spec nw = Plain(ARROW_CURSOR);
    for (int16_t vx = 1; vx <= 2; ++vx)
        if (mouse.window && mouse.window == gs.edit[vx].window) Cursor_Calc(vx, mouse, nw);
    Cursor_Change(nw);
}

void Cursor_Change(const a_cursor_spec &nw) {
    if (gs.controller == GHOST2 || gs.controller == STEALTH) return;
    gs.cursor_spec.shape = nw.shape;
    Cursor_Set(gs.cursor_desc[nw.shape]);
}

void Cursor_Set_Shape(a_cursor_shape shape) {
    Cursor_Change(Plain(shape));
}

void Cursor_Arrow() {
    Cursor_Set_Shape(ARROW_CURSOR);
}

void Cursor_HideCustom() {
    gs.cursor_spec.brush_visible = false;
}

void Cursor_Push() {
    if (g_cursor_nstack >= CURSOR_STACK_MAX) Internal_Error();
    g_cursor_stack[++g_cursor_nstack] = gs.cursor_spec;
}

void Cursor_Pop() {
    if (g_cursor_nstack <= 0) Internal_Error();
    Cursor_Change(g_cursor_stack[g_cursor_nstack--]);
}

void Cursor_Push_Watch() {
    Cursor_Push();
    Cursor_Set_Shape(SPIN_CURSOR);
}

} // namespace morvel
