// Dissolves: a new picture, held in an offscreen area, revealed on the current window over a
// given time in one of several geometric patterns. The owner keeps calling the dissolve's tick
// with the window current until it is no longer in progress; each tick draws only the slice of
// the effect since the one before, so a late tick catches up in one larger slice.
#pragma once

#include "graphics/Draw.h"

#include <cstdint>

namespace morvel {

enum a_dissolve : uint8_t {
    SLEEP_DISSOLVE = 0,
    RANDOM_DISSOLVE = 1,
    TEAR_DISSOLVE = 2,
    FOCUS_DISSOLVE = 3,
    BLINDS_DISSOLVE = 4,
    DITHER_DISSOLVE = 5,
    BLEND_DISSOLVE = 6,
    SNAKE_DISSOLVE = 7,
    BARNDOOR_DISSOLVE = 8,
    SIDE_DISSOLVE = 9,
    CORNER_DISSOLVE = 10,
    POLYGON_DISSOLVE = 11,
    CIRCULAR_DISSOLVE = 12,
    RADAR_DISSOLVE = 13,
    BUTTERFLY_DISSOLVE = 14,
    WINDMILL_DISSOLVE = 15,
    MONOHEDRAL_DISSOLVE = 16,
};

// Radius factors that reach the frame's corners, and the step between the sweep's chord points.
constexpr int16_t SQRT2_NUM = 36, SQRT2_DEN = 25;
constexpr int16_t SQRT_2_NUM = 10, SQRT_2_DEN = 7;
constexpr int16_t ANGLE_STEP = 45;
// The tear's strip height and the lag of each strip behind the one above.
constexpr int16_t STRIP_V = 8, DELTA_DX = 4;

// The state of RANDOM_DISSOLVE: a maximal-length shift register walks every cell of the grid
// once a pass, without a table of cells.
struct a_random_rec {
    uint32_t mask = 0;       // feedback mask of the register
    int16_t rowshift = 0;    // bits of a column number
    uint32_t colmask = 0;    // 2^rowshift - 1
    int16_t cellsize = 0;    // pixels
    Point ncells{0, 0};      // columns, rows
    uint32_t tot_ncells = 0; // cells to draw in all
    uint32_t done = 0;       // cells drawn
    uint32_t seq = 1;        // the register
    uint16_t version = 1;    // the pass, from 1
    uint16_t nversions = 0;
};

struct a_dissolve_rec;
using a_dissolve_init_proc = void (*)(bool initflag, a_dissolve_rec &data);
// Draws the effect between progress num1 / fract_den and num2 / fract_den.
using a_dissolve_calc_proc = void (*)(int16_t num1, int16_t num2, int16_t fract_den,
                                      a_dissolve_rec &data);
using a_dissolve_tick_proc = void (*)(a_dissolve_rec &data);
// Draws cell r of RANDOM_DISSOLVE in its pass version, from the offscreen that holds the new
// picture.
using a_dissolve_cell_proc = void (*)(const Rect &r, uint16_t version, const a_off_area &source);

// One running dissolve, owned by its caller.
struct a_dissolve_rec {
    a_dissolve_init_proc init_proc = nullptr;
    a_dissolve_calc_proc calc_proc = nullptr;
    a_dissolve_tick_proc tick_proc = nullptr; // nil once finished
    a_dissolve_cell_proc cell_proc = nullptr; // set by the caller after Dissolve_Init
    bool in_progress = false;
    bool ascending = true;  // progress runs from 0 to duration, or back from duration to 0
    int32_t starttime = 0;  // ticks
    int16_t duration = 0;   // ticks; also the denominator of progress
    uint16_t style = 0;     // the kind's parameter
    Rect frame{0, 0, 0, 0}; // the area revealed, in the window's and the offscreen's coordinates
    int16_t prevpart = 0;   // progress already drawn
    int16_t nfixed = 0;     // steps of a step-counted dissolve
    a_off_area offarea;     // the new picture
    a_random_rec *extra = nullptr; // RANDOM_DISSOLVE's state
};

// Starts a dissolve of kind over duration ticks (positive) revealing frame from offarea; nothing
// is drawn yet. RANDOM_DISSOLVE and TEAR_DISSOLVE always ascend. The styles:
// - RANDOM_DISSOLVE: passes x 1000 + cell size; a grid needing fewer than 2 or more than 32 bits
//   is an internal error, and no memory for its state the out-of-memory hook.
// - BLINDS_DISSOLVE: strip size s (at least 1) + 1000 for strips side by side from the left
//   rather than stacked from the top.
// - BARNDOOR_DISSOLVE: 0 opens from the middle sideways, other values up and down.
// - CIRCULAR_DISSOLVE: 1 an ellipse of the frame's shape, other values a circle.
// - RADAR_DISSOLVE: base angle + 1000 for a full sweep round the centre rather than a half sweep
//   from the middle of the bottom edge.
// - WINDMILL_DISSOLVE: spokes (below 10) + 100 x the angle of the first.
// - TEAR_DISSOLVE: none.
// Nothing here starts the other kinds; they are an internal error.
void Dissolve_Init(int16_t duration, bool ascending, uint16_t style, const Rect &frame,
                   a_dissolve kind, const a_off_area &offarea, a_dissolve_rec &data);

} // namespace morvel
