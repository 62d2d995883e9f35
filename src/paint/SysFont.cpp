#include "paint/SysFont.h"

#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"

#include <algorithm>
#include <vector>

namespace morvel {

int16_t g_nfamilies = 0;

namespace {

std::vector<a_family_item> g_families; // family k is entry k - 1

// Japanese faces first (vertical ones, named with a leading '@', after the others), then
// Western, then the rest; the default family leads so that a new painting starts in it.
uint16_t Group_Key(const HostFontFamily &f) {
    if (f.name == DEFAULT_FONT_FAMILY) return 0;
    switch (f.charset) {
    case HOST_CHARSET_JAPANESE:
        return f.name.starts_with('@') ? 3 : 2;
    case HOST_CHARSET_WESTERN:
        return 12;
    default:
        return 14;
    }
}

// FNV-1a of the name folded into 1 .. 32767: positive, as the built-in faces are negative.
int16_t Name_Hash(const std::string &name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
    return int16_t(1 + h % 32767);
}

// Two names of one hash: the later family in the table takes the next free number.
void Assign_Ids() {
    std::vector<bool> used(32768, false);
    for (a_family_item &f : g_families) {
        int16_t id = Name_Hash(f.name);
        while (used[size_t(id)]) id = int16_t(id % 32767 + 1);
        used[size_t(id)] = true;
        f.id = id;
    }
}

void Enumerate() {
    std::vector<HostFontFamily> host;
    if (g_host_font) host = g_host_font->Families();
    if (host.empty()) Internal_Error();
    if (host.size() > size_t(MAX_FAMILIES)) host.resize(size_t(MAX_FAMILIES));
    g_families.clear();
    for (const HostFontFamily &f : host)
        g_families.push_back(a_family_item{Group_Key(f), f.name, f.charset, f.fixed_pitch, 0});
    std::stable_sort(
        g_families.begin(), g_families.end(),
        [](const a_family_item &a, const a_family_item &b) { return a.order < b.order; });
    Assign_Ids();
    g_nfamilies = int16_t(g_families.size());
}

bool Valid(int16_t familyx) {
    return familyx >= 1 && familyx <= g_nfamilies;
}

uint8_t Host_Style(Style style) {
    uint8_t s = 0;
    if (style & (1u << bold)) s |= HOST_FONT_BOLD;
    if (style & (1u << italic)) s |= HOST_FONT_ITALIC;
    if (style & (1u << underline)) s |= HOST_FONT_UNDERLINE;
    return s;
}

// The panels' faces: the small face at 9, the system faces at 12, the default family elsewhere.
std::string Built_In_Family(int16_t id, int16_t size) {
    if (id == -3 && size == 12) return "DejaVu Sans Mono";
    return "";
}

} // namespace

void Count_FOND(int16_t &first, int16_t &last) {
    if (g_nfamilies == 0) Enumerate();
    first = 1;
    last = g_nfamilies;
}

std::string Get_Font_Name(int16_t familyx) {
    return Valid(familyx) ? g_families[size_t(familyx - 1)].name : std::string();
}

int16_t FamilyX_To_ID(int16_t familyx) {
    return Valid(familyx) ? g_families[size_t(familyx - 1)].id : 0;
}

int16_t ID_To_FamilyX(int16_t id) {
    for (size_t k = 0; k < g_families.size(); ++k)
        if (g_families[k].id == id) return int16_t(k + 1);
    return 1;
}

void SetFont(const a_fontspec &font) {
    if (font.fontID < 0) {
        Select_Host_Font(Built_In_Family(font.fontID, font.fontSize), font.fontSize, 0);
        return;
    }
    Select_Host_Font(Get_Font_Name(font.fontID), font.fontSize, Host_Style(font.fontStyle));
}

void SysFont_Stop() {
    g_families.clear();
    g_nfamilies = 0;
}

} // namespace morvel
