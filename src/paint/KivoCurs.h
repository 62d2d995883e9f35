// The pointer: its shapes, how each is loaded, and the cursor in force with its live preview.
#pragma once

#include "graphics/SysWin.h"

#include <cstdint>

namespace morvel {

enum a_cursor_shape : uint8_t {
    ARROW_CURSOR = 0,
    FIST_CURSOR = 1,
    TINY_CURSOR = 2,
    EYEDROPPER_CURSOR = 3,
    EYEMINUS_CURSOR = 4,
    EYEPLUS_CURSOR = 5,
    BRUSH_CURSOR = 6,
    ZOOMEQUAL_CURSOR = 7,
    ZOOMPLUS_CURSOR = 8,
    ZOOMMINUS_CURSOR = 9,
    PENCIL_CURSOR = 10,
    CROSSHAIR_CURSOR = 11,
    GRABBER_CURSOR = 12,
    CENTER_CURSOR = 13,
    BUCKET_CURSOR = 14,
    SPRAY_CURSOR = 15,
    SPIN_CURSOR = 16,
    BLINKS_CURSOR = 17,
};
constexpr int NCURSORS = 18;

enum a_cursor_class : uint8_t {
    DEFAULT_CURSOR = 0, // the host's standard arrow
    MONO_CURSOR = 1,
    COLOR_CURSOR = 2,
    ANIM_CURSOR = 3, // an "ACUR" list of frames
};

struct a_cursor_desc {
    a_cursor_class class_ = DEFAULT_CURSOR;
    int16_t id = 0;
    uint16_t ticks = 0;  // frame time of an animated cursor
    void *hdl = nullptr; // the loaded host cursor, or the ACUR resource
};

// Draws the preview centred on a cell into edit view vx.
using a_brush_draw_proc = void (*)(int16_t vx, Point center);
// The preview's rectangle in cells for a centre cell.
using a_brush_calc_proc = void (*)(Point center, Rect &bounds);

// The cursor in force.
struct a_cursor_spec {
    a_cursor_shape shape = ARROW_CURSOR;
    bool brush_visible = false; // a preview is drawn in the view
    Point brush_center{0, 0};   // document cell under the pointer
    a_brush_draw_proc brush_drawproc = nullptr;
    a_brush_calc_proc brush_calcproc = nullptr;
    Rect brush_bounds{0, 0, 0, 0}; // where the preview was last drawn, in cells
};

// The cursor stack: slots 1 .. 3 hold the cursors saved by the pushes.
constexpr int16_t CURSOR_STACK_MAX = 3;
extern a_cursor_spec g_cursor_stack[CURSOR_STACK_MAX + 1];
extern int16_t g_cursor_nstack;

// Start-up: the descriptor of every shape, each loaded. Shut-down: the arrow, each unloaded.
void Cursor_Init();
void Cursor_Stop();
// The cursor for the pointer as it is now (idle ticks under the human): the cursor of the edit
// view under it, else the arrow.
void Cursor_Fix(const a_mousestroke &mouse);
// The cursor of edit view vx for the tool in force and the keys held.
void Cursor_Calc(int16_t vx, const a_mousestroke &mouse, a_cursor_spec &nw);
// Puts a cursor in force (nothing under GHOST2 and STEALTH).
void Cursor_Change(const a_cursor_spec &nw);
void Cursor_Set_Shape(a_cursor_shape shape);
void Cursor_Arrow();
// Forgets the preview without repainting.
void Cursor_HideCustom();
// Saves the cursor in force; deeper than 3 is an internal error.
void Cursor_Push();
// Puts the last saved cursor back; with none saved it is an internal error.
void Cursor_Pop();
// Cursor_Push, then the spinning watch; the caller pairs it with a Cursor_Pop.
void Cursor_Push_Watch();

// The spinning watch for as long as it lives, then the cursor that was in force.
struct a_watch_cursor {
    a_watch_cursor() { Cursor_Push_Watch(); }
    ~a_watch_cursor() { Cursor_Pop(); }
    a_watch_cursor(const a_watch_cursor &) = delete;
    a_watch_cursor &operator=(const a_watch_cursor &) = delete;
};

} // namespace morvel
