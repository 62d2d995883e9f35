/*
 * Points the host service globals at the headless objects and the FreeType font service; it stores
 * addresses only, so ownership stays elsewhere and nothing is opened here.
 */
#include "host/Headless.h"

#include "host/headless/HeadlessAudio.h"
#include "host/headless/HeadlessClipboard.h"
#include "host/headless/HeadlessClock.h"
#include "host/headless/HeadlessDisplay.h"
#include "host/headless/HeadlessPrint.h"
#include "host/sdl/FreeTypeFont.h"

namespace morvel {

void Headless_Install() {
    g_host_audio = &g_headless_audio;
    g_host_clipboard = &g_headless_clipboard;
    g_host_clock = &g_headless_clock;
    g_host_display = &g_headless_display;
    g_host_font = &FreeType_Font();
    g_host_print = &g_headless_print;
}

} // namespace morvel
