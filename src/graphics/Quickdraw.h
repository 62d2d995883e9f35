// The drawing interface onto every target (a window of the screen or an 8-bit graphics world):
// the drawing state of a target, the standard patterns and the window targets.
#pragma once

#include "graphics/Types.h"

#include <string>
#include <string_view>

namespace morvel {

struct a_host_dc;
struct a_window;
struct a_polygon;

// Whether drawing calls paint or are being accumulated into a region or polygon.
enum a_shadow_state : uint8_t { PAINTING, BUILDING_RGN, BUILDING_POLY };

// The drawing state of a drawing target.
struct a_shadow_rec {
    a_host_dc *hdc = nullptr;
    bool hdc_private = false; // the context belongs to this record for its whole life
    a_window *hwnd = nullptr; // nil for a graphics world
    int16_t pen_width = 1;
    int16_t pen_mode = 0;
    Pattern pen_pat{};
    Pattern back_pat{};
    Pattern fill_pat{};
    uint16_t opacity = 0;
    uint8_t fore_colorx = 0;
    uint8_t back_colorx = 255;
    RGB32 fore_color{};
    RGB32 back_color{};
    int16_t text_mode = 1;
    int16_t text_size = 0;
    int16_t text_familyx = -1;
    a_shadow_state state = PAINTING;
    RgnHandle accum_rgn = nullptr;
    a_polygon *accum_poly = nullptr;
    int16_t cur_pen_width = 1;
    RGB32 cur_pen_color{};
    void *cur_font_hdl = nullptr;
};

struct QDGlobals {
    a_window *thePort = nullptr;
    Pattern dkGray{{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}};
    Pattern ltGray{{0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}};
    Pattern gray{{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}};
    Pattern black{{0, 0, 0, 0, 0, 0, 0, 0}};
    Pattern white{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
};
extern QDGlobals qd;

// Marker a window's first per-window word holds when it carries its own drawing state.
constexpr int32_t SHADOW_MARKER = 4660;

// Puts a drawing state to its defaults (pen 1, copy mode, black pen, white background ...).
void Reset_Shadow(a_shadow_rec &shadow, a_window *shadow_hwnd, a_host_dc *shadow_hdc,
                  bool is_private);
// Returns the context to the default font and releases the font last created for it.
void Flush_Shadow(a_shadow_rec &shadow);
// Gives a window its own drawing state and private drawing context.
void New_Shadow(a_window *win);
void Dispose_Shadow(a_window *win);
// Makes the window the current target (nothing when it already is).
void SetPort(a_window *win);
// Makes any drawing context current, with the window's own state when it has one.
void SetPort2(a_host_dc *hdc, a_window *hwnd);

// Rectangle and point basics. Rectangles are half-open.

inline void SetRect(Rect &r, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    r = Rect{left, top, right, bottom};
}
inline void OffsetRect(Rect &r, int16_t dh, int16_t dv) {
    r = Rect{int16_t(r.left + dh), int16_t(r.top + dv), int16_t(r.right + dh),
             int16_t(r.bottom + dv)};
}
// Moves every side inward by dh or dv; negative values grow the rectangle.
inline void InsetRect(Rect &r, int16_t dh, int16_t dv) {
    r = Rect{int16_t(r.left + dh), int16_t(r.top + dv), int16_t(r.right - dh),
             int16_t(r.bottom - dv)};
}
inline bool EmptyRect(const Rect &r) {
    return r.left >= r.right || r.top >= r.bottom;
}
inline bool EqualRect(const Rect &r1, const Rect &r2) {
    return r1 == r2;
}
inline bool EqualPt(Point a, Point b) {
    return a == b;
}
inline bool PtInRect(Point pt, const Rect &r) {
    return r.left <= pt.h && pt.h < r.right && r.top <= pt.v && pt.v < r.bottom;
}
// dst := the intersection and true; false with dst := (0,0,0,0) when the two are disjoint, one
// starting left of (above) the other and ending at or before the other's start. Rectangles with
// the same left (top) never count as disjoint, so an empty input can give true. dst may be
// either source.
bool SectRect(const Rect &src1, const Rect &src2, Rect &dst);
// dst := the bounds of both, empty inputs included. dst may be either source.
void UnionRect(const Rect &src1, const Rect &src2, Rect &dst);

// Regions (the storage and the shapes are in SysRgn). A "copy" makes the destination's set that
// of the source; destinations are existing regions, never nil.

// A new empty region; nil, after the out-of-memory hook, when there is no memory.
RgnHandle NewRgn();
void DisposeRgn(RgnHandle rgn); // nil is ignored
void CopyRgn(RgnHandle srcRgn, RgnHandle dstRgn);
void SetEmptyRgn(RgnHandle rgn);
// rgn := the half-open rectangle; an empty rectangle gives an empty region.
void SetRectRgn(RgnHandle rgn, int16_t left, int16_t top, int16_t right, int16_t bottom);
void RectRgn(RgnHandle rgn, const Rect &r);
// Moves every pixel by (dh, dv).
void OffsetRgn(RgnHandle rgn, int16_t dh, int16_t dv);
// Shrinks the region by dh columns on the left and right of every part and dv rows above and
// below (a pixel stays when the (2 dh + 1) x (2 dv + 1) box around it is inside); negative
// values grow it. rgn minus its inset by the pen size is the inside frame of the region.
void InsetRgn(RgnHandle rgn, int16_t dh, int16_t dv);
// dstRgn := A ∩ B; when that cannot be built, a copy of the input with the smaller bounding-box
// area (B on a tie).
void SectRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn);
// dstRgn := A ∪ B; when that cannot be built, a copy of the input with the larger bounding-box
// area (B on a tie).
void UnionRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn);
// dstRgn := A − B; when that cannot be built, a copy of A.
void DiffRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn);
bool EmptyRgn(RgnHandle rgn);

// Accumulating drawn outlines. The state lives in the current drawing state (theShadow).
//   PAINTING -> OpenRgn -> BUILDING_RGN -> CloseRgn -> PAINTING
//   PAINTING -> OpenPoly -> BUILDING_POLY -> ClosePoly -> PAINTING
// A broken precondition, more than POLY_MAX_CONTOURS contours or more than POLY_MAX_POINTS
// points is an internal error.
constexpr int32_t POLY_MAX_CONTOURS = 10;
constexpr int32_t POLY_MAX_POINTS = 5000;

// Contours of lines gathered while accumulating: contour i (from 0) holds counts[i] points,
// laid one after another in points[0 .. npoints).
struct a_polygon {
    int32_t ncount;
    int32_t counts[POLY_MAX_CONTOURS];
    int32_t npoints;
    POINT points[POLY_MAX_POINTS];
};

// Starts a region: accum_rgn := a new region, state := BUILDING_RGN, then OpenPoly.
void OpenRgn();
// Ends the region: the polygon's contours (when it has more than 2 points), filled by the
// non-zero winding rule, are added to accum_rgn; dstRgn := accum_rgn, which is released, and
// the state returns to PAINTING.
void CloseRgn(RgnHandle dstRgn);
// Starts a polygon whose first contour holds the current pen position (accum_poly).
void OpenPoly();
// Stops gathering lines into the polygon; accum_poly stays until KillPoly.
void ClosePoly();
// Frees a polygon and sets the pointer nil (nil is ignored).
void KillPoly(a_polygon *&poly);

// The hooks the drawing calls take while theShadow->state is not PAINTING (they change no
// pixel and do not move the pen):
// MoveTo: starts a new contour at (h, v), first dropping a contour that holds only its start.
void Accum_MoveTo(int16_t h, int16_t v);
// LineTo: appends (h, v) to the current contour.
void Accum_LineTo(int16_t h, int16_t v);
// FrameRect, FrameOval, FrameRgn: add the whole shape to accum_rgn while building a region;
// nothing while building a polygon.
void Accum_Frame(RgnHandle shape);

// ---- Pen, lines, shapes, text, clip and coordinates of the current target ----
// Every operation below draws into or reads the current target (SysWin); with none it is an
// internal error. Drawing into a window draws into the screen and marks what changed.

struct PenState {
    Point pnLoc;
    Point pnSize;
    int16_t pnMode;
    Pattern pnPat;
};

struct FontInfo {
    int16_t ascent;
    int16_t descent;
    int16_t widMax;
    int16_t leading; // the font's full height (ascent + descent), not the gap between lines
};

// Pen transfer modes act bit by bit on the pattern's palette index P and the target's D:
// 0 P, 1 D or P, 2 D xor P, 4 not P, 5 not (D or P), 6 not (D xor P), 7 D and P, 8 P.
// Mode 3 and anything outside 0 .. 8 are internal errors.
void PenSize(int16_t width, int16_t height); // one size for both directions: height is unused
void PenMode(int16_t mode);
void PenPat(const Pattern &pat);
void PenNormal();                     // pen 1, mode 0, pattern black
void GetPen(Point &pt);               // the pen's size, (width, width)
void GetPenState(PenState &ps);       // pnLoc is always (0, 0)
void SetPenState(const PenState &ps); // pnLoc is ignored
// Whether every byte of the pattern is 0 (all foreground).
bool Is_Solid_Black(const Pattern &pat);

void MoveTo(int16_t h, int16_t v);
void Move(int16_t dh, int16_t dv);
// A line from the current point, pen_width thick in the foreground colour with the pen mode
// (dotted unless the pen pattern is solid; a one-pixel line leaves out its end point); to the
// current point itself it paints the pen-sized square there. The current point moves to (h, v).
void LineTo(int16_t h, int16_t v);
void Line(int16_t dh, int16_t dv);

// Filled shapes take the pattern's 0 bits in the foreground and its 1 bits in the background
// colour, through the pen mode; patterns are aligned to the target's top-left corner. Empty
// rectangles draw nothing. Filling while a region or polygon is accumulated is an internal error.
void PaintRect(const Rect &r);
void PaintOval(const Rect &r); // the ellipse inscribed in the half-open rectangle
void EraseRect(const Rect &r); // with back_pat
void FillRect(const Rect &r, const Pattern &pat);
void PaintRgn(RgnHandle rgn);
void EraseRgn(RgnHandle rgn); // with back_pat
// Every index i in r becomes 255 - i.
void InvertRect(const Rect &r);
// Inside frames pen_width thick in the pen pattern; a shape too small for two widths is painted.
void FrameRect(const Rect &r);
void FrameOval(const Rect &r);
// A region less than 2 pixels wide or high paints its bounding box.
void FrameRgn(RgnHandle rgn);
// A rectangle whose corners are quarters of an ovalWidth x ovalHeight ellipse.
void PaintRoundRect(const Rect &r, int16_t ovalWidth, int16_t ovalHeight);
void FrameRoundRect(const Rect &r, int16_t ovalWidth, int16_t ovalHeight);
// Moves the pixels inside r by (dh, dv); what leaves r is lost and the uncovered part keeps its
// pixels. updateRgn, when not nil, receives the uncovered part.
void ScrollRect(const Rect &r, int16_t dh, int16_t dv, RgnHandle updateRgn);

// Text in the target's font (the default family at DEFAULT_TEXT_SIZE until one is selected).
constexpr int16_t DEFAULT_TEXT_SIZE = 12;
constexpr int16_t MAX_STRING_WIDTH = 20000;
// Makes a host face the current font of the target: family by name (empty: the default family),
// `size` pixels per em, style bits of HostFont.h. False, keeping the previous font, when the host
// cannot open it. Faces belong to Quickdraw: cur_font_hdl only names one, so drawing states may
// be copied and reset freely.
bool Select_Host_Font(const std::string &family, int16_t size, uint8_t style);
// Draws at most 255 characters from the current point on its baseline row, in the foreground
// colour; with text_mode other than 1 the text's box is first filled with the background colour.
// The current point moves to the end of the text.
void DrawString(std::string_view s);
// Width in pixels of (at most 255 characters of) s, capped at MAX_STRING_WIDTH.
int16_t StringWidth(std::string_view s);
void GetFontInfo(FontInfo &info);

// The clip, in the target's coordinates (nil: the whole drawable area). SetClip copies rgn;
// GetClip gives only the clip's bounding rectangle, so a saved and restored clip comes back as
// a rectangle.
void SetClip(RgnHandle rgn);
void GetClip(RgnHandle rgn);
void ClipRect(const Rect &r);

// A point of the current window to screen coordinates and back.
void LocalToGlobal(Point &pt);
void GlobalToLocal(Point &pt);

} // namespace morvel
