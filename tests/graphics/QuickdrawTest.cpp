// Drawing onto the current target: pen, lines, filled and framed shapes, inversion, scrolling.
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysPix.h"
#include "graphics/SysRgn.h"
#include "graphics/SysWin.h"

#include "graphics/QuickdrawFixture.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

using test::Draw_World;

// An L: a tall bar and a foot to its right.
RgnHandle L_Rgn() {
    // The bar and the foot meet at column 5 but share no pixel, so the union is as large as their
    // sum. The bar is both a source and the destination of UnionRgn. The caller has to dispose of
    // the region returned.
    RgnHandle bar = NewRgn(), foot = NewRgn();
    SetRectRgn(bar, 2, 2, 5, 12);
    SetRectRgn(foot, 5, 9, 12, 12);
    UnionRgn(bar, foot, bar);
    DisposeRgn(foot);
    return bar;
}
// 30 pixels of the bar and 21 of the foot, 51 in all.
constexpr int L_PIXELS = 3 * 10 + 7 * 3;

// A rectangle holds its left and top edges but not its right and bottom ones. Zero-width and
// reversed rectangles paint nothing. One that leaves the 16 x 16 world paints just the part
// inside: {-3, -3, 2, 2} keeps columns 0 and 1 of rows 0 and 1, 4 pixels.
TEST_F(Draw_World, PaintRectCoversItsHalfOpenArea) {
    struct Case {
        Rect r;
        int pixels;
    } cases[] = {
        {{0, 0, 2, 2}, 4},     {{10, 10, 10, 20}, 0},
        {{5, 5, 2, 2}, 0},     {{-3, -3, 2, 2}, 4}, // clipped to the world
        {{14, 15, 40, 40}, 2},                      // and at its far corner
        {{0, 0, 16, 16}, 256},
    };
    for (const Case &c : cases) {
        Reset(BG);
        PaintRect(c.r);
        EXPECT_EQ(Count(INK), c.pixels)
            << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
        // Ink and background have to add up to 256, so a pixel of some third value would show
        // here.
        EXPECT_EQ(Count(BG), 256 - c.pixels);
    }
    Reset(BG);
    PaintRect(Rect{0, 0, 2, 2});
    EXPECT_EQ(Picture(INK, 4, 3), "##..\n"
                                  "##..\n"
                                  "....\n");
}

// D is 11001010 and P is 10100110, so their bit columns hold all four pairs of destination and pen
// bits. The expected results therefore differ from mode to mode, apart from 0 and 8, which both
// give P. For example OR gives 0xEE, XOR 0x6C and AND 0x82.
TEST_F(Draw_World, PenModesCombineBitByBit) {
    const uint8_t D = 0xCA, P = 0xA6;
    struct Case {
        int16_t mode;
        uint8_t result;
    } cases[] = {{0, P},
                 {1, uint8_t(D | P)},
                 {2, uint8_t(D ^ P)},
                 {4, uint8_t(~P)},
                 {5, uint8_t(~(D | P))},
                 {6, uint8_t(~(D ^ P))},
                 {7, uint8_t(D & P)},
                 {8, P}};
    // The sum asks for colour index P directly, so the pen value in the table is the one that gets
    // drawn.
    ForeColor(INDEX_COLOR_CODE + P);
    for (const Case &c : cases) {
        Reset(D);
        PenMode(c.mode);
        PaintRect(Rect{1, 1, 3, 3});
        EXPECT_EQ(At(1, 1), c.result) << "mode " << c.mode;
        EXPECT_EQ(At(2, 2), c.result) << "mode " << c.mode;
        // (3, 3) is on the excluded right and bottom edges and has to keep D.
        EXPECT_EQ(At(3, 3), D) << "mode " << c.mode;
        // A line goes through the same transfer.
        Reset(D);
        MoveTo(0, 5);
        LineTo(4, 5);
        EXPECT_EQ(At(2, 5), c.result) << "line, mode " << c.mode;
    }
    // Mode 3 is a gap between accepted values, while 9 and -1 lie outside them. PenMode and
    // SetPenState both have to refuse a mode before storing it.
    for (int16_t bad : {3, 9, -1}) {
        EXPECT_INTERNAL_ERROR(PenMode(bad));
        PenState ps{{0, 0}, {1, 1}, bad, qd.black};
        EXPECT_INTERNAL_ERROR(SetPenState(ps));
    }
    EXPECT_EQ(theShadow->pen_mode, 8); // the refused modes were not kept
}

// The pen keeps a single width, so PenSize(4, 9) stores 4 and drops the 9. GetPen hands back that
// size as a point, not the pen's position.
TEST_F(Draw_World, PenStateRoundTripsAndNormalRestoresDefaults) {
    PenSize(4, 9);
    PenMode(2);
    PenPat(qd.gray);
    Point size;
    GetPen(size);
    EXPECT_EQ(size, (Point{4, 4})); // one size for both directions
    PenState ps;
    GetPenState(ps);
    EXPECT_EQ(ps.pnLoc, (Point{0, 0}));
    EXPECT_EQ(ps.pnSize, (Point{4, 4}));
    EXPECT_EQ(ps.pnMode, 2);
    // ps still holds the earlier state, so it can be put back after PenNormal has set width 1,
    // mode 0 and solid black.
    PenNormal();
    EXPECT_EQ(theShadow->pen_width, 1);
    EXPECT_EQ(theShadow->pen_mode, 0);
    EXPECT_TRUE(Is_Solid_Black(theShadow->pen_pat));
    // Again the horizontal size counts and the vertical one is dropped: {6, 1} becomes width 6.
    ps.pnSize = Point{6, 1};
    SetPenState(ps);
    EXPECT_EQ(theShadow->pen_width, 6);
    EXPECT_EQ(theShadow->pen_mode, 2);
    EXPECT_FALSE(Is_Solid_Black(theShadow->pen_pat));
}

TEST_F(Draw_World, PatternsAlignToTheTargetsTopLeftWhateverTheShape) {
    // A world whose bounds do not start at 0: the pattern starts at its own top-left.
    Use_World(Rect{3, 5, 19, 21});
    // A 1 bit of a pattern takes the background colour, here index 7, and a 0 bit takes the
    // foreground.
    BackColor(INDEX_COLOR_CODE + 7);
    Pattern diag{{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}}; // 1 bits on the diagonal
    // With the world starting at (3, 5), pixel (4, 6) is column 1, row 1 of the pattern and lies
    // on its diagonal, while (4, 5) does not. Bit 7 of a byte is the leftmost column, so 0x80
    // marks column 0 of row 0.
    auto expected = [&](int x, int y) { return ((x - 3) & 7) == ((y - 5) & 7) ? 7 : INK; };
    // The last rectangle starts 7 columns and 4 rows into the world, so its first pixel is ink. A
    // pattern aligned to the shape would put index 7 there.
    for (Rect r : {Rect{3, 5, 19, 21}, Rect{4, 6, 9, 13}, Rect{10, 9, 17, 20}}) {
        Reset(BG);
        FillRect(r, diag);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                ASSERT_EQ(At(x, y), expected(x, y)) << x << "," << y;
    }
    // Erasing takes the background pattern, white by default: the background colour.
    Reset(BG);
    EraseRect(Rect{4, 6, 6, 8});
    EXPECT_EQ(Count(7), 4);
}

// Leaving out the end lets joined lines paint their joint once. From (2, 3) to (6, 3) columns 2 to
// 5 are painted, yet the pen position moves on to (6, 3).
TEST_F(Draw_World, LinesOfOnePixelLeaveOutTheirEnd) {
    MoveTo(2, 3);
    LineTo(6, 3);
    EXPECT_EQ(Picture(INK, 8, 5), "........\n"
                                  "........\n"
                                  "........\n"
                                  "..####..\n"
                                  "........\n");
    EXPECT_EQ(theHDC->pen_loc, (Point{6, 3}));
    Reset(BG);
    // Each leg spans four columns and paints four pixels, 8 together. The first leg leaves out the
    // joint (4, 2), which is the start of the second, and the final end (0, 4) stays background.
    MoveTo(0, 0);
    LineTo(4, 2);
    Line(-4, 2); // relative, back to column 0
    EXPECT_EQ(theHDC->pen_loc, (Point{0, 4}));
    EXPECT_EQ(Count(INK), 8);
    for (int y = 0; y < 4; ++y) EXPECT_EQ(Row_Count(INK, y), 2) << "row " << y;
    EXPECT_EQ(At(0, 4), BG);
}

// Without a direction the pen square extends right and down from the point, over columns 5 to 7
// and rows 6 to 8. A wide line that has a length is centred on its points instead.
TEST_F(Draw_World, ZeroLengthLinePaintsThePenSquareAtThePoint) {
    PenSize(3, 3);
    MoveTo(5, 6);
    LineTo(5, 6);
    EXPECT_EQ(Count(INK), 9);
    for (int y = 6; y < 9; ++y)
        for (int x = 5; x < 8; ++x) EXPECT_EQ(At(x, y), INK) << x << "," << y;
}

// A pen of width 3 reaches one pixel to each side of the line and one past both ends: rows 4 to 6
// and columns 1 to 11, which is 11 pixels a row.
TEST_F(Draw_World, WideLinesAreCentredAndCoverTheirEnds) {
    PenSize(3, 3);
    MoveTo(2, 5);
    LineTo(10, 5);
    for (int y = 0; y < 16; ++y) EXPECT_EQ(Row_Count(INK, y), (y >= 4 && y <= 6) ? 11 : 0) << y;
    EXPECT_EQ(At(1, 5), INK);
    EXPECT_EQ(At(11, 5), INK);
    EXPECT_EQ(At(12, 5), BG);
    // A steep wide line: every row of it is one unbroken run.
    Reset(BG);
    MoveTo(3, 1);
    // The line runs from row 1 to row 14 and overhangs by one pixel at each end, so it touches all
    // 16 rows and none of them may be without a run.
    LineTo(9, 14);
    for (int y = 0; y < 16; ++y) {
        int runs = 0;
        // A run is counted at its first pixel, which is ink whose left neighbour is not ink or
        // lies outside the world.
        for (int x = 0; x < 16; ++x) runs += At(x, y) == INK && (x == 0 || At(x - 1, y) != INK);
        EXPECT_EQ(runs, 1) << "row " << y;
    }
}

// A patterned line leaves its gaps untouched, so no pixel takes background index 7. The dots start
// two pen widths apart: pen 1 marks columns 0, 2, 4, 6 and 8 and leaves out the end at 9.
TEST_F(Draw_World, PatternedPenDrawsDottedLinesInTheForeground) {
    BackColor(INDEX_COLOR_CODE + 7);
    PenPat(qd.gray);
    MoveTo(0, 2);
    LineTo(9, 2);
    EXPECT_EQ(Picture(INK, 10, 3), "..........\n"
                                   "..........\n"
                                   "#.#.#.#.#.\n");
    EXPECT_EQ(Count(7), 0);
    Reset(BG);
    // With pen 2 the dots start at columns 0, 4, 8 and 12, and the last one is centred on the end
    // point at 13.
    PenSize(2, 2); // dots centred on the line: the square of (1, 1) is (0, 0, 2, 2)
    MoveTo(1, 1);
    LineTo(13, 1);
    EXPECT_EQ(Picture(INK, 14, 2), "##..##..##..##\n"
                                   "##..##..##..##\n");
}

TEST_F(Draw_World, ExclusiveOrTwiceGivesBackThePixels) {
    // x * 16 + y gives each of the 256 pixels its own value, so a pixel restored wrongly cannot
    // pass for its neighbour.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) Set(x, y, uint8_t(x * 16 + y));
    std::vector<uint8_t> before = Pixels();
    ForeColor(INDEX_COLOR_CODE + 0x5A);
    PenMode(2);
    for (int16_t w : {1, 3}) {
        PenSize(w, w);
        for (int pass = 0; pass < 2; ++pass) {
            MoveTo(1, 2);
            LineTo(14, 11);
        }
        EXPECT_EQ(Pixels(), before) << "pen " << w;
    }
    // A single pass has to change something, or the comparisons above would hold even if nothing
    // were drawn. The pen is still 3 wide from the loop.
    MoveTo(1, 2);
    LineTo(14, 11);
    EXPECT_NE(Pixels(), before);
}

// The frame grows inward from the 6 x 6 rectangle. Pen 1 leaves a 4 x 4 hole, 36 - 16 = 20 pixels,
// and pen 2 leaves 2 x 2, so 32. With pen 3 the sides meet and fill all 36, and pen 0 draws
// nothing.
TEST_F(Draw_World, FramesAreInsideThePenWidth) {
    struct Case {
        int16_t pen;
        int pixels;
        bool centre_untouched;
    } cases[] = {{1, 20, true}, {2, 32, true}, {3, 36, false}, {0, 0, true}};
    for (const Case &c : cases) {
        Reset(BG);
        PenSize(c.pen, c.pen);
        FrameRect(Rect{4, 4, 10, 10});
        EXPECT_EQ(Count(INK), c.pixels) << "pen " << c.pen;
        EXPECT_EQ(At(6, 6) == BG && At(7, 7) == BG, c.centre_untouched) << "pen " << c.pen;
        // Row 3 is just above the rectangle and row 10 is its excluded bottom edge, so ink in
        // either would mean that the frame spills outside.
        EXPECT_EQ(Row_Count(INK, 3) + Row_Count(INK, 10), 0) << "pen " << c.pen;
    }
}

// A frame paints both pattern colours, unlike a patterned line. The second rectangle starts at (2,
// 3), where x + y is odd, so a pattern aligned to the rectangle instead of the world would come
// out with its colours swapped.
TEST_F(Draw_World, PatternedFramesShowThePatternOnTheGrid) {
    BackColor(INDEX_COLOR_CODE + 7);
    PenPat(qd.gray);
    PenSize(2, 2);
    for (Rect r : {Rect{1, 1, 11, 9}, Rect{2, 3, 13, 14}}) {
        Reset(BG);
        FrameRect(r);
        int framed = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                if (At(x, y) == BG) continue;
                ++framed;
                // gray is 55 AA ...: bit 1 (background) where x + y is odd.
                ASSERT_EQ(At(x, y), (x + y) % 2 ? 7 : INK) << x << "," << y;
            }
        int w = Rect_Width(r), h = Rect_Height(r);
        // With pen 2 the hole is 4 smaller each way: the 10 x 8 rectangle gives 80 - 6 * 4 = 56
        // pixels and the 11 x 11 one 121 - 49 = 72.
        EXPECT_EQ(framed, w * h - (w - 4) * (h - 4));
    }
}

TEST_F(Draw_World, OvalsAreSymmetricAndInscribed) {
    for (Rect r : {Rect{0, 0, 16, 16}, Rect{2, 3, 13, 9}, Rect{1, 1, 4, 12}}) {
        Reset(BG);
        PaintOval(r);
        int w = Rect_Width(r), h = Rect_Height(r), area = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                bool in = At(x, y) == INK;
                area += in;
                if (!in) continue;
                EXPECT_TRUE(PtInRect(Point{int16_t(x), int16_t(y)}, r)) << x << "," << y;
                // The right edge is excluded, hence the - 1: in {2, 3, 13, 9} column 2 pairs with
                // column 12.
                EXPECT_EQ(At(r.left + r.right - 1 - x, y), INK) << "mirror " << x << "," << y;
                EXPECT_EQ(At(x, r.top + r.bottom - 1 - y), INK) << "flip " << x << "," << y;
            }
        // It reaches every side of the rectangle but not its corners.
        EXPECT_GT(Row_Count(INK, r.top), 0);
        EXPECT_GT(Row_Count(INK, r.bottom - 1), 0);
        EXPECT_EQ(At(r.left, r.top), BG);
        EXPECT_EQ(At(r.right - 1, r.bottom - 1), BG);
        // Close to the area of the ellipse, pi w h / 4.
        EXPECT_NEAR(area, 3.14159 * w * h / 4, (w + h) / 2.0) << w << "x" << h;
        // The same pixels as the oval region of that box.
        std::vector<uint8_t> painted = Pixels();
        RgnHandle oval = nullptr;
        // OvalRgn takes the last column and row covered, not the ones after them, so right and
        // bottom are lowered by one to describe the same pixels as r.
        OvalRgn(oval, Rect{r.left, r.top, int16_t(r.right - 1), int16_t(r.bottom - 1)});
        Reset(BG);
        PaintRgn(oval);
        EXPECT_EQ(Pixels(), painted) << w << "x" << h;
        DisposeRgn(oval);
    }
    struct Tiny {
        Rect r;
        int pixels;
    } tiny[] = {{{5, 5, 6, 6}, 1}, {{5, 5, 7, 7}, 4}, {{5, 5, 5, 9}, 0}};
    // Ovals this small fill their corners, 1 pixel for 1 x 1 and 4 for 2 x 2, so the corner checks
    // above would not hold for them. A zero width paints nothing.
    for (const Tiny &t : tiny) {
        Reset(BG);
        PaintOval(t.r);
        EXPECT_EQ(Count(INK), t.pixels);
    }
}

// The frame and the inset oval have to divide the whole oval between them without sharing a pixel.
// For pen 3 the inset of {1, 2, 15, 13} is {4, 5, 12, 10}.
TEST_F(Draw_World, OvalFrameIsTheOvalLessItsInset) {
    for (int16_t pen : {1, 3}) {
        Rect r{1, 2, 15, 13};
        PenSize(pen, pen);
        Reset(BG);
        FrameOval(r);
        std::vector<uint8_t> frame = Pixels();
        Reset(BG);
        PaintOval(Rect{int16_t(r.left + pen), int16_t(r.top + pen), int16_t(r.right - pen),
                       int16_t(r.bottom - pen)});
        std::vector<uint8_t> inner = Pixels();
        Reset(BG);
        PaintOval(r);
        // The world holds the whole oval during this loop, so Pixels() is the reference that the
        // two saved pictures have to add up to.
        for (size_t i = 0; i < frame.size(); ++i) {
            bool f = frame[i] == INK, in = inner[i] == INK;
            ASSERT_FALSE(f && in) << "pen " << pen << " pixel " << i;
            ASSERT_EQ(f || in, Pixels()[i] == INK) << "pen " << pen << " pixel " << i;
        }
    }
    // Too small for two pen widths: the whole oval.
    PenSize(3, 3);
    Reset(BG);
    // Six columns less twice 3 leave no inner oval, so nothing is taken out.
    FrameOval(Rect{2, 2, 8, 12});
    int framed = Count(INK);
    Reset(BG);
    PaintOval(Rect{2, 2, 8, 12});
    EXPECT_EQ(Count(INK), framed);
}

// The last two arguments are the full width and height of the corner ovals, not radii. Zero gives
// the plain rectangle, and 14 by 10, the size of r, leaves no straight part and gives the oval.
TEST_F(Draw_World, RoundedRectanglesBetweenRectangleAndOval) {
    Rect r{1, 1, 15, 11};
    PaintRoundRect(r, 0, 0);
    EXPECT_EQ(Count(INK), 14 * 10);
    Reset(BG);
    PaintRoundRect(r, 14, 10);
    std::vector<uint8_t> round = Pixels();
    Reset(BG);
    PaintOval(r);
    EXPECT_EQ(Pixels(), round);
    Reset(BG);
    // Corner ovals of 6 x 6 bend the sides over three rows at the top and three at the bottom,
    // rows 1 to 3 and 8 to 10, so row 5 keeps its 14 pixels.
    PaintRoundRect(r, 6, 6);
    EXPECT_EQ(At(1, 1), BG); // the corner is cut
    EXPECT_EQ(At(14, 10), BG);
    EXPECT_EQ(Row_Count(INK, 5), 14); // the straight parts stay
    EXPECT_EQ(At(8, 1), INK);
    Reset(BG);
    FrameRoundRect(r, 6, 6);
    EXPECT_EQ(At(1, 1), BG);
    EXPECT_EQ(At(8, 1), INK);
    EXPECT_EQ(At(8, 5), BG);
    EXPECT_EQ(Row_Count(INK, 5), 2);
}

TEST_F(Draw_World, InvertRectMirrorsIndices) {
    // x * 17 spreads 16 values evenly from 0 to 255. Inversion turns v into 255 - v, for example
    // 51 into 204 at x = 3.
    for (int x = 0; x < 16; ++x) Set(x, 0, uint8_t(x * 17));
    PenMode(2); // inversion ignores the pen
    InvertRect(Rect{0, 0, 16, 1});
    for (int x = 0; x < 16; ++x) EXPECT_EQ(At(x, 0), 255 - x * 17) << x;
    EXPECT_EQ(At(0, 1), BG);
    // Without a current target the drawing calls have to raise an internal error.
    NoPort();
    EXPECT_INTERNAL_ERROR(InvertRect(Rect{0, 0, 2, 2}));
    EXPECT_INTERNAL_ERROR(PaintRect(Rect{0, 0, 2, 2}));
}

TEST(QuickdrawWindow, DrawsIntoTheScreenAtTheWindowClippedAndMarksIt) {
    Screen_Init(40, 30);
    PixMap8_Fill(g_screen, 200);
    a_window *win = New_Window(Rect{10, 5, 30, 20});
    SetPort(win);
    Rect dirty;
    // Collects whatever is marked so far, so that the dirty rectangle read after PaintRect comes
    // from the painting alone.
    Screen_Take_Dirty(dirty);
    // Window columns 0 to 2 of rows 0 and 1 are what remains, and they land on screen columns 10
    // to 12 of rows 5 and 6.
    PaintRect(Rect{-5, -5, 3, 2}); // hangs off the window's top-left
    auto at = [](int x, int y) { return PixMap_Row(g_screen, int16_t(y))[x]; };
    int painted = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) painted += at(x, y) == 0;
    EXPECT_EQ(painted, 3 * 2);
    EXPECT_EQ(at(10, 5), 0);
    EXPECT_EQ(at(12, 6), 0);
    EXPECT_EQ(at(9, 5), 200);
    ASSERT_TRUE(Screen_Take_Dirty(dirty));
    EXPECT_EQ(dirty, (Rect{10, 5, 13, 7}));
    // Patterns start at the window's own top-left, not the screen's.
    BackColor(INDEX_COLOR_CODE + 9);
    // Window row 4 is screen row 9. A pattern aligned to the screen would use 0xAA there and swap
    // the two colours checked below.
    FillRect(Rect{0, 4, 2, 5}, qd.gray); // row 4 of gray is 0x55: bit 1 at odd columns
    EXPECT_EQ(at(10, 9), 0);
    EXPECT_EQ(at(11, 9), 9);
    Point p{3, 4};
    // Adds the window's top-left (10, 5) to the point, and GlobalToLocal takes it off again.
    LocalToGlobal(p);
    EXPECT_EQ(p, (Point{13, 9}));
    GlobalToLocal(p);
    EXPECT_EQ(p, (Point{3, 4}));
    Dispose_Window(win);
    Screen_Stop();
}

TEST_F(Draw_World, OneBitWorldsTakeBlackAndWhite) {
    a_gworld_rec *mask = nullptr;
    ASSERT_EQ(New_GWorld(Rect{0, 0, 16, 2}, 1, nullptr, mask), 0);
    // The mask is the target until Pop_GWorld. Its bytes are then read straight from the map,
    // which has to happen before Dispose_GWorld.
    Push_GWorld(mask);
    EraseRect(Rect{0, 0, 16, 2}); // white: 1 bits
    PaintRect(Rect{3, 0, 5, 1});  // black: 0 bits
    Pop_GWorld();
    const uint8_t *row = PixMap_Row(mask->pix, 0);
    // Clearing pixels 3 and 4 of 11111111 leaves 11100111, which is 0xE7.
    EXPECT_EQ(row[0], 0xE7);
    EXPECT_EQ(row[1], 0xFF);
    EXPECT_EQ(PixMap_Row(mask->pix, 1)[0], 0xFF);
    Dispose_GWorld(mask);
}

TEST_F(Draw_World, RegionsPaintEraseAndFrame) {
    RgnHandle l = L_Rgn();
    PaintRgn(l);
    EXPECT_EQ(Count(INK), L_PIXELS);
    // (6, 6) lies in the bounding box of the L but not in the L, so painting the box would show
    // here.
    EXPECT_EQ(At(6, 6), BG);
    EXPECT_EQ(At(11, 11), INK);
    BackColor(INDEX_COLOR_CODE + 7);
    EraseRgn(l);
    EXPECT_EQ(Count(7), L_PIXELS);
    // The frame of the L with pen 1 is its outline; the bar's inside stays.
    Reset(BG);
    // The frame is the region less its inset by the pen width. Inset by 1, the bar keeps column 3
    // of rows 3 to 10, 8 pixels, and the foot adds columns 4 to 10 of row 10, 7 more. That leaves
    // 51 - 15 = 36 pixels of ink.
    FrameRgn(l);
    EXPECT_EQ(At(3, 5), BG);
    EXPECT_EQ(At(2, 5), INK);
    EXPECT_EQ(At(4, 5), INK);
    EXPECT_EQ(At(8, 10), BG);
    EXPECT_EQ(At(4, 10), BG); // the inner corner
    EXPECT_EQ(Count(INK), L_PIXELS - 8 - 7);
    // Wider than the foot is high: the foot is painted whole.
    Reset(BG);
    // An inset of 2 takes 4 pixels off each direction, more than the 3 that either arm is thick,
    // so no inside is left to spare.
    PenSize(2, 2);
    FrameRgn(l);
    EXPECT_EQ(At(8, 10), INK);
    EXPECT_EQ(Count(INK), L_PIXELS);
    // A region one pixel wide paints its bounding box.
    Reset(BG);
    RgnHandle thin = NewRgn();
    SetRectRgn(thin, 3, 2, 4, 10);
    FrameRgn(thin);
    EXPECT_EQ(Count(INK), 8);
    DisposeRgn(thin);
    DisposeRgn(l);
}

TEST_F(Draw_World, ClipLimitsEveryDrawingAndReadsBackAsItsBounds) {
    RgnHandle l = L_Rgn();
    SetClip(l);
    PaintRect(Rect{0, 0, 16, 16});
    EXPECT_EQ(Count(INK), L_PIXELS);
    // Inside the clip everything is ink already, so a clipped line changes nothing. Ink that
    // leaked outside would lower the count of BG below.
    PenSize(3, 3);
    MoveTo(0, 10);
    LineTo(15, 10);
    InvertRect(Rect{0, 0, 16, 16});
    EXPECT_EQ(Count(255), L_PIXELS); // inverted only inside the clip
    EXPECT_EQ(Count(BG), 256 - L_PIXELS);
    // GetClip hands back the bounding box of the clip, not its shape. Saving and restoring
    // therefore widens the L from 51 pixels to 10 x 10 = 100.
    RgnHandle got = NewRgn();
    GetClip(got);
    Rect box;
    Rgn_GetBounds(got, box);
    EXPECT_EQ(box, (Rect{2, 2, 12, 12}));
    EXPECT_TRUE(Is_Rgn_Rectangular(got));
    // Restoring what GetClip saved clips to the rectangle.
    SetClip(got);
    Reset(BG);
    PaintRect(Rect{0, 0, 16, 16});
    EXPECT_EQ(Count(INK), 100);
    ClipRect(Rect{0, 0, 16, 16});
    Reset(BG);
    PaintOval(Rect{0, 0, 16, 16});
    int whole = Count(INK);
    // The clip ends at column 8 and row 8, the middle of the 16 x 16 circle, so symmetry makes the
    // visible quarter a fourth of the whole.
    ClipRect(Rect{0, 0, 8, 8});
    Reset(BG);
    PaintOval(Rect{0, 0, 16, 16});
    EXPECT_EQ(Count(INK) * 4, whole); // one quarter of the circle
    // An empty clip lets nothing through, whereas a null clip, tried further down, sets no limit
    // at all.
    ClipRect(Rect{4, 4, 4, 9});
    Reset(BG);
    PaintRect(Rect{0, 0, 16, 16});
    EXPECT_EQ(Count(INK), 0);
    // With no clip set, GetClip gives the whole drawable area.
    DisposeRgn(theHDC->clip);
    theHDC->clip = nullptr;
    GetClip(got);
    Rgn_GetBounds(got, box);
    EXPECT_EQ(box, (Rect{0, 0, 16, 16}));
    DisposeRgn(got);
    DisposeRgn(l);
}

TEST_F(Draw_World, AccumulatingGathersOutlinesAndRefusesToPaint) {
    RgnHandle got = NewRgn();
    OpenRgn();
    FrameOval(Rect{1, 1, 9, 7});
    FrameRect(Rect{10, 10, 14, 13});
    MoveTo(2, 13); // a contour of lines round (2, 13, 6, 15)
    LineTo(6, 13);
    // The relative line runs down to (6, 15). The side from (2, 15) back to (2, 13) is not drawn,
    // since closing the region closes the contour.
    Line(0, 2);
    LineTo(2, 15);
    EXPECT_EQ(theHDC->pen_loc, (Point{2, 15}));
    EXPECT_EQ(Count(BG), 256); // nothing was drawn
    RgnHandle l = L_Rgn();
    // The plus sign turns each lambda into a plain function pointer, which gives the braced list
    // one element type. The calls on l stay outside the list, because a lambda that captures has
    // no such conversion.
    for (auto paint : {+[] {
                           PaintRect(Rect{0, 0, 2, 2});
                       },
                       +[] {
                           PaintOval(Rect{0, 0, 4, 4});
                       },
                       +[] {
                           EraseRect(Rect{0, 0, 2, 2});
                       },
                       +[] {
                           FillRect(Rect{0, 0, 2, 2}, qd.gray);
                       },
                       +[] {
                           InvertRect(Rect{0, 0, 2, 2});
                       },
                       +[] { DrawString("a"); }})
        EXPECT_INTERNAL_ERROR(paint());
    EXPECT_INTERNAL_ERROR(PaintRgn(l));
    EXPECT_INTERNAL_ERROR(EraseRgn(l));
    CloseRgn(got);
    EXPECT_EQ(theShadow->state, PAINTING);
    PaintRgn(got);
    std::vector<uint8_t> accumulated = Pixels();
    // A frame gathered into a region counts as its filled shape, so painting the oval, the
    // rectangle and the box of the contour gives the same picture.
    Reset(BG);
    PaintOval(Rect{1, 1, 9, 7});
    PaintRect(Rect{10, 10, 14, 13});
    PaintRect(Rect{2, 13, 6, 15});
    EXPECT_EQ(Pixels(), accumulated);
    // A polygon takes lines but no frames.
    OpenPoly();
    FrameRect(Rect{0, 0, 4, 4});
    ClosePoly();
    // ClosePoly leaves the polygon in accum_poly, so it has to be freed here.
    KillPoly(theShadow->accum_poly);
    DisposeRgn(got);
    DisposeRgn(l);
}

TEST_F(Draw_World, ScrollRectMovesInsideAndKeepsTheUncovered) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) Set(x, y, uint8_t(x + 16 * y));
    std::vector<uint8_t> before = Pixels();
    auto old = [&](int x, int y) { return before[size_t(y * 16 + x)]; };
    // Moving the contents 3 right and 2 up fills columns 5 to 9 of rows 3 to 6: (5, 3) takes the
    // old value of (2, 5), 82. The other 28 of the 48 pixels have no source inside r and keep
    // their values.
    Rect r{2, 3, 10, 9};
    ScrollRect(r, 3, -2, nullptr);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool moved_in = PtInRect(Point{int16_t(x), int16_t(y)}, r) &&
                            PtInRect(Point{int16_t(x - 3), int16_t(y + 2)}, r);
            ASSERT_EQ(At(x, y), moved_in ? old(x - 3, y + 2) : old(x, y)) << x << "," << y;
        }
    RgnHandle uncovered = NewRgn();
    // The pixels have moved once more by now, but the uncovered region follows from the rectangle
    // and the distance alone.
    ScrollRect(r, 3, -2, uncovered);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            Point p{int16_t(x), int16_t(y)};
            EXPECT_EQ(Rgn_Contains(uncovered, p.h, p.v),
                      PtInRect(p, r) && !PtInRect(Point{int16_t(x - 3), int16_t(y + 2)}, r))
                << x << "," << y;
        }
    DisposeRgn(uncovered);
}

} // namespace
} // namespace morvel
