// The interface items: sliders, icon grids, one-shot buttons, toggles and custom items, and the
// values they start with. A slider, grid, toggle or one-shot is stored by its number in history
// documents, so the numbers never change.
#pragma once

#include <cstdint>

namespace morvel {

enum a_slider_enum : uint8_t {
    OPACITY_SLIDER = 0,
    STAMP_SIZE_SLIDER = 1,
    STAMP_ROTATE_SLIDER = 2,
    STAMP_SPACING_SLIDER = 3,
    STAMP_DARKNESS_SLIDER = 4,
    STAMP_COLORSHIFT_SLIDER = 5,
    STAMP_SKEWX_SLIDER = 6,
    STAMP_BENDX_SLIDER = 7,
    STAMP_BENDY_SLIDER = 8,
    STAMP_STRETCH_SLIDER = 9,
    BRUSH_SPACING_SLIDER = 10,
    CORNER_RADIUS_SLIDER = 11,
    GRAD_TWIST_SLIDER = 12,
    GRAD_ANGLE_SLIDER = 13,
    SPRAY_RADIUS_SLIDER = 14,
    SYMMETRY_COUNT_SLIDER = 15,
    TEXT_SIZE_SLIDER = 16,
    TEXT_VSPACING_SLIDER = 17,
    PLAYBACK_SPEED_SLIDER = 18,
    STAMP_SPACINGF_SLIDER = 19,
};
constexpr int NSLIDERS = 20;

enum a_toggle_enum : uint8_t {
    GRAD_REVERSE_TOGGLE = 0,
    SYMMETRY_TOGGLE = 1,
    STENCIL_TOGGLE = 2,
};
constexpr int NTOGGLES = 3;

enum a_grid_enum : uint8_t {
    LEVEL_GRID = 0,
    FSOVAL_GRID = 1,
    FSRECT_GRID = 2,
    ERASER_FIXED_GRID = 3,
    TEXT_STYLE_GRID = 4,
    GRAD_KIND_GRID = 5,
    SPRAY_KIND_GRID = 6,
    MARQ_KIND_GRID = 7,
    MARQ_CUT_GRID = 8,
    MARQ_TRANSP_GRID = 9,
    TOOL_GRID = 10,
    LINE_THICKNESS_GRID = 11,
    BRUSH_KIND_GRID = 12,
    BRUSH_SQUARE_GRID = 13,
    BRUSH_CIRCLE_GRID = 14,
    BRUSH_FUNNY_GRID = 15,
    TAGS1_GRID = 16,
    TAGS2_GRID = 17,
    TAGS3_GRID = 18,
    TAGS4_GRID = 19,
    TAGS5_GRID = 20,
    TAGS6_GRID = 21,
    TAGS7_GRID = 22,
};
constexpr int NGRIDS = 23;

enum a_oneshot_enum : uint8_t {
    NEWCANV_BUTTON = 0,
    PROJECT_BUTTON = 1,
    MAP_BUTTON = 2,
    SAVE_BUTTON = 3,
    BAR_PREV_BUTTON = 4,
    BAR_INDEX_BUTTON = 5,
    BAR_NEXT_BUTTON = 6,
    HELP_BUTTON = 7,
    UNDOREDO_BUTTON = 8,
    CLIPBOARD_BUTTON = 9,
    EXIT_BUTTON = 10,
    PRINT_BUTTON = 11,
    SPACING_LESS_BUTTON = 12,
    SPACING_MORE_BUTTON = 13,
    WARP0_ROTATECCW_BUTTON = 14,
    WARP0_ROTATECW_BUTTON = 15,
    RADIUS_LESS_BUTTON = 16,
    RADIUS_MORE_BUTTON = 17,
    TEXTSIZE_LESS_BUTTON = 18,
    TEXTSIZE_MORE_BUTTON = 19,
    WARP0_SMALLER_BUTTON = 20,
    WARP0_BIGGER_BUTTON = 21,
    WARP0_FLIPX_BUTTON = 22,
    WARP0_FLIPY_BUTTON = 23,
    ZAP_BUTTON = 24,
    TEXT_ENTRY_BUTTON = 25,
};
constexpr int NONESHOTS = 26;

enum a_custom_enum : uint8_t {
    CUSTOM_OUTERPAT = 0,
    CUSTOM_EDIT1 = 1,
    CUSTOM_EDIT2 = 2,
    CUSTOM_SEP = 3,
    CUSTOM_BAR = 4,
    CUSTOM_SWATCH = 5,
    CUSTOM_INFO = 6,
    CUSTOM_STATUS = 7,
};
constexpr int NCUSTOM = 8;

// Range and starting value of a slider.
struct a_slider_range {
    int16_t minval;
    int16_t maxval;
    int16_t defaultval;
};

// By a_slider_enum. The brush spacing starts at the default spacing of brush 0.
inline constexpr a_slider_range SLIDER_RANGES[NSLIDERS] = {
    {6, 100, 100},  {1, 19, 10},    {-180, 180, 0}, {1, 60, 28},    {0, 20, 10},
    {-128, 128, 0}, {-100, 100, 0}, {-50, 50, 0},   {-50, 50, 0},   {1, 19, 10},
    {1, 60, 1},     {0, 20, 0},     {0, 1600, 800}, {-180, 180, 0}, {5, 40, 20},
    {1, 30, 6},     {0, 31, 9},     {-80, 80, -10}, {0, 3, 1},      {-20, 60, 0},
};

// By a_toggle_enum.
inline constexpr bool TOGGLE_DEFAULTS[NTOGGLES] = {true, false, false};

// By a_grid_enum: the cell each grid starts on. The tool grid starts on the null tool (22).
inline constexpr uint8_t GRID_DEFAULTS[NGRIDS] = {
    0, 0, 0, 5, 0, 0, 1, 0, 0, 0, 22, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

} // namespace morvel
