#include "app/SysLoop.h"

#include "app/KivoDisp.h"
#include "app/M.h"
#include "graphics/SysVideo.h"
#include "host/HostClock.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"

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
// The modifier keys as the last event taken had them.
bool g_shift_held = false, g_ctrl_held = false;

bool Is_Input(a_host_event_kind kind) {
    return kind >= HOST_MOUSE_MOVE && kind <= HOST_TEXT;
}

bool Is_Function_Key(uint8_t v) {
    return v >= VK_F1 && v < VK_F1 + 15;
}

// Keys that reach the program as key presses rather than as typed characters.
bool Is_Command_Key(uint8_t v) {
    return (v >= VK_PRIOR && v <= VK_DOWN) || v == VK_OEM_4 || v == VK_OEM_6 ||
           Is_Function_Key(v);
}

// Keys whose press the host delivers as a typed control character.
bool Is_Control_Char_Key(uint8_t v) {
    return v == VK_RETURN || v == VK_BACK || v == VK_ESCAPE || v == VK_TAB;
}

bool Is_Letter_Key(uint8_t v) {
    return v >= 'A' && v <= 'Z';
}

// A right press over the document at kids level and above: the hand drags the document.
void Right_MouseDown(const a_host_event &e) {
    a_window *win = Find_Window(e.where);
    bool in_view = win && (win == gs.edit[1].window || win == gs.edit[2].window);
    if (!g_doc.doc_open || !in_view || gs.pref.user_level < KIDS_LEVEL ||
        g.dv.tool_net == STENCIL_TOOL)
        return;
    Cursor_Set_Shape(GRABBER_CURSOR);
    // TODO: Track_Grabber drags the document once tool tracking lands.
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
        uint32_t left_ms = (end - TickCount()) * 16;
        Host_Delay(std::max<uint32_t>(1, std::min(left_ms, INTERRUPTABLE_STEP_MS)));
    }
}

void FlushEvents(uint16_t, uint16_t) {
    std::erase_if(g_kept, [](const a_host_event &e) { return Is_Input(e.kind); });
    std::deque<a_host_event> others;
    a_host_event e;
    while (g_host_display->Poll_Event(e, 0))
        if (!Is_Input(e.kind)) others.push_back(e);
    for (const a_host_event &o : others) g_kept.push_back(o);
}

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
    Rect dirty;
    if (Screen_Take_Dirty(dirty)) g_host_display->Present(g_screen, dirty, g_video.main_colors32g);
}

bool Get_Event(a_host_event &event, int32_t timeout_ms) {
    if (!g_kept.empty()) {
        event = g_kept.front();
        g_kept.pop_front();
    } else if (!g_host_display->Poll_Event(event, timeout_ms)) {
        return false;
    }
    if (Is_Input(event.kind)) {
        g_shift_held = event.shift;
        g_ctrl_held = event.ctrl;
    }
    return true;
}

void Keep_Event(const a_host_event &event) {
    g_kept.push_back(event);
}

void Deliver_Updates() {
    while (a_window *win = Next_Update_Window()) {
        DoUpdate(win);
        Finish_Event();
    }
}

uint8_t Char_To_Virt(uint8_t c) {
    if (c >= 'a' && c <= 'z') return uint8_t(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c <= ' ') return c;
    return 0;
}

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
        return !e.alt || Is_Function_Key(v);
    }
    // Ctrl with a letter types nothing on this host: it comes as a command key.
    if (e.ctrl && Is_Letter_Key(v)) {
        key.virtcode = v;
        key.charcode = uint8_t(v - 'A' + 'a');
        key.cmdkey = true;
        return true;
    }
    return false;
}

a_mousestroke Current_Stroke() {
    a_mousestroke stroke;
    bool left = false, right = false;
    stroke.gmouse = g_host_display->Mouse_Position(left, right);
    stroke.when = int32_t(TickCount());
    stroke.window = Find_Window(stroke.gmouse);
    stroke.button1 = left;
    stroke.button2 = right;
    stroke.shiftkey = g_shift_held;
    stroke.optionkey = g_ctrl_held;
    return stroke;
}

void NormProc(const a_host_event &e) {
    switch (e.kind) {
    case HOST_MOUSE_MOVE:
        Finish_Event();
        break;
    case HOST_MOUSE_DOWN:
        if (gs.controller != HUMAN) {
            Stop_Playback();
            break;
        }
        if (e.button == 1)
            DoMouseDown(Find_Window(e.where), uint16_t((e.shift ? MK_SHIFT : 0) |
                                                       (e.ctrl ? MK_CONTROL : 0)),
                        e.where, e.when_ms >> 4);
        else
            Right_MouseDown(e);
        Finish_Event();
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
    event.modifiers = uint16_t(((flags & MK_SHIFT) ? shiftKey : 0) |
                               ((flags & MK_CONTROL) ? optionKey : 0));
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
    if (!Panels_MouseDown(stroke)) Play_Effect(128);
    Finish_Event();
}

void Do_Key(const a_keystroke &key) {
    // TODO: History_KeyDown takes the keys while a ghost plays back, with the playback.
    if (gs.controller == HUMAN) DoKeyDown(key);
    Finish_Event();
}

bool Panels_MouseDown(const a_mousestroke &stroke) {
    // TODO: the panels' Intf_MouseDown routes to the control under the pointer and to the
    // edit area once the interface tree lands; until then the window's own press procedure
    // (the edit views' when tool tracking sets it) takes presses.
    a_window *win = stroke.window;
    if (!stroke.button1 || !win || !win->info || !win->info->mouse_proc) return false;
    win->info->mouse_proc(stroke);
    return true;
}

void Finish_Event() {
    // TODO: SV_Finish runs the change handlers once the state variables land.
}

void Stop_Playback() {
    // TODO: History_AbortPlayback, with the playback.
}

void Play_Effect(int16_t id) {
    // TODO: the sound effect plays once sound lands.
    (void)id;
}

} // namespace morvel
