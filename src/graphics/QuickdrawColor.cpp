#include "graphics/QuickdrawColor.h"

#include "graphics/Fatal.h"
#include "graphics/Palettes.h"
#include "graphics/SysVideo.h"
#include "graphics/SysWin.h"

namespace morvel {

namespace {
uint8_t Code_To_Index(int32_t code) {
    if (code == BLACK_COLOR_CODE) return 0;
    if (code == WHITE_COLOR_CODE) return 255;
    if (code < INDEX_COLOR_CODE || code > INDEX_COLOR_CODE + 255) Internal_Error();
    return uint8_t(code - INDEX_COLOR_CODE);
}

// The host form of a palette index: an entry of the logical palette for a window, of the
// world's own colour table for a graphics world.
RGB32 Host_Color(uint8_t index) {
    RGB32 c;
    c.d = (theGWorld ? 0x10FF0000u : 0x01000000u) | index;
    return c;
}

a_shadow_rec &Current_Shadow() {
    if (!theShadow) Internal_Error();
    return *theShadow;
}
} // namespace

uint8_t Color2Index(const RGBColor &rgb) {
    int32_t r = rgb.red_hi(), g = rgb.green_hi(), b = rgb.blue_hi();
    // Distance in the high bits, index in the low byte: the smallest key is the nearest entry,
    // and of equal distances the lowest index.
    uint32_t best = UINT32_MAX;
    for (uint32_t i = 0; i < 256; ++i) {
        const a_pixel32 &c = g_video.main_colors32[i];
        int32_t dr = c.r - r, dg = c.g - g, db = c.b - b;
        uint32_t key = uint32_t(dr * dr + dg * dg + db * db) << 8 | i;
        key |= 0u - uint32_t(c.a == PC_RESERVED); // all ones: never chosen
        best = key < best ? key : best;
    }
    return best == UINT32_MAX ? 0 : uint8_t(best);
}

void ForeColor(int32_t code) {
    a_shadow_rec &shadow = Current_Shadow();
    shadow.fore_colorx = Code_To_Index(code);
    shadow.fore_color = Host_Color(shadow.fore_colorx);
}

void BackColor(int32_t code) {
    a_shadow_rec &shadow = Current_Shadow();
    shadow.back_colorx = Code_To_Index(code);
    shadow.back_color = Host_Color(shadow.back_colorx);
}

void RGBForeColor(const RGBColor &rgb) {
    ForeColor(INDEX_COLOR_CODE + Color2Index(rgb));
}

void RGBBackColor(const RGBColor &rgb) {
    BackColor(INDEX_COLOR_CODE + Color2Index(rgb));
}

} // namespace morvel
