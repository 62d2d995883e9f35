// Loading a 640 x 480 LZW-compressed PIXT and compressing its pixels, each against a memcpy of
// the expanded bytes measured in the same run.
#include "resources/ResContainer.h"
#include "resources/Resources.h"
#include "resources/SysMem.h"
#include "resources/SysPixt.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace morvel;

namespace {

constexpr int W = 640, H = 480;

// A painting-like picture: flat areas, bands of colour and some speckle.
const std::vector<uint8_t> &Pixels() {
    // Built on the first call and shared afterwards. The seed is local and fixed, so the picture
    // is the same in every run.
    static const std::vector<uint8_t> pix = [] {
        std::vector<uint8_t> p(size_t(W) * H);
        uint32_t seed = 1;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                seed = seed * 1103515245 + 12345;
                // Tiles of 80 x 60 whose column and row numbers add up to a multiple of 3 are flat
                // 255; the others hold diagonal bands. At (80, 0) the sum is 1, giving 10 + 80 /
                // 16 = 15; the last pixel gives 10 + 1118 / 16 = 79.
                uint8_t v = (x / 80 + y / 60) % 3 == 0 ? 255 : uint8_t(10 + (x + y) / 16 % 200);
                // About one pixel in 50 takes the seed's top byte instead, which breaks up the
                // repeats LZW feeds on.
                p[size_t(y) * W + x] = (seed >> 16) % 50 == 0 ? uint8_t(seed >> 24) : v;
            }
        return p;
    }();
    return pix;
}

// A container holding the picture as PIXT 128, conformed and LZW-compressed.
std::vector<uint8_t> Pixt_File() {
    Handle z = nullptr;
    Compress_LZW(Pixels().data(), uint32_t(Pixels().size()), z);
    // Points into the block of z, so the bytes must be copied into res before Dispose_Handle.
    const auto *zp = static_cast<const uint8_t *>(*z);
    // A 16-byte header with sizes stored low byte first: 640 is 0x280, so 0x80 then 0x02. The
    // PIXT_LZW bit has to match the compressed data appended after it.
    std::vector<uint8_t> res{W & 0xFF,
                             W >> 8,
                             0,
                             0,
                             0,
                             0,
                             W & 0xFF,
                             W >> 8,
                             H & 0xFF,
                             H >> 8,
                             1 << PIXT_CONFORMED | 1 << PIXT_LZW,
                             8,
                             0,
                             0,
                             0,
                             0};
    res.insert(res.end(), zp, zp + Handle_GetSize(z));
    Dispose_Handle(z);
    a_res_builder builder;
    builder.Add(Make_OSType("PIXT"), 128, res);
    return builder.Bytes();
}

// Sizing dst calls Pixels() before the loop, so making the picture is not timed.
void Memcpy_Pixels(benchmark::State &state) {
    std::vector<uint8_t> dst(Pixels().size());
    for (auto _ : state) {
        std::memcpy(dst.data(), Pixels().data(), dst.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
}

void BM_Pixt_Load_LZW(benchmark::State &state) {
    std::vector<uint8_t> file = Pixt_File();
    Res_Init(file);
    for (auto _ : state) {
        a_pixt image;
        Pixt_Load(128, image);
        benchmark::DoNotOptimize(image.bits);
        // Unloading is part of the timed work and keeps one image loaded at a time.
        Pixt_Unload(image);
    }
    // Replaces the container with an empty one while file still exists.
    Res_Init({});
}
BENCHMARK(BM_Pixt_Load_LZW)->Unit(benchmark::kMicrosecond);

// A named wrapper, because the reporter needs a baseline for each subject.
void BM_Pixt_Load_LZW_Baseline_Memcpy(benchmark::State &state) {
    Memcpy_Pixels(state);
}
BENCHMARK(BM_Pixt_Load_LZW_Baseline_Memcpy)->Unit(benchmark::kMicrosecond);

void BM_Compress_LZW(benchmark::State &state) {
    for (auto _ : state) {
        // Starting from null and disposing each time puts the handle's allocation and release in
        // the timing.
        Handle z = nullptr;
        Compress_LZW(Pixels().data(), uint32_t(Pixels().size()), z);
        benchmark::DoNotOptimize(z);
        Dispose_Handle(z);
    }
}
BENCHMARK(BM_Compress_LZW)->Unit(benchmark::kMicrosecond);

void BM_Compress_LZW_Baseline_Memcpy(benchmark::State &state) {
    Memcpy_Pixels(state);
}
BENCHMARK(BM_Compress_LZW_Baseline_Memcpy)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    return Run_Benchmarks_With_Ratios(argc, argv);
}
