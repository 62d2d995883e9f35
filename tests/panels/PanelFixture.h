// The painting records and the interface items started as the program starts them, with item
// pictures whose every pixel tells where in the picture it came from.
#pragma once

#include "paint/PaintFixture.h"

#include "graphics/SysPix.h"
#include "graphics/SysRgn.h"
#include "host/headless/HeadlessClock.h"
#include "paint/SysTrack.h"
#include "panels/KivoBar.h"
#include "panels/KivoIntI.h"
#include "panels/KivoIntf.h"

namespace morvel::test {

// Picture pixel (x, y) of both item pictures is Canvas_Pixel(x, y).
constexpr int16_t ITEM_PIXT_W = 460;
constexpr int16_t ITEM_PIXT_H = 810;

// The screen pixel at (x, y) of window win's own coordinates.
inline int Win_Pixel(const a_window *win, int x, int y) {
    return PixMap_Row(g_screen, int16_t(win->frame.top + y))[win->frame.left + x];
}

// The pending repaint of win, in its coordinates; empty when none.
inline Rect Pending(const a_window *win) {
    Rect r{0, 0, 0, 0};
    if (win->update_rgn) Rgn_GetBounds(win->update_rgn, r);
    return r;
}

// Runs every pending repaint.
inline void Update_All() {
    while (a_window *w = Next_Update_Window()) DoUpdate(w);
}

inline a_mousestroke Press_At(a_window *win, Point local) {
    a_mousestroke s;
    s.window = win;
    s.gmouse = Point{int16_t(win->frame.left + local.h), int16_t(win->frame.top + local.v)};
    s.button1 = true;
    return s;
}

class PanelTest : public PaintTest {
protected:
    void SetUp() override {
        extra_resources.push_back(
            {{Make_OSType("PIXT"), TOOL_GRID_PIXT, {}, {}}, Canvas_Pixt(ITEM_PIXT_W, ITEM_PIXT_H)});
        extra_resources.push_back(
            {{Make_OSType("PIXT"), ITEM_PIXT, {}, {}}, Canvas_Pixt(ITEM_PIXT_W, ITEM_PIXT_H)});
        PaintTest::SetUp();
        if (HasFatalFailure()) return;
        g_headless_clock.manual = true;    // button flashes take no time
        AddOn_LoadGrad(g_startup_resfile); // the program's own gradients
        // The program's own clear sheets: they hold the placeholder of stamps not installed.
        AddOn_Init();
        AddOn_LoadRes(g_startup_resfile);
        AddOn_Merge_STAM(CLEAR_STAMPSET);
        g_packs.clear();
        Bar_Init();
    }

    void TearDown() override {
        g_headless_clock.manual = false;
        merged_grad = a_mgrad_table{};
        PaintTest::TearDown();
    }
};

} // namespace morvel::test
