/*
 * Keeps a stack of windows that take over the event stream. Opening saves the screen pixels under
 * the new window in the level at g_modal_depth; tracking then pulls host events, turns them into
 * a_modal_event values and hands them to that level's procedure until it reports the end; closing
 * copies the saved pixels back. Levels are found by window pointer, so a window has to be opened
 * before it is tracked, and windows close in the reverse order of opening.
 */
#include "app/SysModal.h"

#include "app/M.h"
#include "app/SysLoop.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace morvel {

int16_t g_modal_depth = 0;

namespace {

// A level is free while win is null. The open window points at info, so a level must not be moved
// or reset before its window is disposed of.
struct a_modal_level {
    a_window *win = nullptr;
    a_win_info_rec info;
    PixMap under; // the screen beneath the window
    a_modal_proc proc = nullptr;
    void *refcon = nullptr;
    bool done = false; // the procedure said so while repainting
    int32_t idle_ms = MODAL_IDLE_MS;
};

// One level more than the limit, for a fatal alert over two modal windows.
a_modal_level g_levels[MODAL_MAX_DEPTH + 1];

// Free levels hold null too, so a null win is refused explicitly; it ends in Internal_Error, as
// does a window already closed.
a_modal_level &Level_Of(a_window *win) {
    for (a_modal_level &level : g_levels)
        if (level.win == win && win) return level;
    Internal_Error();
}

// Both maps are 8-bit and r must lie inside each. Columns are offset by each map's own left edge:
// with r.left 100, a map starting at 100 is entered at column 0 and one starting at 0 at column
// 100.
void Copy_Rows(const PixMap &from, PixMap &to, const Rect &r) {
    for (int16_t y = r.top; y < r.bottom; ++y)
        std::memcpy(PixMap_Row(to, y) + (r.left - to.bounds.left),
                    PixMap_Row(from, y) + (r.left - from.bounds.left), size_t(Rect_Width(r)));
}

// With no procedure set, as before and after tracking, the event is dropped and the answer is
// false.
bool Send(a_window *win, a_modal_event &event) {
    a_modal_level &level = Level_Of(win);
    return level.proc && level.proc(win, event, level.refcon);
}

void Modal_Update(a_window *win) {
    a_modal_event event;
    event.kind = MODAL_UPDATE;
    // Reached through the window's update_proc, which passes no result back, so the answer is left
    // in the level for Modal_Track to find.
    if (Send(win, event)) Level_Of(win).done = true;
}

bool Send_Mouse(a_window *win, const a_host_event &e) {
    a_modal_event event;
    event.kind = e.kind == HOST_MOUSE_DOWN ? MODAL_MOUSE_DOWN
                 : e.kind == HOST_MOUSE_UP ? MODAL_MOUSE_UP
                                           : MODAL_MOUSE_MOVE;
    // Counts units of 16 ms: 1000 ms becomes 62.
    event.mouse.when = int32_t(e.when_ms >> 4);
    event.mouse.window = win;
    event.mouse.gmouse = e.where;
    // Set for presses only; a release or a move arrives with both buttons false.
    event.mouse.button1 = e.kind == HOST_MOUSE_DOWN && e.button == 1;
    event.mouse.button2 = e.kind == HOST_MOUSE_DOWN && e.button == 2;
    event.mouse.shiftkey = e.shift;
    event.mouse.optionkey = e.ctrl;
    // Nothing filters by position, so a press outside the window arrives too, with local negative
    // or beyond the window's size.
    event.local = Point{int16_t(e.where.h - win->frame.left), int16_t(e.where.v - win->frame.top)};
    return Send(win, event);
}

// One host event into the window's procedure; a close is kept in closes for later.
bool Dispatch(a_window *win, const a_host_event &e, std::vector<a_host_event> &closes) {
    a_modal_event event;
    switch (e.kind) {
    case HOST_MOUSE_DOWN:
    case HOST_MOUSE_UP:
    case HOST_MOUSE_MOVE:
        return Send_Mouse(win, e);
    case HOST_KEY_DOWN:
    case HOST_TEXT:
        if (!Host_Keystroke(e, event.key)) return false;
        event.kind = e.repeat ? MODAL_KEY_REPEAT : MODAL_KEY_DOWN;
        return Send(win, event);
    case HOST_EXPOSE:
        Screen_Invalidate(g_screen.bounds);
        return false;
    case HOST_CLOSE:
        // Held until tracking ends. The procedure hears of it at once and may finish by returning
        // true.
        closes.push_back(e);
        event.kind = MODAL_CLOSE;
        return Send(win, event);
    case HOST_ACTIVATE:
        App_Activate();
        return false;
    case HOST_DEACTIVATE:
        App_Deactivate();
        return false;
    default:
        return false;
    }
}

} // namespace

a_window *Modal_Open(Point size, bool last_word) {
    // Depths 0 and 1 are open to every caller, depth 2 only to last_word, and depth 3 to none,
    // since g_levels has three entries.
    if (g_modal_depth > MODAL_MAX_DEPTH || (g_modal_depth == MODAL_MAX_DEPTH && !last_word))
        Internal_Error();
    a_modal_level &level = g_levels[g_modal_depth];
    const Rect &s = g_screen.bounds;
    // A size beyond the screen is cut to it, which keeps the frame inside the pixels being saved.
    // On a screen 640 wide starting at 0, a width of 400 gives left 120.
    int16_t w = std::min(size.h, Rect_Width(s)), h = std::min(size.v, Rect_Height(s));
    int16_t left = int16_t(s.left + (Rect_Width(s) - w) / 2);
    int16_t top = int16_t(s.top + (Rect_Height(s) - h) / 2);
    Rect frame{left, top, int16_t(left + w), int16_t(top + h)};
    level.under = New_PixMap(frame, 8, nullptr);
    if (!level.under.baseAddr) Internal_Error();
    // Has to come before the window is drawn, or the window itself would be put back on closing.
    Copy_Rows(g_screen, level.under, frame);
    level.win = New_Window(frame);
    level.info = a_win_info_rec{};
    level.info.kind = MODAL_KIND;
    level.info.update_proc = Modal_Update;
    std::strcpy(level.info.name, "MODAL");
    level.win->info = &level.info;
    Invalidate_Window(level.win);
    ++g_modal_depth;
    return level.win;
}

void Modal_Track(a_window *win, a_modal_proc proc, void *refcon) {
    a_modal_level &level = Level_Of(win);
    level.proc = proc;
    level.refcon = refcon;
    // Cleared so that the same window can be tracked again.
    level.done = false;
    std::vector<a_host_event> closes;
    while (!level.done) {
        if (win->update_rgn) DoUpdate(win);
        Present_Screen();
        // Tested after presenting, so what the last repaint drew still reaches the screen, and no
        // further event is taken.
        if (level.done) break;
        a_host_event e;
        if (Get_Event(e, level.idle_ms)) {
            level.done = Dispatch(win, e, closes);
        } else {
            Cycle_Tick();
            // The default kind is MODAL_IDLE, so nothing needs filling in.
            a_modal_event idle;
            level.done = Send(win, idle);
        }
    }
    level.proc = nullptr;
    for (const a_host_event &e : closes) Keep_Event(e);
}

void Modal_Set_Idle(a_window *win, int32_t ms) {
    Level_Of(win).idle_ms = ms;
}

void Modal_Close(a_window *&win) {
    a_modal_level &level = Level_Of(win);
    if (&level != &g_levels[g_modal_depth - 1]) Internal_Error(); // only the innermost closes
    // Needs win->frame, so it runs before the window is disposed of.
    Copy_Rows(level.under, g_screen, win->frame);
    Screen_Invalidate(win->frame);
    Dispose_PixMap(level.under);
    Dispose_Window(win);
    level = a_modal_level{};
    --g_modal_depth;
}

void Modal_Run(Point size, a_modal_proc proc, void *refcon, bool last_word) {
    a_window *win = Modal_Open(size, last_word);
    Modal_Track(win, proc, refcon);
    Modal_Close(win);
}

} // namespace morvel
