/*
 * Derives the fill colour from the chosen bar, fills masked areas with gradients and draws the
 * elements of the palette, pattern and gradient bars. Draw_Gradient sets the gradient's centre and
 * radius in t, then goes through Dither_Into either straight to the current target or, below full
 * opacity, to a scratch image that Dither_Blended blends in. The gradient itself comes from
 * g.dv.fill_gradient, which Gradient_Select must have loaded, and its kind, angle, twist and
 * direction from the settings in g.sv.
 */
#include "paint/KivoGrad.h"

#include "app/M.h"
#include "graphics/Draw.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "paint/KivoAtom.h"
#include "paint/KivoDef.h"
#include "paint/KivoFunc.h"
#include "paint/KivoStam.h"
#include "panels/KivoSwat.h"
#include "resources/Resources.h"
#include "resources/SysPixt.h"

namespace morvel {

void Calc_Fill_Color() {
    const a_grad_rec &grad = g.dv.fill_gradient;
    // Tools that need one colour get one from a gradient too: band 2 of 5, or band 3 of 6,
    // counting from 0.
    if (g.dv.fill_kind == GRADIENT_FILL)
        g.dv.fill_color = grad.bands[grad.nbands / 2];
    else
        g.dv.fill_color = uint8_t(g.sv.bar_selection[PALETTE_BAR]);
}

void Palette_Select() {
    Calc_Fill_Color();
}

void Pattern_Select() {}

void Gradient_Select() {
    // Loaded first, because Calc_Fill_Color reads the bands of the new gradient.
    Gradient_Get(g.sv.bar_selection[GRADIENT_BAR], g.dv.fill_gradient);
    Calc_Fill_Color();
}

bool Is_Gradient_Anchored() {
    const uint8_t kind = g.sv.grid_vals[GRAD_KIND_GRID];
    return g.dv.fill_kind == GRADIENT_FILL && (kind == CIRCULAR_DITHER || kind == SPIRAL_DITHER);
}

void Grad_Kind_Select() {
    Swatch_PostUpdate();
}

void Grad_Reverse() {
    bool &fwd = g.sv.toggle_vals[GRAD_REVERSE_TOGGLE];
    // Dither_Into hands this toggle to Fill_Dither, so the new direction applies from the next
    // gradient drawn.
    fwd = !fwd;
    Swatch_PostUpdate();
}

namespace {

// The window of the edit view that shows the document at 1:1, where the gradient is echoed
// while it is computed; nil when none does, under STEALTH, or when not filling the document.
a_window *Echo_Window() {
    if (gs.controller == STEALTH || theGWorld != g.sp.doc_world) return nullptr;
    auto one_to_one = [](uint16_t vx) {
        const a_ratio &z = g.dv.edit[vx].zoom_factor;
        return z.num == z.den;
    };
    // View 1 is preferred, the same choice as CellToScreenZ makes, so that the echoed cells land
    // in the window returned here.
    if (g.dv.edit_n >= 1 && one_to_one(1)) return gs.edit[1].window;
    if (g.dv.edit_n >= 2 && one_to_one(2)) return gs.edit[2].window;
    return nullptr;
}

bool Dither_Into(PixMap &pix, const PixMap &maskbits, const Rect &maskbbox, a_window *echo) {
    // The angle is negated on the way in: when Calc_Symmetry_Init lowers the slider by a copy's
    // angle, the angle passed here rises by as much.
    return Fill_Dither(a_dither_kind(g.sv.grid_vals[GRAD_KIND_GRID]), pix, &maskbits, maskbbox,
                       echo, CellToScreenZ, g.sv.toggle_vals[GRAD_REVERSE_TOGGLE],
                       g.dv.fill_gradient, g.sv.slider_vals[GRAD_TWIST_SLIDER],
                       int16_t(-g.sv.slider_vals[GRAD_ANGLE_SLIDER]), t.grad_center, t.grad_radius);
}

// Below full opacity: dithered apart, then blended into the port through the mask, which is cut
// to the gradient's box first when it is larger.
bool Dither_Blended(const PixMap &maskbits, const Rect &maskbbox, a_window *echo) {
    // Both scratch images take maskbbox as their bounds, so the document's coordinates serve for
    // them unchanged.
    PixMap grad = New_PixMap(maskbbox, 8, g_video.main_ctable);
    PixMap mask = New_PixMap(maskbbox, 1, nullptr);
    bool done = grad.baseAddr && mask.baseAddr;
    if (done) done = Dither_Into(grad, maskbits, maskbbox, echo);
    if (done) {
        Pix_To_Pix(maskbits, mask, maskbbox, maskbbox, 0, nullptr);
        CopyMask_Blend(g.sv.slider_vals[OPACITY_SLIDER], grad, mask, maskbbox, nullptr);
    }
    // Reached on failure as well, so an image that was allocated is released even when the other
    // was not.
    Dispose_PixMap(mask);
    Dispose_PixMap(grad);
    return done;
}

} // namespace

void Draw_Gradient(const PixMap &maskbits, const Rect &maskbbox) {
    // The opaque path writes into theGWorld's own pixels, so a target must be set before the call.
    if (!theGWorld) Internal_Error();
    a_window *echo = Echo_Window();
    // Centre and radius are set before either path runs, since Dither_Into reads them from t. A
    // box of 100 x 60 gives a radius of 50, half its longer side.
    RectCenter(maskbbox, t.grad_center);
    t.grad_radius = int16_t(Max(RectH(maskbbox), RectV(maskbbox)) / 2);
    const bool done = g.sv.slider_vals[OPACITY_SLIDER] >= SLIDER_RANGES[OPACITY_SLIDER].maxval
                          ? Dither_Into(theGWorld->pix, maskbits, maskbbox, echo)
                          : Dither_Blended(maskbits, maskbbox, echo);
    if (!done) OK_Alert(16, false);
}

void Palette_DrawElement(int16_t id, const Rect &r) {
    // The foreground colour and pen pattern stay set in the port afterwards, so the next drawing
    // must choose its own.
    ForeColor(INDEX_COLOR_CODE + uint8_t(id));
    PenPat(qd.black);
    PaintRect(r);
}

void Pattern_DrawElement(int16_t id, const Rect &r) {
    a_msheet *sheet = nullptr;
    Rect source;
    // An id without a pattern leaves the element undrawn, and returning here comes before the
    // current resource file is changed.
    if (!Stamp_Get_Info(PATTERN_STAMPSET, id, sheet, source)) return;
    // The image reloads from its own file when the cache released it.
    const int16_t saved = CurResFile();
    UseResFile(sheet->pixt_fd);
    if (Pixt_Lock(sheet->pixt)) {
        RgnHandle rgn = NewRgn();
        RectRgn(rgn, r);
        PixMap_FillRgn(rgn, sheet->pixt.pixmap, source, 0, 0, 0, true);
        DisposeRgn(rgn);
        Pixt_Unlock(sheet->pixt);
    }
    // Outside the lock test, so the caller's resource file is current again even when the image
    // could not be locked.
    UseResFile(saved);
}

void Pattern_GenStamp() {
    gsc.stamp_set = PATTERN_STAMPSET;
    gsc.stamp_id = g.sv.bar_selection[PATTERN_BAR];
    Stamp_Get(PATTERN_STAMPSET, gsc.stamp_id, gsc.stamp);
    // The mask is made from the picture just fetched, so it has to come after Stamp_Get.
    Stamp_Make_Mask(gsc.stamp, gsc.stampM);
}

void Gradient_DrawElement(int16_t id, const Rect &r) {
    constexpr int16_t STRIP = 4;
    // An empty element would ask for a scratch image without width.
    if (EmptyRect(r)) return;
    a_grad_rec grad;
    Gradient_Get(id, grad);
    // One strip of the gradient, then copies of it down the element.
    const Rect strip{0, 0, Rect_Width(r), STRIP};
    PixMap scratch = New_PixMap(strip, 8, nullptr);
    if (!scratch.baseAddr) return;
    // The dither runs once over four rows, however tall the element is. No mask, echo window or
    // point mapping is given, as the strip lies in its own coordinates from 0, 0.
    Fill_Dither(LINEAR_DITHER, scratch, nullptr, strip, nullptr, nullptr, true, grad, 0, 0,
                Point{0, 0}, 0);
    for (int16_t y = r.top; y < r.bottom; y = int16_t(y + STRIP)) {
        // The last copy is cut to the rows that remain: an element 10 high takes strips of 4, 4
        // and 2.
        const int16_t h = Min(STRIP, int16_t(r.bottom - y));
        Pix_To_Port(scratch, nullptr, Rect{0, 0, strip.right, h},
                    Rect{r.left, y, r.right, int16_t(y + h)}, 0, nullptr);
    }
    Dispose_PixMap(scratch);
}

} // namespace morvel
