// Offscreen areas: a graphics world that matches a window, drawn into without flicker, with the
// region of it that has changed since it was last copied to the window. Area fills: gradient
// dithers, tiled images, stored images and a one-level clip stack.
//
// Typical use: Off_Push(area); draw; Off_InvalRect of what was drawn; Off_Pop; then, with the
// window current, Off_UpdateDirty(area) or Off_UpdateRect.
#pragma once

#include "graphics/SysWin.h"

namespace morvel {

struct a_pixt;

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

// ---- Gradient fills ----

// The kinds of gradient; documents store them.
enum a_dither_kind : uint8_t {
    LINEAR_DITHER = 0,
    RIDGES_DITHER = 1,
    CIRCULAR_DITHER = 2,
    SPIRAL_DITHER = 3, // shown as "Radar"
    WAVY_DITHER = 4,
    CONTOUR_DITHER = 5
};

// The wave of the wavy kind: a period of 20 pixels, 18 degrees a step.
constexpr int16_t STEPS_PER_CYCLE = 20;
constexpr int16_t DEGREES_PER_STEP = 18;
// Contour distances in twelfths of a pixel: an orthogonal and a diagonal step.
constexpr int16_t SIDE_TOLERANCE = 12;
constexpr int16_t DIAG_TOLERANCE = 17;

// Maps a point of the filled map to the coordinates of the echo window.
using a_echo_map_proc = void (*)(Point cell, Point &screen);

// Fills the part of maskbbox inside pix (8-bit) where maskbits (1-bit; nil: everywhere) is set
// with the gradient's bands, dithered. fwd false runs the bands from last to first. angle
// (degrees) turns the linear, wavy and ridges kinds; center and radius place the circular kind's
// rings, center and twistf (percent of the distance added to the angle) the spiral's rays. With
// an echo window, a line on it follows the rows as they are filled. Returns false, having drawn
// nothing, when the working memory cannot be had; an empty area or mask is true at once.
bool Fill_Dither(a_dither_kind kind, PixMap &pix, const PixMap *maskbits, const Rect &maskbbox,
                 a_window *echoport, a_echo_map_proc echomap, bool fwd, const a_grad_rec &grad,
                 int16_t twistf, int16_t angle, Point center, int16_t radius);

// ---- Tiles, stored images and the clip stack; all draw on the current target ----

// Tiles subset of pix over rgn: cells of subset's size plus (spacex, spacey), the image at
// (spacex, spacey) inside each, cells aligned to multiples of their size from coordinate 0.
// Only pixels inside rgn change; opaque copies every pixel, otherwise white is not drawn.
// style must be 0.
void PixMap_FillRgn(RgnHandle rgn, const PixMap &pix, const Rect &subset, int16_t style,
                    int16_t spacex, int16_t spacey, bool opaque);
// Tiles subset of pixptr over fill_rect, opaquely, tiles aligned to multiples of its size.
void PixMap_FillRect(const Rect &fill_rect, const PixMap &pixptr, const Rect &subset);
// Crops pix to subset (inside its bounds); nothing changes when the new map cannot be had.
void PixMap_Clip(PixMap &pix, const Rect &subset);
void PixMap_Swap(PixMap &a, PixMap &b);

// One saved clip: PushClip saves the target's clip (as its bounding rectangle) and clips to
// newclip; PopClip restores it. Pushing twice or popping with nothing pushed is an internal
// error. InitClip empties it at start-up.
void InitClip();
void PushClip(const Rect &newclip);
void PopClip();

// Stored images, locked for the call; an image whose pixels cannot be reloaded draws nothing.
// Opaque copies every pixel, otherwise white is not drawn. Pixt_To_Pix takes no clip.
void Pixt_To_Pix(a_pixt &pixt, PixMap &destmap, const Rect &sourcerect, const Rect &destrect,
                 bool opaque, RgnHandle cliprgn);
void Pixt_DrawPartial(a_pixt &pixt, const Rect &sourcerect, const Rect &destrect, bool opaque,
                      RgnHandle cliprgn);
// The whole image with its bounds' top-left at (cornerx, cornery), in the image's own mode.
void Pixt_Draw(a_pixt &pixt, int16_t cornerx, int16_t cornery);
// The bounds of the image's pixels other than white inside search; (0,0,0,0) when none.
void Pixt_BoundingBox(a_pixt &pixt, const Rect &search, Rect &bounding);

} // namespace morvel
