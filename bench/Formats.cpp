// Reading and writing pictures in memory in each format, at the program's usual size and at a
// large one. Each benchmark reports x_memcpy: its time as a multiple of a memcpy of the
// picture's pixel bytes measured in the same run.
#include "files/ParsBMP.h"
#include "files/ParsGIF.h"
#include "files/ParsILBM.h"
#include "graphics/SysPix.h"

#include "Painting.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

using namespace morvel;
using morvel::bench::Painting;

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

a_8_to_32_mapping g_colors;
const a_pixt_cycle NO_CYCLES[MAX_SCAN_CYCLES + 1] = {};

// The copy's destination is moved off the source's page offset: the same offset makes some
// processors' block copy several times slower, which would flatter every ratio.
constexpr size_t SKEW = 64;

// The nanoseconds a memcpy of w x h bytes takes, measured once per size.
double Memcpy_Ns(int16_t w, int16_t h) {
    static std::map<std::pair<int, int>, double> cache;
    auto key = std::make_pair(int(w), int(h));
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Bytes a(size_t(w) * h, 7), b(a.size() + SKEW);
    double best = 1e18;
    for (int rep = 0; rep < 200; ++rep) {
        auto t0 = Clock::now();
        std::memcpy(b.data() + SKEW, a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
        best = std::min(
            best,
            double(
                std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count()));
    }
    return cache[key] = best;
}

// Runs op per iteration and reports its time against the memcpy of the picture.
void Measure(benchmark::State &state, int16_t w, int16_t h, const std::function<void()> &op) {
    auto t0 = Clock::now();
    for (auto _ : state) op();
    double ns =
        double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count()) /
        double(state.iterations());
    state.counters["x_memcpy"] = ns / Memcpy_Ns(w, h);
    state.SetBytesProcessed(int64_t(state.iterations()) * w * h);
}

// A store whose memory is kept from one write to the next, as a file's pages are by the host:
// what is measured is the format's work, not fresh pages for a growing block.
class a_reused_sink final : public a_byte_sink {
public:
    explicit a_reused_sink(Bytes &store) : store_(store) { store_.clear(); }

private:
    bool Put(const uint8_t *p, size_t n) override {
        store_.insert(store_.end(), p, p + n);
        return true;
    }
    Bytes &store_;
};

using a_writer = std::function<int16_t(a_byte_sink &, const PixMap &)>;
using a_reader = std::function<int16_t(a_byte_source &, a_picture_scan_rec &)>;

const a_writer WRITE_BMP = [](a_byte_sink &s, const PixMap &p) {
    return Write_BMP_2(s, g_colors, p);
};
const a_writer WRITE_GIF = [](a_byte_sink &s, const PixMap &p) {
    return Write_GIF_2(s, FMT_GIF, g_colors, p);
};
const a_writer WRITE_PBM = [](a_byte_sink &s, const PixMap &p) {
    return Write_ILBM_2(s, g_colors, NO_CYCLES, p);
};
const a_reader READ_BMP = [](a_byte_source &s, a_picture_scan_rec &r) {
    return Scan_BMP_2(true, s, r);
};
const a_reader READ_GIF = [](a_byte_source &s, a_picture_scan_rec &r) {
    a_file_format f;
    return Scan_GIF_2(s, r, f);
};
const a_reader READ_ILBM = [](a_byte_source &s, a_picture_scan_rec &r) {
    return Scan_ILBM_2(s, r);
};

// An uncompressed 8-plane "ILBM" of the painting, for the planar reader.
Bytes Planar_File(const PixMap &pix) {
    uint16_t w = uint16_t(Rect_Width(pix.bounds)), h = uint16_t(Rect_Height(pix.bounds));
    size_t plane = (w + 15u) / 16 * 2;
    Bytes body;
    for (int y = 0; y < h; ++y)
        for (int p = 0; p < 8; ++p) {
            Bytes row(plane, 0);
            for (int x = 0; x < w; ++x)
                if (PixMap_Row(pix, int16_t(y))[x] >> p & 1) row[x / 8] |= uint8_t(0x80 >> (x % 8));
            body.insert(body.end(), row.begin(), row.end());
        }
    Bytes f(12 + 28 + 776 + 8, 0);
    std::memcpy(&f[0], "FORM", 4);
    Put_BE32(&f[4], uint32_t(f.size() - 8 + body.size()));
    std::memcpy(&f[8], "ILBMBMHD", 8);
    Put_BE32(&f[16], 20);
    Put_BE16(&f[20], w);
    Put_BE16(&f[22], h);
    f[28] = 8;
    std::memcpy(&f[40], "CMAP", 4);
    Put_BE32(&f[44], 768);
    std::memcpy(&f[816], "BODY", 4);
    Put_BE32(&f[820], uint32_t(body.size()));
    f.insert(f.end(), body.begin(), body.end());
    return f;
}

void BM_Write(benchmark::State &state, a_writer write) {
    int16_t w = int16_t(state.range(0)), h = int16_t(state.range(1));
    PixMap pix = Painting(w, h);
    Bytes store;
    Measure(state, w, h, [&] {
        a_reused_sink sink(store);
        if (write(sink, pix) != 0) state.SkipWithError("write failed");
        benchmark::DoNotOptimize(store.data());
    });
    Dispose_PixMap(pix);
}

void BM_Read(benchmark::State &state, a_writer make, a_reader read) {
    int16_t w = int16_t(state.range(0)), h = int16_t(state.range(1));
    PixMap pix = Painting(w, h);
    Bytes file;
    if (make) {
        a_mem_sink sink;
        make(sink, pix);
        file = sink.Bytes();
    } else {
        file = Planar_File(pix);
    }
    Dispose_PixMap(pix);
    Measure(state, w, h, [&] {
        a_mem_source src(file.data(), file.size());
        a_picture_scan_rec scan;
        if (read(src, scan) != 0) state.SkipWithError("read failed");
        Abort_Scan(scan);
    });
}

// The baseline itself, for the record.
void BM_Memcpy_Baseline(benchmark::State &state) {
    size_t n = size_t(state.range(0)) * size_t(state.range(1));
    Bytes a(n, 7), b(n + SKEW);
    for (auto _ : state) {
        std::memcpy(b.data() + SKEW, a.data(), n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n));
}

void Sizes(benchmark::internal::Benchmark *b) {
    b->Args({640, 480})->Args({2382, 1588})->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_Memcpy_Baseline)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Write, BMP, WRITE_BMP)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Read, BMP, WRITE_BMP, READ_BMP)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Write, GIF, WRITE_GIF)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Read, GIF, WRITE_GIF, READ_GIF)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Write, PBM, WRITE_PBM)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Read, PBM, WRITE_PBM, READ_ILBM)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Read, ILBM_planar, nullptr, READ_ILBM)->Apply(Sizes);
BENCHMARK_MAIN();
