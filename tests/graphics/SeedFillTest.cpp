// The seed fill: the 4-connected area of the seed's colour, set bits as walls, any size.
#include "graphics/SysPix.h"

#include "graphics/PixFixture.h"
#include "support/Fixtures.h"

#include <deque>
#include <random>

using namespace morvel;
using namespace morvel::test;

namespace {

// The expected mask, found pixel by pixel: the seed, then every 4-neighbour of a reached pixel
// that has the seed's colour and was clear in the mask before.
Rows Reference_Fill(const Map &pix, const Map &mask, int sx, int sy, Rect &bbox) {
    const Rect &b = mask.pix.bounds;
    int w = Rect_Width(b), h = Rect_Height(b);
    auto value = [&](int x, int y) {
        return pix.Get(pix.pix.bounds.left + x, pix.pix.bounds.top + y);
    };
    Rows out = mask.Rows();
    std::vector<std::vector<bool>> seen(size_t(h), std::vector<bool>(size_t(w), false));
    int seedval = value(sx - b.left, sy - b.top);
    std::deque<std::pair<int, int>> todo{{sx - b.left, sy - b.top}};
    seen[size_t(sy - b.top)][size_t(sx - b.left)] = true;
    int l = w, t = h, r = -1, bt = -1;
    while (!todo.empty()) {
        auto [x, y] = todo.front();
        todo.pop_front();
        out[size_t(y)][size_t(x)] = 1;
        l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), bt = std::max(bt, y);
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto &s : d) {
            int nx = x + s[0], ny = y + s[1];
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[size_t(ny)][size_t(nx)]) continue;
            if (value(nx, ny) != seedval || mask.Get(b.left + nx, b.top + ny)) continue;
            seen[size_t(ny)][size_t(nx)] = true;
            todo.emplace_back(nx, ny);
        }
    }
    bbox = Rect{int16_t(b.left + l), int16_t(b.top + t), int16_t(b.left + r + 1),
                int16_t(b.top + bt + 1)};
    return out;
}

} // namespace

TEST(SeedFill, OneColourFillsTheWholeMask) {
    // The mask's coordinates differ from the pixel map's: pixels are matched by offset.
    Map pix({0, 0, 70, 43}, 8, Filled(7));
    Map mask({5, -3, 75, 40}, 1);
    Rect bbox;
    PixMap8_SeedFill(pix.pix, mask.pix, 40, 20, bbox);
    EXPECT_EQ(mask.Rows(), Map({5, -3, 75, 40}, 1, Filled(1)).Rows());
    EXPECT_EQ(bbox, (Rect{5, -3, 75, 40}));
}

TEST(SeedFill, SetBitsAreWalls) {
    Map pix({0, 0, 8, 3}, 8, Filled(7));
    Map mask({0, 0, 8, 3}, 1, [](int x, int) { return x == 3; });
    Rect bbox;
    PixMap8_SeedFill(pix.pix, mask.pix, 5, 1, bbox);
    EXPECT_EQ(mask.Rows(),
              (Rows{{0, 0, 0, 1, 1, 1, 1, 1}, {0, 0, 0, 1, 1, 1, 1, 1}, {0, 0, 0, 1, 1, 1, 1, 1}}));
    EXPECT_EQ(bbox, (Rect{4, 0, 8, 3}));
    // A seed on a set bit still fills the clear pixels next to it.
    Map mask2({0, 0, 8, 3}, 1, [](int x, int) { return x == 3; });
    PixMap8_SeedFill(pix.pix, mask2.pix, 3, 0, bbox);
    EXPECT_EQ(mask2.Rows(), Map({0, 0, 8, 3}, 1, Filled(1)).Rows());
    EXPECT_EQ(bbox, (Rect{0, 0, 8, 3}));
}

TEST(SeedFill, MatchesAPixelByPixelFillOnRandomPictures) {
    // Widths around the 64-pixel words, few colours so areas wind, walls in the mask.
    std::mt19937 rng(11);
    const int16_t widths[] = {1, 9, 63, 64, 65, 130, 200};
    for (int16_t w : widths) {
        for (int trial = 0; trial < 6; ++trial) {
            int16_t h = int16_t(1 + rng() % 40);
            // Colours change seldom along a row on odd trials, so runs cross word ends.
            int colours = 2 + trial % 2;
            unsigned change = trial % 2 ? 40 : 1;
            int c = 0;
            Map pix({0, 0, w, h}, 8, [&](int, int) {
                if (rng() % change == 0) c = int(rng() % colours);
                return c;
            });
            Map mask({0, 0, w, h}, 1, [&](int, int) { return rng() % 9 == 0; });
            Map expect_mask({0, 0, w, h}, 1, [&](int x, int y) { return mask.Get(x, y); });
            int sx = int(rng() % w), sy = int(rng() % h);
            Rect expect_box, bbox;
            Rows expect = Reference_Fill(pix, expect_mask, sx, sy, expect_box);
            PixMap8_SeedFill(pix.pix, mask.pix, int16_t(sx), int16_t(sy), bbox);
            ASSERT_EQ(mask.Rows(), expect) << w << " x " << h << " trial " << trial;
            ASSERT_EQ(bbox, expect_box);
        }
    }
}

TEST(SeedFill, LargeWindingAreas) {
    // 640 x 480 pictures. Full rows joined through every other pixel of the rows between leave
    // hundreds of runs waiting per row when filled run by run (far more than 20000 points in
    // all); the serpentine is one corridor a pixel wide, about 154000 pixels long.
    const int16_t w = 640, h = 480;
    struct {
        const char *name;
        int (*f)(int x, int y);
    } pictures[] = {
        {"joined rows", [](int x, int y) { return int(y % 2 == 0 || x % 2 == 0); }},
        {"serpentine",
         [](int x, int y) {
             if (y % 2 == 0) return 1;
             return int((y / 2) % 2 == 0 ? x == w - 1 : x == 0);
         }},
    };
    for (const auto &p : pictures) {
        Map pix({0, 0, w, h}, 8, p.f);
        Map mask({0, 0, w, h}, 1);
        Rect bbox;
        PixMap8_SeedFill(pix.pix, mask.pix, 0, 0, bbox);
        EXPECT_EQ(mask.Rows(), pix.Rows()) << p.name;
        EXPECT_EQ(bbox, (Rect{0, 0, w, h})) << p.name;
    }
}

TEST(SeedFill, RefusesWrongMapsAndSeeds) {
    Map pix({0, 0, 8, 8}, 8);
    Map small({0, 0, 4, 8}, 8);
    Map mask({0, 0, 8, 8}, 1);
    Map deep({0, 0, 8, 8}, 8);
    Rect bbox;
    EXPECT_INTERNAL_ERROR(PixMap8_SeedFill(mask.pix, mask.pix, 1, 1, bbox));
    EXPECT_INTERNAL_ERROR(PixMap8_SeedFill(pix.pix, deep.pix, 1, 1, bbox));
    EXPECT_INTERNAL_ERROR(PixMap8_SeedFill(small.pix, mask.pix, 1, 1, bbox));
    EXPECT_INTERNAL_ERROR(PixMap8_SeedFill(pix.pix, mask.pix, 8, 1, bbox));
    EXPECT_INTERNAL_ERROR(PixMap8_SeedFill(pix.pix, mask.pix, 1, -1, bbox));
}
