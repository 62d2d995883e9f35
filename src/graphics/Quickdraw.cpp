#include "graphics/Quickdraw.h"

#include "graphics/Fatal.h"
#include "graphics/SysWin.h"

#include <cstdio>

namespace morvel {

QDGlobals qd;

namespace {
a_shadow_rec g_scratch_shadow;
}

void Reset_Shadow(a_shadow_rec &shadow, a_window *shadow_hwnd, a_host_dc *shadow_hdc,
                  bool is_private) {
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
    if (win == qd.thePort) return;
    if (!win->private_dc) {
        std::fprintf(stderr, "SetPort: window has a non-owned DC!!\n  class_name=%s\n",
                     win->class_name);
        Internal_Error();
    }
    SetPort2(&win->dc, win);
}

} // namespace morvel
