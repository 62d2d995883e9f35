// Mouse sampling while a tool is dragged, through the one source of pointer input that every
// tracker reads: the real mouse and keyboard, a test's script, or the ghost of playback.
#pragma once

#include "graphics/Types.h"

#include <cstdint>

namespace morvel {

struct a_window;

// The keys held with a sample, as bits of a set.
enum a_shift_key : uint8_t {
    SHIFT_KEY = 1,
    OPTION_KEY = 2,
};
using a_shift_set = uint8_t;
constexpr a_shift_set Shift_Bit(a_shift_key key) {
    return a_shift_set(1u << key);
}

enum a_sample_kind : uint8_t {
    REGULAR_SAMPLE = 0, // the mouse moved
    JUMP_SAMPLE = 1,    // the first sample, or the first after the button came back down
    HOLD_SAMPLE = 2,    // no new position, the button still held
};

struct a_mouse_sample {
    Point mouse; // screen coordinates
    a_sample_kind kind;
    a_shift_set shifts;
};

constexpr uint16_t MOUSE_RING = 10;

struct a_mouse_track {
    int16_t interval = 0;
    Point lastmouse{0, 0};
    bool discon = false; // the button was seen up since the last sample
    bool overflow = false;
    bool enabled = false;
    a_shift_set lastshift = 0;
    uint16_t in = 0;
    uint16_t out = 0;
    a_mouse_sample buf[MOUSE_RING] = {};
};

struct a_mouse_vbl {
    a_mouse_track track;
};
extern a_mouse_vbl g_mouse_vbl;

// A press, as the event layer reports it.
struct a_mousestroke {
    int32_t when = 0; // ticks
    a_window *window = nullptr;
    Point gmouse{0, 0}; // screen coordinates
    bool button1 = false;
    bool button2 = false;
    bool shiftkey = false;
    bool optionkey = false;
    bool controlkey = false;
};

// Where the trackers read the pointer and the keys.
struct a_pointer_source {
    virtual ~a_pointer_source() = default;
    // The pointer in screen coordinates; button: a mouse button is down.
    virtual Point Mouse(bool &button) = 0;
    // The keys held now.
    virtual a_shift_set Shifts() = 0;
    // Drops the button presses and releases still waiting.
    virtual void Discard_Clicks() = 0;
};

// The real mouse and keyboard of the host display.
a_pointer_source &Host_Pointer();
// A source put in place of the host's (a test's script, the ghost); nil for the host's.
inline a_pointer_source *g_pointer_source = nullptr;
// The source in force.
a_pointer_source &Pointer();

// Starts sampling with a hold interval in ticks: one JUMP_SAMPLE at the pointer. Sampling
// already running, or an interval below 1, is an internal error.
void SmoothTrack_Init(int16_t interval);
// The next sample: queued movements first, then a HOLD_SAMPLE while the button is down; false
// once the button is up and nothing is queued.
bool SmoothTrack_Sample(a_mouse_sample &sample);
// Samples queued.
uint16_t SmoothTrack_Pending();
// Stops sampling, dropping the presses and releases still waiting.
void SmoothTrack_Stop();

} // namespace morvel
