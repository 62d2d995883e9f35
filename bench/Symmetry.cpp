// A 24 x 24 solid rectangle imprinted with symmetry on at 30 copies, and one cell of an eraser
// stroke drawn as 30 turned copies and their mirror images, in microseconds per event, in two
// edit views; against the single imprint and the single dab in the same run.
#include "paint/KivoAtom.h"
#include "paint/KivoDef.h"
#include "paint/KivoTrac.h"

#include "OpenDocument.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

constexpr Rect SHAPE{700, 500, 724, 524};
constexpr int16_t COPIES = 30;

// The document open in two views with symmetry about its centre at copies copies (off for one).
struct a_symmetric : a_open_document {
    a_atom_rec p;
    explicit a_symmetric(int16_t copies) : a_open_document(2) {
        gs.tool_desc[SRECT_TOOL].atom_proc = Atom_SRect;
        g.sv.slider_vals[OPACITY_SLIDER] = 100;
        g.sv.slider_vals[SYMMETRY_COUNT_SLIDER] = copies;
        g.sv.toggle_vals[SYMMETRY_TOGGLE] = copies > 1;
        g.sv.symmetry_center = Point{800, 600};
        g.dv.line_thickness = 2;
        g.dv.fill_kind = COLOR_FILL;
        New_PaintParm(p, 4);
        Set_4_Points(p.list, SHAPE.topLeft(), SHAPE.botRight());
    }
    ~a_symmetric() {
        Dispose_PaintParm(p);
        t.pass2_dirty = Rect{0, 0, 0, 0};
    }
};

void Shape(benchmark::State &state, int16_t copies) {
    a_symmetric doc(copies);
    uint8_t color = 0;
    for (auto _ : state) {
        g.dv.fill_color = color++;
        Imprint(true, SRECT_TOOL, doc.p);
        benchmark::ClobberMemory();
    }
}

// One queued cell of a stroke with the eraser, drawn for every copy (and mirror) and repainted.
void Stroke_Cell(benchmark::State &state, int16_t copies) {
    a_symmetric doc(copies);
    a_tool_desc &eraser = gs.tool_desc[ERASER_TOOL];
    eraser.atom_proc = Atom_Eraser;
    eraser.single_point = eraser.symmetry = eraser.paints = true;
    g.sv.grid_vals[ERASER_FIXED_GRID] = 5;
    Track_1_Init(1, ERASER_TOOL);
    int16_t h = 0;
    for (auto _ : state) {
        Track_1_Imprint(a_track1q_rec{Point{int16_t(700 + h), 500}, false});
        h = int16_t((h + 1) % 64);
        benchmark::ClobberMemory();
    }
    Track_1_Stop();
}

} // namespace

int main(int argc, char **argv) {
    benchmark::RegisterBenchmark("BM_Symmetry_Shape30", Shape, COPIES)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Symmetry_Shape30_Baseline_Single", Shape, int16_t(1))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Symmetry_StrokeCell30", Stroke_Cell, COPIES)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Symmetry_StrokeCell30_Baseline_Single", Stroke_Cell,
                                 int16_t(1))
        ->Unit(benchmark::kMicrosecond);
    return Run_Benchmarks_With_Ratios(argc, argv);
}
