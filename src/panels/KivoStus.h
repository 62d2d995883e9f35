// A number typed on the keyboard to choose an item of the bar by its number.
#pragma once

#include <cstdint>

namespace morvel {

struct a_keystroke;

// The number typed so far; ndigits 0 means none is pending.
struct a_jump_rec {
    int16_t id = 0;
    uint16_t ndigits = 0;
};
extern a_jump_rec g_jump;

// Digits build the number, Return chooses it, Backspace takes the last digit back.
bool Info_KeyFilter(const a_keystroke &key);
// A further digit is refused once the number is 3000 or more.
void BarJump_AddDigit(int16_t digit);
void BarJump_BS();
// Forgets the number typed.
void BarJump_Flush();

} // namespace morvel
