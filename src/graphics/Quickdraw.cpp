/*
 * Manages which target is current and the drawing state that goes with it, plus rectangle
 * intersection and union. SetPort checks the window and hands over to SetPort2, which sets
 * theShadow, qd.thePort and theHDC together and clears theGWorld.
 */
#include "graphics/Quickdraw.h"

#include "graphics/Fatal.h"
#include "graphics/SysWin.h"

#include <algorithm>
#include <cstdio>

namespace morvel {

QDGlobals qd;

namespace {
// Stands in for targets without a state of their own. SetPort2 resets it at each such switch, so
// pen and colours set there do not last beyond the next one.
a_shadow_rec g_scratch_shadow;
}

void Reset_Shadow(a_shadow_rec &shadow, a_window *shadow_hwnd, a_host_dc *shadow_hdc,
                  bool is_private) {
    // Opacity is the one setting that survives a reset.
    uint16_t opacity = shadow.opacity;
    shadow = a_shadow_rec{};
    shadow.opacity = opacity;
    shadow.hdc = shadow_hdc;
    shadow.hdc_private = is_private;
    shadow.hwnd = shadow_hwnd;
    shadow.pen_pat = qd.black;
    shadow.back_pat = qd.white;
    shadow.fill_pat = qd.black;
    shadow.fore_color.d = 0x00000000;
    shadow.back_color.d = 0x00FFFFFF;
}

void Flush_Shadow(a_shadow_rec &shadow) {
    shadow.cur_font_hdl = nullptr;
}

void New_Shadow(a_window *win) {
    a_shadow_rec *shadow = new a_shadow_rec;
    Reset_Shadow(*shadow, win, &win->dc, true);
    win->shadow = shadow;
    win->words[0] = SHADOW_MARKER;
}

void Dispose_Shadow(a_window *win) {
    if (!win->shadow) return;
    // Clears the current state first, as theShadow would otherwise point at freed memory.
    if (theShadow == win->shadow) theShadow = nullptr;
    delete win->shadow;
    win->shadow = nullptr;
    win->words[0] = 0;
}

void SetPort2(a_host_dc *hdc, a_window *hwnd) {
    if (!hdc) Internal_Error();
    if (hwnd && hwnd->words[0] == SHADOW_MARKER && hwnd->shadow) {
        theShadow = hwnd->shadow;
    } else {
        Reset_Shadow(g_scratch_shadow, hwnd, hdc, false);
        theShadow = &g_scratch_shadow;
    }
    qd.thePort = hwnd;
    theHDC = hdc;
    theGWorld = nullptr;
}

void SetPort(a_window *win) {
    // Compares windows only, so a repeated call keeps the current state untouched.
    if (win == qd.thePort) return;
    if (!win->private_dc) {
        std::fprintf(stderr, "SetPort: window has a non-owned DC!!\n  class_name=%s\n",
                     win->class_name);
        Internal_Error();
    }
    SetPort2(&win->dc, win);
}

// One span starts before the other and ends at or before the other's start.
static bool Spans_Disjoint(int16_t lo1, int16_t hi1, int16_t lo2, int16_t hi2) {
    // Touching spans are disjoint: 0 .. 5 and 5 .. 9 pass the first test because 5 <= 5.
    return (lo1 < lo2 && hi1 <= lo2) || (lo2 < lo1 && hi2 <= lo1);
}

bool SectRect(const Rect &src1, const Rect &src2, Rect &dst) {
    if (Spans_Disjoint(src1.left, src1.right, src2.left, src2.right) ||
        Spans_Disjoint(src1.top, src1.bottom, src2.top, src2.bottom)) {
        dst = Rect{0, 0, 0, 0};
        return false;
    }
    // The whole Rect is built before the assignment, which is what lets dst be one of the sources.
    dst = Rect{std::max(src1.left, src2.left), std::max(src1.top, src2.top),
               std::min(src1.right, src2.right), std::min(src1.bottom, src2.bottom)};
    return true;
}

void UnionRect(const Rect &src1, const Rect &src2, Rect &dst) {
    dst = Rect{std::min(src1.left, src2.left), std::min(src1.top, src2.top),
               std::max(src1.right, src2.right), std::max(src1.bottom, src2.bottom)};
}

} // namespace morvel
