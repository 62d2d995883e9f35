// How the program's own screens are drawn: big rounded buttons, large text, white and yellow.
#include "app/SysModal.h"

#include "graphics/DrawUtilColor.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"

namespace morvel {

namespace {
constexpr int32_t WHITE = WHITE_COLOR_CODE, BLACK = BLACK_COLOR_CODE;
constexpr int16_t TITLE_SIZE = 28, BUTTON_SIZE = 22, ROUNDING = 20;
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
    Modal_Back_Chosen(chosen);
    Modal_Use_Font(BUTTON_SIZE);
    Modal_Draw_Centred(label, r);
    BackColor(WHITE);
}

void Modal_Erase_Window(const Rect &area) {
    PenNormal();
    ForeColor(BLACK);
    BackColor(WHITE);
    EraseRect(area);
    PenSize(3, 3);
    FrameRect(area);
    PenNormal();
}

} // namespace morvel
