// Whole dissolves of a 640 x 480 picture by kind, ticked every 16 ms on the manual clock for 180
// ticks, each against one memcpy of the picture's bytes: as every tick draws only what it newly
// reveals, a whole dissolve costs a few copies of the picture, not one a tick.
#include "graphics/Dissolve.h"
#include "graphics/SysPix.h"
#include "graphics/SysWin.h"
#include "host/Headless.h"
#include "host/headless/HeadlessClock.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <utility>

using namespace morvel;

namespace {

constexpr Rect FRAME{0, 0, 640, 480};
constexpr int16_t DURATION = 180;

void Copy_Cell(const Rect &r, uint16_t, const a_off_area &source) {
    Off_UpdateRect(source, r, r);
}

void Run_Dissolve(benchmark::State &state, a_dissolve kind, uint16_t style) {
    Headless_Install();
    g_headless_clock.manual = true;
    a_gworld_rec *world = nullptr;
    New_GWorld(FRAME, 8, nullptr, world);
    a_off_area off;
    Off_Open(FRAME, off);
    PixMap8_Fill(off.gworld->pix, 40);
    Set_GWorld(world);
    for (auto _ : state) {
        a_dissolve_rec d;
        Dissolve_Init(DURATION, true, style, FRAME, kind, off, d);
        d.cell_proc = Copy_Cell;
        while (d.in_progress) {
            g_headless_clock.now += 16;
            d.tick_proc(d);
        }
        benchmark::ClobberMemory();
    }
    NoPort();
    Off_Close(off);
    Dispose_GWorld(world);
    g_headless_clock.manual = false;
}

// Arguments: the kind and its style.
void BM_Dissolve(benchmark::State &state) {
    Run_Dissolve(state, a_dissolve(state.range(0)), uint16_t(state.range(1)));
}

// One copy of the picture's bytes.
void BM_Dissolve_Baseline_Memcpy(benchmark::State &state) {
    PixMap from = New_PixMap(FRAME, 8, nullptr), to = New_PixMap(FRAME, 8, nullptr);
    for (auto _ : state) {
        for (int16_t y = 0; y < 480; ++y) std::memcpy(PixMap_Row(to, y), PixMap_Row(from, y), 640);
        benchmark::ClobberMemory();
    }
    Dispose_PixMap(from);
    Dispose_PixMap(to);
}

} // namespace

// The kinds the clear effects use, with their styles there.
void Kinds(benchmark::internal::Benchmark *b) {
    for (auto [kind, style] : {std::pair{BARNDOOR_DISSOLVE, 0},
                               {BLINDS_DISSOLVE, 24},
                               {CIRCULAR_DISSOLVE, 0},
                               {RADAR_DISSOLVE, 1000},
                               {WINDMILL_DISSOLVE, 5},
                               {RANDOM_DISSOLVE, 2016},
                               {TEAR_DISSOLVE, 0}})
        b->Args({kind, style});
}
BENCHMARK(BM_Dissolve)->Apply(Kinds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dissolve_Baseline_Memcpy)->Apply(Kinds)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) {
    return Run_Benchmarks_With_Ratios(argc, argv);
}
