// The video state: the main palette as installed and as displayed, colour matching through the
// inverse table, and colour cycling.
#pragma once

#include "graphics/Types.h"

namespace morvel {

struct a_host_palette;
struct a_window;

enum a_cyc_state : uint8_t { CYC_STOPPED = 0, CYC_RUNNING = 1, CYC_RAMPDOWN = 2, CYC_RAMPUP = 3 };
enum a_cyc_method : uint8_t { NULL_METHOD = 0, VBL_METHOD = 1, POLLING_METHOD = 2 };

// A cycling range as resources store it (6 bytes).
struct a_pixt_cycle {
    uint8_t palette_start = 0; // first entry
    uint8_t palette_stop = 0;  // last entry, inclusive
    uint8_t reverse = 0;       // 0: colours move towards higher indices
    uint8_t pad = 0;
    uint16_t rate = 0; // higher is faster; 0: the range is ignored
};

struct a_active_cycle {
    int16_t id = 0;        // owner of the range; 0 = free slot
    uint32_t count = 0;    // time units gathered since the last step
    uint32_t interval = 0; // time units between steps; 0 = a step at every poll
    a_pixt_cycle cycle;
};

constexpr int CYC_SLOTS = 30; // slot 0 is never used

struct a_video_vbl {
    Handle main_device = nullptr;
    Rect main_bounds{0, 0, 0, 0};
    a_host_palette *main_palette = nullptr;
    Handle main_ctable = nullptr;
    a_8_to_32_mapping main_colors32{};  // as installed, flag bytes included
    a_8_to_32_mapping main_colors32g{}; // what the display shows (cycled)
    a_cyc_state cyc_state = CYC_STOPPED;
    a_cyc_method cyc_method = NULL_METHOD;
    int32_t cyc_last_polled = 0;
    a_8_to_8_mapping cyc_shuffle{}; // per slot, the entry of main_colors32 it shows
    a_active_cycle cyc_list[CYC_SLOTS];
    int16_t main_palette_ix = 0; // resource id of the installed palette
};

extern a_video_vbl g_video;

// Entries of the display's hardware palette; 256 makes it a palette display, the only kind on
// which fixed colours are protected and colours cycle.
extern int32_t nsyspal;
inline bool Is_Palette_Display() {
    return nsyspal == 256;
}

// The inverse table (32768 palette indices by 5-bit red, green, blue) and the palette id it was
// built for (-1: none yet).
extern uint8_t *inverse_table;
extern int16_t inverse_id;

// The key of a colour in the inverse table: red in bits 14-10, green 9-5, blue 4-0.
inline uint16_t Inverse_Key(uint8_t r, uint8_t g, uint8_t b) {
    return uint16_t((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
}

// The main window, into which the palette is realised.
extern a_window *main_hwnd;

// The cycling enable stack: g_save[1 .. g_nsave] are the states saved by the pushes.
constexpr uint16_t CYC_MAX_SAVE = 3;
extern uint16_t g_nsave;
extern a_cyc_state g_save[CYC_MAX_SAVE + 1];

// The cycling time base: at 100 percent a range's interval is FACTOR div rate.
constexpr uint32_t FACTOR = 983040;

// Module start: video state zeroed, no main palette, no inverse table, empty enable stack.
void Init_Video();
// The display's hardware palette size, 64000 when it has none.
int32_t Calc_Sys_Colors();
// Installs palette resid as the main palette, from the program's own resource file for 128 and
// from g_last_resfile otherwise: its cycling ranges replace the old ones, and a palette display
// keeps its fixed entries once the first palette is in. False when the palette is missing; the
// main palette is then unchanged.
bool Set_Main_Palette(int16_t resid);
// A picture's own colours and ranges are never installed: the main palette stays as it is.
inline void Set_Main_PaletteT(const a_8_to_32_mapping, int16_t, const a_pixt_cycle *) {}
// Always nil: there is no main colour table.
Handle Get_Main_CTable();
// The inverse table of the main palette, rebuilt when the installed palette id changed since it
// was built.
const uint8_t *Get_Inverse_Table();
// Maps count pixels of blue, green, red bytes to palette indices through the inverse table.
void Inverse_Map_BGR24(const uint8_t *bgr, uint8_t *dst, int32_t count, const uint8_t *table);

// Cycling on, by polling, with the identity shuffle and no ranges.
void Cycle_Init(bool allowspeed);
void Cycle_Stop();
// Replaces all ranges by those of resource CYCL id; the shuffle goes back to the identity.
void Cycle_Read(int16_t id);
// Adds the ranges of a CYCL resource's bytes (a 16-bit count, at most 30, then 6-byte records)
// for id, at 100 percent. A malformed resource adds nothing.
void Cycle_Read_Ranges(int16_t id, const uint8_t *data, size_t size);
// Registers a range for new_id; a range of rate 0, of owner 0 or one already registered (same id
// and first entry) is ignored, and so is a range for which no slot is free.
void Cycle_Add(int16_t new_id, const a_pixt_cycle &new_cycle);
// Frees the ranges of id; -1 frees all.
void Cycle_Del(int16_t id);
// True when id owns a registered range (owner 0 never does).
bool Cycle_Owns(int16_t id);
// Sets the step interval of the ranges of id; percent 0 steps on every poll. An id owning no
// range is an internal error.
void Cycle_Speed(int16_t id, uint16_t percent);
// Asks for cycling on or off. Off while running ramps down: the next tick shows the unrotated
// colours and stops. Under a push only the state restored by the last pop changes.
void Cycle_Set_Enable(bool newval);
// Switches cycling on or off until the matching pop (nesting at most CYC_MAX_SAVE deep).
void Cycle_Push_Enable(bool newval);
void Cycle_Pop_Enable();
// Advances cycling by at most one step per 55 ms of the host clock; only on a palette display.
void Cycle_Tick();

} // namespace morvel
