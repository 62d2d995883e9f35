// Loading a 640 x 480 LZW-compressed PIXT, against a memcpy of its expanded bytes.
#include "resources/ResContainer.h"
#include "resources/Resources.h"
#include "resources/SysMem.h"
#include "resources/SysPixt.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

using namespace morvel;

namespace {

constexpr int W = 640, H = 480;

// A painting-like picture: flat areas, gradient bands and some speckle.
std::vector<uint8_t> Picture() {
    std::vector<uint8_t> pix(size_t(W) * H);
    uint32_t seed = 1;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            seed = seed * 1103515245 + 12345;
            uint8_t v = (x / 80 + y / 60) % 3 == 0 ? 255 : uint8_t(10 + (x + y) / 16 % 200);
            if ((seed >> 16) % 50 == 0) v = uint8_t(seed >> 24);
            pix[size_t(y) * W + x] = v;
        }
    return pix;
}

std::vector<uint8_t> Pixt_Resource(const std::vector<uint8_t> &pixels) {
    Handle z = nullptr;
    Compress_LZW(pixels.data(), uint32_t(pixels.size()), z);
    const auto *zp = static_cast<const uint8_t *>(*z);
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
    return res;
}

const std::vector<uint8_t> &Pixels() {
    static const std::vector<uint8_t> p = Picture();
    return p;
}

// Nanoseconds of one memcpy of the expanded bytes: the best mean of several blocks, so that a
// busy moment of the machine does not shrink the ratio.
double Memcpy_Ns() {
    static double ns = [] {
        std::vector<uint8_t> dst(Pixels().size());
        constexpr int BLOCKS = 20, REPS = 200;
        double best = 1e18;
        for (int block = 0; block < BLOCKS; block++) {
            auto t0 = std::chrono::steady_clock::now();
            for (int rep = 0; rep < REPS; rep++) {
                std::memcpy(dst.data(), Pixels().data(), dst.size());
                benchmark::DoNotOptimize(dst.data());
                benchmark::ClobberMemory();
            }
            auto t1 = std::chrono::steady_clock::now();
            best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() / REPS);
        }
        return best;
    }();
    return ns;
}

void BM_Memcpy(benchmark::State &state) {
    std::vector<uint8_t> dst(Pixels().size());
    for (auto _ : state) {
        std::memcpy(dst.data(), Pixels().data(), dst.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(dst.size()));
}
BENCHMARK(BM_Memcpy);

void BM_Pixt_Load_LZW(benchmark::State &state) {
    a_res_builder builder;
    builder.Add(Make_OSType("PIXT"), 128, Pixt_Resource(Pixels()));
    std::vector<uint8_t> file = builder.Bytes();
    Res_Init(file);
    double total_ns = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        a_pixt image;
        Pixt_Load(128, image);
        benchmark::DoNotOptimize(image.bits);
        Pixt_Unload(image);
        total_ns +=
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Pixels().size()));
    state.counters["x_memcpy"] = total_ns / double(state.iterations()) / Memcpy_Ns();
    Res_Init({});
}
BENCHMARK(BM_Pixt_Load_LZW);

void BM_Compress_LZW(benchmark::State &state) {
    for (auto _ : state) {
        Handle z = nullptr;
        Compress_LZW(Pixels().data(), uint32_t(Pixels().size()), z);
        benchmark::DoNotOptimize(z);
        Dispose_Handle(z);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Pixels().size()));
}
BENCHMARK(BM_Compress_LZW);

} // namespace

BENCHMARK_MAIN();
