// Clearing the painting as a show: the old picture burns, tears apart, blinks into its negative,
// fades to white or is swept away by a shape, with sound, before the blank canvas shows. The
// effects run in the one or two edit views side by side, each revealing a picture prepared in
// the view's offscreen area.
#pragma once

#include <cstdint>

namespace morvel {

// The fade's step towards white, and the ticks each step lasts.
constexpr int16_t STEP = 1, STEP_DEN = 8;
constexpr int16_t TICKS_PER_STEP = 40;
// How long the two passes of a dissolving clear last, in ticks.
constexpr int16_t PASS1_TIME = 180, PASS2_TIME = 120;

// Clears the painting to its blank canvas with effect method: 1 at once, 2 fire, 3 barn doors,
// 4 random cells, 5 fading to white, 6 blinds, 7 radar, 8 circle, 9 tear, 10 windmill; any other
// clears nothing but still repaints. Recorded under the human; under STEALTH it clears at once,
// silently. Presses made meanwhile are dropped.
void Clear_Execute(int16_t method);
// Repaints the blank canvas over the whole document.
void Clear_All();
// The clear button: a clear with an effect from 3 to 6 drawn from the shared random sequence.
// Nothing under replay, where the recorded clear follows the recorded press.
void Clear_Random();

} // namespace morvel
