// The start map and the canvas chooser.
#include "panels/KivoBrow.h"

#include "app/KivoAbou.h"
#include "app/KivoDisp.h"
#include "app/SysLoop.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysVideo.h"
#include "host/HostDisplay.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoDoc.h"
#include "resources/KivoAdd.h"
#include "resources/Resources.h"
#include "sound/SysSound.h"

#include <algorithm>

namespace morvel {

// Runs two modal windows: a picture map whose places light up and are named under the pointer, and
// a paged grid of canvas thumbnails for the category picked there. Map_Choose acts on the pick
// only after its loop has ended, opening the chooser, the credits or a file menu command.
// Ask_MCanvas2 lists the category's sheets, runs the second loop and starts the document. The
// handlers leave their answer in chosen_id of the record behind g_map or g_mcanv, negative for
// nothing chosen, and the drawing functions need that pointer set.
a_map_rec *g_map = nullptr;
a_mcanv_rec *g_mcanv = nullptr;

namespace {

constexpr int16_t MAP_PIXT = 181, MAP_LIT_PIXT = 182, CREDITS_PIXT = 183;
constexpr int16_t BUTTONS_PIXT = 188; // the item browser's picture lends the chooser its buttons
constexpr int16_t SOUND_GREETING_FIRST = 6000, SOUND_GREETING_LAST = 6001;
constexpr int16_t SOUND_ASK_QUIT = 6013;
constexpr int32_t SPEAK_DELAY = 20; // ticks the pointer rests on a place before it is named
// These are indexes into MAP_AREA, so they have to follow the order of its rows; places 1 to 8 are
// the canvas categories.
constexpr int16_t OPEN_AREA = 10, QUIT_AREA = 11, CREDITS_AREA = 9;
constexpr int16_t FILE_MENU = 300, OPEN_ITEM = 2, QUIT_ITEM = 11;

// A place of the map: its lit picture's top-left in the highlight sheet, its rectangle on the
// map, its spoken name, and the canvas category it opens (0 for the others).
struct a_map_area {
    Point sheet;
    Rect screen;
    int16_t name;
    int16_t category;
};
constexpr Rect Box(int16_t left, int16_t top, int16_t w, int16_t h) {
    return Rect{left, top, int16_t(left + w), int16_t(top + h)};
}
// Entry 0 is empty because 0 means no place. Some rectangles overlap, and Map_Where takes the
// first hit, so the order of the rows decides who owns the shared pixels.
const a_map_area MAP_AREA[MAP_AREAS + 1] = {
    {},
    {{0, 0}, Box(13, 0, 65, 178), 6002, 2160},
    {{66, 0}, Box(91, 76, 132, 90), 6008, 2130},
    {{199, 0}, Box(419, 9, 148, 101), 6007, 2110},
    {{348, 0}, Box(28, 243, 167, 116), 6003, 2140},
    {{0, 179}, Box(361, 214, 156, 106), 6004, 2150},
    {{157, 179}, Box(187, 336, 165, 141), 6005, 2120},
    {{323, 179}, Box(467, 112, 171, 128), 6006, 2170},
    {{66, 135}, Box(515, 434, 43, 43), 6009, 2180},
    {{66, 91}, Box(567, 1, 73, 34), 6011, 0},
    {{110, 154}, Box(3, 449, 46, 24), 6012, 0},
    {{140, 91}, Box(590, 449, 42, 25), 6010, 0},
};

// The background picture of each canvas category.
struct a_category_back {
    int16_t category;
    int16_t pixt;
};
const a_category_back CATEGORY_BACK[] = {{2160, 191}, {2130, 192}, {2110, 193}, {2140, 194},
                                         {2150, 195}, {2120, 196}, {2170, 197}, {2180, 198}};

// The chooser's grid: four by three thumbnails on the background's panel (56, 64, 528 x 336),
// the buttons and the page dots in the band below it.
constexpr int16_t THUMB_W = 112, THUMB_H = 84;
constexpr int16_t GRID_COLS = 4, GRID_ROWS = 3, PAGE_CELLS = GRID_COLS * GRID_ROWS;
// The pitch leaves gaps of 128 - 112 = 16 across and 105 - 84 = 21 down, enough for two lit frames
// of 5 side by side, so redrawing one cell never cuts into its neighbour.
constexpr int16_t GRID_LEFT = 72, GRID_TOP = 85, GRID_PITCH_H = 128, GRID_PITCH_V = 105;
constexpr int16_t DOTS_TOP = 458, DOT_SIZE = 12, DOT_PITCH = 20;
// The buttons stand on a tray of the sand their pictures have round them.
constexpr Rect TRAY{50, 408, 590, 476};
constexpr int16_t TRAY_COLOUR = 102, TRAY_ROUNDING = 20;
constexpr int16_t FRAME_PLAIN = 2, FRAME_LIT = 5;

// The buttons, with their plain and highlighted pictures in the browser's picture.
struct a_mcanv_button {
    Rect dst;
    Point plain, lit;
};
// Indexed by part number. The sizes have to match the browser's picture, since plain and lit
// rectangles take their width and height from dst: cancel is 46 x 24 in both.
const a_mcanv_button MCANV_BUTTON[MCANV_CELL] = {
    {},
    {Box(297, 422, 46, 24), {148, 431}, {148, 484}}, // cancel
    {Box(60, 414, 54, 56), {13, 414}, {13, 484}},    // previous page
    {Box(526, 414, 54, 56), {570, 414}, {570, 484}}, // next page
};

// Idle events are answered with a polled position, since a still pointer sends no moves. Without a
// host display the pointer counts as being at the screen's origin.
Point Local_Pointer(const a_window *win) {
    bool left = false, right = false;
    Point where = g_host_display ? g_host_display->Mouse_Position(left, right) : Point{0, 0};
    return Point{int16_t(where.h - win->frame.left), int16_t(where.v - win->frame.top)};
}

// ---- the map's pointer ----------------------------------------------------------------------

// The place under the pointer becomes the lit one; resting on it long enough names it.
void Map_Follow(a_window *win, Point local) {
    // Map_Where expects screen coordinates, so the window's corner is added back.
    int16_t area = Map_Where(
        win, Point{int16_t(local.h + win->frame.left), int16_t(local.v + win->frame.top)});
    int16_t now_id = area > 0 ? area : -1;
    if (now_id != g_map->chosen_id) {
        int16_t old = g_map->chosen_id;
        g_map->chosen_id = now_id;
        // Each change of place restarts the wait and makes the name due again, so sweeping across
        // the map names nothing on the way.
        g_map->chosen_time = int32_t(TickCount()) + SPEAK_DELAY;
        g_map->chosen_spoken = false;
        Brow_In_Window(win, [&] {
            // The old place is restored before the new one is lit. Places 5 and 7 share pixels,
            // and the other order would wipe part of the lit picture with background.
            if (old > 0) Map_Draw_Item(old, false);
            if (now_id > 0) Map_Draw_Item(now_id, true);
        });
        return;
    }
    // Also waits for the sound now playing, so a name does not cut off the greeting or an earlier
    // name.
    if (now_id > 0 && !g_map->chosen_spoken && int32_t(TickCount()) > g_map->chosen_time &&
        Sound_Done()) {
        Sound_Effect(MAP_AREA[now_id].name);
        g_map->chosen_spoken = true;
    }
}

// The map needs its ticks only while a place's name is still to come.
void Map_Pace(a_window *win) {
    bool name_due = g_map->chosen_id > 0 && !g_map->chosen_spoken;
    Modal_Set_Idle(win, name_due ? MODAL_IDLE_MS : MODAL_REST_MS);
}

// ---- the chooser ------------------------------------------------------------------------------

int16_t Choices() {
    return int16_t(g_mcanv->nlist + 1); // the blank canvas, then the listed ones
}

bool Several_Pages() {
    return Choices() > PAGE_CELLS;
}

// Cells count along the rows from 0: cell 5 is column 1, row 1, at 72 + 128 = 200 and 85 + 105 =
// 190.
Rect Cell_Rect(int16_t cell) {
    int16_t col = int16_t(cell % GRID_COLS), row = int16_t(cell / GRID_COLS);
    return Box(int16_t(GRID_LEFT + col * GRID_PITCH_H), int16_t(GRID_TOP + row * GRID_PITCH_V),
               THUMB_W, THUMB_H);
}

// The thumbnail of choice k (1 .. nlist), loaded from its pack on first use.
a_pixt &Thumbnail(int16_t k) {
    a_pixt &image = g_mcanv->thumbs[k - 1];
    if (!image.bits) {
        const a_msheet &sheet = merged_stam[CANVAS_STAMPSET].sheets[size_t(g_mcanv->list[k - 1])];
        int16_t saved = CurResFile();
        // The picture's id is looked up in the sheet's own resource file. The previous file is
        // made current again, so later loads elsewhere are not sent to this pack.
        UseResFile(sheet.pixt_fd);
        Pixt_Load(sheet.pixt.id, image);
        UseResFile(saved);
    }
    return image;
}

// Works for a visible cell only, as choice is not checked against the list here; MCanv_Draw_Item
// filters out the empty ones.
void Draw_Cell(int16_t partix, bool lit) {
    int16_t choice = int16_t(g_mcanv->display_id + partix - MCANV_CELL);
    Rect r = Cell_Rect(int16_t(partix - MCANV_CELL));
    Rect around = r;
    // Repaints as far out as the lit frame reaches, because a plain frame of 2 would leave the
    // outer ring of a lit one of 5 standing.
    InsetRect(around, int16_t(-FRAME_LIT), int16_t(-FRAME_LIT));
    Brow_Draw_Picture(g_mcanv->back_pixt, around, around);
    if (choice == 0) {
        ForeColor(0); // white paper
        PaintRect(r);
    } else {
        a_pixt &image = Thumbnail(choice);
        Brow_Draw_Picture(image, image.pixmap.bounds, r);
    }
    int16_t width = lit ? FRAME_LIT : FRAME_PLAIN;
    // Growing the rectangle by the pen's width puts the frame wholly outside the thumbnail.
    InsetRect(r, int16_t(-width), int16_t(-width));
    PenSize(width, width);
    ForeColor(lit ? 300 + MiscColors[PALX_BAR_FRAME] : 1);
    FrameRect(r);
    PenNormal();
}

// The dots under the grid, one a page, the page shown filled.
void Draw_Page_Dots() {
    if (!Several_Pages()) return;
    // Rounds up: 30 choices give (30 + 11) / 12 = 3 pages. The row is centred on 320, so three
    // dots start from 320 - 30 = 290 and the middle one spans 314 to 326.
    int16_t pages = int16_t((Choices() + PAGE_CELLS - 1) / PAGE_CELLS);
    int16_t shown = int16_t(g_mcanv->display_id / PAGE_CELLS);
    int16_t left = int16_t(320 - pages * DOT_PITCH / 2);
    for (int16_t p = 0; p < pages; ++p) {
        Rect dot = Box(int16_t(left + p * DOT_PITCH + (DOT_PITCH - DOT_SIZE) / 2), DOTS_TOP,
                       DOT_SIZE, DOT_SIZE);
        ForeColor(p == shown ? 300 + MiscColors[PALX_BAR_FRAME] : 0);
        PaintOval(dot);
        ForeColor(1);
        FrameOval(dot);
    }
}

// Shows the page holding choice first; the pointer's cell is lit again.
void Turn_To(int16_t first) {
    // Rounds down to a multiple of 12, which the page arithmetic elsewhere relies on: choice 17
    // shows the page starting at 12.
    g_mcanv->display_id = int16_t(first - first % PAGE_CELLS);
    MCanv_DrawBoxes();
    Draw_Page_Dots();
}

// Takes a choice that exists, on any page. chosen_id is set before drawing, because a page turn
// redraws all cells and MCanv_DrawBoxes lights the one that matches it.
void Move_Hilite(a_window *win, int16_t choice) {
    Brow_In_Window(win, [&] {
        int16_t old = g_mcanv->chosen_id;
        g_mcanv->chosen_id = choice;
        bool page_changes = choice / PAGE_CELLS != g_mcanv->display_id / PAGE_CELLS;
        if (page_changes) {
            Turn_To(choice);
            return;
        }
        // On the same page only two cells are redrawn. The old choice is -1 until something has
        // been lit, and then there is nothing to restore.
        if (old >= 0 && old / PAGE_CELLS == choice / PAGE_CELLS)
            MCanv_Draw_Item(int16_t(MCANV_CELL + old % PAGE_CELLS), false);
        MCanv_Draw_Item(int16_t(MCANV_CELL + choice % PAGE_CELLS), true);
    });
}

// The page before or after (wrapping round), its first cell lit.
void Page_Step(a_window *win, int16_t partix) {
    if (!Several_Pages()) {
        Sound_Effect(SOUND_REFUSED);
        return;
    }
    Sound_Effect(SOUND_ACCEPTED);
    int16_t pages = int16_t((Choices() + PAGE_CELLS - 1) / PAGE_CELLS);
    int16_t page = int16_t(g_mcanv->display_id / PAGE_CELLS);
    // Going back adds pages - 1 rather than subtracting 1, which keeps the remainder from turning
    // negative: from page 0 of 3, (0 + 2) % 3 = 2.
    page = int16_t((page + (partix == MCANV_NEXT ? 1 : pages - 1)) % pages);
    Brow_In_Window(win, [&] { MCanv_Draw_Item(partix, true); });
    Move_Hilite(win, int16_t(page * PAGE_CELLS));
    Brow_In_Window(win, [&] { MCanv_Draw_Item(partix, false); });
}

// The choice a key moves the lit cell to: arrows step through the grid, across pages.
int16_t Key_Step(uint8_t virtcode) {
    int16_t at = std::max<int16_t>(g_mcanv->chosen_id, 0);
    int16_t step = virtcode == VK_LEFT    ? -1
                   : virtcode == VK_RIGHT ? 1
                   : virtcode == VK_UP    ? -GRID_COLS
                                          : GRID_COLS;
    return int16_t(std::clamp<int>(at + step, 0, Choices() - 1));
}

// What an event of the chooser asks for: a part, or 0.
int16_t MCanv_Part(a_window *win, const a_modal_event &event) {
    if (event.kind == MODAL_MOUSE_DOWN) return MCanv_Where(win, event.mouse.gmouse);
    if (event.kind != MODAL_KEY_DOWN && event.kind != MODAL_KEY_REPEAT) return -1;
    if (event.key.charcode == '[') return MCANV_PREV;
    if (event.key.charcode == ']') return MCANV_NEXT;
    switch (event.key.virtcode) {
    case VK_ESCAPE:
        return MCANV_CANCEL;
    case VK_PRIOR:
        return MCANV_PREV;
    case VK_NEXT:
        return MCANV_NEXT;
    case VK_OEM_4:
    case VK_OEM_6:
        return -1; // the bracket typed with it follows
    case VK_RETURN:
    case VK_SPACE:
        // Return and space accept the lit cell, so they are refused until one is lit.
        return g_mcanv->chosen_id >= 0 ? MCANV_CHOSEN : 0;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        Move_Hilite(win, Key_Step(event.key.virtcode));
        return -1;
    default:
        return 0;
    }
}

} // namespace

// ---- the start map ----------------------------------------------------------------------------

a_tri_state Map_Get_Info(int16_t area, Rect &src, Rect &dst) {
    // src is the rectangle of the same size in the highlight sheet: place 3 moves from (419, 9) to
    // (199, 0).
    if (area < 1 || area > MAP_AREAS) Internal_Error();
    dst = MAP_AREA[area].screen;
    src = dst;
    OffsetRect(src, int16_t(MAP_AREA[area].sheet.h - dst.left),
               int16_t(MAP_AREA[area].sheet.v - dst.top));
    return PLAIN_BUTTON;
}

int16_t Map_Where(a_window *win, Point gmouse) {
    Point local{int16_t(gmouse.h - win->frame.left), int16_t(gmouse.v - win->frame.top)};
    // The lowest number wins where places overlap: (480, 220) lies in both 5 and 7 and gives 5.
    for (int16_t area = 1; area <= MAP_AREAS; ++area)
        if (PtInRect(local, MAP_AREA[area].screen)) return area;
    return 0;
}

void Map_Draw_Back(const Rect &r) {
    Brow_Draw_Picture(g_map->back_pixt, r, r);
}

// There is no separate plain picture; unlighting copies the background back over the place.
void Map_Draw_Item(int16_t area, bool lit) {
    Rect src, dst;
    Map_Get_Info(area, src, dst);
    if (lit)
        Brow_Draw_Picture(g_map->hilite_pixt, src, dst);
    else
        Map_Draw_Back(dst);
}

void Map_Update() {
    Map_Draw_Back(g_map->totbox);
    if (g_map->chosen_id > 0) Map_Draw_Item(g_map->chosen_id, true);
}

bool Map_Event(a_window *dialog, const a_modal_event &event, void *) {
    switch (event.kind) {
    case MODAL_UPDATE:
        Map_Pace(dialog);
        Map_Update();
        return false;
    case MODAL_MOUSE_DOWN: {
        int16_t area = Map_Where(dialog, event.mouse.gmouse);
        if (area > 0) {
            // Pointing has been writing chosen_id all along, so both ways out of the loop, this
            // one and closing, set it afresh.
            g_map->chosen_id = area;
            return true;
        }
        Sound_Effect(SOUND_ITEM);
        return false;
    }
    case MODAL_KEY_DOWN:
    // The map is worked by pointer alone; keys, Escape included, are refused.
    case MODAL_KEY_REPEAT:
        Sound_Effect(SOUND_REFUSED);
        return false;
    case MODAL_MOUSE_MOVE:
        Map_Follow(dialog, event.local);
        Map_Pace(dialog);
        return false;
    case MODAL_IDLE:
        Map_Follow(dialog, Local_Pointer(dialog));
        Map_Pace(dialog);
        return false;
    case MODAL_CLOSE:
        g_map->chosen_id = -1;
        return true;
    default:
        return false;
    }
}

void Map_Choose() {
    Cursor_Arrow();
    a_map_rec rec;
    Brow_Load_Own(MAP_PIXT, rec.back_pixt);
    Brow_Load_Own(MAP_LIT_PIXT, rec.hilite_pixt);
    Sound_Effect(RandomRange(SOUND_GREETING_FIRST, SOUND_GREETING_LAST));
    rec.chosen_id = -1;
    Brow_Run(rec, g_map, Map_Event);
    // The pictures go and the screen is presented before the answer is acted on, since each of the
    // actions below may open something of its own.
    Pixt_Unload(rec.back_pixt);
    Pixt_Unload(rec.hilite_pixt);
    Present_Screen();
    int16_t area = rec.chosen_id;
    // A closed map leaves -1, which matches no branch, so nothing is opened.
    if (area >= 1 && area <= 8) {
        Ask_MCanvas(area);
    } else if (area == CREDITS_AREA) {
        About_Open(CREDITS_PIXT);
        About_Track();
        About_Close();
    } else if (area == OPEN_AREA) {
        DoMenuEvent(FILE_MENU, OPEN_ITEM, false);
    } else if (area == QUIT_AREA) {
        if (Ask_YesNo(SOUND_ASK_QUIT, false) == ASK_YES) DoMenuEvent(FILE_MENU, QUIT_ITEM, false);
    }
}

// ---- the canvas chooser -----------------------------------------------------------------------

void Ask_MCanvas(int16_t area) {
    // Only these places carry a category; the credits, open and quit rows have 0.
    if (area < 1 || area > 8) Internal_Error();
    Ask_MCanvas2(MAP_AREA[area].category);
}

// dst is filled in even when the result is hidden, and MCanv_Draw_Item uses it to clear an empty
// cell. The page buttons are hidden while everything fits on one page.
a_tri_state MCanv_Get_Info(int16_t partix, Rect &src, Rect &dst) {
    if (partix >= MCANV_CELL && partix < MCANV_CELL + PAGE_CELLS) {
        dst = Cell_Rect(int16_t(partix - MCANV_CELL));
        src = dst;
        return g_mcanv->display_id + partix - MCANV_CELL < Choices() ? PLAIN_BUTTON : HIDDEN_BUTTON;
    }
    if (partix < MCANV_CANCEL || partix >= MCANV_CELL) Internal_Error();
    const a_mcanv_button &b = MCANV_BUTTON[partix];
    dst = b.dst;
    src = Box(b.plain.h, b.plain.v, Rect_Width(dst), Rect_Height(dst));
    return partix != MCANV_CANCEL && !Several_Pages() ? HIDDEN_BUTTON : PLAIN_BUTTON;
}

// A hit on a cell also stores its choice in chosen_id, so MCANV_CHOSEN needs no further data.
int16_t MCanv_Where(a_window *win, Point gmouse) {
    Point local{int16_t(gmouse.h - win->frame.left), int16_t(gmouse.v - win->frame.top)};
    for (int16_t part = MCANV_CANCEL; part < MCANV_CELL + PAGE_CELLS; ++part) {
        Rect src, dst;
        if (MCanv_Get_Info(part, src, dst) == HIDDEN_BUTTON || !PtInRect(local, dst)) continue;
        if (part < MCANV_CELL) return part;
        g_mcanv->chosen_id = int16_t(g_mcanv->display_id + part - MCANV_CELL);
        return MCANV_CHOSEN;
    }
    return 0;
}

void MCanv_Draw_Item(int16_t partix, bool hilite) {
    Rect src, dst;
    if (MCanv_Get_Info(partix, src, dst) == HIDDEN_BUTTON) {
        if (partix >= MCANV_CELL) {
            // A page with fewer choices has to erase what the page before left here, lit frame
            // included.
            InsetRect(dst, int16_t(-FRAME_LIT), int16_t(-FRAME_LIT));
            Brow_Draw_Picture(g_mcanv->back_pixt, dst, dst);
        }
        return;
    }
    if (partix >= MCANV_CELL) {
        Draw_Cell(partix, hilite);
        return;
    }
    if (hilite) {
        const a_mcanv_button &b = MCANV_BUTTON[partix];
        // The background has no buttons of its own, so both looks are copied from the borrowed
        // picture and only the source changes.
        src = Box(b.lit.h, b.lit.v, Rect_Width(dst), Rect_Height(dst));
    }
    Brow_Draw_Picture(g_mcanv->button_pixt, src, dst);
}

void MCanv_DrawBoxes() {
    for (int16_t cell = 0; cell < PAGE_CELLS; ++cell) {
        int16_t choice = int16_t(g_mcanv->display_id + cell);
        MCanv_Draw_Item(int16_t(MCANV_CELL + cell), choice == g_mcanv->chosen_id);
    }
}

// Paints from back to front: the tray covers the background, and the buttons and dots stand on the
// tray.
void MCanv_Update() {
    Brow_Draw_Picture(g_mcanv->back_pixt, g_mcanv->totbox, g_mcanv->totbox);
    ForeColor(300 + TRAY_COLOUR);
    PaintRoundRect(TRAY, TRAY_ROUNDING, TRAY_ROUNDING);
    ForeColor(1);
    PenSize(2, 2);
    FrameRoundRect(TRAY, TRAY_ROUNDING, TRAY_ROUNDING);
    PenNormal();
    for (int16_t part = MCANV_CANCEL; part < MCANV_CELL; ++part) MCanv_Draw_Item(part, false);
    Draw_Page_Dots();
    MCanv_DrawBoxes();
}

bool MCanv_Event(a_window *dialog, const a_modal_event &event, void *) {
    if (event.kind == MODAL_UPDATE) {
        Modal_Set_Idle(dialog, MODAL_REST_MS); // nothing here moves by itself
        MCanv_Update();
        return false;
    }
    if (event.kind == MODAL_CLOSE) {
        g_mcanv->chosen_id = -1;
        return true;
    }
    if (event.kind == MODAL_MOUSE_MOVE || event.kind == MODAL_IDLE) {
        Point local = event.kind == MODAL_IDLE ? Local_Pointer(dialog) : event.local;
        for (int16_t cell = 0; cell < PAGE_CELLS; ++cell) {
            int16_t choice = int16_t(g_mcanv->display_id + cell);
            // Pointing moves the highlight, but leaving the grid keeps it, so Return can still
            // accept the last cell. Skipping the cell already lit avoids a redraw on each move.
            if (choice < Choices() && choice != g_mcanv->chosen_id &&
                PtInRect(local, Cell_Rect(cell)))
                Move_Hilite(dialog, choice);
        }
        return false;
    }
    int16_t part = MCanv_Part(dialog, event);
    switch (part) {
    case -1:
        return false;
    case MCANV_CANCEL:
        Sound_Effect(SOUND_ACCEPTED);
        g_mcanv->chosen_id = -1;
        return true;
    case MCANV_PREV:
    case MCANV_NEXT:
        Page_Step(dialog, part);
        return false;
    case MCANV_CHOSEN:
        Sound_Effect(SOUND_ITEM);
        return true;
    default:
        Sound_Effect(SOUND_REFUSED);
        return false;
    }
}

namespace {
// Returns null for an unknown category, which MCanv_Offers reports as false and Ask_MCanvas2
// treats as an internal error.
const a_category_back *Category_Back(int16_t category) {
    const a_category_back *back =
        std::find_if(std::begin(CATEGORY_BACK), std::end(CATEGORY_BACK),
                     [category](const a_category_back &b) { return b.category == category; });
    return back == std::end(CATEGORY_BACK) ? nullptr : back;
}

// Appends to rec.list, so nlist must start at 0. Sheets count from 1, which leaves 0 free to mean
// the blank canvas, and matches beyond MCANV_MAX are left out.
void List_Canvases(a_mcanv_rec &rec) {
    const a_msheet_table &canvases = merged_stam[CANVAS_STAMPSET];
    for (uint16_t k = 1; k <= canvases.nsheets && rec.nlist < MCANV_MAX; ++k)
        if (canvases.sheets[k].category == rec.category) rec.list[rec.nlist++] = int16_t(k);
}
} // namespace

// Tests beforehand the two things Ask_MCanvas2 insists on, a known category with at least one
// sheet, using a throwaway record and loading no pictures.
bool MCanv_Offers(int16_t category) {
    if (!Category_Back(category)) return false;
    a_mcanv_rec rec;
    rec.category = category;
    List_Canvases(rec);
    return rec.nlist > 0;
}

// Must be called with a category that passes MCanv_Offers. Everything loaded is released before
// the answer is looked at, so cancelling frees the pictures too.
void Ask_MCanvas2(int16_t category) {
    const a_category_back *back = Category_Back(category);
    if (!back) Internal_Error();
    a_mcanv_rec rec;
    rec.category = category;
    List_Canvases(rec);
    if (rec.nlist == 0) Internal_Error();
    Brow_Load_Own(back->pixt, rec.back_pixt);
    Brow_Load_Own(BUTTONS_PIXT, rec.button_pixt);
    Brow_Run(rec, g_mcanv, MCanv_Event);
    Pixt_Unload(rec.back_pixt);
    Pixt_Unload(rec.button_pixt);
    for (a_pixt &image : rec.thumbs) Pixt_Unload(image);
    if (rec.chosen_id < 0) return;
    // The blank canvas has no sheet to take a size from, so its bounds are set before the
    // selection is made.
    if (rec.chosen_id == 0) g_doc.doc_bounds = BLANK_CANVAS;
    // Turns the position in the chooser into a sheet number: choice 3 is list[2], the third sheet
    // found for the category.
    int16_t sheet = rec.chosen_id == 0 ? 0 : rec.list[rec.chosen_id - 1];
    // A new document is started only if the selection succeeds.
    if (Canvas_Selected(sheet, category)) Doc_New2();
}

} // namespace morvel
