#include "paint/KivoFunc.h"

#include "graphics/Fast.h"
#include "graphics/SysWin.h"
#include "paint/KivoDef.h"
#include "resources/SysPixt.h"

namespace morvel {

namespace {

// a - b, stopping at 0.
uint32_t Less(uint32_t a, uint32_t b) {
    return a > b ? a - b : 0;
}

uint32_t Screen_Area() {
    return uint32_t(RectArea(g_screen.bounds));
}

} // namespace

bool Is_Doc_Changed() {
    return g_doc.doc_open && gs.pref.user_level >= KIDS_LEVEL && g.sv.doc_changed;
}

void Trim_To_Area(Rect &r, int32_t limit) {
    int64_t w = Rect_Width(r), h = Rect_Height(r);
    if (w * h <= limit || w <= 0 || h <= 0) return;
    // limit x w and limit x h pass 32 bits for any picture large enough to be trimmed.
    auto w2 = int16_t(LongSqrt(int32_t(int64_t(limit) * w / h)));
    auto h2 = int16_t(LongSqrt(int32_t(int64_t(limit) * h / w)));
    r.left = int16_t(r.left + (w - w2) / 2);
    r.top = int16_t(r.top + (h - h2) / 2);
    r.right = int16_t(r.left + w2);
    r.bottom = int16_t(r.top + h2);
}

void Trim_Doc_Bounds(bool, Rect &bounds) {
    Trim_To_Area(bounds, int32_t(gs.doc_limit));
}

void Calc_Max_Doc() {
    gs.total_avail = TOTAL_MEMORY;
    gs.doc_limit = Less(Less(gs.total_avail, 1200000), Screen_Area()) * 10 / 22;
    if (gs.doc_limit < 270000) gs.doc_limit = 270000;
    Calc_Max();
}

void Calc_Max_Custom() {
    uint32_t area = uint32_t(RectArea(g_doc.doc_bounds));
    uint32_t doc = g_doc.doc_canvas ? area * 32 / 10 : area * 22 / 10;
    uint32_t limit = Less(Less(Less(Less(gs.total_avail, 800000), 140000), Screen_Area()), doc) / 3;
    gs.custom_limit = limit < 100000 ? 100000 : limit > 1440000 ? 1440000 : limit;
}

} // namespace morvel
