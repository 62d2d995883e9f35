// Text fields drawn with the engine: the typed characters (the program's 8-bit character set) in a
// box of a window, broken into rows at carriage returns and, for a multi-line field, wherever a
// row would leave the box; a blinking caret; keys and presses that edit and move it.
#pragma once

#include "graphics/SysWin.h"
#include "paint/KivoText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morvel {

struct a_text_field {
    Rect box{0, 0, 0, 0}; // in the window
    std::string text;     // lines ended by carriage returns (13)
    size_t caret = 0;     // insertion point, 0 .. text size
    size_t max_length = 255;
    bool multiple_line = true;
    bool upshift = false; // letters typed become capitals
    a_justification just = JUST_LEFT;
    int16_t font_size = 24;
    int16_t top_row = 0; // the first row shown
    bool caret_shown = true;
    uint32_t blink_tick = 0;
};

// One row of the field: text[start, end) is drawn; the next row starts at next.
struct a_field_row {
    size_t start = 0;
    size_t end = 0;
    size_t next = 0;
};

// Starts the field on text (cut to max_length) with the caret at its end.
void Field_Set(a_text_field &f, const std::string &text);
// The rows of the field's text in the field's font, which must be the current one.
std::vector<a_field_row> Field_Rows(const a_text_field &f);
// Draws the whole field into the current port.
void Field_Draw(a_text_field &f);
// A key for the field: false when the field refuses it (nothing changes). Printable characters
// are typed; backspace, the arrows, home and end edit and move; return starts a line in a
// multi-line field.
bool Field_Key(a_text_field &f, const a_keystroke &key);
// A press at local (window) point: the caret goes to the nearest place.
void Field_Click(a_text_field &f, Point local);
// Blinks the caret about twice a second; true when the field needs drawing.
bool Field_Idle(a_text_field &f);

} // namespace morvel
