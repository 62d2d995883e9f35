/*
 * Keeps the stencil, which protects chosen colours of the picture, as one flag per colour and a
 * 1-bit map derived from those flags. Setting a colour changes its flag and marks the map out of
 * date; Stencil_Deselect later has Stencil_Remake rebuild it from the picture and decide whether
 * it covers nothing, everything or a part. Reversing flips the flags and the map together, without
 * reading the picture again. The controller decides which changes are recorded, heard or shown.
 */
#include "paint/KivoSten.h"

#include "app/M.h"
#include "app/SysLoop.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/MAsm2.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysPix.h"
#include "history/KivoHist.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoDraw.h"
#include "paint/SysTrack.h"
#include "panels/KivoBar.h"
#include "panels/KivoDelt.h"
#include "panels/KivoIntf.h"
#include "sound/SysSound.h"

namespace morvel {

namespace {

constexpr int16_t SOUND_STENCIL = 169;
// The alerts of a stencil that covers none or all of the picture.
constexpr int16_t ALERT_COVERS_NONE = 7;
constexpr int16_t ALERT_COVERS_ALL = 8;
// The ghost's pause after each colour, by playback speed.
constexpr uint32_t GHOST_PAUSE[] = {8, 6, 4, 0};

// Returns a reference to the pointer itself, so that PixObj_Modify can put a different record in
// its place. That is why Private_Map calls it again after the change.
a_pixobj_rec *&Map() {
    return g.sp.stencil_bitmap;
}

// The map is about to change: this state gets its own copy.
PixMap &Private_Map() {
    PixObj_Modify(Map(), gs.stencil_bitmap_table);
    return Map()->pix;
}

void Pause_For_Ghost() {
    int16_t speed = g.sv.slider_vals[PLAYBACK_SPEED_SLIDER];
    // A speed outside the table gives no pause. Speed 1, for example, sleeps for 6.
    if (speed >= 0 && speed < int16_t(std::size(GHOST_PAUSE))) Sleep(GHOST_PAUSE[speed]);
}

void Record_Element(bool indoc, const Point *cell, uint8_t id, bool val) {
    // The history numbers colours with black and white exchanged.
    uint8_t colour = Swap_Index_0_255(id);
    // The cell is read only for a press in the painting; a press in the bar may pass null.
    if (indoc)
        History_Put(OP_STENCIL_COLOR_DOC, {Hist_Point(*cell), Hist_Char(colour), Hist_Char(val)});
    else
        History_Put(OP_STENCIL_COLOR_BAR, {Hist_Char(colour), Hist_Char(val)});
}

// The bar's colour under a screen point, when the stencil bar shows one there.
bool Colour_At(Point global, int16_t &id) {
    a_window *win;
    Rect bounds;
    if (g.dv.curr_bar != STENCIL_BAR || !Custom_Get_Info(CUSTOM_BAR, win, bounds)) return false;
    // The hit test works in window coordinates, so the window's corner is subtracted from the
    // screen point.
    Point pt{int16_t(global.h - win->frame.left), int16_t(global.v - win->frame.top)};
    return Is_Mouse_In_Element(pt, id);
}

// Colour id's element in the stencil bar's window, when the bar shows it.
bool Element_Rect(int16_t id, a_window *&win, Rect &r) {
    int16_t cx, cy;
    Rect bounds;
    if (g.dv.curr_bar != STENCIL_BAR || !Bar_IDToCell(id, cx, cy) ||
        !Custom_Get_Info(CUSTOM_BAR, win, bounds))
        return false;
    Bar_CellToRect(cx, cy, r);
    return true;
}

// The ghost goes where the child pressed: the cell of the painting, or the colour's element.
void Ghost_To_Element(bool indoc, const Point *cell, int16_t id) {
    a_window *win;
    Rect r;
    if (indoc)
        Ghost_CursorToDoc(*cell);
    else if (Element_Rect(id, win, r))
        Ghost_CursorToRect(win, r);
}

} // namespace

void Stencil_Set_Element(bool indoc, const Point *cell, int16_t id, bool val) {
    if (id < 0 || id > 255 || (indoc && !cell)) Internal_Error();
    bool &flag = g.sv.stencil_locked[id];
    // A colour already in the wanted state causes no history entry, sound or remake, so repeated
    // calls are harmless.
    if (flag == val) return;
    flag = val;
    // Only a person's change is recorded. The ghost moves its cursor to the colour and pauses, and
    // stealth changes the flag without sound or drawing.
    if (gs.controller == HUMAN) Record_Element(indoc, cell, uint8_t(id), val);
    if (gs.controller == GHOST) Ghost_To_Element(indoc, cell, id);
    if (gs.controller != STEALTH) {
        Sound_Effect(SOUND_STENCIL);
        Stencil_Draw_Element2(id);
    }
    if (gs.controller == GHOST) Pause_For_Ghost();
    Stencil_PostRemake();
}

void Stencil_Track(int16_t start_id) {
    SmoothTrack_Init(1);
    // The first colour decides for the whole drag. Starting on an unlocked colour locks each one
    // the mouse reaches, so passing over a colour twice doesn't turn it back.
    const bool val = !g.sv.stencil_locked[start_id];
    Stencil_Set_Element(false, nullptr, start_id, val);
    int16_t last = start_id;
    a_mouse_sample sample;
    while (SmoothTrack_Sample(sample)) {
        int16_t id;
        // Skips samples outside the bar and those still on the last colour handled.
        if (!Colour_At(sample.mouse, id) || id == last) continue;
        Stencil_Set_Element(false, nullptr, id, val);
        last = id;
    }
    SmoothTrack_Stop();
    Stencil_PostRemake();
}

void Stencil_Remake() {
    bool some_off = false, some_on = false;
    {
        // The inner block ends the watch cursor before Stencil_Alert can put up a message.
        a_watch_cursor busy;
        // Each pixel's colour is looked up in the 256 flags. The two results tell whether
        // unprotected and protected pixels were found; only one kind alone counts as all off or
        // all on.
        PixMap8_To_1(g.sv.stencil_locked, g.sp.doc_world->pix, Private_Map(), some_off, some_on);
    }
    g.dv.stencil_content = some_on && !some_off   ? STENCIL_ALL_ON
                           : some_off && !some_on ? STENCIL_ALL_OFF
                                                  : STENCIL_MIXED;
    g.dv.stencil_needcalc = false;
    Stencil_Has_Changed();
    Stencil_Alert();
}

void Stencil_PostRemake() {
    g.dv.stencil_needcalc = true;
}

void Stencil_Deselect() {
    // Delaying the work until here lets a series of colour changes cost a single remake. The
    // remake reads the document's world, so a document must be open.
    if (g_doc.doc_open && g.dv.stencil_needcalc) Stencil_Remake();
}

void Stencil_Has_Changed() {
    // A stencil that covers nothing or everything is switched off; only a mixed one stays usable.
    SV_Set_Bool(SV_STENCIL_ENABLED, g.dv.stencil_content == STENCIL_MIXED);
    if (g.sv.toggle_vals[STENCIL_TOGGLE]) Edit_InvalAll();
}

void Stencil_Alert() {
    // Has_Changed has switched such a stencil off already; the colours stay protected.
    if (g.dv.stencil_content == STENCIL_ALL_OFF) OK_Alert(ALERT_COVERS_NONE, false);
    if (g.dv.stencil_content == STENCIL_ALL_ON) OK_Alert(ALERT_COVERS_ALL, false);
}

void Stencil_Reverse() {
    if (gs.controller == HUMAN) History_Put(OP_STENCIL_REVERSE);
    for (bool &locked : g.sv.stencil_locked) locked = !locked;
    if (g.dv.tool_net == STENCIL_TOOL) Custom_Inval(CUSTOM_BAR);
    // Flipping every flag flips every pixel's bit, so inverting gives the same map as a remake. If
    // a remake was already due, it stays due and will use the new flags.
    PixMap_Invert(Private_Map());
    // Covering nothing and covering everything change places; a mixed stencil stays mixed.
    if (g.dv.stencil_content == STENCIL_ALL_OFF)
        g.dv.stencil_content = STENCIL_ALL_ON;
    else if (g.dv.stencil_content == STENCIL_ALL_ON)
        g.dv.stencil_content = STENCIL_ALL_OFF;
    Stencil_Has_Changed();
}

void Stencil_DrawElement(int16_t id, const Rect &r) {
    PenNormal();
    ForeColor(INDEX_COLOR_CODE + uint8_t(id));
    PaintRect(r);
    if (!g.sv.stencil_locked[uint8_t(id)]) return;
    Rect frame = r;
    // Three nested one-pixel frames, black, white and black, so that the mark shows on dark and
    // light colours alike.
    for (int32_t colour : {BLACK_COLOR_CODE, WHITE_COLOR_CODE, BLACK_COLOR_CODE}) {
        ForeColor(colour);
        FrameRect(frame);
        InsetRect(frame, 1, 1);
    }
}

void Stencil_Draw_Element2(int16_t id) {
    a_window *win;
    Rect r;
    if (Element_Rect(id, win, r)) With_Window_Port(win, [&] { Stencil_DrawElement(id, r); });
}

} // namespace morvel
