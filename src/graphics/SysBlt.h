// Every copy of pixels between pixel maps, graphics worlds and windows.
//
// The routines are named after their source and destination: Pix (a PixMap), Port (a graphics
// world; nil means the current one, and with none current the current window) and Win (a
// window's drawing context, which draws into the screen). Rectangles are in the source's and
// the destination's own coordinates; when their sizes differ the transfer scales. Transfer
// modes: 0 copy, 1 or, 2 xor, 3 bic, 4 to 7 their not-source forms (1-bit maps and windows), 16
// copy, 17 copy all but white (255). Unsupported combinations are internal errors.
#pragma once

#include "graphics/SysWin.h"

namespace morvel {

// Whether masks deeper than 1 bit can be used: they cannot.
extern bool Can_CopyDeepMask;

// Pixel map to pixel map through the pixel workers; clip must be nil. A 1-bit source takes the
// current graphics world's background index for 0 bits and foreground index for 1 bits.
void Pix_To_Pix(const PixMap &src, PixMap &dst, const Rect &src_rect, const Rect &dst_rect,
                int16_t mode, RgnHandle clip);
void Pix_To_Port(const PixMap &src, a_gworld_rec *dst, const Rect &src_rect, const Rect &dst_rect,
                 int16_t mode, RgnHandle clip);
// A window cannot be a source: with no graphics world current it is an internal error.
void Port_To_Pix(a_gworld_rec *src, PixMap &dst, const Rect &src_rect, const Rect &dst_rect,
                 int16_t mode, RgnHandle clip);
// With a clip between two worlds, the destination must be the current world; only its pixels
// inside the clip change, and afterwards its context has no clip.
void Port_To_Port(a_gworld_rec *src, a_gworld_rec *dst, const Rect &src_rect, const Rect &dst_rect,
                  int16_t mode, RgnHandle clip);
// Draws into a window's context: into the screen at the window's offset, cut to its drawable
// area and to clip (or, when clip is nil, the context's own clip); a clip may only be given
// for the current target. A palette device shows a 1-bit source in the current background and
// foreground indices; otherwise in black and white. Mode 17 draws as copy; modes 1 to 7 of an
// 8-bit source combine the indices bitwise, and mode 1 of a 1-bit source paints the foreground
// index under 1 bits.
void Pix_To_Win(bool is_palette_device, const PixMap &src, a_host_dc *dst, const Rect &src_rect,
                const Rect &dst_rect, int16_t mode, RgnHandle clip);
void Win_To_Win(a_host_dc *src, a_host_dc *dst, const Rect &src_rect, const Rect &dst_rect,
                int16_t mode, RgnHandle clip);
void Win_To_Pix(a_host_dc *src, PixMap &dst, const Rect &src_rect, const Rect &dst_rect,
                int16_t mode, RgnHandle clip);

// Masked transfers: an 8-bit source shown where the 1-bit mask is set; mask_rect is the mask's
// part that matches src_rect.
void Pix_To_PixM(const PixMap &src, const PixMap &mask, PixMap &dst, const Rect &src_rect,
                 const Rect &mask_rect, const Rect &dst_rect);
void Pix_To_PortM(const PixMap &src, const PixMap &mask, a_gworld_rec *dst, const Rect &src_rect,
                  const Rect &mask_rect, const Rect &dst_rect, RgnHandle clip);
void Port_To_PixM(a_gworld_rec *src, const PixMap &mask, PixMap &dst, const Rect &src_rect,
                  const Rect &mask_rect, const Rect &dst_rect);
void Port_To_PortM(a_gworld_rec *src, const PixMap &mask, a_gworld_rec *dst, const Rect &src_rect,
                   const Rect &mask_rect, const Rect &dst_rect, RgnHandle clip);
void Pix_To_WinM(const PixMap &src, const PixMap &mask, a_host_dc *dst, const Rect &src_rect,
                 const Rect &mask_rect, const Rect &dst_rect, RgnHandle clip);
// A transfer through an 8-bit mask: not supported (Can_CopyDeepMask is false).
void Pix_To_Port_Deep(const PixMap &src, const PixMap &mask, a_gworld_rec *dst,
                      const Rect &src_rect, const Rect &mask_rect, const Rect &dst_rect,
                      RgnHandle clip);

// Stores opacity (percent, 0 to 100) x 255 div 100 in the current drawing state.
void Set_Blend_Value(int16_t opacity);
// Draws a stamp through its mask into dst_bounds of the current target at opacity percent:
// each masked pixel becomes the main-palette colour nearest to the stamp's colour mixed with
// the target's. The stamp must be as large as dst_bounds.
void CopyMask_Blend(int16_t opacity, const PixMap &src_pix, const PixMap &src_mask,
                    const Rect &dst_bounds, RgnHandle clip);

// PixMap8_SeedFill over src's pixels (nil: the current graphics world; with none, an internal
// error).
void SeedFill(a_gworld_rec *src, PixMap &mask, int16_t seedH, int16_t seedV, Rect &bbox);

} // namespace morvel
