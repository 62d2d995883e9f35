// Restoring pixels from the undo copy g_undo.sp.doc_world, the picture as it was before the
// current action: rubber bands and traces are erased this way, and the stencil keeps its pixels.
//
// Each draws into the current port (normally g.sp.doc_world), black on white; without an undo
// copy it is an internal error. Rectangles are cut to the undo copy's bounds.
#pragma once

#include "graphics/Types.h"

namespace morvel {

// Rectangle r of the undo copy to the same place.
void Undo_PaintRect(const Rect &r);
// The undo copy's pixels within subset where the 1-bit mask (in document coordinates) is set.
void Undo_PaintMask(const PixMap &mask, const Rect &subset);
// The same where the mask is not set.
void Undo_PaintNotMask(const PixMap &mask, const Rect &subset);

} // namespace morvel
