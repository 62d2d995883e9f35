// The panel layout: how the program area is cut into the edit area and four strips, and which
// buttons, icon grids and custom items stand where for the tool in force, the ring, the bar, the
// user level and the screen size. Each procedure only places nodes; the node tree repaints what
// changed.
#pragma once

#include "panels/KivoIntf.h"

namespace morvel {

// The fixed locators of the layout. Items inside a strip take the strip's locator plus k times
// STRIP_ITEM_INC, k = 1, 2, 3 ... in the order they are placed.
constexpr a_locator OUTER_LOC = 0x10000000;
constexpr a_locator EDIT_AREA_LOC = 0x11000000;
constexpr a_locator EDIT1_WINDOW_LOC = 0x11100000;
constexpr a_locator EDIT1_CUSTOM_LOC = 0x11110000;
constexpr a_locator EDIT2_WINDOW_LOC = 0x11200000;
constexpr a_locator EDIT2_CUSTOM_LOC = 0x11210000;
constexpr a_locator SEPARATOR_LOC = 0x11300000;
constexpr a_locator LEFT_STRIP_LOC = 0x12000000;
constexpr a_locator TOP_STRIP_LOC = 0x13000000;
constexpr a_locator BOTTOM_STRIP_LOC = 0x14000000;
constexpr a_locator RIGHT_STRIP_LOC = 0x15000000;
constexpr a_locator OUTERPAT_LOC = 0x18000000;
constexpr a_locator STRIP_ITEM_INC = 0x00100000;

// The division colour that is not painted.
constexpr int16_t NO_FILL_COLOR = 1000;

// The width of the right strip: 17 on screens at least 800 wide, else 4.
int16_t RIGHT_H();

// Rebuilds the whole tree.
void Config_All();
// Rebuilds the bottom strip (the bars keep their layout) and the left column.
void Config_BSide();
// Rebuilds the bottom strip; with calcdesc the item bars are laid out again for the bar area.
void Config_BSide2(bool calcdesc);
void Config_LSide();
void Config_Top();
// Rebuilds the edit views' windows and nodes inside the edit area.
void Config_EditArea();

} // namespace morvel
