// Offscreen areas: a graphics world that matches a window, drawn into without flicker, with the
// region of it that has changed since it was last copied to the window.
//
// Typical use: Off_Push(area); draw; Off_InvalRect of what was drawn; Off_Pop; then, with the
// window current, Off_UpdateDirty(area) or Off_UpdateRect.
#pragma once

#include "graphics/SysWin.h"

namespace morvel {

// Closed when both handles are nil. Owned by the window or panel node that opened it.
struct a_off_area {
    a_gworld_rec *gworld = nullptr; // the offscreen pixels and drawing state
    RgnHandle dirty = nullptr;      // the part not yet copied to the window
};

// Empties the offscreen stack (start-up).
void Off_Init();
// area := a new 8-bit world with bounds gbounds and an empty dirty region. When the world cannot
// be made the out-of-memory hook gets the estimated size and area.gworld stays nil (the caller
// must not push it).
void Off_Open(Rect gbounds, a_off_area &area);
// Disposes the world and the region and sets both nil.
void Off_Close(a_off_area &area);
// Makes area's world the current target, remembering the previous one. At most two areas are
// pushed at once; a third push, or a closed area, is an internal error.
void Off_Push(const a_off_area &area);
// Restores the target saved by the matching Off_Push; an internal error with nothing pushed.
void Off_Pop();
// Add to the dirty region of the area on top of the offscreen stack (the caller's area shares
// the region); an internal error with nothing pushed.
void Off_InvalRect(const Rect &dirty);
void Off_InvalRgn(RgnHandle dirty);
// Adds the rectangle to area's dirty region, pushed or not.
void Off_InvalRect2(const Rect &dirty, a_off_area &area);
// Copies the dirty part of off to the same place of the current target and empties the region.
void Off_UpdateDirty(const a_off_area &off);
// Copies src of off to dst of the current target, scaling by nearest pixel when sizes differ.
void Off_UpdateRect(const a_off_area &off, const Rect &src, const Rect &dst);
// Copies the part of off inside rgn to the same place of the current target.
void Off_UpdateRgn(const a_off_area &off, RgnHandle rgn);
// Copies bbox of the current graphics world into off; a window cannot be the source.
void Off_Load(const a_off_area &off, const Rect &bbox);

} // namespace morvel
