// The text table sources. Every format follows the lexical rules of Read_Text_Lines (tokens,
// quoted strings, # comments); counts are never written by hand, the compiler counts the lines.
//
// Record tables: one record a line, its numbers in the record's field order (see kFormats):
//   STAM  set category subcategory jump_offset cell_width cell_height columns rows border pixt_id
//         (set: a number 1..7 or stamp, clear, border, pattern, canvas, alphabet, preshrunk)
//   BORD  id class  corner_left corner_top corner_right corner_bottom
//                   side_left side_top side_right side_bottom
//                   sliver_left sliver_top sliver_right sliver_bottom
//   ANIX  trigger_sheet trigger_offset class sound1 sound2 pixtx first_frame nframes delay
//   ANIF  bbox_x bbox_y bbox_h bbox_v dx dy
//   CYCL  palette_start palette_stop reverse rate
//
// Numbered lists: each line starts with its item number, 1, 2, 3 ... in order:
//   STR#  N "text"                       (at most 255 bytes; \r \n \" \\ \xHH escapes)
//   GRAD  N index index ...              (2 to 50 palette indices, first band first)
//   PAT#  N hh hh hh hh hh hh hh hh      (8 rows as two hex digits each, top row first,
//                                         most significant bit leftmost, 1 = background)
//
// Named values:
//   PALX  NAME index                     (each of the 20 PALX_... names exactly once)
//
// Id lists (PALL, MBAR, ACUR): resource ids separated by blanks or lines, in order.
//
// Palettes (PLTT, also written pltt): one entry a line, "index red green blue flag", every index
// 0 to 255 exactly once, in any order (the format of packs/palette/).
//
// Menus (MENU): a line `title "Text"`, then one line per item, numbered from 1:
//   N "Item text" [key=c]                (c: the accelerator, one printable character)
//   N -                                  (a separator)
#include "TextTables.h"

#include <cstring>
#include <map>

namespace morvel::mvpack {

namespace {

struct a_name_value {
    const char *name;
    int32_t value;
};

const a_name_value kStampSets[] = {{"stamp", 1},  {"clear", 2},    {"border", 3},    {"pattern", 4},
                                   {"canvas", 5}, {"alphabet", 6}, {"preshrunk", 7}, {nullptr, 0}};

struct a_field {
    const char *name; // nil: a pad byte, always 0 and absent from the text
    uint8_t bytes;
    int32_t min, max;
    const a_name_value *names = nullptr; // words accepted in place of numbers
};

constexpr int32_t I16_MIN = -32768, I16_MAX = 32767, U16_MAX = 65535;

struct a_record_format {
    const char *type;
    int32_t version; // written before the count; -1: no version word
    int32_t max_records;
    std::vector<a_field> fields;
};

a_field I16(const char *name) {
    return a_field{name, 2, I16_MIN, I16_MAX};
}
a_field Count16(const char *name) {
    return a_field{name, 2, 0, I16_MAX};
}
a_field U8(const char *name) {
    return a_field{name, 1, 0, 255};
}

std::vector<a_field> Rect_Fields(const char *l, const char *t, const char *r, const char *b) {
    return {I16(l), I16(t), I16(r), I16(b)};
}

std::vector<a_field> Concat(std::vector<a_field> a, const std::vector<a_field> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<a_record_format> &Record_Formats() {
    static const std::vector<a_record_format> formats = {
        {"STAM",
         0,
         1000,
         {a_field{"set", 1, 1, 7, kStampSets}, a_field{nullptr, 1, 0, 0}, I16("category"),
          I16("subcategory"), I16("jump_offset"), Count16("cell_width"), Count16("cell_height"),
          Count16("columns"), Count16("rows"), Count16("border"), I16("pixt_id")}},
        {"BORD", 1, 2000,
         Concat(Concat(Concat({I16("id"), a_field{"class", 2, 0, U16_MAX}},
                              Rect_Fields("corner_left", "corner_top", "corner_right",
                                          "corner_bottom")),
                       Rect_Fields("side_left", "side_top", "side_right", "side_bottom")),
                Rect_Fields("sliver_left", "sliver_top", "sliver_right", "sliver_bottom"))},
        {"ANIX",
         -1,
         1000,
         {I16("trigger_sheet"), I16("trigger_offset"), I16("class"), I16("sound1"), I16("sound2"),
          I16("pixtx"), a_field{"first_frame", 2, 1, U16_MAX}, a_field{"nframes", 2, 0, U16_MAX},
          I16("delay")}},
        {"ANIF",
         -1,
         2500,
         {I16("bbox_x"), I16("bbox_y"), I16("bbox_h"), I16("bbox_v"), I16("dx"), I16("dy")}},
        {"CYCL",
         -1,
         30,
         {U8("palette_start"), U8("palette_stop"), U8("reverse"), a_field{nullptr, 1, 0, 0},
          a_field{"rate", 2, 0, U16_MAX}}},
    };
    return formats;
}

int32_t Field_Value(const a_line &line, size_t index, const a_field &f) {
    if (f.names && index < line.tokens.size())
        for (const a_name_value *n = f.names; n->name; ++n)
            if (line.tokens[index].text == n->name) return n->value;
    return Parse_Int(line, index, f.name, f.min, f.max);
}

void Check_Count(const a_line &line, size_t count, size_t max, const char *what) {
    if (count > max)
        Fail(line.at, "more than " + std::to_string(max) + " " + what + " in one resource");
}

std::vector<uint8_t> Compile_Records(const a_text_source &src, const a_record_format &fmt) {
    const std::vector<a_line> &lines = src.lines;
    size_t nfields = 0;
    std::string shape;
    for (const a_field &f : fmt.fields)
        if (f.name) {
            ++nfields;
            shape += (shape.empty() ? "" : " ") + std::string(f.name);
        }
    a_bytes out;
    if (fmt.version >= 0) out.u16(uint32_t(fmt.version));
    out.u16(uint32_t(lines.size()));
    for (size_t r = 0; r < lines.size(); ++r) {
        const a_line &line = lines[r];
        Check_Count(line, r + 1, size_t(fmt.max_records), "records");
        Expect_Tokens(line, nfields, shape.c_str());
        size_t index = 0;
        for (const a_field &f : fmt.fields) {
            int32_t v = f.name ? Field_Value(line, index++, f) : 0;
            if (f.bytes == 1)
                out.u8(uint32_t(v));
            else
                out.u16(uint32_t(v));
        }
    }
    return out.data;
}

std::vector<uint8_t> Compile_STRS(const a_text_source &src) {
    const std::vector<a_line> &lines = src.lines;
    a_bytes out;
    out.u16(uint32_t(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        const a_line &line = lines[i];
        Check_Count(line, i + 1, U16_MAX, "strings");
        Expect_Tokens(line, 2, "item number and quoted text");
        Expect_Item_Number(line, int32_t(i + 1));
        if (!line.tokens[1].quoted) Fail(line.at, "the text must be written in double quotes");
        if (line.tokens[1].text.size() > 255)
            Fail(line.at, "a text is at most 255 bytes long, this one has " +
                              std::to_string(line.tokens[1].text.size()));
        out.pstring(line.tokens[1].text);
    }
    return out.data;
}

std::vector<uint8_t> Compile_GRAD(const a_text_source &src) {
    const std::vector<a_line> &lines = src.lines;
    a_bytes out;
    out.u16(0);
    out.u16(uint32_t(lines.size()));
    size_t offsets = out.data.size();
    out.data.resize(offsets + 2 * lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const a_line &line = lines[i];
        Check_Count(line, i + 1, 400, "gradients");
        Expect_Item_Number(line, int32_t(i + 1));
        size_t nbands = line.tokens.size() - 1;
        if (nbands < 2 || nbands > 50)
            Fail(line.at, "a gradient has 2 to 50 bands, this one has " + std::to_string(nbands));
        // 400 records of 51 bytes stay well below the 16-bit offset limit.
        out.put16_at(offsets + 2 * i, uint32_t(out.data.size()));
        out.u8(uint32_t(nbands));
        for (size_t b = 1; b <= nbands; ++b) out.u8(uint32_t(Parse_Int(line, b, "band", 0, 255)));
    }
    return out.data;
}

uint8_t Hex_Byte(const a_line &line, size_t index) {
    const std::string &t = line.tokens[index].text;
    if (t.size() != 2 || line.tokens[index].quoted || !isxdigit(uint8_t(t[0])) ||
        !isxdigit(uint8_t(t[1])))
        Fail(line.at, "pattern row \"" + t + "\" is not two hexadecimal digits");
    return uint8_t(std::stoul(t, nullptr, 16));
}

std::vector<uint8_t> Compile_PATS(const a_text_source &src) {
    const std::vector<a_line> &lines = src.lines;
    a_bytes out;
    out.u16(uint32_t(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        const a_line &line = lines[i];
        Check_Count(line, i + 1, 100, "patterns");
        Expect_Tokens(line, 9, "item number and 8 rows");
        Expect_Item_Number(line, int32_t(i + 1));
        for (size_t row = 1; row <= 8; ++row) out.u8(Hex_Byte(line, row));
    }
    return out.data;
}

const char *const kPalxNames[20] = {
    "PALX_BAR_BACK",   "PALX_BAR_LINE",   "PALX_BAR_FRAME",  "PALX_PROMPT_BACK", "PALX_INFO_BACK",
    "PALX_INFO_FORE",  "PALX_INFO2_BACK", "PALX_INFO2_FORE", "PALX_OVERLAY",     "PALX_FRAME",
    "PALX_PASTE_BACK", "PALX_PASTE_FORE", "PALX_DEAD",       "PALX_DEAD_FORE",   "PALX_RED_BACK",
    "PALX_RED_FORE",   "PALX_GREEN_BACK", "PALX_GREEN_FORE", "PALX_BLUE_BACK",   "PALX_BLUE_FORE"};

std::vector<uint8_t> Compile_PALX(const a_text_source &src) {
    const std::vector<a_line> &lines = src.lines;
    int32_t values[20];
    bool seen[20] = {};
    for (const a_line &line : lines) {
        Expect_Tokens(line, 2, "a PALX_ name and a palette index");
        size_t k = 0;
        while (k < 20 && line.tokens[0].text != kPalxNames[k]) ++k;
        if (k == 20) Fail(line.at, "\"" + line.tokens[0].text + "\" is not a PALX_ name");
        if (seen[k]) Fail(line.at, std::string(kPalxNames[k]) + " is given twice");
        seen[k] = true;
        values[k] = Parse_Int(line, 1, kPalxNames[k], 0, 255);
    }
    a_bytes out;
    for (size_t k = 0; k < 20; ++k) {
        if (!seen[k]) {
            Fail(src.file, std::string(kPalxNames[k]) + " is missing");
        }
        out.u16(uint32_t(values[k]));
    }
    return out.data;
}

std::vector<uint8_t> Compile_Id_List(const a_text_source &src, size_t max) {
    a_bytes out;
    out.u16(0);
    size_t count = 0;
    for (const a_line &line : src.lines)
        for (size_t t = 0; t < line.tokens.size(); ++t) {
            Check_Count(line, ++count, max, "ids");
            out.u16(uint32_t(Parse_Int(line, t, "resource id", I16_MIN, I16_MAX)));
        }
    out.put16_at(0, uint32_t(count));
    return out.data;
}

std::vector<uint8_t> Compile_PALL(const a_text_source &src) {
    return Compile_Id_List(src, 100);
}
std::vector<uint8_t> Compile_MBAR(const a_text_source &src) {
    return Compile_Id_List(src, 100);
}
std::vector<uint8_t> Compile_ACUR(const a_text_source &src) {
    return Compile_Id_List(src, 4);
}

std::vector<uint8_t> Compile_PLTT(const a_text_source &src) {
    const std::vector<a_line> &lines = src.lines;
    a_bytes out;
    out.u16(0x0300);
    out.u16(256);
    out.data.resize(4 + 4 * 256);
    bool seen[256] = {};
    for (const a_line &line : lines) {
        Expect_Tokens(line, 5, "index red green blue flag");
        int32_t index = Parse_Int(line, 0, "index", 0, 255);
        if (seen[index]) Fail(line.at, "entry " + std::to_string(index) + " is given twice");
        seen[index] = true;
        const char *names[] = {"red", "green", "blue", "flag"};
        for (size_t c = 0; c < 4; ++c)
            out.data[4 + 4 * size_t(index) + c] = uint8_t(Parse_Int(line, c + 1, names[c], 0, 255));
    }
    for (int i = 0; i < 256; ++i)
        if (!seen[i]) {
            Fail(src.file, "palette entry " + std::to_string(i) + " is missing");
        }
    return out.data;
}

enum : uint8_t { MENU_ITEM_SEPARATOR = 1 };

uint8_t Menu_Key(const a_line &line) {
    if (line.tokens.size() < 3) return 0;
    const std::string &opt = line.tokens[2].text;
    if (line.tokens.size() > 3 || opt.compare(0, 4, "key=") != 0 || opt.size() != 5 ||
        opt[4] < '!' || opt[4] > '~')
        Fail(line.at, "after the item text only key=c (one printable character) may follow");
    return uint8_t(opt[4]);
}

std::vector<uint8_t> Compile_MENU(const a_text_source &src) {
    const std::vector<a_line> &lines = src.lines;
    if (lines.empty() || lines[0].tokens[0].text != "title" || lines[0].tokens.size() != 2 ||
        !lines[0].tokens[1].quoted)
        Fail(lines.empty() ? src.file : lines[0].at, "a menu starts with: title \"Text\"");
    a_bytes out;
    if (lines[0].tokens[1].text.size() > 255) Fail(lines[0].at, "a title is at most 255 bytes");
    out.pstring(lines[0].tokens[1].text);
    out.u16(uint32_t(lines.size() - 1));
    for (size_t i = 1; i < lines.size(); ++i) {
        const a_line &line = lines[i];
        Check_Count(line, i, 100, "menu items");
        Expect_Item_Number(line, int32_t(i));
        if (line.tokens.size() == 2 && !line.tokens[1].quoted && line.tokens[1].text == "-") {
            out.u8(MENU_ITEM_SEPARATOR);
            out.u8(0);
            out.pstring("");
            continue;
        }
        if (line.tokens.size() < 2 || !line.tokens[1].quoted)
            Fail(line.at, "expected an item number and a quoted text, or a number and -");
        if (line.tokens[1].text.size() > 255) Fail(line.at, "an item text is at most 255 bytes");
        out.u8(0);
        out.u8(Menu_Key(line));
        out.pstring(line.tokens[1].text);
    }
    return out.data;
}

} // namespace

a_table_compiler Find_Table_Compiler(const std::string &type) {
    for (const a_record_format &fmt : Record_Formats())
        if (type == fmt.type)
            return [&fmt](const a_text_source &src) { return Compile_Records(src, fmt); };
    static const std::map<std::string, a_table_compiler> compilers = {
        {"STR#", Compile_STRS}, {"GRAD", Compile_GRAD}, {"PAT#", Compile_PATS},
        {"PALX", Compile_PALX}, {"PALL", Compile_PALL}, {"MBAR", Compile_MBAR},
        {"ACUR", Compile_ACUR}, {"MENU", Compile_MENU}, {"PLTT", Compile_PLTT},
    };
    auto it = compilers.find(type);
    return it == compilers.end() ? nullptr : it->second;
}

} // namespace morvel::mvpack
