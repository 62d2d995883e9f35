// The host's font families as the program numbers them, and making one the current font.
#pragma once

#include "host/HostFont.h"
#include "paint/KivoText.h"

#include <cstdint>
#include <string>

namespace morvel {

// The family every text falls back to: a recorded font missing on replay, and the first font.
inline constexpr const char *DEFAULT_FONT_FAMILY = "DejaVu Sans";
constexpr int16_t MAX_FAMILIES = 1000;

struct a_family_item {
    uint16_t order = 0; // group key: the families are kept sorted by it
    std::string name;   // the host's family name, whole, so it opens the same family
    a_host_charset charset = HOST_CHARSET_WESTERN;
    bool fixed_pitch = false;
    int16_t id = 0; // what documents record: the same for a name on every machine
};

// Families 1 .. g_nfamilies; 0 before the first Count_FOND.
extern int16_t g_nfamilies;

// The family numbers the font bar offers (1 and the count), enumerating the host's families on
// first use. No family at all is an internal error.
void Count_FOND(int16_t &first, int16_t &last);
// The family's name (empty for a number outside 1 .. count).
std::string Get_Font_Name(int16_t familyx);
// A family's identifier for documents: made from its name, so it names the same family on every
// machine that has it.
int16_t FamilyX_To_ID(int16_t familyx);
// The family of an identifier; a family this machine lacks becomes the default family (1).
int16_t ID_To_FamilyX(int16_t id);
// Makes the font the current target's font: a family number, or -1, -2, -3 for the built-in
// faces. Outline and shadow are not drawn. A face the host cannot open keeps the previous font.
void SetFont(const a_fontspec &font);
// Forgets the family table; the next Count_FOND enumerates again.
void SysFont_Stop();

} // namespace morvel
