// The spray's prepared material: methods, rebuilds, dot counts and bursts from the recorded state.
#include "PaintFixture.h"

#include "graphics/Asm.h"
#include "graphics/PixFixture.h"
#include "paint/KivoSpra.h"

using namespace morvel;
using namespace morvel::test;

namespace {

// The defaults select the bitmap method: a plain colour at full opacity. Both random states are
// fixed, as the bitmap bursts draw from spray_seedU and the point lists from spray_seed.
struct Spray : PaintTest {
    void SetUp() override {
        PaintTest::SetUp();
        g.dv.fill_kind = COLOR_FILL;
        g.sv.slider_vals[OPACITY_SLIDER] = 100;
        g.sv.slider_vals[SPRAY_RADIUS_SLIDER] = 20;
        g.sv.grid_vals[SPRAY_KIND_GRID] = NORMAL_SPREAD;
        g.dv.spray_seed = 1234;
        Init_RandRec(g.dv.spray_seedU);
    }
    void TearDown() override {
        // The prepared material is global and has to go before the next test sets up its own.
        Spray_Stop();
        PaintTest::TearDown();
    }
};

// The set bits of a burst as (x, y) in the map's coordinates.
std::vector<std::pair<int, int>> Dots(const PixMap &bits) {
    std::vector<std::pair<int, int>> out;
    for (int16_t y = bits.bounds.top; y < bits.bounds.bottom; ++y)
        for (int16_t x = bits.bounds.left; x < bits.bounds.right; ++x) {
            const uint8_t *row = PixMap_Row(bits, y);
            // The leftmost pixel is the high bit of its byte: x = 10 is byte 1, bit 7 - 2 = 5.
            // This indexing needs a map whose left edge is 0.
            if ((row[x >> 3] >> (7 - (x & 7))) & 1) out.emplace_back(x, y);
        }
    return out;
}

} // namespace

// The count is not steadily rising: it falls from 8 at radius 15 to 4 at 16. The cases from 16 on
// match radius * radius / 64, as in 400 / 64 = 6.
TEST(SprayDots, CountByRadius) {
    const std::pair<int16_t, uint16_t> cases[] = {{5, 1}, {15, 8}, {16, 4}, {20, 6}, {40, 25}};
    for (auto [radius, n] : cases) EXPECT_EQ(Spray_Dot_Count(radius), n) << radius;
}

TEST_F(Spray, MethodFollowsTheFillKindAndOpacity) {
    Spray_Init();
    EXPECT_EQ(g_spray.method, BITMAP_SPRAY);
    // The square spans the radius on both sides of a centre pixel: 2 * 20 + 1 = 41.
    EXPECT_EQ(g_spray.pixmap.bounds, (Rect{0, 0, 41, 41}));
    EXPECT_EQ(g_spray.ndots, 6);
    EXPECT_EQ(g_spray.spread, 3);
    // Anything short of full opacity needs the point list, and so does a gradient at any opacity
    // tried here.
    g.sv.slider_vals[OPACITY_SLIDER] = 99;
    Spray_Init();
    EXPECT_EQ(g_spray.method, POINTLIST_SPRAY);
    g.dv.fill_kind = GRADIENT_FILL;
    Spray_Init();
    EXPECT_EQ(g_spray.method, POINTLIST_SPRAY);
    // A changed radius or spread rebuilds the material.
    g.sv.slider_vals[SPRAY_RADIUS_SLIDER] = 15;
    g.sv.grid_vals[SPRAY_KIND_GRID] = TIGHT_SPREAD;
    Spray_Init();
    EXPECT_EQ(g_spray.ndots, 8);
    EXPECT_EQ(g_spray.spread, 6);
    // The list is sized for one burst, so its capacity follows the new dot count.
    EXPECT_EQ(g_spray.pointlist->max, 8);
    Spray_Stop();
    EXPECT_EQ(g_spray.method, NULL_SPRAY);

    // A pattern fill has no spray method, and a radius of 1 is too small; both are internal
    // errors.
    g.dv.fill_kind = PATTERN_FILL;
    EXPECT_INTERNAL_ERROR(Spray_Init());
    g.dv.fill_kind = COLOR_FILL;
    g.sv.slider_vals[SPRAY_RADIUS_SLIDER] = 1;
    EXPECT_INTERNAL_ERROR(Spray_Init());
}

TEST_F(Spray, BitmapBurstsRepeatFromTheRecordedState) {
    // Two runs from the same recorded state give the same dots, all inside the 41 x 41 square
    // and inside the disc of the radius.
    a_rand_rec start = g.dv.spray_seedU;
    std::vector<std::vector<std::pair<int, int>>> runs;
    for (int run = 0; run < 2; ++run) {
        // Each burst advances the state, so the second run must put it back to repeat the first.
        g.dv.spray_seedU = start;
        Spray_Init();
        std::vector<std::pair<int, int>> all;
        for (int burst = 0; burst < 20; ++burst) {
            PixMap *bits;
            int16_t radius;
            Spray_GetBitMap(bits, radius);
            EXPECT_EQ(radius, 20);
            auto dots = Dots(*bits);
            EXPECT_GE(dots.size(), 1u);
            // Six dots are drawn, but two may fall on the same pixel, so fewer bits can be set.
            EXPECT_LE(dots.size(), 6u);
            for (auto [x, y] : dots) EXPECT_LE((x - 20) * (x - 20) + (y - 20) * (y - 20), 400);
            all.insert(all.end(), dots.begin(), dots.end());
        }
        runs.push_back(all);
        Spray_Stop();
    }
    EXPECT_EQ(runs[0], runs[1]);
    // Spray_Stop has dropped the material, so asking for a burst without a new Spray_Init is an
    // internal error.
    EXPECT_INTERNAL_ERROR({
        PixMap *bits;
        int16_t radius;
        Spray_GetBitMap(bits, radius);
    });
}

TEST_F(Spray, ABrokenRecordedStateIsSeededAfresh) {
    // Indices outside 1 .. 17 would name words outside the list.
    Spray_Init();
    g.dv.spray_seedU.ii = 0;
    g.dv.spray_seedU.jj = 40;
    PixMap *bits;
    int16_t radius;
    Spray_GetBitMap(bits, radius);
    auto broken = Dots(*bits);
    // The expected burst comes from a state seeded by hand. The two agree only if the broken state
    // was replaced by that same fresh seeding before its first draw.
    Init_RandRec(g.dv.spray_seedU);
    Spray_GetBitMap(bits, radius);
    EXPECT_EQ(Dots(*bits), broken);
}

TEST_F(Spray, PointListBurstsAndTheirBounds) {
    g.sv.slider_vals[OPACITY_SLIDER] = 50;
    Spray_Init();
    // The seed is copied before the burst, which advances the recorded one.
    uint16_t seed = g.dv.spray_seed;
    a_pointlist_rec *list;
    int16_t radius;
    Rect bounds;
    Spray_GetPointlist(list, radius, bounds);
    ASSERT_EQ(list->npoints, 6);
    // The rectangle starts inside out, so the first point sets all four edges.
    Rect want{32000, 32000, -32000, -32000};
    for (int i = 0; i < 6; ++i) {
        // The same draws from the same seed.
        Point p;
        // 3 is the spread and 20 the radius, the values Spray_Init takes from the fixture's
        // settings.
        RandomPoint(seed, 3, 20, p);
        EXPECT_EQ(list->points[i], p);
        EXPECT_LE(p.h * p.h + p.v * p.v, 400);
        // Right and bottom are exclusive, so a point at h = 5 needs a right edge of at least 6.
        want = Rect{Min(want.left, p.h), Min(want.top, p.v), Max(want.right, int16_t(p.h + 1)),
                    Max(want.bottom, int16_t(p.v + 1))};
    }
    EXPECT_EQ(bounds, want);
    // Equal seeds show that the burst used exactly these six draws, which replay depends on.
    EXPECT_EQ(g.dv.spray_seed, seed);
}
