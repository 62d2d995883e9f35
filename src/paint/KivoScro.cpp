/*
 * Turns hits on the scroll bars into Doc_Scroll calls measured in cells. Track_Delta handles the
 * thumb itself and passes other parts to the step function of the bar's axis, which gets both step
 * sizes from CalcScrollDelta. Nothing is kept between calls, so the steps follow view 1's current
 * interior and zoom.
 */
#include "paint/KivoScro.h"

#include "graphics/Fatal.h"
#include "paint/KivoDef.h"
#include "paint/KivoDoc.h"

namespace morvel {

namespace {

// The signed step of a line or page part, from the small and big steps of one axis.
int16_t Part_Delta(a_scroll_part partix, int16_t small, int16_t big) {
    switch (partix) {
    case SCROLL_LINE_BACK:
        return int16_t(-small);
    case SCROLL_LINE_FWD:
        return small;
    case SCROLL_PAGE_BACK:
        return int16_t(-big);
    case SCROLL_PAGE_FWD:
        return big;
    default:
        Internal_Error();
    }
}

// The scroll of a hit on one bar, in cells along that bar's axis.
int16_t Track_Delta(a_scroll_part partix, int16_t value, const a_scroll_ctrl &ctrl,
                    int16_t (*step)(a_scroll_part)) {
    if (partix != SCROLL_THUMB) return step(partix);
    const a_ratio &z = g.dv.edit[1].zoom_factor;
    // The zoom is num / den, so a thumb moved by 10 at zoom 2/1 scrolls 5 cells; the division
    // truncates towards zero.
    return int16_t((int32_t(value) - ctrl.value) * z.den / z.num);
}

} // namespace

void CalcScrollDelta(bool bigstep, int16_t &dx, int16_t &dy) {
    const Rect &port = gs.edit[1].ginterior;
    const a_ratio &z = g.dv.edit[1].zoom_factor;
    // Pixels become cells by dividing by the zoom: an interior 640 pixels wide at zoom 2/1 shows
    // 320 cells, giving a big step of 288 and a small one of 40.
    int32_t extent_h = int32_t(Rect_Width(port)) * z.den / z.num;
    int32_t extent_v = int32_t(Rect_Height(port)) * z.den / z.num;
    int32_t part = bigstep ? 9 : 1, whole = bigstep ? 10 : 8;
    dx = int16_t(extent_h * part / whole);
    dy = int16_t(extent_v * part / whole);
}

int16_t Calc_HScroll_Delta(a_scroll_part partix) {
    int16_t small, big, unused;
    CalcScrollDelta(false, small, unused);
    CalcScrollDelta(true, big, unused);
    return Part_Delta(partix, small, big);
}

int16_t Calc_VScroll_Delta(a_scroll_part partix) {
    int16_t small, big, unused;
    CalcScrollDelta(false, unused, small);
    CalcScrollDelta(true, unused, big);
    return Part_Delta(partix, small, big);
}

void Track_HScroll(a_scroll_part partix, int16_t value) {
    Doc_Scroll(Track_Delta(partix, value, gs.hscroll_ctrl, Calc_HScroll_Delta), 0);
}

void Track_VScroll(a_scroll_part partix, int16_t value) {
    Doc_Scroll(0, Track_Delta(partix, value, gs.vscroll_ctrl, Calc_VScroll_Delta));
}

} // namespace morvel
