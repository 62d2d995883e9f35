// The program's menu bar: the bar of the user level loaded, and its items enabled by state.
#pragma once

#include <cstdint>

namespace morvel {

// Loads menu bar base (128 + user level) in language lang and enables its items by state.
void Menus_Load(int16_t base, int16_t lang);
// Enables and disables the file and edit menus for whether the program is active, a painting is
// open and printing is offered; the baby level's bar is left as it is.
void Menus_Update();

} // namespace morvel
