// Drawing onto an 8-bit world: filled shapes, lines and text, each against writing the same
// bytes with memset in the same run.
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysPix.h"
#include "graphics/SysWin.h"
#include "host/Headless.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace morvel;

namespace {

constexpr int16_t WIDTH = 640, HEIGHT = 480;
constexpr Rect WHOLE{0, 0, WIDTH, HEIGHT};
const char *const TEXT = "The quick brown fox jumps over the lazy dog";

// A world of the benchmark's size made the current target for the benchmark's life.
struct a_target {
    a_gworld_rec *world = nullptr;
    a_target() {
        New_GWorld(WHOLE, 8, nullptr, world);
        PixMap8_Fill(world->pix, 255);
        Push_GWorld(world);
    }
    ~a_target() {
        Pop_GWorld();
        Dispose_GWorld(world);
    }
};

// Writes `bytes` bytes at once: what any drawing of that many pixels costs at least.
void Memset_Bytes(benchmark::State &state, int64_t bytes) {
    std::vector<uint8_t> block = std::vector<uint8_t>(size_t(bytes));
    uint8_t v = 0;
    for (auto _ : state) {
        std::memset(block.data(), v++, block.size());
        benchmark::ClobberMemory();
    }
}

// The whole world painted with pat, again and again.
void Paint_Whole(benchmark::State &state, void (*paint)(const Rect &), const Pattern &pat) {
    a_target t;
    PenPat(pat);
    for (auto _ : state) {
        paint(WHOLE);
        benchmark::ClobberMemory();
    }
}

void BM_PaintRect(benchmark::State &state) {
    Paint_Whole(state, PaintRect, qd.black);
}
BENCHMARK(BM_PaintRect)->Unit(benchmark::kMicrosecond);

void BM_PaintRect_Baseline_Memset(benchmark::State &state) {
    Memset_Bytes(state, int64_t(WIDTH) * HEIGHT);
}
BENCHMARK(BM_PaintRect_Baseline_Memset)->Unit(benchmark::kMicrosecond);

// A patterned fill takes the path of eight colours a row.
void BM_PaintRectGray(benchmark::State &state) {
    Paint_Whole(state, PaintRect, qd.gray);
}
BENCHMARK(BM_PaintRectGray)->Unit(benchmark::kMicrosecond);

void BM_PaintRectGray_Baseline_Memset(benchmark::State &state) {
    Memset_Bytes(state, int64_t(WIDTH) * HEIGHT);
}
BENCHMARK(BM_PaintRectGray_Baseline_Memset)->Unit(benchmark::kMicrosecond);

void BM_PaintOval(benchmark::State &state) {
    Paint_Whole(state, PaintOval, qd.black);
}
BENCHMARK(BM_PaintOval)->Unit(benchmark::kMicrosecond);

// About pi / 4 of the rectangle.
void BM_PaintOval_Baseline_Memset(benchmark::State &state) {
    Memset_Bytes(state, int64_t(WIDTH) * HEIGHT * 785 / 1000);
}
BENCHMARK(BM_PaintOval_Baseline_Memset)->Unit(benchmark::kMicrosecond);

// 100 lines corner to corner of the pen's width.
void Lines(benchmark::State &state, int16_t pen) {
    a_target t;
    PenSize(pen, pen);
    for (auto _ : state) {
        for (int16_t i = 0; i < 100; ++i) {
            MoveTo(0, int16_t(i * 4));
            LineTo(WIDTH - 1, int16_t(HEIGHT - 1 - i * 4));
        }
        benchmark::ClobberMemory();
    }
}

void BM_LineTo(benchmark::State &state) {
    Lines(state, 1);
}
BENCHMARK(BM_LineTo)->Unit(benchmark::kMicrosecond);

// One byte per pixel of the 100 lines (each WIDTH long).
void BM_LineTo_Baseline_Memset(benchmark::State &state) {
    Memset_Bytes(state, 100 * int64_t(WIDTH));
}
BENCHMARK(BM_LineTo_Baseline_Memset)->Unit(benchmark::kMicrosecond);

void BM_LineToWide(benchmark::State &state) {
    Lines(state, 8);
}
BENCHMARK(BM_LineToWide)->Unit(benchmark::kMicrosecond);

// A line 8 wide covers about 8 pixels a step horizontally (more on the diagonal).
void BM_LineToWide_Baseline_Memset(benchmark::State &state) {
    Memset_Bytes(state, 100 * 8 * int64_t(WIDTH));
}
BENCHMARK(BM_LineToWide_Baseline_Memset)->Unit(benchmark::kMicrosecond);

void BM_DrawString(benchmark::State &state) {
    a_target t;
    Select_Host_Font("", 24, 0);
    DrawString(TEXT); // the glyphs are rendered once and kept by the face
    for (auto _ : state) {
        MoveTo(4, 100);
        DrawString(TEXT);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawString)->Unit(benchmark::kMicrosecond);

// The bytes of the text's box.
void BM_DrawString_Baseline_Memset(benchmark::State &state) {
    a_target t;
    Select_Host_Font("", 24, 0);
    FontInfo info;
    GetFontInfo(info);
    int64_t box = int64_t(StringWidth(TEXT)) * info.leading;
    Memset_Bytes(state, box);
}
BENCHMARK(BM_DrawString_Baseline_Memset)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    Headless_Install();
    return Run_Benchmarks_With_Ratios(argc, argv);
}
