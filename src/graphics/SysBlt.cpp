#include "graphics/SysBlt.h"

#include "graphics/Asm32.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysPix.h"
#include "graphics/SysRgn.h"
#include "graphics/SysVideo.h"

#include <cstdio>
#include <vector>

namespace morvel {

bool Can_CopyDeepMask = false;

namespace {

a_gworld_rec *Current_World_Or_Error(a_gworld_rec *world) {
    if (!world) world = theGWorld;
    if (!world) Internal_Error();
    return world;
}

// Runs draw(target) so that only the pixels of dst_rect inside clip change: with a clip, draw
// works on a copy of that part of dst, which is then copied back through the clip's mask.
template <typename F> void Draw_Clipped(PixMap &dst, const Rect &dst_rect, RgnHandle clip, F draw) {
    if (!clip) {
        draw(dst);
        return;
    }
    PixMap mask;
    Rgn_To_PixMap1(clip, mask);
    Rect r;
    SectRect(dst_rect, dst.bounds, r);
    SectRect(r, mask.bounds, r);
    if (!EmptyRect(r) && mask.baseAddr) {
        PixMap part = New_PixMap(r, 8, nullptr);
        if (part.baseAddr) {
            Asm32_Blt88(dst, part, r, r, 0, nullptr);
            draw(part);
            Asm32_CopyMask8(part, mask, dst, r, r, r, nullptr);
        }
        Dispose_PixMap(part);
    }
    Dispose_PixMap(mask);
}

// The drawable part of a context's pixels, addressed in the context's local coordinates: a
// record over the context's memory (for a window, the screen) with no memory of its own.
PixMap Context_View(const a_host_dc &dc) {
    const PixMap &pix = *dc.pix;
    if (pix.pixelSize != 8) Internal_Error();
    Rect r = pix.bounds;
    OffsetRect(r, int16_t(-dc.offset.h), int16_t(-dc.offset.v));
    SectRect(dc.area, r, r);
    PixMap view = pix;
    if (EmptyRect(r) || !pix.baseAddr) {
        view.baseAddr = nullptr;
        view.bounds = Rect{0, 0, 0, 0};
        return view;
    }
    view.bounds = r;
    view.baseAddr = PixMap_Row(pix, int16_t(r.bottom - 1 + dc.offset.v)) +
                    (r.left + dc.offset.h - pix.bounds.left);
    return view;
}

// Tells the host which part of the screen a drawing into the context may have changed.
void Invalidate_Context(const a_host_dc &dc, const PixMap &view, const Rect &dst_rect) {
    if (dc.pix != &g_screen) return;
    Rect r;
    SectRect(dst_rect, view.bounds, r);
    if (EmptyRect(r)) return;
    OffsetRect(r, dc.offset.h, dc.offset.v);
    Screen_Invalidate(r);
}

// Where a window drawing goes: the context's view, cut to clip (the context's own when nil).
struct a_win_target {
    a_host_dc *dc;
    PixMap view;
    RgnHandle clip;
};

a_win_target Win_Target(a_host_dc *dc, RgnHandle clip) {
    if (!dc || (clip && dc != theHDC)) Internal_Error();
    return a_win_target{dc, Context_View(*dc), clip ? clip : dc->clip};
}

// The window side's stretch: nearest pixel, the source value through table (1-bit sources) and
// combined with the window's pixel by mode; where a mask is given only its 1 bits draw.
struct a_win_source {
    const PixMap &pix;
    const uint8_t *table;   // destination index of each 1-bit source value
    const PixMap *mask;     // nil: no mask
    int32_t mask_x, mask_y; // the mask's pixel for the source rectangle's top-left
    bool paint_ones;        // mode 1 of a 1-bit source: the foreground under 1 bits only
    uint8_t fore;
};

void Win_Stretch(const a_win_source &s, PixMap &dst, const Rect &src_rect, const Rect &dst_rect,
                 int16_t mode) {
    a_blt_plan p;
    if (!Asm32_Blt_Plan(s.pix, dst, src_rect, dst_rect, p)) return;
    bool one_bit = s.pix.pixelSize == 1;
    for (int32_t y = p.y0; y < p.y1; ++y) {
        int32_t sr = Asm32_Scale_Index(y, p.sh, p.dh);
        const uint8_t *srow = Asm32_Row(s.pix, p.sy + sr);
        const uint8_t *mrow = s.mask ? Asm32_Row(*s.mask, s.mask_y + sr) : nullptr;
        uint8_t *d = Asm32_Row(dst, p.dy + y) + p.dx;
        for (int32_t x = p.x0; x < p.x1; ++x) {
            int32_t sc = Asm32_Scale_Index(x, p.sw, p.dw);
            if (mrow && !Asm32_Bit(mrow, s.mask_x + sc)) continue;
            if (s.paint_ones) {
                if (Asm32_Bit(srow, p.sx + sc)) d[x] = s.fore;
                continue;
            }
            uint8_t v = one_bit ? s.table[Asm32_Bit(srow, p.sx + sc)] : srow[p.sx + sc];
            d[x] = Asm32_Combine(mode, d[x], v);
        }
    }
}

// Destination indices of a 1-bit source's two values: the index record's entries on a palette
// device, otherwise the colours black and white.
void One_Bit_Table(bool is_palette_device, const PixMap &src, uint8_t table[2]) {
    if (!is_palette_device) {
        table[0] = 0;
        table[1] = 255;
        return;
    }
    BITMAPINFOHEADER *info = nullptr;
    Get_Pal_DIB(src, info);
    table[0] = uint8_t(g_pal1_dib.bmiColors[0]);
    table[1] = uint8_t(g_pal1_dib.bmiColors[1]);
}

// The colour of stamp index s mixed with canvas index d at opacity percent, matched to the
// main palette. Integer channels, rounded to nearest.
uint8_t Mix_Index(uint8_t s, uint8_t d, int32_t opacity) {
    const a_pixel32 &a = g_video.main_colors32[s], &b = g_video.main_colors32[d];
    auto mix = [opacity](uint8_t x, uint8_t y) {
        return uint16_t((x * opacity + y * (100 - opacity) + 50) / 100 * 257);
    };
    return Color2Index(RGBColor{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)});
}

// Blends the masked stamp pixels into dst_bounds of dst. Each pair of stamp and canvas index
// is matched once per call.
void Blend_Masked(const PixMap &src, const PixMap &mask, PixMap &dst, const Rect &dst_bounds,
                  int32_t opacity) {
    a_blt_plan p;
    if (!Asm32_Blt_Plan(src, dst, src.bounds, dst_bounds, p) || !mask.baseAddr) return;
    std::vector<int16_t> matched(65536, -1);
    for (int32_t y = p.y0; y < p.y1; ++y) {
        const uint8_t *s = Asm32_Row(src, p.sy + y) + p.sx;
        const uint8_t *m = Asm32_Row(mask, y);
        uint8_t *d = Asm32_Row(dst, p.dy + y) + p.dx;
        for (int32_t x = p.x0; x < p.x1; ++x) {
            if (!Asm32_Bit(m, x) || s[x] == d[x]) continue;
            int16_t &ix = matched[size_t(s[x] << 8 | d[x])];
            if (ix < 0) ix = Mix_Index(s[x], d[x], opacity);
            d[x] = uint8_t(ix);
        }
    }
}

} // namespace

void Pix_To_Pix(const PixMap &src, PixMap &dst, const Rect &src_rect, const Rect &dst_rect,
                int16_t mode, RgnHandle clip) {
    if (clip) Internal_Error();
    if (mode == 16) mode = 0;
    if (src.pixelSize == 8) {
        if (dst.pixelSize != 8) Internal_Error();
        Asm32_Blt88(src, dst, src_rect, dst_rect, mode, nullptr);
        return;
    }
    if (src.pixelSize != 1 || !EqualRectSize(src_rect, dst_rect)) Internal_Error();
    if (dst.pixelSize == 8) {
        const a_shadow_rec &colors = Current_World_Or_Error(nullptr)->shadow;
        Asm32_Blt18_Simple(src, dst, src_rect, dst_rect, mode, colors.back_colorx,
                           colors.fore_colorx);
    } else if (dst.pixelSize == 1) {
        Asm32_Blt11_Simple(src, dst, src_rect, dst_rect, mode);
    } else {
        Internal_Error();
    }
}

void Pix_To_Port(const PixMap &src, a_gworld_rec *dst, const Rect &src_rect, const Rect &dst_rect,
                 int16_t mode, RgnHandle clip) {
    if (!dst) dst = theGWorld;
    if (!dst)
        Pix_To_Win(qd.thePort != nullptr, src, theHDC, src_rect, dst_rect, mode, clip);
    else
        Pix_To_Pix(src, dst->pix, src_rect, dst_rect, mode, clip);
}

void Port_To_Pix(a_gworld_rec *src, PixMap &dst, const Rect &src_rect, const Rect &dst_rect,
                 int16_t mode, RgnHandle clip) {
    Pix_To_Pix(Current_World_Or_Error(src)->pix, dst, src_rect, dst_rect, mode, clip);
}

void Port_To_Port(a_gworld_rec *src, a_gworld_rec *dst, const Rect &src_rect, const Rect &dst_rect,
                  int16_t mode, RgnHandle clip) {
    src = Current_World_Or_Error(src);
    if (!dst) dst = theGWorld;
    if (!dst) {
        Pix_To_Win(true, src->pix, theHDC, src_rect, dst_rect, mode, clip);
        return;
    }
    if (!clip) {
        Pix_To_Pix(src->pix, dst->pix, src_rect, dst_rect, mode, nullptr);
        return;
    }
    if (dst != theGWorld) Internal_Error();
    Draw_Clipped(dst->pix, dst_rect, clip, [&](PixMap &target) {
        Pix_To_Pix(src->pix, target, src_rect, dst_rect, mode, nullptr);
    });
    dst->shadow.hdc->clip = nullptr;
}

void Pix_To_Win(bool is_palette_device, const PixMap &src, a_host_dc *dst, const Rect &src_rect,
                const Rect &dst_rect, int16_t mode, RgnHandle clip) {
    a_win_target t = Win_Target(dst, clip);
    if (mode == 17) mode = 0;
    if (mode < 0 || mode > 7 || (src.pixelSize != 1 && src.pixelSize != 8)) Internal_Error();
    uint8_t table[2] = {0, 0};
    bool one_bit = src.pixelSize == 1;
    if (one_bit) One_Bit_Table(is_palette_device, src, table);
    uint8_t fore = theShadow ? theShadow->fore_colorx : 0;
    a_win_source s{src, table, nullptr, 0, 0, one_bit && mode == 1, fore};
    Draw_Clipped(t.view, dst_rect, t.clip, [&](PixMap &target) {
        if (!one_bit && mode == 0)
            Asm32_Blt88(src, target, src_rect, dst_rect, 0, nullptr);
        else
            Win_Stretch(s, target, src_rect, dst_rect, mode);
    });
    Invalidate_Context(*t.dc, t.view, dst_rect);
    // Painting a mask in the foreground leaves the background white, as its callers expect.
    if (s.paint_ones) BackColor(WHITE_COLOR_CODE);
}

void Win_To_Win(a_host_dc *, a_host_dc *, const Rect &, const Rect &, int16_t, RgnHandle) {
    Internal_Error();
}

void Win_To_Pix(a_host_dc *, PixMap &, const Rect &, const Rect &, int16_t, RgnHandle) {
    Internal_Error();
}

void Pix_To_PixM(const PixMap &src, const PixMap &mask, PixMap &dst, const Rect &src_rect,
                 const Rect &mask_rect, const Rect &dst_rect) {
    Asm32_CopyMask8(src, mask, dst, src_rect, mask_rect, dst_rect, nullptr);
}

void Pix_To_PortM(const PixMap &src, const PixMap &mask, a_gworld_rec *dst, const Rect &src_rect,
                  const Rect &mask_rect, const Rect &dst_rect, RgnHandle clip) {
    if (!dst) dst = theGWorld;
    if (!dst) {
        Pix_To_WinM(src, mask, theHDC, src_rect, mask_rect, dst_rect, clip);
        return;
    }
    if (clip) Internal_Error();
    Asm32_CopyMask8(src, mask, dst->pix, src_rect, mask_rect, dst_rect, nullptr);
}

void Port_To_PixM(a_gworld_rec *src, const PixMap &mask, PixMap &dst, const Rect &src_rect,
                  const Rect &mask_rect, const Rect &dst_rect) {
    Pix_To_PixM(Current_World_Or_Error(src)->pix, mask, dst, src_rect, mask_rect, dst_rect);
}

void Port_To_PortM(a_gworld_rec *src, const PixMap &mask, a_gworld_rec *dst, const Rect &src_rect,
                   const Rect &mask_rect, const Rect &dst_rect, RgnHandle clip) {
    src = Current_World_Or_Error(src);
    if (!dst) dst = theGWorld;
    if (!dst) {
        Pix_To_WinM(src->pix, mask, theHDC, src_rect, mask_rect, dst_rect, clip);
        return;
    }
    if (clip) Internal_Error();
    Pix_To_PixM(src->pix, mask, dst->pix, src_rect, mask_rect, dst_rect);
}

void Pix_To_WinM(const PixMap &src, const PixMap &mask, a_host_dc *dst, const Rect &src_rect,
                 const Rect &mask_rect, const Rect &dst_rect, RgnHandle clip) {
    a_win_target t = Win_Target(dst, clip);
    if (src.pixelSize != 8 || mask.pixelSize != 1 || !EqualRectSize(src_rect, mask_rect))
        Internal_Error();
    const Rect &mb = mask.bounds;
    if (mask_rect.left < mb.left || mask_rect.top < mb.top || mask_rect.right > mb.right ||
        mask_rect.bottom > mb.bottom)
        Internal_Error();
    if (!mask.baseAddr) return;
    a_win_source s{src, nullptr, &mask, mask_rect.left - mb.left, mask_rect.top - mb.top, false, 0};
    Draw_Clipped(t.view, dst_rect, t.clip,
                 [&](PixMap &target) { Win_Stretch(s, target, src_rect, dst_rect, 0); });
    Invalidate_Context(*t.dc, t.view, dst_rect);
}

void Pix_To_Port_Deep(const PixMap &, const PixMap &, a_gworld_rec *, const Rect &, const Rect &,
                      const Rect &, RgnHandle) {
    Internal_Error();
}

void Set_Blend_Value(int16_t opacity) {
    if (!theShadow) Internal_Error();
    theShadow->opacity = uint16_t(opacity * 255 / 100);
}

void CopyMask_Blend(int16_t opacity, const PixMap &src_pix, const PixMap &src_mask,
                    const Rect &dst_bounds, RgnHandle clip) {
    if (!EqualRectSize(src_pix.bounds, dst_bounds)) {
        std::fprintf(stderr, "%%%%%%unequal\n");
        Internal_Error();
    }
    if (src_pix.pixelSize != 8 || src_mask.pixelSize != 1 ||
        !EqualRectSize(src_mask.bounds, src_pix.bounds))
        Internal_Error();
    if (opacity <= 0) return;
    auto blend = [&](PixMap &target) {
        if (opacity >= 100)
            Asm32_CopyMask8(src_pix, src_mask, target, src_pix.bounds, src_mask.bounds, dst_bounds,
                            nullptr);
        else
            Blend_Masked(src_pix, src_mask, target, dst_bounds, opacity);
    };
    if (theGWorld) {
        Draw_Clipped(theGWorld->pix, dst_bounds, clip, blend);
        return;
    }
    a_win_target t = Win_Target(theHDC, clip);
    Draw_Clipped(t.view, dst_bounds, t.clip, blend);
    Invalidate_Context(*t.dc, t.view, dst_bounds);
}

void SeedFill(a_gworld_rec *src, PixMap &mask, int16_t seedH, int16_t seedV, Rect &bbox) {
    PixMap8_SeedFill(Current_World_Or_Error(src)->pix, mask, seedH, seedV, bbox);
}

} // namespace morvel
