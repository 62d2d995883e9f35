/*
 * Pins the integer trigonometry, rounding, rectangle, byte-order, sorting and random-number
 * helpers to exact results. Tables of inputs carry their expected outputs, and where a formula
 * exists the results are also swept against floating-point references. Some expected values are
 * conventions rather than mathematics, such as Sign(0) being -1, so a changed result here is
 * changed behaviour for callers. The random tests depend on order: each draw moves a seed on,
 * g_seed is global and is set to zero before use, and the other calls carry a local seed whose
 * final value is checked too.
 */
#include "graphics/Fast.h"
#include "graphics/Asm32.h"
#include "graphics/Quickdraw.h"
#include "support/Fixtures.h"

#include <cmath>
#include <cstring>

using namespace morvel;

namespace {
constexpr double PI = 3.14159265358979323846;

// Sine scaled so that 1.0 is 16384. std::lround rounds halves away from zero, so both signs round
// alike: 1 degree is 285.94 and gives 286, and -1 degree gives -286.
int32_t Reference_Sin(int32_t degrees) {
    return int32_t(std::lround(16384.0 * std::sin(degrees * PI / 180.0)));
}
int32_t Reference_Cos(int32_t degrees) {
    return int32_t(std::lround(16384.0 * std::cos(degrees * PI / 180.0)));
}
} // namespace

TEST(Fast, TablesMatchTheirFormulas) {
    for (int k = 0; k <= 90; ++k) {
        EXPECT_EQ(SinTable[k], Reference_Sin(k)) << k;
        // The tangent has no finite value at 90 degrees. The table ends in 32000 there, which
        // still lies above the entry for 89 degrees, 14666, so the values rise to the end.
        const int32_t tan_k =
            k == 90 ? 32000 : int32_t(std::lround(256.0 * std::tan(k * PI / 180)));
        EXPECT_EQ(TanTable[k], tan_k) << k;
    }
    // Index 0 is the leftmost bit: 0 gives 0x80 and 7 gives 0x01.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(g_single_bits_8[k], 0x80 >> k) << k;
    // The low 16 bits of the shifted pattern hold k ones from the left: 0 gives 0, 4 gives 0xF000
    // and 16 gives 0xFFFF.
    for (int k = 0; k <= 16; ++k) EXPECT_EQ(g_cum_bits_16[k], uint16_t(0xFFFF0000u >> k)) << k;
}

TEST(Fast, IntSinAndIntCosFollowTheRoundedCurveAtEveryAngle) {
    // Angles outside one turn are reduced first, for negative input as well. The 16-bit extremes
    // show it: -32768 is -8 degrees after adding 92 turns of 360, and 32767 is 7 degrees after
    // taking away 91.
    struct {
        int16_t degrees;
        int16_t sin, cos;
    } cases[] = {{30, 8192, 14189}, {60, 14189, 8192},      {-90, -16384, 0},
                 {180, 0, -16384},  {450, 16384, 0},        {-360, 0, 16384},
                 {-1, -286, 16382}, {-32768, -2280, 16225}, {32767, 1997, 16262}};
    for (auto c : cases) {
        EXPECT_EQ(IntSin(c.degrees), c.sin) << c.degrees;
        EXPECT_EQ(IntCos(c.degrees), c.cos) << c.degrees;
    }
    // Three full turns each way, so every degree is met in several turns and on both sides of
    // zero.
    for (int32_t d = -1080; d <= 1080; ++d) {
        ASSERT_EQ(IntSin(int16_t(d)), Reference_Sin(d)) << d;
        ASSERT_EQ(IntCos(int16_t(d)), Reference_Cos(d)) << d;
    }
}

TEST(Fast, SegmentAngleMeasuresCounterclockwiseWithVUp) {
    // Points are given as h, v, and v grows downward, so {0, -10} points straight up and measures
    // 90. A segment without length also reports 90. The pair {1, 58} and {1, 57} straddles the
    // last step: in 256ths the slopes are 14848 and 14592, on either side of TanTable[89], 14666,
    // so the angle changes from 270 to 271.
    struct {
        Point b;
        int16_t angle;
    } cases[] = {{{10, 0}, 0},
                 {{0, -10}, 90},
                 {{-10, 0}, 180},
                 {{0, 10}, 270},
                 {{10, -10}, 45},
                 {{-10, -10}, 135},
                 {{-10, 10}, 225},
                 {{10, 10}, 315},
                 {{0, 0}, 90},
                 {{1, 58}, 270},
                 {{1, 57}, 271},
                 {{-1000, 1}, 180},
                 // Just below the positive h axis the angle comes out as 360, not 0.
                 {{1000, 1}, 360}};
    for (auto c : cases) {
        EXPECT_EQ(SegmentAngle(Point{0, 0}, c.b), c.angle) << c.b.h << "," << c.b.v;
    }
    // Moving both ends together changes nothing.
    EXPECT_EQ(SegmentAngle(Point{-500, 300}, Point{-490, 290}), 45);
    // Everywhere else the table search lands within a degree of the true angle.
    for (int16_t h = -40; h <= 40; ++h) {
        for (int16_t v = -40; v <= 40; ++v) {
            if (h == 0 && v == 0) continue;
            // v is negated because atan2 expects it to grow upward.
            const double exact = std::atan2(-double(v), double(h)) * 180 / PI;
            // Adding 720 keeps the argument of fmod positive, and the fold below brings the
            // difference into -180 to 180. A result of 360 against an exact angle near 0 therefore
            // counts as a small error, not as a full turn.
            double diff = std::fmod(SegmentAngle(Point{0, 0}, Point{h, v}) - exact + 720, 360);
            if (diff > 180) diff -= 360;
            ASSERT_LE(std::fabs(diff), 1.0) << h << "," << v;
        }
    }
}

TEST(Fast, CalcOctantAtAndAcrossEachBoundary) {
    // Here N lies toward larger v, the opposite of the upward sense SegmentAngle uses. Equal
    // points give OCTANT_N. With dh = 256, E covers dv from -105 to 106, NE 107 to 618 and SE -106
    // to -617; the left side mirrors these limits.
    struct {
        Point b;
        a_octant octant;
    } cases[] = {
        {{10, 0}, OCTANT_E},
        {{0, 10}, OCTANT_N},
        {{0, -10}, OCTANT_S},
        {{-10, 10}, OCTANT_NW},
        {{10, 10}, OCTANT_NE},
        {{-10, 0}, OCTANT_W},
        {{0, 0}, OCTANT_N},
        {{-10, -10}, OCTANT_SW},
        {{10, -10}, OCTANT_SE},
        // dh = 256 makes t = dv: the boundaries are exclusive on the rightward side...
        {{256, 618}, OCTANT_NE},
        {{256, 619}, OCTANT_N},
        {{256, 106}, OCTANT_E},
        {{256, 107}, OCTANT_NE},
        {{256, -105}, OCTANT_E},
        {{256, -106}, OCTANT_SE},
        {{256, -617}, OCTANT_SE},
        {{256, -618}, OCTANT_S},
        // ... and t = -dv to the left.
        {{-256, 618}, OCTANT_NW},
        {{-256, 619}, OCTANT_N},
        {{-256, 106}, OCTANT_W},
        {{-256, 107}, OCTANT_NW},
        {{-256, -105}, OCTANT_W},
        {{-256, -106}, OCTANT_SW},
        {{-256, -617}, OCTANT_SW},
        {{-256, -618}, OCTANT_S},
    };
    for (auto c : cases) {
        EXPECT_EQ(CalcOctant(Point{0, 0}, c.b), c.octant) << c.b.h << "," << c.b.v;
    }
}

TEST(Fast, RoundingHelpers) {
    // RoundDown goes toward minus infinity, while RoundUp goes away from zero, so both turn -1 by
    // 8 into -8. RoundNearest sends halves away from zero: 4 gives 8 and -4 gives -8, but -3 gives
    // 0. Exact multiples stay as they are.
    struct {
        int16_t n, interval, down, up, nearest;
    } cases[] = {
        {-1, 8, -8, -8, 0},  {7, 8, 0, 8, 8},         {1, 8, 0, 8, 0},    {4, 8, 0, 8, 8},
        {-4, 8, -8, -8, -8}, {3, 8, 0, 8, 0},         {-3, 8, -8, -8, 0}, {8, 8, 8, 8, 8},
        {-8, 8, -8, -8, -8}, {-9, 8, -16, -16, -8},   {0, 8, 0, 0, 0},    {-5, 1, -5, -5, -5},
        {12, 8, 8, 16, 16},  {-12, 8, -16, -16, -16}, {5, 3, 3, 6, 6},    {-5, 3, -6, -6, -6},
    };
    for (auto c : cases) {
        EXPECT_EQ(RoundDown(c.n, c.interval), c.down) << c.n << " by " << c.interval;
        EXPECT_EQ(RoundUp(c.n, c.interval), c.up) << c.n << " by " << c.interval;
        EXPECT_EQ(RoundNearest(c.n, c.interval), c.nearest) << c.n << " by " << c.interval;
    }
}

TEST(Fast, ScalarHelpers) {
    // Zero counts as negative: there is no third result for it.
    EXPECT_EQ(Sign(0), -1);
    EXPECT_EQ(Sign(1), 1);
    EXPECT_EQ(Sign(-7), -1);
    EXPECT_EQ(Min(-3, 2), -3);
    EXPECT_EQ(Max(-3, 2), 2);
    struct {
        uint32_t b, a, result;
    } subs[] = {{3, 5, 2}, {5, 3, 0}, {5, 5, 0}, {1, 0xFFFFFFFF, 0xFFFFFFFE}};
    for (auto s : subs) {
        uint32_t a = s.a;
        // The first argument is taken from the second, which is changed in place. The result stops
        // at 0 where an unsigned subtraction would wrap: 3 - 5 gives 0, not 0xFFFFFFFE.
        Subtract_Guarded(s.b, a);
        EXPECT_EQ(a, s.result) << s.a << " - " << s.b;
    }
    // Only the two ends trade places; the neighbours 1 and 254 check that the rest is not
    // mirrored.
    EXPECT_EQ(Swap_Index_0_255(0), 255);
    EXPECT_EQ(Swap_Index_0_255(255), 0);
    EXPECT_EQ(Swap_Index_0_255(1), 1);
    EXPECT_EQ(Swap_Index_0_255(254), 254);
}

TEST(Fast, Asm32FractionKeepsTheWholeProduct) {
    // The product aa * bb needs more than 16 bits before it is divided: 300 * 300 is 90000, and
    // over 100 that is 900. The quotient is cut toward zero, so -7 / 2 gives -3 for either
    // placement of the sign.
    struct {
        int16_t aa, bb, cc, q;
    } cases[] = {{100, 50, 100, 50}, {300, 300, 100, 900}, {32767, 32767, 32767, 32767},
                 {-7, 1, 2, -3},     {7, -1, 2, -3},       {-32768, 2, 4, -16384},
                 {3, 5, -4, -3}};
    for (auto c : cases) EXPECT_EQ(Asm32_Fraction(c.aa, c.bb, c.cc), c.q);
}

TEST(Fast, LongSqrt) {
    // Zero and negative input come back unchanged. The result is not always the nearest integer: 2
    // gives 2 although its root is 1.41. The largest input gives 46341, whose own square no longer
    // fits in 32 signed bits.
    struct {
        int32_t n, root;
    } cases[] = {{1, 1},
                 {2, 2},
                 {3, 2},
                 {8, 3},
                 {15, 4},
                 {24, 5},
                 {99, 10},
                 {0, 0},
                 {-5, -5},
                 {2147395600, 46340},
                 {2147483647, 46341}};
    for (auto c : cases) EXPECT_EQ(LongSqrt(c.n), c.root) << c.n;
    // Exact on squares, and never more than one away from the true root beside them.
    for (int32_t k = 1; k <= 46340; ++k) {
        // 46340 is the last k whose square fits in int32_t, which is why the loop stops there;
        // adding 1 to that square still fits.
        const int32_t sq = k * k;
        ASSERT_EQ(LongSqrt(sq), k);
        for (int32_t n : {sq - 1, sq + 1}) {
            ASSERT_LE(std::fabs(LongSqrt(n) - std::sqrt(double(n))), 1.0) << n;
        }
    }
    EXPECT_EQ(Point2PointDistance(Point{1, 2}, Point{4, 6}), 5);
    // The squared distance is 1000000, far beyond 16 bits, although both points hold small
    // coordinates.
    EXPECT_EQ(Point2PointDistance(Point{-300, 0}, Point{300, 800}), 1000);
}

TEST(Fast, InterpolateTruncatesAndExtrapolates) {
    // Computes c + (in - a) * (d - c) / (b - a), cutting the quotient toward zero: 5 in 0..10 onto
    // 0..3 is 1.5 and gives 1, and -5 gives -1. Input outside a..b extends the line. When a equals
    // b there is nothing to divide by, and d is returned, as in the row giving 99.
    struct {
        int16_t in, a, b, c, d, out;
    } cases[] = {{5, 0, 10, 0, 3, 1},
                 {-5, 0, 10, 0, 3, -1},
                 {20, 0, 10, 0, 3, 6},
                 {7, 4, 4, 10, 99, 99},
                 {5, 0, 10, 3, 0, 2},
                 {5, 5, 40, 10, 80, 10},
                 {20, 5, 40, 10, 80, 40},
                 {40, 5, 40, 10, 80, 80},
                 // The product passes 16 bits.
                 {200, 0, 400, 0, 30000, 15000}};
    for (auto c : cases) {
        // No row expects -999, so a call that leaves its output unwritten fails.
        int16_t out = -999;
        Interpolate(c.in, c.a, c.b, c.c, c.d, out);
        EXPECT_EQ(out, c.out) << c.in << " in " << c.a << ".." << c.b;
    }
}

TEST(Fast, InterpolateRoundedClampsAndRounds) {
    // Unlike Interpolate, input outside a..b gives the nearer end, and the result is rounded: 0.3
    // gives 0, 0.6 gives 1 and 1.5 gives 2. On the falling range 3..0 the middle is also 1.5 and
    // also gives 2.
    struct {
        int16_t in, a, b, c, d, out;
    } cases[] = {{5, 0, 10, 0, 3, 2}, {-1, 0, 10, 0, 3, 0}, {11, 0, 10, 0, 3, 3},
                 {0, 0, 10, 5, 9, 5}, {10, 0, 10, 5, 9, 9}, {1, 0, 10, 0, 3, 0},
                 {2, 0, 10, 0, 3, 1}, {5, 0, 10, 3, 0, 2},  {200, 0, 400, 0, 30001, 15001}};
    for (auto c : cases) {
        int16_t out = -999;
        Interpolate_Rounded(c.in, c.a, c.b, c.c, c.d, out);
        EXPECT_EQ(out, c.out) << c.in << " in " << c.a << ".." << c.b;
    }
}

TEST(Fast, RectangleHelpers) {
    const Rect r{-3, 2, 7, 10};
    Point p{};
    RectSize(r, p);
    EXPECT_EQ(p, (Point{10, 8}));
    // The area passes the 16-bit range that the coordinates themselves fit in.
    EXPECT_EQ(RectArea(Rect{0, 0, 300, 200}), 60000);
    // The halved sum truncates toward zero, not down.
    RectCenter(Rect{-3, -5, 0, 0}, p);
    EXPECT_EQ(p, (Point{-1, -2}));
    EXPECT_TRUE(EqualRectSize(r, Rect{0, 0, 10, 8}));
    EXPECT_FALSE(EqualRectSize(r, Rect{0, 0, 10, 9}));

    Rect out{};
    SetRect2(out, 5, 6, 10, 20);
    EXPECT_EQ(out, (Rect{5, 6, 15, 26}));
    // Half of each size is subtracted first and the full size then added, so an odd width puts its
    // extra pixel on the right: 5 gives -2 to 3.
    SetRectCenter(out, 0, 0, 5, 4);
    EXPECT_EQ(out, (Rect{-2, -2, 3, 2}));
    // Swapped corners are put in order, each axis on its own.
    SetRectFix(out, 9, 1, 2, 8);
    EXPECT_EQ(out, (Rect{2, 1, 9, 8}));

    // An empty or inverted input adds nothing to the union, so the other rectangle comes back
    // whole. If both are empty, the second one is the result.
    struct {
        Rect a, b, c;
    } unions[] = {{{0, 0, 0, 0}, {1, 1, 5, 5}, {1, 1, 5, 5}},
                  {{1, 1, 5, 5}, {9, 9, 3, 3}, {1, 1, 5, 5}},
                  {{1, 1, 5, 5}, {-2, 3, 0, 8}, {-2, 1, 5, 8}},
                  {{4, 4, 4, 9}, {7, 7, 7, 7}, {7, 7, 7, 7}}};
    for (auto u : unions) {
        UnionRect2(u.a, u.b, out);
        EXPECT_EQ(out, u.c);
    }
}

TEST(Fast, ReductionFitsWithoutEnlarging) {
    // The smaller of the two scales wins, as num over den, and a destination larger than the
    // source gives 1/1. The indent is taken off each destination size once: 60 - 10 = 50 over 100.
    // An exact fit stays 100/100 and is not reduced.
    struct {
        Point src, dst;
        int16_t indent;
        int16_t num, den;
    } cases[] = {{{100, 50}, {300, 300}, 0, 1, 1},
                 {{100, 50}, {50, 50}, 0, 50, 100},
                 {{50, 100}, {50, 50}, 0, 50, 100},
                 {{100, 100}, {60, 60}, 10, 50, 100},
                 {{200, 100}, {100, 40}, 0, 40, 100},
                 {{100, 100}, {100, 100}, 0, 100, 100},
                 // Equal scales written differently: the horizontal one is kept.
                 {{100, 50}, {60, 35}, 10, 50, 100}};
    for (auto c : cases) {
        const a_ratio r = Calc_Reduction(c.src, c.dst, c.indent);
        EXPECT_EQ(r.num, c.num) << c.src.h << "x" << c.src.v << " into " << c.dst.h;
        EXPECT_EQ(r.den, c.den) << c.src.h << "x" << c.src.v << " into " << c.dst.h;
    }
    Point out{};
    // Sizes are cut, not rounded: 51 * 50 / 100 is 25.5 and gives 25.
    Apply_Reduction(Point{100, 51}, a_ratio{50, 100}, out);
    EXPECT_EQ(out, (Point{50, 25}));
}

TEST(Fast, QuickdrawRectangleBasics) {
    struct {
        Rect a, b;
        bool meet;
        Rect sect;
    } sects[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, true, {5, 5, 10, 10}},
        {{0, 0, 5, 5}, {5, 0, 10, 5}, false, {0, 0, 0, 0}},
        {{5, 0, 10, 5}, {0, 0, 5, 5}, false, {0, 0, 0, 0}},
        {{0, 0, 5, 5}, {0, 5, 5, 9}, false, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},
        // A shared left edge never counts as disjoint, even for an empty input.
        {{3, 0, 3, 5}, {3, 0, 10, 5}, true, {3, 0, 3, 5}},
    };
    for (auto s : sects) {
        // Starts as something other than zeros, so the disjoint rows show that the result is
        // cleared as well as reported.
        Rect dst{1, 1, 1, 1};
        EXPECT_EQ(SectRect(s.a, s.b, dst), s.meet);
        EXPECT_EQ(dst, s.sect);
        // The result may overwrite a source.
        Rect alias = s.a;
        SectRect(alias, s.b, alias);
        EXPECT_EQ(alias, s.sect);
    }
    Rect u = {0, 0, 0, 0};
    // UnionRect differs from UnionRect2 here: the empty rectangle at the origin still stretches
    // the result to 0, 0.
    UnionRect(u, Rect{2, 3, 4, 5}, u);
    EXPECT_EQ(u, (Rect{0, 0, 4, 5}));

    Rect r{};
    SetRect(r, 9, 8, 1, 2);
    EXPECT_EQ(r, (Rect{9, 8, 1, 2}));
    EXPECT_TRUE(EmptyRect(r));
    EXPECT_TRUE(EmptyRect(Rect{0, 0, 5, 0}));
    EXPECT_FALSE(EmptyRect(Rect{0, 0, 1, 1}));
    r = Rect{0, 0, 10, 10};
    OffsetRect(r, -2, 3);
    EXPECT_EQ(r, (Rect{-2, 3, 8, 13}));
    // A negative inset grows the rectangle: v goes from 3..13 to 1..15 while h shrinks.
    InsetRect(r, 1, -2);
    EXPECT_EQ(r, (Rect{-1, 1, 7, 15}));
    EXPECT_TRUE(EqualRect(r, Rect{-1, 1, 7, 15}));
    EXPECT_FALSE(EqualPt(Point{1, 2}, Point{2, 1}));
    // The left and top edges belong to the rectangle, the right and bottom ones do not.
    const Rect box{0, 0, 4, 3};
    EXPECT_TRUE(PtInRect(Point{0, 0}, box));
    EXPECT_TRUE(PtInRect(Point{3, 2}, box));
    EXPECT_FALSE(PtInRect(Point{4, 2}, box));
    EXPECT_FALSE(PtInRect(Point{3, 3}, box));
    EXPECT_FALSE(PtInRect(Point{-1, 0}, box));
}

TEST(Fast, ByteOrder) {
    // The Motorola calls reverse the bytes and IntelCard32 changes nothing, so these values hold
    // for a little-endian host.
    EXPECT_EQ(MotorolaCard16(0x1234), 0x3412);
    EXPECT_EQ(MotorolaInt16(int16_t(0x80FF)), int16_t(0xFF80));
    EXPECT_EQ(MotorolaCard32(0x12345678u), 0x78563412u);
    EXPECT_EQ(MotorolaInt32(int32_t(0x800000FFu)), int32_t(0xFF000080u));
    EXPECT_EQ(IntelCard32(0x12345678u), 0x12345678u);

    const uint8_t external[4] = {0x00, 0x0A, 0x00, 0x14}; // big-endian v = 10, h = 20
    Point stored{};
    std::memcpy(&stored, external, sizeof stored);
    Point p{};
    MotorolaPoint(stored, p);
    EXPECT_EQ(p, (Point{20, 10}));
    Point back{};
    // The same call converts in both directions, since reversing twice restores the value.
    MotorolaPoint(p, back);
    EXPECT_EQ(std::memcmp(&back, external, sizeof back), 0);
    IntelPoint(p, back);
    EXPECT_EQ(back, p);
}

TEST(Fast, CompareBytesIsUnsignedAndFirstDifferenceDecides) {
    // The length decides what is compared: "abx" and "aby" are equal over two bytes, and a length
    // of 0 is always equal. The byte 0x80 ranks above 0x7F, which a signed char comparison would
    // turn round.
    struct {
        const char *a, *b;
        int32_t len;
        int16_t result;
    } cases[] = {{"abc", "abc", 3, 0}, {"abd", "abc", 3, 1}, {"abc", "abd", 3, -1},
                 {"axa", "aaz", 3, 1}, {"abx", "aby", 2, 0}, {"\x80", "\x7F", 1, 1},
                 {"a", "b", 0, 0}};
    for (auto c : cases) EXPECT_EQ(CompareBytes(c.a, c.b, c.len), c.result) << c.a << c.b;
}

TEST(Fast, SortArrayByChunks) {
    // Two-byte chunks are little-endian words: 0x0201 sorts after 0x0102.
    uint8_t words[] = {0x01, 0x02, 0x02, 0x01, 0x00, 0x03, 0xFF, 0x00};
    // The arguments after the array are record size, chunk size and record count.
    SortArray(true, words, 2, 2, 4);
    const uint8_t words_up[] = {0xFF, 0x00, 0x02, 0x01, 0x01, 0x02, 0x00, 0x03};
    EXPECT_EQ(std::memcmp(words, words_up, sizeof words), 0);

    // Compared byte by byte the same records sort the other way round.
    uint8_t bytes[] = {0x01, 0x02, 0x02, 0x01, 0x00, 0x03, 0xFF, 0x00};
    SortArray(true, bytes, 2, 1, 4);
    const uint8_t bytes_up[] = {0x00, 0x03, 0x01, 0x02, 0x02, 0x01, 0xFF, 0x00};
    EXPECT_EQ(std::memcmp(bytes, bytes_up, sizeof bytes), 0);

    // Four-byte chunks compare unsigned; a three-byte record is one short chunk.
    uint32_t longs[] = {0x7FFFFFFF, 0x80000000, 1, 0xFFFFFFFF};
    SortArray(false, longs, 4, 4, 4);
    const uint32_t longs_down[] = {0xFFFFFFFF, 0x80000000, 0x7FFFFFFF, 1};
    EXPECT_EQ(std::memcmp(longs, longs_down, sizeof longs), 0);
    uint8_t triples[] = {1, 0, 2, 2, 0, 1};
    // Read low byte first, the records are 0x020001 and 0x010002, so the second one comes first.
    // Comparing single bytes would leave them in place.
    SortArray(true, triples, 3, 4, 2);
    const uint8_t triples_up[] = {2, 0, 1, 1, 0, 2};
    EXPECT_EQ(std::memcmp(triples, triples_up, sizeof triples), 0);

    // The largest record the sort takes, and one byte more.
    static uint8_t big[2 * 502];
    // Only the first record is nonzero, so an ascending sort must move its 9 to offset 501, the
    // start of the second.
    big[0] = 9;
    SortArray(true, big, 501, 1, 2);
    EXPECT_EQ(big[501], 9);
    EXPECT_INTERNAL_ERROR(SortArray(true, big, 502, 1, 2));
    // A chunk size of zero is refused in the same way as an oversized record.
    EXPECT_INTERNAL_ERROR(SortArray(true, big, 4, 0, 2));
}

TEST(Fast, CongruentialSequenceFromZero) {
    uint16_t seed = 0;
    // RandomCard returns the new seed itself, so the last value and the final seed agree.
    const uint16_t expected[] = {13849, 48742, 31223, 17180, 13925};
    for (uint16_t e : expected) EXPECT_EQ(RandomCard(seed), e);
    EXPECT_EQ(seed, 13925);

    g_seed = 0;
    // A range of one value needs no draw and leaves g_seed alone.
    EXPECT_EQ(RandomRange(5, 5), 5);
    EXPECT_EQ(g_seed, 0);
    // The draw is scaled into the range by its high part: 13849 * 100 / 65536 is 21.1, giving 21.
    EXPECT_EQ(RandomRange(0, 99), 21);
    EXPECT_EQ(g_seed, 13849);
    Fast_Init();
    EXPECT_EQ(g_seed, 0);

    // A negative range: the span is sign-extended, the seed unsigned.
    seed = 0;
    // The span is 101 values: 13849 * 101 / 65536 is 21, and -50 + 21 = -29. The second draw,
    // 48742, would be negative as a signed 16-bit number and fall below the range.
    const int16_t around_zero[] = {-29, 25, -2, -24, -29, 44};
    for (int16_t e : around_zero) EXPECT_EQ(RandomRangeS(seed, -50, 50), e);
    EXPECT_EQ(seed, 61346);

    // Both ends are reached and nothing falls outside.
    bool seen_min = false, seen_max = false;
    for (int i = 0; i < 2000; ++i) {
        const int16_t v = RandomRangeS(seed, -3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 4);
        seen_min = seen_min || v == -3;
        seen_max = seen_max || v == 4;
    }
    EXPECT_TRUE(seen_min && seen_max);
}

TEST(Fast, RandomPointSequenceStaysInTheDisc) {
    // The final seed also pins how many draws the points consume; one draw more or less would
    // shift every later result from the same seed. The point {3, -4} lies exactly on radius 5, so
    // the rim is part of the disc.
    struct {
        int16_t spread, radius;
        Point first[6];
        uint16_t seed_after;
    } cases[] = {{3, 10, {{-4, 3}, {0, 1}, {5, -1}, {0, -4}, {-1, 2}, {4, 0}}, 49404},
                 {1, 5, {{-3, 3}, {0, -3}, {3, 0}, {0, -2}, {-2, 4}, {3, -4}}, 10966}};
    for (auto c : cases) {
        uint16_t seed = 0;
        for (Point e : c.first) {
            Point p{};
            RandomPoint(seed, c.spread, c.radius, p);
            EXPECT_EQ(p, e) << "spread " << c.spread;
        }
        EXPECT_EQ(seed, c.seed_after);
    }
    // Larger spreads average more draws, so the points gather toward the centre.
    int32_t spread_sum[2] = {0, 0};
    // Both runs start from seed 7 and differ only in the spread, 1 and then 6.
    for (int k = 0; k < 2; ++k) {
        uint16_t seed = 7;
        for (int i = 0; i < 500; ++i) {
            Point p{};
            RandomPoint(seed, k == 0 ? 1 : 6, 40, p);
            ASSERT_LE(p.h * p.h + p.v * p.v, 1600);
            spread_sum[k] += p.h * p.h + p.v * p.v;
        }
    }
    // Both sums cover 500 points, so comparing them compares mean squared distances; the wider
    // spread must bring it below half.
    EXPECT_LT(spread_sum[1] * 2, spread_sum[0]);
}
