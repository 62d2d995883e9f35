// An open 1600 x 1200 document of varied colours shown in one or two edit views, as start-up and
// the panel layout leave the records, for the benchmarks of painting and showing it.
#pragma once

#include "graphics/SysPix.h"
#include "graphics/SysWin.h"
#include "paint/KivoDef.h"
#include "paint/KivoFun2.h"

namespace morvel {

constexpr Rect EDIT_AREA{0, 80, 800, 540}; // below the top panel, above the bottom one
constexpr Rect DOCUMENT{0, 0, 1600, 1200};

// The records of an open document shown in nviews edit views, as start-up and the panel layout
// leave them, and the picture filled with varied colours.
struct a_open_document {
    explicit a_open_document(uint16_t nviews) {
        Screen_Init(800, 600);
        KivoDef_Init();
        gs.tool_show = true;
        MiscColors[PALX_PASTE_BACK] = 255;
        MiscColors[PALX_PASTE_FORE] = 101;
        gs.pasteboard_pat = Pattern{{0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}};
        Rect frame[3], sep;
        Edit_CalcRects(nviews, frame[1], frame[2], sep, EDIT_AREA);
        for (uint16_t vx = 1; vx <= 2; ++vx) {
            gs.edit[vx].window = New_Window(frame[vx]);
            gs.edit[vx].ginterior = frame[vx];
            g.dv.edit[vx].zoom_factor = ZoomxToFactor[2];
        }
        g_doc.doc_bounds = DOCUMENT;
        New_GWorld(DOCUMENT, 8, nullptr, g.sp.doc_world);
        for (int16_t y = 0; y < DOCUMENT.bottom; ++y) {
            uint8_t *row = PixMap_Row(g.sp.doc_world->pix, y);
            for (int16_t x = 0; x < DOCUMENT.right; ++x) row[x] = uint8_t((x * 7 + y * 13) % 250);
        }
        g_doc.doc_open = true;
        g.dv.edit_n = nviews;
        g.sv.edit_focus = Point{712, 512};
    }
    ~a_open_document() {
        Dispose_GWorld(g.sp.doc_world);
        for (uint16_t vx = 1; vx <= 2; ++vx) Dispose_Window(gs.edit[vx].window);
        Screen_Stop();
    }
    // View 1 at zoom index zoom_ix, the views centred on the focus.
    static void Zoom(uint8_t zoom_ix) {
        g.dv.edit[1].zoom_factor = ZoomxToFactor[zoom_ix];
        Recalc_Edit_Origin();
    }
};

} // namespace morvel
