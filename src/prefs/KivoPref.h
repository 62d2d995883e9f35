// The user's lasting choices, kept in gs.pref and stored in the preferences file.
#pragma once

#include <cstdint>

namespace morvel {

class a_byte_source;
class a_byte_sink;
struct FSSpec;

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

// Clears gs.pref to the defaults.
void Prefs_SetToDefault();
// Fills gs.pref from the preferences file; new_pref tells that the file gave no preferences
// (missing, unreadable or of another version). Always true: reading never fails.
bool Prefs_Read(bool &new_pref);
// Stores gs.pref in the preferences file, replacing it only once the new one is whole (its folder
// is made when missing). False when the folder or the file could not be made or written.
bool Prefs_Write();
void Prefs_Close();

// The preferences file: item 1 of string list 601 in the "morvel" folder of the user's settings.
// False when the list names no file.
bool Prefs_Path(FSSpec &path);
// Fills pref from the text of a preferences file, any bytes at all; the result is new_pref.
// Values that are not numbers or lie outside their key's range keep the default.
bool Prefs_Parse(a_byte_source &in, a_pref_rec &pref);
// Writes the text of a preferences file holding pref; false once a write failed.
bool Prefs_Store(a_byte_sink &out, const a_pref_rec &pref);
// One "key=value" line of the preferences section, the value in decimal.
bool WriteProfileInt(a_byte_sink &out, int32_t value, const char *key);
bool WriteProfileBoolean(a_byte_sink &out, bool value, const char *key);

} // namespace morvel
