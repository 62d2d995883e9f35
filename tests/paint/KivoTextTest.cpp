// Text and letters: breaking the text into lines, the text and letter stamps and where they land,
// the styles, the font families with the identifiers documents record, and their replay.
#include "panels/PanelFixture.h"

#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysPix.h"
#include "history/KivoHist.h"
#include "host/sdl/FreeTypeFont.h"
#include "paint/KivoText.h"
#include "paint/KivoTrac.h"
#include "paint/SysFont.h"
#include "panels/KivoBar.h"
#include "panels/KivoDelt.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace morvel::test {
namespace {

// One bit per pixel, the leftmost in the highest bit. For i = 10 this reads byte 1 and shifts it
// right by 5. The column is counted from the left bound, while y goes to PixMap_Row unchanged.
bool Bit(const PixMap &mask, int16_t x, int16_t y) {
    int i = x - mask.bounds.left;
    return (PixMap_Row(mask, y)[i >> 3] >> (7 - (i & 7))) & 1;
}

// The columns holding ink in rows top .. bottom - 1 of a mask: first and one past the last.
std::pair<int, int> Ink_Columns(const PixMap &mask, int top, int bottom) {
    // These start values make a band without ink return {32767, 0}, a start beyond its end, which
    // a caller can tell from real ink by comparing the two.
    int first = 32767, last = -1;
    for (int16_t y = int16_t(top); y < bottom; ++y)
        for (int16_t x = mask.bounds.left; x < mask.bounds.right; ++x)
            if (Bit(mask, x, y)) first = std::min<int>(first, x), last = std::max<int>(last, x);
    return {first, last + 1};
}

int Ink_Count(const PixMap &mask) {
    int n = 0;
    for (int16_t y = mask.bounds.top; y < mask.bounds.bottom; ++y)
        for (int16_t x = mask.bounds.left; x < mask.bounds.right; ++x) n += Bit(mask, x, y);
    return n;
}

// The host's families as given, each opened through the real font service.
struct a_listed_fonts : HostFont {
    // Just the listing is made up. Open passes on to FreeType, so a listed name needs a real face
    // behind it once text is measured or drawn in it.
    std::vector<HostFontFamily> families;
    std::vector<HostFontFamily> Families() override { return families; }
    HostFace *Open(const std::string &family, int16_t pixel_size, uint8_t style) override {
        return FreeType_Font().Open(family, pixel_size, style);
    }
};

HostFontFamily Western(const std::string &name) {
    return HostFontFamily{name, HOST_CHARSET_WESTERN, false};
}

// Families are numbered from 1 to g_nfamilies. An unknown name is recorded as a failure, but the
// test goes on with family 1 because ADD_FAILURE does not return.
int16_t Family_Named(const std::string &name) {
    for (int16_t k = 1; k <= g_nfamilies; ++k)
        if (Get_Font_Name(k) == name) return k;
    ADD_FAILURE() << "no family " << name;
    return 1;
}

// An open painting with the text tool in force, the letters merged and the fonts listed.
class TextTest : public PanelTest {
protected:
    HostFont *real_fonts = nullptr;
    a_listed_fonts listed;
    uint16_t start = 0;

    void SetUp() override {
        // Saved before the base set-up, since TearDown puts it back even when that set-up fails.
        real_fonts = g_host_font;
        PanelTest::SetUp();
        if (HasFatalFailure()) return;
        AddOn_Init();
        AddOn_LoadRes(g_startup_resfile);
        AddOn_Merge_STAM(ALPHABET_STAMPSET);
        g_packs.clear();
        // Runs after the letters are merged; the letter test counts on the alphabet bar's last_id
        // being above 60.
        Bar_Init();
        gs.pref.user_level = NORMAL_LEVEL; // the text tool, not the letters
        New_White(400, 200);
        Choose_Tool(TEXT_TOOL);
        Update_All();
        // Whatever the set-up itself recorded lies before this offset, so Recorded() returns just
        // what a test adds.
        start = Stream_Size();
    }
    void TearDown() override {
        // The host's pointer may lead to the listed member, which dies with the fixture, so it is
        // put back before the font lists are dropped and the base class is torn down.
        g_host_font = real_fonts;
        SysFont_Stop();
        PanelTest::TearDown();
    }

    // Chosen as a replay chooses it: the text tool opens no text entry screen then.
    static void Choose_Tool(a_tool tool) {
        a_controller saved = gs.controller;
        // The controller stays STEALTH until SV_Finish has returned, so work put off by the click
        // also runs as in a replay.
        gs.controller = STEALTH;
        Grid_Click(TOOL_GRID, uint8_t(tool));
        SV_Finish();
        gs.controller = saved;
    }

    // The families the host lists from now on, as on another machine.
    void List_Fonts(std::vector<HostFontFamily> families) {
        // The new host must be in place before the font module is stopped and the bar set up
        // again, as the families are then listed afresh and the font bar's last_id follows their
        // number.
        listed.families = std::move(families);
        g_host_font = &listed;
        SysFont_Stop();
        Bar_Init();
    }

    static uint16_t Stream_Size() { return uint16_t(g_stream.high.raw_ptr - g_stream.buf); }
    // The braces hold two pointers, not two values: the vector is built from that range, one int
    // for each recorded byte.
    std::vector<int> Recorded() const { return {g_stream.buf + start, g_stream.high.raw_ptr}; }

    // Goes back to the beginning of the record and runs all of it forward, so a test can spoil the
    // state first and see what the record alone restores.
    static void Replay_All() {
        History_Rewind();
        SV_Finish();
        History_FastForward();
        SV_Finish();
    }

    // Gives the mask, not the coloured stamp, and as a reference without a copy. A test that
    // compares across a change must take a copy or a count first.
    static const PixMap &Text_Stamp() {
        PixMap *stamp = nullptr, *mask = nullptr;
        Get_Fill_Stamp(stamp, mask);
        return *mask;
    }
};

// Split_Create in DejaVu Sans at 24 pixels, margins 24 and 12, spacing -2 (size step 9).
class SplitTest : public TextTest {
protected:
    a_gworld_rec *world = nullptr;
    int16_t h = 0;

    void SetUp() override {
        TextTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(New_GWorld(Rect{0, 0, 8, 8}, 1, nullptr, world), 0);
        // Split_Create measures with the font of the current port, so a tiny world is pushed just
        // to hold that font. TearDown pops it before disposing of it.
        Push_GWorld(world);
        SetFont(a_fontspec{Family_Named("DejaVu Sans"), 24, 0});
        FontInfo info;
        GetFontInfo(info);
        // Taken as the full height of a line: a block of n lines is expected to be n times h high,
        // plus margins and spacing.
        h = info.leading;
    }
    void TearDown() override {
        Pop_GWorld();
        Dispose_GWorld(world);
        TextTest::TearDown();
    }
    a_split_string Split(const std::string &text, int16_t spacing = -2) const {
        a_split_string s;
        Split_Create(text, 24, 12, spacing, s);
        return s;
    }
};

TEST_F(SplitTest, TwoLinesMakeABlockOfMarginsLinesAndSpacing) {
    a_split_string s = Split("ab\rc");
    ASSERT_EQ(s.nlines, 2);
    EXPECT_EQ(s.lines[0], "ab");
    EXPECT_EQ(s.lines[1], "c");
    EXPECT_EQ(s.widths[0], StringWidth("ab"));
    // The wider line plus 24 on both sides.
    EXPECT_EQ(s.total_size.h, std::max(StringWidth("ab"), StringWidth("c")) + 48);
    // Margins of 12 above and below, two lines, and the spacing of -2 once, since it lies between
    // lines and not after the last.
    EXPECT_EQ(s.total_size.v, 24 + 2 * h - 2);
    EXPECT_EQ(s.extra, -2);
}

TEST_F(SplitTest, ReturnsAtTheEndsMakeNoLinesAndFortyIsTheMost) {
    struct a_case {
        std::string text;
        std::vector<std::string> lines;
    };
    // Both return and newline break a line. Empty lines are dropped at the ends but kept inside:
    // "\r\r" between b and c leaves one empty line.
    const a_case cases[] = {
        {"\r\n\rab", {"ab"}},           {"ab\r\r\r", {"ab"}}, {"\r\r\r", {}}, {"", {}},
        {"a\nb\r\rc", {"ab", "", "c"}},
    };
    for (const a_case &c : cases) {
        a_split_string s = Split(c.text);
        ASSERT_EQ(s.nlines, c.lines.size()) << c.text;
        for (size_t k = 0; k < c.lines.size(); ++k) EXPECT_EQ(s.lines[k], c.lines[k]) << c.text;
    }
    EXPECT_EQ(Split("\r\r").total_size.v, 24) << "no lines: the margins only";
    // The 41st line and later ones overwrite the 40th.
    a_split_string s = Split("a" + std::string(41, '\r') + "b");
    ASSERT_EQ(s.nlines, MAX_SPLIT_LINES);
    EXPECT_EQ(s.lines[0], "a");
    EXPECT_EQ(s.lines[39], "b");
}

TEST_F(SplitTest, SpacingNeverRunsLinesBackwards) {
    // A spacing of -h puts both lines at the same height and is still accepted. One less is
    // replaced by 2 - h, so the second line sits 2 pixels lower and the block is 24 + 2h + 2 - h
    // high.
    EXPECT_EQ(Split("a\rb", int16_t(-h)).extra, -h);
    a_split_string s = Split("a\rb", int16_t(-h - 1));
    EXPECT_EQ(s.extra, 2 - h);
    EXPECT_EQ(s.total_size.v, 24 + h + 2);
}

TEST_F(TextTest, LinesLineUpAsTheyAreJustified) {
    Text_Set_String(JUST_LEFT, "W\rWWW");
    for (a_justification just : {JUST_LEFT, JUST_CENTER, JUST_RIGHT}) {
        SCOPED_TRACE(int(just));
        g.dv.text_just = just;
        const PixMap &mask = Text_Stamp();
        // Two lines of equal height, so the halves of the mask hold one line each.
        int16_t mid = int16_t(Rect_Height(mask.bounds) / 2);
        auto [l1, r1] = Ink_Columns(mask, 0, mid);
        auto [l2, r2] = Ink_Columns(mask, mid, mask.bounds.bottom);
        ASSERT_LT(l1, r1);
        EXPECT_GT(r2 - l2, 2 * (r1 - l1));
        switch (just) {
        case JUST_LEFT:
            EXPECT_EQ(l1, l2);
            break;
        case JUST_RIGHT:
            EXPECT_EQ(r1, r2);
            break;
        default:
            // The sums are twice the centres of the lines; a difference of 2 allows one pixel of
            // rounding.
            EXPECT_NEAR(l1 + r1, l2 + r2, 2);
        }
        // The widest line keeps the horizontal margin (the point size) on both sides.
        EXPECT_NEAR(l2, 24, 3);
        // The width is rounded up to a multiple of 8, which can add up to 7 columns on the right.
        EXPECT_NEAR(Rect_Width(mask.bounds) - r2, 24, 3 + 7);
        EXPECT_EQ(Rect_Width(mask.bounds) % 8, 0);
    }
}

TEST_F(TextTest, AStampedWordLandsCentredOnTheClickInTheFillColour) {
    Text_Set_String(JUST_CENTER, "Hello");
    g.dv.fill_color = 37;
    const PixMap &mask = Text_Stamp();
    PixMap *stamp = nullptr, *m = nullptr;
    Get_Fill_Stamp(stamp, m);
    Point click{200, 100};
    Imprint_1p(TEXT_TOOL, TEXT_FILL, click);
    int16_t w = Rect_Width(mask.bounds), hgt = Rect_Height(mask.bounds);
    Rect dest;
    SetRectCenter(dest, click.h, click.v, w, hgt);
    int inked = 0;
    for (int16_t y = 0; y < 200; ++y)
        for (int16_t x = 0; x < 400; ++x) {
            bool inside = x >= dest.left && x < dest.right && y >= dest.top && y < dest.bottom;
            // The test for inside comes first, so the mask is not read beyond its bounds.
            // Everything outside must still be white.
            bool ink = inside && Bit(mask, int16_t(x - dest.left), int16_t(y - dest.top));
            ASSERT_EQ(Pixel(g.sp.doc_world, x, y), ink ? 37 : 255) << x << "," << y;
            inked += ink;
        }
    // Without this an empty stamp would pass, since a blank painting would then match it.
    EXPECT_GT(inked, 100);
    // The stamp is the mask in the fill colour on white.
    for (int16_t y = 0; y < hgt; ++y)
        for (int16_t x = 0; x < w; ++x)
            ASSERT_EQ(PixMap_Row(*stamp, y)[x], Bit(mask, x, y) ? 37 : 255);
}

TEST_F(TextTest, TheStampIsMadeAgainOnlyWhenWhatItIsMadeFromChanges) {
    Text_Set_String(JUST_CENTER, "Hi");
    // The changes add up, each starting from the state the last one left. The final one sets the
    // same text and justification again, and that alone must make a new stamp.
    const std::vector<std::function<void()>> changes = {
        [] { g.dv.fill_color = 9; },
        [] { g.sv.bar_selection[FONT_BAR] = Family_Named("DejaVu Serif"); },
        [] { g.sv.text_style_selection = Style_Bit(BOLD_FONT); },
        [] { g.sv.slider_vals[TEXT_SIZE_SLIDER] = 3; },
        [] { g.sv.slider_vals[TEXT_VSPACING_SLIDER] = 20; },
        [] { g.dv.text_just = JUST_LEFT; },
        [] { Text_Set_String(JUST_LEFT, "Hi"); },
    };
    for (size_t k = 0; k < changes.size(); ++k) {
        // Brings the stamp up to date before it is marked. The marked corner lies in the margin,
        // so a new stamp has white there and not 7.
        Text_Stamp();
        PixMap *stamp = nullptr, *mask = nullptr;
        PixMap_Row(gsc.stamp, 0)[0] = 7; // a mark that only a new stamp removes
        Get_Fill_Stamp(stamp, mask);
        EXPECT_EQ(PixMap_Row(*stamp, 0)[0], 7) << "nothing changed before change " << k;
        changes[k]();
        Get_Fill_Stamp(stamp, mask);
        EXPECT_NE(PixMap_Row(*stamp, 0)[0], 7) << "change " << k;
    }
}

TEST_F(TextTest, ATextTooBigIsShortenedTenCharactersAtATime) {
    g.sv.slider_vals[TEXT_SIZE_SLIDER] = 31; // 280 points
    std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    Text_Set_String(JUST_CENTER, text);
    const PixMap &mask = Text_Stamp();
    EXPECT_LE(Rect_Width(mask.bounds), 2000 + 7);
    EXPECT_LE(Rect_Height(mask.bounds), 2000);
    // The block of the longest prefix 10, 20 ... characters shorter that fits, measured alike.
    a_gworld_rec *world = nullptr;
    ASSERT_EQ(New_GWorld(Rect{0, 0, 8, 8}, 1, nullptr, world), 0);
    Push_GWorld(world);
    a_fontspec font;
    // The same font the stamp is made with, so that the widths measured here agree with its own.
    Get_Curr_Font_Spec(font);
    SetFont(font);
    a_split_string s;
    // The lengths tried are 26, 16 and 6 characters. The margins are the point size and half of
    // it, and the spacing of -28 is a tenth of it, negative.
    size_t n = text.size();
    for (;; n -= 10) {
        Split_Create(text.substr(0, n), 280, 140, -28, s);
        if (s.total_size.h <= 2000) break;
    }
    Pop_GWorld();
    Dispose_GWorld(world);
    EXPECT_LT(n, text.size());
    // Rounds up to the next multiple of 8: 1985 becomes 1992, and 2000 stays.
    EXPECT_EQ(Rect_Width(mask.bounds), (s.total_size.h + 7) & ~7) << n << " characters";
    EXPECT_EQ(Rect_Height(mask.bounds), s.total_size.v);
}

TEST_F(TextTest, NoTextIsASmallEmptyStamp) {
    Text_Set_String(JUST_CENTER, "\r\r");
    const PixMap &mask = Text_Stamp();
    // A small fixed size, not the block of margins, which would be 24 high at the starting text
    // size. Callers still get a mask they can use.
    EXPECT_EQ(mask.bounds, (Rect{0, 0, 16, 10}));
    EXPECT_EQ(Ink_Count(mask), 0);
}

TEST_F(TextTest, StylesFollowTheClicksOnTheirGrid) {
    struct a_case {
        std::vector<a_font_style> clicks;
        a_font_style_set want;
    };
    const a_font_style_set P = Style_Bit(PLAIN_FONT), B = Style_Bit(BOLD_FONT),
                           I = Style_Bit(ITALIC_FONT), U = Style_Bit(UNDERLINE_FONT);
    // Plain excludes the others: choosing it clears them, and clearing the last of them brings it
    // back. Any other style toggles on its own.
    const a_case cases[] = {
        {{BOLD_FONT, ITALIC_FONT}, a_font_style_set(B | I)},
        {{BOLD_FONT, ITALIC_FONT, PLAIN_FONT}, P},
        {{BOLD_FONT, BOLD_FONT}, P},
        {{UNDERLINE_FONT, BOLD_FONT, UNDERLINE_FONT}, B},
    };
    for (const a_case &c : cases) {
        g.sv.text_style_selection = P;
        for (a_font_style v : c.clicks) Grid_Click(TEXT_STYLE_GRID, v);
        EXPECT_EQ(g.sv.text_style_selection, c.want);
        // The cell number is also the style's bit number, which is why the wanted set can be
        // shifted by it.
        for (int16_t cell = 0; cell < 4; ++cell)
            EXPECT_EQ(Grid_Get_State(TEXT_STYLE_GRID, cell),
                      (c.want >> cell) & 1 ? HILITE_BUTTON : PLAIN_BUTTON);
    }
    // Plain has no bit in a QuickDraw style, so it vanishes in the conversion, and alone it gives
    // 0.
    EXPECT_EQ(FStyleToMacStyle(a_font_style_set(P | B | U | Style_Bit(SHADOW_FONT))),
              Style((1 << bold) | (1 << underline) | (1 << shadow)));
    EXPECT_EQ(FStyleToMacStyle(P), 0);
}

TEST_F(TextTest, BoldAndUnderlineInkMoreOfTheStamp) {
    Text_Set_String(JUST_CENTER, "mmm");
    int plain = Ink_Count(Text_Stamp());
    for (a_font_style st : {BOLD_FONT, UNDERLINE_FONT}) {
        g.sv.text_style_selection = Style_Bit(st);
        EXPECT_GT(Ink_Count(Text_Stamp()), plain) << int(st);
    }
}

TEST_F(TextTest, ALetterIsAllFillColourWhereItIsNotWhite) {
    ASSERT_GT(gs.bard[ALPHABET_BAR].last_id, 60);
    Choose_Tool(ALPHABET_TOOL);
    g.dv.fill_color = 37;
    for (int16_t id : {1, 27, 53}) {
        g.sv.bar_selection[ALPHABET_BAR] = id;
        PixMap *stamp = nullptr, *mask = nullptr;
        Get_Fill_Stamp(stamp, mask);
        // The letter as its sheet shows it, in a pixel map of the test's own. The fill stamp must
        // have ink exactly where this one is not white, whatever the colours.
        PixMap drawn = New_Empty_PixMap(8, nullptr);
        Stamp_Get(ALPHABET_STAMPSET, id, drawn);
        ASSERT_EQ(stamp->bounds, drawn.bounds);
        int inked = 0;
        for (int16_t y = 0; y < drawn.bounds.bottom; ++y)
            for (int16_t x = 0; x < drawn.bounds.right; ++x) {
                bool ink = PixMap_Row(drawn, y)[x] != 255;
                ASSERT_EQ(PixMap_Row(*stamp, y)[x], ink ? 37 : 255) << id;
                ASSERT_EQ(Bit(*mask, x, y), ink) << id;
                inked += ink;
            }
        EXPECT_GT(inked, 50) << id;
        Dispose_PixMap(drawn);
    }
    // Without letter sheets the letter is nothing, not the placeholder picture.
    Stamp_Stop(); // every sheet goes
    Stamp_Init();
    // A different letter from the last one above, so that the stamp kept for 53 cannot answer.
    g.sv.bar_selection[ALPHABET_BAR] = 2;
    PixMap *stamp = nullptr, *mask = nullptr;
    Get_Fill_Stamp(stamp, mask);
    EXPECT_EQ(Ink_Count(*mask), 0);
}

TEST_F(TextTest, LeavingTheToolMakesTheTextTheCustomStamp) {
    // Set to something else first, to show that setting the text selects the custom stamp, number
    // 0.
    g.sv.bar_selection[STAMP_BAR] = 3;
    Text_Set_String(JUST_CENTER, "Hi");
    EXPECT_EQ(g.sv.bar_selection[STAMP_BAR], 0);
    PixMap text_mask = New_Empty_PixMap(1, nullptr);
    // Copied because choosing the stamp tool has the fill stamp made from other inputs.
    PixMap_Copy(Text_Stamp(), text_mask);
    uint32_t before = g.sp.stamp_custom->seq;
    Choose_Tool(STAMP_TOOL);
    ASSERT_EQ(g.sp.stamp_customM->pix.bounds, text_mask.bounds);
    EXPECT_NE(g.sp.stamp_custom->seq, before);
    for (int16_t y = 0; y < text_mask.bounds.bottom; ++y)
        for (int16_t x = 0; x < text_mask.bounds.right; ++x)
            ASSERT_EQ(Bit(g.sp.stamp_customM->pix, x, y), Bit(text_mask, x, y));
    Dispose_PixMap(text_mask);
}

TEST_F(TextTest, TheTextIsRecordedAndReplayed) {
    Text_Set_String(JUST_RIGHT, "Sun\rMoon");
    // The operation, the length in two bytes with the high one first, the contents, then length
    // and operation again. The length 10 is one byte of justification, one for the count and 8
    // characters, the return being 13.
    EXPECT_EQ(Recorded(), (std::vector<int>{OP_SET_TEXT, 0, 10, JUST_RIGHT, 8, 'S', 'u', 'n', 13,
                                            'M', 'o', 'o', 'n', 0, 10, OP_SET_TEXT}));
    g.dv.text_string[0] = 0;
    g.dv.text_just = JUST_CENTER;
    Replay_All();
    EXPECT_STREQ(g.dv.text_string, "Sun\rMoon");
    EXPECT_EQ(g.dv.text_just, JUST_RIGHT);
}

TEST_F(TextTest, FamiliesAreGroupedWithTheDefaultFirstAndNumberedByName) {
    List_Fonts({Western("Zeta"),
                {"Gothic", HOST_CHARSET_JAPANESE, false},
                {"Symbols", HOST_CHARSET_OTHER, false},
                Western("Alpha"),
                {"@Gothic", HOST_CHARSET_JAPANESE, false},
                Western(DEFAULT_FONT_FAMILY)});
    int16_t first, last;
    Count_FOND(first, last);
    EXPECT_EQ(first, 1);
    ASSERT_EQ(last, 6);
    std::vector<std::string> order;
    for (int16_t k = 1; k <= last; ++k) order.push_back(Get_Font_Name(k));
    // The default family leads, then the Japanese group, the other western families and the rest.
    // Within a group the host's order stays, so Zeta comes before Alpha.
    EXPECT_EQ(order, (std::vector<std::string>{DEFAULT_FONT_FAMILY, "Gothic", "@Gothic", "Zeta",
                                               "Alpha", "Symbols"}));
    EXPECT_EQ(gs.bard[FONT_BAR].last_id, 6);
    int16_t zeta = FamilyX_To_ID(4);
    EXPECT_GT(zeta, 0);
    EXPECT_EQ(ID_To_FamilyX(zeta), 4);
    EXPECT_EQ(Get_Font_Name(7), "");
    // Another machine lists other families: the same name keeps its identifier.
    List_Fonts({Western("Alpha"), Western("Beta"), Western("Zeta")});
    EXPECT_EQ(ID_To_FamilyX(zeta), 3);
    EXPECT_EQ(FamilyX_To_ID(3), zeta);
    // Picks a positive number next to zeta's but different from it.
    EXPECT_EQ(ID_To_FamilyX(int16_t(zeta == 1 ? 2 : zeta - 1)), 1) << "unknown: family 1";
    EXPECT_INTERNAL_ERROR(List_Fonts({})); // no family at all
}

TEST_F(TextTest, AChosenFontReplaysByItsNameOnAnotherMachine) {
    List_Fonts(
        {Western(DEFAULT_FONT_FAMILY), Western("DejaVu Serif"), Western("DejaVu Sans Mono")});
    ASSERT_EQ(g.dv.curr_bar, FONT_BAR);
    start = Stream_Size();
    // Called with the family's place, 2, but the record holds its identifier, high byte first,
    // because places change with the list.
    Bar_JumpToID(true, FONT_BAR, 2);
    int16_t id = FamilyX_To_ID(2);
    EXPECT_EQ(Recorded(), (std::vector<int>{OP_JUMP_BAR, 1, FONT_BAR, (id >> 8) & 0xFF, id & 0xFF,
                                            OP_JUMP_BAR}));
    // More families, in another order: replay finds the serif face where it now is.
    List_Fonts({Western("A Font"), Western("DejaVu Sans Mono"), Western(DEFAULT_FONT_FAMILY),
                Western("DejaVu Serif")});
    // The serif face has moved from place 2 to place 4, the default family being taken to the
    // front.
    Replay_All();
    EXPECT_EQ(Get_Font_Name(g.sv.bar_selection[FONT_BAR]), "DejaVu Serif");
    // Without it, the fixed default family.
    List_Fonts({Western("A Font"), Western(DEFAULT_FONT_FAMILY)});
    Replay_All();
    EXPECT_EQ(Get_Font_Name(g.sv.bar_selection[FONT_BAR]), DEFAULT_FONT_FAMILY);
}

TEST_F(TextTest, AFontBarItemIsItsNameInBlackInsideItsCell) {
    int16_t serif = Family_Named("DejaVu Serif");
    Rect cell{40, 40, 220, 56};
    a_window *win = gs.outer_window;
    // A colour that is neither ink nor background, so any pixel drawn outside the cell shows. The
    // loops look 10 pixels beyond it on all sides.
    PixMap8_Fill(g_screen, 99);
    With_Window_Port(win, [&] { Text_DrawElement(serif, cell); });
    int black = 0;
    for (int16_t y = 30; y < 66; ++y)
        for (int16_t x = 30; x < 230; ++x) {
            int p = Win_Pixel(win, x, y);
            bool inside = x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
            if (inside) {
                ASSERT_TRUE(p == 0 || p == 255) << x << "," << y;
            } else {
                ASSERT_EQ(p, 99) << x << "," << y;
            }
            black += p == 0;
        }
    // A cell merely erased to white would pass the checks above.
    EXPECT_GT(black, 40);
}

} // namespace
} // namespace morvel::test
