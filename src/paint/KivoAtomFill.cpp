// Filling rectangles, regions and masks with a fill kind, and tiling patterns and stamps.
#include "graphics/Draw.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysPix.h"
#include "graphics/SysRgn.h"
#include "paint/KivoAtom.h"
#include "paint/KivoCanv.h"
#include "paint/KivoDef.h"
#include "paint/KivoFunc.h"
#include "paint/KivoStam.h"
#include "paint/KivoUndo.h"

namespace morvel {

namespace {

int16_t Opacity() {
    return g.sv.slider_vals[OPACITY_SLIDER];
}

bool Full_Opacity() {
    return Opacity() >= SLIDER_RANGES[OPACITY_SLIDER].maxval;
}

// The fill through a rectangular region.
void Draw_Rect_Rgn(a_fill_kind fill, const Rect &bounds) {
    RgnHandle rgn = NewRgn();
    RectRgn(rgn, bounds);
    Draw_Rgn(fill, rgn);
    DisposeRgn(rgn);
}

// Copies tile over r of the current port: patterns are copied whole, stamps through their mask.
void Draw_Tile(const PixMap &image, const PixMap &mask, const Rect &r, bool through_mask) {
    if (through_mask)
        Draw_Stamp3(image, mask, r, nullptr);
    else
        // Copies of pixel maps have no blend, so a pattern below full opacity is copied too.
        Pix_To_Port(image, nullptr, image.bounds, r, 0, nullptr);
}

// The tiles' step in one axis: the image's size plus a gap that keeps tiles 6 pixels apart.
void Tile_Step(int16_t size, int16_t spacing, int16_t &gap, int16_t &step) {
    gap = Max(int16_t(6 - size), spacing);
    step = int16_t(size + gap);
}

} // namespace

void Draw_Rect(a_fill_kind fill, const Rect &bounds) {
    switch (fill) {
    case COLOR_FILL:
        Set_Pen_Opacity();
        PaintRect(bounds);
        break;
    case CANVAS_FILL:
        Canvas_PaintRect(bounds);
        break;
    default:
        Draw_Rect_Rgn(fill, bounds);
        break;
    }
}

void Draw_Rgn(a_fill_kind fill, RgnHandle rgn) {
    switch (fill) {
    case COLOR_FILL:
        Set_Pen_Opacity();
        PaintRgn(rgn);
        break;
    case PATTERN_FILL:
        Draw_Pattern_Rgn(rgn, 0, 0, 0);
        break;
    case GRADIENT_FILL: {
        PixMap mask;
        Rgn_To_PixMap1(rgn, mask);
        Draw_Gradient(mask, mask.bounds);
        Dispose_PixMap(mask);
        break;
    }
    case STAMP_FILL: {
        int16_t s = g.sv.slider_vals[STAMP_SPACINGF_SLIDER];
        Draw_Stamp_Rgn(rgn, 0, s, s);
        break;
    }
    case CANVAS_FILL:
        Canvas_PaintRgn(rgn);
        break;
    default:
        Internal_Error();
    }
}

void Draw_Mask(a_fill_kind fill, const PixMap &maskbits, const Rect &maskbounds) {
    switch (fill) {
    case COLOR_FILL:
        if (Full_Opacity()) {
            PenPat(qd.black);
            ForeColor(INDEX_COLOR_CODE + g.dv.fill_color);
            BackColor(WHITE_COLOR_CODE);
            Pix_To_Port(maskbits, nullptr, maskbounds, maskbounds, 1, nullptr);
        } else {
            Draw_Rect(COLOR_FILL, maskbounds);
            Undo_PaintNotMask(maskbits, maskbounds);
        }
        break;
    case PATTERN_FILL:
    case STAMP_FILL:
        Draw_Rect_Rgn(fill, maskbounds);
        Undo_PaintNotMask(maskbits, maskbounds);
        break;
    case GRADIENT_FILL:
        Draw_Gradient(maskbits, maskbounds);
        break;
    case CANVAS_FILL:
        break;
    default:
        Internal_Error();
    }
}

void Draw_Pattern_Rgn(RgnHandle fill_rgn, int16_t style, int16_t spacex, int16_t spacey) {
    if (style != 0) Internal_Error();
    PixMap *image = nullptr, *mask = nullptr;
    Get_Fill_Stamp(image, mask);
    Draw_Tiles(fill_rgn, *image, *mask, spacex, spacey, false);
}

void Draw_Stamp_Rgn(RgnHandle fill_rgn, int16_t style, int16_t spacex, int16_t spacey) {
    if (style != 0) Internal_Error();
    PixMap *image = nullptr, *mask = nullptr;
    Get_Fill_Stamp(image, mask);
    Draw_Tiles(fill_rgn, *image, *mask, spacex, spacey, true);
}

void Draw_Tiles(RgnHandle fill_rgn, const PixMap &image, const PixMap &mask, int16_t spacex,
                int16_t spacey, bool through_mask) {
    if (!theGWorld) Internal_Error();
    Rect bbox, area;
    Rgn_GetBounds(fill_rgn, bbox);
    if (!SectRect(bbox, theGWorld->pix.bounds, area) || EmptyRect(area)) return;
    Point size;
    RectSize(image.bounds, size);
    if (size.h <= 0 || size.v <= 0) return;
    int16_t gaph, gapv, steph, stepv;
    Tile_Step(size.h, spacex, gaph, steph);
    Tile_Step(size.v, spacey, gapv, stepv);

    // Compose offscreen, then put back through the region so nothing outside it changes.
    a_off_area off;
    Off_Open(area, off);
    if (!off.gworld) return;
    Off_Load(off, area);
    Off_Push(off);
    // The lattice is aligned to the document, so separate fills line up; a tile ends where the
    // next row or column starts, so rows and columns before the area's cannot reach it.
    for (int16_t row = RoundDown(area.top, stepv); row < area.bottom; row = int16_t(row + stepv))
        for (int16_t col = RoundDown(area.left, steph); col < area.right;
             col = int16_t(col + steph)) {
            Rect r;
            SetRect2(r, int16_t(col + gaph), int16_t(row + gapv), size.h, size.v);
            Draw_Tile(image, mask, r, through_mask);
        }
    Off_Pop();
    PixMap shape;
    Rgn_To_PixMap1(fill_rgn, shape);
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE);
    Port_To_PortM(off.gworld, shape, nullptr, area, area, area, nullptr);
    Dispose_PixMap(shape);
    Off_Close(off);
}

void Draw_Stamp3(const PixMap &stamp, const PixMap &mask, const Rect &bounds, RgnHandle clip) {
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE);
    if (Full_Opacity() && mask.pixelSize == 1 && !clip)
        Pix_To_PortM(stamp, mask, nullptr, stamp.bounds, mask.bounds, bounds, nullptr);
    else
        CopyMask_Blend(Opacity(), stamp, mask, bounds, clip);
}

void Inc_Gradient_Band() {
    a_grad_rec &grad = g.dv.fill_gradient;
    if (grad.nbands == 0) Internal_Error();
    g.dv.grad_bandx = uint16_t((g.dv.grad_bandx + 1) % grad.nbands);
    ForeColor(INDEX_COLOR_CODE + grad.bands[g.dv.grad_bandx]);
}

} // namespace morvel
