// Inside the interface module: the node that shows an item and the drawing both of its files
// share (the tree in KivoIntf.cpp, the item operations in KivoIntfItems.cpp).
#pragma once

#include "panels/KivoIntf.h"

namespace morvel {

// The item's node in the tree on screen, or nil when it is not shown.
const a_node_rec *Shown_Node(const a_basic_item &item);
// Asks for r of win (nothing for a nil window), or for the node's place, to be repainted.
void Inval_In(a_window *win, const Rect &r);
void Inval_Node(const a_node_rec &node);
// Copies src of the item's picture to dst of the current target.
void Draw_Picture(const a_basic_item &item, const Rect &src, const Rect &dst);
// The item's picture of state s (s x src_verh to the right of the plain one) at dst.
void Draw_State(const a_basic_item &item, int16_t s, const Rect &dst);
// The custom item's drawing of its node; an item without one is an internal error.
void Paint_Custom(const a_node_rec &node);
// A shown slider's 13 x 16 thumb.
Rect Thumb_Rect(const a_node_rec &node);

} // namespace morvel
