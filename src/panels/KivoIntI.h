// The interface items as the program sets them up: every slider, icon grid, one-shot, toggle and
// custom item with its range, pictures and procedures, and the actions of the one-shot buttons.
#pragma once

#include "graphics/Types.h"

namespace morvel {

// The pictures of every grid and one-shot, in the program's own resource file.
constexpr int16_t TOOL_GRID_PIXT = 186;
constexpr int16_t ITEM_PIXT = 187;

// Fills the item tables (sliders, icon grids, one-shots, toggles, custom items) at start-up,
// before the first layout, and places each slider's thumb for its value.
void Intf_Init();
void Intf_Stop();

// The one-shot actions: the file menu's Close, Save, Print and Quit; a step of the spacing slider
// of the tool in force (brush or stamp), of the spray radius and of the text size.
void Do_Map();
void Do_Projects();
void Do_Save();
void Do_Print();
void Do_Exit();
void Do_Spacing_Less();
// The symmetry count one step down or up (which switches symmetry on), and the stencil tool.
void Do_Symmetry_Less();
void Do_Symmetry_More();
void Do_Stencil();
void Do_Spacing_More();
void Do_Radius_Less();
void Do_Radius_More();
void Do_TextSize_Less();
void Do_TextSize_More();

// The solid/hollow shape grids change the tool in force; the brush family grid swaps the shape
// grid beneath it, then chooses the brush.
void FSOval_Select();
void FSRect_Select();
void Brush_Kind_Select();

// Draws the backdrop shown without a document: nbounds tiled with gs.nodoc_pattern.
void NoDoc_Paint(const Rect *nbounds);

} // namespace morvel
