// Picture borders over a small sheet whose pieces have a distinct index at every pixel, so each
// turned or flipped piece can be traced back to where its pixels came from.
#include "PaintFixture.h"

#include "graphics/Quickdraw.h"
#include "graphics/SysPix.h"
#include "paint/KivoBord.h"
#include "panels/KivoBar.h"

using namespace morvel;
using namespace morvel::test;

namespace {

constexpr int16_t SHEET = 700;
// Corner 6 x 4 at (0,0), side 5 x 4 at (10,0), sliver 2 x 4 at (20,0).
constexpr Rect CORNER{0, 0, 6, 4}, SIDE{10, 0, 15, 4}, SLIVER{20, 0, 22, 4};

// The sheet's pixel at (x, y): distinct for every pixel of the pieces, white at the corner's
// inner pixel (5, 3).
uint8_t Sheet_Pixel(int x, int y) {
    if (x == 5 && y == 3) return 255;
    return uint8_t(1 + x + 24 * y);
}

class BorderTest : public PaintTest {
protected:
    void SetUp() override {
        extra_resources.push_back(
            {{Make_OSType("PIXT"), SHEET, {}, {}}, Pixt_Of(24, 4, Sheet_Pixel)});
        PaintTest::SetUp();
        a_msheet_table &sheets = merged_stam[BORDER_STAMPSET];
        sheets.sheets.assign(2, a_msheet{});
        sheets.nsheets = 1;
        sheets.sheets[1].set = BORDER_STAMPSET;
        sheets.sheets[1].pixt_fd = g_startup_resfile;
        sheets.sheets[1].pixt.id = SHEET;
        merged_bord.bords.assign(4, a_mbord{});
        merged_bord.nbords = 3;
        merged_bord.bords[1].bord = a_bord_spec{SHEET, 2, CORNER, SIDE, SLIVER};
        merged_bord.bords[2].bord = a_bord_spec{SHEET, 1, CORNER, SIDE, Rect{0, 0, 0, 0}};
        merged_bord.bords[3].bord = a_bord_spec{SHEET, 0, CORNER, SIDE, SLIVER};
    }
    void TearDown() override {
        Border_Unload();
        merged_bord = a_mbord_table{};
        PaintTest::TearDown(); // which unloads the sheet and empties the stamp sets
    }
    static void Choose(int16_t border) { g.sv.bar_selection[BORDER_BAR] = border; }
    static uint8_t At(const PixMap &pix, int x, int y) {
        return PixMap_Row(pix, int16_t(pix.bounds.top + y))[x];
    }
    // Draws the chosen border at frame into a document of colour PAPER.
    static constexpr uint8_t PAPER = 7;
    void Draw(int16_t border, const Rect &frame) {
        New_White(200, 100); // which sets the bars' choices
        Choose(border);
        PixMap8_Fill(g.sp.doc_world->pix, PAPER);
        Push_GWorld(g.sp.doc_world);
        Border_Draw(frame);
        Pop_GWorld();
    }
    static uint8_t Doc(int x, int y) { return Pixel(g.sp.doc_world, int16_t(x), int16_t(y)); }
};

// Sizes snap to two corners plus whole sides, then slivers; a frame too small for the corners
// gets them anyway; without a sliver the rest is given back.
TEST_F(BorderTest, SizesSnapToWholePieces) {
    struct a_case {
        int16_t border;
        Point asked, used, nside, nsliv;
    } cases[] = {
        // class 2 turns the 6 x 4 corner: corners 2 and 4 are 4 x 6, so two corners are 10 wide
        // and 10 high; sides are 5 along the top and 5 down the right, slivers 2.
        {1, {20, 20}, {20, 20}, {2, 2}, {0, 0}},
        {1, {24, 23}, {24, 22}, {2, 2}, {2, 1}},
        {1, {4, 3}, {10, 10}, {0, 0}, {0, 0}},
        // class 1 mirrors: corners stay 6 x 4, so 12 wide and 8 high; sides 5 along both edges
        {2, {31, 19}, {27, 18}, {3, 2}, {0, 0}},
    };
    for (const a_case &c : cases) {
        Choose(c.border);
        Point ncorn{0, 0}, nside{0, 0}, nsliv{0, 0}, used{0, 0};
        Border_CalcSize2(c.asked, ncorn, nside, nsliv, used);
        EXPECT_EQ(used, c.used) << c.border << " " << c.asked.h;
        EXPECT_EQ(nside, c.nside) << c.border << " " << c.asked.h;
        EXPECT_EQ(nsliv, c.nsliv) << c.border << " " << c.asked.h;
        EXPECT_EQ(ncorn, (Point{2, 2}));
    }
    Choose(0);
    Point used;
    Border_CalcSize(Point{33, 17}, used);
    EXPECT_EQ(used, (Point{33, 17}));
}

TEST_F(BorderTest, SliversGoToTheFirstGaps) {
    const int16_t expected[] = {2, 2, 1};
    for (int16_t ix = 0; ix < 3; ++ix) EXPECT_EQ(Calc_NSliv(ix, 2, 5), expected[ix]);
    EXPECT_EQ(Calc_NSliv(0, 0, 3), 3);
}

// The pieces are turned and flipped as each class says.
TEST_F(BorderTest, CornersAndSidesAreOrientedByClass) {
    Border_ReCalc(1, g_cached_border); // class 2: quarter turns clockwise
    const a_bord_load &b = g_cached_border;
    ASSERT_EQ(b.corn_pix[2].bounds, (Rect{0, 0, 4, 6}));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            uint8_t p = Sheet_Pixel(x, y);
            EXPECT_EQ(At(b.corn_pix[1], x, y), p);
            EXPECT_EQ(At(b.corn_pix[2], 3 - y, x), p)
                << x << "," << y; // the top runs down the right
            EXPECT_EQ(At(b.corn_pix[3], 5 - x, 3 - y), p);
            EXPECT_EQ(At(b.corn_pix[4], y, 5 - x), p);
        }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(At(b.side_pix[2], 3 - y, x), Sheet_Pixel(10 + x, y));
    EXPECT_FALSE(Is_Null_PixMap(b.sliv_pix[4]));
    Border_Unload();

    Border_ReCalc(2, g_cached_border); // class 1: mirror images, no sliver
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            uint8_t p = Sheet_Pixel(x, y);
            EXPECT_EQ(At(b.corn_pix[2], 5 - x, y), p);
            EXPECT_EQ(At(b.corn_pix[3], 5 - x, 3 - y), p);
            EXPECT_EQ(At(b.corn_pix[4], x, 3 - y), p);
        }
    EXPECT_TRUE(Is_Null_PixMap(b.sliv_pix[1]));
    Border_Unload();

    Border_ReCalc(3, g_cached_border); // any other class: the same corner everywhere
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(At(b.corn_pix[k], 1, 2), Sheet_Pixel(1, 2));
}

// The drawn frame: corners at the four corners of the used size, sides between them, the
// corner's white pixel letting the painting show, the inside untouched.
TEST_F(BorderTest, TheFrameIsDrawnFromItsTopLeft) {
    Draw(2, Rect{10, 20, 41, 39}); // class 1, 6 x 4 corners, 5-pixel sides: uses 27 x 18
    const int right = 10 + 27 - 1, bottom = 20 + 18 - 1;
    struct a_seen {
        int x, y;
        uint8_t p;
    } seen[] = {
        {10, 20, Sheet_Pixel(0, 0)},        // corner 1
        {16, 20, Sheet_Pixel(10, 0)},       // the first side after it
        {right, 20, Sheet_Pixel(0, 0)},     // corner 2, mirrored
        {right, bottom, Sheet_Pixel(0, 0)}, // corner 3
        {10, bottom, Sheet_Pixel(0, 0)},    // corner 4
        {right, 24, Sheet_Pixel(10, 0)},    // a side turned down the right edge
        {15, 23, PAPER},                    // the corner's white pixel
        {right + 1, 20, PAPER},             // nothing past the used size
        {10, bottom + 1, PAPER},
        {25, 28, PAPER}, // the inside
    };
    for (const a_seen &s : seen) EXPECT_EQ(Doc(s.x, s.y), s.p) << s.x << "," << s.y;
}

TEST_F(BorderTest, WithoutABorderAFivePixelFrameIsDrawn) {
    Draw(0, Rect{10, 10, 60, 40});
    EXPECT_NE(Doc(10, 10), PAPER);
    EXPECT_NE(Doc(14, 20), PAPER);
    EXPECT_EQ(Doc(15, 20), PAPER);
    EXPECT_NE(Doc(59, 39), PAPER);
    EXPECT_EQ(Doc(60, 40), PAPER);
}

} // namespace
