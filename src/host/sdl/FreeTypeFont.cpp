/*
 * Lists the installed font families and renders their characters as 1-bit masks. Families and Open
 * ask fontconfig, and Open passes the file it names to FreeType and wraps the face in a
 * FreeTypeFace. That object renders a character at its first use and keeps it in a table of 256,
 * one entry per byte value. Metrics, Width and Render read the same table, so measured and drawn
 * widths agree.
 */
#include "host/sdl/FreeTypeFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>

namespace morvel {

namespace {

constexpr const char *DEFAULT_FAMILY = "DejaVu Sans";
// Masks stop growing past this many pixels; nothing draws that far out of a 16-bit target.
constexpr int32_t MAX_MASK_WIDTH = 32000;

// Started once; a failure is remembered as null, which Open turns into a failed open. The library
// is not released here, so faces may live until the process ends.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return lib;
}

// Starts fontconfig once; its configuration is released when the process ends.
bool Fontconfig() {
    static bool ready = [] {
        if (!FcInit()) return false;
        std::atexit(FcFini);
        return true;
    }();
    return ready;
}

// One rendered character: one byte a pixel (0 or 1), rows top-down.
struct a_glyph {
    bool loaded = false;
    int16_t left = 0;
    int16_t top = 0; // rows above the baseline
    int16_t width = 0;
    int16_t height = 0;
    int32_t advance = 0;
    std::vector<uint8_t> ink;
};

// Unpacks both bitmap kinds into one byte a pixel. In a mono row the leftmost pixel is the top
// bit: x 10 is in byte 1, shifted right by 5. Otherwise a grey value of 128 or more counts as ink.
void Copy_Bitmap(const FT_Bitmap &bm, a_glyph &g) {
    g.width = int16_t(bm.width);
    g.height = int16_t(bm.rows);
    g.ink.assign(size_t(g.width) * size_t(g.height), 0);
    for (int y = 0; y < g.height; ++y) {
        const uint8_t *row = bm.buffer + y * bm.pitch;
        for (int x = 0; x < g.width; ++x) {
            bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1
                                                          : row[x] >= 128;
            g.ink[size_t(y) * size_t(g.width) + size_t(x)] = on;
        }
    }
}

class FreeTypeFace : public HostFace {
public:
    // Takes over the face and releases it in the destructor. Underlining is drawn by Render and is
    // not part of the cached glyphs.
    FreeTypeFace(FT_Face face, bool embolden, bool underline)
        : face_(face), embolden_(embolden), underline_(underline) {}
    ~FreeTypeFace() override { FT_Done_Face(face_); }

    HostFontMetrics Metrics() override {
        HostFontMetrics m;
        // FreeType measures in 64ths of a pixel; both heights are rounded up to whole rows: 800
        // gives 13, and a descender of -200 gives 4.
        m.ascent = int16_t((face_->size->metrics.ascender + 63) >> 6);
        m.descent = int16_t((-face_->size->metrics.descender + 63) >> 6);
        // The widest of the characters the program can draw, not of the whole font.
        for (int c = 32; c < 256; ++c) {
            if (c >= 127 && c < 160) continue;
            m.widMax = int16_t(std::max<int32_t>(m.widMax, Glyph(uint8_t(c)).advance));
        }
        return m;
    }

    int32_t Width(std::string_view text) override {
        int32_t w = 0;
        for (char c : text) w += Glyph(uint8_t(c)).advance;
        return w;
    }

    void Render(std::string_view text, HostGlyphMask &mask) override;

private:
    const a_glyph &Glyph(uint8_t c);
    // Rows of the underline below the baseline: first row and count.
    void Underline_Rows(int16_t &first, int16_t &count) const;

    FT_Face face_;
    bool embolden_;
    bool underline_;
    a_glyph glyphs_[256];
};

const a_glyph &FreeTypeFace::Glyph(uint8_t c) {
    a_glyph &g = glyphs_[c];
    if (g.loaded) return g;
    // Set before loading, so a character that fails is not tried again but stays blank with no
    // advance.
    g.loaded = true;
    if (FT_Load_Glyph(face_, FT_Get_Char_Index(face_, c), FT_LOAD_TARGET_MONO)) return g;
    FT_GlyphSlot slot = face_->glyph;
    // Emboldening has to come before rendering, as it thickens the outline and widens the advance.
    if (embolden_) FT_GlyphSlot_Embolden(slot);
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO))
        return g;
    // Rounded to the nearest pixel: 500 64ths give 8. The slot belongs to the face and is
    // overwritten by the next load, so what is needed is copied out.
    g.advance = int32_t((slot->advance.x + 32) >> 6);
    g.left = int16_t(slot->bitmap_left);
    g.top = int16_t(slot->bitmap_top);
    Copy_Bitmap(slot->bitmap, g);
    return g;
}

void FreeTypeFace::Underline_Rows(int16_t &first, int16_t &count) const {
    // A bitmap-only face has no scaled underline figures, so it gets one row, with row 0 left
    // clear under the baseline.
    if (!FT_IS_SCALABLE(face_)) {
        first = 1;
        count = 1;
        return;
    }
    FT_Fixed scale = face_->size->metrics.y_scale;
    int32_t pos = int32_t(FT_MulFix(face_->underline_position, scale));    // 26.6, negative below
    int32_t thick = int32_t(FT_MulFix(face_->underline_thickness, scale)); // 26.6
    // The position marks the middle of the line, hence half the thickness comes off: position -96
    // and thickness 64 give first 1 and count 1.
    count = int16_t(std::max(1, (thick + 32) >> 6));
    first = int16_t((-pos - thick / 2 + 32) >> 6);
}

void FreeTypeFace::Render(std::string_view text, HostGlyphMask &mask) {
    // The first pass finds the box the ink needs, with x from the pen's start and y downwards from
    // the baseline; the second sets bits in a mask of just that size.
    int32_t minx = INT_MAX, maxx = INT_MIN, miny = INT_MAX, maxy = INT_MIN;
    auto extend = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        minx = std::min(minx, x0), miny = std::min(miny, y0);
        maxx = std::max(maxx, x1), maxy = std::max(maxy, y1);
    };
    int32_t pen = 0;
    size_t drawn = 0; // characters that fit in the mask
    for (char c : text) {
        const a_glyph &g = Glyph(uint8_t(c));
        // Stops at the first character that would cross the limit, which keeps the right edge
        // within 16 bits.
        if (pen + g.left + g.width > MAX_MASK_WIDTH) break;
        if (g.width > 0 && g.height > 0)
            extend(pen + g.left, -g.top, pen + g.left + g.width, g.height - g.top);
        pen += g.advance;
        ++drawn;
    }
    int16_t ul_first = 0, ul_count = 0;
    // The underline spans the advance, spaces included, so underlined blanks still get a mask.
    if (underline_ && pen > 0) {
        Underline_Rows(ul_first, ul_count);
        extend(0, ul_first, pen, ul_first + ul_count);
    }
    mask = HostGlyphMask{};
    // The advance is that of the whole text, even where drawing stopped early.
    mask.advance = Width(text);
    if (minx >= maxx) return;
    mask.left = int16_t(minx);
    mask.top = int16_t(miny);
    mask.width = int16_t(maxx - minx);
    mask.height = int16_t(maxy - miny);
    size_t stride = size_t((mask.width + 7) / 8);
    mask.bits.assign(stride * size_t(mask.height), 0);
    auto set = [&](int32_t x, int32_t y) {
        x -= minx, y -= miny;
        // Rows are whole bytes, leftmost pixel in the top bit: x 10 sets 0x20 in byte 1. Bits are
        // merged by or because neighbouring glyphs may overlap.
        mask.bits[size_t(y) * stride + size_t(x >> 3)] |= uint8_t(0x80 >> (x & 7));
    };
    pen = 0;
    for (size_t i = 0; i < drawn; ++i) {
        const a_glyph &g = Glyph(uint8_t(text[i]));
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.ink[size_t(y) * size_t(g.width) + size_t(x)])
                    set(pen + g.left + x, y - g.top);
        pen += g.advance;
    }
    for (int y = ul_first; y < ul_first + ul_count; ++y)
        for (int32_t x = 0; x < pen; ++x) set(x, y);
}

// Picks the nearest size a bitmap-only face offers.
void Select_Nearest_Strike(FT_Face face, int16_t pixel_size) {
    // Needs at least one strike, which Open checks. On a tie the earlier one stays: for 14 among
    // 12 and 16 it keeps 12.
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i)
        if (std::abs(face->available_sizes[i].height - pixel_size) <
            std::abs(face->available_sizes[best].height - pixel_size))
            best = i;
    FT_Select_Size(face, best);
}

class FreeTypeFont : public HostFont {
public:
    std::vector<HostFontFamily> Families() override;
    HostFace *Open(const std::string &family, int16_t pixel_size, uint8_t style) override;
};

// English is tested first, so a Japanese font that also covers English counts as Western. The
// language set belongs to the pattern and is not freed.
a_host_charset Charset_Of(FcPattern *font) {
    FcLangSet *langs = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) return HOST_CHARSET_OTHER;
    if (FcLangSetHasLang(langs, reinterpret_cast<const FcChar8 *>("en")) != FcLangDifferentLang)
        return HOST_CHARSET_WESTERN;
    if (FcLangSetHasLang(langs, reinterpret_cast<const FcChar8 *>("ja")) != FcLangDifferentLang)
        return HOST_CHARSET_JAPANESE;
    return HOST_CHARSET_OTHER;
}

std::vector<HostFontFamily> FreeTypeFont::Families() {
    std::vector<HostFontFamily> out;
    if (!Fontconfig()) return out;
    FcPattern *pat = FcPatternCreate();
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcObjectSet *os = FcObjectSetBuild(FC_FAMILY, FC_SPACING, FC_LANG, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pat, os);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    if (!fonts) return out;
    std::map<std::string, HostFontFamily> by_name;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern *font = fonts->fonts[i];
        FcChar8 *name = nullptr;
        if (FcPatternGetString(font, FC_FAMILY, 0, &name) != FcResultMatch) continue;
        int spacing = 0;
        bool fixed = FcPatternGetInteger(font, FC_SPACING, 0, &spacing) == FcResultMatch &&
                     spacing >= FC_MONO;
        // Faces of one family share an entry, and the map's order returns the list sorted by name.
        // The first face decides the pitch.
        auto [it, fresh] = by_name.try_emplace(reinterpret_cast<const char *>(name));
        HostFontFamily &fam = it->second;
        a_host_charset charset = Charset_Of(font);
        if (fresh) {
            fam.name = it->first;
            fam.charset = charset;
            fam.fixed_pitch = fixed;
        } else if (charset == HOST_CHARSET_WESTERN) {
            fam.charset = charset; // one face covering Western text makes the family Western
        }
    }
    FcFontSetDestroy(fonts);
    for (auto &entry : by_name) out.push_back(entry.second);
    return out;
}

HostFace *FreeTypeFont::Open(const std::string &family, int16_t pixel_size, uint8_t style) {
    FT_Library lib = Library();
    if (!lib || !Fontconfig()) return nullptr;
    pixel_size = std::max<int16_t>(pixel_size, 1);
    FcPattern *pat = FcPatternCreate();
    const char *name = family.empty() ? DEFAULT_FAMILY : family.c_str();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name));
    FcPatternAddInteger(pat, FC_WEIGHT,
                        (style & HOST_FONT_BOLD) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT,
                        (style & HOST_FONT_ITALIC) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddDouble(pat, FC_PIXEL_SIZE, pixel_size);
    // Fontconfig wants both substitutions before matching. The match is the nearest font it has,
    // so an unknown family can still open as some other one.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern *match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return nullptr;
    FcChar8 *file = nullptr;
    int index = 0;
    FcBool embolden = FcFalse;
    FcMatrix *matrix = nullptr;
    FT_Face face = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
        FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix);
        if (FT_New_Face(lib, reinterpret_cast<const char *>(file), index, &face)) face = nullptr;
    }
    if (face) {
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixel_size)) && face->num_fixed_sizes > 0)
            Select_Nearest_Strike(face, pixel_size);
        if (matrix) {
            // The synthetic oblique fontconfig asks for when the family has no italic face.
            FT_Matrix m{FT_Fixed(matrix->xx * 65536), FT_Fixed(matrix->xy * 65536),
                        FT_Fixed(matrix->yx * 65536), FT_Fixed(matrix->yy * 65536)};
            FT_Set_Transform(face, &m, nullptr);
        }
    }
    // file and matrix point into the match, so it can only go once the face is loaded and the
    // transform set.
    FcPatternDestroy(match);
    if (!face) return nullptr;
    return new FreeTypeFace(face, embolden, (style & HOST_FONT_UNDERLINE) != 0);
}

} // namespace

HostFont &FreeType_Font() {
    static FreeTypeFont font;
    return font;
}

} // namespace morvel
