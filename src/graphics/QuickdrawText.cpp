// Quickdraw's text: the target's host font, string widths, font metrics and drawing.
#include "graphics/QuickdrawPaint.h"
#include "graphics/SysWin.h"
#include "host/HostFont.h"

#include <algorithm>

namespace morvel {

namespace {

// A target that has chosen no font draws in the default family at the default size.
HostFace *Current_Face(a_shadow_rec &s) {
    if (!s.cur_font_hdl && g_host_font)
        s.cur_font_hdl = g_host_font->Open("", DEFAULT_TEXT_SIZE, 0);
    return static_cast<HostFace *>(s.cur_font_hdl);
}

std::string_view Str255(std::string_view s) {
    return s.substr(0, 255);
}

// The mask's ink, a run of set bits at a time.
void Paint_Mask(a_painter &painter, const HostGlyphMask &mask, int32_t x, int32_t y) {
    for (int16_t row = 0; row < mask.height; ++row) {
        int16_t col = 0;
        while (col < mask.width) {
            while (col < mask.width && !mask.Ink(col, row)) ++col;
            int16_t start = col;
            while (col < mask.width && mask.Ink(col, row)) ++col;
            if (start < col)
                painter.Span(y + mask.top + row, x + mask.left + start, x + mask.left + col);
        }
    }
}

} // namespace

bool Select_Host_Font(const std::string &family, int16_t size, uint8_t style) {
    a_shadow_rec &s = Current_Shadow();
    HostFace *face = g_host_font ? g_host_font->Open(family, size, style) : nullptr;
    if (!face) return false;
    Flush_Shadow(s);
    s.cur_font_hdl = face;
    s.text_size = size;
    return true;
}

int16_t StringWidth(std::string_view str) {
    HostFace *face = Current_Face(Current_Shadow());
    if (!face) return 0;
    return int16_t(std::min<int32_t>(face->Width(Str255(str)), MAX_STRING_WIDTH));
}

void GetFontInfo(FontInfo &info) {
    HostFace *face = Current_Face(Current_Shadow());
    HostFontMetrics m = face ? face->Metrics() : HostFontMetrics{};
    info = FontInfo{m.ascent, m.descent, m.widMax, int16_t(m.ascent + m.descent)};
}

void DrawString(std::string_view str) {
    a_shadow_rec &s = Painting_Shadow();
    HostFace *face = Current_Face(s);
    if (!face) return;
    str = Str255(str);
    HostGlyphMask mask;
    face->Render(str, mask);
    Point pen = theHDC->pen_loc;
    int32_t advance = std::min<int32_t>(mask.advance, MAX_STRING_WIDTH);
    if (s.text_mode != 1) {
        HostFontMetrics m = face->Metrics();
        a_painter(qd.black, s.back_colorx, s.back_colorx, 0)
            .Rect_Fill(pen.h, pen.v - m.ascent, pen.h + advance, pen.v + m.descent);
    }
    a_painter ink(qd.black, s.fore_colorx, s.back_colorx, 0);
    Paint_Mask(ink, mask, pen.h, pen.v);
    theHDC->pen_loc.h = int16_t(pen.h + advance);
}

} // namespace morvel
