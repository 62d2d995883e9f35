// The stencil: which colours are protected from paint, and the 1-bit map of the picture's pixels
// they cover. The map is rebuilt lazily, when the stencil tool is left; painting restores the
// pixels under it from the undo copy (KivoAtom).
#pragma once

#include "graphics/Types.h"

#include <cstdint>

namespace morvel {

// How much of the picture the stencil map covers.
enum a_stencil_content : uint8_t {
    STENCIL_ALL_OFF = 0,
    STENCIL_ALL_ON = 1,
    STENCIL_MIXED = 2,
};

// Sets the protection of colour id (0 .. 255): picked in the painting at *cell when indoc, else
// from the bar. A change is recorded under the human's hand, sounded and shown in the bar, and
// marks the map stale; setting the value it has does nothing.
void Stencil_Set_Element(bool indoc, const Point *cell, int16_t id, bool val);
// The stencil bar's press on colour start_id: it takes the opposite of its protection, and so
// does every further colour the pointer is dragged over.
void Stencil_Track(int16_t start_id);
// Rebuilds the map from the flags and the picture, switches the stencil on when it covers part
// of the picture and off (with a warning) when it covers all or none of it.
void Stencil_Remake();
void Stencil_PostRemake();
// The stencil tool is left: a stale map is rebuilt while a document is open.
void Stencil_Deselect();
// The stencil is on exactly when it covers part of the picture.
void Stencil_Has_Changed();
// Warns of a stencil that covers none or all of the picture.
void Stencil_Alert();
// Every colour's protection and every bit of the map inverted (recorded under the human's hand).
void Stencil_Reverse();
// The bar's item painter: colour id in r, framed when it is protected.
void Stencil_DrawElement(int16_t id, const Rect &r);
// Repaints colour id's element where the bar shows it.
void Stencil_Draw_Element2(int16_t id);

} // namespace morvel
