// Quickdraw's text: the target's host font, string widths, font metrics and drawing.
#include "graphics/QuickdrawPaint.h"
#include "graphics/SysWin.h"
#include "host/HostFont.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace morvel {

namespace {

// Faces are kept process-wide and a drawing state holds only the number of its entry, so a copied
// or reset state never owns a face. At most MAX_OPEN_FACES stay open; an entry whose face was
// closed opens it again when next drawn with.
constexpr size_t MAX_OPEN_FACES = 16;

struct a_font_entry {
    std::string family;
    int16_t size;
    uint8_t style;
    std::unique_ptr<HostFace> face;
    uint32_t last_use = 0;
};

std::vector<a_font_entry> g_fonts; // handle k is entry k - 1
uint32_t g_font_clock = 0;

HostFace *Open_Entry(a_font_entry &e) {
    e.last_use = ++g_font_clock;
    if (e.face || !g_host_font) return e.face.get();
    size_t open = 0;
    a_font_entry *oldest = nullptr;
    for (a_font_entry &f : g_fonts) {
        if (!f.face) continue;
        ++open;
        if (!oldest || f.last_use < oldest->last_use) oldest = &f;
    }
    if (open >= MAX_OPEN_FACES) oldest->face.reset();
    e.face.reset(g_host_font->Open(e.family, e.size, e.style));
    return e.face.get();
}

// The handle of the face, opened; nil when the host cannot open it.
void *Font_Handle(const std::string &family, int16_t size, uint8_t style) {
    auto same = [&](const a_font_entry &e) {
        return e.family == family && e.size == size && e.style == style;
    };
    auto it = std::find_if(g_fonts.begin(), g_fonts.end(), same);
    if (it == g_fonts.end()) it = g_fonts.insert(g_fonts.end(), a_font_entry{family, size, style});
    if (!Open_Entry(*it)) return nullptr;
    return reinterpret_cast<void *>(uintptr_t(it - g_fonts.begin() + 1));
}

// A target that has chosen no font draws in the default family at the default size.
HostFace *Current_Face(a_shadow_rec &s) {
    if (!s.cur_font_hdl) s.cur_font_hdl = Font_Handle("", DEFAULT_TEXT_SIZE, 0);
    uintptr_t k = reinterpret_cast<uintptr_t>(s.cur_font_hdl);
    return k ? Open_Entry(g_fonts[k - 1]) : nullptr;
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
    void *font = Font_Handle(family, size, style);
    if (!font) return false;
    s.cur_font_hdl = font;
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
