// Showing the document in the edit views: an imprint-sized repaint in two views (microseconds per
// event), and a whole-view repaint at 1/4, 1 and 12 x against memcpy of the same screen bytes in
// the same run.
#include "graphics/SysPix.h"
#include "graphics/SysWin.h"
#include "paint/KivoDef.h"
#include "paint/KivoDraw.h"

#include "OpenDocument.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

using namespace morvel;

namespace {

constexpr Rect DAB{700, 500, 724, 524}; // a brush imprint of 24 x 24 cells

// One imprint shown: the view 1 zoom, with view 2 beside it at 1:1.
void Imprint_Shown(benchmark::State &state, uint8_t zoom_ix) {
    a_open_document doc(2);
    a_open_document::Zoom(zoom_ix);
    for (auto _ : state) {
        Doc_PaintRect(DAB);
        benchmark::ClobberMemory();
    }
    t.pass2_dirty = Rect{0, 0, 0, 0};
}

// The whole of view 1 repainted, as its window's repaint does it.
void Full_View(benchmark::State &state, uint8_t zoom_ix) {
    a_open_document doc(1);
    a_open_document::Zoom(zoom_ix);
    SetPort(gs.edit[1].window);
    for (auto _ : state) {
        Edit1_PaintAll(nullptr);
        benchmark::ClobberMemory();
    }
    NoPort();
}

// The same screen bytes as a whole-view repaint, copied row by row from a picture.
void Full_View_Memcpy(benchmark::State &state, uint8_t) {
    a_open_document doc(1);
    const Rect &f = gs.edit[1].window->frame;
    size_t w = size_t(Rect_Width(f));
    for (auto _ : state) {
        for (int16_t y = f.top; y < f.bottom; ++y)
            std::memcpy(PixMap_Row(g_screen, y) + f.left, PixMap_Row(g.sp.doc_world->pix, y), w);
        benchmark::ClobberMemory();
    }
}

} // namespace

int main(int argc, char **argv) {
    for (auto [name, zoom_ix] : {std::pair<const char *, uint8_t>{"1x", 2}, {"12x", 8}})
        benchmark::RegisterBenchmark((std::string("BM_Imprint_TwoViews_") + name).c_str(),
                                     Imprint_Shown, zoom_ix)
            ->Unit(benchmark::kMicrosecond);
    for (auto [name, zoom_ix] :
         {std::pair<const char *, uint8_t>{"Quarter", 0}, {"1x", 2}, {"12x", 8}}) {
        std::string full = std::string("BM_FullView_") + name;
        benchmark::RegisterBenchmark(full.c_str(), Full_View, zoom_ix)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((full + "_Baseline_Memcpy").c_str(), Full_View_Memcpy, zoom_ix)
            ->Unit(benchmark::kMicrosecond);
    }
    return Run_Benchmarks_With_Ratios(argc, argv);
}
