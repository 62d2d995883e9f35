// Colour matching: the direct search per colour, building the inverse table and mapping a
// true-colour picture through it, each against a baseline measured in the same run.
#include "graphics/Asm32.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysVideo.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace morvel;

namespace {

// Size of the picture in the mapping pair: 307200 pixels, so 921600 bytes at three a pixel.
constexpr int32_t WIDTH = 640, HEIGHT = 480;

uint32_t g_seed = 12345;
// Steps a linear congruential generator modulo 2^32 and returns bits 16 to 23, since its low bits
// repeat with short periods. Nothing sets g_seed back, so the sequence runs on from one call to
// the next.
uint8_t Next_Byte() {
    g_seed = g_seed * 1103515245u + 12345u;
    return uint8_t(g_seed >> 16);
}

// 256 distinct usable colours: what a shipped palette costs to search.
void Fill_Palette() {
    for (int i = 0; i < 256; ++i)
        g_video.main_colors32[i] = a_pixel32{Next_Byte(), Next_Byte(), Next_Byte(), 4};
    g_video.main_palette_ix = 128;
}

// The length is a power of two so that callers can wrap their index with & 1023; change the two
// together.
std::vector<RGBColor> Colours() {
    std::vector<RGBColor> v(1024);
    // Multiplying by 257 copies the byte into both halves of the 16-bit channel: 0xAB becomes
    // 0xABAB and 255 becomes 65535.
    for (RGBColor &c : v)
        c = RGBColor{uint16_t(Next_Byte() * 257), uint16_t(Next_Byte() * 257),
                     uint16_t(Next_Byte() * 257)};
    return v;
}

void BM_Color2Index(benchmark::State &state) {
    Fill_Palette();
    std::vector<RGBColor> colours = Colours();
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Color2Index(colours[k]));
        k = (k + 1) & 1023;
    }
}
BENCHMARK(BM_Color2Index);

// Baseline: the same colours looked up in the inverse table.
void BM_Color2Index_Baseline_TableLookup(benchmark::State &state) {
    Fill_Palette();
    std::vector<RGBColor> colours = Colours();
    // Fetched after the palette is filled and before the loop, so the timing covers only making
    // the key and reading one byte.
    const uint8_t *table = Get_Inverse_Table();
    size_t k = 0;
    for (auto _ : state) {
        const RGBColor &c = colours[k];
        benchmark::DoNotOptimize(table[Inverse_Key(c.red_hi(), c.green_hi(), c.blue_hi())]);
        k = (k + 1) & 1023;
    }
}
BENCHMARK(BM_Color2Index_Baseline_TableLookup);

void BM_BuildInverse(benchmark::State &state) {
    Fill_Palette();
    std::vector<uint8_t> table(32768);
    for (auto _ : state) {
        Asm32_Calc_Inverse(g_video.main_colors32, table.data());
        // Makes the compiler assume memory is read here, so it can't drop table writes that
        // nothing uses.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildInverse)->Unit(benchmark::kMicrosecond);

// Baseline: writing the same 32768 bytes.
void BM_BuildInverse_Baseline_Memset(benchmark::State &state) {
    std::vector<uint8_t> table(32768);
    uint8_t v = 0;
    for (auto _ : state) {
        std::memset(table.data(), v++, table.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildInverse_Baseline_Memset)->Unit(benchmark::kMicrosecond);

std::vector<uint8_t> Picture() {
    std::vector<uint8_t> v(size_t(WIDTH) * HEIGHT * 3);
    for (uint8_t &b : v) b = Next_Byte();
    return v;
}

void BM_MapPicture(benchmark::State &state) {
    Fill_Palette();
    const uint8_t *table = Get_Inverse_Table();
    std::vector<uint8_t> src = Picture(), dst(size_t(WIDTH) * HEIGHT);
    for (auto _ : state) {
        // Rows are packed without padding: row 1 starts at byte 1920 of src and byte 640 of dst.
        for (int32_t y = 0; y < HEIGHT; ++y)
            Inverse_Map_BGR24(&src[size_t(y) * WIDTH * 3], &dst[size_t(y) * WIDTH], WIDTH, table);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MapPicture)->Unit(benchmark::kMicrosecond);

// Baseline: copying the picture's true-colour bytes.
void BM_MapPicture_Baseline_Memcpy(benchmark::State &state) {
    // Both buffers hold 921600 bytes, three times what the mapping writes.
    std::vector<uint8_t> src = Picture(), dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MapPicture_Baseline_Memcpy)->Unit(benchmark::kMicrosecond);

} // namespace

// Ratios pair by name: the text before _Baseline_ must be the subject's name, or no ratio is
// printed.
int main(int argc, char **argv) {
    return Run_Benchmarks_With_Ratios(argc, argv);
}
