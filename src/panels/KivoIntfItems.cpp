/*
 * Turns clicks and value changes on grids, toggles, one-shots and sliders into recorded, animated
 * and sounded changes of the values in g.sv or in state variables, and repaints the items. The
 * click and set functions record under HUMAN or glide the ghost under GHOST first, and only then
 * change the value or run the item's procedure. Painting and invalidation look the item up in the
 * tree on screen and do nothing when it is not shown, while the value still changes. The
 * controller also decides the feedback: STEALTH drops sounds and flashes, and its grid and toggle
 * paints become invalidations.
 */
#include "panels/KivoIntf.h"

#include "app/SysLoop.h"
#include "graphics/Quickdraw.h"
#include "history/KivoHist.h"
#include "paint/KivoDef.h"
#include "panels/KivoDelt.h"
#include "panels/KivoIntfNode.h"
#include "sound/SysSound.h"

#include <algorithm>

namespace morvel {

namespace {

constexpr uint32_t FLASH_TICKS = 3;

// Dim cells fall into the unhilited pass, since only HILITE_BUTTON counts as hilited here.
void Paint_Grid_Cells(a_grid_enum gridx, bool hilited) {
    const a_grid_item &grid = g_grid[gridx];
    int16_t ncells = int16_t(grid.grid_ncells.h * grid.grid_ncells.v);
    for (int16_t k = 0; k < ncells; ++k)
        if ((Grid_Get_State(gridx, k) == HILITE_BUTTON) == hilited) Grid_Paint_Element(gridx, k);
}

// ---- Clicks -----------------------------------------------------------------------------

void Ghost_To(const a_node_rec *node, const Rect &r) {
    if (node) Ghost_CursorToRect(node->nowner, r);
}

// Each step of a flash is shown for its time.
void Wait_Ticks(uint32_t ticks) {
    Present_Screen();
    Sleep(ticks);
}

// The node is looked up again on each call, and nothing is drawn when the button is not shown;
// Flash_OneShot still waits in that case.
void Paint_OneShot_State(a_oneshot_enum ix, a_tri_state state) {
    const a_node_rec *node = Shown_Node(g_oneshots[ix].basic);
    if (!node) return;
    With_Window_Port(node->nowner, [&] {
        Draw_State(g_oneshots[ix].basic, state, node->nbounds);
        Immediate_Window_Update(node->nowner);
    });
}

// Blocks while it shows lit, plain and lit for 3 ticks each, 9 in total. The final plain picture
// gets no wait, so the button's action follows at once.
void Flash_OneShot(a_oneshot_enum ix) {
    for (int k = 0; k < 2; ++k) {
        Paint_OneShot_State(ix, HILITE_BUTTON);
        Wait_Ticks(FLASH_TICKS);
        Paint_OneShot_State(ix, PLAIN_BUTTON);
        if (k == 0) Wait_Ticks(FLASH_TICKS);
    }
}

// A press on a button or toggle: recorded under the human controller when the item is
// historical; under visible replay the ghost glides to it first.
void Record_Or_Glide(const a_basic_item &item, a_history_op op, uint8_t ix) {
    if (gs.controller == HUMAN) {
        if (item.historical) History_Put(op, {Hist_Char(ix)});
    } else if (gs.controller == GHOST) {
        if (const a_node_rec *node = Shown_Node(item)) Ghost_To(node, node->nbounds);
    }
}

// A grid's value lives in one of two places, so readers have to come through here instead of
// reading grid_vals directly.
uint8_t Grid_Value(a_grid_enum gridx) {
    const a_grid_item &grid = g_grid[gridx];
    return grid.grid_is_statevar ? SV_Get_Enum(grid.grid_statevarx) : g.sv.grid_vals[gridx];
}

bool Toggle_Value(a_toggle_enum togglex) {
    return g.sv.toggle_vals[togglex];
}

} // namespace

// ---- Icon grids -------------------------------------------------------------------------

void Calc_Grid_Cell(a_grid_enum gridx, int16_t k, Rect &r) {
    // Both cell counts must be above zero because they are divisors. With 4 columns and 3 rows,
    // cell 5 is column 1, row 1 in LRTB and in LRBT, but cell 0 is in the top row for LRTB and in
    // row 2 for LRBT; in TBLR cell 5 is column 1, row 2.
    const a_grid_item &grid = g_grid[gridx];
    int16_t cols = grid.grid_ncells.h, rows = grid.grid_ncells.v, c = 0, row = 0;
    switch (grid.grid_order) {
    case LRTB:
        c = int16_t(k % cols), row = int16_t(k / cols);
        break;
    case TBLR:
        c = int16_t(k / rows), row = int16_t(k % rows);
        break;
    case LRBT:
        c = int16_t(k % cols), row = int16_t(rows - 1 - k / cols);
        break;
    }
    // Cells advance by their size less the border, so neighbours share pixels: width 20 and border
    // 1 put column 1 at 19 to 39 and column 2 at 38 to 58.
    r.left = int16_t((grid.grid_cell.h - grid.grid_border) * c);
    r.top = int16_t((grid.grid_cell.v - grid.grid_border) * row);
    r.right = int16_t(r.left + grid.grid_cell.h);
    r.bottom = int16_t(r.top + grid.grid_cell.v);
}

a_tri_state Grid_Get_State(a_grid_enum gridx, int16_t elementx) {
    const a_grid_item &grid = g_grid[gridx];
    // A grid's own procedure overrides the value entirely; without one, just the cell showing the
    // value is lit.
    if (grid.grid_hiproc) return grid.grid_hiproc(elementx);
    return Grid_Net_Visible(Grid_Value(gridx), gridx) == elementx ? HILITE_BUTTON : PLAIN_BUTTON;
}

int16_t Grid_Net_Visible(int16_t element, a_grid_enum gridx) {
    return gridx == TOOL_GRID && element == ALPHABET_TOOL ? int16_t(TEXT_TOOL) : element;
}

void Grid_Paint_Element(a_grid_enum gridx, int16_t elementx) {
    const a_grid_item &grid = g_grid[gridx];
    const a_node_rec *node = Shown_Node(grid.basic);
    if (!node || elementx < 0 || elementx >= grid.grid_ncells.h * grid.grid_ncells.v) return;
    Rect cell;
    Calc_Grid_Cell(gridx, elementx, cell);
    Rect dst = cell;
    OffsetRect(dst, node->nbounds.left, node->nbounds.top);
    // Under STEALTH the cell is left for a later update, while GHOST2 neither draws nor
    // invalidates it.
    if (gs.controller == STEALTH) return Inval_In(node->nowner, dst);
    if (gs.controller == GHOST2) return;
    a_tri_state state = Grid_Get_State(gridx, elementx);
    if (state == HIDDEN_BUTTON) return;
    Rect src = cell;
    // The picture has the same cell layout as the screen, so one cell rectangle serves both. For
    // src_rect.left 100, src_verh 60 and a cell at 20, the hilited source starts at 100 + 60 + 20
    // = 180.
    OffsetRect(src, int16_t(grid.basic.src_rect.left + state * grid.basic.src_verh),
               grid.basic.src_rect.top);
    With_Window_Port(node->nowner, [&] { Draw_Picture(grid.basic, src, dst); });
}

// Hilited cells go last so that their edges stay on top of the pixels shared with neighbours.
void Grid_Paint(a_grid_enum gridx) {
    Paint_Grid_Cells(gridx, false);
    Paint_Grid_Cells(gridx, true);
}

void Grid_Inval(a_grid_enum gridx) {
    if (const a_node_rec *node = Shown_Node(g_grid[gridx].basic)) Inval_Node(*node);
}

void Grid_Compare(a_grid_enum gridx, uint8_t oldval) {
    const a_grid_item &grid = g_grid[gridx];
    // The value of a grid that is not exclusive is just its last click and does not settle how the
    // cells look, so it is invalidated even when the value is equal.
    if (!grid.grid_exclusive || Grid_Value(gridx) != oldval) Grid_Inval(gridx);
}

void Grid_Click(a_grid_enum gridx, uint8_t newval) {
    a_grid_item &grid = g_grid[gridx];
    if (gs.controller == HUMAN) {
        // Choosing the recorder tool is kept out of the history.
        if (grid.basic.historical && !(gridx == TOOL_GRID && newval == RECORDER_TOOL))
            History_Put(OP_INTF_ICONGRID, {Hist_Char(gridx), Hist_Char(newval)});
    } else if (gs.controller == GHOST) {
        if (const a_node_rec *node = Shown_Node(grid.basic)) {
            Rect r;
            Calc_Grid_Cell(gridx, Grid_Net_Visible(newval, gridx), r);
            OffsetRect(r, node->nbounds.left, node->nbounds.top);
            Ghost_To(node, r);
        }
    }
    if (gs.controller != STEALTH) Sound_Effect(131);
    if (grid.grid_is_statevar) {
        SV_Set_Enum(grid.grid_statevarx, newval);
    } else if (grid.grid_exclusive) {
        uint8_t old = g.sv.grid_vals[gridx];
        // Clicking the current cell again has already been recorded and sounded by now, but it
        // neither repaints nor calls grid_select.
        if (old == newval) return;
        g.sv.grid_vals[gridx] = newval;
        // The new value must be stored before this, because painting asks Grid_Get_State, which
        // would otherwise still light the old cell.
        Grid_Paint_Element(gridx, old);
        Grid_Paint_Element(gridx, newval);
        if (grid.grid_select) grid.grid_select();
    } else {
        // grid_select takes no arguments, so the clicked cell reaches it through grid_vals. There
        // is no test for an equal value: repeating a click repeats the action.
        g.sv.grid_vals[gridx] = newval;
        if (grid.grid_select) grid.grid_select();
    }
}

// ---- Toggles ----------------------------------------------------------------------------

void Toggle_Paint(a_toggle_enum togglex) {
    const a_toggle_item &tog = g_toggles[togglex];
    const a_node_rec *node = Shown_Node(tog.basic);
    if (!node) return;
    if (gs.controller == STEALTH) return Inval_Node(*node);
    if (gs.controller == GHOST2) return;
    With_Window_Port(node->nowner,
                     [&] { Draw_State(tog.basic, Toggle_Value(togglex) ? 1 : 0, node->nbounds); });
}

void Toggle_Inval(a_toggle_enum togglex) {
    if (const a_node_rec *node = Shown_Node(g_toggles[togglex].basic)) Inval_Node(*node);
}

void Toggle_Compare(a_toggle_enum togglex, bool oldval) {
    if (Toggle_Value(togglex) != oldval) Toggle_Inval(togglex);
}

void Toggle_Click(a_toggle_enum togglex) {
    a_toggle_item &tog = g_toggles[togglex];
    Record_Or_Glide(tog.basic, OP_INTF_TOGGLE, togglex);
    if (gs.controller != STEALTH) Sound_Effect(130);
    if (tog.toggle_is_statevar) {
        SV_Set_Bool(tog.toggle_statevarx, !Toggle_Value(togglex));
    } else {
        // The procedure changes the value, so painting has to follow it to show the new state.
        if (tog.toggle_proc) tog.toggle_proc();
        Toggle_Paint(togglex);
    }
}

// ---- One-shots --------------------------------------------------------------------------

void OneShot_Inval(a_oneshot_enum oneshotx) {
    if (const a_node_rec *node = Shown_Node(g_oneshots[oneshotx].basic)) Inval_Node(*node);
}

void OneShot_Click(a_oneshot_enum oneshotx) {
    a_oneshot_item &one = g_oneshots[oneshotx];
    // Recording before one_proc runs puts the button ahead of anything its action records.
    Record_Or_Glide(one.basic, OP_INTF_ONESHOT, oneshotx);
    if (gs.controller != STEALTH) {
        Sound_Effect(one.one_sound);
        Flash_OneShot(oneshotx);
    }
    if (one.one_proc) one.one_proc();
}

// ---- Sliders ----------------------------------------------------------------------------

void Slider_ValueToThumb(a_slider_enum sliderx) {
    // Maps minval to rack.left and maxval to rack.right - 14. For a range of 6 to 100 and a rack
    // from 10 to 118, value 53 is halfway and gives 57. Only the horizontal position is set.
    a_slider_item &s = g_sliders[sliderx];
    int16_t h = 0;
    Interpolate_Rounded(g.sv.slider_vals[sliderx], s.minval, s.maxval, s.rack.left,
                        int16_t(s.rack.right - 14), h);
    s.thumbpos.h = h;
}

void Slider_SetVal(a_slider_enum sliderx, int16_t newval) {
    a_slider_item &s = g_sliders[sliderx];
    // Clamping comes before the comparison and the recording, so history gets the value really
    // used, and pushing past an end does nothing: in a range of 1 to 19, a request for 20 at 19
    // returns early. minval must not exceed maxval.
    newval = std::clamp(newval, s.minval, s.maxval);
    if (newval == g.sv.slider_vals[sliderx]) return;
    if (gs.controller == HUMAN) {
        if (s.basic.historical) History_Put(OP_INTF_SLIDER, {Hist_Char(sliderx), Hist_Int(newval)});
    } else if (gs.controller == GHOST) {
        if (const a_node_rec *node = Shown_Node(s.basic)) Ghost_To(node, Thumb_Rect(*node));
        Sound_Effect(132);
    }
    g.sv.slider_vals[sliderx] = newval;
    Slider_ValueToThumb(sliderx);
    // Runs last so that it can read the new value and thumb position; this function itself draws
    // nothing.
    if (s.thumbproc) s.thumbproc();
}

void Slider_SetRel(a_slider_enum sliderx, int16_t delta) {
    // The sum is narrowed to 16 bits before the clamp, so value plus delta must fit in int16_t.
    // With a maximum of 1600, 1590 + 50 = 1640 becomes 1600.
    Slider_SetVal(sliderx, int16_t(g.sv.slider_vals[sliderx] + delta));
}

void Slider_Click(a_slider_enum sliderx, bool plus) {
    int16_t step = g_sliders[sliderx].side_step;
    Slider_SetRel(sliderx, plus ? step : int16_t(-step));
}

void Slider_Default(a_slider_enum sliderx) {
    Slider_SetVal(sliderx, g_sliders[sliderx].defaultval);
}

void Slider_Inval(a_slider_enum sliderx) {
    if (const a_node_rec *node = Shown_Node(g_sliders[sliderx].basic)) Inval_Node(*node);
}

void Slider_Compare(a_slider_enum sliderx, int16_t oldval) {
    if (g.sv.slider_vals[sliderx] == oldval) return;
    // thumbpos is derived from the value and must be refreshed before the repaint. thumbproc is
    // not called here.
    Slider_ValueToThumb(sliderx);
    Slider_Inval(sliderx);
}

// ---- Custom items and invalidation ------------------------------------------------------

void Custom_Paint(a_custom_enum customx) {
    const a_node_rec *node = Shown_Node(g_custom[customx].basic);
    // Draws under every controller, with no STEALTH or GHOST2 case as in the grid and toggle
    // painting.
    if (node) With_Window_Port(node->nowner, [&] { Paint_Custom(*node); });
}

void Custom_Inval(a_custom_enum customx) {
    if (const a_node_rec *node = Shown_Node(g_custom[customx].basic)) Inval_Node(*node);
}

} // namespace morvel
