// Gradient fills against fingerprints of their pictures: every kind over several shapes, sizes,
// angles, twists and band counts. The pictures are what documents hold, so a faster fill must
// give them bit for bit.
#include "graphics/Draw.h"

#include "graphics/DitherFixture.h"
#include "graphics/PixFixture.h"

#include <gtest/gtest.h>

#include <random>

using namespace morvel;
using namespace morvel::test;

namespace {

struct a_golden {
    a_dither_case c;
    uint64_t hash; // of the pictures of every shape, in order
};

// FNV-1a over every pixel of the map, the untouched ones included.
void Hash_Map(const Map &m, uint64_t &h) {
    for (const std::vector<int> &row : m.Rows())
        for (int v : row) h = (h ^ uint64_t(v)) * 0x100000001b3ull;
}

// A blob with a hole and specks missing, over part of the picture.
int Blob(int x, int y, std::mt19937 &rng) {
    int dx = x - 120, dy = y - 95;
    int d = dx * dx + 3 * dy * dy;
    return d < 100 * 100 && d > 25 * 25 && rng() % 11 != 0;
}

uint64_t Hash_Case(const a_dither_case &c) {
    a_grad_rec g{};
    g.nbands = uint8_t(c.nbands);
    for (int i = 0; i < c.nbands; ++i) g.bands[i] = uint8_t(3 + 5 * i);
    auto fill = [&](Map &pix, const Map *mask, Rect box) {
        EXPECT_TRUE(Fill_Dither(c.kind, pix.pix, mask ? &mask->pix : nullptr, box, nullptr, nullptr,
                                c.fwd, g, c.twist, c.angle, c.center, c.radius));
    };
    uint64_t h = 0xcbf29ce484222325ull;
    {
        // Negative coordinates, odd sizes, no mask.
        Map pix({-7, -3, 90, 61}, 8, Filled(1));
        fill(pix, nullptr, pix.pix.bounds);
        Hash_Map(pix, h);
    }
    {
        // A mask smaller than the picture and a box reaching past the mask.
        std::mt19937 rng(3);
        Map pix({0, 0, 260, 190}, 8, Filled(1));
        Map mask({10, 8, 250, 180}, 1, [&](int x, int y) { return Blob(x, y, rng); });
        fill(pix, &mask, Rect{5, 4, 255, 170});
        Hash_Map(pix, h);
    }
    {
        // Tall and narrow, wide and short, each a part of the picture.
        Map tall({0, 0, 9, 140}, 8, Filled(1));
        fill(tall, nullptr, Rect{2, 0, 9, 140});
        Hash_Map(tall, h);
        Map wide({0, 0, 641, 3}, 8, Filled(1));
        fill(wide, nullptr, Rect{-5, 1, 700, 3});
        Hash_Map(wide, h);
    }
    {
        // A full picture through a full mask, as shapes are filled.
        Map pix({0, 0, 640, 480}, 8, Filled(1));
        Map mask({0, 0, 640, 480}, 1, Filled(1));
        fill(pix, &mask, pix.pix.bounds);
        Hash_Map(pix, h);
    }
    return h;
}

const a_golden CASES[] = {
    {{LINEAR_DITHER, 2, true, 0, 0, {0, 0}, 0}, 0xd7c15293b66cdf6c},
    {{LINEAR_DITHER, 5, true, 0, 30, {0, 0}, 0}, 0x829209c0439256f5},
    {{LINEAR_DITHER, 5, false, 0, -135, {0, 0}, 0}, 0xba91f3b985fceac3},
    {{LINEAR_DITHER, 50, true, 0, 90, {0, 0}, 0}, 0xb2a861ef04c880d7},
    {{LINEAR_DITHER, 7, true, 0, 179, {0, 0}, 0}, 0x69882694c70464b8},
    {{LINEAR_DITHER, 3, false, 0, -61, {0, 0}, 0}, 0xa0c6e5f0d8d30d46},
    {{WAVY_DITHER, 2, true, 0, 0, {0, 0}, 0}, 0x1d4544a0807842b9},
    {{WAVY_DITHER, 5, true, 0, 30, {0, 0}, 0}, 0x8201508f7f2c7db},
    {{WAVY_DITHER, 50, false, 0, -100, {0, 0}, 0}, 0xf07ccc908ecece07},
    {{WAVY_DITHER, 4, true, 0, 180, {0, 0}, 0}, 0xad12dc35c8347703},
    {{WAVY_DITHER, 6, true, 0, 47, {0, 0}, 0}, 0xf05ac00ed46e8d30},
    {{CIRCULAR_DITHER, 2, true, 0, 0, {45, 30}, 5}, 0x3ae4502d7390ea66},
    {{CIRCULAR_DITHER, 5, true, 0, 0, {320, 240}, 320}, 0x889114a8e22aa846},
    {{CIRCULAR_DITHER, 5, false, 0, 0, {-30, 300}, 48}, 0x765aef782342c06c},
    {{CIRCULAR_DITHER, 50, true, 0, 0, {100, 90}, 130}, 0x631f3334618aa65a},
    {{CIRCULAR_DITHER, 3, true, 0, 0, {0, 0}, 17}, 0xa9e75636dd9b5205},
    {{SPIRAL_DITHER, 2, true, 0, 0, {41, 29}, 0}, 0x4a1dfc5d5aa4fc30},
    {{SPIRAL_DITHER, 5, true, 800, 0, {320, 240}, 0}, 0x2a3c7f89250889ea},
    {{SPIRAL_DITHER, 5, false, 1600, 0, {-40, 70}, 0}, 0x9ee272cc491bf811},
    {{SPIRAL_DITHER, 50, true, 333, 0, {120, 95}, 0}, 0xdc25224ceee7e292},
    {{SPIRAL_DITHER, 4, true, 100, 0, {700, -20}, 0}, 0x78bf406d4805ef18},
    {{RIDGES_DITHER, 2, true, 0, 0, {0, 0}, 0}, 0x7ac44fee491e8f5a},
    {{RIDGES_DITHER, 5, true, 0, 30, {0, 0}, 0}, 0xa121316e2d11da42},
    {{RIDGES_DITHER, 5, false, 0, -45, {0, 0}, 0}, 0xcb3cbbade9756780},
    {{RIDGES_DITHER, 50, true, 0, 90, {0, 0}, 0}, 0x36d273062945b0c1},
    {{RIDGES_DITHER, 6, true, 0, 135, {0, 0}, 0}, 0x8d21e7ffc74bfbc3},
    {{RIDGES_DITHER, 3, false, 0, -170, {0, 0}, 0}, 0x90fb9c23ad935eba},
    {{RIDGES_DITHER, 4, true, 0, 62, {0, 0}, 0}, 0x27aae2ad139e6a75},
    {{CONTOUR_DITHER, 2, true, 0, 0, {0, 0}, 0}, 0x4c98dce2de504ec5},
    {{CONTOUR_DITHER, 5, true, 0, 0, {0, 0}, 0}, 0xcb7d50c80346de26},
    {{CONTOUR_DITHER, 5, false, 0, 0, {0, 0}, 0}, 0x895aff8aa96d91e},
    {{CONTOUR_DITHER, 50, true, 0, 0, {0, 0}, 0}, 0xbcc1883fecd4fa31},
};

} // namespace

TEST(DitherGolden, EveryKindKeepsItsPictures) {
    for (const auto &[c, hash] : CASES) {
        uint64_t h = Hash_Case(c);
        EXPECT_EQ(h, hash) << "kind " << int(c.kind) << " bands " << c.nbands << " angle "
                           << c.angle << " twist " << c.twist << ": 0x" << std::hex << h;
    }
}
