// An open white document shown in edit view 1 (and, when asked, view 2) on the screen, the views
// placed as the panel layout places them and repainted through their windows.
#pragma once

#include "PaintFixture.h"

#include "graphics/SysPix.h"
#include "paint/KivoDraw.h"
#include "paint/KivoFun2.h"

namespace morvel::test {

// View 1's window on the 800 x 600 screen: 320 x 240 pixels.
constexpr Rect VIEW1_FRAME{100, 50, 420, 290};
// Where view 2 goes when two views are in use: 160 x 120 pixels.
constexpr Rect VIEW2_FRAME{500, 50, 660, 170};

// The repaint of an edit view's window, as the interface painter does it for its custom node.
inline void Edit_View_Update(a_window *win) {
    if (win == gs.edit[1].window) Edit1_PaintAll(nullptr);
    if (win == gs.edit[2].window) Edit2_PaintAll(nullptr);
}

inline void Place_View(uint16_t vx, const Rect &frame) {
    Move_Window(gs.edit[vx].window, frame);
    gs.edit[vx].ginterior = frame;
    gs.edit[vx].window_info.update_proc = Edit_View_Update;
}

// Screen pixels of view vx's window, addressed in the window's own coordinates.
inline int View_Pixel(uint16_t vx, int x, int y) {
    const Rect &f = gs.edit[vx].window->frame;
    return PixMap_Row(g_screen, int16_t(f.top + y))[f.left + x];
}

inline void Set_Doc_Pixel(int16_t x, int16_t y, uint8_t v) {
    PixMap_Row(g.sp.doc_world->pix, y)[x - g.sp.doc_world->pix.bounds.left] = v;
}

inline int Doc_Pixel(int x, int y) {
    return PixMap_Row(g.sp.doc_world->pix, int16_t(y))[x - g.sp.doc_world->pix.bounds.left];
}

class ViewTest : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        if (HasFatalFailure()) return;
        Open_Document(96, 64);
    }

    void Open_Document(int16_t w, int16_t h) {
        if (g_doc.doc_open) Doc_Dispose();
        New_White(w, h);
        Place_View(1, VIEW1_FRAME);
        Recalc_Edit_Origin();
    }

    // Every pixel of the document gets a value of its own (never 255, so white shows nothing).
    static void Fill_Document_Pattern() {
        const Rect &b = g_doc.doc_bounds;
        for (int16_t y = b.top; y < b.bottom; ++y)
            for (int16_t x = b.left; x < b.right; ++x)
                Set_Doc_Pixel(x, y, uint8_t((x * 7 + y * 13) % 250));
    }

    // Two views: view 1 as set, view 2 beside it at 1:1 (the zoom it keeps).
    static void Use_Two_Views() {
        Place_View(2, VIEW2_FRAME);
        g.dv.edit_n = 2;
        Recalc_Edit_Origin();
    }

    static void Set_View(uint16_t vx, uint8_t zoom_ix, Point origin) {
        g.dv.edit[vx].zoom_factor = ZoomxToFactor[zoom_ix];
        g.dv.edit[vx].origin = origin;
    }
};

} // namespace morvel::test
