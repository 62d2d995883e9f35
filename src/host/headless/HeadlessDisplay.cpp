#include "host/headless/HeadlessDisplay.h"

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

bool HeadlessDisplay::Poll_Event(a_host_event &event, int32_t) {
    if (queue_.empty()) return false;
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
    for (const a_host_event &e : queue_)
        if (e.kind >= HOST_MOUSE_MOVE && e.kind <= HOST_TEXT) return true;
    return false;
}

Point HeadlessDisplay::Mouse_Position(bool &left_down, bool &right_down) {
    left_down = left_;
    right_down = right_;
    return mouse_;
}

void HeadlessDisplay::Modifier_Keys(bool &shift, bool &option) {
    shift = shift_;
    option = option_;
}

bool HeadlessDisplay::Key_Pending(uint8_t virtcode) {
    for (const a_host_event &e : queue_)
        if (e.kind == HOST_KEY_DOWN && e.virtcode == virtcode) return true;
    return false;
}

void HeadlessDisplay::Discard_Clicks() {
    // The buttons end as the dropped events leave them.
    std::erase_if(queue_, [this](const a_host_event &e) {
        bool click = e.kind == HOST_MOUSE_DOWN || e.kind == HOST_MOUSE_UP;
        if (click) Take(e);
        return click;
    });
}

bool HeadlessDisplay::Warp_Pointer(Point where) {
    mouse_ = where;
    return true;
}

a_host_cursor *HeadlessDisplay::Create_Cursor(const a_host_cursor_image &image) {
    return new a_host_cursor{image};
}

void HeadlessDisplay::Show_Cursor(a_host_cursor *cursor) {
    shown_cursor = cursor;
}

void HeadlessDisplay::Dispose_Cursor(a_host_cursor *cursor) {
    if (shown_cursor == cursor) shown_cursor = nullptr;
    delete cursor;
}

} // namespace morvel
