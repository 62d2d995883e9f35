/*
 * Holds the single instances of the engine's shared records and the tables that turn setting
 * indices into sizes, ratios and percentages.
 */
#include "paint/KivoDef.h"

namespace morvel {

a_stream_state g;
a_stream_state g_undo;
a_stream_state g_tos;
a_transient_rec t;
a_doc_rec g_doc;
a_staticinfo_rec gs;

a_doc_rec g_save_doc;
a_gworld_rec *g_save_buf = nullptr;
a_user_level g_save_level = BABY_LEVEL;
bool g_save_changed = false;

// Ascending, with 1:1 at index 2; the cursor preview relies on indices 0 and 1 being the reduced
// views.
const a_ratio ZoomxToFactor[NZOOMS] = {{1, 4}, {1, 2}, {1, 1}, {2, 1}, {3, 1},
                                       {4, 1}, {6, 1}, {8, 1}, {12, 1}};
const int16_t EraserxToSize[10] = {1, 2, 3, 4, 5, 7, 9, 11, 15, 0};
const int16_t IconToSizex[4] = {3, 4, 6, 9};
const int16_t SliderToPoints[32] = {9,   10,  11,  12,  14,  16,  18,  20,  22,  24, 28,
                                    32,  36,  40,  44,  48,  54,  60,  66,  72,  80, 90,
                                    100, 120, 130, 144, 168, 182, 210, 230, 250, 280};
const int16_t SliderToDarkness[21] = {0,   10,  20,  30,  40,  50,  60,  70,  80,  90, 100,
                                      110, 120, 130, 140, 150, 160, 170, 180, 190, 200};
const int16_t SliderToScaling[20] = {0,   33,  37,  42,  48,  54,  61,  69,  78,  88,
                                     100, 113, 128, 144, 163, 184, 200, 234, 266, 300};
// Mirrored about the neutral entry 10: entry 1 is {50, 100} and entry 19 is {100, 50}.
const Point SliderToAspect[20] = {{0, 0},     {50, 100}, {54, 100}, {58, 100}, {63, 100},
                                  {68, 100},  {73, 100}, {80, 100}, {86, 100}, {93, 100},
                                  {100, 100}, {100, 93}, {100, 86}, {100, 80}, {100, 73},
                                  {100, 68},  {100, 63}, {100, 58}, {100, 54}, {100, 50}};
const int16_t LineThicknessTable[8] = {1, 2, 3, 4, 5, 7, 9, 11};
int16_t MiscColors[PALX_NCATS];

void Null_StreamState(a_stream_state &state) {
    state = a_stream_state{};
}

// Fresh records overwrite the old pointers without releasing what they refer to, so this must run
// before anything is allocated into them. It also has to precede Cursor_Init, whose loaded
// descriptors live in gs and would be lost.
void KivoDef_Init() {
    Null_StreamState(g);
    Null_StreamState(g_undo);
    Null_StreamState(g_tos);
    t = a_transient_rec{};
    g_doc = a_doc_rec{};
    gs = a_staticinfo_rec{};
    for (int16_t &c : MiscColors) c = 0;
}

} // namespace morvel
