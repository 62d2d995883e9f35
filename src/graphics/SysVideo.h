// The video state: the main palette as installed and as displayed, and colour cycling.
#pragma once

#include "graphics/Types.h"

namespace morvel {

enum a_cyc_state : uint8_t { CYC_STOPPED = 0, CYC_RUNNING = 1, CYC_RAMPDOWN = 2, CYC_RAMPUP = 3 };
enum a_cyc_method : uint8_t { NULL_METHOD = 0, VBL_METHOD = 1, POLLING_METHOD = 2 };

// A cycling range as resources store it (6 bytes).
struct a_pixt_cycle {
    uint8_t palette_start = 0;
    uint8_t palette_stop = 0;
    uint8_t reverse = 0;
    uint8_t pad = 0;
    uint16_t rate = 0;
};

struct a_active_cycle {
    int16_t id = 0; // owner of the range; 0 = free slot
    uint32_t count = 0;
    uint32_t interval = 0;
    a_pixt_cycle cycle;
};

struct a_video_vbl {
    Handle main_device = nullptr;
    Rect main_bounds{0, 0, 0, 0};
    void *main_palette = nullptr;
    Handle main_ctable = nullptr;
    a_8_to_32_mapping main_colors32{};
    a_8_to_32_mapping main_colors32g{}; // what the display shows (cycled)
    a_cyc_state cyc_state = CYC_STOPPED;
    a_cyc_method cyc_method = NULL_METHOD;
    int32_t cyc_last_polled = 0;
    a_8_to_8_mapping cyc_shuffle{};
    a_active_cycle cyc_list[30];
    int16_t main_palette_ix = 0;
};

extern a_video_vbl g_video;

} // namespace morvel
