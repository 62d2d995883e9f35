// The picture screens run as modal windows: the item browser, the preferences screen, the
// yes/no question with its two animated faces, the start map and the canvas chooser. None shows
// text of its own: everything is in the pictures, and each question is spoken by a sound.
#pragma once

#include "app/SysModal.h"
#include "panels/KivoIntf.h"
#include "resources/SysPixt.h"

#include <cstdint>

namespace morvel {

// ---- what the screens share ---------------------------------------------------------------

// Loads PIXT id of the program's own resources (the missing-resource hook when it is not there).
void Brow_Load_Own(int16_t id, a_pixt &image);
// Copies part src of the picture to dst of the current window.
void Brow_Draw_Picture(a_pixt &image, const Rect &src, const Rect &dst);
// Runs draw with win as the current port.
template <typename F> void Brow_In_Window(a_window *win, F draw) {
    a_gstate saved;
    Get_GState(saved);
    SetPort(win);
    draw();
    Set_GState(saved);
}
// Runs a screen's modal window, its record rec reached by the window's procedures through the
// module global (an outer screen's record is kept and put back).
template <typename R> void Brow_Run(R &rec, R *&global, a_modal_proc proc, void *refcon = nullptr) {
    R *outer = global;
    global = &rec;
    Modal_Run(Point{Rect_Width(rec.totbox), Rect_Height(rec.totbox)}, proc, refcon);
    global = outer;
}

// ---- the item browser ---------------------------------------------------------------------

// Space above and below the browser's cells.
constexpr int16_t TOP_AREA_V = 34;
constexpr int16_t BOT_AREA_V = 51;

// The item browser while it is open: pages of the current bar's items 1 .. last_id. Parts: 2
// cancel, 3 previous page, 4 the page number, 5 next page, 6 the cells; the page parts are
// hidden when one page holds every item.
struct a_browser_rec {
    a_pixt button_pixt;     // PIXT 188: the background, highlighted buttons from row 484
    int16_t chosen_id = 0;  // the item clicked
    int16_t display_id = 1; // the item in the first cell: first_id + a multiple of celltotn
    int16_t first_id = 1;   // item 0 (the custom stamp, colour 0) is never offered
    int16_t last_id = 0;    // the current bar's last item
    Point bb_window{0, 0};  // the usable area, cut to whole rows
    Rect bb_cells{0, 0, 0, 0};
    Point cellsize{50, 50};
    Point celln{0, 0};    // columns and rows of cells
    int16_t celltotn = 0; // cells a page
    Rect totbox{0, 0, 640, 480};
};
extern a_browser_rec *g_browser;

// What Browser_Where gives for a cell holding an item (chosen_id set to it).
constexpr int16_t BROWSER_CHOSEN = 7;

// Runs the browser on the current bar from the page of chosen; true with chosen set to the
// item clicked, false (chosen unchanged) when cancelled.
bool Browser_Choose(int16_t &chosen);
// Lays rec out for the current bar (cell size by bar, whole rows) with chosen's page shown.
void Browser_Layout(a_browser_rec &rec, int16_t chosen);
bool Browser_Event(a_window *dialog, const a_modal_event &event, void *refcon);
void Browser_Update();
void Browser_Draw_Item(int16_t partix, bool hilite);
// Paints the page's items with the bar's own drawing into their framed cells of item_rect.
void Browser_DrawCells(const Rect &item_rect);
// The part under a screen point: 2 to 5, BROWSER_CHOSEN on an item, or 0.
int16_t Browser_Where(a_window *win, Point gmouse);
// Where part partix is drawn in the window (dst) and its highlighted picture (src).
a_tri_state Browser_Get_Info(int16_t partix, Rect &src, Rect &dst);
// Turns the page by delta items (a delta beyond last_id goes to that item), wrapping round at
// either end; a page that changes is shown with arrow partix flashing.
void Browser_Delta(a_window *dialog, int16_t partix, int16_t delta);

// ---- the preferences screen -------------------------------------------------------------

// The preferences screen while it is open: the three choices being edited. Parts: 1 cancel, 2
// and 3 sounds on and off, 4 and 5 printing on and off, 6 and 7 the menu bar on and off (hidden
// unless Is_Menu_Avail), 8 OK.
struct a_prefs_rec {
    a_pixt back_pixt; // PIXT 180 with the menu-bar choice, 178 without
    bool sound_flag = true;
    bool print_flag = true;
    bool menu_flag = false;
    Rect totbox{0, 0, 456, 301};
};
extern a_prefs_rec *g_prefs;

// The menu bar can be offered: the screen is more than 480 pixels high.
bool Is_Menu_Avail();
// Runs the preferences screen on gs.pref's sound, print and menu options; OK stores them, lays
// the panels and menus out again and turns sound effects on or off; cancel changes nothing.
void Ask_Prefs();
// Where part partix is drawn in the window (dst) and its selected picture (src).
a_tri_state Prefs_Get_Info(int16_t partix, Rect &src, Rect &dst);
// The part under a point of the window: 1 to 8, or 0. The radio buttons are hit over their
// printed labels too.
int16_t Prefs_Where(Point local);
void Prefs_Draw_Item(int16_t partix, bool selected);
void Prefs_Draw_Buttons();
void Prefs_Update();
bool Prefs_Event(a_window *dialog, const a_modal_event &event, void *refcon);

// ---- the yes/no question ------------------------------------------------------------------

enum a_ask_yesno : uint8_t {
    ASK_YES = 0,
    ASK_CANCEL = 1,
    ASK_NO = 2,
};

// The yes/no question while it is open. Parts: 1 the yes face, 2 the no face, 3 cancel.
struct a_yesno_rec {
    a_pixt back_pixt;            // PIXT 189 with cancel, 185 without
    Rect totbox{0, 0, 380, 251}; // the screen, in the picture and in the window
    int16_t framex = 0;          // animation frame of the faces, 0 to 4
    int16_t sound = 0;           // played at the first repaint; 0 none
    int32_t last_tick = 0;       // of the last frame change
    bool cancel_vis = false;     // the cancel button is offered
    a_ask_yesno answer = ASK_NO;
};
extern a_yesno_rec *g_yesno;

// Asks the question spoken by sound promptsound, with a cancel button when cancel. Escape
// answers cancel when it is offered, else no. Closing the program's window while it asks
// answers cancel when it is offered, else yes: a question without cancel asks whether to quit,
// which is what the close wants.
a_ask_yesno Ask_YesNo(int16_t promptsound, bool cancel);

// The question's window procedures. The part under a point of the window: 1 to 3, or
// YESNO_NONE.
constexpr int16_t YESNO_NONE = -2;
int16_t YesNo_Where(Point local);
// Where part partix is drawn from in the picture (for the current frame) and to in the window.
a_tri_state YesNo_Get_Info(int16_t partix, Rect &src, Rect &dst);
void YesNo_Draw_Item(int16_t partix);
void YesNo_DrawFaces();
void YesNo_Update();
// One event of the question's window; true when it is answered.
bool YesNo_Event(a_window *dialog, const a_modal_event &event, void *refcon);

// The start map while it is open: eleven places, each lit from the highlight sheet while the
// pointer is on it and named once the pointer has rested there.
constexpr int16_t MAP_AREAS = 11;
struct a_map_rec {
    a_pixt back_pixt;        // PIXT 181, the map
    a_pixt hilite_pixt;      // PIXT 182, every place lit
    int16_t chosen_id = -1;  // the place under the pointer (-1 none); the one clicked
    int32_t chosen_time = 0; // when its name may be spoken
    bool chosen_spoken = false;
    Rect totbox{0, 0, 640, 480};
};
extern a_map_rec *g_map;

// Runs the start map and does what the child chose: a canvas category's chooser (places 1 to
// 8), the credits picture (9), the Open command (10) or the question whether to quit (11).
void Map_Choose();
// The lit picture of place area in the highlight sheet, and its rectangle on the map.
a_tri_state Map_Get_Info(int16_t area, Rect &src, Rect &dst);
// The place under a point of the screen, or 0.
int16_t Map_Where(a_window *win, Point gmouse);
void Map_Draw_Back(const Rect &r);
void Map_Draw_Item(int16_t area, bool lit);
void Map_Update();
// One event of the map's window; true when a place was clicked (chosen_id).
bool Map_Event(a_window *dialog, const a_modal_event &event, void *refcon);

// The canvas chooser while it is open. Choice 0 is a blank white canvas of 640 x 480, choices
// 1 .. nlist the canvases of the category; twelve are shown a page.
constexpr int16_t MCANV_MAX = 100;
constexpr Rect BLANK_CANVAS{0, 0, 640, 480};
struct a_mcanv_rec {
    a_pixt back_pixt;       // the category's background picture
    a_pixt button_pixt;     // the pictures of the buttons
    int16_t chosen_id = -1; // the lit choice, and the one taken; -1 none
    Rect totbox{0, 0, 640, 480};
    int16_t list[MCANV_MAX] = {}; // entries of the merged canvas stamp set
    int16_t nlist = 0;
    int16_t display_id = 0; // the choice in the first cell
    int16_t category = 0;
    a_pixt thumbs[MCANV_MAX]; // the listed canvases' thumbnails, loaded when first shown
};
extern a_mcanv_rec *g_mcanv;

// The chooser's parts: the buttons, then the cells of the page; MCANV_CHOSEN is what a press on
// a cell or the Return key gives (with chosen_id set).
enum : int16_t {
    MCANV_CANCEL = 1,
    MCANV_PREV = 2,
    MCANV_NEXT = 3,
    MCANV_CELL = 4,
    MCANV_CHOSEN = 100,
};

// Runs the canvas chooser of the category that place area of the map opens.
void Ask_MCanvas(int16_t area);
// Runs the canvas chooser of a category (of the map's eight; any other is an internal error, as
// is a category without canvases); a choice starts the new document on it.
void Ask_MCanvas2(int16_t category);
// Whether the chooser has canvases of a category (any id read from a document may be asked).
bool MCanv_Offers(int16_t category);
a_tri_state MCanv_Get_Info(int16_t partix, Rect &src, Rect &dst);
// The part under a point of the screen, or 0; on a cell MCANV_CHOSEN, with chosen_id set.
int16_t MCanv_Where(a_window *win, Point gmouse);
void MCanv_Draw_Item(int16_t partix, bool hilite);
void MCanv_DrawBoxes();
void MCanv_Update();
bool MCanv_Event(a_window *dialog, const a_modal_event &event, void *refcon);

} // namespace morvel
