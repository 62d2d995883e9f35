// The history stream on a 640 x 480 painting: a full 60000-byte stream of solid rectangles
// replayed silently to the end, in records per second, against the same rectangles painted by
// their atoms alone; the same stream played by the ghost at the top speed, one idle call after
// another with every step shown, against the silent replay; and undo of the last step (the undo
// snapshot put back) and of a step near the start of the stream (the start snapshot and a short
// replay), against a copy of the picture.
#include "graphics/Fatal.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "graphics/SysWin.h"
#include "history/KivoHist.h"
#include "host/Headless.h"
#include "paint/KivoDef.h"
#include "paint/KivoDoc.h"
#include "paint/KivoFunc.h"
#include "paint/KivoStat.h"
#include "paint/KivoTrac.h"
#include "panels/KivoBar.h"
#include "panels/KivoDelt.h"
#include "panels/KivoIntI.h"
#include "panels/KivoIntf.h"
#include "resources/Resources.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

using namespace morvel;

namespace {

constexpr int16_t WIDTH = 640, HEIGHT = 480;
constexpr uint16_t RECORD_BYTES = 11; // one OP_IMPRINT4

// Rectangle k of the stream: 8 to 40 cells wide, spread over the picture.
void Shape(int k, Point &c1, Point &c2) {
    c1 = Point{int16_t(k * 37 % (WIDTH - 40)), int16_t(k * 23 % (HEIGHT - 40))};
    c2 = Point{int16_t(c1.h + 8 + k % 33), int16_t(c1.v + 8 + k * 7 % 33)};
}

// The program started on its own resources with a new white painting, and a stream filled with
// solid rectangles in changing colours.
struct a_full_stream {
    std::vector<uint8_t> resources;
    int nshapes = 0;

    a_full_stream() {
        std::ifstream in(std::string(MORVEL_BUILD_DIR) + "/data/morvel.res", std::ios::binary);
        resources.assign(std::istreambuf_iterator<char>(in), {});
        if (!Res_Init(resources)) std::abort();
        Screen_Init(800, 600);
        KivoDef_Init();
        Static_Init();
        main_hwnd = gs.outer_window; // the window the palette is shown through
        Node_Init();
        Intf_Init();
        Bar_Init();
        Calc_Max_Doc();
        g_doc.doc_bounds = Rect{0, 0, WIDTH, HEIGHT};
        if (!Canvas_Selected(0, 0)) std::abort();
        Doc_New2();
        SV_Finish();
        History_Put(OP_INTF_ICONGRID, {Hist_Char(TOOL_GRID), Hist_Char(RECT_TOOL)});
        while (uint16_t(g_stream.curr.raw_ptr - g_stream.buf) + 2 * RECORD_BYTES < HISTORY_FULL) {
            if (nshapes % 16 == 0)
                History_Put(OP_JUMP_BAR, {Hist_Char(0), Hist_Char(PALETTE_BAR),
                                          Hist_Int(int16_t(nshapes / 16 % 200 + 20))});
            Point c1, c2;
            Shape(nshapes++, c1, c2);
            History_Put(OP_IMPRINT4, {Hist_Char(SRECT_TOOL), Hist_Point(c1), Hist_Point(c2)});
        }
        g_stream.undo = Null_StreamPtr(); // the recording painted nothing
        History_FastForward();
        SV_Finish();
    }
    ~a_full_stream() {
        Doc_Dispose();
        main_hwnd = nullptr;
        Node_Stop();
        Static_Stop();
        Screen_Stop();
    }
};

a_full_stream &Stream() {
    static a_full_stream stream;
    return stream;
}

void BM_FastForward(benchmark::State &state) {
    a_full_stream &s = Stream();
    uint16_t records = uint16_t(g_stream.high.rstepx - 1);
    for (auto _ : state) {
        state.PauseTiming();
        History_Rewind();
        state.ResumeTiming();
        History_FastForward();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * records);
    state.counters["shapes"] = s.nshapes;
}

// The ghost at the top speed, as the main loop's idle work drives it.
void BM_Playback_TopSpeed(benchmark::State &state) {
    Stream();
    for (auto _ : state) {
        state.PauseTiming();
        History_Rewind();
        g.sv.slider_vals[PLAYBACK_SPEED_SLIDER] = TOP_SPEED;
        Set_Ghost_Mode();
        SV_Finish();
        state.ResumeTiming();
        while (gs.controller != HUMAN) {
            History_Tick();
            SV_Finish();
        }
    }
}

void BM_Playback_TopSpeed_Baseline_FastForward(benchmark::State &state) {
    BM_FastForward(state);
}

// The same rectangles through the replay's entry point, without the stream.
void BM_FastForward_Baseline_Atoms(benchmark::State &state) {
    a_full_stream &s = Stream();
    for (auto _ : state) {
        state.PauseTiming();
        History_Rewind();
        state.ResumeTiming();
        for (int k = 0; k < s.nshapes; ++k) {
            if (k % 16 == 0) g.dv.fill_color = uint8_t(k / 16 % 200 + 20);
            Point c1, c2;
            Shape(k, c1, c2);
            Imprint_4p(SRECT_TOOL, COLOR_FILL, c1, c2);
        }
    }
    History_FastForward();
}

// Undo of the last rectangle: the undo snapshot put back and the views repainted.
void BM_BackPaint_Last(benchmark::State &state) {
    Stream();
    for (auto _ : state) {
        History_Back_Paint();
        state.PauseTiming();
        History_Fwd_Paint();
        state.ResumeTiming();
    }
    SV_Finish();
}

// Undo of the third rectangle: the start snapshot and the replay of the records before it.
void BM_BackPaint_Start(benchmark::State &state) {
    Stream();
    a_stream_ptr third = g_stream.tos;
    for (int paints = 0; paints < 3;)
        if (StreamPtr_Fwd(third) && OP_DESC[StreamPtr_Op(third)].paint) ++paints;
    for (auto _ : state) {
        state.PauseTiming();
        History_Jump_Back(third);
        g_stream.undo.rstepx = 0; // the undo point lies elsewhere
        state.ResumeTiming();
        History_Back_Paint();
    }
    History_FastForward();
    SV_Finish();
}

// A copy of the whole picture, as a restore of a snapshot makes one.
void Picture_Copy(benchmark::State &state) {
    Stream();
    const PixMap &pix = g.sp.doc_world->pix;
    std::vector<uint8_t> copy(size_t(PixMap_BlockSize(pix)));
    for (auto _ : state) {
        std::memcpy(copy.data(), pix.baseAddr, copy.size());
        benchmark::ClobberMemory();
    }
}

void BM_BackPaint_Last_Baseline_Memcpy(benchmark::State &state) {
    Picture_Copy(state);
}
void BM_BackPaint_Start_Baseline_Memcpy(benchmark::State &state) {
    Picture_Copy(state);
}

BENCHMARK(BM_FastForward)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FastForward_Baseline_Atoms)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Playback_TopSpeed)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Playback_TopSpeed_Baseline_FastForward)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BackPaint_Last)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackPaint_Last_Baseline_Memcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackPaint_Start)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackPaint_Start_Baseline_Memcpy)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    Install_Throwing_Fatal_Hooks();
    // The item bars list the host's fonts.
    Headless_Install();
    return Run_Benchmarks_With_Ratios(argc, argv);
}
