/*
 * Loads the menu bar and its menus from resources, draws the bar in a window along the top of the
 * screen, and runs a pulled-down menu until an item is chosen or the menu is left. Menus_Init
 * fills g_menus, which the drawing, the hit tests and the accelerators all read. Menu_Select opens
 * an a_dropdown and hands it to Track_Dropdown, which takes the events in a loop of its own until
 * it has an answer. Callers name a menu by its base number, while a choice is reported with its
 * id, which may be that of a language variant. Items count from 1; 0 stands for no item or for the
 * menu as a whole.
 */
#include "app/SysMenu.h"

#include "app/SysLoop.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysPix.h"
#include "graphics/SysWin.h"
#include "resources/Resources.h"
#include "resources/SysMem.h"
#include "sound/SysSound.h"

#include <algorithm>

namespace morvel {

namespace {

// Counts above these make the parsers refuse the resource, which bounds their loops before any
// item is read.
constexpr size_t MAX_MENUS = 100, MAX_ITEMS = 100;
constexpr uint8_t SEPARATOR_FLAG = 1;
constexpr int16_t TEXT_SIZE = 14;
constexpr int16_t BAR_MARGIN = 4;       // above and below the bar's text
constexpr int16_t TITLE_PAD = 10;       // left and right of a title
constexpr int16_t ITEM_PAD = 12;        // left and right of an item's text
constexpr int16_t KEY_GAP = 24;         // between an item's text and its accelerator
constexpr int16_t SEPARATOR_H = 9;      // a separator's row
constexpr int16_t ITEM_MARGIN = 3;      // above and below an item's text
constexpr int16_t SHADOW = 3;           // the drop shadow right of and below a menu
constexpr int32_t BAR_BACK = 300 + 101; // the panels' sand
constexpr int32_t DIMMED = 300 + 236;   // mid grey
constexpr int32_t HILITE = 300 + 49;    // blue
constexpr int32_t SHADOW_COLOR = 300 + 248;
constexpr int32_t WHITE = 0, BLACK = 1;
constexpr int16_t OPEN_SOUND = 130;
constexpr int32_t WAIT_MS = 50;

// In bar order from the left. g_open and a_dropdown::menu are indices into it, so it must not be
// replaced while a menu is down.
std::vector<a_menu> g_menus;
a_window *g_bar = nullptr;
a_win_info_rec g_bar_info;
bool g_shown = false;
// The bar's height with the black line at its bottom, measured by Place_Titles: a text line of 16
// gives 16 + 2 x 4 + 1 = 25.
int16_t g_height = 0;
int16_t g_line = 0; // the line height of the menus' text
int g_open = -1;    // the menu pulled down (its title drawn highlighted), or -1

// Reads the resource's bytes in order, failing once past the end.
struct a_reader {
    std::span<const uint8_t> bytes;
    size_t at = 0;
    bool ok = true;
    // Past the end it gives 0 and clears ok for good, so a caller can read a whole record and test
    // ok once at the end.
    uint8_t U8() {
        if (at >= bytes.size()) {
            ok = false;
            return 0;
        }
        return bytes[at++];
    }
    // Low byte first: 0x2C, 0x01 gives 300. The low byte is read in a statement of its own because
    // C++ does not fix which operand of | is evaluated first.
    uint16_t U16() {
        uint8_t low = U8();
        return uint16_t(low | U8() << 8);
    }
    // One length byte, then that many characters. The length is compared with what is left, so a
    // string that would run past the end fails whole instead of being cut.
    std::string Pstring() {
        size_t n = U8();
        if (!ok || bytes.size() - at < n) {
            ok = false;
            return {};
        }
        std::string s(reinterpret_cast<const char *>(bytes.data() + at), n);
        at += n;
        return s;
    }
};

// A missing resource gives an empty span, which both parsers refuse. The span points into the
// handle's own memory, so the handle stays locked on return.
std::span<const uint8_t> Resource_Bytes(OSType type, int16_t id) {
    Handle h = Get_Res(g_startup_resfile, type, id);
    if (!h) return {};
    return {Res_Lock(h), size_t(Handle_GetSize(h))};
}

int Index_Of(int16_t base) {
    for (size_t k = 0; k < g_menus.size(); ++k)
        if (g_menus[k].base == base) return int(k);
    return -1;
}

// The pointer goes stale as soon as g_menus is replaced or cleared, so it is for use within one
// call.
a_menu *Find_Menu(int16_t base) {
    int k = Index_Of(base);
    return k < 0 ? nullptr : &g_menus[size_t(k)];
}

void Use_Font() {
    Select_Host_Font("", TEXT_SIZE, 0);
}

// Centres one text line in the height given: with height 22, leading 16 and ascent 12, the
// baseline lies 3 + 12 = 15 below top.
void Draw_Text_At(const std::string &s, int16_t h, int16_t top, int16_t height) {
    FontInfo info;
    GetFontInfo(info);
    MoveTo(h, int16_t(top + (height - info.leading) / 2 + info.ascent));
    DrawString(s);
}

// ---- The bar --------------------------------------------------------------------------------

// The titles side by side from the bar's left, with the text's metrics of the current port.
void Place_Titles() {
    Use_Font();
    FontInfo info;
    GetFontInfo(info);
    g_line = info.leading;
    g_height = int16_t(g_line + 2 * BAR_MARGIN + 1);
    // Each title starts where the one before ends: a text 30 wide makes a box 50 wide, from 4 to
    // 54, and the next begins at 54. The boxes are in the bar window's coordinates and stop above
    // its bottom line.
    int16_t left = BAR_MARGIN;
    for (a_menu &m : g_menus) {
        int16_t w = int16_t(StringWidth(m.title) + 2 * TITLE_PAD);
        m.title_box = Rect{left, 0, int16_t(left + w), int16_t(g_height - 1)};
        left = int16_t(left + w);
    }
}

Rect Title_Box(size_t k) {
    return g_menus[k].title_box;
}

// A hidden bar has no titles to hit, because Menu_Title_Rect refuses while it is not shown.
int Title_At(Point where) {
    Rect r;
    for (size_t k = 0; k < g_menus.size(); ++k)
        if (Menu_Title_Rect(g_menus[k].base, r) && PtInRect(where, r)) return int(k);
    return -1;
}

// Paints its whole box first, so a title can change its look without the rest of the bar. The open
// menu's title is highlighted even when the menu is disabled.
void Draw_Title(size_t k) {
    Rect box = Title_Box(k);
    bool hot = int(k) == g_open;
    ForeColor(hot ? HILITE : BAR_BACK);
    PaintRect(box);
    ForeColor(hot ? WHITE : g_menus[k].enabled ? BLACK : DIMMED);
    Draw_Text_At(g_menus[k].title, int16_t(box.left + TITLE_PAD), box.top, Rect_Height(box));
}

void Draw_Bar(a_window *win) {
    // Placing the hidden bar asks for a repaint too; what lies under it is not the bar's.
    if (!g_shown) return;
    Use_Font();
    Rect area = win->dc.area;
    ForeColor(BAR_BACK);
    PaintRect(area);
    ForeColor(BLACK);
    PaintRect(Rect{area.left, int16_t(area.bottom - 1), area.right, area.bottom});
    for (size_t k = 0; k < g_menus.size(); ++k) Draw_Title(k);
}

// Draws at once, where Menubar_Draw only marks the window for repaint: Track_Dropdown does not run
// Deliver_Updates, so a highlight left to it would wait until the menu is gone.
void Redraw_Bar_Now() {
    if (!g_bar || !g_shown) return;
    With_Window_Port(g_bar, [] { Draw_Bar(g_bar); });
}

// ---- A menu pulled down ---------------------------------------------------------------------

std::string Key_Text(uint8_t key) {
    return key ? std::string("Ctrl+") + char(key) : std::string();
}

// Needs g_line from Place_Titles: a line of 16 makes an item 22 high. Place adds these heights up
// and Item_Box steps through them, so both agree on where an item lies.
int16_t Item_Height(const a_menu_item &item) {
    return item.separator ? SEPARATOR_H : int16_t(g_line + 2 * ITEM_MARGIN);
}

// One menu on the screen, from Open to Close. The same object is opened again when the pointer
// goes to another title, so menu may change during tracking. Place alone works out the frame
// without drawing, which is what Menu_Item_Rect uses.
struct a_dropdown {
    size_t menu = 0;
    Rect frame{0, 0, 0, 0}; // on the screen, shadow left out
    int hot = 0;            // the item under the pointer, or 0
    PixMap under{};         // the screen under the menu and its shadow
    a_window *win = nullptr;

    Rect Shadowed() const {
        return Rect{frame.left, frame.top, int16_t(frame.right + SHADOW),
                    int16_t(frame.bottom + SHADOW)};
    }
    // The item's rectangle in the menu's window.
    Rect Item_Box(int k) const {
        const a_menu &m = g_menus[menu];
        // Starts at 1 to stay inside the frame line. With items 22 high, the second spans 23 to
        // 45.
        int16_t top = 1;
        for (int i = 1; i < k; ++i) top = int16_t(top + Item_Height(m.items[size_t(i - 1)]));
        return Rect{1, top, int16_t(Rect_Width(frame) - 1),
                    int16_t(top + Item_Height(m.items[size_t(k - 1)]))};
    }
    // The same on the screen.
    Rect Screen_Item(int k) const {
        Rect r = Item_Box(k);
        OffsetRect(r, frame.left, frame.top);
        return r;
    }
    // A separator gives 0, the same as a place outside the menu, so it is neither highlighted nor
    // chosen.
    int Item_At(Point where) const {
        const a_menu &m = g_menus[menu];
        for (int k = 1; k <= int(m.items.size()); ++k)
            if (PtInRect(where, Screen_Item(k))) return m.items[size_t(k - 1)].separator ? 0 : k;
        return 0;
    }
    // A disabled menu can still be pulled down, but then none of its items can be chosen.
    bool Can_Choose(int k) const {
        const a_menu &m = g_menus[menu];
        return k > 0 && m.enabled && m.items[size_t(k - 1)].enabled;
    }

    void Place() {
        const a_menu &m = g_menus[menu];
        With_Window_Port(g_bar, [&] {
            Use_Font();
            // h starts at 2 for the frame lines at the top and the bottom.
            int16_t text_w = 0, key_w = 0, h = 2;
            for (const a_menu_item &item : m.items) {
                text_w = std::max(text_w, StringWidth(item.text));
                key_w = std::max(key_w, StringWidth(Key_Text(item.key)));
                h = int16_t(h + Item_Height(item));
            }
            // The accelerator column takes room only if some item has a key: text 80 and key 40
            // make 80 + 24 + 24 + 40 = 168, without keys 104.
            int16_t w = int16_t(text_w + 2 * ITEM_PAD + (key_w ? KEY_GAP + key_w : 0));
            Rect title = Title_Box(menu);
            int16_t left = int16_t(g_bar->frame.left + title.left);
            // Moved left where the menu and its shadow would pass the screen's right edge: on a
            // screen 640 wide, a menu of 168 starts at 469 at most.
            left = std::min(left, int16_t(g_screen.bounds.right - w - SHADOW));
            int16_t top = g_bar->frame.bottom;
            frame = Rect{left, top, int16_t(left + w), int16_t(top + h)};
        });
    }
    void Draw_Item(int k) {
        const a_menu &m = g_menus[menu];
        const a_menu_item &item = m.items[size_t(k - 1)];
        Rect box = Item_Box(k);
        // An item that cannot be chosen stays unlit under the pointer, though hot still holds its
        // number.
        bool hot_item = k == hot && Can_Choose(k);
        ForeColor(hot_item ? HILITE : WHITE);
        PaintRect(box);
        if (item.separator) {
            ForeColor(DIMMED);
            int16_t v = int16_t((box.top + box.bottom) / 2);
            PaintRect(Rect{int16_t(box.left + 4), v, int16_t(box.right - 4), int16_t(v + 1)});
            return;
        }
        ForeColor(hot_item ? WHITE : Can_Choose(k) ? BLACK : DIMMED);
        Draw_Text_At(item.text, ITEM_PAD, box.top, Rect_Height(box));
        std::string key = Key_Text(item.key);
        if (!key.empty())
            Draw_Text_At(key, int16_t(box.right - ITEM_PAD - StringWidth(key)), box.top,
                         Rect_Height(box));
    }
    void Draw() {
        With_Window_Port(win, [&] {
            Use_Font();
            Rect area = win->dc.area;
            Rect menu_box{0, 0, Rect_Width(frame), Rect_Height(frame)};
            ForeColor(SHADOW_COLOR);
            PaintRect(Rect{SHADOW, menu_box.bottom, area.right, area.bottom});
            PaintRect(Rect{menu_box.right, SHADOW, area.right, area.bottom});
            ForeColor(BLACK);
            FrameRect(menu_box);
            for (int k = 1; k <= int(g_menus[menu].items.size()); ++k) Draw_Item(k);
        });
    }
    void Open(size_t k) {
        menu = k;
        hot = 0;
        // Set before the bar is redrawn, since Draw_Title reads it to highlight the title.
        g_open = int(k);
        Redraw_Bar_Now();
        Place();
        Rect r = Shadowed();
        // The window has to stay on the screen; the frame is then shrunk to match, so that the
        // shadow still fits inside the window.
        SectRect(r, g_screen.bounds, r);
        frame.right = std::min(frame.right, int16_t(r.right - SHADOW));
        frame.bottom = std::min(frame.bottom, int16_t(r.bottom - SHADOW));
        // The screen is copied before the menu is drawn over it, for Close to put back. Without
        // memory for the copy the menu still opens, and Close skips the restoring.
        under = New_PixMap(r, 8, nullptr);
        if (under.baseAddr) Pix_To_Pix(g_screen, under, r, r, 0, nullptr);
        win = New_Window(r);
        win->info = nullptr;
        Draw();
        Screen_Invalidate(r);
        Sound_Effect(OPEN_SOUND);
    }
    // Track_Dropdown may have closed the menu before Menu_Select does, hence the test of win. The
    // frame is copied first because it is needed after the window is disposed of.
    void Close() {
        if (!win) return;
        Rect r = win->frame;
        Dispose_Window(win);
        if (under.baseAddr) Pix_To_Pix(under, g_screen, r, r, 0, nullptr);
        Dispose_PixMap(under);
        Screen_Invalidate(r);
        g_open = -1;
        Redraw_Bar_Now();
    }
    void Hover(Point where) {
        int k = Item_At(where);
        if (k == hot) return;
        int old = hot;
        // Changed before the drawing, because Draw_Item compares with hot: the old item then comes
        // out plain and the new one lit.
        hot = k;
        With_Window_Port(win, [&] {
            Use_Font();
            if (old) Draw_Item(old);
            if (hot) Draw_Item(hot);
        });
        Screen_Invalidate(win->frame);
    }
};

// Follows the pointer until an item is chosen (its number) or the menu is left (0).
int Track_Dropdown(a_dropdown &d, Point start) {
    // down: the button is held. sticky: a click on a title has left the menu down with the button
    // up, and the next release ends the tracking.
    bool down = true, sticky = false;
    bool closing = false; // a press off the menu closes it, once its release has come
    Point press_at = start;
    for (;;) {
        Present_Screen();
        a_host_event e;
        // A wait that runs out brings the loop round again, so the screen is presented about every
        // 50 ms even without events.
        if (!Get_Event(e, WAIT_MS)) continue;
        switch (e.kind) {
        case HOST_MOUSE_MOVE:
        case HOST_MOUSE_DOWN:
        case HOST_MOUSE_UP: {
            // The menu is already gone, but events are swallowed up to the release, so that it
            // does not reach the rest of the program alone.
            if (closing) {
                if (e.kind == HOST_MOUSE_UP) return 0;
                break;
            }
            int title = Title_At(e.where);
            // Sliding along the bar changes menus only while the button is held; with it up,
            // another title needs a press. The old menu is closed first, because both use the same
            // window and saved pixels.
            if (title >= 0 && size_t(title) != d.menu && (down || e.kind == HOST_MOUSE_DOWN)) {
                d.Close();
                d.Open(size_t(title));
            }
            d.Hover(e.where);
            if (e.kind == HOST_MOUSE_DOWN) {
                if (title < 0 && !d.Item_At(e.where)) {
                    closing = true;
                    d.Close();
                    break;
                }
                down = true;
                press_at = e.where;
            } else if (e.kind == HOST_MOUSE_UP) {
                down = false;
                // Tested before the title rules, so a release on an item that can be chosen ends
                // the tracking in either state.
                if (d.Can_Choose(d.hot)) return d.hot;
                // A click on a title leaves its menu down; any other release closes it.
                if (title < 0 || sticky || !(e.where == press_at)) return 0;
                // Pressed and released at (20, 8) on a title, the menu stays down; a release at
                // (21, 8) would already have closed it.
                sticky = true;
            }
            break;
        }
        case HOST_KEY_DOWN:
            if (e.virtcode == VK_ESCAPE) return 0;
            break;
        case HOST_EXPOSE:
            Screen_Invalidate(g_screen.bounds);
            break;
        case HOST_CLOSE:
        case HOST_DEACTIVATE:
            // Kept for the program's own loop, which gets it from Get_Event once the menu has
            // closed.
            Keep_Event(e);
            return 0;
        default:
            break;
        }
    }
}

} // namespace

// Layout: title, 16-bit item count, then for each item a flag byte, a key byte and its text. The
// result is built aside and menu is replaced only on success; base and id are carried over, since
// the bytes do not hold them.
bool Parse_Menu(std::span<const uint8_t> bytes, a_menu &menu) {
    a_reader r{bytes};
    a_menu out;
    out.title = r.Pstring();
    size_t n = r.U16();
    if (!r.ok || n > MAX_ITEMS) return false;
    for (size_t k = 0; k < n; ++k) {
        a_menu_item item;
        item.separator = r.U8() & SEPARATOR_FLAG;
        item.key = r.U8();
        item.text = r.Pstring();
        out.items.push_back(item);
    }
    if (!r.ok) return false;
    out.base = menu.base;
    out.id = menu.id;
    menu = std::move(out);
    return true;
}

// A 16-bit count followed by that many 16-bit numbers; ids stays as it was when the bytes run
// short.
bool Parse_Menubar(std::span<const uint8_t> bytes, std::vector<int16_t> &ids) {
    a_reader r{bytes};
    size_t n = r.U16();
    if (!r.ok || n > MAX_MENUS) return false;
    std::vector<int16_t> out;
    for (size_t k = 0; k < n; ++k) out.push_back(int16_t(r.U16()));
    if (!r.ok) return false;
    ids = std::move(out);
    return true;
}

bool Menus_Init(int16_t mbar, int16_t lang) {
    const OSType MBAR = Make_OSType("MBAR"), MENU = Make_OSType("MENU");
    std::vector<int16_t> ids;
    // Cleared before anything is read, so a failure leaves no menus at all rather than the old
    // ones or half of the new.
    g_menus.clear();
    if (!Parse_Menubar(Resource_Bytes(MBAR, mbar), ids)) return false;
    std::vector<a_menu> menus;
    for (int16_t base : ids) {
        a_menu m;
        m.base = base;
        auto variant = int16_t(base + lang);
        // Base 100 with lang 2 takes menu 102 if it has bytes, else 100; lang 0 takes the base
        // without looking for a variant.
        m.id = lang != 0 && !Resource_Bytes(MENU, variant).empty() ? variant : base;
        if (!Parse_Menu(Resource_Bytes(MENU, m.id), m)) return false;
        menus.push_back(std::move(m));
    }
    g_menus = std::move(menus);
    if (!g_bar) {
        g_bar = New_Window(Rect{0, 0, 0, 0});
        g_bar_info.update_proc = Draw_Bar;
        g_bar->info = &g_bar_info;
        g_bar->visible = false;
    }
    // Measures before Menubar_Show, which sizes the bar's window from g_height.
    With_Window_Port(g_bar, Place_Titles);
    Menubar_Show(g_shown);
    return true;
}

void Menus_Stop() {
    Dispose_Window(g_bar);
    g_menus.clear();
    g_shown = false;
}

const std::vector<a_menu> &Menus_Loaded() {
    return g_menus;
}

// Before Menus_Init has made the window only the wish is recorded; Menus_Init then applies it.
void Menubar_Show(bool shown) {
    g_shown = shown;
    if (!g_bar) return;
    Move_Window(g_bar, Rect{0, 0, g_screen.bounds.right, g_height});
    g_bar->visible = shown;
    Menubar_Draw();
}

bool Menubar_Shown() {
    return g_shown;
}

int16_t Menubar_Height() {
    return g_height;
}

void Menubar_Draw() {
    if (g_bar && g_shown) Invalidate_Window(g_bar);
}

bool Menubar_Contains(Point where) {
    return g_bar && g_shown && PtInRect(where, g_bar->frame);
}

// Item 0 switches the whole menu and leaves the items' own flags alone, so they hold again when it
// is enabled. An unknown base or an item out of range is ignored.
void Menu_Enable(int16_t base, int16_t item, bool enabled) {
    a_menu *m = Find_Menu(base);
    if (!m) return;
    if (item == 0) {
        if (m->enabled != enabled) Menubar_Draw(); // its title is dimmed or not
        m->enabled = enabled;
    } else if (item > 0 && item <= int(m->items.size())) {
        m->items[size_t(item - 1)].enabled = enabled;
    }
}

// An item counts as enabled only if its menu is too.
bool Menu_Is_Enabled(int16_t base, int16_t item) {
    const a_menu *m = Find_Menu(base);
    if (!m || !m->enabled) return false;
    if (item == 0) return true;
    return item > 0 && item <= int(m->items.size()) && m->items[size_t(item - 1)].enabled;
}

// In screen coordinates; r is left alone when the result is false.
bool Menu_Title_Rect(int16_t base, Rect &r) {
    int k = Index_Of(base);
    if (k < 0 || !g_shown) return false;
    r = Title_Box(size_t(k));
    OffsetRect(r, g_bar->frame.left, g_bar->frame.top);
    return true;
}

bool Menu_Item_Rect(int16_t base, int16_t item, Rect &r) {
    int k = Index_Of(base);
    if (k < 0 || !g_shown || item < 1 || item > int(g_menus[size_t(k)].items.size())) return false;
    // Never opened, only placed: this gives where the item would appear, without touching the
    // screen.
    a_dropdown d;
    d.menu = size_t(k);
    d.Place();
    r = d.Screen_Item(item);
    return true;
}

bool Menu_Select(Point where, int16_t &menu_id, int16_t &item) {
    int title = Title_At(where);
    if (title < 0) return false;
    a_dropdown d;
    d.Open(size_t(title));
    int chosen = Track_Dropdown(d, where);
    // Read after the tracking, since the pointer may have gone on to another menu than the one
    // first opened.
    size_t menu = d.menu;
    d.Close();
    // Shows the screen without the menu before the caller starts on the command, which may take a
    // while.
    Present_Screen();
    if (chosen == 0) return false;
    menu_id = g_menus[menu].id;
    item = int16_t(chosen);
    return true;
}

// The first item with the key decides: if it or its menu is disabled the answer is false, and
// later items with the same key are not tried.
bool Menu_Key(uint8_t virtcode, int16_t &menu_id, int16_t &item) {
    for (const a_menu &m : g_menus) {
        for (size_t k = 0; k < m.items.size(); ++k) {
            if (m.items[k].key != virtcode || m.items[k].separator) continue;
            if (!m.enabled || !m.items[k].enabled) return false;
            menu_id = m.id;
            item = int16_t(k + 1);
            return true;
        }
    }
    return false;
}

} // namespace morvel
