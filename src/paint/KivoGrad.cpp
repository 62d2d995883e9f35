#include "paint/KivoGrad.h"

#include "graphics/Draw.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysPix.h"
#include "paint/KivoDef.h"

namespace morvel {

void Calc_Fill_Color() {
    const a_grad_rec &grad = g.dv.fill_gradient;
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
    Gradient_Get(g.sv.bar_selection[GRADIENT_BAR], g.dv.fill_gradient);
    Calc_Fill_Color();
}

bool Is_Gradient_Anchored() {
    const uint8_t kind = g.sv.grid_vals[GRAD_KIND_GRID];
    return g.dv.fill_kind == GRADIENT_FILL && (kind == CIRCULAR_DITHER || kind == SPIRAL_DITHER);
}

void Palette_DrawElement(int16_t id, const Rect &r) {
    ForeColor(INDEX_COLOR_CODE + uint8_t(id));
    PenPat(qd.black);
    PaintRect(r);
}

void Gradient_DrawElement(int16_t id, const Rect &r) {
    constexpr int16_t STRIP = 4;
    if (EmptyRect(r)) return;
    a_grad_rec grad;
    Gradient_Get(id, grad);
    // One strip of the gradient, then copies of it down the element.
    const Rect strip{0, 0, Rect_Width(r), STRIP};
    PixMap scratch = New_PixMap(strip, 8, nullptr);
    if (!scratch.baseAddr) return;
    Fill_Dither(LINEAR_DITHER, scratch, nullptr, strip, nullptr, nullptr, true, grad, 0, 0,
                Point{0, 0}, 0);
    for (int16_t y = r.top; y < r.bottom; y = int16_t(y + STRIP)) {
        const int16_t h = Min(STRIP, int16_t(r.bottom - y));
        Pix_To_Port(scratch, nullptr, Rect{0, 0, strip.right, h},
                    Rect{r.left, y, r.right, int16_t(y + h)}, 0, nullptr);
    }
    Dispose_PixMap(scratch);
}

} // namespace morvel
