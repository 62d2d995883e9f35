#include "panels/KivoSwat.h"

#include "graphics/Draw.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "paint/KivoAtom.h"
#include "paint/KivoDef.h"
#include "panels/KivoIntf.h"

namespace morvel {

namespace {

constexpr int16_t FRAME_PEN = 2;
constexpr int16_t INNER_INSET = 6;

// Frames r, erases inside the frame and imprints the stamp there, in the current target.
void Swatch_Draw(const Rect &r) {
    PenNormal();
    PenSize(FRAME_PEN, FRAME_PEN);
    ForeColor(BLACK_COLOR_CODE);
    FrameRect(r);
    PenNormal();
    Rect outer = r;
    InsetRect(outer, FRAME_PEN, FRAME_PEN);
    ForeColor(INDEX_COLOR_CODE + MiscColors[PALX_BAR_BACK]);
    PaintRect(outer);
    Rect inner = outer;
    InsetRect(inner, INNER_INSET, INNER_INSET);
    Point center;
    RectCenter(inner, center);
    RgnHandle saved = NewRgn();
    GetClip(saved);
    ClipRect(outer); // a stamp larger than the box is cut at its frame
    Do_Atom_1(center, Atom_Stamp);
    SetClip(saved);
    DisposeRgn(saved);
    ForeColor(BLACK_COLOR_CODE);
}

} // namespace

void Swatch_Paint(const Rect *nbounds) {
    bool changed = g.sv.doc_changed;
    a_off_area &off = gs.edit[1].offarea;
    Rect r = *nbounds;
    if (!off.gworld) {
        Swatch_Draw(r);
    } else {
        // Drawn at the top-left of edit view 1's offscreen area and copied once, so it does not
        // flicker.
        Rect local = r;
        OffsetRect(local, int16_t(-r.left), int16_t(-r.top));
        Off_Push(off);
        Swatch_Draw(local);
        Off_Pop();
        Off_UpdateRect(off, local, r);
    }
    PenMode(0);
    if (g.sv.doc_changed != changed) Internal_Error();
}

void Swatch_MouseDown(const a_mousestroke *) {}

void Swatch_PostUpdate() {
    Custom_Inval(CUSTOM_SWATCH);
}

} // namespace morvel
