// Unscaled 8-bit copies and masked stamp copies, each against memcpy of the same bytes measured
// in the same run. The ratios are printed after the table.
#include "graphics/Asm32.h"
#include "graphics/SysPix.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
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

void Memcpy(benchmark::State &state) {
    size_t bytes = size_t(state.range(0) * state.range(1));
    std::vector<uint8_t> a(bytes, 1), b(bytes);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), bytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void Blt88(benchmark::State &state) {
    Maps m(int16_t(state.range(0)), int16_t(state.range(1)));
    for (auto _ : state) {
        Asm32_Blt88(m.src, m.dst, m.src.bounds, m.dst.bounds, 0, nullptr);
        benchmark::DoNotOptimize(m.dst.baseAddr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0) * state.range(1));
}

// A stamp-like mask: a disc filling the square, so rows hold clear, set and mixed bytes.
void CopyMask8(benchmark::State &state) {
    int16_t n = int16_t(state.range(0));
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
    state.SetBytesProcessed(int64_t(state.iterations()) * n * n);
    Dispose_PixMap(mask);
}

BENCHMARK(Memcpy)->Args({640, 480})->Args({2382, 1588})->Args({256, 256});
BENCHMARK(Blt88)->Args({640, 480})->Args({2382, 1588})->Args({256, 256});
BENCHMARK(CopyMask8)->Arg(256);

// Keeps each run's time (the median when runs are repeated) and prints every transfer as a
// ratio to its baseline.
class Ratio_Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        Print("Blt88/640/480", "Memcpy/640/480", 1.5);
        Print("Blt88/2382/1588", "Memcpy/2382/1588", 1.5);
        Print("CopyMask8/256", "Memcpy/256/256", 3.0);
        // The C library's memcpy of mid-sized blocks is slow on some machines; an unmasked copy
        // of the same map shows what the mask costs.
        Print("CopyMask8/256", "Blt88/256/256", 3.0);
    }

private:
    void Print(const std::string &name, const std::string &base, double target) {
        if (!times_.count(name) || !times_.count(base)) return;
        std::printf("%-16s %6.2fx %-18s (target <= %.1fx)\n", name.c_str(),
                    times_[name] / times_[base], base.c_str(), target);
    }
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    Ratio_Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
