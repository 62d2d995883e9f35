// The event layer: the host's events turned into the program's presses and keystrokes, the
// waits counted in ticks, and the presenting of the screen.
#pragma once

#include "graphics/SysWin.h"
#include "host/HostDisplay.h"
#include "paint/SysTrack.h"

#include <cstdint>

namespace morvel {

// The host's milliseconds shifted right by 4: one tick is 16 ms.
uint32_t TickCount();
// Blocks for ticks x 16 ms.
void Sleep(uint32_t ticks);
// Waits until ticks have passed, advancing colour cycling and presenting the screen meanwhile;
// ends early when a press or a key is waiting (it stays waiting).
void Sleep_Interruptable(uint32_t ticks);
// Drops every waiting press, release, pointer move and key, whatever the mask.
void FlushEvents(uint16_t mask, uint16_t parm);
constexpr uint16_t mDownMask = 0x0002;

// Rest detection of the pointer.
extern Point g_dead_pos;
extern uint32_t g_dead_start; // ticks
extern bool g_dead_pending;
// With the pointer at pos now: a move restarts the rest; a pending rest ends after 60 ticks.
void Rest_Detect(Point pos);

// Presents the part of the screen that changed since the last call.
void Present_Screen();
// The next event, waiting at most timeout_ms for one: an event kept back comes first.
bool Get_Event(a_host_event &event, int32_t timeout_ms);
// Keeps an event back for the next Get_Event (a close asked for while a modal window is up).
void Keep_Event(const a_host_event &event);
// Runs the pending repaint of every window, oldest window first.
void Deliver_Updates();

// The virtual code of a typed character: letters give their capital's code, digits, blanks and
// the control characters keep theirs, anything else gives 0.
uint8_t Char_To_Virt(uint8_t c);
// The keystroke a key press or a typed character makes, with Ctrl as the option key; false for
// keys the program does not take as keystrokes.
bool Host_Keystroke(const a_host_event &event, a_keystroke &key);
// The pointer as a stroke now: the window under it, its buttons, Shift, and Ctrl as option.
a_mousestroke Current_Stroke();

// The modifier bits of an event record.
constexpr uint16_t shiftKey = 0x0200;
constexpr uint16_t optionKey = 0x0800;
constexpr uint16_t controlKey = 0x1000;
// The host's modifier flags given to DoMouseDown.
constexpr uint16_t MK_SHIFT = 0x0004;
constexpr uint16_t MK_CONTROL = 0x0008;
// Alt: Ctrl is taken by the option bit, so Alt carries the control bit (the colour dropper).
constexpr uint16_t MK_ALT = 0x0020;

struct EventRecord {
    uint32_t when = 0; // ticks
    Point where{0, 0}; // screen coordinates
    uint16_t modifiers = 0;
    a_window *window = nullptr;
};

// The main window's procedure: one host event of the running program.
void NormProc(const a_host_event &event);
// A left press: ignored (and the playback stopped) under a ghost, else Human_MouseDown with
// Shift as the shift bit and Ctrl as the option bit.
void DoMouseDown(a_window *window, uint16_t flags, Point gwhere, uint32_t when);
// Offers the press to the panels and the edit area (Intf_MouseDown); a press nobody takes plays
// sound effect 128.
void Human_MouseDown(const EventRecord &event);
// A keystroke: to the program's keys under the human, to the playback otherwise.
void Do_Key(const a_keystroke &key);
// Stops a playback in progress (a press or a menu command of the child interrupts the ghost).
void Stop_Playback();

} // namespace morvel
