// The page set-up screen: the picture fitted to the page or at its actual size, the width of the
// frame round it and the caption under it.
#include "print/KivoPrin.h"

#include "app/SysModal.h"
#include "graphics/Quickdraw.h"
#include "host/HostDisplay.h"
#include "paint/KivoDef.h"
#include "paint/KivoDraw.h"
#include "resources/TextUtils.h"
#include "sound/SysSound.h"

#include <algorithm>
#include <cstring>

namespace morvel {

namespace {

constexpr int16_t PROMPTS = 200;
constexpr int16_t STR_OK = 8, STR_TITLE = 14, STR_CANCEL = 105, STR_BORDER = 115, STR_DOTS = 116,
                  STR_CAPTION = 117, STR_FIT = 203, STR_ACTUAL = 204;
constexpr int16_t SND_REFUSED = 128, SND_ACCEPTED = 130;
constexpr int16_t MAX_BORDER = 72, LABEL_SIZE = 22, CAPTION_SIZE = 24;

constexpr Point SETUP_SIZE{600, 470};
constexpr Rect FIT_BUTTON{30, 70, 290, 122}, ACTUAL_BUTTON{310, 70, 570, 122};
constexpr Rect BORDER_LABEL{30, 144, 260, 196}, BORDER_LESS{270, 144, 340, 196},
    BORDER_NUMBER{340, 144, 480, 196}, BORDER_MORE{480, 144, 550, 196};
constexpr Rect CAPTION_LABEL{30, 216, 570, 250}, CAPTION_FIELD{30, 254, 570, 314};
constexpr Rect SETUP_CANCEL{30, 396, 230, 448}, SETUP_OK{370, 396, 570, 448};

std::string Prompt(int16_t item) {
    char text[256];
    GetIndString(text, sizeof text, int16_t(PROMPTS + gs.pref.language_offset), item);
    return text;
}

// A working copy of the settings. The document is written only after OK, so cancelling needs
// nothing undone.
struct a_setup_screen {
    bool use_72 = false;
    int16_t border = 0;
    std::string caption; // Latin-1, at most 255 characters
    bool confirmed = false;
};

void Screen_Draw(const a_setup_screen &s) {
    Modal_Erase_Window(Rect{0, 0, SETUP_SIZE.h, SETUP_SIZE.v});
    Modal_Draw_Title(Prompt(STR_TITLE), SETUP_SIZE.h);
    // The two scale buttons work as a pair: use_72 highlights exactly one of them.
    Modal_Draw_Button(FIT_BUTTON, Prompt(STR_FIT), false, !s.use_72);
    Modal_Draw_Button(ACTUAL_BUTTON, Prompt(STR_ACTUAL), false, s.use_72);
    Modal_Use_Font(LABEL_SIZE);
    Modal_Draw_Centred(Prompt(STR_BORDER), BORDER_LABEL);
    Modal_Draw_Button(BORDER_LESS, "-", false, false);
    Modal_Use_Font(LABEL_SIZE);
    Modal_Draw_Centred(std::to_string(s.border) + " " + Prompt(STR_DOTS), BORDER_NUMBER);
    Modal_Draw_Button(BORDER_MORE, "+", false, false);
    Modal_Use_Font(LABEL_SIZE);
    Modal_Draw_Centred(Prompt(STR_CAPTION), CAPTION_LABEL);
    Modal_Draw_Field(CAPTION_FIELD, s.caption, CAPTION_SIZE, false);
    Modal_Draw_Button(SETUP_CANCEL, Prompt(STR_CANCEL), false, false);
    Modal_Draw_Button(SETUP_OK, Prompt(STR_OK), true, false);
}

void Choose_Scale(a_setup_screen &s, bool use_72) {
    Sound_Effect(SND_ACCEPTED);
    s.use_72 = use_72;
    // Both buttons are redrawn, since one loses the highlight as the other gains it.
    InvalRect(FIT_BUTTON);
    InvalRect(ACTUAL_BUTTON);
}

void Change_Border(a_setup_screen &s, int delta) {
    // The frame width runs from 0 to 72, and 0 means no frame, because Print_Compose adds one only
    // for a width above zero.
    if (Modal_Step(s.border, delta, 0, MAX_BORDER)) InvalRect(BORDER_NUMBER);
}

bool Screen_Press(a_setup_screen &s, Point local) {
    if (PtInRect(local, SETUP_CANCEL)) return Sound_Effect(SND_ACCEPTED), true;
    if (PtInRect(local, SETUP_OK)) return Sound_Effect(SND_ACCEPTED), s.confirmed = true;
    if (PtInRect(local, FIT_BUTTON)) return Choose_Scale(s, false), false;
    if (PtInRect(local, ACTUAL_BUTTON)) return Choose_Scale(s, true), false;
    if (PtInRect(local, BORDER_LESS)) return Change_Border(s, -1), false;
    if (PtInRect(local, BORDER_MORE)) return Change_Border(s, 1), false;
    // The caption field takes typing without being selected first, so a press on it is accepted
    // silently and does nothing.
    if (!PtInRect(local, CAPTION_FIELD)) Sound_Effect(SND_REFUSED);
    return false;
}

// Printable characters of the program's character set.
bool Is_Caption_Char(uint8_t c) {
    // Leaves out both control ranges, 0x00 to 0x1F and 0x80 to 0x9F, and the delete code 0x7F. An
    // accented letter such as 0xE9 passes.
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
}

// Only the cases that change the caption reach the redraw at the end; the others return before it.
// True closes the screen, with confirmed set by Return alone.
bool Screen_Key(a_setup_screen &s, const a_keystroke &key) {
    switch (key.virtcode) {
    case VK_ESCAPE:
        return true;
    case VK_RETURN:
        return s.confirmed = true;
    case VK_BACK:
        if (s.caption.empty()) return Sound_Effect(SND_REFUSED), false;
        s.caption.pop_back();
        break;
    default:
        if (!Is_Caption_Char(key.charcode)) return false;
        // This limit bounds what Print_PageSetup later copies into the document's fixed caption
        // array, where the length is taken from the string alone.
        if (s.caption.size() >= 255) return Sound_Effect(SND_REFUSED), false;
        s.caption += char(key.charcode);
        break;
    }
    InvalRect(CAPTION_FIELD);
    return false;
}

// The screen has nothing to do while it waits.
void Screen_Idle(a_setup_screen &) {}

} // namespace

bool Print_PageSetup(bool) {
    a_print_info &info = g_doc.doc_print;
    a_setup_screen s;
    s.use_72 = info.scaling.use_72;
    // A stored width outside the range is brought into it before it is shown: -3 becomes 0 and 100
    // becomes 72.
    s.border = std::max<int16_t>(0, std::min(info.print_options.border, MAX_BORDER));
    const char *caption = info.print_options.caption;
    // strnlen stops at the end of the array, so a caption that fills it needs no terminator.
    s.caption.assign(caption, ::strnlen(caption, sizeof info.print_options.caption));
    Modal_Run(SETUP_SIZE, Modal_Screen_Event<a_setup_screen>, &s);
    if (!s.confirmed) return false;
    info.scaling.use_72 = s.use_72;
    info.print_options.border = s.border;
    // Clearing first removes the tail of a longer old caption: without it, "Sun" written over
    // "Summer" would read "Sunmer".
    std::memset(info.print_options.caption, 0, sizeof info.print_options.caption);
    std::memcpy(info.print_options.caption, s.caption.data(), s.caption.size());
    // The new scale must already be stored, because the sheet's bounds are calculated from use_72.
    // The redraw follows so that it uses the new bounds.
    Print_UpdatePaper(g_doc.doc_bounds);
    Edit_InvalAll();
    return true;
}

} // namespace morvel
