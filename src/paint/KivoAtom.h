// What a paint atom fills a shape with. Fill kinds are stored in history documents by number, so
// the numbers never change.
#pragma once

#include <cstdint>

namespace morvel {

enum a_fill_kind : uint8_t {
    COLOR_FILL = 0,
    PATTERN_FILL = 1,
    GRADIENT_FILL = 2,
    STAMP_FILL = 3,
    BORDER_FILL = 4,
    CANVAS_FILL = 5,
    TEXT_FILL = 6,
    SIZING_MARQUEE = 7,
    DEFINING_MARQUEE = 8,
    XOR_FILL = 9,
};

// The paint parameters of one imprint.
struct a_atom_rec;
// Draws one imprint of a tool.
using a_atom_proc = void (*)(a_atom_rec &p);

} // namespace morvel
