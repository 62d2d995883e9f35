// The program's entry point: reads the command line, installs the host and runs the program.
#include "app/M.h"
#include "app/SysScript.h"
#include "files/KivoFile.h"
#include "files/ParsBMP.h"
#include "files/Render.h"
#include "graphics/SysVideo.h"
#include "graphics/SysWin.h"
#include "history/KivoHist.h"
#include "host/Headless.h"
#include "host/Sdl.h"
#include "host/headless/HeadlessClock.h"
#include "host/headless/HeadlessDisplay.h"
#include "paint/KivoDef.h"
#include "resources/Resources.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace morvel;

// The program's own resource file, assembled into the executable by the build.
extern "C" const uint8_t morvel_program_resources[];
extern "C" const uint8_t morvel_program_resources_end[];

namespace {

const char *const USAGE = "usage: morvel [--fullscreen] [FILE]\n"
                          "       morvel /p FILE\n"
                          "       morvel --render IN OUT.BMP|OUT.GIF|OUT.LBM\n"
                          "       morvel --script EVENTS [--dump SCREEN.bmp] [--record OUT.MVL]\n"
                          "       morvel --version | --help\n";

struct a_options {
    a_program_options program;
    const char *script = nullptr;
    const char *dump = nullptr;
    const char *record = nullptr;
    const char *render_in = nullptr, *render_out = nullptr;
};

// Status of a script that ran out while the program still waited for events.
constexpr int SCRIPT_UNFINISHED = 3;

bool Takes_Value(const char *arg) {
    for (const char *option : {"/p", "/P", "--script", "--dump", "--record"})
        if (!std::strcmp(arg, option)) return true;
    return false;
}

// Returns 0 to go on, otherwise the exit status plus one.
int Parse_Args(int argc, char **argv, a_options &opts) {
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        bool has_value = i + 1 < argc;
        if (!std::strcmp(arg, "--version")) {
            std::printf("morvel %s\n", MORVEL_VERSION);
            return 1;
        }
        if (!std::strcmp(arg, "--help")) {
            std::fputs(USAGE, stdout);
            return 1;
        }
        if (!std::strcmp(arg, "--render")) {
            if (i + 2 >= argc) {
                std::fputs("morvel: --render needs a file to read and a file to write\n", stderr);
                return 3;
            }
            opts.render_in = argv[++i];
            opts.render_out = argv[++i];
        } else if (!std::strcmp(arg, "--fullscreen")) {
            opts.program.fullscreen = true;
        } else if (Takes_Value(arg) && !has_value) {
            std::fprintf(stderr, "morvel: '%s' needs a file\n%s", arg, USAGE);
            return 3;
        } else if (!std::strcmp(arg, "/p") || !std::strcmp(arg, "/P")) {
            opts.program.print = argv[++i];
        } else if (!std::strcmp(arg, "--script")) {
            opts.script = argv[++i];
        } else if (!std::strcmp(arg, "--dump")) {
            opts.dump = argv[++i];
        } else if (!std::strcmp(arg, "--record")) {
            opts.record = argv[++i];
        } else if (arg[0] == '-' || opts.program.document) {
            std::fprintf(stderr, "morvel: unexpected argument '%s'\n%s", arg, USAGE);
            return 3;
        } else {
            opts.program.document = arg;
        }
    }
    if ((opts.dump || opts.record) && !opts.script) {
        std::fprintf(stderr, "morvel: --dump and --record go with --script\n%s", USAGE);
        return 3;
    }
    return 0;
}

// ---- Sessions run from an event script, without a window -----------------------------------

std::vector<a_host_event> g_script;
const char *g_dump_path = nullptr;
const char *g_record_path = nullptr;
bool g_script_closed = false;

void Dump_Screen() {
    if (!g_dump_path) return;
    FSSpec file;
    std::snprintf(file.name, sizeof file.name, "%s", g_dump_path);
    if (Write_BMP(FMT_BMP, file, g_video.main_colors32g, g_screen) != 0)
        std::fprintf(stderr, "morvel: cannot write the screen to %s\n", g_dump_path);
}

// The painting's history as a native document: how lessons are made from scripted sessions.
void Record_History() {
    if (!g_record_path) return;
    FSSpec file = Make_FSSpec(g_record_path);
    if (!g_doc.doc_open || History_Write(file) != 0) {
        std::fprintf(stderr, "morvel: no painting to record in %s\n", g_record_path);
        std::exit(1);
    }
}

// When the script has run out: the screen and the history are written, then the window is
// closed; a program still waiting after that is stopped.
void Script_Drained() {
    if (g_script_closed) {
        std::fprintf(stderr, "morvel: the script ended while the program still waited\n");
        std::exit(SCRIPT_UNFINISHED);
    }
    g_script_closed = true;
    Dump_Screen();
    Record_History();
    a_host_event close;
    close.kind = HOST_CLOSE;
    g_headless_display.Push(close);
}

// Questions are answered on the screen while the script runs; those the closing window raises
// once it has run out are answered by leaving without saving.
a_ask_yesno Script_Answer(int16_t promptsound, bool cancel) {
    if (!g_script_closed) return Ask_YesNo(promptsound, cancel);
    return cancel ? ASK_NO : ASK_YES;
}

// The script's times count from the moment the program takes its first event.
void Script_Start() {
    uint32_t now = Host_Milliseconds();
    for (a_host_event e : g_script) {
        e.when_ms += now;
        g_headless_display.Push(e);
    }
    g_headless_display.drained = Script_Drained;
}

bool Load_Script(const char *path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "morvel: cannot read %s\n", path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    a_script_error err;
    if (!Script_Parse(text.str(), 0, g_script, err)) {
        std::fprintf(stderr, "morvel: %s:%d: %s\n", path, err.line, err.message.c_str());
        return false;
    }
    return true;
}

int Run_Script(a_options &opts) {
    if (!Load_Script(opts.script)) return 1;
    g_dump_path = opts.dump;
    g_record_path = opts.record;
    Headless_Install();
    // Waits take no real time: a session runs as fast as the program can go.
    g_headless_clock.manual = true;
    opts.program.single_instance = false;
    opts.program.loop_started = Script_Start;
    g_ask_yesno = Script_Answer;
    return Program_Body(opts.program);
}

// Printing from the command line: no window, the desktop's printers.
int Run_Print(a_options &opts) {
    Headless_Install();
    Sdl_Install_Print();
    g_headless_clock.manual = true;
    opts.program.single_instance = false;
    return Program_Body(opts.program);
}

int Run_Window(const a_options &opts) {
    if (!Sdl_Install()) return 1;
    int status = Program_Body(opts.program);
    Sdl_Stop();
    return status;
}

} // namespace

int main(int argc, char **argv) {
    a_options opts;
    if (int status = Parse_Args(argc, argv, opts)) return status - 1;
    if (!Res_Init({morvel_program_resources, morvel_program_resources_end})) {
        std::fprintf(stderr, "morvel: the program's own resources are damaged\n");
        return 1;
    }
    if (opts.render_in) {
        Headless_Install();
        // The start-up's waits take no real time.
        g_headless_clock.manual = true;
        return Render_Main(opts.render_in, opts.render_out);
    }
    if (opts.script) return Run_Script(opts);
    return opts.program.print ? Run_Print(opts) : Run_Window(opts);
}
