// The interface items: sliders, icon grids, one-shot buttons, toggles and custom items, and the
// values they start with. A slider, grid, toggle or one-shot is stored by its number in history
// documents, so the numbers never change.
//
// Items are placed on the screen by the nodes of one tree, addressed by 32-bit locators: eight
// 4-bit digits, most significant first, each a child number 1 .. 15; the first zero digit ends
// the path and locator 0 is the root. The layout rebuilds parts of the tree and the commit
// compares the new tree with the one on screen, repainting, moving or hiding only what changed.
#pragma once

#include "graphics/Types.h"
#include "panels/KivoDelt.h"

#include <cstdint>

namespace morvel {

struct a_window;
struct a_off_area;
struct a_pixt;
struct a_keystroke;
struct a_mousestroke;
struct a_scroll_ctrl;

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
    // The symmetry and stencil controls; their actions record themselves.
    SYMMETRY_LESS_BUTTON = 26,
    SYMMETRY_MORE_BUTTON = 27,
    STENCIL_BUTTON = 28,
    STENCIL_REVERSE_BUTTON = 29,
};
constexpr int NONESHOTS = 30;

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

// By a_grid_enum: the cell each grid starts on. The tool grid starts on the null tool (22); each
// tag grid on the palette bar's place in its ring's list.
inline constexpr uint8_t GRID_DEFAULTS[NGRIDS] = {
    0, 0, 0, 5, 0, 0, 1, 0, 0, 0, 22, 1, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 0,
};

// ---- Items --------------------------------------------------------------------------------

using a_intf_proc = void (*)();
// Returns true when it consumed the key.
using a_keyfilter_proc = bool (*)(const a_keystroke &key);

// How the cells of an icon grid are numbered.
enum a_grid_order : uint8_t {
    LRTB = 0, // cell k at column k mod columns, row k div columns
    TBLR = 1, // column k div rows, row k mod rows
    LRBT = 2, // column k mod columns, row rows - 1 - (k div columns)
};

// The look of a grid cell or one-shot. The picture of state s lies s x src_verh to the right.
enum a_tri_state : uint8_t {
    PLAIN_BUTTON = 0,
    HILITE_BUTTON = 1,
    DIM_BUTTON = 2,
    HIDDEN_BUTTON = 3, // not drawn, not clickable
};

// The common head of every item.
struct a_basic_item {
    a_keyfilter_proc keyfilter = nullptr;
    int16_t stringx = 0;   // label in list 200; a grid's cell k has stringx + k; 0 = none
    int16_t src_pixtx = 0; // the PIXT holding the item's pictures
    a_pixt *src_pixtptr = nullptr;
    int16_t src_verh = 0;      // distance between two versions of the picture
    Rect src_rect{0, 0, 0, 0}; // the plain picture; its size is the item's size on screen
    bool historical = false;   // activations are recorded
    uint16_t nodex = 0;        // the item's node in the tree on screen; 0 = not shown
};

struct a_grid_item {
    a_basic_item basic;
    bool grid_exclusive = false; // one cell is the value; else each click is an action
    a_grid_order grid_order = LRTB;
    Point grid_ncells{0, 0}; // columns, rows
    Point grid_cell{0, 0};   // cell width and height
    int16_t grid_border = 0; // pixels by which neighbouring cells overlap
    a_tri_state (*grid_hiproc)(int16_t cell) = nullptr;
    uint8_t grid_defaultval = 0;
    bool grid_is_statevar = false;
    a_statevar grid_statevarx = SV_SOUND_OPTION; // holds the value, when grid_is_statevar
    a_intf_proc grid_select = nullptr;
};

struct a_slider_item {
    a_basic_item basic;
    Rect rack{0, 0, 0, 0}; // the thumb's track
    int16_t minval = 0;
    int16_t maxval = 0;
    int16_t defaultval = 0;
    int16_t cons_step = 0; // the snapping step used with the shift key
    int16_t side_step = 0; // the change per click beside the thumb
    Point thumbpos{0, 0};
    a_intf_proc thumbproc = nullptr;
};

struct a_oneshot_item {
    a_basic_item basic;
    a_intf_proc one_proc = nullptr;
    int16_t one_sound = 0;
};

struct a_toggle_item {
    a_basic_item basic;
    bool toggle_defaultval = false;
    bool toggle_is_statevar = false;
    a_statevar toggle_statevarx = SV_SOUND_OPTION; // holds the value, when toggle_is_statevar
    a_intf_proc toggle_proc = nullptr;             // flips the value itself
};

struct a_custom_item {
    a_basic_item basic;
    void (*custom_draw)(const Rect *nbounds) = nullptr;
    void (*custom_hit)(const a_mousestroke *stroke) = nullptr;
};

// The item tables, filled at start-up by Intf_Init.
extern a_slider_item g_sliders[NSLIDERS];
extern a_grid_item g_grid[NGRIDS];
extern a_oneshot_item g_oneshots[NONESHOTS];
extern a_toggle_item g_toggles[NTOGGLES];
extern a_custom_item g_custom[NCUSTOM];

// ---- The node tree ------------------------------------------------------------------------

using a_locator = uint32_t;
constexpr a_locator EMPTY_LOCATOR = 0xFFFFFFFFu;
constexpr int NNODES = 50; // slots 1 .. 50 of a generation; slot 50 always stays empty

enum a_node_kind : uint8_t {
    UNUSED_NODE = 0,
    DIVISION_NODE = 1, // a filled rectangle
    WINDOW_NODE = 2,
    SCROLLBAR_NODE = 3,
    SLIDER_NODE = 4,
    ONESHOT_NODE = 5,
    ICONGRID_NODE = 6,
    TOGGLE_NODE = 7,
    CUSTOM_NODE = 8,
};

struct a_node_rec {
    a_locator loc = EMPTY_LOCATOR;
    // Items and divisions: in the owner window's coordinates; a window: in its parent window's.
    Rect nbounds{0, 0, 0, 0};
    a_window *nowner = nullptr; // the window drawn in; a window node's parent window
    a_node_kind kind = UNUSED_NODE;
    int16_t division_color = 0; // palette index; 256 or more is not painted
    a_window *window_ptr = nullptr;
    a_off_area *winoff_ptr = nullptr;
    Rect gbounds{0, 0, 0, 0}; // a window node's bounds on the screen
    a_scroll_ctrl *scroll_hdl = nullptr;
    uint8_t item_ix = 0; // the slider, one-shot, grid, toggle or custom item
};

// Whether locator x lies below p (p's path is a proper prefix of x's).
bool Locator_Below(a_locator x, a_locator p);

// Starts rebuilding the whole tree: the screen area (the host's video bounds, less the menu bar
// when menubar is set) limited to 800 x 600 about its centre goes to total.
void Node_BeginConfigAll(bool menubar, Rect &total);
// Starts rebuilding the subtree below locator; total := the node's bounds (the whole area for 0).
// Calls nest; only the outermost bracket commits.
void Node_BeginConfig(a_locator locator, Rect &total);
void Node_EndConfig();
// gbounds := the window's bounds on the screen.
void Node_Add_Window(a_locator locator, Rect bounds, a_window *window, a_off_area *winoff,
                     Rect &gbounds);
void Node_Add_Division(a_locator locator, Rect bounds, int16_t color);
void Node_Add_Custom(a_locator locator, Rect bounds, a_custom_enum ix);
void Node_Add_ScrollBar(a_locator locator, Rect bounds, a_scroll_ctrl *control);
// The item's bounds are corner plus the size of its picture; corner advances by the width when
// dx > 0 and by the height when dy > 0.
void Node_Add_Grid(a_locator locator, Point &corner, int16_t dx, int16_t dy, a_grid_enum ix);
void Node_Add_OneShot(a_locator locator, Point &corner, int16_t dx, int16_t dy, a_oneshot_enum ix);
void Node_Add_Toggle(a_locator locator, Point &corner, int16_t dx, int16_t dy, a_toggle_enum ix);
void Node_Add_Slider(a_locator locator, Point &corner, int16_t dx, int16_t dy, a_slider_enum ix);
// In the tree being built while configuring, else in the tree on screen.
bool Node_Exists(a_locator locator);
// False, with a nil window and an empty rectangle, when there is no such node.
bool Node_Get_Info(a_locator locator, a_window *&node_win, Rect &node_bounds);
bool Custom_Get_Info(a_custom_enum customx, a_window *&cust_win, Rect &cust_bounds);
// Where an item is shown; false, with a nil window and an empty rectangle, when it is not.
bool Item_Get_Info(const a_basic_item &item, a_window *&item_win, Rect &item_bounds);
// Start-up and shut-down of the tree and its image cache.
void Node_Init();
void Node_Stop();

// ---- Events -------------------------------------------------------------------------------

// A press: the first item under the pointer in its window acts (custom items, icon grids,
// sliders, one-shots, toggles, in that order). Whether something acted.
bool Intf_MouseDown(const a_mousestroke *stroke);
// Offers the key to the key filter of every shown item, in locator order.
bool Intf_KeyDown(const a_keystroke *k);
// The update procedure of every panel window: paints the nodes owned by w (all when w is nil).
void Intf_Paint(a_window *w);
// Paints every node of the tree now (start-up, after the first layout).
void Node_Paint();

// ---- Per item -----------------------------------------------------------------------------

void Grid_Click(a_grid_enum gridx, uint8_t newval);
void Grid_Paint(a_grid_enum gridx);
void Grid_Paint_Element(a_grid_enum gridx, int16_t elementx);
a_tri_state Grid_Get_State(a_grid_enum gridx, int16_t elementx);
// The cell that shows value element: the alphabet tool shows in the text tool's cell.
int16_t Grid_Net_Visible(int16_t element, a_grid_enum gridx);
// The rectangle of cell k relative to the grid's top-left.
void Calc_Grid_Cell(a_grid_enum gridx, int16_t k, Rect &r);
void Grid_Inval(a_grid_enum gridx);
// After a restored state: repaints the grid when its value differs from oldval.
void Grid_Compare(a_grid_enum gridx, uint8_t oldval);

void Toggle_Click(a_toggle_enum togglex);
void Toggle_Paint(a_toggle_enum togglex);
void Toggle_Inval(a_toggle_enum togglex);
void Toggle_Compare(a_toggle_enum togglex, bool oldval);

void OneShot_Click(a_oneshot_enum oneshotx);
void OneShot_Inval(a_oneshot_enum oneshotx);

// Clamps newval to the slider's range; an unchanged value does nothing.
void Slider_SetVal(a_slider_enum sliderx, int16_t newval);
void Slider_SetRel(a_slider_enum sliderx, int16_t delta);
void Slider_Click(a_slider_enum sliderx, bool plus);
void Slider_Default(a_slider_enum sliderx);
void Slider_Compare(a_slider_enum sliderx, int16_t oldval);
// Places the thumb for the slider's value along its rack.
void Slider_ValueToThumb(a_slider_enum sliderx);
void Slider_Inval(a_slider_enum sliderx);

void Custom_Paint(a_custom_enum customx);
void Custom_Inval(a_custom_enum customx);
// Invalidates parent and every node below it (0: the whole interface).
void Node_Inval(a_locator parent);

} // namespace morvel
