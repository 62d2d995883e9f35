// The open and save screens: the program's own modal windows, drawn with the engine, in place of
// the host's file dialogs a child could not use.
#include "files/SysIO.h"

#include "app/SysAlert.h"
#include "app/SysModal.h"
#include "files/SysIOPaintings.h"
#include "files/SysVol.h"
#include "graphics/DrawUtilColor.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysPix.h"
#include "host/HostDisplay.h"
#include "paint/KivoDef.h"
#include "resources/TextUtils.h"
#include "sound/SysSound.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace morvel {

char boot_directory[256] = {};
bool g_first_get = true;

void SysIO_Init() {
    FSSpec paintings = Paintings_Folder();
    std::memcpy(boot_directory, paintings.name, sizeof boot_directory);
    g_first_get = true;
}

namespace {

constexpr int32_t WHITE = 0, BLACK = 1;
constexpr int16_t SND_REFUSED = 128, SND_ACCEPTED = 130;
constexpr int16_t PROMPTS = 200, FORMAT_NAMES = 80;
constexpr int16_t STR_YES = 9, STR_NO = 12, STR_OPEN_TITLE = 31, STR_OPEN = 35, STR_SAVE = 34,
                  STR_CANCEL = 105, STR_REPLACE = 200;
constexpr int16_t LABEL_SIZE = 16, NAME_SIZE = 36;
constexpr int16_t ROUNDING = 20;

std::string Prompt(int16_t list, int16_t item) {
    char text[256];
    GetIndString(text, sizeof text, int16_t(list + gs.pref.language_offset), item);
    return text;
}

// ---- The open screen ------------------------------------------------------------------------

constexpr Point OPEN_SIZE{760, 560};
constexpr int16_t COLUMNS = 4, ROWS = 3, PER_PAGE = COLUMNS * ROWS;
constexpr int16_t CELL_W = 180, CELL_H = 140, GRID_LEFT = 20, GRID_TOP = 64;
constexpr Rect OPEN_CANCEL{20, 496, 200, 548}, OPEN_PREV{290, 496, 370, 548},
    OPEN_NEXT{390, 496, 470, 548}, OPEN_OK{560, 496, 740, 548};

struct a_open_screen {
    std::vector<a_painting> items;
    int16_t selected = -1; // item, or -1 with none
    int16_t first = 0;     // first item of the page shown
    bool chosen = false;
};

Rect Cell_Rect(int16_t slot) {
    int16_t left = int16_t(GRID_LEFT + (slot % COLUMNS) * CELL_W);
    int16_t top = int16_t(GRID_TOP + (slot / COLUMNS) * CELL_H);
    return Rect{left, top, int16_t(left + CELL_W), int16_t(top + CELL_H)};
}

// The box the thumbnail of a cell is centred in.
Rect Thumb_Box(const Rect &cell) {
    return Rect{int16_t(cell.left + 10), int16_t(cell.top + 6), int16_t(cell.right - 10),
                int16_t(cell.top + 6 + THUMB_HEIGHT)};
}

void Draw_Cell(const a_open_screen &s, int16_t index) {
    Rect cell = Cell_Rect(int16_t(index - s.first));
    bool selected = index == s.selected;
    Modal_Fore_Chosen(selected);
    PaintRoundRect(cell, ROUNDING, ROUNDING);
    ForeColor(BLACK);
    const a_painting &p = s.items[size_t(index)];
    Rect box = Thumb_Box(cell);
    if (p.made && !Is_Null_PixMap(p.thumb)) {
        const Rect &b = p.thumb.bounds;
        int16_t w = Rect_Width(b), h = Rect_Height(b);
        int16_t left = int16_t((box.left + box.right - w) / 2);
        int16_t top = int16_t((box.top + box.bottom - h) / 2);
        Rect dst{left, top, int16_t(left + w), int16_t(top + h)};
        Pix_To_Win(true, p.thumb, theHDC, b, dst, 0, nullptr);
        FrameRect(dst);
    } else {
        // Not made yet, or not readable: an empty sheet.
        FrameRect(box);
    }
    Modal_Back_Chosen(selected);
    Modal_Use_Font(LABEL_SIZE);
    Modal_Draw_Centred(p.label, Rect{cell.left, int16_t(box.bottom + 4), cell.right, cell.bottom});
    BackColor(WHITE);
}

bool Has_Prev(const a_open_screen &s) {
    return s.first > 0;
}
bool Has_Next(const a_open_screen &s) {
    return s.first + PER_PAGE < int16_t(s.items.size());
}

void Screen_Draw(const a_open_screen &s) {
    Modal_Erase_Window(Rect{0, 0, OPEN_SIZE.h, OPEN_SIZE.v});
    Modal_Draw_Title(Prompt(PROMPTS, STR_OPEN_TITLE), OPEN_SIZE.h);
    int16_t last = std::min<int16_t>(int16_t(s.items.size()), int16_t(s.first + PER_PAGE));
    for (int16_t i = s.first; i < last; ++i) Draw_Cell(s, i);
    Modal_Draw_Button(OPEN_CANCEL, Prompt(PROMPTS, STR_CANCEL), false, false);
    if (Has_Prev(s)) Modal_Draw_Button(OPEN_PREV, "<", false, false);
    if (Has_Next(s)) Modal_Draw_Button(OPEN_NEXT, ">", false, false);
    if (s.selected >= 0) Modal_Draw_Button(OPEN_OK, Prompt(PROMPTS, STR_OPEN), true, false);
}

// Selects item index (kept within the list) and shows its page.
void Open_Select(a_open_screen &s, int index) {
    if (s.items.empty()) return;
    index = std::clamp(index, 0, int(s.items.size()) - 1);
    s.selected = int16_t(index);
    s.first = int16_t(index / PER_PAGE * PER_PAGE);
    Invalidate_Window(qd.thePort);
}

void Open_Page(a_open_screen &s, int delta) {
    int first = s.first + delta * PER_PAGE;
    if (first < 0 || first >= int(s.items.size())) return Sound_Effect(SND_REFUSED);
    Sound_Effect(SND_ACCEPTED);
    s.first = int16_t(first);
    s.selected = s.first;
    Invalidate_Window(qd.thePort);
}

// Whether the screen is done after a press at local.
bool Screen_Press(a_open_screen &s, Point local) {
    if (PtInRect(local, OPEN_CANCEL)) return Sound_Effect(SND_ACCEPTED), true;
    if (PtInRect(local, OPEN_OK) && s.selected >= 0)
        return Sound_Effect(SND_ACCEPTED), s.chosen = true;
    if (PtInRect(local, OPEN_PREV) && Has_Prev(s)) return Open_Page(s, -1), false;
    if (PtInRect(local, OPEN_NEXT) && Has_Next(s)) return Open_Page(s, 1), false;
    for (int16_t slot = 0; slot < PER_PAGE && s.first + slot < int16_t(s.items.size()); ++slot) {
        if (!PtInRect(local, Cell_Rect(slot))) continue;
        Sound_Effect(SND_ACCEPTED);
        // A press on the painting already chosen opens it.
        if (s.first + slot == s.selected) return s.chosen = true;
        Open_Select(s, s.first + slot);
        return false;
    }
    Sound_Effect(SND_REFUSED);
    return false;
}

bool Screen_Key(a_open_screen &s, const a_keystroke &key) {
    int step = 0;
    switch (key.virtcode) {
    case VK_ESCAPE:
        return true;
    case VK_RETURN:
        if (s.selected >= 0) return s.chosen = true;
        Sound_Effect(SND_REFUSED);
        return false;
    case VK_LEFT:
        step = -1;
        break;
    case VK_RIGHT:
        step = 1;
        break;
    case VK_UP:
        step = -COLUMNS;
        break;
    case VK_DOWN:
        step = COLUMNS;
        break;
    case VK_PRIOR:
        step = -PER_PAGE;
        break;
    case VK_NEXT:
        step = PER_PAGE;
        break;
    case VK_HOME:
        Open_Select(s, 0);
        return false;
    case VK_END:
        Open_Select(s, int(s.items.size()) - 1);
        return false;
    default:
        return false;
    }
    Open_Select(s, s.selected + step);
    return false;
}

// One thumbnail more, those of the page shown first; the cell is repainted.
void Screen_Idle(a_open_screen &s) {
    int16_t n = int16_t(s.items.size()), found = -1;
    for (int16_t k = 0; k < n && found < 0; ++k) {
        int16_t i = int16_t((s.first + k) % n);
        if (!s.items[size_t(i)].made) found = i;
    }
    if (found < 0) return;
    Make_Thumbnail(s.items[size_t(found)]);
    if (found >= s.first && found < s.first + PER_PAGE)
        InvalRect(Cell_Rect(int16_t(found - s.first)));
}

// ---- The save screen ------------------------------------------------------------------------

constexpr Point SAVE_SIZE{600, 380};
constexpr Rect NAME_FIELD{30, 76, 570, 146};
constexpr int16_t FORMAT_TOP = 170, FORMAT_W = 160, FORMAT_H = 60, FORMAT_GAP = 20;
constexpr Rect SAVE_CANCEL{30, 300, 230, 356}, SAVE_OK{370, 300, 570, 356};

struct a_save_screen {
    std::string title;
    std::string name;       // Latin-1, as typed and shown
    bool name_fresh = true; // the name given: the first key typed replaces it
    std::vector<a_file_format> formats;
    size_t format_ix = 0;
    size_t max_name = 0; // bytes the path leaves for the name
    bool confirmed = false;
};

Rect Format_Rect(const a_save_screen &s, size_t k) {
    int16_t n = int16_t(s.formats.size());
    int16_t total = int16_t(n * FORMAT_W + (n - 1) * FORMAT_GAP);
    int16_t left = int16_t((SAVE_SIZE.h - total) / 2 + int16_t(k) * (FORMAT_W + FORMAT_GAP));
    return Rect{left, FORMAT_TOP, int16_t(left + FORMAT_W), int16_t(FORMAT_TOP + FORMAT_H)};
}

// The format's name on the screen: its item of list 80, or its suffix where that has none.
std::string Format_Label(a_file_format f) {
    std::string name = Prompt(FORMAT_NAMES, int16_t(f + 1));
    return name.empty() ? std::string(FILE_SUFFIXES[f] + 1) : name;
}

// The name given shows as chosen, as it goes with the first key.
void Draw_Name(const a_save_screen &s) {
    Modal_Draw_Field(NAME_FIELD, s.name, NAME_SIZE, s.name_fresh);
}

void Screen_Draw(const a_save_screen &s) {
    Modal_Erase_Window(Rect{0, 0, SAVE_SIZE.h, SAVE_SIZE.v});
    Modal_Draw_Title(s.title, SAVE_SIZE.h);
    Draw_Name(s);
    for (size_t k = 0; k < s.formats.size(); ++k)
        Modal_Draw_Button(Format_Rect(s, k), Format_Label(s.formats[k]), false, k == s.format_ix);
    Modal_Draw_Button(SAVE_CANCEL, Prompt(PROMPTS, STR_CANCEL), false, false);
    Modal_Draw_Button(SAVE_OK, Prompt(PROMPTS, STR_SAVE), true, false);
}

FSSpec Save_Path(const a_save_screen &s) {
    FSSpec folder = Make_FSSpec(boot_directory), path;
    Concat_Path(folder, Latin1_To_Utf8(s.name).c_str(), path);
    ForceSuffixF(path.name, s.formats[s.format_ix]);
    return path;
}

bool Exists(const FSSpec &path) {
    struct stat st;
    return ::stat(path.name, &st) == 0;
}

// Whether the screen is done: a name was given, and replacing a painting already there was
// agreed to.
bool Save_Confirm(a_save_screen &s) {
    if (s.name.empty()) return Sound_Effect(SND_REFUSED), false;
    Sound_Effect(SND_ACCEPTED);
    if (Exists(Save_Path(s))) {
        int16_t answer = Alert_Ask(Prompt(PROMPTS, STR_REPLACE),
                                   {Prompt(PROMPTS, STR_NO), Prompt(PROMPTS, STR_YES)});
        if (answer != 2) return false;
    }
    return s.confirmed = true;
}

void Save_Choose_Format(a_save_screen &s, size_t k) {
    Sound_Effect(SND_ACCEPTED);
    s.format_ix = k;
    Invalidate_Window(qd.thePort);
}

bool Screen_Press(a_save_screen &s, Point local) {
    if (PtInRect(local, SAVE_CANCEL)) return Sound_Effect(SND_ACCEPTED), true;
    if (PtInRect(local, SAVE_OK)) return Save_Confirm(s);
    for (size_t k = 0; k < s.formats.size(); ++k)
        if (PtInRect(local, Format_Rect(s, k))) return Save_Choose_Format(s, k), false;
    Sound_Effect(SND_REFUSED);
    return false;
}

// Characters a file name may hold: printable ones but the folder separator.
bool Is_Name_Char(uint8_t c) {
    return c >= 0x20 && c != 0x7F && c != '/' && !(c >= 0x80 && c < 0xA0);
}

bool Screen_Key(a_save_screen &s, const a_keystroke &key) {
    switch (key.virtcode) {
    case VK_ESCAPE:
        return true;
    case VK_RETURN:
        return Save_Confirm(s);
    case VK_UP:
    case VK_DOWN:
    case VK_TAB: {
        size_t n = s.formats.size();
        Save_Choose_Format(s, (s.format_ix + (key.virtcode == VK_UP ? n - 1 : 1)) % n);
        return false;
    }
    case VK_BACK:
        if (s.name.empty()) return Sound_Effect(SND_REFUSED), false;
        if (s.name_fresh)
            s.name.clear();
        else
            s.name.pop_back();
        break;
    default: {
        if (!Is_Name_Char(key.charcode)) return false;
        std::string longer = (s.name_fresh ? "" : s.name) + char(key.charcode);
        if (Latin1_To_Utf8(longer).size() > s.max_name) return Sound_Effect(SND_REFUSED), false;
        s.name = longer;
        break;
    }
    }
    s.name_fresh = false;
    InvalRect(NAME_FIELD);
    return false;
}

// The save screen has nothing to do while it waits.
void Screen_Idle(a_save_screen &) {}

// The default name as the field shows it: without a suffix the program gives files.
std::string Field_Name(const char *defname) {
    FSSpec file = Make_FSSpec(defname);
    OSType type;
    File_Type(file, type);
    std::string name = defname;
    if (type != Make_OSType("????")) name.resize(name.size() - 4);
    return Utf8_To_Latin1(name);
}

} // namespace

bool Ask_Get_Path(FSSpec &path, const char *) {
    path = FSSpec{};
    // Made only when a screen shows it, so that a run that saves nothing leaves no folder.
    Make_Folder(Make_FSSpec(boot_directory));
    a_open_screen s;
    s.items = List_Paintings(Make_FSSpec(boot_directory));
    if (!s.items.empty()) s.selected = 0;
    Modal_Run(OPEN_SIZE, Modal_Screen_Event<a_open_screen>, &s);
    g_first_get = false;
    if (s.chosen) path = s.items[size_t(s.selected)].path;
    for (a_painting &p : s.items) Dispose_PixMap(p.thumb);
    return s.chosen;
}

bool Ask_Put_Path(FSSpec &path, a_put_hook_rec &data, const char *defname, const char *prompt) {
    a_save_screen s;
    s.title = prompt;
    for (int f = 0; f < NFILE_FORMATS; ++f) {
        if (!(data.formats_enabled & Format_Bit(a_file_format(f)))) continue;
        // A format that is not enabled preselects the last enabled one before it.
        if (f <= data.format) s.format_ix = s.formats.size();
        s.formats.push_back(a_file_format(f));
    }
    if (s.formats.empty() || s.formats[s.format_ix] > data.format) Internal_Error();
    // Room for the folder, the '/' and the suffix within a file name.
    size_t used = std::strlen(boot_directory) + 1 + 4;
    s.max_name = used < 255 ? 255 - used : 0;
    s.name = Field_Name(defname);
    if (Latin1_To_Utf8(s.name).size() > s.max_name) s.name.clear();
    path = FSSpec{};
    Make_Folder(Make_FSSpec(boot_directory));
    Modal_Run(SAVE_SIZE, Modal_Screen_Event<a_save_screen>, &s);
    if (!s.confirmed) return false;
    data.format = s.formats[s.format_ix];
    path = Save_Path(s);
    return true;
}

} // namespace morvel
