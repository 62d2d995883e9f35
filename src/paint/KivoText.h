// Text and alphabet letters: the typed text and the letter pictures made into the current stamp,
// the text's styles, font and size, and the font bar's items.
#pragma once

#include "graphics/Types.h"

#include <cstdint>
#include <string>

namespace morvel {

enum a_justification : uint8_t {
    JUST_LEFT = 0,
    JUST_CENTER = 1,
    JUST_RIGHT = 2,
};

// Members of a text style selection; the set is a byte, bit n for style n.
enum a_font_style : uint8_t {
    PLAIN_FONT = 0,
    UNDERLINE_FONT = 1,
    BOLD_FONT = 2,
    ITALIC_FONT = 3,
    OUTLINE_FONT = 4,
    SHADOW_FONT = 5,
};
using a_font_style_set = uint8_t;
constexpr a_font_style_set Style_Bit(a_font_style s) {
    return a_font_style_set(1u << s);
}

// Style bits of a font description (bit n for item n).
enum StyleItem : uint8_t {
    bold = 0,
    italic = 1,
    underline = 2,
    outline = 3,
    shadow = 4,
    condense = 5,
    extend = 6,
};
using Style = uint8_t;

// Font ids -1, -2 and -3 name the host's built-in faces.
struct a_fontspec {
    int16_t fontID = 0;
    int16_t fontSize = 0;
    Style fontStyle = 0;
};

enum a_tri_state : uint8_t;

// A text broken into lines, with the block's geometry in the font it was measured in.
constexpr uint16_t MAX_SPLIT_LINES = 40;
struct a_split_string {
    uint16_t nlines = 0;
    std::string lines[MAX_SPLIT_LINES];
    int16_t widths[MAX_SPLIT_LINES] = {};
    int16_t ascent = 0;
    int16_t descent = 0;
    int16_t extra = 0;  // pixels added between lines (negative: they overlap)
    Point margin{0, 0}; // horizontal and vertical
    Point total_size{0, 0};
};

// Breaks bigstring at carriage returns (line feeds are ignored) into at most 40 lines measured
// in the current font. Leading returns and trailing empty lines are dropped; a spacing that would
// run lines backwards is raised to overlap them by all but two rows.
void Split_Create(const std::string &bigstring, int16_t horzmargin, int16_t vertmargin,
                  int16_t linespacing, a_split_string &s);
// Draws the lines into box of the current port in the current font and foreground colour.
void Split_Draw(const a_split_string &s, const Rect &box, a_justification just);

// The text entry screen on the current text: the words and justification the child confirms
// become the text.
void Text_Entry_Dlog();
// Stores the text and its justification (recorded under the human controller), counts the
// change, resets the stamp warps and chooses the custom stamp in the stamp bar, which the text
// becomes when the tool is left.
void Text_Set_String(a_justification justify, const std::string &newstring);
// The text in the current font, size, style and fill colour into the stamp cache; a text too big
// for the stamp limits is shortened from its end.
void Text_GenStamp();
// Letter id of the alphabet set into the stamp cache, every visible pixel in the fill colour.
void Alphabet_GenStamp(int16_t id);

// The text style grid: a click on plain clears the other styles, another style toggles; a cell is
// lit while its style is chosen.
void Text_Style_Select();
a_tri_state Text_Calc_Style_Hilite(int16_t iconx);
// The font bar's select procedure and item painter (the family's name drawn in the family).
void Text_Select();
void Text_DrawElement(int16_t id, const Rect &destrect);

// The text size in points, and the whole font the text is drawn in.
int16_t Get_Curr_Font_Points();
void Get_Curr_Font_Spec(a_fontspec &font);
Style FStyleToMacStyle(a_font_style_set styles);

} // namespace morvel
