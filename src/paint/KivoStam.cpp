/*
 * Keeps one current fill stamp with its mask in gsc and regenerates it when the tool, fill or
 * controls no longer match what it was made from. Get_Fill_Stamp compares the recorded keys with
 * the settings and calls the generator concerned; the stamp and custom generators record new keys,
 * then copy their source or send it through Warp_GenStamp2. That pipeline drops warps that would
 * grow too large, recolours the picture only, and shapes picture and mask alike. Callers receive
 * pointers into gsc, so a later regeneration changes what they see. Stamp_Init must come first,
 * because the cache's maps are replaced in place.
 */
#include "paint/KivoStam.h"

#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/MAsm2.h"
#include "graphics/PixObj.h"
#include "graphics/SysBlt.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "paint/KivoAtom.h"
#include "paint/KivoBrus.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoGrad.h"

#include <algorithm>
#include <cstdlib>

namespace morvel {

a_stamp_cache gsc;

namespace {

constexpr Rect FIRST_BOUNDS{0, 0, 8, 8};

// Whether the cache holds the chosen pattern.
bool Holds_Pattern() {
    return gsc.stamp_set == PATTERN_STAMPSET && gsc.stamp_id == g.sv.bar_selection[PATTERN_BAR];
}

int16_t Slider(a_slider_enum x) {
    return g.sv.slider_vals[x];
}

bool Holds_Letter() {
    return gsc.stamp_set == ALPHABET_STAMPSET && gsc.stamp_color == g.dv.fill_color &&
           gsc.stamp_id == g.sv.bar_selection[ALPHABET_BAR];
}

bool Holds_Text() {
    // stamp_seq holds the text's counter here but the custom stamp's counter after
    // Custom_GenStamp, so it means something only together with stamp_set.
    return gsc.stamp_set == TEXT_STAMP_SET && gsc.stamp_color == g.dv.fill_color &&
           gsc.stamp_id == g.sv.bar_selection[FONT_BAR] &&
           gsc.stamp_style == g.sv.text_style_selection &&
           gsc.stamp_spacing == Slider(TEXT_VSPACING_SLIDER) && gsc.stamp_just == g.dv.text_just &&
           gsc.stamp_sizex == Slider(TEXT_SIZE_SLIDER) && gsc.stamp_seq == g.dv.text_seq;
}

// The cache takes a copy of the stamp and its mask as they are.
void Cache_Copy(const PixMap &pix, const PixMap &mask) {
    PixMap_Copy(pix, gsc.stamp);
    PixMap_Copy(mask, gsc.stampM);
}

// The warps the current controls ask for, from src and its mask into the cache.
void Cache_Warp(const PixMap &src, const PixMap &mask) {
    // Size, stretch and darkness are slider positions looked up in tables, while the other sliders
    // are passed as they are. The 0 after the horizontal skew is the vertical one, which has no
    // slider here.
    Warp_GenStamp2(g.sv.warp_flipx, g.sv.warp_flipy, SliderToScaling[Slider(STAMP_SIZE_SLIDER)],
                   Slider(STAMP_ROTATE_SLIDER), SliderToAspect[Slider(STAMP_STRETCH_SLIDER)],
                   SliderToDarkness[Slider(STAMP_DARKNESS_SLIDER)], Slider(STAMP_COLORSHIFT_SLIDER),
                   Slider(STAMP_SKEWX_SLIDER), 0, Slider(STAMP_BENDX_SLIDER),
                   Slider(STAMP_BENDY_SLIDER), src, mask, gsc.stamp, gsc.stampM);
}

// ---- The warp pipeline --------------------------------------------------------------------

// The size after a warp that widens (or heightens) by max(width, height) x percent div 100.
Point Widened(Point size, int16_t percent, bool across) {
    // The growth follows the longer side whatever the direction: 40 x 20 at 50 or -50 percent
    // grows by 20, to 60 x 20 across or 40 x 40 down.
    int32_t grow = std::abs(int32_t(Max(size.h, size.v)) * percent / 100);
    if (across) return Point{int16_t(size.h + grow), size.v};
    return Point{size.h, int16_t(size.v + grow)};
}

Point Rotated(Point size, int16_t angle) {
    int32_t as = std::abs(int32_t(IntSin(angle))), ac = std::abs(int32_t(IntCos(angle)));
    // This is the box around the turned rectangle, with sine and cosine scaled so that 0x4000 is
    // 1; adding 0x2000 rounds to nearest. At 90 degrees 40 x 20 becomes 20 x 40.
    return Point{int16_t((size.h * ac + size.v * as + 0x2000) / 0x4000),
                 int16_t((size.v * ac + size.h * as + 0x2000) / 0x4000)};
}

int32_t Area(Point size) {
    return int32_t(size.h) * int32_t(size.v);
}

// The warps of one stamp, in the order they are estimated; a warp whose result would exceed the
// limit is dropped (set to 0) and the estimate goes on from the size before it.
struct a_warp_set {
    int16_t skewx, skewy, bendx, bendy, rotation;

    // Each call below computes its estimate from the size left by the calls before it. With a
    // limit of 2000, 40 x 20 and skewx 50 give 60 x 20, which is kept; skewy 100 would give 60 x
    // 80 and is dropped; bendx 50 then starts from 60 x 20 again and is kept at 90 x 20. Rotation
    // is judged last, against the size already grown by the others, although Warp_Shape applies it
    // first.
    void Fit(Point size, uint32_t limit) {
        auto step = [&](int16_t &value, Point next) {
            if (value == 0) return;
            if (uint32_t(Area(next)) > limit)
                value = 0;
            else
                size = next;
        };
        step(skewx, Widened(size, skewx, true));
        step(skewy, Widened(size, skewy, false));
        step(bendx, Widened(size, bendx, true));
        step(bendy, Widened(size, bendy, false));
        step(rotation, Rotated(size, rotation));
    }
};

// A warp from pix into a new map, which then replaces pix.
template <typename F> void Replace(PixMap &pix, F warp) {
    // The new map starts empty because its size depends on the warp. At the end pix takes over
    // out's storage, so the old map is disposed first and out is not disposed at all.
    PixMap out = New_Empty_PixMap(8, pix.pmTable);
    warp(pix, out);
    Dispose_PixMap(pix);
    pix = out;
}

// The geometric warps, in the order they are applied; the mask passes through them too.
void Warp_Shape(PixMap &pix, const a_warp_set &w, bool flipx, bool flipy) {
    // Rotation comes first, so slants and bends act on the turned picture, and the flips mirror
    // the finished shape. Changing this order changes the result. The angle is passed with its
    // sign reversed: a setting of 90 reaches PixMap8_Rotate as -90.
    if (w.rotation != 0)
        Replace(pix,
                [&](PixMap &in, PixMap &out) { PixMap8_Rotate(int16_t(-w.rotation), in, out); });
    if (w.skewx != 0)
        Replace(pix, [&](PixMap &in, PixMap &out) { PixMap8_SkewX(w.skewx, in, out); });
    if (w.skewy != 0)
        Replace(pix, [&](PixMap &in, PixMap &out) { PixMap8_SkewY(w.skewy, in, out); });
    if (w.bendx != 0)
        Replace(pix, [&](PixMap &in, PixMap &out) { PixMap8_BendX(w.bendx, in, out); });
    if (w.bendy != 0)
        Replace(pix, [&](PixMap &in, PixMap &out) { PixMap8_BendY(w.bendy, in, out); });
    if (flipx) PixMap_FlipX(pix);
    if (flipy) PixMap_FlipY(pix);
}

// The scaled size, reduced by tenths while it exceeds the limit; never below one pixel.
Point Scaled(Point size, int16_t scaling, Point aspect, uint32_t limit) {
    // Scaling and aspect are both percentages, hence the division by 10000, with 5000 added to
    // round. A width of 30 at scaling 150 and aspect 100 becomes 45.
    int32_t w = (int32_t(size.h) * scaling * aspect.h + 5000) / 10000;
    int32_t h = (int32_t(size.v) * scaling * aspect.v + 5000) / 10000;
    // Both sides shrink together, which roughly keeps the proportions. With a limit of 10000, 200
    // x 100 passes through 180 x 90, 162 x 81 and 145 x 72 and stops at 130 x 64.
    while (w * h > int32_t(limit)) {
        w = w * 9 / 10;
        h = h * 9 / 10;
    }
    // A side that rounded down to 0, such as 1 pixel at 10 percent, is brought back to 1 so that
    // the map is never empty.
    auto side = [](int32_t n) { return int16_t(std::clamp<int32_t>(n, 1, 32767)); };
    return Point{side(w), side(h)};
}

void Scale(PixMap &pix, Point size) {
    if (size == Point{Rect_Width(pix.bounds), Rect_Height(pix.bounds)}) return;
    PixMap out = New_PixMap(Rect{0, 0, size.h, size.v}, 8, pix.pmTable);
    Pix_To_Pix(pix, out, pix.bounds, out.bounds, 0, nullptr);
    Dispose_PixMap(pix);
    pix = out;
}

} // namespace

void Stamp_Init() {
    // The reset overwrites the map records without disposing them, so it belongs before the cache
    // owns any maps or after Stamp_Stop.
    gsc = a_stamp_cache{};
    gsc.stamp = New_PixMap(FIRST_BOUNDS, 8, nullptr);
    gsc.stampM = New_PixMap(FIRST_BOUNDS, 1, nullptr);
}

void Stamp_Stop() {
    Dispose_PixMap(gsc.stamp);
    Dispose_PixMap(gsc.stampM);
    for (a_msheet_table &set : merged_stam) {
        // The images are unloaded while the sheet records still hold them; clearing the set
        // afterwards discards those records.
        for (a_msheet &sheet : set.sheets)
            if (sheet.pixt.bits) Pixt_Unload(sheet.pixt);
        set = a_msheet_table{};
    }
    // The current sheet may be an entry of the tables just emptied, so the pointer must not
    // outlive them.
    g_curr_sheet = nullptr;
}

void Get_Fill_Stamp(PixMap *&stamp, PixMap *&mask) {
    // The tool takes precedence over the fill kind: brush, letter and text tools use their own
    // picture whatever the fill. For other tools only a stamp or pattern fill refreshes the cache;
    // with another fill kind the cache is returned as it stands.
    switch (g.dv.tool_net) {
    case BRUSH_TOOL:
        if (gsc.stamp_set != BRUSH_STAMP_SET || gsc.stamp_color != g.dv.fill_color ||
            gsc.stamp_id != Calc_Brush_ID())
            Brush_GenStamp();
        stamp = &gsc.stamp;
        mask = &gsc.stampM;
        return;
    case ALPHABET_TOOL:
        if (!Holds_Letter()) Alphabet_GenStamp(g.sv.bar_selection[ALPHABET_BAR]);
        stamp = &gsc.stamp;
        mask = &gsc.stampM;
        return;
    case TEXT_TOOL:
        if (!Holds_Text()) Text_GenStamp();
        stamp = &gsc.stamp;
        mask = &gsc.stampM;
        return;
    default:
        break;
    }
    if (g.dv.fill_kind == STAMP_FILL) {
        // Selection 0 is the custom stamp, whose picture can change under the same number, so its
        // change counter is compared as well. If there is no custom stamp, the null test leads to
        // Custom_GenStamp, which raises the internal error instead of reading through the null
        // pointer.
        if (g.sv.bar_selection[STAMP_BAR] != 0) {
            if (Is_Warp_Changed()) Stamp_GenStamp();
        } else if (!g.sp.stamp_custom || g.sp.stamp_custom->seq != gsc.stamp_seq ||
                   Is_Warp_Changed()) {
            Custom_GenStamp();
        }
    }
    if (g.dv.fill_kind == PATTERN_FILL && !Holds_Pattern()) Pattern_GenStamp();
    stamp = &gsc.stamp;
    mask = &gsc.stampM;
}

void Cache_Warp_Parms() {
    gsc.stamp_set = STAMP_STAMPSET;
    gsc.stamp_id = g.sv.bar_selection[STAMP_BAR];
    gsc.warp_flipx = g.sv.warp_flipx;
    gsc.warp_flipy = g.sv.warp_flipy;
    gsc.size_slider = Slider(STAMP_SIZE_SLIDER);
    gsc.rotate_slider = Slider(STAMP_ROTATE_SLIDER);
    gsc.stretch_slider = Slider(STAMP_STRETCH_SLIDER);
    gsc.darkness_slider = Slider(STAMP_DARKNESS_SLIDER);
    gsc.colorshift_slider = Slider(STAMP_COLORSHIFT_SLIDER);
    gsc.skewx_slider = Slider(STAMP_SKEWX_SLIDER);
    gsc.bendx_slider = Slider(STAMP_BENDX_SLIDER);
    gsc.bendy_slider = Slider(STAMP_BENDY_SLIDER);
}

// The fields compared here must match those written by Cache_Warp_Parms. A control missing here
// would leave an outdated stamp in use, and one missing there would regenerate the stamp on each
// request. The set is compared too, because a brush, letter, text or pattern may have taken over
// the cache since.
bool Is_Warp_Changed() {
    return gsc.stamp_set != STAMP_STAMPSET || gsc.stamp_id != g.sv.bar_selection[STAMP_BAR] ||
           gsc.warp_flipx != g.sv.warp_flipx || gsc.warp_flipy != g.sv.warp_flipy ||
           gsc.size_slider != Slider(STAMP_SIZE_SLIDER) ||
           gsc.rotate_slider != Slider(STAMP_ROTATE_SLIDER) ||
           gsc.stretch_slider != Slider(STAMP_STRETCH_SLIDER) ||
           gsc.darkness_slider != Slider(STAMP_DARKNESS_SLIDER) ||
           gsc.colorshift_slider != Slider(STAMP_COLORSHIFT_SLIDER) ||
           gsc.skewx_slider != Slider(STAMP_SKEWX_SLIDER) ||
           gsc.bendx_slider != Slider(STAMP_BENDX_SLIDER) ||
           gsc.bendy_slider != Slider(STAMP_BENDY_SLIDER);
}

// Size, stretch and darkness rest at position 10 of their tables, the other sliders at 0. When
// this holds, the generators copy the source and skip the warp pipeline.
bool Is_Warp_Null() {
    return !g.sv.warp_flipx && !g.sv.warp_flipy && Slider(STAMP_SIZE_SLIDER) == 10 &&
           Slider(STAMP_STRETCH_SLIDER) == 10 && Slider(STAMP_DARKNESS_SLIDER) == 10 &&
           Slider(STAMP_ROTATE_SLIDER) == 0 && Slider(STAMP_COLORSHIFT_SLIDER) == 0 &&
           Slider(STAMP_SKEWX_SLIDER) == 0 && Slider(STAMP_BENDX_SLIDER) == 0 &&
           Slider(STAMP_BENDY_SLIDER) == 0;
}

void Stamp_Make_Mask(const PixMap &pix, PixMap &mask) {
    a_8_to_1_mapping visible;
    for (int i = 0; i < 256; ++i) visible[i] = i != 255;
    // The old mask is freed before it is replaced, so the caller must pass a map that can be
    // disposed, if only an empty one.
    Dispose_PixMap(mask);
    mask = New_PixMap(pix.bounds, 1, nullptr);
    bool some_off, some_on;
    PixMap8_To_1(visible, pix, mask, some_off, some_on);
}

void Stamp_GenStamp() {
    Cache_Warp_Parms();
    int16_t id = g.sv.bar_selection[STAMP_BAR];
    bool placeholder = id == PLACEHOLDER_STAMP_ID;
    PixMap pix = New_Empty_PixMap(8, nullptr), mask = New_Empty_PixMap(1, nullptr);
    if (placeholder)
        Stamp_Get(CLEAR_STAMPSET, PLACEHOLDER_CLEAR_ID, pix);
    else
        Stamp_Get(STAMP_STAMPSET, id, pix);
    Stamp_Make_Mask(pix, mask);
    // The placeholder is never warped. The controls have been recorded all the same, so moving a
    // slider regenerates the same picture once and not at every request.
    if (placeholder || Is_Warp_Null())
        Cache_Copy(pix, mask);
    else
        Cache_Warp(pix, mask);
    Dispose_PixMap(pix);
    Dispose_PixMap(mask);
}

void Custom_GenStamp() {
    if (!g.sp.stamp_custom || !g.sp.stamp_customM) Internal_Error();
    // Recording the counter is what lets Get_Fill_Stamp notice the next change to the custom
    // stamp.
    gsc.stamp_seq = g.sp.stamp_custom->seq;
    Cache_Warp_Parms();
    if (Is_Warp_Null())
        Cache_Copy(g.sp.stamp_custom->pix, g.sp.stamp_customM->pix);
    else
        Cache_Warp(g.sp.stamp_custom->pix, g.sp.stamp_customM->pix);
}

void Copy_To_Custom() {
    PixMap *stamp = nullptr, *mask = nullptr;
    Get_Fill_Stamp(stamp, mask);
    PixObj_Modify(g.sp.stamp_custom, gs.stamp_custom_table);
    PixObj_Modify(g.sp.stamp_customM, gs.stamp_customM_table);
    // stamp and mask point into the cache, not into the custom stamp's objects, so they are
    // unaffected when PixObj_Modify replaces those objects.
    PixMap_Copy(*stamp, g.sp.stamp_custom->pix);
    PixMap_Copy(*mask, g.sp.stamp_customM->pix);
}

void Warp_GenStamp2(bool flipx, bool flipy, int16_t scaling, int16_t rotation, Point aspect,
                    int16_t darkness, int16_t colorshift, int16_t skewx, int16_t skewy,
                    int16_t bendx, int16_t bendy, const PixMap &src_pix, const PixMap &src_mask,
                    PixMap &out_pix, PixMap &out_mask) {
    if (src_pix.pixelSize != 8 || src_mask.pixelSize != 1 || !(src_pix.bounds == src_mask.bounds))
        Internal_Error();
    uint32_t limit = gs.custom_limit;
    Point size{Rect_Width(src_pix.bounds), Rect_Height(src_pix.bounds)};
    a_warp_set warps{skewx, skewy, bendx, bendy, rotation};
    // The warps are settled once, from the source size, and both passes of Warp_Shape use the same
    // set. Fitting them separately could give the picture and the mask different shapes.
    warps.Fit(size, limit);
    a_watch_cursor watch;

    PixMap_Copy(src_pix, out_pix);
    // Darkness and colour shift work in place on the copy and leave the mask alone, so they cannot
    // change which pixels are visible.
    if (darkness != 100) PixMap8_Darkness(out_pix, darkness, g_video.main_colors32);
    if (colorshift != 0) PixMap8_ColorShift(out_pix, colorshift);
    Warp_Shape(out_pix, warps, flipx, flipy);

    // The mask as an 8-bit picture (set bits 0 on 255) takes the same geometric warps.
    PixMap shape = New_PixMap(src_mask.bounds, 8, nullptr);
    PixMap1_To_8(src_mask, shape, 255, 0);
    Warp_Shape(shape, warps, flipx, flipy);

    if (scaling != 100 || aspect.h != aspect.v) {
        // The target size is measured after the shape warps and computed once for both maps, so
        // picture and mask keep the same bounds. The limit is applied again because enlarging can
        // exceed it even when each warp was accepted.
        Point scaled = Scaled(Point{Rect_Width(out_pix.bounds), Rect_Height(out_pix.bounds)},
                              scaling, aspect, limit);
        Scale(out_pix, scaled);
        Scale(shape, scaled);
    }
    // Any value other than 255 in the warped shape becomes a set bit, which turns it back into a
    // 1-bit mask and replaces the caller's old one.
    Stamp_Make_Mask(shape, out_mask);
    Dispose_PixMap(shape);
}

void Calc_Stamp(const PixMap &stamp, Point center, Rect &dest) {
    // Only the width and height of the stamp's bounds are used, so their origin does not shift
    // dest.
    SetRectCenter(dest, center.h, center.v, Rect_Width(stamp.bounds), Rect_Height(stamp.bounds));
}

} // namespace morvel
