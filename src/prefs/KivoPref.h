// The user's lasting choices, kept in gs.pref and stored in the preferences file.
#pragma once

#include <cstdint>

namespace morvel {

// Who the program is set up for: the menu bar, the panels and the tools offered follow it.
enum a_user_level : uint8_t {
    BABY_LEVEL = 0,
    KIDS_LEVEL = 1,
    NORMAL_LEVEL = 2,
};

enum a_language : int16_t {
    ENGLISH = 0,
    ARABIC = 19,
};

struct a_pref_rec {
    uint16_t version = 1;
    int16_t language_offset = ENGLISH; // added to the message list numbers
    bool sound_option = true;
    bool print_option = true;
    bool menu_option = false; // the menu bar on large screens
    a_user_level user_level = KIDS_LEVEL;
    char addon_folder[64] = {}; // further folder of content packs; empty for none
};

} // namespace morvel
