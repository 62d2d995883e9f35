// Text through the host fonts: metrics, widths, drawing and the choice of face.
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysWin.h"
#include "host/HostFont.h"

#include "graphics/QuickdrawFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace morvel {
namespace {

struct Text_World : test::Draw_World {
    // Takes the place of the fixture's own SetUp, so the tests below work in a world of 120 x 40.
    void SetUp() override { Use_World(Rect{0, 0, 120, 40}); }

    // The rows and columns that hold ink (v), as a rectangle.
    Rect Ink_Bounds(uint8_t v) const {
        // Starts inside out so that the first pixel found sets all four sides. Right and bottom
        // take x + 1 and y + 1 to stay exclusive. If no pixel has the value v, this reversed
        // rectangle is returned as it is.
        Rect b{32767, 32767, -32768, -32768};
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 120; ++x)
                if (At(x, y) == v)
                    b = Rect{int16_t(std::min<int>(b.left, x)), int16_t(std::min<int>(b.top, y)),
                             int16_t(std::max<int>(b.right, x + 1)),
                             int16_t(std::max<int>(b.bottom, y + 1))};
        return b;
    }
};

TEST_F(Text_World, DrawsInkInsideTheMetricsAndAdvances) {
    FontInfo info;
    GetFontInfo(info);
    EXPECT_GT(info.ascent, 0);
    EXPECT_GT(info.descent, 0);
    EXPECT_GT(info.widMax, 0);
    // Leading is the full line height here, not the extra gap between two lines.
    EXPECT_EQ(info.leading, info.ascent + info.descent);
    // The escape ends before g, which is no hexadecimal digit, so the string has three characters.
    int16_t width = StringWidth("H\xE1g");
    EXPECT_GT(width, 0);
    MoveTo(10, 25);
    DrawString("H\xE1g");
    EXPECT_EQ(theHDC->pen_loc, (Point{int16_t(10 + width), 25}));
    EXPECT_GT(Count(INK), 20);
    Rect ink = Ink_Bounds(INK);
    // Row 25 is the baseline given to MoveTo. Ink may start at most ascent rows above it and has
    // to end within descent rows counted from it.
    EXPECT_GE(ink.top, 25 - info.ascent);
    EXPECT_LT(ink.top, 25 - info.ascent / 2); // the capital reaches well up
    EXPECT_LE(ink.bottom, 25 + info.descent);
    // The bottom is exclusive, so more than 26 means ink in row 26 or lower.
    EXPECT_GT(ink.bottom, 26); // the descender goes below the baseline
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + width);
    EXPECT_EQ(Count(INK) + Count(BG), 120 * 40); // one bit deep: no shades
    // The same text at the same place gives the same pixels.
    std::vector<uint8_t> first = Pixels();
    Reset(BG);
    MoveTo(10, 25);
    DrawString("H\xE1g");
    EXPECT_EQ(Pixels(), first);
}

TEST_F(Text_World, OpaqueTextFillsItsBoxWithTheBackground) {
    BackColor(INDEX_COLOR_CODE + 7);
    // Text mode 0 paints the whole cell, the string's width by ascent plus descent, so ink and
    // index 7 together have to fill exactly that area.
    theShadow->text_mode = 0;
    FontInfo info;
    GetFontInfo(info);
    int16_t width = StringWidth("ox");
    MoveTo(4, 20);
    DrawString("ox");
    EXPECT_EQ(Count(INK) + Count(7), width * (info.ascent + info.descent));
    EXPECT_EQ(Ink_Bounds(7),
              (Rect{4, int16_t(20 - info.ascent), int16_t(4 + width), int16_t(20 + info.descent)}));
    // An empty string draws nothing and stays put.
    Reset(BG);
    // Mode 0 is still set, but a string without characters has no box to fill.
    DrawString("");
    EXPECT_EQ(Count(BG), 120 * 40);
    EXPECT_EQ(theHDC->pen_loc, (Point{int16_t(4 + width), 20}));
}

TEST_F(Text_World, WidthsStopAt255CharactersAndAreCapped) {
    std::string w255(255, 'W'), w300(300, 'W');
    // Character 255 still adds to the width, while characters 256 to 300 are ignored.
    EXPECT_GT(StringWidth(w255), StringWidth(std::string(254, 'W')));
    EXPECT_EQ(StringWidth(w300), StringWidth(w255));
    // At size 280 the sum passes the limit, and the result is held at MAX_STRING_WIDTH.
    ASSERT_TRUE(Select_Host_Font("", 280, 0));
    EXPECT_EQ(StringWidth(w255), MAX_STRING_WIDTH);
}

TEST_F(Text_World, SelectedFacesChangeSizeAndWeight) {
    FontInfo small, large;
    GetFontInfo(small);
    int16_t plain = StringWidth("Morning");
    ASSERT_TRUE(Select_Host_Font("DejaVu Sans", 30, 0));
    EXPECT_EQ(theShadow->text_size, 30);
    GetFontInfo(large);
    EXPECT_GT(large.ascent, small.ascent);
    int16_t big = StringWidth("Morning");
    EXPECT_GT(big, plain);
    ASSERT_TRUE(Select_Host_Font("DejaVu Sans", 30, HOST_FONT_BOLD));
    EXPECT_GT(StringWidth("Morning"), big);
    // Underlining draws a rule under the text.
    ASSERT_TRUE(Select_Host_Font("", 12, HOST_FONT_UNDERLINE));
    MoveTo(2, 20);
    DrawString("ooo");
    int rule = 0;
    // Takes the fullest row from the baseline down. The letters have gaps between and inside them,
    // so only a continuous rule comes within a pixel of the string's width.
    for (int y = 20; y < 30; ++y) rule = std::max(rule, Row_Count(INK, y));
    EXPECT_GE(rule, StringWidth("ooo") - 1);
}

TEST_F(Text_World, ASavedDrawingStateKeepsItsFontAcrossManyOthers) {
    ASSERT_TRUE(Select_Host_Font("", 10, 0));
    a_shadow_rec saved = *theShadow;
    int16_t w10 = StringWidth("abc");
    // Selects 40 further sizes, 11 to 50, while saved keeps a copy of the drawing state. Putting
    // the copy back has to be enough to find the size 10 face again.
    for (int16_t size = 11; size < 51; ++size) ASSERT_TRUE(Select_Host_Font("", size, 0));
    EXPECT_GT(StringWidth("abc"), w10);
    *theShadow = saved; // more faces were opened since than stay open at once
    EXPECT_EQ(StringWidth("abc"), w10);
    // The reset sets text_size to 0, and metrics still have to be available in that state.
    Reset_Shadow(*theShadow, nullptr, theHDC, true);
    FontInfo info;
    GetFontInfo(info); // back to the default face
    EXPECT_EQ(theShadow->text_size, 0);
    EXPECT_GT(info.ascent, 0);
}

TEST(HostFont, ListsTheDefaultFamily) {
    ASSERT_NE(g_host_font, nullptr);
    std::vector<HostFontFamily> families = g_host_font->Families();
    auto it = std::find_if(families.begin(), families.end(),
                           [](const HostFontFamily &f) { return f.name == "DejaVu Sans"; });
    // This has to stop the test on failure, since the next lines dereference the iterator.
    ASSERT_NE(it, families.end());
    EXPECT_EQ(it->charset, HOST_CHARSET_WESTERN);
    EXPECT_FALSE(it->fixed_pitch);
    EXPECT_TRUE(std::is_sorted(
        families.begin(), families.end(),
        [](const HostFontFamily &a, const HostFontFamily &b) { return a.name < b.name; }));
}

} // namespace
} // namespace morvel
