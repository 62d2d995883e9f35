// Per-document print settings and the trailer that carries them in BMP documents.
#pragma once

#include "files/SysIO.h"
#include "graphics/Fast.h"
#include "graphics/Types.h"

#include <cstddef>

namespace morvel {

struct a_print_option {
    int16_t border = 0;     // frame width in printer dots; 0: no frame
    char caption[256] = {}; // ended by a zero byte unless full
    bool color_ribbon = false;
};

struct a_print_scaling {
    bool use_72 = false; // print at the 72-dot scale rather than fitted
    a_ratio ratio_72{1, 1};
    a_ratio ratio_fit{1, 1};
};

// The print settings of one document; the rectangles are in document pixels.
struct a_print_info {
    a_print_option print_options;
    Rect paper_bounds{0, 0, 0, 0};
    Rect print_bounds{0, 0, 0, 0};
    a_print_scaling scaling;
    // The host's printer mode and name, kept across jobs within a run; never stored.
    Handle printer_mode = nullptr;
    Handle printer_name = nullptr;
};

// The canvas a document was started from; canvas_id 0 is white.
struct a_canvas_spec {
    int16_t canvas_cat = 0;
    int16_t canvas_id = 0;
};

} // namespace morvel
