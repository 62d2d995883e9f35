// The item bars: which lists of items the bottom panel can show and how each is laid out. A bar
// is stored by its number in history documents, so the numbers never change.
#pragma once

#include "graphics/Types.h"
#include "paint/KivoAtom.h"
#include "panels/KivoIntf.h"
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

// The id of an item that replay could not find in the installed content.
constexpr int16_t BAR_NOT_FOUND = -10000;

struct a_keystroke;
struct a_mousestroke;
struct a_tag_bars;
enum a_ring_kind : uint8_t;

// ---- Layout -------------------------------------------------------------------------------
// All of these act on the current bar g.dv.curr_bar unless a bar is named.

// The ring's tag grid and its list of bars; false for a ring that offers one bar only.
bool Ring_Tags(a_ring_kind ring, a_grid_enum &grid, const a_tag_bars *&bars);
// Start-up, once the content packs and stamp sets are loaded: every bar's items, procedures and
// flags, each bar on its first page.
void Bar_Init();
void Bar_Stop();
// Lays every bar out for a bar area of that size; the stamp bar turns to its chosen stamp's page.
void Bar_Calc_All_Desc(const Rect &bar_bounds);
// Lays bar d out with cells of H x V pixels, or (fixednum) as H columns by V rows, margin
// pixels around and between them; with addcell the cells grow into the space left over.
void Calc_Desc(a_bar_row_desc &d, const Rect &bar_bounds, int16_t margin, bool fixednum,
               bool addcell, int16_t H, int16_t V, int16_t allow);
// Cell (cellx, celly) of the page in the bar's window; empty when the bar is not placed.
void Bar_CellToRect(int16_t cellx, int16_t celly, Rect &r);
// The cell showing id; false when id is not on the page.
bool Bar_IDToCell(int16_t id, int16_t &cellx, int16_t &celly);
// The id in a cell; false when the cell holds none.
bool Bar_CellToID(int16_t cellx, int16_t celly, int16_t &id);
// The page shown, from 1.
int16_t Bar_CalcSequence();
// The item under mouse (bar window coordinates); a cell is hit within its margin.
bool Is_Mouse_In_Element(Point mouse, int16_t &id);
// targ_bar's page becomes the one holding id (its first page when id is not one of its items).
void Bar_Find_Row_Containing(a_bar targ_bar, int16_t id);
// The page before and after, wrapping around.
void Bar_PrevRow();
void Bar_NextRow();
// Turns the page to hold id; whether the page changed. An id that is not an item moves nothing.
bool Bar_Align_Row(int16_t id);

// ---- Choosing -----------------------------------------------------------------------------

// Every choice of an item: id is clamped to the bar's items; a change is recorded (under the
// human controller) and performed. reset_flag also resets the warp sliders.
void Bar_JumpToID(bool reset_flag, a_bar targ_bar, int16_t targ_id);
// Performs a choice without recording it.
void Bar_JumpToID2(bool reset_flag, a_bar targ_bar, int16_t targ_id);
// Replay of a stamp choice by its sheet's image id and cell; on the stamp bar sheet 0 is the
// custom stamp. A sheet not installed brings the bar on screen and chooses nothing.
void Bar_JumpToSheet(bool reset_flag, a_bar targ_bar, int16_t targ_sheet, uint8_t targ_offset);
// Replay of a border choice by its sheet's image id and its place in the sheet.
void Bar_JumpToBorderID(int16_t targ_sheet, uint8_t targ_offset);
// The page buttons: the chosen item moves to the same cell of the other page, or to its last.
void Bar_JumpToPrevRow();
void Bar_JumpToNextRow();
// The index button: the item browser on the current bar.
void Ask_Stamp_Category();
// Every ring that can show the current bar shows targ_bar next time.
void Synchronize_Rings(a_bar targ_bar);
// The tag grids' select procedures: the bar at the grid's value comes on screen.
void Tags1_Select();
void Tags2_Select();
void Tags3_Select();
void Tags4_Select();
void Tags5_Select();
void Tags6_Select();
void Tags7_Select();
// Back from the colour dropper to the tool it was taken from.
void Dropper_Jump_Back();
// The stamp a category of canvases starts on.
int16_t Calc_Starting_Stamp(int16_t targ_category);

// ---- The bar's custom item ----------------------------------------------------------------

void Bar_Paint(const Rect *nbounds);
void Bar_MouseDown(const a_mousestroke *stroke);
// The bar's key filter: bar shortcuts, then page and item keys, then a typed number.
bool BarTags_KeyFilter(const a_keystroke &key);
bool Bar_Arrow_KeyFilter(const a_keystroke &key);
// The index button's key filter: "I" opens the browser.
bool I_KeyFilter(const a_keystroke &key);
// Shows or removes the selection frame of item id of the current bar.
void Bar_DrawElementFrame(bool hilite, int16_t id);

} // namespace morvel
