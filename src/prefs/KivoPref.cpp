#include "prefs/KivoPref.h"

#include "files/ByteStream.h"
#include "files/SysVol.h"
#include "paint/KivoDef.h"
#include "resources/TextUtils.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace morvel {

namespace {

constexpr std::string_view PREF_SECTION = "Pintarra";
constexpr uint16_t PREF_VERSION = 1;

// A preferences file is a few lines; whatever lies past these bounds is not ours to read.
constexpr uint64_t MAX_PREF_BYTES = 1 << 20;
constexpr size_t MAX_LINE_BYTES = 512;

// The keys in the order they are written.
enum a_pref_key : uint8_t {
    VERSION_KEY,
    LANGUAGE_KEY,
    SOUND_KEY,
    PRINT_KEY,
    MENU_KEY,
    LEVEL_KEY,
    ADDONS_KEY,
    NPREF_KEYS
};
constexpr std::array<const char *, NPREF_KEYS> PREF_KEYS = {"version", "language", "sound", "print",
                                                            "menu",    "level",    "addons"};

// The values of the keys of the preferences section, each as first given in the file.
using a_pref_values = std::array<std::optional<std::string>, NPREF_KEYS>;

bool Is_Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && Is_Blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && Is_Blank(s.back())) s.remove_suffix(1);
    return s;
}

// Names of sections and keys match in any case, as in the host's profile files.
bool Same_Name(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
    });
}

// Takes one line of the file: a section header, a comment, or key=value inside our section.
void Take_Line(std::string_view line, bool &in_section, a_pref_values &values) {
    line = Trim(line);
    if (line.empty() || line.front() == ';') return;
    if (line.front() == '[') {
        std::string_view name = line.substr(1, line.find(']') - 1);
        in_section = Same_Name(Trim(name), PREF_SECTION);
        return;
    }
    size_t eq = line.find('=');
    if (!in_section || eq == std::string_view::npos) return;
    std::string_view key = Trim(line.substr(0, eq));
    for (int k = 0; k < NPREF_KEYS; ++k)
        if (Same_Name(key, PREF_KEYS[k]) && !values[k]) values[k] = Trim(line.substr(eq + 1));
}

a_pref_values Read_Values(a_byte_source &in) {
    a_pref_values values;
    bool in_section = false;
    std::string line;
    uint8_t b;
    while (in.Position() < MAX_PREF_BYTES && in.Get_Byte(b)) {
        if (b == '\n') {
            Take_Line(line, in_section, values);
            line.clear();
        } else if (line.size() < MAX_LINE_BYTES) {
            line += char(b);
        }
    }
    Take_Line(line, in_section, values);
    return values;
}

// The decimal number at the start of the value, as the host's profile service reads integers;
// nothing when the value does not start with one. Long numbers saturate.
std::optional<int32_t> Profile_Int(const std::optional<std::string> &value) {
    if (!value) return std::nullopt;
    std::string_view s = *value;
    bool minus = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
    int64_t n = 0;
    for (; !s.empty() && s.front() >= '0' && s.front() <= '9'; s.remove_prefix(1))
        n = std::min<int64_t>(n * 10 + (s.front() - '0'), INT32_MAX);
    return int32_t(minus ? -n : n);
}

// The value when it is a number from lo to hi, else fallback.
int32_t Int_In(const std::optional<std::string> &value, int32_t lo, int32_t hi, int32_t fallback) {
    std::optional<int32_t> n = Profile_Int(value);
    return n && *n >= lo && *n <= hi ? *n : fallback;
}

// A choice present in a file counts as on unless the file says 0.
bool Bool_Of(const std::optional<std::string> &value) {
    return Int_In(value, INT32_MIN, INT32_MAX, 1) != 0;
}

// The folder as it will be written back: cut to fit, without the blanks a read would drop.
void Copy_Folder(const std::string &value, char (&folder)[64]) {
    std::string_view s = value.c_str();
    s = Trim(s.substr(0, sizeof folder - 1));
    std::memcpy(folder, s.data(), s.size());
    folder[s.size()] = 0;
}

} // namespace

void Prefs_SetToDefault() {
    gs.pref = a_pref_rec{};
}

bool Prefs_Parse(a_byte_source &in, a_pref_rec &pref) {
    a_pref_values values = Read_Values(in);
    bool new_pref = Int_In(values[VERSION_KEY], INT32_MIN, INT32_MAX, 2) != PREF_VERSION;
    if (!new_pref) {
        pref.language_offset =
            int16_t(Int_In(values[LANGUAGE_KEY], ENGLISH, ARABIC, pref.language_offset));
        pref.sound_option = Bool_Of(values[SOUND_KEY]);
        pref.print_option = Bool_Of(values[PRINT_KEY]);
        pref.menu_option = Bool_Of(values[MENU_KEY]);
        pref.user_level =
            a_user_level(Int_In(values[LEVEL_KEY], BABY_LEVEL, NORMAL_LEVEL, pref.user_level));
        if (values[ADDONS_KEY]) Copy_Folder(*values[ADDONS_KEY], pref.addon_folder);
    }
    // The baby level lasts only for the run that chose it.
    if (pref.user_level < KIDS_LEVEL) pref.user_level = NORMAL_LEVEL;
    return new_pref;
}

bool Prefs_Path(FSSpec &path) {
    char name[256];
    GetIndString(name, sizeof name, 601, 1);
    path = Make_FSSpec((Config_Folder() + "/morvel/" + name).c_str());
    return name[0] != 0;
}

bool Prefs_Read(bool &new_pref) {
    Prefs_SetToDefault();
    new_pref = true;
    FSSpec path;
    if (!Prefs_Path(path)) return true;
    a_file_source in(path);
    if (in.Is_Open()) new_pref = Prefs_Parse(in, gs.pref);
    return true;
}

bool WriteProfileInt(a_byte_sink &out, int32_t value, const char *key) {
    std::string line = std::string(key) + "=" + std::to_string(value) + "\n";
    return out.Write(line.data(), line.size());
}

bool WriteProfileBoolean(a_byte_sink &out, bool value, const char *key) {
    return WriteProfileInt(out, value ? 1 : 0, key);
}

bool Prefs_Store(a_byte_sink &out, const a_pref_rec &pref) {
    std::string head = "[" + std::string(PREF_SECTION) + "]\n";
    out.Write(head.data(), head.size());
    WriteProfileInt(out, PREF_VERSION, PREF_KEYS[VERSION_KEY]);
    WriteProfileInt(out, pref.language_offset, PREF_KEYS[LANGUAGE_KEY]);
    WriteProfileBoolean(out, pref.sound_option, PREF_KEYS[SOUND_KEY]);
    WriteProfileBoolean(out, pref.print_option, PREF_KEYS[PRINT_KEY]);
    WriteProfileBoolean(out, pref.menu_option, PREF_KEYS[MENU_KEY]);
    WriteProfileInt(out, pref.user_level < KIDS_LEVEL ? NORMAL_LEVEL : pref.user_level,
                    PREF_KEYS[LEVEL_KEY]);
    // The folder ends at its line's end; nothing after a line break could be read back.
    std::string_view folder(pref.addon_folder,
                            strnlen(pref.addon_folder, sizeof pref.addon_folder));
    folder = folder.substr(0, folder.find('\n'));
    std::string line = std::string(PREF_KEYS[ADDONS_KEY]) + "=" + std::string(folder) + "\n";
    return out.Write(line.data(), line.size());
}

bool Prefs_Write() {
    FSSpec path;
    if (!Prefs_Path(path)) return false;
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(path.name).parent_path();
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) return false;
    return Write_File_Safely(path, [](a_byte_sink &out) -> int16_t {
               return Prefs_Store(out, gs.pref) ? FILE_OK : FILE_FAILED;
           }) == FILE_OK;
}

void Prefs_Close() {}

} // namespace morvel
