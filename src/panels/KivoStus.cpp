/*
 * Turns keystrokes into a pending number held in g_jump and hands it to the bar on Return. Whether
 * a number is pending is told by ndigits alone, so id may be stale while ndigits is 0. The filter
 * returns true for each key it uses up, even a refused digit.
 */
#include "panels/KivoStus.h"

#include "graphics/SysWin.h"
#include "paint/KivoDef.h"
#include "panels/KivoBar.h"
#include "panels/KivoIntf.h"
#include "sound/SysSound.h"

namespace morvel {

a_jump_rec g_jump;

namespace {
constexpr int16_t JUMP_LIMIT = 3000;
constexpr uint8_t VK_RETURN_KEY = 13;
constexpr uint8_t VK_RETURN_ALT = 41; // the host's other Return key
constexpr uint8_t BACKSPACE_CHAR = 8;
} // namespace

bool Info_KeyFilter(const a_keystroke &key) {
    if (key.charcode >= '0' && key.charcode <= '9') {
        BarJump_AddDigit(int16_t(key.charcode - '0'));
        return true;
    }
    if ((key.virtcode == VK_RETURN_KEY || key.virtcode == VK_RETURN_ALT) && g_jump.ndigits > 0) {
        Sound_Effect(130);
        Bar_JumpToID(true, g.dv.curr_bar, g_jump.id);
        return true;
    }
    if (key.charcode == BACKSPACE_CHAR) {
        BarJump_BS();
        return true;
    }
    return false;
}

void BarJump_AddDigit(int16_t digit) {
    if (g_jump.ndigits == 0) {
        g_jump = a_jump_rec{digit, 1};
    } else if (g_jump.id < JUMP_LIMIT) {
        // The largest result is 2999 * 10 + 9 = 29999, which still fits int16_t.
        g_jump.id = int16_t(g_jump.id * 10 + digit);
        ++g_jump.ndigits;
    } else {
        return Sound_Effect(128);
    }
    Sound_Effect(130);
}

void BarJump_BS() {
    if (g_jump.ndigits == 0) return Sound_Effect(128);
    // Leading zeros count as digits: 0 then 7 takes two backspaces to clear.
    --g_jump.ndigits;
    g_jump.id = int16_t(g_jump.id / 10);
    Sound_Effect(130);
}

void BarJump_Flush() {
    g_jump.ndigits = 0;
}

} // namespace morvel
