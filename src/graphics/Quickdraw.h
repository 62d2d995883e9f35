// The drawing interface onto every target (a window of the screen or an 8-bit graphics world):
// the drawing state of a target, the standard patterns and the window targets.
#pragma once

#include "graphics/Types.h"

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

} // namespace morvel
