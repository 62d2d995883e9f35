#include "paint/KivoMarq.h"

#include "app/M.h"
#include "graphics/Asm32.h"
#include "graphics/Draw.h"
#include "graphics/PixObj.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysPix.h"
#include "graphics/SysRgn.h"
#include "host/HostClock.h"
#include "paint/KivoCanv.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoDraw.h"
#include "paint/KivoStam.h"

namespace morvel {

namespace {

constexpr int16_t NOT_ENOUGH_MEMORY_ALERT = 16;
constexpr int16_t BIC_MODE = 3;
constexpr uint32_t MARCH_TICKS = 8; // how long the stripes stand before they move on a row

uint32_t g_march_phase = 0; // the rows the stripes have moved on by, 0 to 7

void Marq_Pen() {
    PenNormal();
    int16_t d = g.dv.edit[1].zoom_factor.den;
    PenSize(d, d);
    Pattern marching;
    for (uint32_t row = 0; row < 8; ++row)
        marching.pat[row] = gs.marq_pattern.pat[(row + g_march_phase) % 8];
    PenPat(marching);
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE);
}

// The selection cut to the document; false when nothing of it may be taken.
bool Clip_Selection(Rect &rb) {
    RgnHandle doc = NewRgn();
    RectRgn(doc, g_doc.doc_bounds);
    SectRgn(t.marq_rgn, doc, t.marq_rgn);
    DisposeRgn(doc);
    Rgn_GetBounds(t.marq_rgn, rb);
    if (gs.controller == HUMAN &&
        uint32_t(Rect_Width(rb)) * uint32_t(Rect_Height(rb)) > gs.custom_limit) {
        OK_Alert(NOT_ENOUGH_MEMORY_ALERT, false);
        return false;
    }
    return !EmptyRgn(t.marq_rgn);
}

// The mask of the selection, less what the stencil protects; false when nothing is left.
bool Make_Mask(PixMap &mask) {
    Dispose_PixMap(mask);
    Rgn_To_PixMap1(t.marq_rgn, mask);
    if (!g.sv.toggle_vals[STENCIL_TOGGLE]) return true;
    Pix_To_Pix(g.sp.stencil_bitmap->pix, mask, mask.bounds, mask.bounds, BIC_MODE, nullptr);
    return !Is_PixMap1_Empty(mask);
}

// The document's pixels under the mask, white elsewhere; a cut puts the canvas back there.
void Take_Piece(const PixMap &mask, PixMap &stamp, bool cut) {
    const Rect r = mask.bounds;
    Push_GWorld(g.sp.doc_world);
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE);
    PixMap_Resize(stamp, r);
    PixMap8_Fill(stamp, 255);
    Port_To_PixM(g.sp.doc_world, mask, stamp, r, r, r);
    if (cut) Canvas_PaintMask(mask, r);
    Pop_GWorld();
    if (cut) Doc_PaintRect(r);
}

// Leaves out of the piece what still shows the untouched canvas and trims it to what is left,
// from the left by whole bytes of the mask; false when nothing is left.
bool Drop_Canvas(PixMap &stamp, PixMap &mask) {
    if (Is_Canvas_White()) {
        Stamp_Make_Mask(stamp, mask);
    } else {
        Lock_GWorld(g_doc.doc_canvas);
        Asm32_PixMap8_Subtract(mask, stamp, g_doc.doc_canvas->pix);
        Unlock_GWorld(g_doc.doc_canvas);
    }
    Rect nb;
    Asm32_PixMap1_Bounding(mask, mask.bounds, nb);
    if (EmptyRect(nb)) return false;
    nb.left = int16_t(nb.left - (nb.left - stamp.bounds.left) % 8);
    if (!(nb == stamp.bounds)) {
        PixMap_Clip(stamp, nb);
        PixMap_Clip(mask, nb);
    }
    return true;
}

// The piece of the picture the selection holds, made the custom stamp; false when it holds
// nothing to take.
bool Selection_To_Custom() {
    Rect rb;
    if (!Clip_Selection(rb)) return false;
    a_watch_cursor watch;
    // Saved states that share the previous custom stamp keep it.
    PixObj_Modify(g.sp.stamp_custom, gs.stamp_custom_table);
    PixObj_Modify(g.sp.stamp_customM, gs.stamp_customM_table);
    Warp_Slider_Default();
    PixMap &stamp = g.sp.stamp_custom->pix;
    PixMap &mask = g.sp.stamp_customM->pix;
    if (!Make_Mask(mask)) return false;
    Take_Piece(mask, stamp, g.sv.grid_vals[MARQ_CUT_GRID] == CUT_SELECTION);
    if (g.sv.grid_vals[MARQ_TRANSP_GRID] == TRANSPARENT_SELECTION) return Drop_Canvas(stamp, mask);
    return true;
}

} // namespace

void Marq_To_Stamp() {
    if (Selection_To_Custom()) {
        g.sv.bar_selection[STAMP_BAR] = 0;
        return;
    }
    SetEmptyRgn(t.marq_rgn);
    Null_Custom_Stamp();
}

void Null_Custom_Stamp() {
    // Copied first, so the saved states that share the custom stamp keep it whole.
    PixObj_Modify(g.sp.stamp_custom, gs.stamp_custom_table);
    PixObj_Modify(g.sp.stamp_customM, gs.stamp_customM_table);
    const Rect r{0, 0, 10, 10};
    PixMap_Resize(g.sp.stamp_custom->pix, r);
    PixMap_Resize(g.sp.stamp_customM->pix, r);
}

bool Marq_March() {
    uint32_t phase = Host_Ticks() / MARCH_TICKS % 8;
    if (phase == g_march_phase) return false;
    g_march_phase = phase;
    return true;
}

void Draw_Marq_Rect(const Rect &bounds) {
    Marq_Pen();
    FrameRect(bounds);
}

void Draw_Marq_Oval(const Rect &bounds) {
    Marq_Pen();
    FrameOval(bounds);
}

} // namespace morvel
