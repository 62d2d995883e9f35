// Graphics worlds, windows of the screen and the current drawing target.
//
// The whole program area is one 8-bit pixel map, the screen. A window is a rectangle of it with
// its own drawing state; drawing into a window is drawing into the screen with the engine's
// code. A graphics world is a pixel map of its own. Both are reached through a drawing context.
#pragma once

#include "graphics/Quickdraw.h"
#include "graphics/SysMS.h"

namespace morvel {

// A drawing context: the pixels a target draws into and how its coordinates map onto them.
struct a_host_dc {
    PixMap *pix = nullptr;    // the target's pixels (a world's own map, or the screen)
    Point offset{0, 0};       // pixel-map coordinate = local coordinate + offset
    Rect area{0, 0, 0, 0};    // the drawable part, in local coordinates
    RgnHandle clip = nullptr; // in local coordinates; nil means the whole area
    Point pen_loc{0, 0};      // the current point
    a_window *win = nullptr;
};

struct a_mousestroke;

// A key as the host delivers it: the program's virtual key code (38 up, 40 down, 27 Escape ...),
// the character typed, and the modifiers held.
struct a_keystroke {
    uint8_t virtcode = 0;
    uint8_t charcode = 0;
    bool shiftkey = false;
    bool optionkey = false;
    bool controlkey = false;
    bool cmdkey = false;
};

enum a_win_info_kind : uint8_t { FLOATER_KIND, MENUBAR_KIND, MAIN_KIND, MODAL_KIND, FOREIGN_KIND };

// What the program knows about one of its windows: who handles its presses and repaints it.
struct a_win_info_rec {
    void (*mouse_proc)(const a_mousestroke &stroke) = nullptr;
    void (*update_proc)(a_window *win) = nullptr;
    a_win_info_kind kind = FLOATER_KIND;
    char name[9] = {};
};

// A window: a rectangle of the screen with its per-window storage.
struct a_window {
    Rect frame{0, 0, 0, 0};    // client area in screen coordinates
    int32_t words[2] = {0, 0}; // words[0] == SHADOW_MARKER when `shadow` is set
    a_shadow_rec *shadow = nullptr;
    a_host_dc dc;           // the window's own context
    bool private_dc = true; // every window of this program owns its context
    const char *class_name = "morvel";
    bool visible = true;
    a_win_info_rec *info = nullptr; // set by the window's owner
    RgnHandle update_rgn = nullptr; // the pending repaint in local coordinates; nil when none
};

// A graphics world: a pixel map that can also be a drawing target.
struct a_gworld_rec {
    a_shadow_rec shadow; // first, so the world's address is its drawing state's address
    PixMap pix;
    void *hdl = nullptr; // the pixel block (owned by the world)
    a_rgb_dib_8 header;
};
using GWorldPtr = a_gworld_rec *;

struct a_gstate {
    a_host_dc *hdc = nullptr;
    a_window *hwnd = nullptr;
    a_gworld_rec *gworld = nullptr;
    a_shadow_rec *shadow = nullptr;
};

// The current target. qd.thePort is the current window.
extern a_host_dc *theHDC;
extern a_gworld_rec *theGWorld;
extern a_shadow_rec *theShadow;

struct a_gstack_entry {
    a_gstate prevstate;
    a_gworld_rec *curr_world = nullptr;
};
extern a_gstack_entry g_stack[3]; // entries 1 and 2
extern int16_t g_nstack;

// The screen: the whole program area, in the main palette.
extern PixMap g_screen;
// Creates the screen map of the given size (white); the host presents it.
void Screen_Init(int16_t width, int16_t height);
void Screen_Stop();
// Marks a rectangle of the screen (screen coordinates) as changed, for the host to present.
void Screen_Invalidate(const Rect &r);
// Takes and clears the union of what changed since the last call; false when nothing did.
bool Screen_Take_Dirty(Rect &r);
// Has the host show what changed on the screen since the last call (nothing without a host).
void Screen_Present();

// Opens a window on the given rectangle of the screen, with its own drawing state.
a_window *New_Window(Rect frame);
void Dispose_Window(a_window *&win);
// Places the window on another rectangle of the screen; a window that moved or changed size
// needs its whole area repainted.
void Move_Window(a_window *win, Rect frame);

// The newest visible window whose frame holds the screen point, or nil.
a_window *Find_Window(Point where);

// Asks for the whole window to be repainted later, without erasing it first.
void Invalidate_Window(a_window *win);
// Adds r (local coordinates) to the pending repaint of the current window.
void InvalRect(const Rect &r);
// Runs the window's pending repaint now, if it has one.
void Immediate_Window_Update(a_window *win);
// Runs the window's repaint: the update bracket makes the window the target clipped to its
// pending repaint and clears it, the window's update_proc (when it has one) draws, and the
// bracket restores the clip and the caller's target.
void DoUpdate(a_window *update_window);
// The first open window with a pending repaint, or nil: what the event loop delivers next.
a_window *Next_Update_Window();

int16_t New_GWorld(Rect nbounds, int16_t ndepth, Handle colortab, a_gworld_rec *&gworld);
int16_t New_Compat_GWorld(Rect nbounds, int16_t ndepth, a_gworld_rec *&gworld);
void Dispose_GWorld(a_gworld_rec *&gworld);
PixMap *Get_GWorld_PixMap(a_gworld_rec *gworld);
void Copy_GWorld(a_gworld_rec *src, a_gworld_rec *dst);
inline void Lock_GWorld(a_gworld_rec *) {}
inline void Unlock_GWorld(a_gworld_rec *) {}
inline bool Is_GWorld_Locked(a_gworld_rec *) {
    return false;
}
void Get_GWorld(a_gworld_rec *&gworld);
void Set_GWorld(a_gworld_rec *gworld);
void Push_GWorld(a_gworld_rec *gworld);
void Pop_GWorld();
void Get_GState(a_gstate &state);
void Set_GState(const a_gstate &state);
void NoPort();
void GetPortBounds(Rect &bounds);
// Runs draw with win as the target; the caller's target and the window's drawing state come
// back afterwards.
template <typename F> void With_Window_Port(a_window *win, F &&draw) {
    a_gstate caller;
    Get_GState(caller);
    a_shadow_rec state = *win->shadow;
    SetPort(win);
    draw();
    *win->shadow = state;
    Set_GState(caller);
}

// Whether any part of r (local coordinates) is visible in the current target.
bool IsRectVisible(const Rect &r);
// Reads one pixel of a graphics world; outside its bounds the answer is white (255).
void Get_GWorld_Pixel(a_gworld_rec *port, int16_t x, int16_t y, uint8_t &pixel);

} // namespace morvel
