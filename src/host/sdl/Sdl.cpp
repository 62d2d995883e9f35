#include "host/Sdl.h"

#include "host/HostClock.h"
#include "host/sdl/CupsPrint.h"
#include "host/sdl/FreeTypeFont.h"
#include "host/sdl/SdlAudio.h"
#include "host/sdl/SdlDisplay.h"
#include "host/sdl/X11Clipboard.h"

#include <SDL.h>

#include <cstdio>

namespace morvel {

namespace {
struct SdlClock : HostClock {
    uint32_t Milliseconds() override { return uint32_t(SDL_GetTicks64()); }
    void Delay(uint32_t ms) override { SDL_Delay(ms); }
};
SdlClock g_sdl_clock;
SdlDisplay g_sdl_display;
} // namespace

bool Sdl_Install() {
    // The window's close button reaches the program once, as SDL_WINDOWEVENT_CLOSE; without this
    // SDL would follow it with SDL_QUIT, a second close that answers the question the first asks.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "morvel: cannot reach the display: %s\n", SDL_GetError());
        return false;
    }
    g_host_audio = &Sdl_Audio();
    g_host_clipboard = &Desktop_Clipboard();
    g_host_clock = &g_sdl_clock;
    g_host_display = &g_sdl_display;
    g_host_font = &FreeType_Font();
    g_host_print = &Cups_Print();
    return true;
}

void Sdl_Install_Print() {
    g_host_print = &Cups_Print();
}

void Sdl_Stop() {
    g_sdl_display.Close();
    g_host_display = nullptr;
    Desktop_Clipboard().Close();
    g_host_clipboard = nullptr;
    Sdl_Audio_Stop();
    g_host_audio = nullptr;
    SDL_Quit();
}

} // namespace morvel
