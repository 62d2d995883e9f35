// The item browser: pages of the current bar's items, many at once, to choose one from.
#include "panels/KivoBrow.h"

#include "app/SysLoop.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoFunc.h"
#include "paint/SysTrack.h"
#include "panels/KivoBar.h"
#include "resources/KivoAdd.h"
#include "sound/SysSound.h"

#include <cstdlib>
#include <string>

namespace morvel {

// Lets the user pick one item of the current bar from pages of cells in a modal window.
// Browser_Choose sizes the grid, loads the picture and runs the loop; Browser_Event turns events
// into part numbers, and a part turns the page, cancels, or ends the loop with a choice. Drawing
// and hit testing both ask Browser_Get_Info for rectangles, so a hidden button is skipped by both.
// They share the record behind g_browser, which must be set while they run, and its display_id is
// kept at the first item of the page shown.
a_browser_rec *g_browser = nullptr;

namespace {

constexpr int16_t BROWSER_PIXT = 188;
constexpr int16_t CANCEL_PART = 2, PREV_PART = 3, PAGE_PART = 4, NEXT_PART = 5, CELLS_PART = 6;
constexpr int16_t FIRST_PAGE = 8, LAST_PAGE = 9; // what Home and End ask for
constexpr int16_t FAR_DELTA = 32000;             // beyond any bar's items

// A button: its place in the window and its highlighted picture's top-left (the plain one is
// the background under it).
struct a_browser_part {
    Rect dst;
    Point lit;
};
// Indexed by part number, so the first two entries are empty fillers. The cells have no entry
// because their rectangle depends on the bar and comes from the record.
const a_browser_part BROWSER_PART[PAGE_PART + 2] = {
    {},
    {},
    {{148, 431, 194, 455}, {148, 484}}, // cancel
    {{13, 414, 67, 470}, {13, 484}},    // previous page
    {{293, 414, 343, 464}, {0, 0}},     // page number
    {{570, 414, 624, 470}, {570, 484}}, // next page
};

// Both ids are inclusive, so the test is one short of the item count: with 24 cells, items 1 to 24
// give 23 < 24 and fit, while items 1 to 25 give 24 < 24 and need a second page.
bool One_Page() {
    return g_browser->last_id - g_browser->first_id < g_browser->celltotn;
}

// Each width divides 600, so every bar's grid comes out equally wide: 6 x 100, 8 x 75, 3 x 200 or
// 12 x 50.
Point Cell_Size(a_bar bar) {
    switch (bar) {
    case BORDER_BAR:
        return Point{100, 50};
    case PATTERN_BAR:
        return Point{75, 75};
    case FONT_BAR:
        return Point{200, 25};
    default:
        return Point{50, 50};
    }
}

// The part a key asks for, 0 for a key refused, -1 for one that asks for nothing.
int16_t Key_Part(const a_keystroke &key) {
    switch (key.charcode) {
    case '[':
        return PREV_PART;
    case ']':
        return NEXT_PART;
    case '{':
        return FIRST_PAGE;
    case '}':
        return LAST_PAGE;
    default:
        break;
    }
    switch (key.virtcode) {
    case VK_ESCAPE:
        return CANCEL_PART;
    case VK_PRIOR:
    case VK_LEFT:
    case VK_UP:
        return PREV_PART;
    case VK_NEXT:
    case VK_RIGHT:
    case VK_DOWN:
        return NEXT_PART;
    case VK_HOME:
        return FIRST_PAGE;
    case VK_END:
        return LAST_PAGE;
    case VK_OEM_4:
    case VK_OEM_6:
        return -1; // the bracket or brace typed with it follows
    default:
        return 0;
    }
}

// The part an event asks for; -1 for an event that asks for nothing.
int16_t Event_Part(a_window *dialog, const a_modal_event &event) {
    switch (event.kind) {
    case MODAL_MOUSE_DOWN:
        return Browser_Where(dialog, event.mouse.gmouse);
    case MODAL_KEY_DOWN:
    case MODAL_KEY_REPEAT:
        return Key_Part(event.key);
    case MODAL_CLOSE:
        return CANCEL_PART;
    default:
        return -1;
    }
}

void Draw_Page_Number(const Rect &box) {
    Brow_Draw_Picture(g_browser->button_pixt, box, box);
    // Holds because display_id is a page's first item: with 24 cells, item 25 gives 24 / 24 + 1 =
    // page 2.
    int16_t page = int16_t((g_browser->display_id - g_browser->first_id) / g_browser->celltotn + 1);
    ForeColor(1);
    Draw_String_Fit(box, std::to_string(page), gs.font_24pt, true);
}

} // namespace

void Browser_Layout(a_browser_rec &rec, int16_t chosen) {
    const a_bar_row_desc &bar = gs.bard[g.dv.curr_bar];
    rec.cellsize = Cell_Size(g.dv.curr_bar);
    const Point tot{640, 480};
    // Five percent comes off each side length, giving 608 x 456. The width then holds (608 - 7) /
    // 50 = 12 cells of 50, and the grid is 601 wide, one pixel more for the closing frame line.
    rec.bb_window = Point{int16_t(tot.h - tot.h * 5 / 100), int16_t(tot.v - tot.v * 5 / 100)};
    int16_t a = int16_t(rec.bb_window.v - TOP_AREA_V - BOT_AREA_V);
    rec.celln = Point{int16_t((rec.bb_window.h - 7) / rec.cellsize.h), int16_t(a / rec.cellsize.v)};
    Point b{int16_t(rec.celln.h * rec.cellsize.h + 1), int16_t(rec.celln.v * rec.cellsize.v + 1)};
    // Gives back the height that whole rows leave unused, so the bottom area follows directly
    // under the grid.
    rec.bb_window.v = int16_t(rec.bb_window.v - (a - b.v));
    int16_t left = int16_t((rec.bb_window.h - b.h) / 2);
    rec.bb_cells = Rect{left, TOP_AREA_V, int16_t(left + b.h), int16_t(TOP_AREA_V + b.v)};
    rec.celltotn = int16_t(rec.celln.h * rec.celln.v);
    rec.first_id = 1;
    rec.last_id = bar.last_id;
    // The remainder keeps the dividend's sign, so item 0 lands on the first page.
    rec.display_id = std::max<int16_t>(int16_t(chosen - (chosen - 1) % rec.celltotn), 1);
}

// The layout has to come first, since the loop's handlers read the grid from rec. The caller's
// chosen is left untouched on cancel.
bool Browser_Choose(int16_t &chosen) {
    a_browser_rec rec;
    Browser_Layout(rec, chosen);
    Brow_Load_Own(BROWSER_PIXT, rec.button_pixt);
    bool okay = false;
    Brow_Run(rec, g_browser, Browser_Event, &okay);
    Pixt_Unload(rec.button_pixt);
    if (okay) chosen = rec.chosen_id;
    return okay;
}

// For a button, dst is its place in the window and src its highlighted picture; for the page
// number and the cells both are the same. Part numbers outside the table are an internal error.
a_tri_state Browser_Get_Info(int16_t partix, Rect &src, Rect &dst) {
    if (partix == CELLS_PART) {
        dst = src = g_browser->bb_cells;
        return PLAIN_BUTTON;
    }
    if (partix < CANCEL_PART || partix > NEXT_PART) Internal_Error();
    const a_browser_part &part = BROWSER_PART[partix];
    dst = part.dst;
    src = dst;
    // Only the vertical offset is needed because each lit picture sits straight below its plain
    // one: the cancel button's is 484 - 431 = 53 lower.
    if (partix != PAGE_PART) OffsetRect(src, 0, int16_t(part.lit.v - dst.top));
    return partix != CANCEL_PART && One_Page() ? HIDDEN_BUTTON : PLAIN_BUTTON;
}

// Besides returning the part, a hit on an item stores it in chosen_id, which Browser_Choose reads
// later. The page number is returned as a part too, and Browser_Event answers it with the refusal
// sound.
int16_t Browser_Where(a_window *win, Point gmouse) {
    Point local{int16_t(gmouse.h - win->frame.left), int16_t(gmouse.v - win->frame.top)};
    int16_t result = 0;
    for (int16_t part = CANCEL_PART; part <= CELLS_PART; ++part) {
        Rect src, dst;
        if (Browser_Get_Info(part, src, dst) == HIDDEN_BUTTON || !PtInRect(local, dst)) continue;
        if (part != CELLS_PART) {
            result = part;
            continue;
        }
        const a_browser_rec &b = *g_browser;
        int16_t column = int16_t((local.h - dst.left) / b.cellsize.h);
        int16_t row = int16_t((local.v - dst.top) / b.cellsize.v);
        int16_t id = int16_t(b.display_id + row * b.celln.h + column);
        // The grid's last pixel line belongs to no cell: at offset 600 with cells of 50 the column
        // is 12 of 0 to 11. Blank cells after the last item are turned down here as well.
        if (column < b.celln.h && row < b.celln.v && id <= b.last_id) {
            g_browser->chosen_id = id;
            result = BROWSER_CHOSEN;
        }
    }
    return result;
}

void Browser_DrawCells(const Rect &item_rect) {
    a_watch_cursor busy;
    PenNormal();
    const a_browser_rec &b = *g_browser;
    // Clears the previous page first, since a short last page does not cover all the cells.
    Brow_Draw_Picture(g_browser->button_pixt, item_rect, item_rect);
    const a_bar_row_desc &bar = gs.bard[g.dv.curr_bar];
    int16_t id = b.display_id;
    for (int16_t row = 0; row < b.celln.v; ++row)
        for (int16_t column = 0; column < b.celln.h && id <= b.last_id; ++column, ++id) {
            int16_t left = int16_t(item_rect.left + column * b.cellsize.h);
            int16_t top = int16_t(item_rect.top + row * b.cellsize.v);
            Rect cell{left, top, int16_t(left + b.cellsize.h), int16_t(top + b.cellsize.v)};
            if (bar.drawproc) bar.drawproc(id, cell);
            // The bar's drawproc may leave another pen behind, and the frame needs the normal one.
            PenNormal();
            ForeColor(int16_t(300 + MiscColors[PALX_BAR_LINE]));
            // One pixel larger than the cell, so neighbours share a line instead of doubling it.
            FrameRect(Rect{cell.left, cell.top, int16_t(cell.right + 1), int16_t(cell.bottom + 1)});
        }
}

// The plain look is copied from the button's own place in the background picture. Cancel is left
// out because Browser_Update has already painted it with the whole background.
void Browser_Draw_Item(int16_t partix, bool hilite) {
    Rect src, dst;
    if (Browser_Get_Info(partix, src, dst) == HIDDEN_BUTTON || partix == CANCEL_PART) return;
    if (partix == PAGE_PART) return Draw_Page_Number(dst);
    if (partix == CELLS_PART) return Browser_DrawCells(dst);
    Brow_Draw_Picture(g_browser->button_pixt, hilite ? src : dst, dst);
}

void Browser_Update() {
    Brow_Draw_Picture(g_browser->button_pixt, g_browser->totbox, g_browser->totbox);
    for (int16_t part = CANCEL_PART; part <= CELLS_PART; ++part) Browser_Draw_Item(part, false);
}

void Browser_Delta(a_window *dialog, int16_t partix, int16_t delta) {
    Sound_Effect(SOUND_ACCEPTED);
    a_browser_rec &b = *g_browser;
    int16_t old = b.display_id;
    // A delta beyond the item range replaces display_id instead of being added, which keeps the
    // sum from overflowing; the tests below then wrap it.
    if (std::abs(delta) > b.last_id)
        b.display_id = delta;
    else
        b.display_id = int16_t(b.display_id + delta);
    if (b.display_id > b.last_id)
        b.display_id = b.first_id;
    else if (b.display_id < b.first_id)
        b.display_id = int16_t(b.last_id - (b.last_id - b.first_id) % b.celltotn);
    if (b.display_id == old) return;
    Brow_In_Window(dialog, [&] {
        // The button stays lit while the number and cells are redrawn, then goes plain, which
        // shows the press for keys as well as clicks.
        Browser_Draw_Item(partix, true);
        Browser_Draw_Item(PAGE_PART, false);
        Browser_Draw_Item(CELLS_PART, false);
        Browser_Draw_Item(partix, false);
    });
}

bool Browser_Event(a_window *dialog, const a_modal_event &event, void *refcon) {
    bool &okay = *static_cast<bool *>(refcon);
    // Set anew on each event, so only a cancel that ends the loop leaves it false.
    okay = true;
    if (event.kind == MODAL_UPDATE) {
        Modal_Set_Idle(dialog, MODAL_REST_MS); // nothing here moves by itself
        Browser_Update();
        return false;
    }
    switch (Event_Part(dialog, event)) {
    case -1:
        return false;
    case CANCEL_PART:
        Sound_Effect(SOUND_ACCEPTED);
        okay = false;
        return true;
    case PREV_PART:
        Browser_Delta(dialog, PREV_PART, int16_t(-g_browser->celltotn));
        Pointer().Discard_Clicks();
        return false;
    case NEXT_PART:
        Browser_Delta(dialog, NEXT_PART, g_browser->celltotn);
        Pointer().Discard_Clicks();
        return false;
    case FIRST_PAGE:
        // The sign runs against the direction: overshooting the end wraps to the first page, and
        // undershooting wraps to the last. The part only names the button to light.
        Browser_Delta(dialog, PREV_PART, FAR_DELTA);
        return false;
    case LAST_PAGE:
        Browser_Delta(dialog, NEXT_PART, int16_t(-FAR_DELTA));
        return false;
    case BROWSER_CHOSEN:
        Sound_Effect(SOUND_ITEM);
        return true;
    default:
        Sound_Effect(SOUND_REFUSED);
        return false;
    }
}

} // namespace morvel
