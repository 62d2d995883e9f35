// The pixel-level transfer workers: modes, clipping at the edges, scaling and overlapping moves.
#include "graphics/Asm32.h"

#include "graphics/PixFixture.h"
#include "support/Fixtures.h"

using namespace morvel;
using namespace morvel::test;

namespace {
auto Coded = [](int x, int y) { return Code(x, y); };
} // namespace

// Builds a fresh source and destination per case, makes one Asm32_Blt88 call and compares the
// whole destination map, so a write outside the expected pixels shows up as a lost 200. Rectangles
// are in the coordinates of their own map. In the first case the destination rectangle starts 3
// columns left of its map and 2 rows above it, so the first visible pixel is source (3, 2), coded
// 36.
TEST(Asm32_Blt88, TransferTable) {
    // Where the sizes are not an exact half or quarter, offset i in the destination rectangle
    // shows source offset i * source size / destination size, rounded down: 3 columns to 7 give 0,
    // 0, 0, 1, 1, 2, 2 and 5 to 3 give 0, 1, 3. Offsets count from the uncut rectangle: with 4
    // rows to 8 starting at -3, map row 0 is offset 3 and shows source row 3 * 4 / 8 = 1.
    struct {
        const char *what;
        Rect src_bounds, src_rect, dst_bounds, dst_rect;
        // Besides deciding how white is treated, the mode moves the sampling point when halving:
        // from 4x4 to 2x2, mode 0 reads source (1, 1) for the first pixel and mode 17 reads (0,
        // 0).
        int16_t mode;
        Rows want; // the whole destination map, which starts all 200
    } cases[] = {
        {"destination starting at (-3,-2) of its map keeps the overlap",
         {0, 0, 8, 8},
         {0, 0, 6, 5},
         {10, 20, 14, 24},
         {7, 18, 13, 23},
         0,
         {{36, 37, 38, 200}, {52, 53, 54, 200}, {68, 69, 70, 200}, {200, 200, 200, 200}}},
        {"a source rectangle away from its map's origin",
         {-2, -1, 6, 5},
         {-1, 0, 1, 2},
         {0, 0, 2, 2},
         {0, 0, 2, 2},
         0,
         {{Code(1, 1), Code(2, 1)}, {Code(1, 2), Code(2, 2)}}},
        {"half takes the bottom-right pixel of each 2x2 block",
         {0, 0, 4, 4},
         {0, 0, 4, 4},
         {0, 0, 2, 2},
         {0, 0, 2, 2},
         0,
         {{Code(1, 1), Code(3, 1)}, {Code(1, 3), Code(3, 3)}}},
        {"half in mode 17 samples the top-left",
         {0, 0, 4, 4},
         {0, 0, 4, 4},
         {0, 0, 2, 2},
         {0, 0, 2, 2},
         17,
         {{Code(0, 0), Code(2, 0)}, {Code(0, 2), Code(2, 2)}}},
        {"odd source halves by width div 2",
         {0, 0, 5, 3},
         {0, 0, 5, 3},
         {0, 0, 2, 1},
         {0, 0, 2, 1},
         0,
         {{Code(1, 1), Code(3, 1)}}},
        {"quarter takes the bottom-right pixel of each 4x4 block",
         {0, 0, 8, 8},
         {0, 0, 8, 8},
         {0, 0, 2, 2},
         {0, 0, 2, 2},
         0,
         {{Code(3, 3), Code(7, 3)}, {Code(3, 7), Code(7, 7)}}},
        {"half reaching outside the destination writes only inside",
         {0, 0, 4, 4},
         {0, 0, 4, 4},
         {0, 0, 2, 2},
         {-1, -1, 1, 1},
         0,
         {{Code(3, 3), 200}, {200, 200}}},
        {"3 columns stretched to 7",
         {0, 0, 3, 1},
         {0, 0, 3, 1},
         {0, 0, 7, 1},
         {0, 0, 7, 1},
         0,
         {{Code(0, 0), Code(0, 0), Code(0, 0), Code(1, 0), Code(1, 0), Code(2, 0), Code(2, 0)}}},
        {"rows above the map are skipped while the source advances",
         {0, 0, 1, 4},
         {0, 0, 1, 4},
         {0, 0, 1, 4},
         {0, -3, 1, 5},
         0,
         {{Code(0, 1)}, {Code(0, 2)}, {Code(0, 2)}, {Code(0, 3)}}},
        {"5 to 3 shrinks by the nearest pixel",
         {0, 0, 5, 1},
         {0, 0, 5, 1},
         {0, 0, 3, 1},
         {0, 0, 3, 1},
         17,
         {{Code(0, 0), Code(1, 0), Code(3, 0)}}},
        {"wholly outside the destination draws nothing",
         {0, 0, 4, 4},
         {0, 0, 4, 4},
         {0, 0, 2, 2},
         {2, 0, 6, 4},
         0,
         {{200, 200}, {200, 200}}},
        {"an empty source rectangle draws nothing",
         {0, 0, 4, 4},
         {1, 1, 1, 3},
         {0, 0, 2, 2},
         {0, 0, 2, 2},
         0,
         {{200, 200}, {200, 200}}},
    };
    for (const auto &c : cases) {
        // The pixel function subtracts the map's origin, so Code counts from the top-left pixel
        // even when the map starts at (-2, -1). There the source rectangle begins at (-1, 0),
        // which is Code(1, 1).
        Map src(c.src_bounds, 8,
                [&](int x, int y) { return Code(x - c.src_bounds.left, y - c.src_bounds.top); });
        Map dst(c.dst_bounds, 8, Filled(200));
        Asm32_Blt88(src.pix, dst.pix, c.src_rect, c.dst_rect, c.mode, nullptr);
        EXPECT_EQ(dst.Rows(), c.want) << c.what;
    }
}

TEST(Asm32_Blt88, WholeFactorEnlargementTakesTheNearestPixel) {
    // Runs shorter and longer than a word store, and views cut on every side so the first and
    // last runs and rows are partial: pixel (x, y) of the destination rectangle shows source
    // (x / kx, y / ky).
    Map src({0, 0, 7, 3}, 8, Coded);
    for (int16_t kx : {1, 2, 3, 12, 20}) {
        for (int16_t ky : {1, 3}) {
            // The offset moves and cuts the rectangle. At -5 it starts at (-5, -1), so with kx 3
            // the first visible column has rx 5 and shows source column 1, of which one pixel is
            // left. At 9 it starts at (9, 3), and with ky 3 it ends at row 12, past the 8 rows of
            // the map.
            for (int16_t off : {0, -5, 9}) {
                if (kx == 1 && ky == 1) continue;
                Map dst({0, 0, 100, 8}, 8, Filled(200));
                Rect dst_rect{off, int16_t(off / 3), int16_t(off + 7 * kx),
                              int16_t(off / 3 + 3 * ky)};
                Asm32_Blt88(src.pix, dst.pix, src.pix.bounds, dst_rect, 0, nullptr);
                Rows want = dst.Rows();
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 100; ++x) {
                        int rx = x - dst_rect.left, ry = y - dst_rect.top;
                        // The range test must come before the division, because C++ rounds toward
                        // zero: an rx of -1 divided by 3 gives 0 and would pass for source column
                        // 0.
                        bool inside = rx >= 0 && ry >= 0 && rx < 7 * kx && ry < 3 * ky;
                        want[size_t(y)][size_t(x)] = inside ? Code(rx / kx, ry / ky) : 200;
                    }
                ASSERT_EQ(dst.Rows(), want) << kx << " x " << ky << " at " << off;
            }
        }
    }
}

// In mode 17 only the exact value 255 is see-through. Its neighbour 254 and the far end, 0, are
// copied over the 7s like other pixels.
TEST(Asm32_Blt88, TransparentWhiteKeepsTheDestinationOnlyUnder255) {
    const int values[] = {255, 0, 9, 255, 254};
    Map src({0, 0, 5, 1}, 8, [&](int x, int) { return values[x]; });
    Map dst({0, 0, 5, 1}, 8, Filled(7));
    Asm32_Blt88(src.pix, dst.pix, src.pix.bounds, dst.pix.bounds, 17, nullptr);
    EXPECT_EQ(dst.Rows(), (Rows{{7, 0, 9, 7, 254}}));
}

// Source and destination share one map, so the result must look as if the source had been read
// whole before the first write. A move by (2, 0) done pixel by pixel from the left would overwrite
// column 3 before it is read for column 5; a move to the left has the same trouble from the right.
TEST(Asm32_Blt88, OverlappingMovesWithinOneMap) {
    const Rect from{1, 1, 6, 4};
    // The white pixel at (3, 2) lies inside the moved rectangle and tells the modes apart: moved
    // by (1, 1) it lands on (4, 3), which turns 255 in mode 0 and keeps its old value in mode 17.
    auto picture = [](int x, int y) { return x == 3 && y == 2 ? 255 : Code(x, y); };
    for (int16_t mode : {0, 17}) {
        for (Point d : {Point{1, 1}, Point{-1, -1}, Point{2, 0}, Point{-2, 0}, Point{0, 1}}) {
            Map map({0, 0, 8, 6}, 8, picture), orig({0, 0, 8, 6}, 8, picture);
            Rect to{int16_t(from.left + d.h), int16_t(from.top + d.v), int16_t(from.right + d.h),
                    int16_t(from.bottom + d.v)};
            Asm32_Blt88(map.pix, map.pix, from, to, mode, nullptr);
            for (int y = 0; y < 6; ++y) {
                for (int x = 0; x < 8; ++x) {
                    bool moved = x >= to.left && x < to.right && y >= to.top && y < to.bottom;
                    int want = orig.Get(x, y);
                    if (moved && !(mode == 17 && orig.Get(x - d.h, y - d.v) == 255))
                        want = orig.Get(x - d.h, y - d.v);
                    ASSERT_EQ(map.Get(x, y), want) << "mode " << mode << " by " << d.h << "," << d.v
                                                   << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(Asm32_Blt88, ProgrammingErrors) {
    Map src({0, 0, 4, 4}, 8, Coded), dst({0, 0, 4, 4}, 8), bits({0, 0, 4, 4}, 1);
    const Rect all{0, 0, 4, 4};
    // Modes are matched by exact value: 1 and 16 are refused although they lie right beside the
    // accepted 0 and 17.
    EXPECT_INTERNAL_ERROR(Asm32_Blt88(src.pix, dst.pix, all, all, 1, nullptr));
    EXPECT_INTERNAL_ERROR(Asm32_Blt88(src.pix, dst.pix, all, all, 16, nullptr));
    EXPECT_INTERNAL_ERROR(Asm32_Blt88(src.pix, dst.pix, all, all, 0, SOME_CLIP));
    EXPECT_INTERNAL_ERROR(Asm32_Blt88(bits.pix, dst.pix, all, all, 0, nullptr));
    // The source rectangle must lie inside the source map, even where the destination is cut.
    EXPECT_INTERNAL_ERROR(
        Asm32_Blt88(src.pix, dst.pix, Rect{1, 0, 5, 4}, Rect{-1, 0, 3, 4}, 0, nullptr));
}

// Index 10 belongs to clear bits and 20 to set bits. Mode 0 paints both, mode 1 paints the set
// bits with 20, and mode 3 also paints the set bits, but with 10.
TEST(Asm32_Blt18_Simple, ModesPaintOneOrBothIndices) {
    // An unaligned source rectangle whose destination is cut on the left by 2 pixels.
    auto bit = [](int x, int y) { return (x * 7 + y * 3) % 5 < 2; };
    Map src({0, 0, 16, 2}, 1, bit);
    const Rect src_rect{3, 0, 13, 2}, dst_rect{-2, 0, 8, 2};
    struct {
        int16_t mode;
        int on, off; // -1: the destination is kept
    } cases[] = {{0, 20, 10}, {1, 20, -1}, {3, 10, -1}};
    for (auto c : cases) {
        Map dst({0, 0, 8, 2}, 8, Filled(50));
        Asm32_Blt18_Simple(src.pix, dst.pix, src_rect, dst_rect, c.mode, 10, 20);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Map column x shows source column x + 5, as the source starts at 3 and 2 columns
                // are cut off. At (0, 0) the bit formula gives 35 % 5 = 0, a set bit, so mode 0
                // paints 20; at (1, 0) it gives 42 % 5 = 2, a clear bit, and paints 10.
                int want = bit(x + 5, y) ? c.on : c.off;
                EXPECT_EQ(dst.Get(x, y), want < 0 ? 50 : want)
                    << "mode " << c.mode << " at " << x << "," << y;
            }
        }
    }
    Map dst({0, 0, 8, 2}, 8);
    // Mode 2 is refused, and so is a destination 5 wide for a source 10 wide, because this worker
    // does not scale.
    EXPECT_INTERNAL_ERROR(Asm32_Blt18_Simple(src.pix, dst.pix, src_rect, dst_rect, 2, 10, 20));
    EXPECT_INTERNAL_ERROR(
        Asm32_Blt18_Simple(src.pix, dst.pix, src_rect, Rect{0, 0, 5, 2}, 0, 10, 20));
}

TEST(Asm32_Blt18_Simple, WholeWordsOfSetAndClearBitsAtAnyOffset) {
    // Rows of all set, all clear, set but for one bit, mixed, and 64-pixel stretches of each
    // in turn, read from every bit offset and up to the right end of the source rows, where
    // no byte beyond them may be read.
    const int16_t W = 300;
    auto bit = [](int x, int y) {
        switch (y) {
        case 0:
            return true;
        case 1:
            return false;
        case 2:
            return x != 150;
        case 3:
            return (x * 7 + x / 5) % 3 == 0;
        default:
            // Stretches change at multiples of 64 in the source, not in the copied rectangle. From
            // left 70 the first 58 pixels are clear and the set ones begin at source column 128.
            return (x / 64) % 2 == 0;
        }
    };
    Map src({0, 0, W, 5}, 1, bit);
    for (int16_t mode : {0, 1, 3}) {
        for (int16_t left : {0, 1, 5, 7, 8, 63, 64, 70}) {
            // The widths sit one below, at and one above 64, then at two such stretches plus one
            // pixel. W - left ends the rectangle on the last source pixel.
            for (int w : {1, 63, 64, 65, 129, W - left}) {
                Map dst({0, 0, int16_t(w), 5}, 8, Filled(50));
                Asm32_Blt18_Simple(src.pix, dst.pix, Rect{left, 0, int16_t(left + w), 5},
                                   dst.pix.bounds, mode, 10, 20);
                Rows want(5, std::vector<int>(size_t(w)));
                for (int y = 0; y < 5; ++y)
                    for (int x = 0; x < w; ++x)
                        want[size_t(y)][size_t(x)] =
                            bit(x + left, y) ? (mode == 3 ? 10 : 20) : (mode == 0 ? 10 : 50);
                ASSERT_EQ(dst.Rows(), want)
                    << "mode " << mode << " from " << left << " width " << w;
            }
        }
    }
}

TEST(Asm32_Blt11_Simple, EveryModeCombinesInsideAndKeepsOutside) {
    auto sbit = [](int x, int y) { return (x + 2 * y) % 3 == 0; };
    auto dbit = [](int x, int y) { return (x * 5 + y) % 4 < 2; };
    // The array index is the mode. Modes 4 to 7 are modes 0 to 3 with the source bit inverted:
    // mode 3 is d && !s, so mode 7 is d && s.
    bool (*ops[8])(bool, bool) = {
        [](bool, bool s) { return s; },        [](bool d, bool s) { return d || s; },
        [](bool d, bool s) { return d != s; }, [](bool d, bool s) { return d && !s; },
        [](bool, bool s) { return !s; },       [](bool d, bool s) { return d || !s; },
        [](bool d, bool s) { return d == s; }, [](bool d, bool s) { return d && s; }};
    struct {
        Rect src_rect, dst_rect;
    } placements[] = {{{3, 0, 20, 3}, {6, 0, 23, 3}},   // different bit offsets
                      {{8, 0, 24, 3}, {0, 0, 16, 3}},   // whole bytes
                      {{0, 0, 10, 3}, {-3, -1, 7, 2}}}; // cut on the left and top
    for (const auto &pl : placements) {
        for (int16_t mode = 0; mode < 8; ++mode) {
            Map src({0, 0, 24, 3}, 1, sbit), dst({0, 0, 24, 3}, 1, dbit);
            Asm32_Blt11_Simple(src.pix, dst.pix, pl.src_rect, pl.dst_rect, mode);
            // The step from a destination pixel to its source pixel. For the cut placement it is
            // (3, 1), so destination (0, 0), a set bit, meets source (3, 1), a clear one: mode 0
            // gives 0 and mode 1 gives 1.
            int dh = pl.src_rect.left - pl.dst_rect.left, dv = pl.src_rect.top - pl.dst_rect.top;
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 24; ++x) {
                    bool inside = x >= pl.dst_rect.left && x < pl.dst_rect.right &&
                                  y >= pl.dst_rect.top && y < pl.dst_rect.bottom;
                    // Bits outside the rectangle must survive even where they share a byte with
                    // its edge: when it starts at column 6, columns 0 to 5 of the first byte stay
                    // as they were.
                    bool want = inside ? ops[mode](dbit(x, y), sbit(x + dh, y + dv)) : dbit(x, y);
                    ASSERT_EQ(dst.Get(x, y), int(want))
                        << "mode " << mode << " at " << x << "," << y << " dst rect left "
                        << pl.dst_rect.left;
                }
            }
        }
    }
}

TEST(Asm32_Blt11_Simple, OverlappingMoveWithinOneMap) {
    auto bit = [](int x, int y) { return (x * 3 + y) % 7 < 3; };
    // The stretch is 17 bits wide, so all three shifts overlap it, and 9 also moves it by more
    // than a whole byte.
    for (int shift : {3, -3, 9}) {
        Map map({0, 0, 40, 2}, 1, bit);
        Rect from{10, 0, 27, 2};
        Rect to{int16_t(10 + shift), 0, int16_t(27 + shift), 2};
        Asm32_Blt11_Simple(map.pix, map.pix, from, to, 0);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(map.Get(x, y),
                          int(x >= to.left && x < to.right ? bit(x - shift, y) : bit(x, y)))
                    << "shift " << shift << " at " << x;
    }
}

TEST(Asm32_CopyMask8, SameSizeCopiesUnderSetBitsOnly) {
    // Row 0: a long set stretch and a long clear one; rows 1 and 2 mix set and clear bits.
    auto mbit = [](int x, int y) {
        if (y == 0) return x >= 6 && x < 150;
        return y == 1 ? x % 2 == 0 : (x * 5) % 7 < 3;
    };
    // Values stay below 250, so a copied pixel can't be mistaken for the 255 that fills the
    // destination.
    auto picture = [](int x, int y) { return (x + 7 * y) % 250; };
    Map src({0, 0, 230, 3}, 8, picture), mask({0, 0, 240, 3}, 1, mbit);
    struct {
        int16_t mask_left, dst_left; // the source rectangle is (0,0,230,3)
    } placements[] = {{0, 0}, {8, 0}, {2, -4}, {5, 3}};
    for (auto pl : placements) {
        Map dst({0, 0, 230, 3}, 8, Filled(255));
        Asm32_CopyMask8(src.pix, mask.pix, dst.pix, Rect{0, 0, 230, 3},
                        Rect{pl.mask_left, 0, int16_t(pl.mask_left + 230), 3},
                        Rect{pl.dst_left, 0, int16_t(pl.dst_left + 230), 3}, nullptr);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 230; ++x) {
                int sx = x - pl.dst_left; // the source pixel that lands on x
                // The range of sx is tested first, since columns that were cut or not covered have
                // no source pixel. With the mask at 2 and the destination at -4, column 0 takes
                // source column 4 and mask column 6, the first set bit of row 0, so it becomes 4.
                bool on = sx >= 0 && sx < 230 && mbit(pl.mask_left + sx, y);
                ASSERT_EQ(dst.Get(x, y), on ? picture(sx, y) : 255)
                    << "mask at " << pl.mask_left << ", destination at " << pl.dst_left << ": " << x
                    << "," << y;
            }
        }
    }
}

TEST(Asm32_CopyMask8, ScaledCopies) {
    Map src({0, 0, 2, 2}, 8, Coded);
    Map mask({0, 0, 2, 2}, 1, [](int x, int y) { return !(x == 1 && y == 0); });
    {
        // 2x2 to 6x4 fills 3x2 blocks; the block of the clear bit stays.
        Map dst({0, 0, 6, 4}, 8, Filled(200));
        Asm32_CopyMask8(src.pix, mask.pix, dst.pix, src.pix.bounds, mask.pix.bounds, dst.pix.bounds,
                        nullptr);
        int a = Code(0, 0), c = Code(0, 1), d = Code(1, 1);
        EXPECT_EQ(dst.Rows(), (Rows{{a, a, a, 200, 200, 200},
                                    {a, a, a, 200, 200, 200},
                                    {c, c, c, d, d, d},
                                    {c, c, c, d, d, d}}));
        // Blocks reaching outside the destination are cut pixel by pixel.
        Map cut({0, 0, 4, 3}, 8, Filled(200));
        // The rectangle is still 6x4, so the factors stay 3 and 2, but it loses its first row and
        // its first and last columns. Map column 0 is offset 1, still source column 0; map column
        // 2 is offset 3, source column 1.
        Asm32_CopyMask8(src.pix, mask.pix, cut.pix, src.pix.bounds, mask.pix.bounds,
                        Rect{-1, -1, 5, 3}, nullptr);
        EXPECT_EQ(cut.Rows(), (Rows{{a, a, 200, 200}, {c, c, d, d}, {c, c, d, d}}));
    }
    {
        // 4x4 to 2x2 samples (0,0), (2,0), (0,2), (2,2); the mask bit follows the source.
        Map big({0, 0, 4, 4}, 8, Coded);
        Map holes({0, 0, 4, 4}, 1, [](int x, int y) { return !(x == 2 && y == 2); });
        Map dst({0, 0, 2, 2}, 8, Filled(200));
        // Shrinking reads the top-left pixel of a 2x2 block, as Asm32_Blt88 does in mode 17 but
        // not in mode 0. Destination (1, 1) reads source (2, 2), whose mask bit is clear, and
        // stays 200.
        Asm32_CopyMask8(big.pix, holes.pix, dst.pix, big.pix.bounds, holes.pix.bounds,
                        dst.pix.bounds, nullptr);
        EXPECT_EQ(dst.Rows(), (Rows{{Code(0, 0), Code(2, 0)}, {Code(0, 2), 200}}));
    }
}

TEST(Asm32_CopyMask8, ProgrammingErrors) {
    Map src({0, 0, 2, 2}, 8, Coded), mask({0, 0, 2, 2}, 1, Filled(1)), dst({0, 0, 8, 8}, 8);
    const Rect s = src.pix.bounds;
    EXPECT_INTERNAL_ERROR(
        Asm32_CopyMask8(src.pix, mask.pix, dst.pix, s, s, Rect{0, 0, 5, 4}, nullptr));
    EXPECT_INTERNAL_ERROR( // larger in width, smaller in height
        Asm32_CopyMask8(src.pix, mask.pix, dst.pix, s, s, Rect{0, 0, 4, 1}, nullptr));
    EXPECT_INTERNAL_ERROR(Asm32_CopyMask8(src.pix, mask.pix, dst.pix, s, s, s, SOME_CLIP));
    EXPECT_INTERNAL_ERROR( // mask rectangle of another size
        Asm32_CopyMask8(src.pix, mask.pix, dst.pix, s, Rect{0, 0, 1, 2}, s, nullptr));
    EXPECT_INTERNAL_ERROR( // mask rectangle outside the mask
        Asm32_CopyMask8(src.pix, mask.pix, dst.pix, s, Rect{1, 0, 3, 2}, s, nullptr));
    EXPECT_INTERNAL_ERROR(Asm32_CopyMask8(src.pix, src.pix, dst.pix, s, s, s, nullptr));
    // Empty rectangles are not errors.
    Asm32_CopyMask8(src.pix, mask.pix, dst.pix, s, s, Rect{0, 0, 0, 4}, nullptr);
    EXPECT_EQ(dst.Get(0, 0), 255);
}

TEST(Asm32_Bounding, BoxesOfNonWhitePixelsAndSetBits) {
    Map white({0, 0, 12, 10}, 8);
    Rect box;
    Asm32_PixMap8_Bounding(white.pix, white.pix.bounds, box);
    EXPECT_EQ(box, (Rect{0, 0, 0, 0}));

    Map one({0, 0, 12, 10}, 8, [](int x, int y) { return x == 5 && y == 7 ? 0 : 255; });
    // Right and bottom lie one past the last pixel found, so a single pixel still gives a box 1
    // wide and 1 high.
    Asm32_PixMap8_Bounding(one.pix, one.pix.bounds, box);
    EXPECT_EQ(box, (Rect{5, 7, 6, 8}));

    // In the map's own coordinates, limited to the search rectangle (which may reach outside).
    Map some({-4, 2, 8, 9}, 8,
             [](int x, int y) { return (x == -3 && y == 4) || (x == 6 && y == 8) ? 9 : 255; });
    Asm32_PixMap8_Bounding(some.pix, Rect{-10, 0, 20, 20}, box);
    EXPECT_EQ(box, (Rect{-3, 4, 7, 9}));
    // The right edge of the search rectangle is left out too: ending at 6, it misses the pixel at
    // x 6 and finds just the one at (-3, 4).
    Asm32_PixMap8_Bounding(some.pix, Rect{-4, 2, 6, 9}, box);
    EXPECT_EQ(box, (Rect{-3, 4, -2, 5}));

    Map bits({3, 3, 40, 6}, 1,
             [](int x, int y) { return (x == 20 && y == 3) || (x == 39 && y == 5); });
    Asm32_PixMap1_Bounding(bits.pix, bits.pix.bounds, box);
    EXPECT_EQ(box, (Rect{20, 3, 40, 6}));
    // Starting at 21 and ending before 39, the search misses both set bits. The box still holds
    // the result of the call before, so it has to be set to zeros, not left alone.
    Asm32_PixMap1_Bounding(bits.pix, Rect{21, 0, 39, 9}, box);
    EXPECT_EQ(box, (Rect{0, 0, 0, 0}));
    EXPECT_INTERNAL_ERROR(Asm32_PixMap1_Bounding(one.pix, one.pix.bounds, box));
}

TEST(Asm32_PixMap8_Subtract, WhitensMaskedPixelsThatShowTheBackground) {
    auto back_f = [](int x, int y) { return Code(x, y); };
    Map back({0, 0, 12, 6}, 8, back_f);
    {
        Map fore({2, 1, 10, 4}, 8, back_f), mask({2, 1, 10, 4}, 1, Filled(1));
        Asm32_PixMap8_Subtract(mask.pix, fore.pix, back.pix);
        EXPECT_EQ(fore.Rows(), Map({2, 1, 10, 4}, 8).Rows());
        EXPECT_EQ(mask.Rows(), Map({2, 1, 10, 4}, 1).Rows());
    }
    // Only masked pixels equal to the background change.
    auto fore_f = [&](int x, int y) { return x % 2 ? 0 : back_f(x, y); };
    auto mask_f = [](int x, int y) { return y != 2; };
    Map fore({2, 1, 10, 4}, 8, fore_f), mask({2, 1, 10, 4}, 1, mask_f);
    Asm32_PixMap8_Subtract(mask.pix, fore.pix, back.pix);
    for (int y = 1; y < 4; ++y) {
        for (int x = 2; x < 10; ++x) {
            // Pixel (2, 1) is masked and equals the background, so it turns 255 and loses its mask
            // bit. Pixel (2, 2) equals the background as well, but row 2 has no mask bits, so it
            // stays.
            bool cleared = mask_f(x, y) && fore_f(x, y) == back_f(x, y);
            EXPECT_EQ(fore.Get(x, y), cleared ? 255 : fore_f(x, y)) << x << "," << y;
            EXPECT_EQ(mask.Get(x, y), int(mask_f(x, y) && !cleared)) << x << "," << y;
        }
    }
    // This mask starts one column later than the foreground, and the call refuses it: both must
    // cover the same bounds.
    Map small({3, 1, 10, 4}, 1);
    EXPECT_INTERNAL_ERROR(Asm32_PixMap8_Subtract(small.pix, fore.pix, back.pix));
}

TEST(Asm32_BlockMove, OverlappingBlocksAreCopiedWhole) {
    uint8_t buf[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Bytes 0 to 5 go to places 2 to 7. Copying byte by byte from the front would read bytes
    // already changed and repeat 0, 1 up to place 7.
    Asm32_BlockMove(buf, buf + 2, 6);
    EXPECT_EQ(std::vector<uint8_t>(buf, buf + 10),
              (std::vector<uint8_t>{0, 1, 0, 1, 2, 3, 4, 5, 8, 9}));
    Asm32_FillBytes(buf + 1, 7, 0xAB);
    // A count of -1 writes nothing. Taken as unsigned it would run on and clear the 0xAB bytes
    // just stored.
    Asm32_FillBytes(buf, -1, 0);
    EXPECT_EQ(std::vector<uint8_t>(buf, buf + 10),
              (std::vector<uint8_t>{0, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 8, 9}));
}
