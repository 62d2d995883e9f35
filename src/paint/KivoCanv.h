// Putting the canvas image back into the current target (normally g.sp.doc_world), where paint
// is erased or a picture restarts from its canvas. Without a canvas image the canvas is white.
#pragma once

#include "graphics/Types.h"

namespace morvel {

// Both true exactly when the document has no canvas image.
bool Is_No_Canvas();
bool Is_Canvas_White();
// The canvas inside rectangle src.
void Canvas_PaintRect(const Rect &src);
// The canvas inside region r.
void Canvas_PaintRgn(RgnHandle r);
// The canvas within subset wherever the 1-bit mask (in document coordinates) is set.
void Canvas_PaintMask(const PixMap &mask, const Rect &subset);

} // namespace morvel
