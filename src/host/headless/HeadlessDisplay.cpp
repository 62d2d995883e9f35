/*
 * Replays a queue of timed events against the host clock instead of showing a window. Poll_Event
 * and Follow_Pointer both remove events and pass them through Take, which keeps the pointer and
 * button state that Mouse_Position returns and the modifiers that Modifier_Keys returns.
 * Poll_Event looks only at the front, so an event not yet due there holds back those behind it.
 * The cursor records are guarded by a mutex, the queue and pointer state are not.
 */
#include "host/headless/HeadlessDisplay.h"

#include "host/HostClock.h"

#include <algorithm>

namespace morvel {

HeadlessDisplay g_headless_display;

struct a_host_cursor {
    a_host_cursor_image image;
};

bool HeadlessDisplay::Open(const char *, int16_t, int16_t, bool) {
    return true;
}

void HeadlessDisplay::Close() {
    queue_.clear();
}

void HeadlessDisplay::Present(const PixMap &, const Rect &r, const a_8_to_32_mapping &) {
    ++presents;
    last_presented = r;
}

bool HeadlessDisplay::Poll_Event(a_host_event &event, int32_t timeout_ms) {
    // The callback runs before the queue is tested, so an event it adds can be returned by this
    // same call.
    if (queue_.empty() && drained) drained();
    uint32_t now = Host_Milliseconds();
    if (queue_.empty() || queue_.front().when_ms > now) {
        if (timeout_ms <= 0) return false;
        uint32_t wait = uint32_t(timeout_ms);
        // On a manual clock, a front event due in 30 ms with a timeout of 100 waits 30 and is
        // returned; with a timeout of 10 the call waits 10 and returns false.
        if (!queue_.empty()) wait = std::min(wait, queue_.front().when_ms - now);
        ++waits;
        Host_Delay(wait);
        if (queue_.empty() || queue_.front().when_ms > Host_Milliseconds()) return false;
    }
    event = queue_.front();
    queue_.pop_front();
    Take(event);
    return true;
}

void HeadlessDisplay::Take(const a_host_event &event) {
    shift_ = event.shift;
    option_ = event.ctrl;
    switch (event.kind) {
    case HOST_MOUSE_MOVE:
        mouse_ = event.where;
        break;
    case HOST_MOUSE_DOWN:
    case HOST_MOUSE_UP:
        mouse_ = event.where;
        (event.button == 2 ? right_ : left_) = event.kind == HOST_MOUSE_DOWN;
        break;
    default:
        break;
    }
}

bool HeadlessDisplay::Input_Pending() {
    uint32_t now = Host_Milliseconds();
    // Input is recognised by its range in a_host_event_kind, so the order of that enum matters
    // here.
    for (const a_host_event &e : queue_)
        if (e.kind >= HOST_MOUSE_MOVE && e.kind <= HOST_TEXT && e.when_ms <= now) return true;
    return false;
}

// Lets a loop that only asks for the pointer while a button is held still see movement and the
// release. One call takes at most one mouse event, and key events stay queued.
void HeadlessDisplay::Follow_Pointer() {
    if (!left_ && !right_) return;
    auto it = std::find_if(queue_.begin(), queue_.end(), [](const a_host_event &e) {
        return e.kind == HOST_MOUSE_MOVE || e.kind == HOST_MOUSE_DOWN || e.kind == HOST_MOUSE_UP;
    });
    if (it == queue_.end()) {
        if (drained) drained();
        return;
    }
    uint32_t now = Host_Milliseconds();
    if (it->when_ms > now) {
        Host_Delay(std::min<uint32_t>(POINTER_STEP_MS, it->when_ms - now));
        if (it->when_ms > Host_Milliseconds()) return;
    }
    Take(*it);
    queue_.erase(it);
}

Point HeadlessDisplay::Mouse_Position(bool &left_down, bool &right_down) {
    Follow_Pointer();
    left_down = left_;
    right_down = right_;
    return mouse_;
}

void HeadlessDisplay::Modifier_Keys(bool &shift, bool &option) {
    shift = shift_;
    option = option_;
}

void HeadlessDisplay::Discard_Clicks() {
    // The buttons end as the dropped events leave them. Clicks a script has yet to make are
    // not waiting yet: they stay.
    uint32_t now = Host_Milliseconds();
    std::erase_if(queue_, [this, now](const a_host_event &e) {
        bool click = (e.kind == HOST_MOUSE_DOWN || e.kind == HOST_MOUSE_UP) && e.when_ms <= now;
        if (click) Take(e);
        return click;
    });
}

bool HeadlessDisplay::Warp_Pointer(Point where) {
    mouse_ = where;
    return true;
}

a_host_cursor *HeadlessDisplay::Create_Cursor(const a_host_cursor_image &image) {
    // The image record is copied but not its pixels: argb still points at the caller's memory.
    return new a_host_cursor{image};
}

void HeadlessDisplay::Show_Cursor(a_host_cursor *cursor) {
    std::lock_guard lock(cursor_mutex_);
    shown_cursor_ = cursor;
    shown_log_.push_back(cursor);
}

void HeadlessDisplay::Dispose_Cursor(a_host_cursor *cursor) {
    std::lock_guard lock(cursor_mutex_);
    // Cleared before the delete so that Shown_Cursor cannot return a freed cursor; shown_log_
    // keeps the address, which is then good only for comparing.
    if (shown_cursor_ == cursor) shown_cursor_ = nullptr;
    delete cursor;
}

a_host_cursor *HeadlessDisplay::Shown_Cursor() {
    std::lock_guard lock(cursor_mutex_);
    return shown_cursor_;
}

std::vector<a_host_cursor *> HeadlessDisplay::Shown_Log() {
    std::lock_guard lock(cursor_mutex_);
    return shown_log_;
}

void HeadlessDisplay::Clear_Shown() {
    std::lock_guard lock(cursor_mutex_);
    shown_log_.clear();
}

} // namespace morvel
