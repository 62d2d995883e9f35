/*
 * Fills the tables of sliders, icon grids, one-shot buttons, toggles and custom items that layout,
 * painting and event code works from, and supplies small actions that their procedure pointers
 * lead to. Intf_Init turns constant rows, matched to items by position, into picture rectangles,
 * flags and procedures, so it has to run before anything is laid out. The button actions hold no
 * logic of their own for a setting: they pass a press on to a file menu command, Slider_Click or
 * Grid_Click, and the setting changes there. NoDoc_Paint tiles the backdrop for the time no
 * document is open.
 */
#include "panels/KivoIntI.h"

#include "app/KivoDisp.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "history/KivoPlay.h"
#include "paint/KivoBrus.h"
#include "paint/KivoClea.h"
#include "paint/KivoDef.h"
#include "paint/KivoDoc.h"
#include "paint/KivoDraw.h"
#include "paint/KivoFun2.h"
#include "paint/KivoGrad.h"
#include "paint/KivoStam.h"
#include "paint/KivoSten.h"
#include "paint/KivoText.h"
#include "paint/KivoTrac.h"
#include "paint/SysTrack.h"
#include "panels/KivoBar.h"
#include "panels/KivoBrow.h"
#include "panels/KivoConf.h"
#include "panels/KivoDelt.h"
#include "panels/KivoIntf.h"
#include "panels/KivoSwat.h"
#include "resources/SysPixt.h"

#include <algorithm>

namespace morvel {

namespace {

// Items whose value is not a state variable (no item shows the sound option).
constexpr a_statevar NO_SV = SV_SOUND_OPTION;

// ---- Sliders ----------------------------------------------------------------------------

struct a_slider_init {
    int16_t cons_step;
    int16_t side_step;
    // Copied to the item's thumbproc. The playback speed slider has null here, so the pointer has
    // to be tested before a call.
    a_intf_proc thumbproc;
};

// Rows are taken by position: row s belongs to SLIDER_RANGES[s] and g_sliders[s]. A slider added
// to the enum needs its row at the same place here; a row missing at the end would still compile
// and leave that slider with steps of 0 and no procedure.
const a_slider_init SLIDER_INIT[NSLIDERS] = {
    {1, 4, Swatch_PostUpdate},    // OPACITY_SLIDER
    {1, 1, Swatch_PostUpdate},    // STAMP_SIZE_SLIDER
    {45, 5, Swatch_PostUpdate},   // STAMP_ROTATE_SLIDER
    {1, 4, Swatch_PostUpdate},    // STAMP_SPACING_SLIDER
    {1, 1, Swatch_PostUpdate},    // STAMP_DARKNESS_SLIDER
    {45, 10, Swatch_PostUpdate},  // STAMP_COLORSHIFT_SLIDER
    {1, 10, Swatch_PostUpdate},   // STAMP_SKEWX_SLIDER
    {1, 5, Swatch_PostUpdate},    // STAMP_BENDX_SLIDER
    {1, 5, Swatch_PostUpdate},    // STAMP_BENDY_SLIDER
    {1, 1, Swatch_PostUpdate},    // STAMP_STRETCH_SLIDER
    {1, 1, Swatch_PostUpdate},    // BRUSH_SPACING_SLIDER
    {1, 2, Swatch_PostUpdate},    // CORNER_RADIUS_SLIDER
    {200, 50, Swatch_PostUpdate}, // GRAD_TWIST_SLIDER
    {45, 5, Swatch_PostUpdate},   // GRAD_ANGLE_SLIDER
    {10, 5, Swatch_PostUpdate},   // SPRAY_RADIUS_SLIDER
    {1, 1, Symmetry_Select},      // SYMMETRY_COUNT_SLIDER
    {1, 1, Swatch_PostUpdate},    // TEXT_SIZE_SLIDER: the text size changes the swatch
    {1, 5, Swatch_PostUpdate},    // TEXT_VSPACING_SLIDER
    {1, 1, nullptr},              // PLAYBACK_SPEED_SLIDER
    {10, 1, Swatch_PostUpdate},   // STAMP_SPACINGF_SLIDER
};

void Init_Sliders() {
    for (int s = 0; s < NSLIDERS; ++s) {
        a_slider_item &item = g_sliders[s];
        item = a_slider_item{};
        item.basic.src_pixtx = ITEM_PIXT;
        item.basic.historical = true;
        item.minval = SLIDER_RANGES[s].minval;
        item.maxval = SLIDER_RANGES[s].maxval;
        // The brush spacing default is computed; the other sliders take theirs from SLIDER_RANGES.
        item.defaultval =
            s == BRUSH_SPACING_SLIDER ? Calc_Default_BSpacing(0) : SLIDER_RANGES[s].defaultval;
        item.cons_step = SLIDER_INIT[s].cons_step;
        item.side_step = SLIDER_INIT[s].side_step;
        item.thumbproc = SLIDER_INIT[s].thumbproc;
        // Done once the range is in place, since a value becomes a thumb position only in relation
        // to its range.
        Slider_ValueToThumb(a_slider_enum(s));
    }
}

// ---- Icon grids -------------------------------------------------------------------------

struct a_grid_init {
    Point topleft; // of the plain picture
    // Columns in h, rows in v.
    Point ncells;
    Point cell;
    // Pixels that neighbouring cells share; 0 when they merely touch.
    int16_t border;
    // Horizontal step from one state's picture to the next: the picture's width plus one, or 0 for
    // the single-cell grid.
    int16_t verh;
    bool exclusive;
    a_grid_order order;
    a_statevar statevar; // NO_SV: the value lives in g.sv.grid_vals
    // Null where a choice needs no procedure. Both grids backed by a state variable have null,
    // because the variable's setter already runs a change handler.
    a_intf_proc select;
};

// Rows follow the order of the grid enum. Grids may share a picture: the rows of Tags4_Select and
// Tags7_Select have the same corner and size, so moving that picture means changing both.
const a_grid_init GRID_INIT[NGRIDS] = {
    {{1, 70}, {3, 1}, {28, 24}, 2, 81, true, LRTB, SV_USER_LEVEL, nullptr},
    {{244, 248}, {2, 1}, {30, 31}, 0, 61, true, LRTB, NO_SV, FSOval_Select},
    {{244, 280}, {2, 1}, {30, 31}, 0, 61, true, LRTB, NO_SV, FSRect_Select},
    {{181, 312}, {3, 3}, {31, 31}, 2, 90, true, LRTB, NO_SV, Eraser_SelectFixed},
    {{254, 588}, {2, 2}, {31, 30}, 0, 63, false, TBLR, NO_SV, Text_Style_Select},
    {{64, 184}, {3, 2}, {31, 31}, 2, 90, true, LRTB, NO_SV, Grad_Kind_Select},
    {{1, 402}, {3, 1}, {31, 31}, 2, 90, true, LRTB, NO_SV, Swatch_PostUpdate},
    {{1, 434}, {3, 1}, {31, 31}, 2, 90, true, LRTB, NO_SV, nullptr},
    {{244, 184}, {2, 1}, {31, 31}, 2, 61, true, LRTB, NO_SV, nullptr},
    {{244, 216}, {2, 1}, {31, 31}, 2, 61, true, LRTB, NO_SV, nullptr},
    {{1, 1}, {2, 6}, {45, 43}, 0, 91, true, LRTB, SV_TOOL_SELECTION, nullptr},
    {{1, 466}, {3, 2}, {31, 31}, 2, 90, true, LRTB, NO_SV, Line_Thickness_Select},
    {{181, 712}, {3, 1}, {31, 33}, 2, 90, true, LRTB, NO_SV, Brush_Kind_Select},
    {{1, 712}, {3, 2}, {31, 31}, 2, 90, true, LRTB, NO_SV, Brush_Select},
    {{1, 651}, {3, 2}, {31, 31}, 2, 90, true, LRTB, NO_SV, Brush_Select},
    {{181, 651}, {3, 2}, {31, 31}, 2, 90, true, LRTB, NO_SV, Brush_Select},
    {{1, 527}, {2, 1}, {30, 33}, 0, 61, true, LRTB, NO_SV, Tags1_Select},
    {{1, 561}, {1, 1}, {30, 33}, 0, 0, true, LRTB, NO_SV, Tags2_Select},
    {{123, 527}, {2, 2}, {30, 30}, 0, 61, true, LRTB, NO_SV, Tags3_Select},
    {{1, 561}, {2, 1}, {30, 33}, 0, 61, true, LRTB, NO_SV, Tags4_Select},
    {{1, 595}, {2, 1}, {30, 33}, 0, 61, true, LRTB, NO_SV, Tags5_Select},
    {{181, 492}, {2, 1}, {30, 33}, 0, 61, true, LRTB, NO_SV, Tags6_Select},
    {{1, 561}, {2, 1}, {30, 33}, 0, 61, true, LRTB, NO_SV, Tags7_Select},
};

void Init_IconGrids() {
    for (int x = 0; x < NGRIDS; ++x) {
        const a_grid_init &gi = GRID_INIT[x];
        a_grid_item &item = g_grid[x];
        item = a_grid_item{};
        item.basic.src_pixtx = x == TOOL_GRID ? TOOL_GRID_PIXT : ITEM_PIXT;
        item.basic.src_verh = gi.verh;
        // Neighbouring cells overlap by the border, which is therefore taken off once per join.
        // Three cells of 28 with a border of 2 give 3 * 28 - 2 * 2 = 80 pixels, and the row's step
        // of 81 leaves a gap of one pixel before the next state's picture.
        int16_t w = int16_t(gi.ncells.h * gi.cell.h - (gi.ncells.h - 1) * gi.border);
        int16_t h = int16_t(gi.ncells.v * gi.cell.v - (gi.ncells.v - 1) * gi.border);
        item.basic.src_rect =
            Rect{gi.topleft.h, gi.topleft.v, int16_t(gi.topleft.h + w), int16_t(gi.topleft.v + h)};
        // The user level is a preference, not a painting setting: it is not replayed.
        item.basic.historical = x != LEVEL_GRID;
        item.grid_exclusive = gi.exclusive;
        item.grid_order = gi.order;
        item.grid_ncells = gi.ncells;
        item.grid_cell = gi.cell;
        item.grid_border = gi.border;
        item.grid_defaultval = GRID_DEFAULTS[x];
        // A grid without a variable still gets the number of the sound option in grid_statevarx,
        // so this flag has to be tested before that number is used.
        item.grid_is_statevar = gi.statevar != NO_SV;
        item.grid_statevarx = gi.statevar;
        item.grid_select = gi.select;
    }
    // Set after the loop, which empties each item before filling it. This is the one grid that is
    // not exclusive, so several cells can be on at once and a single stored cell number could not
    // tell which to highlight.
    g_grid[TEXT_STYLE_GRID].grid_hiproc = Text_Calc_Style_Hilite;
}

// ---- One-shots --------------------------------------------------------------------------

struct a_oneshot_init {
    Rect src;     // left, top, width, height
    int16_t verh; // 0: the picture's width plus one
    bool recorded;
    int16_t sound;
    a_intf_proc proc;
};

// The states of a picture lie side by side. Buttons drawn as a group step by the width of the
// whole group: two buttons of 31 pixels make 62, plus 1 is 63. The three bar buttons span 95 to
// 230, so their next state starts at 95 + 136 = 231.
const a_oneshot_init ONESHOT_INIT[NONESHOTS] = {
    {{1, 1, 43, 43}, 0, false, 130, Do_NewCanvas},            // NEWCANV_BUTTON
    {{89, 1, 43, 43}, 0, false, 130, Do_Projects},            // PROJECT_BUTTON
    {{178, 1, 43, 43}, 0, false, 130, Do_Map},                // MAP_BUTTON
    {{1, 45, 46, 24}, 0, false, 130, Do_Save},                // SAVE_BUTTON
    {{95, 45, 45, 20}, 136, false, 176, Bar_JumpToPrevRow},   // BAR_PREV_BUTTON
    {{139, 45, 48, 20}, 136, false, 177, Ask_Stamp_Category}, // BAR_INDEX_BUTTON
    {{187, 45, 43, 20}, 136, false, 178, Bar_JumpToNextRow},  // BAR_NEXT_BUTTON
    {{305, 68, 14, 24}, 0, false, 130, Do_Help},              // HELP_BUTTON
    {{1, 95, 46, 24}, 0, false, 0, UndoRedo_Button},          // UNDOREDO_BUTTON
    {{95, 95, 54, 22}, 0, false, 130, Ask_Prefs},             // CLIPBOARD_BUTTON
    {{163, 68, 42, 25}, 0, false, 130, Do_Exit},              // EXIT_BUTTON
    {{249, 68, 27, 25}, 0, false, 130, Do_Print},             // PRINT_BUTTON
    {{1, 120, 31, 31}, 63, true, 130, Do_Spacing_Less},       // SPACING_LESS_BUTTON
    {{32, 120, 31, 31}, 63, true, 130, Do_Spacing_More},      // SPACING_MORE_BUTTON
    {{127, 120, 31, 31}, 63, true, 130, Stamp_Rotate45_CCW},  // WARP0_ROTATECCW_BUTTON
    {{158, 120, 31, 31}, 63, true, 130, Stamp_Rotate45_CW},   // WARP0_ROTATECW_BUTTON
    {{253, 120, 31, 31}, 63, true, 130, Do_Radius_Less},      // RADIUS_LESS_BUTTON
    {{284, 120, 31, 31}, 63, true, 130, Do_Radius_More},      // RADIUS_MORE_BUTTON
    {{1, 152, 31, 31}, 63, true, 130, Do_TextSize_Less},      // TEXTSIZE_LESS_BUTTON
    {{32, 152, 31, 31}, 63, true, 130, Do_TextSize_More},     // TEXTSIZE_MORE_BUTTON
    {{127, 152, 31, 31}, 63, true, 130, Stamp_Minus2},        // WARP0_SMALLER_BUTTON
    {{158, 152, 31, 31}, 63, true, 130, Stamp_Plus2},         // WARP0_BIGGER_BUTTON
    {{253, 152, 33, 30}, 0, true, 130, Stamp_FlipX},          // WARP0_FLIPX_BUTTON
    {{321, 152, 33, 30}, 0, true, 130, Stamp_FlipY},          // WARP0_FLIPY_BUTTON
    {{128, 588, 62, 62}, 0, true, 130, Clear_Random},         // ZAP_BUTTON
    {{266, 1, 33, 33}, 0, true, 0, Text_Entry_Dlog},          // TEXT_ENTRY_BUTTON
    {{63, 777, 30, 26}, 0, false, 130, Do_Symmetry_Less},     // SYMMETRY_LESS_BUTTON
    {{125, 777, 30, 26}, 0, false, 130, Do_Symmetry_More},    // SYMMETRY_MORE_BUTTON
    {{187, 777, 30, 26}, 0, false, 0, Do_Stencil},            // STENCIL_BUTTON
    {{311, 777, 30, 26}, 0, false, 130, Stencil_Reverse},     // STENCIL_REVERSE_BUTTON
};

void Init_OneShots() {
    for (int x = 0; x < NONESHOTS; ++x) {
        const a_oneshot_init &oi = ONESHOT_INIT[x];
        a_oneshot_item &item = g_oneshots[x];
        item = a_oneshot_item{};
        item.basic.src_pixtx = ITEM_PIXT;
        // The table keeps width and height in the fields right and bottom, so they are added to
        // the corner here: {89, 1, 43, 43} becomes 89 to 132 across and 1 to 44 down. With verh 0
        // its step is 43 + 1 = 44, which puts the next state at 133.
        item.basic.src_rect = Rect{oi.src.left, oi.src.top, int16_t(oi.src.left + oi.src.right),
                                   int16_t(oi.src.top + oi.src.bottom)};
        item.basic.src_verh = oi.verh ? oi.verh : int16_t(oi.src.right + 1);
        item.basic.historical = oi.recorded;
        item.one_sound = oi.sound;
        item.one_proc = oi.proc;
    }
    // A key filter hangs on an item so that Intf_KeyDown consults it only while that item is laid
    // out. Moving a filter to another button changes when its keys work.
    g_oneshots[BAR_INDEX_BUTTON].basic.keyfilter = I_KeyFilter;
    g_oneshots[WARP0_SMALLER_BUTTON].basic.keyfilter = Stamp_Size_KeyFilter;
}

// ---- Toggles and custom items -----------------------------------------------------------

void Init_Toggles() {
    // The three arrays below run in the order of the toggle enum and have to be extended together.
    const int16_t labels[NTOGGLES] = {37, 118, 100};
    // The gradient's direction is never shown as a toggle.
    const Rect pictures[NTOGGLES] = {{0, 0, 0, 0}, {1, 777, 31, 803}, {249, 777, 279, 803}};
    const a_statevar statevars[NTOGGLES] = {NO_SV, SV_SYMMETRY_ENABLED, SV_STENCIL_ENABLED};
    for (int x = 0; x < NTOGGLES; ++x) {
        a_toggle_item &item = g_toggles[x];
        item = a_toggle_item{};
        item.basic.stringx = labels[x];
        item.basic.src_pixtx = ITEM_PIXT;
        item.basic.src_rect = pictures[x];
        // Unlike the one-shot table, these rectangles hold real right and bottom edges, so a
        // picture from 1 to 31 is 30 wide and steps by 31.
        item.basic.src_verh = int16_t(Rect_Width(pictures[x]) + 1);
        item.basic.historical = true;
        item.toggle_defaultval = TOGGLE_DEFAULTS[x];
        item.toggle_is_statevar = statevars[x] != NO_SV;
        item.toggle_statevarx = statevars[x];
    }
    // The gradient toggle has no state variable whose change handler could react to it, so it gets
    // a procedure of its own.
    g_toggles[GRAD_REVERSE_TOGGLE].toggle_proc = Grad_Reverse;
}

// The info and status lines are never placed, so they have no procedures.
void Init_Custom() {
    for (a_custom_item &item : g_custom) item = a_custom_item{};
    // The backdrop and the separator get no hit procedure, so Custom_Hit reports a press on them
    // as not handled.
    g_custom[CUSTOM_OUTERPAT].custom_draw = NoDoc_Paint;
    g_custom[CUSTOM_EDIT1].custom_draw = Edit1_PaintAll;
    // Both edit panes share one mouse handler; the lambdas only add the pane number.
    g_custom[CUSTOM_EDIT1].custom_hit = [](const a_mousestroke *s) { Edit_MouseDown(*s, 1); };
    g_custom[CUSTOM_EDIT2].custom_draw = Edit2_PaintAll;
    g_custom[CUSTOM_EDIT2].custom_hit = [](const a_mousestroke *s) { Edit_MouseDown(*s, 2); };
    g_custom[CUSTOM_SEP].custom_draw = Separator_Paint;
    g_custom[CUSTOM_BAR].basic.keyfilter = BarTags_KeyFilter;
    g_custom[CUSTOM_BAR].custom_draw = Bar_Paint;
    g_custom[CUSTOM_BAR].custom_hit = Bar_MouseDown;
    g_custom[CUSTOM_SWATCH].custom_draw = Swatch_Paint;
    g_custom[CUSTOM_SWATCH].custom_hit = Swatch_MouseDown;
}

} // namespace

// Add_Item sizes a node from its item's src_rect, so a grid, button or toggle laid out before this
// call would get the size of an empty item.
void Intf_Init() {
    Init_Sliders();
    Init_IconGrids();
    Init_OneShots();
    Init_Toggles();
    Init_Custom();
}

// Nothing to release here: the tables are static arrays, and the cached pictures they point to are
// unloaded by Node_Stop.
void Intf_Stop() {}

// ---- One-shot actions -------------------------------------------------------------------

namespace {
a_slider_enum Spacing_Slider() {
    // The brush has a spacing setting of its own; with any other tool in force the stamp's spacing
    // is the one that moves.
    return g.dv.tool_net == BRUSH_TOOL ? BRUSH_SPACING_SLIDER : STAMP_SPACING_SLIDER;
}
} // namespace

namespace {
// The numbers passed to File_Command are item positions in this menu, so inserting or moving a
// menu line means changing the callers below.
constexpr int16_t FILE_MENU = 300;
void File_Command(int16_t item) {
    DoMenuEvent(FILE_MENU, item, false);
}
} // namespace

// The map button closes the painting.
void Do_Map() {
    File_Command(4);
}
// The painting is closed first (it may ask to save); the chooser is the start map.
void Do_Projects() {
    File_Command(4);
    // Still open after the close command means that the painting was kept, so the chooser is not
    // shown.
    if (g_doc.doc_open) return;
    // Closing has left variables marked as changed. Finishing here, instead of waiting for the end
    // of the event, brings layout and menus to the state without a document before the chooser
    // runs.
    SV_Finish();
    Map_Choose();
}
void Do_Save() {
    File_Command(5);
}
void Do_Print() {
    File_Command(9);
}
void Do_Exit() {
    File_Command(11);
}

void Do_Spacing_Less() {
    // False steps down and true steps up, the same call Slider_Hit makes for a press beside the
    // thumb.
    Slider_Click(Spacing_Slider(), false);
}
void Do_Spacing_More() {
    Slider_Click(Spacing_Slider(), true);
}
void Do_Symmetry_Less() {
    Slider_Click(SYMMETRY_COUNT_SLIDER, false);
}
void Do_Symmetry_More() {
    Slider_Click(SYMMETRY_COUNT_SLIDER, true);
}
void Do_Stencil() {
    // The tool's enum value doubles as its cell number in the tool grid, so the button acts like a
    // press on that cell. Reordering the tools would break this.
    Grid_Click(TOOL_GRID, STENCIL_TOOL);
}
void Do_Radius_Less() {
    Slider_Click(SPRAY_RADIUS_SLIDER, false);
}
void Do_Radius_More() {
    Slider_Click(SPRAY_RADIUS_SLIDER, true);
}
void Do_TextSize_Less() {
    Slider_Click(TEXT_SIZE_SLIDER, false);
}
void Do_TextSize_More() {
    Slider_Click(TEXT_SIZE_SLIDER, true);
}

// ---- Grid select procedures -------------------------------------------------------------

void FSOval_Select() {
    // The shape choice lives in g.sv.grid_vals and not in a state variable, so no change handler
    // follows it and the tool in force has to be worked out here.
    Calc_Net_Tool();
}

void FSRect_Select() {
    Calc_Net_Tool();
}

void Brush_Kind_Select() {
    // The layout comes first, so the shape grid of the new family is in place when the brush is
    // chosen. Brush_Select is also the procedure of the three shape grids, so changing family ends
    // the same way as picking a shape.
    Config_LSide();
    Brush_Select();
}

// ---- The backdrop -----------------------------------------------------------------------

void NoDoc_Paint(const Rect *nbounds) {
    const Rect &r = *nbounds;
    a_pixt &pat = gs.nodoc_pattern;
    // Without a loaded pattern, or when it can't be locked, the backdrop is left undrawn. Each
    // path after a successful lock reaches the unlock at the end.
    if (!pat.bits || !Pixt_Lock(pat)) return;
    const Rect &pb = pat.pixmap.bounds;
    int16_t w = Rect_Width(pb), h = Rect_Height(pb);
    // Sets the colours explicitly, so that none left over from an earlier painter is in force
    // during the copies.
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE);
    // Steps by the size of the pattern, which has to be at least one pixel each way. A pattern 64
    // wide in a strip from 0 to 150 is drawn at 0, 64 and 128, the last piece cut to 22 pixels.
    for (int16_t y = r.top; y < r.bottom; y = int16_t(y + h))
        for (int16_t x = r.left; x < r.right; x = int16_t(x + w)) {
            Rect dst{x, y, int16_t(std::min<int>(x + w, r.right)),
                     int16_t(std::min<int>(y + h, r.bottom))};
            // The source is cut to the size of the clipped piece, so an edge tile is cropped and
            // not squeezed.
            Rect src{pb.left, pb.top, int16_t(pb.left + Rect_Width(dst)),
                     int16_t(pb.top + Rect_Height(dst))};
            Pix_To_Win(true, pat.pixmap, theHDC, src, dst, 0, nullptr);
        }
    Pixt_Unlock(pat);
}

} // namespace morvel
