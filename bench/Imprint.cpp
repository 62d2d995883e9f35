// One small imprint on the document as a tool step makes it: the atom through the pipeline and
// its repaint in two edit views, in microseconds per event, at 1x and 12x; against the repaint
// alone in the same run.
#include "paint/KivoAtom.h"
#include "paint/KivoDef.h"
#include "paint/KivoDraw.h"
#include "paint/KivoTrac.h"

#include "OpenDocument.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

using namespace morvel;

namespace {

constexpr Rect SHAPE{700, 500, 724, 524}; // a 24 x 24 solid rectangle

// The document open in two views, view 1 at zoom_ix, painting solid rectangles in colour.
struct a_painting : a_open_document {
    a_atom_rec p;
    explicit a_painting(uint8_t zoom_ix) : a_open_document(2) {
        Zoom(zoom_ix);
        gs.tool_desc[SRECT_TOOL].atom_proc = Atom_SRect;
        g.sv.slider_vals[OPACITY_SLIDER] = 100;
        g.dv.line_thickness = 2;
        New_PaintParm(p, 4);
        p.fill = COLOR_FILL;
        Set_4_Points(p.list, SHAPE.topLeft(), SHAPE.botRight());
    }
    ~a_painting() {
        Dispose_PaintParm(p);
        t.pass2_dirty = Rect{0, 0, 0, 0};
    }
};

void Imprint_Event(benchmark::State &state, uint8_t zoom_ix) {
    a_painting doc(zoom_ix);
    uint8_t color = 0;
    for (auto _ : state) {
        g.dv.fill_color = color++;
        Imprint(true, SRECT_TOOL, doc.p);
        benchmark::ClobberMemory();
    }
}

// The same area repainted without the atom: what showing the change costs by itself.
void Repaint_Only(benchmark::State &state, uint8_t zoom_ix) {
    a_painting doc(zoom_ix);
    Rect shown = SHAPE;
    InsetRect(shown, -2, -2); // as the pipeline grows it by the line thickness
    for (auto _ : state) {
        Doc_PaintRect(shown);
        benchmark::ClobberMemory();
    }
}

} // namespace

int main(int argc, char **argv) {
    for (auto [name, zoom_ix] : {std::pair<const char *, uint8_t>{"1x", 2}, {"12x", 8}}) {
        std::string imprint = std::string("BM_Imprint_") + name;
        benchmark::RegisterBenchmark(imprint.c_str(), Imprint_Event, zoom_ix)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((imprint + "_Baseline_Repaint").c_str(), Repaint_Only, zoom_ix)
            ->Unit(benchmark::kMicrosecond);
    }
    return Run_Benchmarks_With_Ratios(argc, argv);
}
