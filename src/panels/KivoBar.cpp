/*
 * Lays out, draws and operates the bar of choices, one page of cells at a time. Each bar has a
 * descriptor in gs.bard holding its item range, cell layout and first item on show. Bar_Init sets
 * the ranges, then Bar_Calc_All_Desc fits the cells to the bar's area; paging and hit testing need
 * both. Clicks and keys go through Bar_JumpToID, which clamps and records the choice and passes it
 * to Bar_JumpToID2 to apply. Many helpers work on g.dv.curr_bar, so the bar must be switched
 * before they are called.
 */
#include "panels/KivoBar.h"

#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "history/KivoHist.h"
#include "paint/KivoBord.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoGrad.h"
#include "paint/KivoStam.h"
#include "paint/KivoSten.h"
#include "paint/KivoText.h"
#include "paint/SysFont.h"
#include "paint/SysTrack.h"
#include "panels/KivoBrow.h"
#include "panels/KivoDelt.h"
#include "panels/KivoIntf.h"
#include "panels/KivoStus.h"
#include "panels/KivoSwat.h"
#include "sound/SysSound.h"

#include <algorithm>
#include <cctype>

namespace morvel {

namespace {

constexpr int16_t ALPHABET_WIDE_AREA = 572;

// The reference is bound to the bar current at the call; after a bar change it still names the old
// descriptor.
a_bar_row_desc &Curr() {
    return gs.bard[g.dv.curr_bar];
}

// An empty range such as 1 to 0 counts 0 items.
int16_t Count(const a_bar_row_desc &d) {
    return int16_t(d.last_id - d.first_id + 1);
}

void Null_Select() {}

// ---- Descriptors ------------------------------------------------------------------------

struct a_bar_init {
    // Draws one item in its cell; with null, Bar_Paint leaves only the background.
    a_bar_draw_proc drawproc;
    // Run by Bar_JumpToID2 after the selection is stored, so it can read the new item from there.
    a_bar_select_proc selectproc;
    // Bar_Paint compares this with the fill in use to decide whether the selected item gets its
    // frame.
    a_fill_kind fill_kind;
    a_stamp_set stampset;
    // Whether the bar marks a selected item. Bar_Init also copies it to resetsliders, so a click
    // on such a bar resets the sliders unless the option key is held.
    bool showselect;
};

// Choosing a letter needs nothing more than the choice.
const a_bar_init BAR_INIT[NBARS] = {
    {nullptr, Null_Select, CANVAS_FILL, NULL_STAMPSET, false},                   // EMPTY_BAR
    {Stamp_DrawElement, Stamp_Select, STAMP_FILL, STAMP_STAMPSET, true},         // STAMP_BAR
    {Palette_DrawElement, Palette_Select, COLOR_FILL, NULL_STAMPSET, true},      // PALETTE_BAR
    {Pattern_DrawElement, Pattern_Select, PATTERN_FILL, PATTERN_STAMPSET, true}, // PATTERN_BAR
    {Gradient_DrawElement, Gradient_Select, GRADIENT_FILL, NULL_STAMPSET, true}, // GRADIENT_BAR
    {Border_DrawElement, Border_Select, BORDER_FILL, BORDER_STAMPSET, true},     // BORDER_BAR
    {Text_DrawElement, Text_Select, TEXT_FILL, NULL_STAMPSET, true},             // FONT_BAR
    {Stencil_DrawElement, Null_Select, CANVAS_FILL, NULL_STAMPSET, false},       // STENCIL_BAR
    {Stamp_DrawElement, Null_Select, STAMP_FILL, ALPHABET_STAMPSET, true},       // ALPHABET_BAR
};

void Set_Ids(a_bar bar, int16_t first, int16_t last) {
    gs.bard[bar].first_id = first;
    gs.bard[bar].last_id = last;
}

// ---- Drawing ----------------------------------------------------------------------------

template <typename F> void With_Bar_Port(F &&draw) {
    // Draws nothing when the layout has no bar item.
    a_window *win;
    Rect b;
    if (Custom_Get_Info(CUSTOM_BAR, win, b)) With_Window_Port(win, draw);
}

void Misc_Fore(a_palx_cat cat) {
    ForeColor(INDEX_COLOR_CODE + MiscColors[cat]);
}

void Frame_Cell(const Rect &r) {
    PenNormal();
    Misc_Fore(PALX_BAR_LINE);
    FrameRect(r);
}

// ---- Recording --------------------------------------------------------------------------

// The image id of the sheet holding item id of a stamp set, and the item's cell in it; sheet 0
// for the custom stamp, item 0 of the stamp bar.
int16_t Sheet_Of(a_stamp_set set, int16_t id, uint8_t &offset) {
    int16_t cell = 0;
    const a_msheet *sheet = id > 0 ? Stamp_Find_Sheet(set, id, cell) : nullptr;
    offset = uint8_t(cell);
    return sheet ? sheet->pixt.id : 0;
}

// Writes one of three record forms. Borders and stamps are stored as a sheet's id and a cell in
// it, because a number in a merged table depends on the sheets placed before it. Bar_JumpToSheet
// and Bar_JumpToBorderID turn such pairs back into item numbers.
void Record_Jump(bool reset_flag, a_bar bar, int16_t id) {
    const a_bar_row_desc &d = gs.bard[bar];
    if (d.stampset == BORDER_STAMPSET) {
        const a_mbord &bord = merged_bord.bords[size_t(id)];
        return History_Put(OP_JUMP_BORDER,
                           {Hist_Int(bord.bord.id), Hist_Char(uint8_t(bord.offset))});
    }
    if (d.stampset != NULL_STAMPSET) {
        uint8_t offset = 0;
        int16_t sheet = Sheet_Of(d.stampset, id, offset);
        return History_Put(OP_JUMP_STAMP, {Hist_Char(reset_flag), Hist_Char(bar), Hist_Int(sheet),
                                           Hist_Char(offset)});
    }
    // Font numbers are positions in this machine's sorted family table, so the identifier made
    // from the name is stored instead.
    int16_t value = bar == PALETTE_BAR ? int16_t(Swap_Index_0_255(uint8_t(id)))
                    : bar == FONT_BAR  ? FamilyX_To_ID(id)
                                       : id;
    History_Put(OP_JUMP_BAR, {Hist_Char(reset_flag), Hist_Char(bar), Hist_Int(value)});
}

// ---- Keys -------------------------------------------------------------------------------

constexpr uint8_t VK_PAGE_UP = 33;
constexpr uint8_t VK_PAGE_DOWN = 34;
constexpr uint8_t VK_END_KEY = 35;
constexpr uint8_t VK_HOME_KEY = 36;
constexpr uint8_t VK_LEFT_KEY = 37;
constexpr uint8_t VK_UP_KEY = 38;
constexpr uint8_t VK_RIGHT_KEY = 39;
constexpr uint8_t VK_DOWN_KEY = 40;

a_bar Shortcut_Bar(uint8_t ch) {
    // ch is unsigned, which keeps it in the range std::toupper accepts.
    switch (std::toupper(ch)) {
    case 'A':
        return ALPHABET_BAR;
    case 'C':
        return PALETTE_BAR;
    case 'F':
        return FONT_BAR;
    case 'G':
        return GRADIENT_BAR;
    case 'P':
        return PATTERN_BAR;
    case 'S':
        return STAMP_BAR;
    default:
        return EMPTY_BAR;
    }
}

// Brings bar on screen through the current ring's tag grid.
void Click_Tag_Of(a_bar bar) {
    a_grid_enum grid;
    const a_tag_bars *bars;
    if (!Ring_Tags(g.dv.curr_ring, grid, bars)) Internal_Error();
    // The position in the tag list is also the grid's cell number: Tags_Select uses the grid's
    // value to index the same list. A bar that the ring's list lacks is an internal error, so
    // Shortcut_Key tests the ring's capability first.
    uint8_t k = 0;
    while (k < bars->n && bars->bars[k] != bar) ++k;
    if (k == bars->n) Internal_Error();
    Grid_Click(grid, k);
}

bool Shortcut_Key(uint8_t ch) {
    a_bar bar = Shortcut_Bar(ch);
    if (bar == EMPTY_BAR) return false;
    // The key counts as handled even when the bar is already on show or is refused with a sound,
    // so later filters do not see it.
    if (bar == g.dv.curr_bar) return true;
    if (gs.ring_capability[g.dv.curr_ring] & Bar_Bit(bar))
        Click_Tag_Of(bar);
    else
        Sound_Effect(128);
    return true;
}

// The item a typed character picks on the standard letter sheet; 0 for none.
int16_t Letter_Number(uint8_t ch) {
    if (ch >= 'a' && ch <= 'z') return int16_t(ch - 'a' + 1);
    if (ch >= 'A' && ch <= 'Z') return int16_t(ch - 'A' + 27);
    if (ch >= '0' && ch <= '9') return int16_t(ch - '0' + 53);
    switch (ch) {
    case '?':
        return 63;
    case '!':
        return 64;
    case '$':
        return 67;
    case '%':
        return 70;
    case '-':
        return 71;
    case '+':
        return 72;
    case '"':
        return 73;
    case '\'':
        return 75;
    case '(':
        return 77;
    case ')':
        return 78;
    default:
        return 0;
    }
}

void Jump_With_Sound(int16_t id) {
    Sound_Effect(130);
    Bar_JumpToID(true, g.dv.curr_bar, id);
}

// A page key: the page button when it is placed, else a row up or down on a bar of several rows.
bool Page_Key(a_oneshot_enum button, int16_t rows) {
    a_bar_row_desc &d = Curr();
    if (g_oneshots[button].basic.nodex) {
        OneShot_Click(button);
        return true;
    }
    if (d.ncells_v <= 1) return false;
    // One row is ncells_h items: with 10 cells across, going up from item 14 picks item 4. A
    // target outside the bar is clamped by Bar_JumpToID.
    Bar_JumpToID(true, g.dv.curr_bar,
                 int16_t(g.sv.bar_selection[g.dv.curr_bar] + rows * d.ncells_h));
    return true;
}

// Removes the frame of old and draws the frame of id while the page stays.
void Move_Frame(a_bar bar, int16_t old, int16_t id, bool row_changed) {
    // A changed page is repainted whole by Bar_JumpToID2, so single frames would be wasted there.
    bool frames = (gs.controller == HUMAN || gs.controller == GHOST) && !row_changed;
    // The old frame goes first. Neighbouring cells share the margin between them, so erasing it
    // later would cut into the new frame.
    if (frames) Bar_DrawElementFrame(false, old);
    g.sv.bar_selection[bar] = id;
    if (frames) Bar_DrawElementFrame(true, id);
}

void Turn_Page_And_Keep_Cell(void (*turn)(), void (*back)()) {
    a_bar_row_desc &d = Curr();
    // The selection's place on the page, which may fall outside it when another page is on show;
    // the clamp below then brings it into range.
    int16_t k = int16_t(g.sv.bar_selection[g.dv.curr_bar] - d.rowstart_id);
    turn();
    // The last page can be short. With items 1 to 25 and 10 a page, item 18 has k = 7; the page
    // from 21 allows at most 4, so the target is item 25.
    k = std::max<int16_t>(0, std::min<int16_t>(k, int16_t(d.last_id - d.rowstart_id)));
    int16_t target = int16_t(d.rowstart_id + k);
    // The page is put back so that Bar_JumpToID makes the real turn: Bar_Align_Row then sees a
    // changed page, and the bar is repainted.
    back();
    Bar_JumpToID(true, g.dv.curr_bar, target);
}

// Turns one page, wrapping at the ends. A bar that marks a selection moves it along with the page,
// while other bars just turn and repaint. back must undo turn, as Turn_Page_And_Keep_Cell relies
// on it.
void Jump_Row(void (*turn)(), void (*back)()) {
    a_bar_row_desc &d = Curr();
    if (d.nrows > 1) {
        if (d.showselect) {
            Turn_Page_And_Keep_Cell(turn, back);
        } else {
            turn();
            Custom_Inval(CUSTOM_BAR);
        }
    }
    Pointer().Discard_Clicks(); // fast repeated clicks do not pile up page turns
    BarJump_Flush();
}

void Tags_Select(a_grid_enum grid, const a_tag_bars &bars) {
    a_bar b = bars.bars[g.sv.grid_vals[grid]];
    SV_Set_Enum(SV_CURR_BAR, b);
    Synchronize_Rings(b);
}

} // namespace

// ---- Layout -----------------------------------------------------------------------------

bool Ring_Tags(a_ring_kind ring, a_grid_enum &grid, const a_tag_bars *&bars) {
    struct a_ring_tags {
        a_ring_kind ring;
        a_grid_enum grid;
        // A pointer to a member, so the static table names a tag list without holding an address
        // in gs; it is applied to gs when a ring matches.
        a_tag_bars a_staticinfo_rec::*bars;
    };
    static constexpr a_ring_tags RING_TAGS[] = {
        {BRUSH_RING, TAGS1_GRID, &a_staticinfo_rec::tags1_bars},
        {FRAME_RING, TAGS2_GRID, &a_staticinfo_rec::tags2_bars},
        {AREA_RING, TAGS3_GRID, &a_staticinfo_rec::tags3_bars},
        {TEXT_RING, TAGS4_GRID, &a_staticinfo_rec::tags4_bars},
        {ALPHABET_RING, TAGS5_GRID, &a_staticinfo_rec::tags5_bars},
        {SPRAY_RING, TAGS6_GRID, &a_staticinfo_rec::tags6_bars},
        {FOVAL_RING, TAGS7_GRID, &a_staticinfo_rec::tags7_bars},
    };
    for (const a_ring_tags &rt : RING_TAGS)
        if (rt.ring == ring) {
            grid = rt.grid;
            bars = &(gs.*rt.bars);
            return true;
        }
    // A ring without tags leaves grid and bars unset, so callers must test the result.
    return false;
}

// Needs the merged stamp, gradient and border tables filled beforehand, since their totals become
// the item ranges. The stamp range starts at 0 to make room for the custom stamp.
void Bar_Init() {
    int16_t first_font, last_font;
    Count_FOND(first_font, last_font);
    Set_Ids(EMPTY_BAR, 0, 0);
    Set_Ids(STAMP_BAR, 0, merged_stam[STAMP_STAMPSET].total);
    Set_Ids(PALETTE_BAR, 0, 255);
    Set_Ids(PATTERN_BAR, 1, merged_stam[PATTERN_STAMPSET].total);
    // Without gradients the range is 0 to 0, not the empty range 1 to 0.
    Set_Ids(GRADIENT_BAR, merged_grad.ngrads ? 1 : 0, int16_t(merged_grad.ngrads));
    Set_Ids(BORDER_BAR, 1, int16_t(merged_bord.nbords));
    Set_Ids(FONT_BAR, first_font, last_font);
    Set_Ids(STENCIL_BAR, 0, 255);
    Set_Ids(ALPHABET_BAR, 1, merged_stam[ALPHABET_STAMPSET].total);
    for (int b = 0; b < NBARS; ++b) {
        a_bar_row_desc &d = gs.bard[b];
        const a_bar_init &bi = BAR_INIT[b];
        d.drawproc = bi.drawproc;
        d.selectproc = bi.selectproc;
        d.fill_kind = bi.fill_kind;
        d.stampset = bi.stampset;
        d.showselect = d.resetsliders = bi.showselect;
        d.rowstart_id = d.first_id;
    }
}

void Bar_Stop() {
    Stamp_Stop();
}

// Fits cells into the bar in one of two ways: with fixednum, H and V are numbers of cells and the
// size follows; otherwise they are a cell size and the number follows. An area of 602 by 112 with
// margin 2 and cells of 51 by 53 leaves 600 by 110, which holds 11 by 2 cells, 22 a page.
void Calc_Desc(a_bar_row_desc &d, const Rect &bar_bounds, int16_t margin, bool fixednum,
               bool addcell, int16_t H, int16_t V, int16_t allow) {
    d.cell_margin = margin;
    // One margin is taken off in advance because n cells have n + 1 margins around them; each cell
    // then accounts for one.
    Point avail{int16_t(Rect_Width(bar_bounds) - margin - allow),
                int16_t(Rect_Height(bar_bounds) - margin)};
    if (fixednum) {
        d.ncells_h = H, d.ncells_v = V;
        d.cell_h = int16_t(avail.h / H - margin);
        d.cell_v = int16_t(avail.v / V - margin);
    } else {
        d.cell_h = H, d.cell_v = V;
        d.ncells_h = int16_t(avail.h / (H + margin));
        d.ncells_v = int16_t(avail.v / (V + margin));
    }
    Point leftover{int16_t(avail.h - (d.cell_h + margin) * d.ncells_h),
                   int16_t(avail.v - (d.cell_v + margin) * d.ncells_v)};
    // Shares spare pixels among the cells. In the example above 17 are left across 11 cells, so
    // each grows by 1 to 52 and 6 remain, giving an indent of 3.
    if (addcell && d.ncells_h > 0 && d.ncells_v > 0) {
        Point grow{int16_t(leftover.h / d.ncells_h), int16_t(leftover.v / d.ncells_v)};
        d.cell_h = int16_t(d.cell_h + grow.h);
        d.cell_v = int16_t(d.cell_v + grow.v);
        leftover.h = int16_t(leftover.h - d.ncells_h * grow.h);
        leftover.v = int16_t(leftover.v - d.ncells_v * grow.v);
    }
    d.cell_indent = Point{int16_t(leftover.h / 2), int16_t(leftover.v / 2)};
    d.ncells_tot = int16_t(d.ncells_h * d.ncells_v);
    // Rounded up so that a short last page counts: 50 items at 22 a page need 3. With no room for
    // a cell it is 0, which keeps Jump_Row from turning pages.
    d.nrows = d.ncells_tot ? int16_t((Count(d) + d.ncells_tot - 1) / d.ncells_tot) : 0;
}

void Bar_Calc_All_Desc(const Rect &bar_bounds) {
    a_bar_row_desc *d = gs.bard;
    Calc_Desc(d[STAMP_BAR], bar_bounds, 2, false, true, 51, 53, 0);
    Calc_Desc(d[PALETTE_BAR], bar_bounds, 0, true, true, 52, 5, 0);
    Calc_Desc(d[PATTERN_BAR], bar_bounds, 2, false, true, 51, 53, 0);
    Calc_Desc(d[GRADIENT_BAR], bar_bounds, 2, false, true, 51, 53, 0);
    Calc_Desc(d[BORDER_BAR], bar_bounds, 2, false, true, 125, 53, 0);
    Calc_Desc(d[FONT_BAR], bar_bounds, 2, false, true, 180, 16, 0);
    Calc_Desc(d[STENCIL_BAR], bar_bounds, 0, true, true, 52, 5, 0);
    // The wide form shows 52 items a page and the narrow one 26.
    bool wide = Rect_Width(bar_bounds) > ALPHABET_WIDE_AREA;
    Calc_Desc(d[ALPHABET_BAR], bar_bounds, 1, true, true, wide ? 26 : 13, 2, 0);
    // A new page size moves the page boundaries, so the stamp page is found again from the
    // selected item.
    Bar_Find_Row_Containing(STAMP_BAR, g.sv.bar_selection[STAMP_BAR]);
}

void Bar_CellToRect(int16_t cellx, int16_t celly, Rect &r) {
    a_window *win;
    Rect b;
    if (!Custom_Get_Info(CUSTOM_BAR, win, b)) {
        r = Rect{0, 0, 0, 0};
        return;
    }
    const a_bar_row_desc &d = Curr();
    int16_t m = d.cell_margin;
    // Each step is a cell plus one margin. With indent 3, b.left 10, margin 2 and cells 52 wide,
    // cell 2 starts at 3 + 10 + 2 + 54 * 2 = 123.
    r.left = int16_t(d.cell_indent.h + b.left + m + (d.cell_h + m) * cellx);
    r.top = int16_t(d.cell_indent.v + b.top + m + (d.cell_v + m) * celly);
    r.right = int16_t(r.left + d.cell_h);
    r.bottom = int16_t(r.top + d.cell_v);
}

// False when the item is outside the bar or not on the page on show; the cell is then left
// untouched. With 11 cells across and a page from 23, item 36 has k = 13 and sits in cell 2, 1.
bool Bar_IDToCell(int16_t id, int16_t &cellx, int16_t &celly) {
    const a_bar_row_desc &d = Curr();
    int16_t k = int16_t(id - d.rowstart_id);
    if (k < 0 || k >= d.ncells_tot || id < d.first_id || id > d.last_id) return false;
    cellx = int16_t(k % d.ncells_h);
    celly = int16_t(k / d.ncells_h);
    return true;
}

// Writes id even when it returns false, as for the blank cells after the last item, so the result
// must be tested before id is used.
bool Bar_CellToID(int16_t cellx, int16_t celly, int16_t &id) {
    const a_bar_row_desc &d = Curr();
    id = int16_t(d.rowstart_id + d.ncells_h * celly + cellx);
    return id >= d.first_id && id <= d.last_id;
}

// The number of the page on show, counted from 1: with first_id 1 and 22 cells, a page from 23 is
// page 2.
int16_t Bar_CalcSequence() {
    const a_bar_row_desc &d = Curr();
    return d.ncells_tot ? int16_t((d.rowstart_id - d.first_id) / d.ncells_tot + 1) : 1;
}

bool Is_Mouse_In_Element(Point mouse, int16_t &id) {
    const a_bar_row_desc &d = Curr();
    for (int16_t y = 0; y < d.ncells_v; ++y)
        for (int16_t x = 0; x < d.ncells_h; ++x) {
            int16_t cell_id;
            if (!Bar_CellToID(x, y, cell_id)) continue;
            Rect r;
            Bar_CellToRect(x, y, r);
            // The negative inset grows the cell over its margins, so a click in a gap still picks
            // an item. Neighbours overlap there, and the first in reading order wins.
            InsetRect(r, int16_t(-d.cell_margin), int16_t(-d.cell_margin));
            if (PtInRect(mouse, r)) {
                id = cell_id;
                return true;
            }
        }
    return false;
}

// Page starts lie at first_id plus whole pages. From 0 with 22 a page, item 50 gives 44. An item
// outside the bar gives the first page.
void Bar_Find_Row_Containing(a_bar targ_bar, int16_t id) {
    a_bar_row_desc &d = gs.bard[targ_bar];
    d.rowstart_id = d.first_id;
    if (id < d.first_id || id > d.last_id || d.ncells_tot <= 0) return;
    while (id >= d.rowstart_id + d.ncells_tot)
        d.rowstart_id = int16_t(d.rowstart_id + d.ncells_tot);
}

void Bar_NextRow() {
    a_bar_row_desc &d = Curr();
    // Without cells the page start would not move, and the loop in Bar_Align_Row would not end.
    if (d.ncells_tot == 0) Internal_Error();
    d.rowstart_id = int16_t(d.rowstart_id + d.ncells_tot);
    if (d.rowstart_id > d.last_id) d.rowstart_id = d.first_id;
}

void Bar_PrevRow() {
    a_bar_row_desc &d = Curr();
    if (d.ncells_tot == 0) Internal_Error();
    d.rowstart_id = int16_t(d.rowstart_id - d.ncells_tot);
    if (d.rowstart_id >= d.first_id) return;
    // Going back from the first page wraps to the start of the last one. Items 1 to 25 at 10 a
    // page leave 5, so it starts at 21; items 1 to 20 leave 0, taken as a full page, so it starts
    // at 11.
    int16_t rem = int16_t(Count(d) % d.ncells_tot);
    if (rem == 0) rem = d.ncells_tot;
    d.rowstart_id = int16_t(d.last_id - (rem - 1));
}

// Turns pages until item id is on show and tells whether the page changed. It works on the current
// bar, so Bar_JumpToID2 switches bars before calling it.
bool Bar_Align_Row(int16_t id) {
    a_bar_row_desc &d = Curr();
    if (id < d.first_id || id > d.last_id) return false;
    int16_t old = d.rowstart_id;
    while (d.rowstart_id > id && d.rowstart_id > d.first_id) Bar_PrevRow();
    while (d.rowstart_id + d.ncells_tot - 1 < id) Bar_NextRow();
    bool changed = d.rowstart_id != old;
    a_window *win;
    Rect b;
    if (gs.controller == GHOST && Custom_Get_Info(CUSTOM_BAR, win, b)) {
        // Painted at once, not just marked for repainting, so that the ghost's cursor travels to
        // an item already visible in its cell.
        if (changed) Custom_Paint(CUSTOM_BAR);
        int16_t cx, cy;
        if (!Bar_IDToCell(id, cx, cy)) Internal_Error();
        Rect r;
        Bar_CellToRect(cx, cy, r);
        Ghost_CursorToRect(win, r);
        Sound_Effect(133);
    }
    return changed;
}

// ---- Choosing ---------------------------------------------------------------------------

void Bar_JumpToID(bool reset_flag, a_bar targ_bar, int16_t targ_id) {
    const a_bar_row_desc &d = gs.bard[targ_bar];
    int16_t id = targ_id;
    // A missing item can come from a recording made with other resources, so it is accepted during
    // playback but is an internal error for a human.
    if (id == BAR_NOT_FOUND) {
        if (gs.controller == HUMAN) Internal_Error();
    } else {
        id = std::max(d.first_id, std::min(id, d.last_id)); // an empty bar keeps its first id
    }
    bool bar_changed = g.dv.curr_bar != targ_bar;
    bool item_changed = g.sv.bar_selection[targ_bar] != id;
    g.dv.stamp_anix_spent = false;
    if (bar_changed || item_changed) {
        // Recorded only for a human's own choice, so playback does not add to the history it is
        // reading. Choosing the current item again records nothing.
        if (gs.controller == HUMAN && !t.status_tracking) Record_Jump(reset_flag, targ_bar, id);
        Bar_JumpToID2(reset_flag, targ_bar, id);
    }
    BarJump_Flush();
}

// Applies a choice without clamping or recording it. The order matters: the bar is switched first,
// then its page is aligned, then the frame and selection move, and the select procedure runs last
// on the stored item. With BAR_NOT_FOUND only the bar changes, and the selection stays.
void Bar_JumpToID2(bool reset_flag, a_bar targ_bar, int16_t targ_id) {
    // A painting made at another user level may choose in a bar the tool of this level does not
    // offer (a font where this level has letters): the choice is kept for when that bar shows.
    if (gs.controller != HUMAN && !(gs.ring_capability[g.dv.curr_ring] & Bar_Bit(targ_bar))) {
        if (targ_id != BAR_NOT_FOUND) g.sv.bar_selection[targ_bar] = targ_id;
        return;
    }
    bool bar_changed = g.dv.curr_bar != targ_bar;
    bool row_changed = false;
    if (bar_changed) SV_Set_Enum(SV_CURR_BAR, targ_bar);
    if (targ_bar != EMPTY_BAR && targ_id != BAR_NOT_FOUND) {
        row_changed = Bar_Align_Row(targ_id);
        const a_bar_row_desc &d = gs.bard[targ_bar];
        if (d.showselect) {
            Move_Frame(targ_bar, g.sv.bar_selection[targ_bar], targ_id, row_changed);
            if (d.selectproc) d.selectproc();
        }
        if (g.dv.fill_kind == COLOR_FILL && gs.controller == HUMAN)
            Custom_Paint(CUSTOM_SWATCH);
        else
            Swatch_PostUpdate();
    }
    // GHOST2 and STEALTH are listed because Move_Frame draws no frames for them; their new
    // selection appears through the repaint.
    if (bar_changed || row_changed || gs.controller == GHOST2 || gs.controller == STEALTH)
        Custom_Inval(CUSTOM_BAR);
    if (reset_flag) Warp_Slider_Default();
}

// Finds the item from the sheet and cell that Record_Jump stored. With a sheet whose first_id is
// 40, offset 2 is item 42. A sheet that is not loaded leaves BAR_NOT_FOUND, so the bar is shown
// without a new choice.
void Bar_JumpToSheet(bool reset_flag, a_bar targ_bar, int16_t targ_sheet, uint8_t targ_offset) {
    int16_t id = BAR_NOT_FOUND;
    if (targ_bar == STAMP_BAR && targ_sheet == 0) {
        id = 0;
    } else {
        const a_msheet_table &table = merged_stam[gs.bard[targ_bar].stampset];
        for (uint16_t s = 1; s <= table.nsheets && id == BAR_NOT_FOUND; ++s)
            if (table.sheets[s].pixt.id == targ_sheet)
                id = int16_t(table.sheets[s].first_id + targ_offset);
    }
    Bar_JumpToID2(reset_flag, targ_bar, id);
}

// Borders are matched one by one on id and offset, as each entry carries its own pair. Entries
// count from 1.
void Bar_JumpToBorderID(int16_t targ_sheet, uint8_t targ_offset) {
    for (uint16_t k = 1; k <= merged_bord.nbords; ++k) {
        const a_mbord &b = merged_bord.bords[k];
        if (b.bord.id == targ_sheet && b.offset == targ_offset)
            return Bar_JumpToID(false, BORDER_BAR, int16_t(k));
    }
    Bar_JumpToID(false, BORDER_BAR, BAR_NOT_FOUND);
}

void Bar_JumpToPrevRow() {
    Jump_Row(Bar_PrevRow, Bar_NextRow);
}

void Bar_JumpToNextRow() {
    Jump_Row(Bar_NextRow, Bar_PrevRow);
}

void Ask_Stamp_Category() {
    a_bar bar = g.dv.curr_bar;
    int16_t id = g.sv.bar_selection[bar];
    if (Browser_Choose(id)) Bar_JumpToID(true, bar, id);
}

// Changes each ring that offers the bar now on show, not each ring that offers targ_bar.
// Tags_Select switches the bar first, so there the two are the same.
void Synchronize_Rings(a_bar targ_bar) {
    for (int r = 0; r < NRINGS; ++r)
        if (gs.ring_capability[r] & Bar_Bit(g.dv.curr_bar)) g.dv.bar_in_ring[r] = targ_bar;
}

void Tags1_Select() {
    Tags_Select(TAGS1_GRID, gs.tags1_bars);
}
void Tags2_Select() {
    Tags_Select(TAGS2_GRID, gs.tags2_bars);
}
void Tags3_Select() {
    Tags_Select(TAGS3_GRID, gs.tags3_bars);
}
void Tags4_Select() {
    Tags_Select(TAGS4_GRID, gs.tags4_bars);
}
void Tags5_Select() {
    Tags_Select(TAGS5_GRID, gs.tags5_bars);
}
void Tags6_Select() {
    Tags_Select(TAGS6_GRID, gs.tags6_bars);
}
void Tags7_Select() {
    Tags_Select(TAGS7_GRID, gs.tags7_bars);
}

void Dropper_Jump_Back() {
    Synchronize_Rings(PALETTE_BAR);
    if (gs.controller == HUMAN) Grid_Click(TOOL_GRID, g.dv.dropper_jump);
}

int16_t Calc_Starting_Stamp(int16_t targ_category) {
    const a_msheet_table &table = merged_stam[STAMP_STAMPSET];
    for (uint16_t s = 1; s <= table.nsheets; ++s) {
        const a_msheet &sheet = table.sheets[s];
        if (sheet.category == targ_category && sheet.jump_offset != 0)
            return int16_t(sheet.first_id + sheet.jump_offset - 1);
    }
    return 1;
}

// ---- The bar's custom item --------------------------------------------------------------

void Bar_Paint(const Rect *nbounds) {
    const a_bar_row_desc &d = Curr();
    PenNormal();
    Misc_Fore(PALX_DEAD);
    // Clears the whole area first, as cells after the last item are skipped below and would keep
    // the previous page's pictures.
    PaintRect(*nbounds);
    if (!d.drawproc) return;
    a_watch_cursor busy;
    for (int16_t y = 0; y < d.ncells_v; ++y)
        for (int16_t x = 0; x < d.ncells_h; ++x) {
            int16_t id;
            if (!Bar_CellToID(x, y, id)) continue;
            Rect r;
            Bar_CellToRect(x, y, r);
            d.drawproc(id, r);
            if (g.dv.curr_bar == STAMP_BAR) Frame_Cell(r);
        }
    // The frame is shown only while this bar's kind of fill is in use, with the text tool as the
    // exception.
    if (g.dv.fill_kind == d.fill_kind || g.dv.tool_net == TEXT_TOOL)
        Bar_DrawElementFrame(true, g.sv.bar_selection[g.dv.curr_bar]);
}

void Bar_DrawElementFrame(bool hilite, int16_t id) {
    const a_bar_row_desc &d = Curr();
    int16_t cx, cy;
    if (!d.showselect || !Bar_IDToCell(id, cx, cy)) return;
    With_Bar_Port([&] {
        Rect r;
        Bar_CellToRect(cx, cy, r);
        PenNormal();
        int16_t m = d.cell_margin;
        // Without a margin the frame lies on the picture itself, so removing it means drawing the
        // item again. With a margin it lies in the gap, and painting it in the background colour
        // is enough.
        if (m == 0 && !hilite) {
            if (d.drawproc) d.drawproc(id, r);
        } else if (m == 0) {
            Misc_Fore(PALX_BAR_FRAME);
            FrameRect(r);
            InsetRect(r, 1, 1);
            Misc_Fore(PALX_DEAD);
            FrameRect(r);
        } else {
            InsetRect(r, int16_t(-m), int16_t(-m));
            // The pen is as thick as the margin, so the frame fills the gap round the cell and
            // does not touch the picture.
            PenSize(m, m);
            Misc_Fore(hilite ? PALX_BAR_FRAME : PALX_DEAD);
            FrameRect(r);
        }
        PenNormal();
    });
}

void Bar_MouseDown(const a_mousestroke *stroke) {
    a_window *win = stroke->window;
    Point pt{int16_t(stroke->gmouse.h - win->frame.left),
             int16_t(stroke->gmouse.v - win->frame.top)};
    int16_t id;
    if (!Is_Mouse_In_Element(pt, id)) return;
    BarJump_Flush();
    // Stencils are dragged off the bar and not selected, so the press goes to their tracker.
    if (g.dv.curr_bar == STENCIL_BAR) return Stencil_Track(id);
    Sound_Effect(133);
    // Holding the option key keeps the slider settings.
    Bar_JumpToID(Curr().resetsliders && !stroke->optionkey, g.dv.curr_bar, id);
    if (g.dv.tool_net == DROPPER_TOOL) Dropper_Jump_Back();
}

// The first filter that takes the key ends the search. Bar shortcuts come first, so their letters
// do not reach the letter table by this way.
bool BarTags_KeyFilter(const a_keystroke &key) {
    if (Shortcut_Key(key.charcode)) return true;
    return Bar_Arrow_KeyFilter(key) || Info_KeyFilter(key);
}

bool Bar_Arrow_KeyFilter(const a_keystroke &key) {
    const a_bar_row_desc &d = Curr();
    bool shifted = key.shiftkey && !key.controlkey;
    int16_t chosen = g.sv.bar_selection[g.dv.curr_bar];
    uint8_t ch = key.charcode;
    // Key codes 33 to 40 are also the characters '!' to '(', so vk and ch must not be mixed up: a
    // typed '(' is not the down key.
    uint8_t vk = key.virtcode;
    if (vk == VK_PAGE_UP || ch == '[' || (shifted && vk == VK_UP_KEY))
        return Page_Key(BAR_PREV_BUTTON, -1);
    if (vk == VK_PAGE_DOWN || ch == ']' || (shifted && vk == VK_DOWN_KEY))
        return Page_Key(BAR_NEXT_BUTTON, 1);
    if (shifted && d.showselect && (vk == VK_LEFT_KEY || vk == VK_RIGHT_KEY)) {
        // Stepping past either end is clamped to the item already selected, so nothing changes but
        // the sound still plays.
        Jump_With_Sound(int16_t(chosen + (vk == VK_LEFT_KEY ? -1 : 1)));
        return true;
    }
    // Home works on every bar, while the brace needs a bar that marks its selection.
    if (vk == VK_HOME_KEY || (ch == '{' && d.showselect)) {
        Jump_With_Sound(d.first_id);
        return true;
    }
    if (vk == VK_END_KEY || (ch == '}' && d.showselect)) {
        Jump_With_Sound(d.last_id);
        return true;
    }
    // The letter table follows the standard layout of a single letter sheet.
    if (g.dv.curr_bar == ALPHABET_BAR && merged_stam[ALPHABET_STAMPSET].nsheets == 1) {
        int16_t number = Letter_Number(ch);
        // An unknown character is left for the next filter.
        if (number == 0) return false;
        Bar_JumpToID(true, ALPHABET_BAR, number);
        return true;
    }
    return false;
}

bool I_KeyFilter(const a_keystroke &key) {
    if (key.charcode != 'I' && key.charcode != 'i') return false;
    Ask_Stamp_Category();
    return true;
}

} // namespace morvel
