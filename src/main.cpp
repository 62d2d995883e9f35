// The program's entry point: reads the command line and runs the window.
#include "files/Render.h"
#include "graphics/SysVideo.h"
#include "graphics/SysWin.h"
#include "host/Headless.h"
#include "host/HostDisplay.h"
#include "host/Sdl.h"
#include "resources/Resources.h"

#include <cstdio>
#include <cstring>

using namespace morvel;

// The program's own resource file, assembled into the executable by the build.
extern "C" const uint8_t morvel_program_resources[];
extern "C" const uint8_t morvel_program_resources_end[];

namespace {

const char *const USAGE = "usage: morvel [--fullscreen] [FILE]\n"
                          "       morvel --render IN OUT.BMP|OUT.GIF|OUT.LBM\n"
                          "       morvel --version | --help\n";

struct a_options {
    bool fullscreen = false;
    const char *document = nullptr;
    const char *render_in = nullptr, *render_out = nullptr;
};

// Returns 0 to go on, otherwise the exit status plus one.
int Parse_Args(int argc, char **argv, a_options &opts) {
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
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
            opts.fullscreen = true;
        } else if (arg[0] == '-' || opts.document) {
            std::fprintf(stderr, "morvel: unexpected argument '%s'\n%s", arg, USAGE);
            return 3;
        } else {
            opts.document = arg;
        }
    }
    return 0;
}

void Present_Dirty() {
    Rect dirty;
    if (Screen_Take_Dirty(dirty)) g_host_display->Present(g_screen, dirty, g_video.main_colors32g);
}

// Until the application frame exists: the program area, blank, until the window is closed.
int Run_Window(const a_options &opts) {
    if (!Sdl_Install()) return 1;
    if (!g_host_display->Open("Morvel", 800, 600, opts.fullscreen)) return 1;
    Screen_Init(800, 600);
    g_video.main_colors32g[255] = a_pixel32{255, 255, 255, 0};
    Present_Dirty();
    for (;;) {
        a_host_event event;
        if (!g_host_display->Poll_Event(event, 250)) continue;
        if (event.kind == HOST_CLOSE) break;
        Present_Dirty();
    }
    Screen_Stop();
    Sdl_Stop();
    return 0;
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
        return Render_Main(opts.render_in, opts.render_out);
    }
    if (opts.document) std::fprintf(stderr, "morvel: opening documents is not built yet\n");
    return Run_Window(opts);
}
