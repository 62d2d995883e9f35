// A display without a window: events come from a queue that tests or scripts fill, and
// presenting only records what was presented. A queued event is due at its when_ms on the host
// clock (0: at once); waiting for one lets the clock run, which takes no real time when the
// clock is manual.
#pragma once

#include "host/HostDisplay.h"

#include <deque>
#include <mutex>
#include <vector>

namespace morvel {

class HeadlessDisplay : public HostDisplay {
public:
    bool Open(const char *title, int16_t width, int16_t height, bool fullscreen) override;
    void Close() override;
    void Present(const PixMap &screen, const Rect &r, const a_8_to_32_mapping &colors) override;
    bool Poll_Event(a_host_event &event, int32_t timeout_ms) override;
    bool Input_Pending() override;
    Point Mouse_Position(bool &left_down, bool &right_down) override;
    void Modifier_Keys(bool &shift, bool &option) override;
    void Discard_Clicks() override;
    bool Warp_Pointer(Point where) override;
    a_host_cursor *Create_Cursor(const a_host_cursor_image &image) override;
    void Show_Cursor(a_host_cursor *cursor) override;
    void Dispose_Cursor(a_host_cursor *cursor) override;

    // Queues an event; mouse events also move the pointer when they are taken. While a button is
    // held, reading the pointer takes the next pointer event queued, as a real pointer moves on
    // while the program tracks it: the clock runs on to it a tick at a time.
    void Push(const a_host_event &event) { queue_.push_back(event); }
    // Runs whenever the program looks for an event and none is queued, or reads a held pointer
    // that no queued event will let go; it may queue more.
    void (*drained)() = nullptr;

    int presents = 0; // how many times something was presented
    int waits = 0;    // how many times the program waited for an event
    Rect last_presented{0, 0, 0, 0};
    // The cursor shown now (nil: the standard arrow), and every one shown since the last
    // Clear_Shown. The pointer may be switched from another thread.
    a_host_cursor *Shown_Cursor();
    std::vector<a_host_cursor *> Shown_Log();
    void Clear_Shown();

private:
    static constexpr uint32_t POINTER_STEP_MS = 16;
    // Follows an event taken from the queue: pointer, buttons and modifier keys.
    void Take(const a_host_event &event);
    void Follow_Pointer();

    std::deque<a_host_event> queue_;
    Point mouse_{0, 0};
    bool left_ = false, right_ = false;
    bool shift_ = false, option_ = false; // as the last event taken had them
    std::mutex cursor_mutex_;
    a_host_cursor *shown_cursor_ = nullptr;
    std::vector<a_host_cursor *> shown_log_;
};

extern HeadlessDisplay g_headless_display;

} // namespace morvel
