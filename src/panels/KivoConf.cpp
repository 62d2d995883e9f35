/*
 * Lays out the program area by placing windows, divisions, buttons, grids and custom items in the
 * node tree. Config_All rebuilds everything in one of three forms: no document, a document with
 * the tools hidden, or the edit area with its four strips. The narrower procedures rebuild one
 * strip through Config_Strip, which opens the strip's bracket, restarts the shared layout cursor
 * and runs the strip's own function. That function reads the tool, ring, bar and level from the
 * global state, so these must be up to date before a rebuild. A strip's division must be in the
 * tree before its items can be placed.
 */
#include "panels/KivoConf.h"

#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "paint/KivoDef.h"
#include "paint/KivoFun2.h"
#include "panels/KivoBar.h"

namespace morvel {

namespace {

constexpr int16_t LEFT_W = 141;
constexpr int16_t TOP_H = 32;
constexpr int16_t BOTTOM_H = 87;
constexpr int16_t LARGE_W = 800;
constexpr int16_t EDIT_W = 640;
constexpr int16_t EDIT_H = 480;
constexpr int16_t SWATCH_W = 90;
constexpr int16_t PAGE_BUTTONS_W = 136;
constexpr int16_t INDEX_BUTTON_W = 48;

// The layout cursor: the locator last given out and the top-left of the next item.
a_locator gnodex = 0;
// Shared by all strips. Config_Strip restarts gnodex but not gpos, so a strip function must set
// gpos before its first Add call.
Point gpos{0, 0};

int16_t Video_W() {
    return Rect_Width(g_screen.bounds);
}

int16_t Video_H() {
    return Rect_Height(g_screen.bounds);
}

bool Large() {
    return Video_W() >= LARGE_W;
}

a_user_level Level() {
    return gs.pref.user_level;
}

// Counts up from the strip's own locator: the bottom strip's items get 0x14100000, 0x14200000 and
// so on. A strip has room for 15 items, since a sixteenth would get 0x15000000, the locator of the
// right strip.
a_locator Next_Loc() {
    gnodex += STRIP_ITEM_INC;
    return gnodex;
}

// The gap is added before the button is placed, so it separates the button from the item before
// it; a gap of 0 places it right at the cursor.
void Add_OneShot(a_oneshot_enum ix, int16_t gap) {
    gpos.h = int16_t(gpos.h + gap);
    Node_Add_OneShot(Next_Loc(), gpos, 1, 0, ix);
}

// The same for a column: the gap goes downwards, between this grid and the one above.
void Add_Grid(a_grid_enum ix, int16_t gap) {
    gpos.v = int16_t(gpos.v + gap);
    Node_Add_Grid(Next_Loc(), gpos, 0, 1, ix);
}

// A one-shot at a place of its own; the cursor stays.
void Put_OneShot(a_oneshot_enum ix, int16_t h, int16_t v) {
    Point at{h, v};
    Node_Add_OneShot(Next_Loc(), at, 0, 0, ix);
}

void Put_Grid(a_grid_enum ix, int16_t h, int16_t v) {
    Point at{h, v};
    Node_Add_Grid(Next_Loc(), at, 0, 0, ix);
}

void Put_Custom(a_custom_enum ix, Rect r) {
    Node_Add_Custom(Next_Loc(), r, ix);
}

// Runs body inside one bracket of the strip's subtree, with the strip's rectangle; nothing when
// the strip is not placed.
template <typename F> void Config_Strip(a_locator strip, F &&body) {
    if (!Node_Exists(strip)) return;
    Rect tot;
    Node_BeginConfig(strip, tot);
    // Numbering starts over on each rebuild, so the first item placed takes the strip's locator
    // plus one increment again.
    gnodex = strip;
    body(tot);
    Node_EndConfig();
}

// Subtracts the point rather than adding it: passing a rectangle's own top-left gives the same
// size with its corner at 0, 0. This turns screen places into places relative to the enclosing
// window.
Rect Moved(Rect r, Point by) {
    OffsetRect(r, int16_t(-by.h), int16_t(-by.v));
    return r;
}

// ---- The left column --------------------------------------------------------------------

void Add_Shape_Grids(a_grid_enum shape, bool with_line) {
    Add_Grid(shape, 0);
    if (with_line) Add_Grid(LINE_THICKNESS_GRID, 2);
}

void Add_Swatch(const Rect &tot) {
    // Both sizes end 4 above the foot of the column: 119 - 115 on screens at least 600 high, 94 -
    // 90 on lower ones.
    bool tall = Video_H() >= 600;
    int16_t v = int16_t(tot.bottom - (tall ? 119 : 94));
    int16_t h = int16_t(tot.left + 25);
    Put_Custom(CUSTOM_SWATCH,
               Rect{h, v, int16_t(h + SWATCH_W), int16_t(v + (tall ? 115 : SWATCH_W))});
}

void Add_Tool_Options(const Rect &tot) {
    // Sets the cursor for the grids that are stacked with Add_Grid. The text style grid and the
    // swatch have fixed places of their own and do not use it.
    gpos = Point{int16_t(tot.left + 25), int16_t(tot.bottom - (Large() ? 107 : 96))};
    switch (g.dv.tool_net) {
    case LINE_TOOL:
        return Add_Grid(LINE_THICKNESS_GRID, 0);
    case SPRAY_TOOL:
        return Add_Grid(SPRAY_KIND_GRID, 0);
    case BRUSH_TOOL: {
        static constexpr a_grid_enum SHAPES[3] = {BRUSH_SQUARE_GRID, BRUSH_CIRCLE_GRID,
                                                  BRUSH_FUNNY_GRID};
        uint8_t kind = g.sv.grid_vals[BRUSH_KIND_GRID];
        // The kind indexes SHAPES, which has three entries, so it is checked before the lookup.
        if (kind >= 3) Internal_Error();
        Add_Grid(BRUSH_KIND_GRID, 0);
        return Add_Grid(SHAPES[kind], 2);
    }
    case ERASER_TOOL:
        return Add_Grid(ERASER_FIXED_GRID, 0);
    case TEXT_TOOL:
        return Put_Grid(TEXT_STYLE_GRID, int16_t(tot.left + 25), int16_t(tot.bottom - 81));
    case SELECT_TOOL:
        // The selection options appear at the normal level alone; Reset_For_Young_Levels puts the
        // same three grids back to their defaults for the lower levels it handles.
        if (Level() != NORMAL_LEVEL) return;
        Add_Grid(MARQ_KIND_GRID, 0);
        Add_Grid(MARQ_CUT_GRID, 1);
        return Add_Grid(MARQ_TRANSP_GRID, 1);
    case STAMP_TOOL:
        return Add_Swatch(tot);
    case SOVAL_TOOL:
        return Add_Shape_Grids(FSOVAL_GRID, false);
    case SRECT_TOOL:
        return Add_Shape_Grids(FSRECT_GRID, false);
    case FOVAL_TOOL:
        return Add_Shape_Grids(FSOVAL_GRID, true);
    case FRECT_TOOL:
        return Add_Shape_Grids(FSRECT_GRID, true);
    case OVAL_TOOL:
    case RECT_TOOL:
        Internal_Error(); // the tool grid resolves them to a solid or hollow shape
    default:
        return;
    }
}

void Left_Column(const Rect &tot) {
    bool large = Large();
    Put_Grid(LEVEL_GRID, int16_t(tot.left + 30), int16_t(tot.top + (large ? 153 : 97)));
    // The baby level gets the level grid and nothing else in this column, so the user can still
    // change level.
    if (Level() == BABY_LEVEL) return;
    Put_OneShot(MAP_BUTTON, int16_t(tot.left + 48), int16_t(tot.top + (large ? 10 : 1)));
    gpos = Point{int16_t(tot.left + 20), int16_t(tot.top + (large ? 70 : 49))};
    Add_OneShot(PROJECT_BUTTON, 0);
    Add_OneShot(NEWCANV_BUTTON, 10);
    Put_Grid(TOOL_GRID, int16_t(tot.left + 25), int16_t(tot.bottom - (large ? 382 : 356)));
    Add_Tool_Options(tot);
    // The gradient kind depends on the fill and the ring, not on the tool alone, so it is decided
    // apart from the tool options.
    if (g.dv.fill_kind == GRADIENT_FILL && g.dv.curr_ring == AREA_RING)
        Put_Grid(GRAD_KIND_GRID, int16_t(tot.left + 25), int16_t(tot.bottom - 63));
}

// ---- The top strip ----------------------------------------------------------------------

// Symmetry on or off with its number of copies, then the stencil tool and the stencil on or off;
// they fit between the undo and the help buttons on the smallest screen.
void Painting_Helpers(const Rect &tot) {
    constexpr int16_t TOGGLE_V = 3, GROUP_GAP = 10;
    gpos = Point{int16_t(tot.left + 70), int16_t(tot.top + TOGGLE_V)};
    Node_Add_Toggle(Next_Loc(), gpos, 1, 0, SYMMETRY_TOGGLE);
    Add_OneShot(SYMMETRY_LESS_BUTTON, 0);
    Add_OneShot(SYMMETRY_MORE_BUTTON, 0);
    Add_OneShot(STENCIL_BUTTON, GROUP_GAP);
    // Goes straight to Node_Add_Toggle at the cursor, with no gap, so it stands right beside the
    // stencil button.
    Node_Add_Toggle(Next_Loc(), gpos, 1, 0, STENCIL_TOGGLE);
}

void Top_Strip(const Rect &tot) {
    if (Level() == BABY_LEVEL) return;
    int16_t v = int16_t(tot.top + 4);
    gpos = Point{tot.left, v};
    Add_OneShot(UNDOREDO_BUTTON, 0);
    Painting_Helpers(tot);
    // From here the buttons are placed from the right edge leftwards. With a right edge of 640 and
    // RIGHT_H() of 4, exit stands at 594, save at 534, print at 486, clipboard at 413 and help at
    // 372.
    int16_t x = int16_t(tot.right - RIGHT_H() - 42);
    Put_OneShot(EXIT_BUTTON, x, v);
    Put_OneShot(SAVE_BUTTON, x -= 60, v);
    x = int16_t(x - 48);
    // The print button's place is counted in x even when printing is off, so the clipboard and
    // help buttons do not move.
    if (gs.pref.print_option) Put_OneShot(PRINT_BUTTON, x, v);
    Put_OneShot(CLIPBOARD_BUTTON, x -= 73, v);
    Put_OneShot(HELP_BUTTON, x = int16_t(x - 41), v);
}

// ---- The bottom strip -------------------------------------------------------------------

// The ring's tag grid as the bottom strip shows it: the frame and hollow oval rings offer one
// real bar, so their grids stay off the screen.
bool Placed_Tag_Grid(a_ring_kind ring, a_grid_enum &grid) {
    const a_tag_bars *bars;
    // The grid may be used only when this returns true.
    return Ring_Tags(ring, grid, bars) && grid != TAGS2_GRID && grid != TAGS7_GRID;
}

void Tool_Buttons(const Rect &tot) {
    gpos = Point{tot.left, int16_t(tot.top + 6)};
    switch (g.dv.tool_net) {
    case ERASER_TOOL:
        return Add_OneShot(ZAP_BUTTON, 0);
    case TEXT_TOOL:
        Add_OneShot(TEXTSIZE_LESS_BUTTON, 0);
        Add_OneShot(TEXTSIZE_MORE_BUTTON, 0);
        return Put_OneShot(TEXT_ENTRY_BUTTON, int16_t(tot.left + 14), int16_t(tot.top + 38));
    case SPRAY_TOOL:
        if (Level() != NORMAL_LEVEL) return;
        Add_OneShot(RADIUS_LESS_BUTTON, 0);
        return Add_OneShot(RADIUS_MORE_BUTTON, 0);
    case STENCIL_TOOL:
        return Add_OneShot(STENCIL_REVERSE_BUTTON, 0);
    case BRUSH_TOOL:
        Add_OneShot(SPACING_LESS_BUTTON, 0);
        return Add_OneShot(SPACING_MORE_BUTTON, 0);
    case STAMP_TOOL:
        Add_OneShot(WARP0_ROTATECCW_BUTTON, 0);
        Add_OneShot(WARP0_ROTATECW_BUTTON, 0);
        gpos = Point{tot.left, int16_t(tot.top + 38)};
        Add_OneShot(WARP0_SMALLER_BUTTON, 0);
        Add_OneShot(WARP0_BIGGER_BUTTON, 0);
        Put_OneShot(WARP0_FLIPX_BUTTON, int16_t(tot.left + 80), int16_t(tot.top + 6));
        return Put_OneShot(WARP0_FLIPY_BUTTON, int16_t(tot.left + 80), int16_t(tot.top + 36));
    default:
        return;
    }
}

bool Has_Index_Button(a_bar bar) {
    return bar == STAMP_BAR || bar == PATTERN_BAR || bar == GRADIENT_BAR || bar == BORDER_BAR ||
           bar == FONT_BAR;
}

void Page_Buttons(const Rect &tot, const Rect &bar_area) {
    // Centres the full group of three under the bar: with a bar from 269 to 637 the group starts
    // at (269 + 637 - 136) / 2 = 385.
    gpos = Point{int16_t((bar_area.left + bar_area.right - PAGE_BUTTONS_W) / 2),
                 int16_t(tot.top + 66)};
    Add_OneShot(BAR_PREV_BUTTON, 0);
    if (Has_Index_Button(g.dv.curr_bar))
        Add_OneShot(BAR_INDEX_BUTTON, 0);
    else
        gpos.h = int16_t(gpos.h + INDEX_BUTTON_W);
    Add_OneShot(BAR_NEXT_BUTTON, 0);
}

void Bottom_Strip(const Rect &strip, bool calcdesc) {
    if (Level() == BABY_LEVEL) return;
    // The strip may reach up to a shorter edit area; its items keep their places from its foot.
    Rect tot = strip;
    // Measured from the foot because on large screens Add_Strips may raise the strip's top above
    // the usual 87.
    tot.top = int16_t(tot.bottom - BOTTOM_H);
    // The right end lies one pixel inside the width of the right strip. At a strip from 141 to 640
    // the bar area runs from 269 to 637.
    Rect bar_area{int16_t(tot.left + 128), int16_t(tot.top + 5),
                  int16_t(tot.right - (RIGHT_H() - 1)), int16_t(tot.top + 64)};
    if (calcdesc) Bar_Calc_All_Desc(bar_area);
    a_subtool sub = g.dv.subtool_selection;
    // The zoom and eraser subtools show no item bar, though the bar area is still needed to place
    // the tag grid and page buttons.
    if (sub != ZOOM_SUBTOOL && sub != ERASER_SUBTOOL) Put_Custom(CUSTOM_BAR, bar_area);
    a_grid_enum tags;
    if (Placed_Tag_Grid(g.dv.curr_ring, tags))
        Put_Grid(tags, int16_t(bar_area.left - 64), int16_t(tot.top + 6));
    Tool_Buttons(tot);
    if (gs.bard[g.dv.curr_bar].nrows > 1) Page_Buttons(tot, bar_area);
}

// ---- The whole screen -------------------------------------------------------------------

void Add_Outer_Window(const Rect &total) {
    Rect gbounds;
    Node_Add_Window(OUTER_LOC, total, gs.outer_window, nullptr, gbounds);
}

// Cuts the area into the edit area and the four strips around it. On smaller screens the edit area
// takes what the strips leave: at 640 by 480 it is {141, 32, 636, 393}.
void Add_Strips(const Rect &total) {
    Point o = total.topLeft();
    int16_t dead = MiscColors[PALX_DEAD];
    Rect top{int16_t(total.left + LEFT_W), total.top, total.right, int16_t(total.top + TOP_H)};
    Rect left{total.left, total.top, int16_t(total.left + LEFT_W), total.bottom};
    Rect bottom{int16_t(total.left + LEFT_W), int16_t(total.bottom - BOTTOM_H), total.right,
                total.bottom};
    Rect right{int16_t(total.right - RIGHT_H()), int16_t(total.top + TOP_H), total.right,
               int16_t(total.bottom - BOTTOM_H)};
    Rect edit{int16_t(total.left + LEFT_W), int16_t(total.top + TOP_H),
              int16_t(total.right - RIGHT_H()), int16_t(total.bottom - BOTTOM_H)};
    if (Large()) {
        // The height is capped at 480 but shrinks when the area is too low. At 800 by 600 there is
        // 600 - 32 - 87 = 481, so the edit area ends at 512 and the bottom strip rises from 513 to
        // 512. It ends at 781 on the right, so the right strip starts there instead of at 783.
        int16_t h = std::min<int16_t>(EDIT_H, int16_t(Rect_Height(total) - TOP_H - BOTTOM_H));
        edit.right = int16_t(edit.left + EDIT_W);
        edit.bottom = int16_t(edit.top + h);
        // The dead strips close up to the edit area, so no pixel between them goes unpainted.
        right.left = edit.right;
        bottom.top = right.bottom = edit.bottom;
    }
    Node_Add_Division(TOP_STRIP_LOC, Moved(top, o), dead);
    // Each Config call follows its own division, because Config_Strip does nothing for a strip
    // that is not yet placed.
    Config_Top();
    Node_Add_Division(LEFT_STRIP_LOC, Moved(left, o), dead);
    Config_LSide();
    Node_Add_Division(BOTTOM_STRIP_LOC, Moved(bottom, o), dead);
    // The bar area may have a new size after a full rebuild, so the bars are laid out again.
    Config_BSide2(true);
    Node_Add_Division(RIGHT_STRIP_LOC, Moved(right, o), dead);
    Node_Add_Division(EDIT_AREA_LOC, Moved(edit, o), NO_FILL_COLOR);
    Config_EditArea();
}

// vx is 1 or 2 and also picks the custom item, so CUSTOM_EDIT1 and its successor must stay
// adjacent. The window takes r as it lies in the edit area, while the custom item inside it takes
// the same size from 0, 0.
void Add_Edit_View(uint16_t vx, a_locator window_loc, a_locator custom_loc, const Rect &r) {
    a_edit_static_rec &view = gs.edit[vx];
    Node_Add_Window(window_loc, r, view.window, &view.offarea, view.ginterior);
    Node_Add_Custom(custom_loc, Moved(r, r.topLeft()), a_custom_enum(CUSTOM_EDIT1 + vx - 1));
}

} // namespace

int16_t RIGHT_H() {
    return Large() ? 17 : 4;
}

void Config_All() {
    Rect total;
    if (!g_doc.doc_open) {
        Node_BeginConfigAll(false, total);
        Add_Outer_Window(total);
        Node_Add_Custom(OUTERPAT_LOC, Moved(total, total.topLeft()), CUSTOM_OUTERPAT);
    } else if (!gs.tool_show) {
        Node_BeginConfigAll(false, total);
        Add_Outer_Window(total);
        Node_Add_Division(EDIT_AREA_LOC, Moved(total, total.topLeft()), NO_FILL_COLOR);
        Config_EditArea();
    } else {
        // The menu option counts in this form alone, and just on a large screen; the other two
        // forms pass false.
        Node_BeginConfigAll(Large() && gs.pref.menu_option, total);
        Add_Outer_Window(total);
        Add_Strips(total);
    }
    Node_EndConfig();
}

void Config_BSide() {
    Config_BSide2(false);
    // The left column shows the options of the tool in force, so it is rebuilt whenever the tool's
    // buttons below are.
    Config_LSide();
}

void Config_BSide2(bool calcdesc) {
    Config_Strip(BOTTOM_STRIP_LOC, [&](const Rect &tot) { Bottom_Strip(tot, calcdesc); });
}

void Config_LSide() {
    Config_Strip(LEFT_STRIP_LOC, Left_Column);
}

void Config_Top() {
    Config_Strip(TOP_STRIP_LOC, Top_Strip);
}

void Config_EditArea() {
    Config_Strip(EDIT_AREA_LOC, [](const Rect &tot) {
        if (g.dv.edit_n == 0) return;
        Rect w1, w2, sep;
        Edit_CalcRects(g.dv.edit_n, w1, w2, sep, tot);
        Add_Edit_View(1, EDIT1_WINDOW_LOC, EDIT1_CUSTOM_LOC, w1);
        if (g.dv.edit_n < 2) {
            // With a single view the second one's interior is emptied, so it does not keep the
            // place it had in a split.
            gs.edit[2].ginterior = Rect{0, 0, 0, 0};
            return;
        }
        Add_Edit_View(2, EDIT2_WINDOW_LOC, EDIT2_CUSTOM_LOC, w2);
        Node_Add_Custom(SEPARATOR_LOC, sep, CUSTOM_SEP);
    });
}

} // namespace morvel
