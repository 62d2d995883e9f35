// The selection marquee: its outline while it is dragged and its conversion into the custom
// stamp.
#pragma once

#include "graphics/Types.h"

namespace morvel {

// Turns t.marq_rgn into the custom stamp, applying the cut and transparency settings.
void Marq_To_Stamp();
// The selection outline of a rectangle or an oval in the current port: the marquee's stripes,
// about one screen pixel wide at the first edit view's zoom.
void Draw_Marq_Rect(const Rect &bounds);
void Draw_Marq_Oval(const Rect &bounds);

} // namespace morvel
