// The menu bar: loaded from the program's MBAR and MENU resources, drawn by the program in a
// window along the top of the screen, pulled down with the pointer, and its items' accelerators.
// Menus are named by the id the menu bar lists; a language's variant of a menu (id + language)
// is loaded in its place when the resources hold one.
#pragma once

#include "graphics/Types.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace morvel {

struct a_menu_item {
    std::string text;
    uint8_t key = 0; // the Ctrl accelerator (a capital letter or other printable key); 0: none
    bool separator = false;
    bool enabled = true;
};

struct a_menu {
    int16_t base = 0; // the id the menu bar lists
    int16_t id = 0;   // the resource loaded: base, or its language's variant
    std::string title;
    std::vector<a_menu_item> items; // item k is items[k - 1]
    bool enabled = true;
    Rect title_box{0, 0, 0, 0}; // on the bar, in the bar's coordinates
};

// A MENU resource: false when it is cut short or holds more than 100 items.
bool Parse_Menu(std::span<const uint8_t> bytes, a_menu &menu);
// An MBAR resource: its menu ids; false when it is cut short or lists more than 100.
bool Parse_Menubar(std::span<const uint8_t> bytes, std::vector<int16_t> &ids);

// Loads menu bar mbar with the menus of language lang; false, with no menus, when the bar or one
// of its menus is missing or damaged.
bool Menus_Init(int16_t mbar, int16_t lang);
// Releases the menus and the bar's window.
void Menus_Stop();
// The menus loaded, in the bar's order.
const std::vector<a_menu> &Menus_Loaded();

// Shows or hides the bar along the top of the screen.
void Menubar_Show(bool shown);
bool Menubar_Shown();
// The bar's height in pixels: its text's line height with a margin above and below.
int16_t Menubar_Height();
// Repaints the bar.
void Menubar_Draw();
// Whether the screen point lies on the bar as shown.
bool Menubar_Contains(Point where);

// Enables or disables item of menu base (item 0: the whole menu). A menu not loaded is ignored.
void Menu_Enable(int16_t base, int16_t item, bool enabled);
// Whether the menu and the item (item 0: the menu alone) are enabled; false when not loaded.
bool Menu_Is_Enabled(int16_t base, int16_t item);

// Where the title of menu base stands on the screen, and where its item stands while the menu is
// pulled down; false when the bar is hidden or holds no such menu or item.
bool Menu_Title_Rect(int16_t base, Rect &r);
bool Menu_Item_Rect(int16_t base, int16_t item, Rect &r);

// A press at where on the bar: the menu under it drops down and follows the pointer, choosing
// the item it is released on; a click on a title leaves the menu down until the next press.
// True with the menu's resource id and the item number when an enabled item was chosen.
bool Menu_Select(Point where, int16_t &menu_id, int16_t &item);
// The enabled item of an enabled menu whose accelerator is Ctrl + virtcode.
bool Menu_Key(uint8_t virtcode, int16_t &menu_id, int16_t &item);

} // namespace morvel
