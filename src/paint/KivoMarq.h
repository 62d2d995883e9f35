// The selection marquee: its outline while it is dragged and its conversion into the custom
// stamp.
#pragma once

#include "graphics/Types.h"

#include <cstdint>

namespace morvel {

// How a selection is outlined (MARQ_KIND_GRID), taken (MARQ_CUT_GRID) and whether the untouched
// canvas is left out of it (MARQ_TRANSP_GRID).
enum a_marquee_method : uint8_t { RECT_SELECTION = 0, OVAL_SELECTION = 1, LASSO_SELECTION = 2 };
enum a_marquee_howtaken : uint8_t { CUT_SELECTION = 0, COPY_SELECTION = 1 };
enum a_marquee_opacity : uint8_t { TRANSPARENT_SELECTION = 0, OPAQUE_SELECTION = 1 };

// Turns t.marq_rgn into the custom stamp, applying the cut and transparency settings.
void Marq_To_Stamp();
// The selection outline of a rectangle or an oval in the current port: the marquee's stripes,
// about one screen pixel wide at the first edit view's zoom.
void Draw_Marq_Rect(const Rect &bounds);
void Draw_Marq_Oval(const Rect &bounds);
// Whether the outline's stripes have moved on since they were last drawn: a selection being
// dragged is drawn again as time passes, so that its outline marches while the pointer rests.
bool Marq_March();
// The custom stamp becomes an empty 10 x 10 picture, in copies private to the current state.
void Null_Custom_Stamp();

} // namespace morvel
