// Arbitrary bytes read as a native document. An accepted document is replayed to its end with
// the silent controller on a small picture, as opening it would, then closed. Internal errors of
// painting pieces not built yet end a replay cleanly; memory faults are what this looks for.
#include "files/ByteStream.h"
#include "graphics/Fatal.h"
#include "graphics/SysWin.h"
#include "history/KivoHist.h"
#include "host/Headless.h"
#include "paint/KivoCanv.h"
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

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

using namespace morvel;

namespace {

// The program's own resources as the build made them.
const std::vector<uint8_t> &Program_Resources() {
    static const std::vector<uint8_t> bytes = [] {
        std::ifstream in(std::string(MORVEL_BUILD_DIR) + "/data/morvel.res", std::ios::binary);
        return std::vector<uint8_t>{std::istreambuf_iterator<char>(in), {}};
    }();
    return bytes;
}

void Start_Program() {
    Install_Throwing_Fatal_Hooks();
    Headless_Install();
    if (!Res_Init(Program_Resources())) std::abort();
    Screen_Init(800, 600);
    KivoDef_Init();
    Static_Init();
    Node_Init();
    Intf_Init();
    Bar_Init();
    Calc_Max_Doc();
    gs.doc_limit = 64 * 48; // every document is trimmed to a small picture
}

void Stop_Program() {
    // A replay that ended in an internal error leaves its stroke and its drawing targets.
    delete k;
    k = nullptr;
    g_nstack = 0;
    if (g_doc.doc_open) Doc_Dispose();
    History_Stop();
    Dispose_GWorld(g.sp.doc_world);
    Node_Stop();
    Static_Stop();
    Screen_Stop();
    gs.controller = HUMAN;
}

// What opening the document does once it is read: the bare canvas, the document's records set
// up, then every record replayed.
void Replay() {
    Push_GWorld(g.sp.doc_world);
    Canvas_PaintRect(g_doc.doc_bounds);
    Pop_GWorld();
    g_doc.doc_new = false;
    Init_SP();
    History_FastForward();
    SV_Finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Start_Program();
    a_mem_source src(data, size);
    a_speed_control speed;
    try {
        if (History_Read_From(src, speed)) Replay();
    } catch (const a_fatal_error &e) {
        // Reading and checking never raise: only replaying an accepted document may.
        if (!g_stream.buf) std::abort();
    }
    Stop_Program();
    return 0;
}
