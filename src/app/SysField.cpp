/*
 * Edits and draws a text box, with one line or several. The text is one string with CR as its line
 * break, and Field_Rows works out the rows from it afresh for drawing, for clicks and for editing
 * keys, so no stored layout can fall out of step with the text. Row widths depend on the current
 * font, which is why each entry point that measures selects the field's font first. Field_Key and
 * Field_Click change the text or the caret, Field_Idle makes the caret blink, and Field_Draw
 * scrolls the caret's row into view.
 */
#include "app/SysField.h"

#include "app/SysLoop.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "host/HostDisplay.h"

#include <algorithm>
#include <cctype>

namespace morvel {

namespace {

constexpr int32_t WHITE = 0, BLACK = 1; // colour codes
constexpr int16_t PAD = 6;              // between the box and the text
constexpr int16_t CARET_WIDTH = 2;
constexpr uint32_t BLINK_TICKS = 30;
constexpr char CR = '\r';

void Use_Font(const a_text_field &f) {
    Select_Host_Font("", f.font_size, 0);
}

// At least 1, so that a box narrower than its two margins does not give a width of zero or less.
int16_t Inner_Width(const a_text_field &f) {
    return int16_t(std::max(1, Rect_Width(f.box) - 2 * PAD));
}

int16_t Row_Height() {
    FontInfo info;
    GetFontInfo(info);
    return std::max<int16_t>(1, info.leading);
}

int16_t Visible_Rows(const a_text_field &f) {
    return int16_t(std::max(1, (Rect_Height(f.box) - 2 * PAD) / Row_Height()));
}

int16_t Width_Of(const a_text_field &f, size_t from, size_t to) {
    return StringWidth(std::string_view(f.text).substr(from, to - from));
}

// Where a row that starts at s ends, breaking after the last space that lets it fit in width
// (or, in a word wider than the field, after the last character that fits, one at least).
size_t Row_Break(const a_text_field &f, size_t s, size_t line_end, int16_t width) {
    // In "one two three" with room for 7 characters, e stops at the space after "two" and the next
    // row starts at 8. With room for 6 it stops inside "two", and the break falls back to 4, after
    // "one ".
    size_t e = s;
    while (e < line_end && Width_Of(f, s, e + 1) <= width) ++e;
    if (e == line_end) return e;
    if (f.text[e] == ' ') return e + 1;
    size_t space = e > s ? f.text.rfind(' ', e - 1) : std::string::npos;
    if (space != std::string::npos && space >= s) return space + 1;
    // At least one character is taken even if none fits, or Line_Rows would never move on.
    return std::max(e, s + 1);
}

// The rows of one line (start .. line_end), into rows; the last one moves on past the line.
void Line_Rows(const a_text_field &f, size_t start, size_t line_end, size_t next,
               std::vector<a_field_row> &rows) {
    int16_t width = Inner_Width(f);
    size_t s = start;
    for (;;) {
        size_t e = f.multiple_line ? Row_Break(f, s, line_end, width) : line_end;
        // The last row's next skips the CR, if there is one, so the caret place just before the CR
        // still belongs to this row.
        if (e == line_end) return rows.push_back(a_field_row{s, e, next});
        // A space at a break is not drawn: it stays with the row but takes no room.
        size_t drawn = f.text[e - 1] == ' ' ? e - 1 : e;
        rows.push_back(a_field_row{s, drawn, e});
        s = e;
    }
}

// A caret at a row's next belongs to the row below. The end of the text lies below no row's next,
// so it falls to the last row.
size_t Caret_Row(const a_text_field &f, const std::vector<a_field_row> &rows) {
    for (size_t r = 0; r + 1 < rows.size(); ++r)
        if (f.caret < rows[r].next) return r;
    return rows.size() - 1;
}

// In a row wider than the field the slack is negative; it is held at 0 so that the row starts at
// the left margin however it is justified.
int16_t Row_Left(const a_text_field &f, const a_field_row &row) {
    int16_t slack = int16_t(Inner_Width(f) - Width_Of(f, row.start, row.end));
    int16_t offset = f.just == JUST_LEFT ? 0 : f.just == JUST_CENTER ? slack / 2 : slack;
    return int16_t(f.box.left + PAD + std::max<int16_t>(0, offset));
}

// A place past the drawn end, after the space at a break, is held to row.end, so the caret does
// not stray beyond the drawn text.
int16_t Caret_X(const a_text_field &f, const a_field_row &row, size_t pos) {
    return int16_t(Row_Left(f, row) + Width_Of(f, row.start, std::min(pos, row.end)));
}

// The place in the row nearest to x.
size_t Nearest_In_Row(const a_text_field &f, const a_field_row &row, int16_t x) {
    size_t best = row.start;
    for (size_t p = row.start; p <= row.end; ++p)
        if (std::abs(Caret_X(f, row, p) - x) < std::abs(Caret_X(f, row, best) - x)) best = p;
    return best;
}

void Scroll_To_Caret(a_text_field &f, const std::vector<a_field_row> &rows) {
    int16_t r = int16_t(Caret_Row(f, rows)), shown = Visible_Rows(f);
    // Moves the top row no further than needed. With the caret in row 5 and 3 rows shown, the top
    // may be 3 to 5: 0 becomes 3, while 4 stays.
    f.top_row = std::clamp<int16_t>(f.top_row, int16_t(std::max(0, r - shown + 1)), r);
}

// After an edit the caret shows at once and stays a while before it blinks.
void Caret_Moved(a_text_field &f) {
    f.caret_shown = true;
    f.blink_tick = TickCount();
}

// A full field refuses the character and leaves the caret where it was. A CR counts towards
// max_length like any other character.
bool Insert(a_text_field &f, char c) {
    if (f.text.size() >= f.max_length) return false;
    f.text.insert(f.caret++, 1, c);
    return true;
}

// Only ASCII letters are raised; codes from 128 up pass through unchanged.
uint8_t Typed(const a_text_field &f, uint8_t c) {
    return f.upshift && c < 128 ? uint8_t(std::toupper(c)) : c;
}

// The caret moved to the row above or below, as near its place across as that row allows.
bool Move_Row(a_text_field &f, const std::vector<a_field_row> &rows, int dir) {
    size_t r = Caret_Row(f, rows);
    if ((dir < 0 && r == 0) || (dir > 0 && r + 1 >= rows.size())) return false;
    f.caret = Nearest_In_Row(f, rows[r + dir], Caret_X(f, rows[r], f.caret));
    return true;
}

// Rows are those from before the edit. False means that nothing changed, as with Backspace at the
// start, Return in a one-line field or Up in the first row.
bool Edit_Key(a_text_field &f, const std::vector<a_field_row> &rows, uint8_t virtcode) {
    const a_field_row &row = rows[Caret_Row(f, rows)];
    switch (virtcode) {
    case VK_RETURN:
        return f.multiple_line && Insert(f, CR);
    case VK_BACK:
        if (f.caret == 0) return false;
        f.text.erase(--f.caret, 1);
        return true;
    case VK_LEFT:
        return f.caret > 0 && (--f.caret, true);
    case VK_RIGHT:
        return f.caret < f.text.size() && (++f.caret, true);
    case VK_HOME:
        f.caret = row.start;
        return true;
    case VK_END:
        f.caret = row.end;
        return true;
    case VK_UP:
        return Move_Row(f, rows, -1);
    case VK_DOWN:
        return Move_Row(f, rows, 1);
    default:
        return false;
    }
}

} // namespace

void Field_Set(a_text_field &f, const std::string &text) {
    f.text.clear();
    // Dropping "\n" turns "\r\n" into the single CR used here; a one-line field drops the CR too.
    for (char c : text)
        if (c != '\n' && (f.multiple_line || c != CR)) f.text += c;
    if (f.text.size() > f.max_length) f.text.resize(f.max_length);
    f.caret = f.text.size();
    f.top_row = 0;
}

// The result is never empty: empty text gives one empty row, and a CR at the end gives an empty
// row after it. Caret_Row and Field_Click count on a last row being there.
std::vector<a_field_row> Field_Rows(const a_text_field &f) {
    std::vector<a_field_row> rows;
    size_t start = 0;
    for (;;) {
        size_t cr = f.text.find(CR, start);
        size_t line_end = cr == std::string::npos ? f.text.size() : cr;
        Line_Rows(f, start, line_end, cr == std::string::npos ? line_end : cr + 1, rows);
        if (cr == std::string::npos) return rows;
        start = cr + 1;
    }
}

void Field_Draw(a_text_field &f) {
    Use_Font(f);
    std::vector<a_field_row> rows = Field_Rows(f);
    // Changes top_row, which Field_Click later reads to tell which row a press fell on.
    Scroll_To_Caret(f, rows);
    RgnHandle saved = NewRgn();
    GetClip(saved);
    ClipRect(f.box);
    BackColor(WHITE);
    EraseRect(f.box);
    ForeColor(BLACK);
    FontInfo info;
    GetFontInfo(info);
    int16_t height = Row_Height(), top = int16_t(f.box.top + PAD);
    size_t caret_row = Caret_Row(f, rows);
    // A row that begins inside the box is drawn even if it does not fit whole; the clip cuts it
    // off.
    for (size_t r = size_t(f.top_row); r < rows.size() && top < f.box.bottom; ++r) {
        MoveTo(Row_Left(f, rows[r]), int16_t(top + info.ascent));
        DrawString(std::string_view(f.text).substr(rows[r].start, rows[r].end - rows[r].start));
        if (r == caret_row && f.caret_shown) {
            int16_t x = Caret_X(f, rows[r], f.caret);
            PaintRect(Rect{int16_t(x - CARET_WIDTH / 2), top, int16_t(x + CARET_WIDTH / 2),
                           int16_t(top + height)});
        }
        top = int16_t(top + height);
    }
    SetClip(saved);
    DisposeRgn(saved);
}

bool Field_Key(a_text_field &f, const a_keystroke &key) {
    Use_Font(f);
    // Codes 128 to 159 do not count as text, nor does a key with cmdkey held; these go to Edit_Key
    // by their virtual code.
    bool printable = key.charcode >= ' ' && key.charcode != 127 && !key.cmdkey &&
                     (key.charcode < 128 || key.charcode >= 160);
    bool taken = printable ? Insert(f, char(Typed(f, key.charcode)))
                           : Edit_Key(f, Field_Rows(f), key.virtcode);
    if (taken) Caret_Moved(f);
    return taken;
}

void Field_Click(a_text_field &f, Point local) {
    Use_Font(f);
    std::vector<a_field_row> rows = Field_Rows(f);
    // With top_row 2, the box at 100 and rows 20 high, a press at 150 gives 2 + 44 / 20 = 4.
    // Presses above or below the text are held to the first or last row.
    int16_t row = int16_t(f.top_row + (local.v - f.box.top - PAD) / Row_Height());
    row = std::clamp<int16_t>(row, 0, int16_t(rows.size() - 1));
    f.caret = Nearest_In_Row(f, rows[size_t(row)], local.h);
    Caret_Moved(f);
}

bool Field_Idle(a_text_field &f) {
    uint32_t now = TickCount();
    // The unsigned difference stays right when the tick count wraps round to 0.
    if (now - f.blink_tick < BLINK_TICKS) return false;
    f.blink_tick = now;
    f.caret_shown = !f.caret_shown;
    // True only when the caret has just changed, which is when the field needs drawing again.
    return true;
}

} // namespace morvel
