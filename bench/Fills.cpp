// Seed fills, bucket clicks and gradient fills of whole pictures, each against a memset of the
// same number of picture bytes in the same run; the bucket click also against ImageMagick
// flood-filling the same picture from the same point, timed around its whole process (which
// reads and writes the picture's file besides).
#include "files/ParsBMP.h"
#include "graphics/Draw.h"
#include "graphics/SysPix.h"
#include "graphics/SysWin.h"
#include "paint/KivoAtom.h"
#include "paint/KivoDef.h"

#include "RatioReporter.h"
#include "RunProgram.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace morvel;

namespace {

namespace fs = std::filesystem;

fs::path g_dir; // the peer's files

void Memset(benchmark::State &state, int16_t w, int16_t h) {
    std::vector<uint8_t> bytes(size_t(w) * size_t(h));
    uint8_t v = 0;
    for (auto _ : state) {
        std::memset(bytes.data(), ++v, bytes.size());
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
}

bool One_Colour(const PixMap &pix, uint8_t v) {
    for (int16_t y = pix.bounds.top; y < pix.bounds.bottom; ++y) {
        const uint8_t *row = PixMap_Row(pix, y);
        for (int32_t x = 0; x < Rect_Width(pix.bounds); ++x)
            if (row[x] != v) return false;
    }
    return true;
}

// The whole picture is one colour: every pixel is filled.
void SeedFill(benchmark::State &state, int16_t w, int16_t h) {
    PixMap pix = New_PixMap(Rect{0, 0, w, h}, 8, nullptr);
    PixMap mask = New_PixMap(Rect{0, 0, w, h}, 1, nullptr);
    Rect bbox;
    for (auto _ : state) {
        PixMap_Zero(mask);
        PixMap8_SeedFill(pix, mask, int16_t(w / 2), int16_t(h / 2), bbox);
        benchmark::DoNotOptimize(mask.baseAddr);
        benchmark::ClobberMemory();
    }
    Dispose_PixMap(mask);
    Dispose_PixMap(pix);
}

// A click of the bucket on a picture of one colour: the flood fill, then the fill colour painted
// through its mask.
void Bucket(benchmark::State &state, int16_t w, int16_t h) {
    KivoDef_Init();
    g_doc.doc_bounds = Rect{0, 0, w, h};
    a_gworld_rec *doc = nullptr;
    New_GWorld(g_doc.doc_bounds, 8, nullptr, doc);
    g.dv.fill_color = 40;
    g.sv.slider_vals[OPACITY_SLIDER] = 100;
    a_atom_rec p;
    New_PaintParm(p, 1);
    p.fill = COLOR_FILL;
    p.list->points[0] = Point{int16_t(w / 2), int16_t(h / 2)};
    Push_GWorld(doc);
    uint8_t colour = 0;
    for (auto _ : state) {
        g.dv.fill_color = ++colour; // a new colour each time, so the whole picture is one area
        Atom_Bucket(p);
        benchmark::DoNotOptimize(doc->pix.baseAddr);
        benchmark::ClobberMemory();
    }
    if (!One_Colour(doc->pix, colour)) state.SkipWithError("the click left pixels unfilled");
    Pop_GWorld();
    Dispose_PaintParm(p);
    Dispose_GWorld(doc);
}

// ImageMagick's convert flood-filling a picture of one colour from its middle, file to file.
void ImageMagick(benchmark::State &state, int16_t w, int16_t h) {
    std::string stem = (g_dir / (std::to_string(w) + "x" + std::to_string(h))).string();
    a_8_to_32_mapping colors;
    for (int i = 0; i < 256; ++i) colors[i] = a_pixel32{uint8_t(i), uint8_t(i), uint8_t(i), 0};
    PixMap pix = New_PixMap(Rect{0, 0, w, h}, 8, nullptr);
    bool written = Write_BMP(FMT_BMP, Make_FSSpec((stem + ".BMP").c_str()), colors, pix) == 0;
    Dispose_PixMap(pix);
    if (!written) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    std::string seed =
        "color " + std::to_string(w / 2) + "," + std::to_string(h / 2) + " floodfill";
    std::vector<std::string> cmd{"convert", stem + ".BMP",       "-fill", "red", "-draw",
                                 seed,      stem + "_filled.BMP"};
    for (auto _ : state)
        if (!bench::Run_Program(cmd)) state.SkipWithError("convert failed");
}

// A five-band gradient over the whole picture through a full mask, as shapes are filled.
void Gradient(benchmark::State &state, a_dither_kind kind) {
    const int16_t w = 640, h = 480;
    PixMap pix = New_PixMap(Rect{0, 0, w, h}, 8, nullptr);
    PixMap mask = New_PixMap(Rect{0, 0, w, h}, 1, nullptr);
    PixMap_Invert(mask);
    a_grad_rec grad{5, {10, 40, 80, 120, 160}};
    for (auto _ : state) {
        Fill_Dither(kind, pix, &mask, pix.bounds, nullptr, nullptr, true, grad, 800, 30,
                    Point{int16_t(w / 2), int16_t(h / 2)}, int16_t(w / 2));
        benchmark::DoNotOptimize(pix.baseAddr);
        benchmark::ClobberMemory();
    }
    Dispose_PixMap(mask);
    Dispose_PixMap(pix);
}

} // namespace

int main(int argc, char **argv) {
    for (auto [w, h] : {std::pair<int16_t, int16_t>{640, 480}, {2382, 1588}}) {
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        Register("BM_SeedFill_" + size, SeedFill, w, h);
        Register("BM_SeedFill_" + size + "_Baseline_Memset", Memset, w, h);
        Register("BM_Bucket_" + size, Bucket, w, h);
        Register("BM_Bucket_" + size + "_Baseline_Memset", Memset, w, h);
        // The child's time is not the parent's processor time: a fixed count of runs.
        benchmark::RegisterBenchmark(("BM_Bucket_" + size + "_Baseline_ImageMagick").c_str(),
                                     ImageMagick, w, h)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(20);
    }
    const std::pair<const char *, a_dither_kind> kinds[] = {
        {"Linear", LINEAR_DITHER}, {"Ridges", RIDGES_DITHER}, {"Circular", CIRCULAR_DITHER},
        {"Spiral", SPIRAL_DITHER}, {"Wavy", WAVY_DITHER},     {"Contour", CONTOUR_DITHER}};
    for (auto [name, kind] : kinds) {
        std::string n = std::string("BM_Gradient_") + name;
        benchmark::RegisterBenchmark(n.c_str(), Gradient, kind)->Unit(benchmark::kMicrosecond);
        Register(n + "_Baseline_Memset", Memset, 640, 480);
    }
    char tmpl[] = "/tmp/morvel-fills-bench-XXXXXX";
    if (!::mkdtemp(tmpl)) return 1;
    g_dir = tmpl;
    int status = Run_Benchmarks_With_Ratios(argc, argv);
    std::error_code ec;
    fs::remove_all(g_dir, ec);
    return status;
}
