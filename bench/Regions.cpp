// Region building and painting: a 400 x 300 oval region made and painted into an 8-bit graphics
// world, and the region of a 2000-point polygon, each against a memset of the shape's bounding
// box bytes.
#include "graphics/Quickdraw.h"
#include "graphics/SysPix.h"
#include "graphics/SysRgn.h"
#include "graphics/SysWin.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace morvel;

namespace {

const Rect OVAL_BOX{20, 10, 419, 309}; // inscribed in 400 x 300
const Rect MAP_BOUNDS{0, 0, 440, 320};

void Memset_Box(PixMap &pix, const Rect &box, uint8_t index) {
    for (int16_t y = box.top; y < box.bottom; ++y)
        std::memset(PixMap_Row(pix, y) + (box.left - pix.bounds.left), index,
                    size_t(Rect_Width(box)));
}

void BM_OvalPaint(benchmark::State &state) {
    a_gworld_rec *world = nullptr;
    New_GWorld(MAP_BOUNDS, 8, nullptr, world);
    Set_GWorld(world);
    RgnHandle rgn = NewRgn();
    uint8_t index = 0;
    for (auto _ : state) {
        theShadow->fore_colorx = index++;
        OvalRgn(rgn, OVAL_BOX);
        PaintRgn(rgn);
        benchmark::ClobberMemory();
    }
    DisposeRgn(rgn);
    NoPort();
    Dispose_GWorld(world);
}
BENCHMARK(BM_OvalPaint)->Unit(benchmark::kMicrosecond);

void BM_OvalPaint_Baseline_Memset(benchmark::State &state) {
    PixMap pix = New_PixMap(MAP_BOUNDS, 8, nullptr);
    Rect box{OVAL_BOX.left, OVAL_BOX.top, int16_t(OVAL_BOX.right + 1),
             int16_t(OVAL_BOX.bottom + 1)};
    uint8_t index = 0;
    for (auto _ : state) {
        Memset_Box(pix, box, index++);
        benchmark::ClobberMemory();
    }
    Dispose_PixMap(pix);
}
BENCHMARK(BM_OvalPaint_Baseline_Memset)->Unit(benchmark::kMicrosecond);

// 2000 points round a 400 x 300 box with a wavy rim: 50 waves, so most rows cross many edges.
std::vector<POINT> Wavy_Polygon() {
    std::vector<POINT> pts;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        // A rounded path in integers: walk the rectangle's perimeter and push points in and out.
        int per = 2 * (400 + 300), d = i * per / n, wave = (i % 40 < 20) ? 0 : 12;
        POINT p;
        if (d < 400)
            p = POINT{20 + d, 10 + wave};
        else if (d < 700)
            p = POINT{420 - wave, 10 + (d - 400)};
        else if (d < 1100)
            p = POINT{420 - (d - 700), 310 - wave};
        else
            p = POINT{20 + wave, 310 - (d - 1100)};
        pts.push_back(p);
    }
    return pts;
}

void BM_PolygonRgn(benchmark::State &state) {
    std::vector<POINT> pts = Wavy_Polygon();
    RgnHandle rgn = NewRgn();
    for (auto _ : state) {
        PolygonRgn(rgn, int32_t(pts.size()), pts.data());
        benchmark::DoNotOptimize(rgn);
    }
    DisposeRgn(rgn);
}
BENCHMARK(BM_PolygonRgn)->Unit(benchmark::kMicrosecond);

void BM_PolygonRgn_Baseline_Memset(benchmark::State &state) {
    PixMap pix = New_PixMap(MAP_BOUNDS, 8, nullptr);
    uint8_t index = 0;
    for (auto _ : state) {
        Memset_Box(pix, Rect{20, 10, 420, 310}, index++);
        benchmark::ClobberMemory();
    }
    Dispose_PixMap(pix);
}
BENCHMARK(BM_PolygonRgn_Baseline_Memset)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    return Run_Benchmarks_With_Ratios(argc, argv);
}
