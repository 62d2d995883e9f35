// Text and alphabet letters: justification, styles and font specifications.
#pragma once

#include <cstdint>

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

} // namespace morvel
