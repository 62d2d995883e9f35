// How the program's own screens are drawn: big rounded buttons, large text, white and yellow.
#include "app/SysModal.h"

#include "graphics/DrawUtilColor.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "sound/SysSound.h"

namespace morvel {

namespace {
constexpr int32_t WHITE = WHITE_COLOR_CODE, BLACK = BLACK_COLOR_CODE;
constexpr int16_t TITLE_SIZE = 28, BUTTON_SIZE = 22, ROUNDING = 20;
constexpr int16_t SND_REFUSED = 128, SND_ACCEPTED = 130;
} // namespace

void Modal_Fore_Chosen(bool chosen) {
    if (chosen)
        SetForeColor(255, 220, 90);
    else
        ForeColor(WHITE);
}

void Modal_Back_Chosen(bool chosen) {
    if (chosen)
        SetBackColor(255, 220, 90);
    else
        BackColor(WHITE);
}

void Modal_Use_Font(int16_t size) {
    Select_Host_Font("", size, 0);
}

void Modal_Draw_Centred(const std::string &s, const Rect &r) {
    FontInfo info;
    GetFontInfo(info);
    // Equal margins on both sides of the text: in a box from 0 to 40 with ascent 18 and descent 4,
    // the baseline is (40 + 18 - 4) / 2 = 27, so the text spans 9 to 31. The font must be selected
    // beforehand, because both measures depend on it.
    MoveTo(int16_t((r.left + r.right - StringWidth(s)) / 2),
           int16_t((r.top + r.bottom + info.ascent - info.descent) / 2));
    DrawString(s);
}

void Modal_Draw_Title(const std::string &title, int16_t width) {
    Modal_Use_Font(TITLE_SIZE);
    Modal_Draw_Centred(title, Rect{0, 8, width, 56});
}

void Modal_Draw_Button(const Rect &r, const std::string &label, bool is_default, bool chosen) {
    Modal_Fore_Chosen(chosen);
    PaintRoundRect(r, ROUNDING, ROUNDING);
    ForeColor(BLACK);
    PenSize(is_default || chosen ? 4 : 2, 0);
    FrameRoundRect(r, ROUNDING, ROUNDING);
    PenNormal();
    // The label's background has to match the fill just painted; it goes back to white afterwards
    // so that later text does not come out on yellow.
    Modal_Back_Chosen(chosen);
    Modal_Use_Font(BUTTON_SIZE);
    Modal_Draw_Centred(label, r);
    BackColor(WHITE);
}

void Modal_Draw_Field(const Rect &field, const std::string &text, int16_t size, bool chosen) {
    ForeColor(WHITE);
    // Painting the whole box first removes the earlier text and caret.
    PaintRect(field);
    ForeColor(BLACK);
    PenSize(3, 3);
    FrameRect(field);
    PenNormal();
    Modal_Use_Font(size);
    FontInfo info;
    GetFontInfo(info);
    int16_t base = int16_t((field.top + field.bottom + info.ascent - info.descent) / 2);
    // The end of a long text stays in sight: the caret is there.
    std::string shown = text;
    // The 32 pixels cover the 14 before the text, the gap of 2, the caret's 3 and a right margin
    // of 13. In a field 200 wide the text gets 168, and characters are dropped from the front
    // until it fits.
    int16_t room = int16_t(Rect_Width(field) - 32);
    while (!shown.empty() && StringWidth(shown) > room) shown.erase(0, 1);
    MoveTo(int16_t(field.left + 14), base);
    // An empty field shows only its caret, chosen or not.
    Modal_Back_Chosen(chosen && !shown.empty());
    DrawString(shown);
    BackColor(WHITE);
    int16_t caret = int16_t(field.left + 16 + StringWidth(shown));
    PenSize(3, 3);
    MoveTo(caret, int16_t(base - info.ascent));
    LineTo(caret, int16_t(base + info.descent));
    PenNormal();
}

bool Modal_Step(int16_t &value, int delta, int16_t lo, int16_t hi) {
    // Added as int, so a step past the int16_t range is refused instead of wrapping. A step is not
    // shortened to fit: 8 plus 5 with hi 10 stays 8.
    int next = value + delta;
    bool moves = next >= lo && next <= hi;
    Sound_Effect(moves ? SND_ACCEPTED : SND_REFUSED);
    if (moves) value = int16_t(next);
    return moves;
}

void Modal_Erase_Window(const Rect &area) {
    PenNormal();
    // These colours stay set afterwards, so drawing that follows starts as black on white.
    ForeColor(BLACK);
    BackColor(WHITE);
    EraseRect(area);
    PenSize(3, 3);
    FrameRect(area);
    PenNormal();
}

} // namespace morvel
