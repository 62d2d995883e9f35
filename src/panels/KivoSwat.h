// The swatch: a preview box, shown with the stamp tool, that paints the current stamp as the next
// imprint will look with the current warp settings.
#pragma once

#include "graphics/Types.h"

namespace morvel {

struct a_mousestroke;

// The swatch's custom-item procedures. Painting goes through edit view 1's offscreen area and
// never marks the document changed (an internal error if it did).
void Swatch_Paint(const Rect *nbounds);
// Takes a press on the swatch; nothing follows from it.
void Swatch_MouseDown(const a_mousestroke *stroke);
// Asks for the swatch to be repainted: called by every setting that changes it.
void Swatch_PostUpdate();

} // namespace morvel
