/*
 * Restores the canvas in the current port for a rectangle, a region or a 1-bit mask. The three
 * painters branch on whether g_doc.doc_canvas exists: without it they paint white, otherwise they
 * copy from it at the same coordinates. They set the port's colours themselves and leave them
 * black on white.
 */
#include "paint/KivoCanv.h"

#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysPix.h"
#include "graphics/SysRgn.h"
#include "paint/KivoDef.h"

namespace morvel {

namespace {

constexpr int32_t WHITE_CODE = 0;
constexpr int32_t BLACK_CODE = 1;
constexpr int16_t COPY_MODE = 0;
constexpr int16_t OR_MODE = 1;

void Normal_Colors() {
    // Erasing fills with the background colour, so white must be set before EraseRect or EraseRgn.
    ForeColor(BLACK_CODE);
    BackColor(WHITE_CODE);
}

} // namespace

bool Is_No_Canvas() {
    return g_doc.doc_canvas == nullptr;
}

bool Is_Canvas_White() {
    return Is_No_Canvas();
}

void Canvas_PaintRect(const Rect &src) {
    Normal_Colors();
    if (Is_No_Canvas()) {
        EraseRect(src);
        return;
    }
    Lock_GWorld(g_doc.doc_canvas);
    Port_To_Port(g_doc.doc_canvas, nullptr, src, src, COPY_MODE, nullptr);
    Unlock_GWorld(g_doc.doc_canvas);
}

void Canvas_PaintRgn(RgnHandle r) {
    Normal_Colors();
    if (Is_No_Canvas()) {
        EraseRgn(r);
        return;
    }
    Rect bbox, port, box;
    Rgn_GetBounds(r, bbox);
    GetPortBounds(port);
    // Limits the copy to the part of the region's box inside the port; with no overlap, no mask is
    // built.
    if (!SectRect(bbox, port, box)) return;
    PixMap mask;
    Rgn_To_PixMap1(r, mask);
    Port_To_PortM(g_doc.doc_canvas, mask, nullptr, box, box, box, nullptr);
    Dispose_PixMap(mask);
}

void Canvas_PaintMask(const PixMap &mask, const Rect &subset) {
    if (Is_No_Canvas()) {
        // The mask painted in white over what is there.
        ForeColor(WHITE_CODE);
        Pix_To_Port(mask, nullptr, subset, subset, OR_MODE, nullptr);
        // Puts black back, or later drawing would come out white.
        Normal_Colors();
        return;
    }
    Normal_Colors();
    Port_To_PortM(g_doc.doc_canvas, mask, nullptr, subset, subset, subset, nullptr);
}

} // namespace morvel
