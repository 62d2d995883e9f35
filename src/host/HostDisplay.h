// The display: one window showing the program area, and the events that reach it.
//
// The program area is an 8-bit pixel map (the screen); presenting converts a changed rectangle
// of it through the displayed palette. Events arrive in program-area coordinates with the
// program's virtual key codes.
#pragma once

#include "graphics/Types.h"

namespace morvel {

enum a_host_event_kind : uint8_t {
    HOST_NONE,
    HOST_MOUSE_MOVE,
    HOST_MOUSE_DOWN,
    HOST_MOUSE_UP,
    HOST_KEY_DOWN,
    HOST_KEY_UP,
    HOST_TEXT,   // a typed character (charcode)
    HOST_CLOSE,  // the user asked to close the window
    HOST_EXPOSE, // the window needs the whole area presented again
    HOST_ACTIVATE,
    HOST_DEACTIVATE,
};

// Virtual key codes used inside the program.
enum a_virtual_key : uint8_t {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_F1 = 112,    // F1 .. F15 are 112 .. 126
    VK_OEM_4 = 219, // [
    VK_OEM_6 = 221, // ]
};

struct a_host_event {
    a_host_event_kind kind = HOST_NONE;
    uint32_t when_ms = 0;
    Point where{0, 0};  // program-area coordinates (mouse events)
    uint8_t button = 0; // 1 left, 2 right
    bool shift = false;
    bool ctrl = false; // the program's option modifier
    bool alt = false;
    bool repeat = false; // a key held down repeating
    uint8_t virtcode = 0;
    uint8_t charcode = 0; // Latin-1
};

// A pointer image: 32-bit ARGB pixels, row by row, with its hot spot.
struct a_host_cursor_image {
    int16_t width = 0;
    int16_t height = 0;
    Point hot{0, 0};
    const uint32_t *argb = nullptr;
};
struct a_host_cursor;

struct HostDisplay {
    virtual ~HostDisplay() = default;
    // Opens the window for a program area of the given size; false when no display is reachable.
    virtual bool Open(const char *title, int16_t width, int16_t height, bool fullscreen) = 0;
    virtual void Close() = 0;
    // Shows rectangle r of the screen map through the colour table.
    virtual void Present(const PixMap &screen, const Rect &r, const a_8_to_32_mapping &colors) = 0;
    // Takes the next event, waiting at most timeout_ms for one (0: do not wait).
    virtual bool Poll_Event(a_host_event &event, int32_t timeout_ms) = 0;
    // Whether an input event (mouse or key) is waiting; it stays in the queue.
    virtual bool Input_Pending() = 0;
    // The pointer's position in program-area coordinates and whether buttons are down.
    virtual Point Mouse_Position(bool &left_down, bool &right_down) = 0;
    // Whether the shift and the option modifier keys are held now.
    virtual void Modifier_Keys(bool &shift, bool &option) = 0;
    // Drops the button presses and releases waiting in the queue.
    virtual void Discard_Clicks() = 0;
    // Moves the pointer; false where the desktop does not allow it.
    virtual bool Warp_Pointer(Point where) = 0;
    virtual a_host_cursor *Create_Cursor(const a_host_cursor_image &image) = 0;
    virtual void Show_Cursor(a_host_cursor *cursor) = 0;
    virtual void Dispose_Cursor(a_host_cursor *cursor) = 0;
};

// Installed by the host backend at start-up.
inline HostDisplay *g_host_display = nullptr;

} // namespace morvel
