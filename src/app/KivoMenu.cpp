/*
 * Sets which file and edit menu items can be chosen. Menus_Load brings in the bar and has
 * Menus_Update give it its first state. Menus_Update works that state out afresh from the user
 * level, gs.mytask, the open document and the print preference, so it must run again after one of
 * these changes.
 */
#include "app/KivoMenu.h"

#include "app/SysMenu.h"
#include "paint/KivoDef.h"

#include <initializer_list>

namespace morvel {

namespace {

constexpr int16_t FILE_MENU = 300, EDIT_MENU = 400;
enum : int16_t { NEW_ITEM = 1, OPEN_ITEM = 2, CLOSE_ITEM = 4, SAVE_ITEM = 5, SAVE_AS_ITEM = 6 };
enum : int16_t { PAGE_SETUP_ITEM = 8, PRINT_ITEM = 9, QUIT_ITEM = 11 };
enum : int16_t { UNDO_ITEM = 1, CUT_ITEM = 3, COPY_ITEM = 4, PASTE_ITEM = 5 };

void Enable_Items(int16_t menu, std::initializer_list<int16_t> items, bool enabled) {
    for (int16_t item : items) Menu_Enable(menu, item, enabled);
}

} // namespace

void Menus_Load(int16_t base, int16_t lang) {
    // Without the bar (resources that lack it) the program runs on without menus.
    Menus_Init(base, lang);
    Menus_Update();
}

void Menus_Update() {
    if (gs.pref.user_level == BABY_LEVEL) return;
    // While the program is not the active one, the edit items are on even with no painting open.
    if (!gs.mytask) {
        Menu_Enable(FILE_MENU, 0, false);
        Menu_Enable(EDIT_MENU, 0, true);
        Enable_Items(EDIT_MENU, {UNDO_ITEM, CUT_ITEM, COPY_ITEM, PASTE_ITEM}, true);
        return;
    }
    const bool doc = g_doc.doc_open;
    Menu_Enable(FILE_MENU, 0, true);
    Enable_Items(FILE_MENU, {NEW_ITEM, OPEN_ITEM, QUIT_ITEM}, true);
    Enable_Items(FILE_MENU, {CLOSE_ITEM, SAVE_ITEM, SAVE_AS_ITEM, PAGE_SETUP_ITEM}, doc);
    // Print needs the preference as well as an open painting, so it is set apart from the four
    // items above.
    Menu_Enable(FILE_MENU, PRINT_ITEM, doc && gs.pref.print_option);
    Menu_Enable(EDIT_MENU, 0, doc);
    Enable_Items(EDIT_MENU, {CUT_ITEM, COPY_ITEM, PASTE_ITEM}, doc);
}

} // namespace morvel
