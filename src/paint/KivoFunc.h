// Document state queries and the memory budgets that bound documents and custom stamps.
#pragma once

#include "graphics/Types.h"

namespace morvel {

// The allocator's fixed total, whatever the machine has.
constexpr uint32_t TOTAL_MEMORY = 10000000;

// A document is open, the user level is KIDS_LEVEL or higher and g.sv.doc_changed is set.
bool Is_Doc_Changed();
// Shrinks bounds to gs.doc_limit pixels, keeping aspect and centre (has_canvas is not used).
void Trim_Doc_Bounds(bool has_canvas, Rect &bounds);
// Shrinks r to at most about limit pixels keeping aspect and centre; the rounding of the square
// roots may leave it a fraction of a row above the limit.
void Trim_To_Area(Rect &r, int32_t limit);
// Start-up: gs.total_avail and gs.doc_limit from the screen's area, and the image-cache budget.
void Calc_Max_Doc();
// gs.custom_limit for the open document.
void Calc_Max_Custom();

} // namespace morvel
