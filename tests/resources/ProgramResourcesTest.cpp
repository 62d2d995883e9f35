// The program's own resource file as built: its texts, gradients, patterns and menu bars, read
// through the engine's readers.
#include "graphics/Quickdraw.h"
#include "resources/KivoAdd.h"
#include "resources/Resources.h"
#include "resources/TextUtils.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace morvel;

namespace {

// Puts the built resource file in the engine's global state for one test at a time. If the file
// does not open, the ASSERT in SetUp makes GoogleTest skip the test body, so no test goes on to
// read lists from an earlier state. TearDown hands Res_Init an empty set of bytes, so the
// program's resources do not carry over into the next test.
class ProgramFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Res_Init_File(MORVEL_BUILD_DIR "/data/morvel.res")); }
    void TearDown() override { Res_Init({}); }
};

// The buffer has room for the longest possible item: a list stores an item's length in one byte,
// so 255 characters and the terminator fill it exactly. A missing list or item comes back as an
// empty string, not as an error, so callers have to test for empty themselves.
std::string Item(int16_t list, int16_t item) {
    char text[256];
    GetIndString(text, sizeof text, list, item);
    return text;
}

// The item count of a string list: its first little-endian word.
int Count(int16_t list) {
    // Reads the raw bytes instead of going through GetIndString, so the stored count is checked
    // apart from the items. The result is -1 when the list is missing or too short for its count,
    // which keeps that case distinct from a real list of 0 items. For example, the bytes CC 00
    // give 204.
    std::span<const uint8_t> bytes;
    if (!AddOn_Get_Bytes(0, Make_OSType("STR#"), list, bytes) || bytes.size() < 2) return -1;
    return bytes[0] | bytes[1] << 8;
}

// Raises the missing-resource hook with `detail`.
template <typename F> void Expect_Missing(F &&lookup, int32_t detail) {
    // Passes only when the lookup throws an a_fatal_error with both the RESOURCE kind and the
    // expected detail. An exception of another type is not caught here and fails the test in
    // GoogleTest itself.
    try {
        lookup();
        ADD_FAILURE() << "found " << detail;
    } catch (const a_fatal_error &e) {
        EXPECT_EQ(e.kind, a_fatal_error::RESOURCE);
        EXPECT_EQ(e.detail, detail);
    }
}

// One expected text, addressed the way GetIndString takes it: the list id, then the item number
// counted from 1.
struct a_quoted {
    int16_t list, item;
    const char *text;
};

// Texts the program must show word for word, odd spacing included.
const a_quoted kQuoted[] = {
    {80, 1, "Lesson"},
    {80, 2, "PICT"},
    {80, 3, "BMP"},
    {200, 6, "Save as"},
    {200, 8, "OK"},
    {200, 10, "Click to set the center point"},
    {200, 11, "Click to set the extent of the spread"},
    {200, 15, "Stamp "},
    {200, 16, "Color "},
    {200, 17, "Pattern "},
    {200, 18, "Gradient "},
    {200, 19, "Border "},
    {200, 21, "Click to select the point to magnify"},
    {200, 33, "Don't Save"},
    {200, 34, "Save"},
    {200, 48, "Untitled"},
    {200, 69, "Linear"},
    {200, 70, "Ridges"},
    {200, 71, "Circular"},
    {200, 72, "Radar"},
    {200, 73, "Wavy"},
    {200, 74, "Contour"},
    {200, 105, "Cancel"},
    {200, 107, "Type in text:"},
    {200, 115, "Border Width:"},
    {200, 116, "dots"},
    {400, 2,
     "Your display is set to 640x480. We recommend that you change your display to 800x600. "
     "This setting will let you to see your full canvas without scrolling."},
    {400, 4, "Internal Error - Program has crashed."},
    {400, 5, "Sorry, you have run out of memory."},
    {400, 6,
     "Sorry, your program file is missing a piece of data, and cannot continue.\r\n[^0  ^1]"},
    {400, 7, "Warning: The current stencil covers none of the painting."},
    {400, 8, "Warning: The current stencil covers the entire painting."},
    {400, 9, "You did not enter a valid number, or number was out of range."},
    {400, 10, "Sorry, could not read the file."},
    {400, 11, "Sorry, you must select a printer  before doing this."},
    {400, 13,
     "Sorry, could not open or create the preferences file.  \r\nYour system may be full."},
    {400, 15,
     "Sorry, could not save.  Disk may be full or you may lack permission to write to this file "
     "or volume."},
    {400, 16, "Sorry, there is not enough memory to do this. "},
    {400, 19,
     "The original background for this painting cannot be found, so a white one will be used "
     "instead."},
    {400, 20, "Printing was cancelled."},
    {400, 28, "Please set your video card to 256 colors before running this program."},
    {400, 30, "Sorry, shape is too complicated to draw."},
    {400, 36, "Sorry, either the printer is turned off, or has become disconnected."},
    {601, 1, "MorvelP.INI"},
    {601, 3, "Morvel"},
    {601, 5, "Velimo.exe"},
    {601, 6, "Art"},
    {601, 7, "Lessons"},
    {601, 8, "Script"},
    {601, 9, "Demos"},
    {601, 10, "ScriptA"},
    {601, 11, "Examples"},
    {601, 12, "Credit"},
};

// Item returns a std::string, so the comparison with the table's pointer is by characters and not
// by address. No text in the table is empty, so a missing list or item fails here too. The loop
// uses EXPECT, so one wrong text does not hide the others.
TEST_F(ProgramFile, HoldsEveryQuotedTextWordForWord) {
    for (const a_quoted &q : kQuoted)
        EXPECT_EQ(Item(q.list, q.item), q.text) << "list " << q.list << " item " << q.item;
}

TEST_F(ProgramFile, StringListsHaveTheirItemCountsAndNoBlankItems) {
    // Pairs of list id and item count. An item added to or removed from one of these lists needs a
    // new count here.
    const std::pair<int16_t, int> lists[] = {{80, 3}, {200, 204}, {400, 37}, {600, 12}, {601, 12}};
    for (auto [list, count] : lists) {
        EXPECT_EQ(Count(list), count) << "list " << list;
        // The loop runs to the expected count, not the stored one. A list that claims enough items
        // but holds fewer therefore still fails, because GetIndString gives an empty text for the
        // items that are not there.
        for (int16_t k = 1; k <= count; ++k)
            EXPECT_FALSE(Item(list, k).empty()) << "list " << list << " item " << k;
    }
}

// Undoes the escapes the sources and docs/strings.md write texts with.
std::string Unescape(const std::string &s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash that ends the string has nothing to escape and is kept as it is; without the
        // length check the code below would read past the last character.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        // Moving past the escaped character here keeps it from being read again as the start of
        // another escape. A doubled backslash followed by n thus gives one backslash and the
        // letter n, not a line feed. Characters other than r, n and t stand for themselves, which
        // covers an escaped quote.
        char c = s[++i];
        out += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

TEST_F(ProgramFile, TheTextTableInTheDocsMatchesEveryItem) {
    std::ifstream doc(MORVEL_SOURCE_DIR "/docs/strings.md");
    ASSERT_TRUE(doc);
    const std::regex heading(R"(^## List (\d+):)");
    // The custom delimiter is needed because the pattern itself contains a parenthesis followed by
    // a quote, which would end a plain raw string. The greedy group runs to the last quote that is
    // followed by a backtick, space and bar, so quotes inside a text stay part of it.
    const std::regex row(R"re(^\| (\d+) \| `"(.*)"` \|)re");
    std::map<int, int> rows; // list -> rows seen
    int list = 0;
    for (std::string line; std::getline(doc, line);) {
        std::smatch m;
        if (line.starts_with("## ")) {
            // A second-level heading that does not name a list sets the id back to 0, and the rows
            // below it are then skipped. Without that, a table in another section would be checked
            // against the list before it.
            list = std::regex_search(line, m, heading) ? std::stoi(m[1]) : 0;
        } else if (list != 0 && std::regex_search(line, m, row)) {
            int item = std::stoi(m[1]);
            // A new map entry starts at 0, so the first row must be item 1 and the next item 2. If
            // item 4 follows item 2, it is compared with 3 and fails, and so does a repeated row.
            EXPECT_EQ(item, ++rows[list]) << "list " << list << ": rows in item order";
            EXPECT_EQ(Item(int16_t(list), int16_t(item)), Unescape(m[2]))
                << "list " << list << " item " << item;
        }
    }
    // Catches what the row loop cannot see: rows missing at the end of a table, or a whole list
    // without a section. In the second case rows[l] is created as 0 and differs from the stored
    // count.
    for (int16_t l : {80, 200, 400, 600, 601}) EXPECT_EQ(rows[l], Count(l)) << "list " << l;
}

TEST_F(ProgramFile, FortyFiveGradientsOfFourOrFivePaintingColours) {
    // The load has to come before the count is read from merged_grad. The count is an ASSERT
    // because the loop below asks for ids 1 to 45 and a missing one would throw.
    AddOn_LoadGrad(0);
    ASSERT_EQ(merged_grad.ngrads, 45);
    std::set<std::vector<uint8_t>> distinct;
    for (int16_t id = 1; id <= 45; ++id) {
        a_grad_rec g{};
        Gradient_Get(id, g);
        EXPECT_GE(g.nbands, 4) << "gradient " << id;
        EXPECT_LE(g.nbands, 5) << "gradient " << id;
        // Only the first nbands entries are looked at, so a gradient of four bands is not judged
        // by its fifth entry. Neighbouring bands must differ in colour; the same colour may return
        // further along.
        for (int b = 0; b < g.nbands; ++b) {
            // The display may replace its fixed colours 0-9 and 246-255.
            EXPECT_GE(g.bands[b], 10) << "gradient " << id << " band " << b;
            EXPECT_LE(g.bands[b], 245) << "gradient " << id << " band " << b;
            if (b > 0) {
                EXPECT_NE(g.bands[b], g.bands[b - 1]) << "gradient " << id << " band " << b;
            }
        }
        // The key is cut to nbands colours, so two gradients count as equal only when both their
        // length and their colours agree. A set size of 45 then proves that no gradient is stored
        // twice.
        distinct.insert(std::vector<uint8_t>(g.bands, g.bands + g.nbands));
    }
    EXPECT_EQ(distinct.size(), 45u);
    a_grad_rec g{};
    // The first id past the last gradient must raise the error with that id as its detail, not
    // return an empty record.
    Expect_Missing([&] { Gradient_Get(46, g); }, 46);
}

// Counts the clear bits in the eight rows, since a clear bit is a foreground pixel. A row of 0x88
// has two bits set and adds 6. The result runs from 0, when all rows are 0xFF, to 64, when all are
// 0x00.
int Foreground_Pixels(const Pattern &p) {
    int n = 0;
    for (uint8_t row : p.pat) n += 8 - std::popcount(row);
    return n;
}

TEST_F(ProgramFile, ThirtyEightPatternsWithTheStandardGreys) {
    std::set<std::vector<uint8_t>> patterns;
    for (int16_t k = 1; k <= 38; ++k) {
        Pattern p{};
        GetIndPattern(p, 0, k);
        // The eight pattern bytes are copied into a vector so that the set can order and compare
        // them by content.
        patterns.insert(std::vector<uint8_t>(p.pat, p.pat + 8));
    }
    EXPECT_EQ(patterns.size(), 38u);
    // The greys built into qd must match stored patterns bit for bit, but may stand at any number
    // in the list.
    for (const Pattern &grey : {qd.black, qd.dkGray, qd.gray, qd.ltGray, qd.white})
        EXPECT_TRUE(patterns.count(std::vector<uint8_t>(grey.pat, grey.pat + 8)));
    Pattern p{};
    Expect_Missing([&] { GetIndPattern(p, 0, 39); }, 39);

    // The pasteboard (black dots on white around the painting) stays light; the separator shows
    // both of its colours.
    GetIndPattern(p, 0, 21);
    EXPECT_GT(Foreground_Pixels(p), 0);
    // 16 of the 64 pixels is a quarter, the most the pasteboard may have in the foreground colour.
    EXPECT_LE(Foreground_Pixels(p), 16);
    GetIndPattern(p, 0, 26);
    EXPECT_GT(Foreground_Pixels(p), 0);
    // Strictly between 0 and 64, so the separator pattern is not one solid colour.
    EXPECT_LT(Foreground_Pixels(p), 64);
}

// A menu as stored: items numbered from 1, each a separator or a text with its accelerator.
struct a_menu_item {
    int command; // menu id + item number
    bool separator;
    char key; // 0: none
    std::string text;
    // Compares all four fields, so a wrong accelerator fails a menu test just as a wrong text
    // does.
    bool operator==(const a_menu_item &) const = default;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the struct. A failed comparison then shows an item as 304 "Close" key=W, and a separator as its
// number and a dash.
void PrintTo(const a_menu_item &m, std::ostream *os) {
    *os << m.command << (m.separator ? " -" : " \"" + m.text + "\"");
    if (m.key) *os << " key=" << m.key;
}

std::vector<int16_t> Menu_Bar(int16_t id) {
    std::span<const uint8_t> b;
    std::vector<int16_t> ids;
    if (!AddOn_Get_Bytes(0, Make_OSType("MBAR"), id, b) || b.size() < 2) return ids;
    size_t n = b[0] | b[1] << 8;
    // Id k lies in bytes 2 + 2k and 3 + 2k, so the data must be at least 4 + 2k bytes long. Three
    // ids need 8 bytes. A count larger than the data gives a shorter result instead of a read past
    // the end.
    for (size_t k = 0; k < n && 4 + 2 * k <= b.size(); ++k)
        ids.push_back(int16_t(b[2 + 2 * k] | b[3 + 2 * k] << 8));
    return ids;
}

// The items of MENU id, read field by field; stops at the first field past the end.
std::vector<a_menu_item> Menu_Items(int16_t id) {
    std::span<const uint8_t> b;
    std::vector<a_menu_item> items;
    if (!AddOn_Get_Bytes(0, Make_OSType("MENU"), id, b) || b.empty()) return items;
    // The title is a length byte and its characters. A two-byte item count follows, and then the
    // items.
    size_t at = 1 + b[0]; // after the title
    if (at + 2 > b.size()) return items;
    size_t n = b[at] | b[at + 1] << 8;
    at += 2;
    // An item starts with three fixed bytes: its kind, its accelerator and the length of its text.
    // They must be inside the data before the length can be read, and the text is then checked on
    // its own.
    for (size_t k = 1; k <= n && at + 3 <= b.size(); ++k) {
        size_t len = b[at + 2];
        if (at + 3 + len > b.size()) break;
        // The command number comes from the position, not from the data: item 4 of menu 300 is
        // 304. Moving an item or adding a separator therefore renumbers the items after it. A kind
        // of 1 marks a separator; other values are taken as text items.
        items.push_back({id + int(k), b[at] == 1, char(b[at + 1]),
                         std::string(b.begin() + long(at) + 3, b.begin() + long(at + 3 + len))});
        at += 3 + len;
    }
    return items;
}

// The readers return what they have when data is cut short, without reporting it. Comparing whole
// vectors therefore matters: a truncated bar or menu shows up as a shorter vector.
TEST_F(ProgramFile, MenuBarsHoldTheCommandsOfEachLevel) {
    EXPECT_EQ(Menu_Bar(128), std::vector<int16_t>{700});
    for (int16_t bar : {129, 130, 131})
        EXPECT_EQ(Menu_Bar(bar), (std::vector<int16_t>{200, 300, 400})) << "bar " << bar;

    // A stored separator still takes up a command number, but must have no accelerator and an
    // empty text to compare equal.
    auto separator = [](int command) { return a_menu_item{command, true, 0, ""}; };
    const std::vector<a_menu_item> about{{201, false, 0, "About Morvel.."}};
    const std::vector<a_menu_item> file{{301, false, 'N', "New..."},
                                        {302, false, 'O', "Open..."},
                                        separator(303),
                                        {304, false, 'W', "Close"},
                                        {305, false, 'S', "Save"},
                                        {306, false, 0, "Save As..."},
                                        separator(307),
                                        {308, false, 'U', "Page Setup..."},
                                        {309, false, 'P', "Print..."},
                                        separator(310),
                                        {311, false, 'Q', "Quit"}};
    const std::vector<a_menu_item> edit{{401, false, 'Z', "Undo"},
                                        separator(402),
                                        {403, false, 'X', "Cut"},
                                        {404, false, 'C', "Copy"},
                                        {405, false, 'V', "Paste"}};
    EXPECT_EQ(Menu_Items(200), about);
    EXPECT_EQ(Menu_Items(300), file);
    EXPECT_EQ(Menu_Items(400), edit);
    const std::vector<a_menu_item> baby{{701, false, 0, "About Morvel.."}};
    EXPECT_EQ(Menu_Items(700), baby);
}

} // namespace
