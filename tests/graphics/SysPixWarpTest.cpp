// The warps: bends, slants, rotation, darkening and colour shifts, on small maps whose pixels
// name their source position (Code) so that every moved pixel can be checked.
#include "graphics/Fast.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"

#include "graphics/PixFixture.h"
#include "support/Fixtures.h"

#include <vector>

using namespace morvel;
using namespace morvel::test;

namespace {

// The output of a line-shifting warp: pixel (c, r) of a Code picture w x h moved by off[r]
// across, or by off[c] down, on a white map grown by grow.
Rows Expected_Shift(int w, int h, bool across, int grow, const std::vector<int> &off) {
    int ow = across ? w + grow : w, oh = across ? h : h + grow;
    Rows out(size_t(oh), std::vector<int>(size_t(ow), 255));
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            if (across)
                out[size_t(r)][size_t(c + off[size_t(r)])] = Code(c, r);
            else
                out[size_t(r + off[size_t(c)])][size_t(c)] = Code(c, r);
        }
    return out;
}

struct Warped {
    PixMap out = New_Empty_PixMap(8, nullptr);
    ~Warped() { Dispose_PixMap(out); }
    Rows Get() const {
        Rows rows;
        for (int16_t y = out.bounds.top; y < out.bounds.bottom; ++y) {
            const uint8_t *row = PixMap_Row(out, y);
            rows.emplace_back(row, row + Rect_Width(out.bounds));
        }
        return rows;
    }
};

} // namespace

TEST(Warp, ZeroBendOrSlantHandsTheInputOver) {
    using a_warp = void (*)(int16_t, PixMap &, PixMap &);
    for (a_warp warp : {a_warp(PixMap8_BendX), a_warp(PixMap8_BendY), a_warp(PixMap8_SkewX),
                        a_warp(PixMap8_SkewY)}) {
        // 1 % of 10 pixels is no pixel at all, as is 0 %.
        for (int16_t percent : {0, 1, -9}) {
            PixMap in = New_PixMap({3, 2, 13, 6}, 8, nullptr);
            uint8_t *memory = in.baseAddr;
            Warped w;
            warp(percent, in, w.out);
            EXPECT_EQ(in.baseAddr, nullptr);
            EXPECT_EQ(w.out.baseAddr, memory);
            EXPECT_EQ(w.out.bounds, (Rect{3, 2, 13, 6}));
        }
    }
}

TEST(Warp, BendsBowAlongAParabola) {
    // 10 x 10, bend 50: 5 pixels at the middle row, none at the first.
    const std::vector<int> bow{0, 2, 4, 5, 5, 5, 5, 5, 4, 2};
    std::vector<int> back;
    for (int o : bow) back.push_back(5 - o);
    struct {
        void (*warp)(int16_t, PixMap &, PixMap &);
        bool across;
        int16_t bend;
        const std::vector<int> &off;
    } cases[] = {{PixMap8_BendX, true, 50, bow},
                 {PixMap8_BendX, true, -50, back},
                 {PixMap8_BendY, false, 50, bow},
                 {PixMap8_BendY, false, -50, back}};
    for (const auto &c : cases) {
        Map in({0, 0, 10, 10}, 8, Code);
        Warped w;
        c.warp(c.bend, in.pix, w.out);
        EXPECT_EQ(w.Get(), Expected_Shift(10, 10, c.across, 5, c.off))
            << (c.across ? "BendX " : "BendY ") << c.bend;
    }
}

TEST(Warp, SlantsMoveOneEdgeFurthest) {
    std::vector<int> top, bottom;
    for (int y = 0; y < 10; ++y) {
        top.push_back(20 - 2 * y);
        bottom.push_back(2 * y);
    }
    // 20 x 10 at 100 %: the larger side, 20 pixels; top row 20, bottom row 2.
    Map in({0, 0, 20, 10}, 8, Code);
    Warped w;
    PixMap8_SkewX(100, in.pix, w.out);
    EXPECT_EQ(w.Get(), Expected_Shift(20, 10, true, 20, top));
    Map in2({0, 0, 20, 10}, 8, Code);
    PixMap8_SkewX(-100, in2.pix, w.out);
    EXPECT_EQ(w.Get(), Expected_Shift(20, 10, true, 20, bottom));

    // 10 wide, 4 high at -50 % down: the right column moves furthest.
    std::vector<int> right;
    for (int x = 0; x < 10; ++x) right.push_back(x / 2);
    Map in3({0, 0, 10, 4}, 8, Code);
    PixMap8_SkewY(-50, in3.pix, w.out);
    EXPECT_EQ(w.Get(), Expected_Shift(10, 4, false, 5, right));
}

TEST(Warp, WideSlantTakesItsProductIn32Bits) {
    Map in({0, 0, 400, 100}, 8, Filled(7));
    Warped w;
    PixMap8_SkewY(100, in.pix, w.out);
    ASSERT_EQ(w.out.bounds, (Rect{0, 0, 400, 500}));
    auto at = [&](int x, int y) { return int(PixMap_Row(w.out, int16_t(y))[x]); };
    // Column 0 starts 400 down, the last column 1 down.
    EXPECT_EQ(at(0, 399), 255);
    EXPECT_EQ(at(0, 400), 7);
    EXPECT_EQ(at(0, 499), 7);
    EXPECT_EQ(at(399, 0), 255);
    EXPECT_EQ(at(399, 1), 7);
    EXPECT_EQ(at(399, 100), 7);
    EXPECT_EQ(at(399, 101), 255);
}

TEST(Warp, QuarterTurnsAreExact) {
    // 3 x 2: a positive angle turns counter-clockwise on screen, so (x, y) goes to (y, 2 - x).
    Map in({5, 7, 8, 9}, 8, [](int x, int y) { return Code(x - 5, y - 7); });
    Warped w;
    PixMap8_Rotate(90, in.pix, w.out);
    EXPECT_EQ(w.out.bounds, (Rect{0, 0, 2, 3}));
    EXPECT_EQ(w.Get(),
              (Rows{{Code(2, 0), Code(2, 1)}, {Code(1, 0), Code(1, 1)}, {Code(0, 0), Code(0, 1)}}));
    PixMap8_Rotate(-90, in.pix, w.out);
    EXPECT_EQ(w.Get(),
              (Rows{{Code(0, 1), Code(0, 0)}, {Code(1, 1), Code(1, 0)}, {Code(2, 1), Code(2, 0)}}));
    PixMap8_Rotate(180, in.pix, w.out);
    EXPECT_EQ(w.out.bounds, in.pix.bounds);
    EXPECT_EQ(w.Get(),
              (Rows{{Code(2, 1), Code(1, 1), Code(0, 1)}, {Code(2, 0), Code(1, 0), Code(0, 0)}}));
    // A whole turn, by the copy (360) and by the general loop (-360), gives the picture back.
    for (int16_t angle : {0, 360, -360}) {
        PixMap8_Rotate(angle, in.pix, w.out);
        EXPECT_EQ(w.Get(), in.Rows()) << angle;
    }
}

TEST(Warp, TurnedPictureFillsItsBoundingBox) {
    // 10 x 10 at 45 degrees: (10 x 11585 x 2 + 0x2000) div 0x4000 = 14 a side; the corners of
    // the box lie outside the turned square and stay white, its middle is the picture's.
    Map in({0, 0, 10, 10}, 8, Filled(40));
    Warped w;
    PixMap8_Rotate(45, in.pix, w.out);
    ASSERT_EQ(w.out.bounds, (Rect{0, 0, 14, 14}));
    Rows rows = w.Get();
    for (auto [x, y] : {std::pair{0, 0}, {13, 0}, {0, 13}, {13, 13}}) EXPECT_EQ(rows[y][x], 255);
    for (int i = 4; i < 10; ++i) EXPECT_EQ(rows[size_t(i)][size_t(i)], 40) << i;
    Map mask({0, 0, 8, 8}, 1);
    EXPECT_INTERNAL_ERROR(PixMap8_Rotate(30, mask.pix, w.out));
}

TEST(Warp, ColourShiftWrapsAndKeepsWhite) {
    const int row[5] = {0, 5, 250, 254, 255};
    Map m({0, 0, 5, 1}, 8, [&](int x, int) { return row[x]; });
    PixMap8_ColorShift(m.pix, 10);
    EXPECT_EQ(m.Rows(), (Rows{{10, 15, 4, 8, 255}}));
    PixMap8_ColorShift(m.pix, -10);
    EXPECT_EQ(m.Rows(), (Rows{{0, 5, 250, 254, 255}}));
    PixMap8_ColorShift(m.pix, 0);
    EXPECT_EQ(m.Rows(), (Rows{{0, 5, 250, 254, 255}}));
    EXPECT_INTERNAL_ERROR(PixMap8_ColorShift(m.pix, 129));
    EXPECT_INTERNAL_ERROR(PixMap8_ColorShift(m.pix, -129));
}

namespace {

// The main palette as a grey ramp (entry i is i, i, i), restored afterwards.
struct Grey_Palette {
    a_8_to_32_mapping saved;
    Grey_Palette() {
        std::copy(std::begin(g_video.main_colors32), std::end(g_video.main_colors32), saved);
        for (int i = 0; i < 256; ++i)
            g_video.main_colors32[i] = a_pixel32{uint8_t(i), uint8_t(i), uint8_t(i), 0};
    }
    ~Grey_Palette() { std::copy(std::begin(saved), std::end(saved), g_video.main_colors32); }
};

} // namespace

TEST(Warp, DarknessScalesEachColourAndKeepsWhite) {
    Grey_Palette grey;
    const int row[6] = {0, 9, 100, 170, 200, 255};
    struct {
        int16_t factor;
        Rows want;
    } cases[] = {
        {100, {{0, 9, 100, 170, 200, 255}}},
        {50, {{0, 4, 50, 85, 100, 255}}},     // c x 50 div 100
        {150, {{0, 13, 150, 255, 255, 255}}}, // capped at 255
        {0, {{0, 0, 0, 0, 0, 0}}},            // black, white included
    };
    for (const auto &c : cases) {
        Map m({0, 0, 6, 1}, 8, [&](int x, int) { return row[x]; });
        PixMap8_Darkness(m.pix, c.factor, g_video.main_colors32);
        EXPECT_EQ(m.Rows(), c.want) << c.factor;
    }
}
