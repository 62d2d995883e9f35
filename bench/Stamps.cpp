// A 128 x 128 stamp (the custom stamp, a disc of colours) imprinted through the pipeline turned
// 30 degrees and scaled to 150 %, the warped stamp made again for every imprint, in
// microseconds; against the same pipeline without warps (the stamp and its mask copied through
// it), and against the imprint of the warped stamp already made.
#include "graphics/PixObj.h"
#include "graphics/SysPix.h"
#include "paint/KivoAtom.h"
#include "paint/KivoDef.h"
#include "paint/KivoStam.h"

#include "OpenDocument.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

constexpr int16_t SIDE = 128;

struct a_stamping : a_open_document {
    a_atom_rec p;
    int16_t scaling, rotation;
    a_stamping(int16_t scaling, int16_t rotation)
        : a_open_document(1), scaling(scaling), rotation(rotation) {
        Stamp_Init();
        gs.custom_limit = 1440000;
        New_PixObj(gs.stamp_custom_table, g.sp.stamp_custom, Rect{0, 0, SIDE, SIDE}, 8, nullptr);
        New_PixObj(gs.stamp_customM_table, g.sp.stamp_customM, Rect{0, 0, SIDE, SIDE}, 1, nullptr);
        PixMap &pix = g.sp.stamp_custom->pix;
        for (int16_t y = 0; y < SIDE; ++y)
            for (int16_t x = 0; x < SIDE; ++x) {
                int dx = x - SIDE / 2, dy = y - SIDE / 2;
                if (dx * dx + dy * dy < SIDE * SIDE / 4)
                    PixMap_Row(pix, y)[x] = uint8_t((x / 8 + y / 8) % 200);
            }
        Stamp_Make_Mask(pix, g.sp.stamp_customM->pix);
        gs.tool_desc[STAMP_TOOL].atom_proc = Atom_Stamp;
        g.dv.tool_net = STAMP_TOOL;
        g.dv.fill_kind = STAMP_FILL;
        g.sv.bar_selection[STAMP_BAR] = 0;
        // The cache stands for the custom stamp under default controls, so Get_Fill_Stamp takes
        // what Warp_GenStamp2 leaves there.
        for (int s = 0; s < NSLIDERS; ++s) g.sv.slider_vals[s] = SLIDER_RANGES[s].defaultval;
        Cache_Warp_Parms();
        gsc.stamp_seq = g.sp.stamp_custom->seq;
        Warp();
        New_PaintParm(p, 1);
        p.list->points[0] = Point{712, 512};
    }
    ~a_stamping() {
        Dispose_PaintParm(p);
        Dispose_PixObj(gs.stamp_custom_table);
        Dispose_PixObj(gs.stamp_customM_table);
        Stamp_Stop();
        t.pass2_dirty = Rect{0, 0, 0, 0};
    }
    void Warp() {
        Warp_GenStamp2(false, false, scaling, rotation, Point{100, 100}, 100, 0, 0, 0, 0, 0,
                       g.sp.stamp_custom->pix, g.sp.stamp_customM->pix, gsc.stamp, gsc.stampM);
    }
    void Imprint_Once(bool regenerate) {
        if (regenerate) Warp();
        Imprint(true, STAMP_TOOL, p);
        benchmark::ClobberMemory();
    }
};

void Stamp_Warped(benchmark::State &state) {
    a_stamping doc(150, 30);
    for (auto _ : state) doc.Imprint_Once(true);
}

void Stamp_Unwarped(benchmark::State &state) {
    a_stamping doc(100, 0);
    for (auto _ : state) doc.Imprint_Once(true);
}

void Stamp_Cached(benchmark::State &state) {
    a_stamping doc(150, 30);
    for (auto _ : state) doc.Imprint_Once(false);
}

} // namespace

int main(int argc, char **argv) {
    benchmark::RegisterBenchmark("BM_Stamp_Rotate30_Scale150", Stamp_Warped)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Stamp_Rotate30_Scale150_Baseline_Unwarped", Stamp_Unwarped)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Stamp_Rotate30_Scale150_Baseline_Cached", Stamp_Cached)
        ->Unit(benchmark::kMicrosecond);
    return Run_Benchmarks_With_Ratios(argc, argv);
}
