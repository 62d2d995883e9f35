// Scrolling the edit view by steps: the small and big steps of the scroll bars and their parts.
// The program draws its own scroll bars; gs.hscroll_ctrl and gs.vscroll_ctrl hold their limits
// and value (view 1's origin limits and origin, kept by Recalc_Edit_Origin).
#pragma once

#include "graphics/Types.h"

namespace morvel {

// The parts of a scroll bar that can be hit.
enum a_scroll_part : uint8_t {
    SCROLL_LINE_BACK = 0, // the arrow towards the minimum: a small step back
    SCROLL_LINE_FWD = 1,
    SCROLL_PAGE_BACK = 2, // the page area towards the minimum: a big step back
    SCROLL_PAGE_FWD = 3,
    SCROLL_THUMB = 4,
};

// The step in cells on each axis: 9/10 of view 1's visible extent for a big step, 1/8 for a
// small one (truncating).
void CalcScrollDelta(bool bigstep, int16_t &dx, int16_t &dy);
// The step of a line or page part in cells; any other part is an internal error.
int16_t Calc_HScroll_Delta(a_scroll_part partix);
int16_t Calc_VScroll_Delta(a_scroll_part partix);
// Scrolls for a hit on a part of the horizontal or vertical bar. For the thumb, value is where
// it was dropped: the focus moves by the change of the bar's value, in cells.
void Track_HScroll(a_scroll_part partix, int16_t value);
void Track_VScroll(a_scroll_part partix, int16_t value);

} // namespace morvel
