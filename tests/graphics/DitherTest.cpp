// Gradient fills: hand-checked pictures, properties of each kind, and the value kinds against
// the pixel-by-pixel formulas.
#include "graphics/Draw.h"

#include "graphics/DitherFixture.h"
#include "graphics/Fast.h"
#include "graphics/PixFixture.h"
#include "graphics/SysPix.h"
#include "graphics/SysWin.h"
#include "host/Headless.h"
#include "host/headless/HeadlessClock.h"
#include "host/headless/HeadlessDisplay.h"
#include "support/Fixtures.h"

#include <random>
#include <string>

using namespace morvel;
using namespace morvel::test;

namespace {

const int16_t D[4][4] = {{1, 25, 7, 31}, {17, 9, 23, 15}, {5, 29, 3, 27}, {21, 13, 19, 11}};

a_grad_rec Gradient(std::initializer_list<uint8_t> bands) {
    a_grad_rec g{};
    for (uint8_t b : bands) g.bands[g.nbands++] = b;
    return g;
}

// A gradient of n bands numbered 100 + band, so pixels show their band.
a_grad_rec Numbered(int n) {
    a_grad_rec g{};
    g.nbands = uint8_t(n);
    for (int i = 0; i < n; ++i) g.bands[i] = uint8_t(100 + i);
    return g;
}

bool Fill(a_dither_kind kind, Map &pix, const Map *mask, Rect box, const a_grad_rec &g,
          bool fwd = true, int16_t twist = 0, int16_t angle = 0, Point center = {0, 0},
          int16_t radius = 0) {
    return Fill_Dither(kind, pix.pix, mask ? &mask->pix : nullptr, box, nullptr, nullptr, fwd, g,
                       twist, angle, center, radius);
}

// The map's pixels as letters: band b of a Numbered gradient is 'a' + b, other values '.'.
std::string Letters(const Map &m) {
    std::string s;
    for (int y = m.pix.bounds.top; y < m.pix.bounds.bottom; ++y) {
        for (int x = m.pix.bounds.left; x < m.pix.bounds.right; ++x) {
            int v = m.Get(x, y);
            s += v >= 100 && v < 150 ? char('a' + v - 100) : '.';
        }
        s += '\n';
    }
    return s;
}

// The band a pixel takes by the threshold rule, from value v in [start[b], start[b + 1]].
int Dithered(int b, int v, const std::vector<int> &start, int x, int y) {
    int len = start[size_t(b) + 1] - start[size_t(b)];
    return 32 * (v - start[size_t(b)]) < D[x & 3][y & 3] * len ? b : b + 1;
}

std::vector<int> Starts(int n, int lo, int hi) {
    std::vector<int> s;
    for (int i = 0; i <= n; ++i) {
        int16_t out;
        Interpolate(int16_t(i), 0, int16_t(n), int16_t(lo), int16_t(hi), out);
        s.push_back(out);
    }
    return s;
}

using a_case = a_dither_case;

// The band of every pixel of area as the formulas give it, one pixel at a time.
int Reference_Band(const a_case &c, const Rect &area, int x, int y) {
    const int nb = c.nbands - 1;
    int band;
    if (c.kind == SPIRAL_DITHER) {
        const int n = c.nbands;
        std::vector<int> start = Starts(n, 0, 360);
        Point p{int16_t(x), int16_t(y)};
        int d = Point2PointDistance(c.center, p);
        int v = (SegmentAngle(c.center, p) + d * c.twist / 100) % 360;
        band = Dithered(v * n / 360, v, start, x, y) % n;
        return c.fwd ? band : nb - band;
    }
    int v, minval, maxval;
    if (c.kind == CIRCULAR_DITHER) {
        int64_t r = std::max<int16_t>(c.radius, 10);
        int64_t dh = x - c.center.h, dv = y - c.center.v;
        v = int(((dh * dh + dv * dv) % (r * r)) * 1000 / (r * r));
        minval = 0, maxval = 1000;
    } else {
        int sn = IntSin(c.angle), cs = IntCos(c.angle);
        auto at = [&](int px, int py) { return px * cs / 16384 - py * sn / 16384; };
        int corners[] = {at(area.left, area.top), at(area.left, area.bottom),
                         at(area.right, area.top), at(area.right, area.bottom)};
        minval = *std::min_element(corners, corners + 4);
        maxval = *std::max_element(corners, corners + 4);
        v = at(x, y);
        if (c.kind == WAVY_DITHER) {
            int k = (y * cs / 16384 + x * sn / 16384) % 20;
            v += 8 * IntSin(int16_t(18 * (k < 0 ? k + 20 : k))) / 16384;
        }
    }
    if (v <= minval)
        band = 0;
    else if (v >= maxval)
        band = nb;
    else
        band = Dithered((v - minval) * nb / (maxval - minval), v, Starts(nb, minval, maxval), x, y);
    return c.fwd ? band : nb - band;
}

} // namespace

TEST(Dither, LinearTwoBandsByTheThresholds) {
    // v = x from 0 to 8: a pixel x / 8 of the way takes the second band once 32 x / 8 reaches
    // the threshold of its place. Backwards the two bands change places.
    Map pix({0, 0, 8, 4}, 8);
    EXPECT_TRUE(Fill(LINEAR_DITHER, pix, nullptr, pix.pix.bounds, Numbered(2)));
    EXPECT_EQ(Letters(pix), "aababbbb\n"
                            "aaaaabab\n"
                            "aabababb\n"
                            "aaababab\n");
    EXPECT_TRUE(Fill(LINEAR_DITHER, pix, nullptr, pix.pix.bounds, Numbered(2), false));
    EXPECT_EQ(Letters(pix), "bbabaaaa\n"
                            "bbbbbaba\n"
                            "bbababaa\n"
                            "bbbababa\n");
}

TEST(Dither, LinearBandsGrowAcrossAWideArea) {
    // 100 pixels, two bands: the left edge is all the first band, the right edge all the second,
    // and each place of the threshold matrix, once it takes the second band, keeps it further
    // right, so the second band's share grows.
    Map pix({0, 0, 100, 8}, 8);
    Fill(LINEAR_DITHER, pix, nullptr, pix.pix.bounds, Gradient({10, 20}));
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(pix.Get(0, y), 10);
        EXPECT_EQ(pix.Get(99, y), 20);
        for (int x = 0; x + 4 < 100; ++x)
            if (pix.Get(x, y) == 20) {
                EXPECT_EQ(pix.Get(x + 4, y), 20) << x << "," << y;
            }
    }
    int left = 0, right = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 50; ++x) {
            left += pix.Get(x, y) == 20;
            right += pix.Get(x + 50, y) == 20;
        }
    EXPECT_LT(left, right);
}

TEST(Dither, ValueKindsMatchTheFormulasPixelByPixel) {
    // Odd bounds with negative coordinates, a mask with holes, and settings that reach the
    // wraps and ends: many bands, backwards, centres outside the area, strong twists.
    const Rect box{-7, -3, 90, 61};
    std::mt19937 rng(5);
    Map mask(box, 1, [&](int, int) { return rng() % 7 != 0; });
    const a_case cases[] = {
        {LINEAR_DITHER, 2, true, 0, 0, {0, 0}, 0},
        {LINEAR_DITHER, 5, false, 0, 30, {0, 0}, 0},
        {LINEAR_DITHER, 50, true, 0, -135, {0, 0}, 0},
        {LINEAR_DITHER, 4, true, 0, 90, {0, 0}, 0},
        {WAVY_DITHER, 5, true, 0, 0, {0, 0}, 0},
        {WAVY_DITHER, 3, false, 0, 61, {0, 0}, 0},
        {WAVY_DITHER, 50, true, 0, 180, {0, 0}, 0},
        {CIRCULAR_DITHER, 5, true, 0, 0, {41, 29}, 48},
        {CIRCULAR_DITHER, 2, false, 0, 0, {-30, 100}, 5},
        {CIRCULAR_DITHER, 50, true, 0, 0, {0, 0}, 17},
        {SPIRAL_DITHER, 4, true, 0, 0, {41, 29}, 0},
        {SPIRAL_DITHER, 5, false, 800, 0, {41, 29}, 0},
        {SPIRAL_DITHER, 50, true, 1600, 0, {-40, 70}, 0},
        {SPIRAL_DITHER, 2, true, 333, 0, {90, -3}, 0},
    };
    for (const a_case &c : cases) {
        for (const Map *m : std::initializer_list<const Map *>{nullptr, &mask}) {
            Map pix(box, 8, Filled(7));
            ASSERT_TRUE(Fill(c.kind, pix, m, box, Numbered(c.nbands), c.fwd, c.twist, c.angle,
                             c.center, c.radius));
            for (int y = box.top; y < box.bottom; ++y)
                for (int x = box.left; x < box.right; ++x) {
                    int want = m && !m->Get(x, y) ? 7 : 100 + Reference_Band(c, box, x, y);
                    ASSERT_EQ(pix.Get(x, y), want) << "kind " << int(c.kind) << " bands "
                                                   << c.nbands << " at " << x << "," << y;
                }
        }
    }
}

TEST(Dither, FarCentresMatchTheFormulas) {
    // An area at one corner of the coordinates and the centre at the other: squared distances
    // past 32 bits, offsets that wrap in 16 bits for the spiral, rings wide and narrow.
    const Rect box{32700, 32710, 32745, 32740};
    const a_case cases[] = {
        {CIRCULAR_DITHER, 5, true, 0, 0, {-32000, -32000}, 300},
        {CIRCULAR_DITHER, 3, false, 0, 0, {-32000, -32000}, 32767},
        {SPIRAL_DITHER, 5, true, 800, 0, {-32000, -32000}, 0},
    };
    for (const a_case &c : cases) {
        Map pix(box, 8, Filled(7));
        ASSERT_TRUE(Fill(c.kind, pix, nullptr, box, Numbered(c.nbands), c.fwd, c.twist, c.angle,
                         c.center, c.radius));
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                ASSERT_EQ(pix.Get(x, y), 100 + Reference_Band(c, box, x, y))
                    << "kind " << int(c.kind) << " at " << x << "," << y;
    }
}

TEST(Dither, CircularRadiusIsAtLeastTen) {
    Map a({0, 0, 40, 40}, 8), b({0, 0, 40, 40}, 8), c({0, 0, 40, 40}, 8);
    Fill(CIRCULAR_DITHER, a, nullptr, a.pix.bounds, Numbered(3), true, 0, 0, {20, 20}, 5);
    Fill(CIRCULAR_DITHER, b, nullptr, b.pix.bounds, Numbered(3), true, 0, 0, {20, 20}, 10);
    Fill(CIRCULAR_DITHER, c, nullptr, c.pix.bounds, Numbered(3), true, 0, 0, {20, 20}, 11);
    EXPECT_EQ(a.Rows(), b.Rows());
    EXPECT_NE(a.Rows(), c.Rows());
}

TEST(Dither, SpiralRaysAndTheirWrap) {
    // Four bands start at 0, 90, 180 and 270 degrees: without twist the axes from the centre
    // are solid bands, and 359 degrees (just below the right axis) wraps to band 0.
    Map pix({0, 0, 200, 200}, 8);
    const Point c{100, 100};
    Fill(SPIRAL_DITHER, pix, nullptr, pix.pix.bounds, Numbered(4), true, 0, 0, c);
    for (int d = 1; d < 99; ++d) {
        EXPECT_EQ(pix.Get(c.h + d, c.v), 100) << d;
        EXPECT_EQ(pix.Get(c.h, c.v - d), 101) << d; // up is 90 degrees
        EXPECT_EQ(pix.Get(c.h - d, c.v), 102) << d;
        EXPECT_EQ(pix.Get(c.h, c.v + d), 103) << d;
    }
    EXPECT_EQ(pix.Get(c.h + 64, c.v + 1), 100); // SegmentAngle 359
    // A twist of 100 percent turns each point by its distance in degrees: 95 pixels right is 95
    // degrees round, past the start of band 1.
    Fill(SPIRAL_DITHER, pix, nullptr, pix.pix.bounds, Numbered(4), true, 100, 0, c);
    EXPECT_EQ(pix.Get(c.h + 95, c.v), 101);
    EXPECT_EQ(pix.Get(c.h + 5, c.v), 100);
}

TEST(Dither, RidgesGiveEachRunTheWholeGradient) {
    // A diamond: every row (angle 0) or column (angle 90) of it runs from the first band to the
    // last; reversed, from the last to the first.
    const Rect box{0, 0, 21, 21};
    Map mask(box, 1, [](int x, int y) { return std::abs(x - 10) + std::abs(y - 10) <= 10; });
    for (int16_t angle : {0, 90}) {
        for (bool fwd : {true, false}) {
            Map pix(box, 8);
            Fill(RIDGES_DITHER, pix, &mask, box, Numbered(5), fwd, 0, angle);
            for (int k = 0; k <= 20; ++k) {
                int span = 10 - std::abs(k - 10);
                if (span == 0) continue;
                int lo = 10 - span, hi = 10 + span;
                // Angle 0 walks right (first band on the left), angle 90 walks up the columns.
                bool down = angle == 0 ? fwd : !fwd;
                int first = down ? 100 : 104, last = down ? 104 : 100;
                Point a =
                    angle == 0 ? Point{int16_t(lo), int16_t(k)} : Point{int16_t(k), int16_t(lo)};
                Point b =
                    angle == 0 ? Point{int16_t(hi), int16_t(k)} : Point{int16_t(k), int16_t(hi)};
                EXPECT_EQ(pix.Get(a.h, a.v), first) << angle << " " << k;
                EXPECT_EQ(pix.Get(b.h, b.v), last) << angle << " " << k;
            }
        }
    }
}

TEST(Dither, RidgesCoverEveryPixelAtEveryAngle) {
    // Lines start far enough out that the corners of the area are reached at any slope.
    const Rect box{3, -2, 40, 21};
    for (int angle = -180; angle <= 180; angle += 7) {
        Map pix(box, 8, Filled(7));
        Fill(RIDGES_DITHER, pix, nullptr, box, Numbered(3), true, 0, int16_t(angle));
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                ASSERT_NE(pix.Get(x, y), 7) << angle << " at " << x << "," << y;
    }
}

TEST(Dither, ContourBandsFollowTheOutline) {
    // A 5 x 5 square: distances 12 at the edge, 24 inside it and 36 in the middle, the deepest;
    // with three bands the edge takes band 1 and the rest band 2.
    Map pix({0, 0, 5, 5}, 8);
    EXPECT_TRUE(Fill(CONTOUR_DITHER, pix, nullptr, pix.pix.bounds, Numbered(3)));
    EXPECT_EQ(Letters(pix), "bbbbb\n"
                            "bcccb\n"
                            "bcccb\n"
                            "bcccb\n"
                            "bbbbb\n");
    // A single pixel is both edge and deepest point: the middle band.
    Map one({0, 0, 9, 9}, 8, Filled(7));
    Map mask({0, 0, 9, 9}, 1, [](int x, int y) { return x == 4 && y == 6; });
    EXPECT_TRUE(Fill(CONTOUR_DITHER, one, &mask, one.pix.bounds, Numbered(7)));
    EXPECT_EQ(one.Get(4, 6), 103);
    EXPECT_EQ(one.Get(4, 5), 7);
}

TEST(Dither, ContourGrowsInwardFromEverySide) {
    // A wide rectangle and a ring-shaped mask: the band never falls more than one dither step
    // from a pixel to its neighbour further from the edge, and the deepest pixels reach the last
    // band.
    const Rect box{0, 0, 60, 30};
    Map ring(box, 1, [](int x, int y) { return !(x > 20 && x < 40 && y > 10 && y < 20); });
    for (const Map *m : std::initializer_list<const Map *>{nullptr, &ring}) {
        Map pix(box, 8, Filled(7));
        Fill(CONTOUR_DITHER, pix, m, box, Numbered(10));
        int deepest = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x) {
                if (m && !m->Get(x, y)) {
                    EXPECT_EQ(pix.Get(x, y), 7);
                    continue;
                }
                deepest = std::max(deepest, pix.Get(x, y));
                EXPECT_LE(pix.Get(x, y), 101 + std::min({x, y, 59 - x, 29 - y})) << x << "," << y;
            }
        EXPECT_EQ(deepest, 109);
    }
}

namespace {

// The contour kind as its lines say: four passes of lines, each walked forward and back with
// the changed pixels written, then MapDot of every pixel.
std::vector<std::vector<int>> Reference_Contour(const Map *mask, const Rect &a, int nbands) {
    const int w = Rect_Width(a), h = Rect_Height(a);
    const int L = a.left, T = a.top, R = a.right - 1, B = a.bottom - 1, m = std::min(w, h) - 1;
    std::vector<std::vector<int>> dist(size_t(h), std::vector<int>(size_t(w), 0));
    int deepest = 0;
    auto scan = [&](int pass, Point pa, Point pb, int dx, int dy, int tol) {
        int n = std::max(std::abs(pb.h - pa.h), std::abs(pb.v - pa.v));
        std::vector<int> val(size_t(n) + 1);
        std::vector<bool> changed(size_t(n) + 1, pass == 1);
        auto at = [&](int i) -> int & {
            return dist[size_t(pa.v + i * dy - T)][size_t(pa.h + i * dx - L)];
        };
        int prev = 0;
        for (int i = 0; i <= n; ++i) {
            int v =
                pass == 1 ? (!mask || mask->Get(pa.h + i * dx, pa.v + i * dy) ? 65000 : 0) : at(i);
            if (prev + tol < v) v = prev + tol, changed[size_t(i)] = true;
            val[size_t(i)] = prev = v;
        }
        prev = 0;
        for (int i = n; i >= 0; --i) {
            int v = val[size_t(i)];
            if (prev + tol < v) v = prev + tol, changed[size_t(i)] = true;
            if (pass == 4) deepest = std::max(deepest, v);
            if (changed[size_t(i)]) at(i) = v;
            prev = v;
        }
    };
    auto P = [](int x, int y) { return Point{int16_t(x), int16_t(y)}; };
    for (int k = 0; k <= w + h - 2; ++k) {
        int j = w + h - 2 - k;
        if (k <= m)
            scan(1, P(L, B - k), P(L + k, B), 1, 1, 17);
        else if (j <= m)
            scan(1, P(R - j, T), P(R, T + j), 1, 1, 17);
        else if (h <= w)
            scan(1, P(R - j, T), P(R - j + m, T + m), 1, 1, 17);
        else
            scan(1, P(L, B - k), P(L + m, B - k + m), 1, 1, 17);
    }
    for (int k = 0; k <= w + h - 2; ++k) {
        int j = w + h - 2 - k;
        if (k <= m)
            scan(2, P(R, B - k), P(R - k, B), -1, 1, 17);
        else if (j <= m)
            scan(2, P(L + j, T), P(L, T + j), -1, 1, 17);
        else if (h <= w)
            scan(2, P(L + j, T), P(L + j - m, T + m), -1, 1, 17);
        else
            scan(2, P(R, B - k), P(R - m, B - k + m), -1, 1, 17);
    }
    for (int y = T; y <= B; ++y) scan(3, P(L, y), P(R, y), 1, 0, 12);
    for (int x = L; x <= R; ++x) scan(4, P(x, T), P(x, B), 0, 1, 12);
    const int nb = nbands - 1, len = deepest / 12;
    std::vector<std::vector<int>> out(size_t(h), std::vector<int>(size_t(w), 7));
    for (int y = T; y <= B; ++y)
        for (int x = L; x <= R; ++x) {
            if (mask && !mask->Get(x, y)) continue;
            int ix = dist[size_t(y - T)][size_t(x - L)] / 12, band;
            if (len == 1)
                band = nb / 2;
            else if (ix <= 0)
                band = 0;
            else if (ix >= len)
                band = nb;
            else {
                band = ix * nb * nb / (nb * (len - 1));
                int rem = ix * nb - band * (len - 1);
                if (32 * rem > D[x & 3][y & 3] * (len - 1)) ++band;
            }
            out[size_t(y - T)][size_t(x - L)] = 100 + band;
        }
    return out;
}

} // namespace

TEST(Dither, ContourMatchesItsLinesPixelByPixel) {
    // Wide and tall areas, blobs with holes, more bands than distance steps and fewer.
    std::mt19937 rng(9);
    const Rect boxes[] = {{2, -5, 70, 20}, {-3, 0, 17, 51}, {0, 0, 1, 9}, {0, 0, 33, 33}};
    for (const Rect &box : boxes) {
        for (int nbands : {2, 7, 50}) {
            int cx = box.left + int(rng() % Rect_Width(box)),
                cy = box.top + int(rng() % Rect_Height(box));
            Map mask(box, 1, [&](int x, int y) {
                int d = (x - cx) * (x - cx) + 2 * (y - cy) * (y - cy);
                return int(d < 500 && rng() % 13 != 0);
            });
            for (const Map *m : std::initializer_list<const Map *>{nullptr, &mask}) {
                Map pix(box, 8, Filled(7));
                Fill(CONTOUR_DITHER, pix, m, box, Numbered(nbands));
                ASSERT_EQ(pix.Rows(), Reference_Contour(m, box, nbands))
                    << Rect_Width(box) << " x " << Rect_Height(box) << ", " << nbands;
            }
        }
    }
}

TEST(Dither, EmptyAreasDrawNothingAndBadCallsAreRefused) {
    Map pix({0, 0, 8, 8}, 8, Filled(7));
    Map empty({0, 0, 0, 0}, 1);
    EXPECT_TRUE(Fill(LINEAR_DITHER, pix, &empty, Rect{0, 0, 8, 8}, Numbered(2)));
    EXPECT_TRUE(Fill(CONTOUR_DITHER, pix, nullptr, Rect{20, 20, 30, 30}, Numbered(2)));
    EXPECT_EQ(pix.Rows(), Map({0, 0, 8, 8}, 8, Filled(7)).Rows());
    EXPECT_INTERNAL_ERROR(Fill(LINEAR_DITHER, pix, nullptr, pix.pix.bounds, Numbered(1)));
    Map bits({0, 0, 8, 8}, 1);
    EXPECT_INTERNAL_ERROR(Fill(LINEAR_DITHER, bits, nullptr, bits.pix.bounds, Numbered(2)));
    EXPECT_INTERNAL_ERROR(Fill(a_dither_kind(6), pix, nullptr, pix.pix.bounds, Numbered(2)));
}

namespace {
int g_maps = 0;
void Echo_Map(Point cell, Point &screen) {
    ++g_maps;
    g_headless_clock.now += 32; // a new tick, so every line is presented
    screen = Point{int16_t(cell.h + 1), int16_t(cell.v + 2)};
}
} // namespace

TEST(Dither, EchoLineMovesEveryFourthRowAndLeavesNothingBehind) {
    Headless_Install();
    g_headless_clock.manual = true;
    Screen_Init(64, 48);
    a_window *win = New_Window(Rect{10, 5, 50, 45});
    Map pix({0, 0, 20, 10}, 8);
    std::vector<uint8_t> before(g_screen.baseAddr, g_screen.baseAddr + PixMap_BlockSize(g_screen));
    g_maps = 0;
    int presents = g_headless_display.presents;
    Rect taken;
    Screen_Take_Dirty(taken);
    EXPECT_TRUE(Fill_Dither(LINEAR_DITHER, pix.pix, nullptr, pix.pix.bounds, win, Echo_Map, true,
                            Numbered(3), 0, 0, Point{0, 0}, 0));
    // Ten rows: lines at rows 0, 4 and 8, each end mapped, each shown.
    EXPECT_EQ(g_maps, 6);
    EXPECT_GE(g_headless_display.presents - presents, 3);
    // The last line shown was row 8, at window row 10: screen row 15.
    EXPECT_EQ(g_headless_display.last_presented.top, 15);
    EXPECT_EQ(
        std::vector<uint8_t>(g_screen.baseAddr, g_screen.baseAddr + PixMap_BlockSize(g_screen)),
        before);
    EXPECT_EQ(theHDC, nullptr);
    Dispose_Window(win);
    Screen_Stop();
    g_headless_clock.manual = false;
}
