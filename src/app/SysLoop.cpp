/*
 * Feeds the host's events to the program and keeps its time in ticks. NormProc dispatches one
 * event: presses go to the menu bar, to DoMouseDown or to the document grabber, and keys become
 * keystrokes that Do_Key passes on. gs.controller decides where input ends up: unless it is HUMAN,
 * a press stops the playback and a key goes to the playback's own handler. Events put back with
 * Keep_Event wait in g_kept, which Get_Event empties before it asks the host.
 */
#include "app/SysLoop.h"

#include "app/KivoDisp.h"
#include "app/M.h"
#include "app/SysMenu.h"
#include "graphics/SysVideo.h"
#include "history/KivoPlay.h"
#include "host/HostClock.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoTrac.h"
#include "panels/KivoDelt.h"
#include "panels/KivoIntf.h"
#include "sound/SysSound.h"

#include <algorithm>
#include <deque>

namespace morvel {

Point g_dead_pos{0, 0};
uint32_t g_dead_start = 0;
bool g_dead_pending = false;

namespace {

constexpr uint32_t REST_TICKS = 60;
// Longest one step of Sleep_Interruptable sleeps: short enough to see a key at once.
constexpr uint32_t INTERRUPTABLE_STEP_MS = 8;

std::deque<a_host_event> g_kept;

// Rests on the order of a_host_event_kind: whatever lies from HOST_MOUSE_MOVE through HOST_TEXT is
// dropped by FlushEvents.
bool Is_Input(a_host_event_kind kind) {
    return kind >= HOST_MOUSE_MOVE && kind <= HOST_TEXT;
}

bool Is_Function_Key(uint8_t v) {
    return v >= VK_F1 && v < VK_F1 + 15;
}

// Keys that reach the program as key presses rather than as typed characters.
bool Is_Command_Key(uint8_t v) {
    return (v >= VK_PRIOR && v <= VK_DOWN) || v == VK_OEM_4 || v == VK_OEM_6 || Is_Function_Key(v);
}

// Keys whose press the host delivers as a typed control character.
bool Is_Control_Char_Key(uint8_t v) {
    return v == VK_RETURN || v == VK_BACK || v == VK_ESCAPE || v == VK_TAB;
}

bool Is_Letter_Key(uint8_t v) {
    return v >= 'A' && v <= 'Z';
}

// A right press over the document at kids level and above: the hand drags the document.
// A press on the menu bar: the command chosen from the menu it pulls down.
void Menubar_MouseDown(const a_host_event &e) {
    int16_t menu = 0, item = 0;
    if (Menu_Select(e.where, menu, item)) DoMenuEvent(menu, item, e.ctrl);
}

void Right_MouseDown(const a_host_event &e) {
    a_window *win = Find_Window(e.where);
    // 1 or 2 is the index in gs.edit of the window pressed, 0 is neither; testing win first keeps
    // a nil window from matching an edit entry that has none.
    uint16_t vx = win && win == gs.edit[1].window ? 1 : win && win == gs.edit[2].window ? 2 : 0;
    if (!g_doc.doc_open || vx == 0 || gs.pref.user_level < KIDS_LEVEL ||
        g.dv.tool_net == STENCIL_TOOL)
        return;
    Cursor_Set_Shape(GRABBER_CURSOR);
    Track_Grabber(vx);
}

} // namespace

uint32_t TickCount() {
    return Host_Ticks();
}

void Sleep(uint32_t ticks) {
    Host_Delay(ticks * 16);
}

void Sleep_Interruptable(uint32_t ticks) {
    uint32_t end = TickCount() + ticks;
    while (TickCount() < end) {
        Cycle_Tick();
        Present_Screen();
        if (g_host_display->Input_Pending()) return;
        // With one tick left this is 16 ms, cut to a step of 8; the lower bound of 1 keeps the
        // loop from spinning when the time has just run out.
        uint32_t left_ms = (end - TickCount()) * 16;
        Host_Delay(std::max<uint32_t>(1, std::min(left_ms, INTERRUPTABLE_STEP_MS)));
    }
}

// Events that are not input survive in their order, behind those already kept, so a close request
// is not lost with the clicks.
void FlushEvents(uint16_t, uint16_t) {
    std::erase_if(g_kept, [](const a_host_event &e) { return Is_Input(e.kind); });
    std::deque<a_host_event> others;
    a_host_event e;
    while (g_host_display->Poll_Event(e, 0))
        if (!Is_Input(e.kind)) others.push_back(e);
    for (const a_host_event &o : others) g_kept.push_back(o);
}

// A move restarts the count and leaves g_dead_pending as it is. With the rest begun at tick 100, a
// call at tick 160 changes nothing, and one at 161 clears the flag.
void Rest_Detect(Point pos) {
    uint32_t now = TickCount();
    if (!(pos == g_dead_pos)) {
        g_dead_start = now;
        g_dead_pos = pos;
    } else if (g_dead_pending && now - g_dead_start > REST_TICKS) {
        g_dead_pending = false;
    }
}

void Present_Screen() {
    Screen_Present();
}

// timeout_ms plays no part while a kept event is there.
bool Get_Event(a_host_event &event, int32_t timeout_ms) {
    if (g_kept.empty()) return g_host_display->Poll_Event(event, timeout_ms);
    event = g_kept.front();
    g_kept.pop_front();
    return true;
}

void Keep_Event(const a_host_event &event) {
    g_kept.push_back(event);
}

// Asks afresh after each repaint, so DoUpdate has to leave its window no longer pending or the
// loop does not end.
void Deliver_Updates() {
    while (a_window *win = Next_Update_Window()) {
        DoUpdate(win);
        SV_Finish();
    }
}

uint8_t Char_To_Virt(uint8_t c) {
    if (c >= 'a' && c <= 'z') return uint8_t(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c <= ' ') return c;
    return 0;
}

// A plain letter's HOST_KEY_DOWN gives false, because the character comes separately as HOST_TEXT;
// taking both would type it twice.
bool Host_Keystroke(const a_host_event &e, a_keystroke &key) {
    key = a_keystroke{};
    key.shiftkey = e.shift;
    key.optionkey = e.ctrl;
    if (e.kind == HOST_TEXT) {
        key.charcode = e.charcode;
        key.virtcode = Char_To_Virt(e.charcode);
        return true;
    }
    if (e.kind != HOST_KEY_DOWN) return false;
    uint8_t v = e.virtcode;
    if (Is_Control_Char_Key(v)) {
        key.virtcode = key.charcode = v;
        return true;
    }
    if (Is_Command_Key(v)) {
        key.virtcode = v;
        // With Alt only the function keys pass: Alt with an arrow is refused, Alt with F1 is
        // taken.
        return !e.alt || Is_Function_Key(v);
    }
    // Ctrl with a letter types nothing on this host: it comes as a command key.
    if (e.ctrl && Is_Letter_Key(v)) {
        // Ctrl+S gives virtcode 83 and charcode 115, with optionkey set as well as cmdkey.
        key.virtcode = v;
        key.charcode = uint8_t(v - 'A' + 'a');
        key.cmdkey = true;
        return true;
    }
    return false;
}

a_mousestroke Current_Stroke() {
    a_mousestroke stroke;
    bool left = false, right = false, shift = false, ctrl = false;
    stroke.gmouse = g_host_display->Mouse_Position(left, right);
    g_host_display->Modifier_Keys(shift, ctrl);
    stroke.when = int32_t(TickCount());
    stroke.window = Find_Window(stroke.gmouse);
    stroke.button1 = left;
    stroke.button2 = right;
    stroke.shiftkey = shift;
    stroke.optionkey = ctrl;
    return stroke;
}

void NormProc(const a_host_event &e) {
    switch (e.kind) {
    case HOST_MOUSE_MOVE:
        SV_Finish();
        break;
    case HOST_MOUSE_DOWN:
        // Tested before the place of the press, so during a playback even a press on the menu bar
        // only stops it.
        if (gs.controller != HUMAN) {
            Stop_Playback();
            break;
        }
        if (e.button == 1 && Menubar_Contains(e.where))
            Menubar_MouseDown(e);
        else if (e.button == 1)
            DoMouseDown(Find_Window(e.where),
                        uint16_t((e.shift ? MK_SHIFT : 0) | (e.ctrl ? MK_CONTROL : 0) |
                                 (e.alt ? MK_ALT : 0)),
                        e.where, e.when_ms >> 4);
        else
            Right_MouseDown(e);
        SV_Finish();
        break;
    case HOST_KEY_DOWN:
    case HOST_TEXT: {
        a_keystroke key;
        if (Host_Keystroke(e, key)) Do_Key(key);
        break;
    }
    case HOST_EXPOSE:
        Screen_Invalidate(g_screen.bounds);
        break;
    case HOST_CLOSE:
        Do_Quit();
        break;
    case HOST_ACTIVATE:
        App_Activate();
        break;
    case HOST_DEACTIVATE:
        App_Deactivate();
        break;
    default:
        break;
    }
}

void DoMouseDown(a_window *window, uint16_t flags, Point gwhere, uint32_t when) {
    if (gs.controller != HUMAN) {
        Stop_Playback();
        return;
    }
    EventRecord event;
    event.when = when;
    event.where = gwhere;
    event.window = window;
    // Shift with Alt, 0x0024, becomes 0x1200: the host's flags and the event record use different
    // bits.
    event.modifiers =
        uint16_t(((flags & MK_SHIFT) ? shiftKey : 0) | ((flags & MK_CONTROL) ? optionKey : 0) |
                 ((flags & MK_ALT) ? controlKey : 0));
    Human_MouseDown(event);
}

void Human_MouseDown(const EventRecord &event) {
    a_mousestroke stroke;
    stroke.when = int32_t(event.when);
    stroke.window = event.window;
    stroke.gmouse = event.where;
    stroke.button1 = true;
    stroke.shiftkey = event.modifiers & shiftKey;
    stroke.optionkey = event.modifiers & optionKey;
    stroke.controlkey = event.modifiers & controlKey;
    if (!Intf_MouseDown(&stroke)) Sound_Effect(128);
    SV_Finish();
}

void Do_Key(const a_keystroke &key) {
    if (gs.controller == HUMAN)
        DoKeyDown(key);
    else
        History_KeyDown(key);
    SV_Finish();
}

void Stop_Playback() {
    History_AbortPlayback();
}

} // namespace morvel
