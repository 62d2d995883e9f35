/*
 * Feeds drag tools with pointer samples from whichever source is in force. SmoothTrack_Init puts a
 * first sample in the ring of g_mouse_vbl, each SmoothTrack_Sample call reads the pointer once,
 * queues a changed position and hands out the oldest entry, and SmoothTrack_Stop allows the next
 * start. The ring is shared, so one tracker runs at a time.
 */
#include "paint/SysTrack.h"

#include "graphics/Fatal.h"
#include "graphics/SysWin.h"
#include "host/HostClock.h"
#include "host/HostDisplay.h"

namespace morvel {

a_mouse_vbl g_mouse_vbl;

namespace {

struct a_host_pointer : a_pointer_source {
    uint32_t presented = 0; // tick of the last presentation
    Point Mouse(bool &button) override {
        // The event loop does not run while a tracker follows the pointer, so what the tracker
        // drew is shown from here, at most once a tick.
        if (uint32_t tick = Host_Ticks(); tick != presented) {
            presented = tick;
            Screen_Present();
        }
        // A right press starts only the hand, which follows the right button as the other
        // trackers follow the left.
        bool left = false, right = false;
        Point where = g_host_display->Mouse_Position(left, right);
        button = left || right;
        return where;
    }
    a_shift_set Shifts() override {
        bool shift = false, option = false;
        g_host_display->Modifier_Keys(shift, option);
        return a_shift_set((shift ? Shift_Bit(SHIFT_KEY) : 0) |
                           (option ? Shift_Bit(OPTION_KEY) : 0));
    }
    void Discard_Clicks() override { g_host_display->Discard_Clicks(); }
};

// Steps round the ring, 9 being followed by 0. in equal to out means empty, so one slot stays free
// and the ring holds at most 9 samples.
uint16_t Next(uint16_t i) {
    return uint16_t((i + 1) % MOUSE_RING);
}

} // namespace

a_pointer_source &Host_Pointer() {
    static a_host_pointer host;
    return host;
}

a_pointer_source &Pointer() {
    return g_pointer_source ? *g_pointer_source : Host_Pointer();
}

void SmoothTrack_Init(int16_t interval) {
    a_mouse_track &m = g_mouse_vbl.track;
    // A second start would reset the ring under the tracker still using it.
    if (m.enabled || interval < 1) Internal_Error();
    bool button = false;
    m.interval = interval;
    m.lastmouse = Pointer().Mouse(button);
    m.discon = false;
    m.overflow = false;
    m.enabled = true;
    m.lastshift = Pointer().Shifts();
    m.buf[0] = a_mouse_sample{m.lastmouse, JUMP_SAMPLE, m.lastshift};
    m.in = 1;
    m.out = 0;
}

bool SmoothTrack_Sample(a_mouse_sample &sample) {
    a_mouse_track &m = g_mouse_vbl.track;
    bool down = false;
    Point where = Pointer().Mouse(down);
    if (!down) {
        // Remembered until the next changed position, which then becomes a JUMP_SAMPLE, so the two
        // strokes are not joined.
        m.discon = true;
    } else if (!(where == m.lastmouse)) {
        if (Next(m.in) == m.out) {
            m.overflow = true;
            Internal_Error();
        }
        m.buf[m.in] =
            a_mouse_sample{where, m.discon ? JUMP_SAMPLE : REGULAR_SAMPLE, Pointer().Shifts()};
        m.in = Next(m.in);
        m.lastmouse = where;
        m.discon = false;
    }
    // Tested whether or not the button is down, so movements queued before the release still reach
    // the tool.
    if (m.in != m.out) {
        sample = m.buf[m.out];
        m.out = Next(m.out);
        return true;
    }
    if (!down) return false;
    sample = a_mouse_sample{m.lastmouse, HOLD_SAMPLE, m.lastshift};
    return true;
}

uint16_t SmoothTrack_Pending() {
    const a_mouse_track &m = g_mouse_vbl.track;
    // MOUSE_RING is added to keep the difference positive once in has wrapped: in = 2 and out = 9
    // give 3.
    return uint16_t((m.in + MOUSE_RING - m.out) % MOUSE_RING);
}

void SmoothTrack_Stop() {
    Pointer().Discard_Clicks();
    g_mouse_vbl.track.enabled = false;
}

} // namespace morvel
