// The panels around an open document: a tool change (the bottom strip and left column rebuilt,
// what changed repainted) against repainting the whole panel tree, and choosing a colour on the
// palette bar against repainting the bar, all with the program's own pictures in the same run.
#include "graphics/SysVideo.h"
#include "graphics/SysWin.h"
#include "host/Headless.h"
#include "paint/KivoDef.h"
#include "paint/KivoDoc.h"
#include "paint/KivoFunc.h"
#include "paint/KivoStam.h"
#include "paint/KivoStat.h"
#include "panels/KivoBar.h"
#include "panels/KivoConf.h"
#include "panels/KivoDelt.h"
#include "panels/KivoIntI.h"
#include "panels/KivoIntf.h"
#include "resources/KivoAdd.h"
#include "resources/Resources.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

using namespace morvel;

namespace {

// The program's own resource file as built beside the benchmarks: build/data/morvel.res.
std::vector<uint8_t> Program_File() {
    char exe[4096] = {};
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string dir(exe, size_t(n > 0 ? n : 0));
    dir = dir.substr(0, dir.rfind('/'));
    std::ifstream in(dir + "/../data/morvel.res", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The program started on a blank document with the panels laid out and painted.
struct a_panels {
    std::vector<uint8_t> file = Program_File();
    a_panels() {
        Res_Init(file);
        Screen_Init(800, 600);
        KivoDef_Init();
        Static_Init();
        main_hwnd = gs.outer_window;
        Stamp_Init();
        Node_Init();
        Intf_Init();
        AddOn_LoadGrad(g_startup_resfile);
        Bar_Init();
        Calc_Max_Doc();
        g_doc.doc_bounds = Rect{0, 0, 400, 300};
        Canvas_Selected(0, 0);
        Doc_New2();
        SV_Set_Enum(SV_TOOL_SELECTION, BRUSH_TOOL);
        SV_Finish();
        Update();
    }
    ~a_panels() {
        Doc_Dispose();
        Node_Stop();
        Stamp_Stop();
        main_hwnd = nullptr;
        Static_Stop();
        Screen_Stop();
        Res_Init({});
    }
    static void Update() {
        while (a_window *w = Next_Update_Window()) DoUpdate(w);
    }
};

// Brush and line in turn: both show the palette, so the bar stays and the option grids and
// buttons change.
void BM_ToolChange(benchmark::State &state) {
    a_panels p;
    bool brush = false;
    for (auto _ : state) {
        SV_Set_Enum(SV_TOOL_SELECTION, brush ? BRUSH_TOOL : LINE_TOOL);
        SV_Finish();
        a_panels::Update();
        brush = !brush;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ToolChange)->Unit(benchmark::kMicrosecond);

void BM_ToolChange_Baseline_WholeTree(benchmark::State &state) {
    a_panels p;
    for (auto _ : state) {
        Node_Inval(OUTER_LOC);
        a_panels::Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ToolChange_Baseline_WholeTree)->Unit(benchmark::kMicrosecond);

// Two colours on the same page in turn: only their frames are drawn again.
void BM_ColourChoice(benchmark::State &state) {
    a_panels p;
    int16_t colour = 10;
    for (auto _ : state) {
        Bar_JumpToID(true, PALETTE_BAR, colour);
        SV_Finish();
        a_panels::Update();
        colour = int16_t(colour == 10 ? 11 : 10);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ColourChoice)->Unit(benchmark::kMicrosecond);

void BM_ColourChoice_Baseline_WholeBar(benchmark::State &state) {
    a_panels p;
    for (auto _ : state) {
        Custom_Inval(CUSTOM_BAR);
        a_panels::Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ColourChoice_Baseline_WholeBar)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    Headless_Install();
    return Run_Benchmarks_With_Ratios(argc, argv);
}
