// Where the program finds each piece of its own pictures: the panel items' rectangles and state
// offsets, the parts of the picture screens, the start map's areas and the pointers' hot spots.
// The contact sheets draw the pictures by these numbers, and the art tests check the pictures
// against them.
#pragma once

#include <cstdint>

namespace morvel::art {

struct a_box {
    int16_t left, top, width, height;
};

// An icon grid of PIXT 187 (or 186): plain picture at (left, top); state s drawn s * verh to the
// right; cell k at column k mod cols, row k div cols (LRTB) or column k div rows (TBLR).
struct a_grid_layout {
    const char *name;
    int16_t left, top, cols, rows, cell_w, cell_h, border, verh;
    bool tblr;
    int16_t width() const { return int16_t(cols * cell_w - (cols - 1) * border); }
    int16_t height() const { return int16_t(rows * cell_h - (rows - 1) * border); }
};

struct a_oneshot_layout {
    const char *name;
    a_box rect;
    int16_t verh;
};

inline constexpr int16_t TOOLS_PIXT = 186, ITEMS_PIXT = 187;

inline constexpr a_grid_layout TOOL_GRID_LAYOUT{"TOOL_GRID", 1, 1, 2, 6, 45, 43, 0, 91, false};

inline constexpr a_grid_layout GRID_LAYOUTS[] = {
    {"LEVEL_GRID", 1, 70, 3, 1, 28, 24, 2, 81, false},
    {"FSOVAL_GRID", 244, 248, 2, 1, 30, 31, 0, 61, false},
    {"FSRECT_GRID", 244, 280, 2, 1, 30, 31, 0, 61, false},
    {"ERASER_FIXED_GRID", 181, 312, 3, 3, 31, 31, 2, 90, false},
    {"TEXT_STYLE_GRID", 254, 588, 2, 2, 31, 30, 0, 63, true},
    {"GRAD_KIND_GRID", 64, 184, 3, 2, 31, 31, 2, 90, false},
    {"SPRAY_KIND_GRID", 1, 402, 3, 1, 31, 31, 2, 90, false},
    {"MARQ_KIND_GRID", 1, 434, 3, 1, 31, 31, 2, 90, false},
    {"MARQ_CUT_GRID", 244, 184, 2, 1, 31, 31, 2, 61, false},
    {"MARQ_TRANSP_GRID", 244, 216, 2, 1, 31, 31, 2, 61, false},
    {"LINE_THICKNESS_GRID", 1, 466, 3, 2, 31, 31, 2, 90, false},
    {"BRUSH_KIND_GRID", 181, 712, 3, 1, 31, 33, 2, 90, false},
    {"BRUSH_SQUARE_GRID", 1, 712, 3, 2, 31, 31, 2, 90, false},
    {"BRUSH_CIRCLE_GRID", 1, 651, 3, 2, 31, 31, 2, 90, false},
    {"BRUSH_FUNNY_GRID", 181, 651, 3, 2, 31, 31, 2, 90, false},
    {"TAGS1_GRID", 1, 527, 2, 1, 30, 33, 0, 61, false},
    {"TAGS2_GRID", 1, 561, 1, 1, 30, 33, 0, 0, false},
    {"TAGS3_GRID", 123, 527, 2, 2, 30, 30, 0, 61, false},
    {"TAGS4_GRID", 1, 561, 2, 1, 30, 33, 0, 61, false},
    {"TAGS5_GRID", 1, 595, 2, 1, 30, 33, 0, 61, false},
    {"TAGS6_GRID", 181, 492, 2, 1, 30, 33, 0, 61, false},
    {"TAGS7_GRID", 1, 561, 2, 1, 30, 33, 0, 61, false},
};

inline constexpr a_oneshot_layout ONESHOT_LAYOUTS[] = {
    {"NEWCANV_BUTTON", {1, 1, 43, 43}, 44},
    {"PROJECT_BUTTON", {89, 1, 43, 43}, 44},
    {"MAP_BUTTON", {178, 1, 43, 43}, 44},
    {"SAVE_BUTTON", {1, 45, 46, 24}, 47},
    {"BAR_PREV_BUTTON", {95, 45, 45, 20}, 136},
    {"BAR_INDEX_BUTTON", {139, 45, 48, 20}, 136},
    {"BAR_NEXT_BUTTON", {187, 45, 43, 20}, 136},
    {"HELP_BUTTON", {305, 68, 14, 24}, 15},
    {"UNDOREDO_BUTTON", {1, 95, 46, 24}, 47},
    {"CLIPBOARD_BUTTON", {95, 95, 54, 22}, 55},
    {"EXIT_BUTTON", {163, 68, 42, 25}, 43},
    {"PRINT_BUTTON", {249, 68, 27, 25}, 28},
    {"SPACING_LESS_BUTTON", {1, 120, 31, 31}, 63},
    {"SPACING_MORE_BUTTON", {32, 120, 31, 31}, 63},
    {"WARP0_ROTATECCW_BUTTON", {127, 120, 31, 31}, 63},
    {"WARP0_ROTATECW_BUTTON", {158, 120, 31, 31}, 63},
    {"RADIUS_LESS_BUTTON", {253, 120, 31, 31}, 63},
    {"RADIUS_MORE_BUTTON", {284, 120, 31, 31}, 63},
    {"TEXTSIZE_LESS_BUTTON", {1, 152, 31, 31}, 63},
    {"TEXTSIZE_MORE_BUTTON", {32, 152, 31, 31}, 63},
    {"WARP0_SMALLER_BUTTON", {127, 152, 31, 31}, 63},
    {"WARP0_BIGGER_BUTTON", {158, 152, 31, 31}, 63},
    {"WARP0_FLIPX_BUTTON", {253, 152, 33, 30}, 34},
    {"WARP0_FLIPY_BUTTON", {321, 152, 33, 30}, 34},
    {"ZAP_BUTTON", {128, 588, 62, 62}, 63},
    {"TEXT_ENTRY_BUTTON", {266, 1, 33, 33}, 34},
};

// A part of a picture screen: where it stands in the window and where its other picture (chosen,
// highlighted) lies in the same image; other_left < 0 when it has none.
struct a_screen_part {
    a_box rect;
    int16_t other_left, other_top;
};

struct a_screen_layout {
    int16_t pixt, width, height; // the picture's size
    int16_t shown_w, shown_h;    // the part the window shows
    const a_screen_part *parts;
    int16_t nparts;
};

// Parts 1 to 8 of the preferences screen; without the menu-bar choice parts 6 and 7 are hidden.
inline constexpr a_screen_part PREFS_PARTS[] = {
    {{21, 260, 46, 24}, 21, 304},   {{53, 102, 14, 17}, 80, 304},   {{53, 126, 14, 17}, 118, 304},
    {{314, 102, 14, 17}, 99, 304},  {{314, 125, 14, 17}, 137, 304}, {{187, 178, 14, 17}, 156, 304},
    {{187, 202, 14, 17}, 175, 304}, {{388, 244, 43, 43}, 388, 304},
};
inline constexpr a_screen_part PREFS_PARTS_NO_MENU[] = {
    {{21, 260, 46, 24}, 21, 304},  {{53, 102, 14, 17}, 80, 304},   {{53, 126, 14, 17}, 118, 304},
    {{314, 102, 14, 17}, 99, 304}, {{314, 125, 14, 17}, 137, 304}, {{388, 244, 43, 43}, 388, 304},
};
inline constexpr a_screen_part TEXT_PARTS[] = {
    {{23, 258, 46, 24}, 23, 304},   {{367, 239, 43, 43}, 367, 304}, {{361, 68, 56, 38}, 291, 304},
    {{361, 119, 56, 38}, 232, 304}, {{360, 172, 56, 38}, 173, 304}, {{91, 62, 234, 152}, -1, -1},
};
inline constexpr a_screen_part BROWSER_PARTS[] = {
    {{148, 431, 46, 24}, 148, 484},
    {{13, 414, 54, 56}, 13, 484},
    {{293, 414, 50, 50}, -1, -1},
    {{570, 414, 54, 56}, 570, 484},
};
// The yes/no faces: the first of five frames, the others following every step pixels.
inline constexpr a_screen_part YESNO_PARTS[] = {
    {{66, 54, 80, 101}, 1, 357},
    {{233, 52, 81, 104}, 1, 252},
    {{171, 213, 46, 24}, 387, 213},
};
inline constexpr int16_t YES_FRAME_STEP = 81, NO_FRAME_STEP = 82, FACE_FRAMES = 5;

inline constexpr a_screen_part LESSON_PARTS[] = {
    {{37, 440, 46, 24}, -1, -1},  {{289, 132, 73, 25}, -1, -1}, {{282, 185, 44, 42}, -1, -1},
    {{326, 185, 44, 42}, -1, -1}, {{282, 227, 44, 42}, -1, -1}, {{326, 227, 44, 42}, -1, -1},
    {{282, 269, 44, 42}, -1, -1}, {{326, 269, 44, 42}, -1, -1}, {{282, 311, 44, 42}, -1, -1},
    {{326, 311, 44, 42}, -1, -1}, {{282, 353, 44, 42}, -1, -1}, {{326, 353, 44, 42}, -1, -1},
    {{282, 395, 44, 42}, -1, -1}, {{326, 395, 44, 42}, -1, -1}, {{282, 437, 44, 42}, -1, -1},
};

inline constexpr a_screen_layout SCREEN_LAYOUTS[] = {
    {178, 456, 350, 456, 301, PREFS_PARTS_NO_MENU, 6}, {180, 456, 350, 456, 301, PREFS_PARTS, 8},
    {184, 456, 350, 456, 301, TEXT_PARTS, 6},          {188, 640, 542, 640, 480, BROWSER_PARTS, 4},
    {185, 436, 461, 380, 251, YESNO_PARTS, 2},         {189, 436, 461, 380, 251, YESNO_PARTS, 3},
    {179, 640, 480, 640, 480, LESSON_PARTS, 15},
};

// The start map: area n's picture lit in the sheet, and where it goes on the map.
struct a_map_area {
    int16_t sheet_left, sheet_top;
    a_box screen;
};
inline constexpr int16_t MAP_PIXT = 181, MAP_SHEET_PIXT = 182;
inline constexpr a_map_area MAP_AREAS[] = {
    {0, 0, {13, 0, 65, 178}},         {66, 0, {91, 76, 132, 90}},
    {199, 0, {419, 9, 148, 101}},     {348, 0, {28, 243, 167, 116}},
    {0, 179, {361, 214, 156, 106}},   {157, 179, {187, 336, 165, 141}},
    {323, 179, {467, 112, 171, 128}}, {66, 135, {515, 434, 43, 43}},
    {66, 91, {567, 1, 73, 34}},       {110, 154, {3, 449, 46, 24}},
    {140, 91, {590, 449, 42, 25}},
};

struct a_cursor_layout {
    int16_t id, hot_h, hot_v;
};
inline constexpr a_cursor_layout CURSOR_LAYOUTS[] = {
    {146, 1, 1},  {145, 5, 2}, {128, 7, 7},   {139, 0, 15}, {141, 0, 15}, {140, 0, 15},
    {138, 0, 15}, {132, 6, 6}, {133, 6, 6},   {134, 6, 6},  {130, 0, 14}, {129, 7, 7},
    {131, 7, 7},  {135, 8, 8}, {137, 13, 14}, {136, 0, 2},  {300, 7, 7},  {301, 7, 7},
    {302, 7, 7},  {303, 7, 7}, {200, 6, 1},   {201, 6, 1},
};
// CURS: 32 rows of 4 bytes of colour bits, 32 of mask bits, hot h and v (i16).
inline constexpr int CURSOR_SIDE = 32, CURSOR_BYTES = 260;

} // namespace morvel::art
