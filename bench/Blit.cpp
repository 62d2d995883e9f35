// Unscaled 8-bit copies and the masked copy of a stamp, each against memcpy of the same bytes
// in the same run (targets: 1.5 x for the copies, 3 x for the masked copy).
#include "graphics/Asm32.h"
#include "graphics/SysPix.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

using namespace morvel;

namespace {

struct Maps {
    PixMap src, dst;
    Maps(int16_t w, int16_t h)
        : src(New_PixMap(Rect{0, 0, w, h}, 8, nullptr)),
          dst(New_PixMap(Rect{0, 0, w, h}, 8, nullptr)) {
        for (int32_t i = 0; i < PixMap_BlockSize(src); ++i) src.baseAddr[i] = uint8_t(i * 7);
    }
    ~Maps() {
        Dispose_PixMap(src);
        Dispose_PixMap(dst);
    }
};

void Memcpy(benchmark::State &state, int16_t w, int16_t h) {
    size_t bytes = size_t(w) * size_t(h);
    std::vector<uint8_t> a(bytes, 1), b(bytes);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), bytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}

void Blt88(benchmark::State &state, int16_t w, int16_t h) {
    Maps m(w, h);
    for (auto _ : state) {
        Asm32_Blt88(m.src, m.dst, m.src.bounds, m.dst.bounds, 0, nullptr);
        benchmark::DoNotOptimize(m.dst.baseAddr);
        benchmark::ClobberMemory();
    }
}

// A stamp-like mask: a disc filling the square, so rows hold clear, set and mixed bytes.
void CopyMask8(benchmark::State &state, int16_t n) {
    Maps m(n, n);
    PixMap mask = New_PixMap(Rect{0, 0, n, n}, 1, nullptr);
    Asm32_BitA_Init(mask);
    int32_t r = n / 2;
    for (int16_t y = 0; y < n; ++y)
        for (int16_t x = 0; x < n; ++x)
            if ((x - r) * (x - r) + (y - r) * (y - r) < r * r) Asm32_BitA_PutDot(x, y, 1);
    for (auto _ : state) {
        Asm32_CopyMask8(m.src, mask, m.dst, m.src.bounds, mask.bounds, m.dst.bounds, nullptr);
        benchmark::DoNotOptimize(m.dst.baseAddr);
        benchmark::ClobberMemory();
    }
    Dispose_PixMap(mask);
}

} // namespace

int main(int argc, char **argv) {
    for (auto [w, h] : {std::pair<int16_t, int16_t>{640, 480}, {2382, 1588}}) {
        std::string name = "BM_Blt88_" + std::to_string(w) + "x" + std::to_string(h);
        Register(name, Blt88, w, h);
        Register(name + "_Baseline_Memcpy", Memcpy, w, h);
    }
    benchmark::RegisterBenchmark("BM_CopyMask8_256", CopyMask8, int16_t(256))
        ->Unit(benchmark::kMicrosecond);
    Register("BM_CopyMask8_256_Baseline_Memcpy", Memcpy, 256, 256);
    // The C library's memcpy of mid-sized blocks is slow on some machines; the unmasked copy of
    // the same map shows what the mask itself costs.
    Register("BM_CopyMask8_256_Baseline_Blt88", Blt88, 256, 256);
    return Run_Benchmarks_With_Ratios(argc, argv);
}
