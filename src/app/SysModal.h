// Modal windows: a window of a given interior size centred on the program area whose presses,
// keys, key repeats and repaints all go to one event procedure until the procedure says the
// window is done. Meanwhile the rest of the program gets no events. They nest two deep.
#pragma once

#include "graphics/Quickdraw.h"
#include "graphics/SysWin.h"
#include "paint/SysTrack.h"

#include <cstdint>
#include <string>

namespace morvel {

enum a_modal_event_kind : uint8_t {
    MODAL_MOUSE_DOWN,
    MODAL_MOUSE_UP,
    MODAL_KEY_DOWN,
    MODAL_KEY_REPEAT,
    MODAL_UPDATE,     // the window is the current port, clipped to what needs repainting
    MODAL_IDLE,       // nothing happened for a tick
    MODAL_MOUSE_MOVE, // the pointer moved (mouse and local say where)
    MODAL_CLOSE,      // the user asked to close the program; the request is kept for the loop
};

struct a_modal_event {
    a_modal_event_kind kind = MODAL_IDLE;
    a_mousestroke mouse; // presses and releases, in screen coordinates
    Point local{0, 0};   // the same point in the window's coordinates
    a_keystroke key;     // keys and key repeats
};

// Handles one event of the window; true when the window is done.
using a_modal_proc = bool (*)(a_window *win, const a_modal_event &event, void *refcon);

constexpr int16_t MODAL_MAX_DEPTH = 2;
// How long a modal window waits for an event before its procedure gets an idle event: a tick,
// for windows that animate or time something, or the main loop's rest for those that do not.
constexpr int32_t MODAL_IDLE_MS = 16;
constexpr int32_t MODAL_REST_MS = 50;
// Modal windows open now.
extern int16_t g_modal_depth;

// Opens a window of interior size centred on the program area, remembering the screen under it.
// Opening a third is an internal error, except for last_word: the fatal alerts, which must be
// seen whatever is open.
a_window *Modal_Open(Point size, bool last_word = false);
// Runs the events into proc until it reports the window done; a close asked for meanwhile is
// kept for the main loop.
void Modal_Track(a_window *win, a_modal_proc proc, void *refcon);
// Sets how long the window waits for an event before an idle one (MODAL_IDLE_MS until set).
void Modal_Set_Idle(a_window *win, int32_t ms);
// Closes the window and puts back the screen it covered.
void Modal_Close(a_window *&win);
// Opens, tracks and closes: the whole modal window in one call.
void Modal_Run(Point size, a_modal_proc proc, void *refcon, bool last_word = false);

// The event procedure of a screen whose record, of type a_screen, is the refcon: repaints go to
// Screen_Draw(s), left presses to Screen_Press(s, local), keys and repeats to Screen_Key(s, key)
// and waits to Screen_Idle(s), all found beside a_screen; the press and the key say whether the
// screen is done.
template <typename a_screen>
bool Modal_Screen_Event(a_window *win, const a_modal_event &event, void *refcon) {
    auto &s = *static_cast<a_screen *>(refcon);
    SetPort(win);
    switch (event.kind) {
    case MODAL_UPDATE:
        Screen_Draw(s);
        return false;
    case MODAL_MOUSE_DOWN:
        return event.mouse.button1 && Screen_Press(s, event.local);
    case MODAL_KEY_DOWN:
    case MODAL_KEY_REPEAT:
        return Screen_Key(s, event.key);
    case MODAL_IDLE:
        Screen_Idle(s);
        return false;
    default:
        return false;
    }
}

// ---- How the program's screens are drawn (in the current port) ----------------------------

// What is chosen shows on sunny yellow; everything else on white.
void Modal_Fore_Chosen(bool chosen);
void Modal_Back_Chosen(bool chosen);
// The screens' text: the default family at size pixels.
void Modal_Use_Font(int16_t size);
// s centred in r in the current font.
void Modal_Draw_Centred(const std::string &s, const Rect &r);
// The screen's title across the top of a window width wide.
void Modal_Draw_Title(const std::string &title, int16_t width);
// A big rounded button; the one Return takes has the heavier frame, a chosen one is filled.
void Modal_Draw_Button(const Rect &r, const std::string &label, bool is_default, bool chosen);
// A text field: text at size pixels in a framed white box with the caret after it, its end kept
// in sight; chosen text shows on yellow.
void Modal_Draw_Field(const Rect &field, const std::string &text, int16_t size, bool chosen);
// A number of a screen stepped by delta within lo to hi, with the accepted sound; outside them
// it stays, with the refused sound. Whether it moved.
bool Modal_Step(int16_t &value, int delta, int16_t lo, int16_t hi);
// White with a heavy black frame: the screen's background.
void Modal_Erase_Window(const Rect &area);

} // namespace morvel
