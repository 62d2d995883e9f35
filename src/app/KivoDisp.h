// Menu commands and keys turned into the program's actions.
#pragma once

#include "graphics/SysWin.h"

#include <cstdint>

namespace morvel {

// Ids below 200 as they are; from 200 on the last two digits dropped (a language's variant of
// a menu, id + n with n below 100, is the menu itself).
int16_t Net_Menu(int16_t id);
// Item menu_item of menu menu_category.
void DoMenuEvent(int16_t menu_category, int16_t menu_item, bool optionkey);
// Puts the current fill stamp on the clipboard.
void Do_Copy_To_Scrap();
// A key, as the user level takes it.
void DoKeyDown(const a_keystroke &key);

} // namespace morvel
