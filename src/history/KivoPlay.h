// Who controls the program, and what it is being used for.
#pragma once

#include <cstdint>

namespace morvel {

enum a_controller : uint8_t {
    HUMAN = 0,   // actions are recorded
    GHOST = 1,   // visible playback at speeds 0 to 2
    GHOST2 = 2,  // playback at speed 3: no cursor movement, tool icons hidden
    STEALTH = 3, // silent internal replay: no cursor, no sound, no recording
};

// Scoped, because PAINTING also names a drawing state of Quickdraw.
enum class a_context : uint8_t {
    PAINTING = 0,
    TOPMENU = 1, // the start map
    DEMO = 2,
    LESSON = 3,
    ATTRACT = 4,
};

// How a document read from a file is to be played back.
using a_speed_control = int16_t;
constexpr a_speed_control GO_BYFILE = 0; // at the speed the file gives
constexpr a_speed_control GO_FF = 1;     // replayed at once, unseen

} // namespace morvel
