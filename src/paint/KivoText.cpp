/*
 * Turns typed text or an alphabet letter into the current stamp in gsc: the picture in stamp and
 * its mask in stampM. Text runs from g.dv.text_string through Split_Create, which measures the
 * lines, to Split_Draw, which places them by the same geometry; both rely on the font the caller
 * has set in the current port. Text_Set_String only stores the words and raises a counter, while
 * Text_GenStamp does the drawing and notes in gsc the settings it used. The rest serves the style
 * grid and the font bar, and derives the font from the selections and sliders in g.sv.
 */
#include "paint/KivoText.h"

#include "graphics/Fatal.h"
#include "graphics/MAsm2.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysPix.h"
#include "graphics/SysWin.h"
#include "history/KivoHist.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoStam.h"
#include "paint/SysFont.h"
#include "panels/KivoAsk.h"
#include "panels/KivoIntf.h"
#include "panels/KivoSwat.h"
#include "resources/TextUtils.h"

#include <algorithm>

namespace morvel {

namespace {

constexpr int32_t WHITE = 0, BLACK = 1; // colour codes
constexpr int32_t MAX_BLOCK_SIDE = 2000;
constexpr Rect EMPTY_BLOCK{0, 0, 16, 10};
constexpr int16_t PROMPT_LIST = 200, TYPE_IN_TEXT_PROMPT = 107;
constexpr int16_t TEXT_ENTRY_PIXT = 184;

int16_t Line_Height(const a_split_string &s) {
    return int16_t(s.ascent + s.descent);
}

// The lines of bigstring: returns end lines, line feeds vanish, and the 41st line onwards all
// land in the 40th, each emptying it first.
void Split_Lines(const std::string &bigstring, a_split_string &s) {
    // One line is open from the start so that characters have a place to go. A text that is empty
    // or made only of returns and line feeds leaves it empty, and the trimming loop at the end
    // then brings nlines down to 0.
    s.nlines = 1;
    s.lines[0].clear();
    size_t i = bigstring.find_first_not_of("\r\n");
    for (; i < bigstring.size(); ++i) {
        char c = bigstring[i];
        if (c == '\n') continue;
        if (c != '\r') {
            s.lines[s.nlines - 1] += c;
        } else if (s.nlines < MAX_SPLIT_LINES) {
            s.lines[s.nlines++].clear();
        } else {
            s.lines[MAX_SPLIT_LINES - 1].clear();
        }
    }
    while (s.nlines > 0 && s.lines[s.nlines - 1].empty()) --s.nlines;
}

bool Block_Too_Big(const a_split_string &s) {
    int32_t w = s.total_size.h, h = s.total_size.v;
    return w > MAX_BLOCK_SIDE || h > MAX_BLOCK_SIDE || w * h > int32_t(gs.custom_limit);
}

// The text broken in the current font, shortened from its end until the block fits.
void Split_To_Fit(std::string text, int16_t points, int16_t spacing, a_split_string &s) {
    Split_Create(text, points, int16_t(points / 2), spacing, s);
    while (!text.empty() && Block_Too_Big(s)) {
        // Ten characters go at a time while more than ten remain, then one: 25 shrinks to 15, 5, 4
        // and so on. The coarse steps save measuring, at the price of dropping up to nine
        // characters more than the limit demands.
        text.resize(text.size() > 10 ? text.size() - 10 : text.size() - 1);
        Split_Create(text, points, int16_t(points / 2), spacing, s);
    }
}

// The words themselves are represented by text_seq, which Text_Set_String raises on every store,
// so no copy of the string is needed among the keys.
void Cache_Text_Keys() {
    gsc.stamp_set = TEXT_STAMP_SET;
    gsc.stamp_id = g.sv.bar_selection[FONT_BAR];
    gsc.stamp_color = g.dv.fill_color;
    gsc.stamp_seq = g.dv.text_seq;
    gsc.stamp_style = g.sv.text_style_selection;
    gsc.stamp_just = g.dv.text_just;
    gsc.stamp_spacing = g.sv.slider_vals[TEXT_VSPACING_SLIDER];
    gsc.stamp_sizex = g.sv.slider_vals[TEXT_SIZE_SLIDER];
}

// The block's rectangle, its width a whole number of bytes of the mask.
Rect Block_Rect(const a_split_string &s) {
    if (s.nlines == 0) return EMPTY_BLOCK;
    // Adding 7 and clearing the low three bits rounds up to a multiple of 8: 13 becomes 16, and 16
    // stays 16.
    return Rect{0, 0, int16_t((s.total_size.h + 7) & ~7), s.total_size.v};
}

// Runs draw with a 1-bit world of bounds as the current target in the current text font; the
// caller's target and drawing state are untouched. False when the world cannot be made.
template <typename F> bool In_Text_World(const Rect &bounds, F &&draw) {
    a_gworld_rec *world = nullptr;
    if (New_GWorld(bounds, 1, nullptr, world) != 0) return false;
    a_gstate caller;
    // The state is saved before the switch and put back before the world is disposed of, so a
    // disposed world is never left as the current target.
    Get_GState(caller);
    Set_GWorld(world);
    a_fontspec font;
    Get_Curr_Font_Spec(font);
    SetFont(font);
    draw(*world);
    Set_GState(caller);
    Dispose_GWorld(world);
    return true;
}

// A set bit of a 1-bit world is a light index: ink is drawn in white on black.
void Draw_Block(const a_split_string &s, a_gworld_rec &world) {
    BackColor(BLACK);
    EraseRect(world.pix.bounds);
    ForeColor(WHITE);
    Split_Draw(s, world.pix.bounds, g.dv.text_just);
}

void Text_Render() {
    int16_t points = Get_Curr_Font_Points();
    // The slider is a percentage of the point size: 24 points at 50 put 12 extra pixels between
    // lines.
    int16_t spacing = int16_t(points * g.sv.slider_vals[TEXT_VSPACING_SLIDER] / 100);
    a_split_string s;
    // This first world exists only so that the text can be measured in its font; nothing is drawn.
    // If it cannot be made, s stays without lines and Block_Rect falls back to the empty block.
    In_Text_World(EMPTY_BLOCK,
                  [&](a_gworld_rec &) { Split_To_Fit(g.dv.text_string, points, spacing, s); });
    Rect bounds = Block_Rect(s);
    // The second world has the measured size. The mask is copied out inside the callback because
    // the world is gone once In_Text_World returns; on failure stamp and stampM keep their former
    // contents.
    bool made = In_Text_World(bounds, [&](a_gworld_rec &world) {
        Draw_Block(s, world);
        PixMap_Copy(world.pix, gsc.stampM);
    });
    if (!made) return;
    PixMap_Resize(gsc.stamp, bounds);
    PixMap1_To_8(gsc.stampM, gsc.stamp, 255, g.dv.fill_color);
}

// The line's left end in box.
int16_t Line_Left(const a_split_string &s, uint16_t k, const Rect &box, a_justification just) {
    switch (just) {
    case JUST_LEFT:
        return int16_t(box.left + s.margin.h);
    case JUST_RIGHT:
        return int16_t(box.right - s.margin.h - s.widths[k]);
    default:
        return int16_t((box.left + box.right - s.widths[k]) / 2);
    }
}

} // namespace

void Split_Create(const std::string &bigstring, int16_t horzmargin, int16_t vertmargin,
                  int16_t linespacing, a_split_string &s) {
    FontInfo info;
    GetFontInfo(info);
    int16_t h = int16_t(info.ascent + info.descent);
    // With h = 20, a spacing of -25 becomes -18, so baselines still advance by 2 pixels a line.
    if (linespacing < -h) linespacing = int16_t(2 - h);
    s.margin = Point{horzmargin, vertmargin};
    s.ascent = info.ascent;
    s.descent = info.descent;
    s.extra = linespacing;
    Split_Lines(bigstring, s);
    // The spacing counts only between lines, not before the first. Three lines with h = 20,
    // spacing 5 and a vertical margin of 12 give 24 + 20 + 25 + 25 = 94.
    int32_t height = 2 * vertmargin, width = 0;
    for (uint16_t k = 0; k < s.nlines; ++k) {
        height += h + (k > 0 ? linespacing : 0);
        s.widths[k] = StringWidth(s.lines[k]);
        width = std::max<int32_t>(width, s.widths[k]);
    }
    // Sums are kept in 32 bits and clamped here, so an enormous text reports 32767 instead of
    // wrapping to a small or negative size that would pass the limit test.
    auto side = [](int32_t n) { return int16_t(std::clamp<int32_t>(n, 0, 32767)); };
    s.total_size = Point{side(width + 2 * horzmargin), side(height)};
}

void Split_Draw(const a_split_string &s, const Rect &box, a_justification just) {
    // MoveTo sets the baseline, not the top of the letters, hence the ascent. The advance per line
    // must match the height formula in Split_Create, or lines would leave the measured block.
    int32_t baseline = box.top + s.margin.v + s.ascent;
    for (uint16_t k = 0; k < s.nlines; ++k) {
        MoveTo(Line_Left(s, k, box, just), int16_t(baseline));
        DrawString(s.lines[k]);
        baseline += Line_Height(s) + s.extra;
    }
}

void Text_Entry_Dlog() {
    char prompt[256];
    GetIndString(prompt, sizeof prompt, int16_t(PROMPT_LIST + gs.pref.language_offset),
                 TYPE_IN_TEXT_PROMPT);
    std::string text = g.dv.text_string;
    if (Ask_Text(true, false, TEXT_ENTRY_PIXT, prompt, text)) Text_Set_String(g.dv.text_just, text);
}

void Text_Set_String(a_justification justify, const std::string &newstring) {
    // Cut to leave room for the terminating zero. The history entry below is taken from the stored
    // array, so it holds the shortened text.
    std::string text = newstring.substr(0, sizeof g.dv.text_string - 1);
    g.dv.text_just = justify;
    std::copy(text.begin(), text.end(), g.dv.text_string);
    g.dv.text_string[text.size()] = 0;
    if (gs.controller == HUMAN)
        History_Put(OP_SET_TEXT, {Hist_Char(justify), Hist_Str(g.dv.text_string)});
    ++g.dv.text_seq;
    Warp_Slider_Default();
    g.sv.bar_selection[STAMP_BAR] = 0;
}

void Text_GenStamp() {
    Cache_Text_Keys();
    a_watch_cursor watch;
    Text_Render();
}

void Alphabet_GenStamp(int16_t id) {
    gsc.stamp_set = ALPHABET_STAMPSET;
    gsc.stamp_color = g.dv.fill_color;
    gsc.stamp_id = id;
    PixMap pix = New_Empty_PixMap(8, nullptr);
    // Without letter sheets (left out at loading) there is no letter, not the placeholder.
    int16_t offset = 0;
    if (Stamp_Find_Sheet(ALPHABET_STAMPSET, id, offset)) {
        Stamp_Get(ALPHABET_STAMPSET, id, pix);
    } else {
        PixMap_Resize(pix, Rect{0, 0, 1, 1});
        PixMap8_Fill(pix, 255);
    }
    // The mask is taken before recolouring. If the fill colour is itself 255, the letter's pixels
    // become equal to the background and could no longer be told apart.
    Stamp_Make_Mask(pix, gsc.stampM);
    a_8_to_8_mapping ink;
    std::fill(std::begin(ink), std::end(ink), g.dv.fill_color);
    ink[255] = 255;
    PixMap8_To_8(pix, ink);
    PixMap_Copy(pix, gsc.stamp);
    Dispose_PixMap(pix);
}

void Text_Style_Select() {
    auto v = a_font_style(g.sv.grid_vals[TEXT_STYLE_GRID]);
    a_font_style_set &set = g.sv.text_style_selection;
    const a_font_style_set plain = Style_Bit(PLAIN_FONT);
    if (v == PLAIN_FONT) {
        set = plain;
    } else {
        // The set never ends up empty: from plain (1), bold gives 5, and dropping the plain bit
        // leaves 4; bold again gives 0, which falls back to plain.
        set ^= Style_Bit(v);
        if ((set & ~plain) != 0)
            set &= a_font_style_set(~plain);
        else
            set = plain;
    }
    Swatch_PostUpdate();
    Grid_Paint(TEXT_STYLE_GRID);
}

a_tri_state Text_Calc_Style_Hilite(int16_t iconx) {
    // The range test comes first because the set has only eight bits and a negative shift count is
    // undefined.
    bool on = iconx >= 0 && iconx < 8 && (g.sv.text_style_selection & (1u << iconx));
    return on ? HILITE_BUTTON : PLAIN_BUTTON;
}

void Text_Select() {
    Swatch_PostUpdate();
}

void Text_DrawElement(int16_t id, const Rect &destrect) {
    BackColor(WHITE);
    EraseRect(destrect);
    std::string name = Get_Font_Name(id);
    a_fontspec font{id, 16, 0};
    SetFont(font);
    int16_t width = Rect_Width(destrect);
    // Tries 16, 14, 12 and finally 10 points. A name still too wide at 10 is drawn anyway and cut
    // by the clip below. Only the clip is restored afterwards; the font and colours stay as set
    // here.
    while (StringWidth(name) >= width && font.fontSize >= 12) {
        font.fontSize = int16_t(font.fontSize - 2);
        SetFont(font);
    }
    FontInfo info;
    GetFontInfo(info);
    RgnHandle saved = NewRgn();
    GetClip(saved);
    ClipRect(destrect);
    ForeColor(BLACK);
    MoveTo(
        int16_t((destrect.left + destrect.right - StringWidth(name)) / 2),
        int16_t((destrect.top + destrect.bottom - (info.ascent + info.descent)) / 2 + info.ascent));
    DrawString(name);
    SetClip(saved);
    DisposeRgn(saved);
}

int16_t Get_Curr_Font_Points() {
    return SliderToPoints[std::clamp<int16_t>(g.sv.slider_vals[TEXT_SIZE_SLIDER], 0, 31)];
}

void Get_Curr_Font_Spec(a_fontspec &font) {
    font.fontID = g.sv.bar_selection[FONT_BAR];
    font.fontSize = Get_Curr_Font_Points();
    font.fontStyle = FStyleToMacStyle(g.sv.text_style_selection);
}

Style FStyleToMacStyle(a_font_style_set styles) {
    struct a_style_pair {
        a_font_style from;
        StyleItem to;
    };
    // The two numberings differ, so bits cannot simply be copied: bold is bit 2 in the selection
    // but bit 0 in a Style. Bold with italic, 4 + 8 = 12, becomes 1 + 2 = 3. Plain has no pair and
    // yields 0.
    static constexpr a_style_pair PAIRS[] = {{BOLD_FONT, bold},
                                             {ITALIC_FONT, italic},
                                             {UNDERLINE_FONT, underline},
                                             {OUTLINE_FONT, outline},
                                             {SHADOW_FONT, shadow}};
    Style out = 0;
    for (const a_style_pair &p : PAIRS)
        if (styles & Style_Bit(p.from)) out = Style(out | (1u << p.to));
    return out;
}

} // namespace morvel
