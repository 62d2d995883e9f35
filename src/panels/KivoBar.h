// The item bars: which lists of items the bottom panel can show and how each is laid out. A bar
// is stored by its number in history documents, so the numbers never change.
#pragma once

#include "graphics/Types.h"
#include "paint/KivoAtom.h"
#include "resources/KivoAdd.h"

#include <cstdint>

namespace morvel {

enum a_bar : uint8_t {
    EMPTY_BAR = 0,
    STAMP_BAR = 1,
    PALETTE_BAR = 2,
    PATTERN_BAR = 3,
    GRADIENT_BAR = 4,
    BORDER_BAR = 5,
    FONT_BAR = 6,
    STENCIL_BAR = 7,
    ALPHABET_BAR = 8,
};
constexpr int NBARS = 9;

// A set of bars, bit b for bar b.
using a_bar_set = uint16_t;
constexpr a_bar_set Bar_Bit(a_bar b) {
    return a_bar_set(1u << b);
}

// Paints item id into a cell of the bar.
using a_bar_draw_proc = void (*)(int16_t id, const Rect &cell);
// Runs after the bar's chosen item changed.
using a_bar_select_proc = void (*)();

// One bar: its items first_id .. last_id and how they are laid out in row pages.
struct a_bar_row_desc {
    int16_t first_id = 0;
    int16_t last_id = 0;
    int16_t ncells_h = 0;
    int16_t ncells_v = 0;
    int16_t ncells_tot = 0; // ncells_h x ncells_v: one row page
    int16_t cell_h = 0;
    int16_t cell_v = 0;
    int16_t cell_margin = 0; // also the width of the selection frame
    Point cell_indent{0, 0};
    int16_t nrows = 0;
    a_bar_draw_proc drawproc = nullptr;
    a_bar_select_proc selectproc = nullptr;
    a_fill_kind fill_kind = COLOR_FILL;
    a_stamp_set stampset = NULL_STAMPSET;
    bool showselect = false;
    bool resetsliders = false;
    int16_t stringx = 0; // item of list 200 naming the bar's items; 0 = none
    int16_t rowstart_id = 0;
};

} // namespace morvel
