/*
 * Prepares what the spray can puts down and hands it out burst by burst. Spray_Init compares the
 * settings with those recorded in g_spray and, on a difference, frees the old material and builds
 * the new; the getter matching g_spray.method then supplies each burst. Spray_Init therefore has
 * to run after a settings change and before a getter. The getters return pointers into g_spray or
 * the stamp cache, not copies, so a later burst may overwrite them and Spray_Stop frees the
 * spray's own.
 */
#include "paint/KivoSpra.h"

#include "graphics/Asm.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/SysPix.h"
#include "paint/KivoAtom.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoStam.h"

namespace morvel {

a_spray_rec g_spray;

namespace {

// Random draws averaged per coordinate, by a_spray_spread.
constexpr int16_t SPREAD_DRAWS[4] = {6, 3, 2, 1};

// Only a plain colour at opacity 100 goes down as one mask; a lower opacity or a gradient needs
// the dots one by one.
a_spray_method Wanted_Method() {
    switch (g.dv.fill_kind) {
    case COLOR_FILL:
        return g.sv.slider_vals[OPACITY_SLIDER] == 100 ? BITMAP_SPRAY : POINTLIST_SPRAY;
    case GRADIENT_FILL:
        return POINTLIST_SPRAY;
    case STAMP_FILL:
        return STAMP_SPRAY;
    default:
        Internal_Error();
    }
}

bool Is_Current(a_spray_method wanted) {
    if (wanted != g_spray.method) return false;
    // The radius is not compared for stamps, because Spray_GetStamp reads it from the slider at
    // each burst.
    if (wanted == STAMP_SPRAY) return g_spray.stamp_ix == g.sv.bar_selection[STAMP_BAR];
    return g_spray.spreadx == g.sv.grid_vals[SPRAY_KIND_GRID] &&
           g_spray.radius == g.sv.slider_vals[SPRAY_RADIUS_SLIDER];
}

void Need_Method(a_spray_method method) {
    if (g_spray.method != method) Internal_Error();
}

// The rotated copies of the fill stamp, made once per stamp choice.
void Spray_Init_Stamp() {
    g_spray.stamp_ix = g.sv.bar_selection[STAMP_BAR];
    PixMap *stamp = nullptr, *mask = nullptr;
    Get_Fill_Stamp(stamp, mask);
    g_spray.stamp_n = Spray_Stamp_Copies(Rect_Width(stamp->bounds), Rect_Height(stamp->bounds));
    a_watch_cursor watch;
    for (uint16_t ix = 1; ix <= g_spray.stamp_n; ++ix) {
        // Dividing by stamp_n + 1 leaves angle 0 to the unrotated stamp: three copies get 90, 180
        // and 270 degrees.
        int16_t angle =
            g_spray.stamp_n == 1 ? 15 : int16_t(uint16_t(ix * 360) / (g_spray.stamp_n + 1));
        Null_PixMap(g_spray.stamp_pix[ix]);
        Null_PixMap(g_spray.stamp_masks[ix]);
        // Position 10 is neutral for the size and stretch sliders (see Is_Warp_Null), so only the
        // rotation acts here; the source has already been through the user's warps.
        Warp_GenStamp2(false, false, SliderToScaling[10], angle, SliderToAspect[10], 100, 0, 0, 0,
                       0, 0, *stamp, *mask, g_spray.stamp_pix[ix], g_spray.stamp_masks[ix]);
    }
}

} // namespace

uint16_t Spray_Dot_Count(int16_t radius) {
    const uint32_t d = uint32_t(2 * radius + 1);
    // The density drops above radius 15: radius 15 gives 961 * 7 / 785 = 8 dots, radius 16 gives
    // 1089 * 3 / 785 = 4.
    const uint32_t coverage = radius <= 15 ? 7 : 3;
    return uint16_t(d * d * coverage / 785);
}

uint16_t Spray_Stamp_Copies(int16_t w, int16_t h) {
    const uint32_t need = 2 * uint32_t(w) * uint32_t(h);
    if (need == 0 || 2 * need >= gs.custom_limit) return 0;
    const uint32_t fit = gs.custom_limit / need;
    // With a limit of 300000, a 200 x 150 stamp needs 60000 and would fit five times, but is held
    // to three copies; a 100 x 100 stamp needs 20000 and reaches the maximum of 12.
    if (fit > 3 && need > 40000) return 3;
    return uint16_t(fit >= SPRAY_MAX_COPIES ? SPRAY_MAX_COPIES : fit);
}

void Spray_Init() {
    const a_spray_method wanted = Wanted_Method();
    if (Is_Current(wanted)) return;
    // The old material must go before method is overwritten, since Spray_Stop chooses what to free
    // by it.
    Spray_Stop();
    const int16_t radius = g.sv.slider_vals[SPRAY_RADIUS_SLIDER];
    const uint8_t spreadx = g.sv.grid_vals[SPRAY_KIND_GRID];
    // The spread is checked before it indexes SPREAD_DRAWS.
    if (radius < 2 || spreadx > UNIFORM_SPREAD) Internal_Error();
    g_spray.method = wanted;
    g_spray.radius = radius;
    g_spray.spreadx = a_spray_spread(spreadx);
    g_spray.spread = SPREAD_DRAWS[spreadx];
    switch (wanted) {
    case POINTLIST_SPRAY:
        g_spray.ndots = Spray_Dot_Count(radius);
        New_Pointlist(g_spray.ndots, g_spray.pointlist);
        break;
    case BITMAP_SPRAY: {
        g_spray.ndots = Spray_Dot_Count(radius);
        const int16_t d = int16_t(2 * radius + 1);
        g_spray.pixmap = New_PixMap(Rect{0, 0, d, d}, 1, nullptr);
        break;
    }
    case STAMP_SPRAY:
        Spray_Init_Stamp();
        break;
    case NULL_SPRAY:
        Internal_Error();
    }
}

void Spray_Stop() {
    switch (g_spray.method) {
    case POINTLIST_SPRAY:
        Dispose_Pointlist(g_spray.pointlist);
        break;
    case BITMAP_SPRAY:
        Dispose_PixMap(g_spray.pixmap);
        break;
    case STAMP_SPRAY:
        for (uint16_t ix = 1; ix <= g_spray.stamp_n; ++ix) {
            Dispose_PixMap(g_spray.stamp_pix[ix]);
            Dispose_PixMap(g_spray.stamp_masks[ix]);
        }
        g_spray.stamp_n = 0;
        break;
    case NULL_SPRAY:
        break;
    }
    // With the method cleared, a second call frees nothing.
    g_spray.method = NULL_SPRAY;
}

void Spray_GetBitMap(PixMap *&bits, int16_t &radius) {
    Need_Method(BITMAP_SPRAY);
    radius = g_spray.radius;
    // The same map serves every burst, so the previous dots have to be cleared first.
    PixMap_Zero(g_spray.pixmap);
    // The recorded state may come from a document: its indices must name words of the list.
    a_rand_rec &rand = g.dv.spray_seedU;
    if (rand.ii < 1 || rand.ii > 17 || rand.jj < 1 || rand.jj > 17) Init_RandRec(rand);
    GenRandomMask(g_spray.ndots, g_spray.spread, radius, g_spray.pixmap, rand);
    bits = &g_spray.pixmap;
}

void Spray_GetPointlist(a_pointlist_rec *&list, int16_t &radius, Rect &bounds) {
    Need_Method(POINTLIST_SPRAY);
    radius = g_spray.radius;
    // The bounds start inside out, so the first point sets all four edges.
    bounds = Rect{32000, 32000, -32000, -32000};
    for (uint16_t i = 0; i < g_spray.ndots; ++i) {
        Point &p = g_spray.pointlist->points[i];
        RandomPoint(g.dv.spray_seed, g_spray.spread, radius, p);
        bounds = Rect{Min(bounds.left, p.h), Min(bounds.top, p.v), Max(bounds.right, p.h),
                      Max(bounds.bottom, p.v)};
    }
    ++bounds.right;
    ++bounds.bottom;
    list = g_spray.pointlist;
}

void Spray_GetStamp(PixMap *&pix, PixMap *&mask, int16_t &radius) {
    Need_Method(STAMP_SPRAY);
    const int16_t ix = RandomRangeS(g.dv.spray_seed, 0, int16_t(g_spray.stamp_n));
    // Index 0 of the copy arrays is never filled; it stands for the unrotated stamp, which lives
    // in the stamp cache.
    if (ix == 0) {
        Get_Fill_Stamp(pix, mask);
    } else {
        pix = &g_spray.stamp_pix[ix];
        mask = &g_spray.stamp_masks[ix];
    }
    radius = g.sv.slider_vals[SPRAY_RADIUS_SLIDER];
}

} // namespace morvel
