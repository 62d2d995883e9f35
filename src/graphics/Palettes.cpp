/*
 * Builds 256-entry palettes from resource bytes, copies ranges between them and puts the main one
 * on display. Loaded palettes are heap objects that the caller frees with DisposePalette.
 * Activation copies colours from g_video.main_palette into g_video.main_colors32g and then
 * invalidates the screen, since the pixels themselves stay unchanged.
 */
#include "graphics/Palettes.h"

#include "graphics/Fatal.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysVideo.h"
#include "graphics/SysWin.h"
#include "resources/ResUtil.h"
#include "resources/Resources.h"

#include <cstring>

namespace morvel {

namespace {
// The display's fixed colours, entries 0-9 and 246-255.
constexpr a_pixel32 FIXED_LOW[10] = {
    {0, 0, 0, 0},     {128, 0, 0, 0},   {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0}, {0, 128, 128, 0}, {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0}};
constexpr a_pixel32 FIXED_HIGH[10] = {{255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0},
                                      {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
                                      {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},
                                      {255, 255, 255, 0}};

void Set_Fixed_Colour(a_pixel32 &entry, const a_pixel32 &fixed) {
    // The flag byte stays the palette's own.
    entry.r = fixed.r;
    entry.g = fixed.g;
    entry.b = fixed.b;
}
} // namespace

PaletteHandle Palette_From_PLTT(const uint8_t *data, size_t size) {
    if (!data || size < PLTT_BYTES) return nullptr;
    PaletteHandle palette = new a_host_palette;
    // Skips the four header bytes; 4 + 256 x 4 = 1028 is PLTT_BYTES, so the size check above
    // covers every read in the loop.
    const uint8_t *p = data + 4;
    for (a_pixel32 &e : palette->entries) {
        e = a_pixel32{p[0], p[1], p[2], p[3]};
        p += 4;
    }
    if (Is_Palette_Display()) {
        for (int i = 0; i < 10; ++i) {
            Set_Fixed_Colour(palette->entries[i], FIXED_LOW[i]);
            Set_Fixed_Colour(palette->entries[246 + i], FIXED_HIGH[i]);
        }
    }
    return palette;
}

PaletteHandle GetNewPalette(int16_t PaletteID) {
    Handle res = GetResource(Make_OSType("pltt"), PaletteID);
    if (!res) return nullptr;
    PaletteHandle palette = Palette_From_PLTT(LockResource(res), size_t(Res_Size(res)));
    // The palette holds its own copy of the colours, so the resource can go, also when the
    // conversion gave nil.
    ReleaseResource(res);
    return palette;
}

void DisposePalette(PaletteHandle palette) {
    delete palette;
}

void CopyPalette(PaletteHandle src, PaletteHandle dst, int16_t srcEntry, int16_t dstEntry,
                 int16_t dstLength) {
    // The sums are computed as int and cannot wrap: entry 200 with length 100 gives 300 and is
    // refused.
    if (!src || !dst || srcEntry < 0 || dstEntry < 0 || dstLength < 0 ||
        srcEntry + dstLength > 256 || dstEntry + dstLength > 256)
        Internal_Error();
    // memmove allows src and dst to be the same palette with overlapping ranges.
    std::memmove(&dst->entries[dstEntry], &src->entries[srcEntry],
                 size_t(dstLength) * sizeof(a_pixel32));
}

void ActivatePalette(a_window *window) {
    if (!window || !window->dc.pix) Internal_Error();
    const a_host_palette *palette = g_video.main_palette;
    if (!palette) return;
    // Shown entry i takes the colour of palette entry cyc_shuffle[i], so cycling alters the
    // shuffle and leaves the palette intact.
    for (int i = 0; i < 256; ++i)
        g_video.main_colors32g[i] = palette->entries[g_video.cyc_shuffle[i]];
    Display_Animate_Entries(0, 255);
}

void PmForeColor(int16_t entry) {
    ForeColor(INDEX_COLOR_CODE + entry);
}

void PmBackColor(int16_t entry) {
    BackColor(INDEX_COLOR_CODE + entry);
}

// The range decides only whether anything is presented: first > last does nothing, and any other
// range invalidates the whole screen.
void Display_Animate_Entries(int16_t first, int16_t last) {
    // Any entry may be on show anywhere on the screen.
    if (first <= last) Screen_Invalidate(g_screen.bounds);
}

} // namespace morvel
