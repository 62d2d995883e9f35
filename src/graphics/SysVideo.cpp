/*
 * Holds the installed palette, matches arbitrary colours to it and animates ranges of it.
 * Installing stores the plain colours in main_colors32 and replaces the cycling ranges. Cycling
 * leaves those colours alone: a step rotates indices in cyc_shuffle, rebuilds the affected run of
 * main_colors32g through them and hands that run to the display. Cycle_Init empties the range
 * list, so it has to run before Set_Main_Palette; Cycle_Tick must then be called regularly.
 */
#include "graphics/SysVideo.h"

#include "graphics/Asm32.h"
#include "graphics/Fatal.h"
#include "graphics/Palettes.h"

#include "host/HostClock.h"
#include "resources/ResUtil.h"
#include "resources/Resources.h"

#include <cstring>
#include <new>

namespace morvel {

a_video_vbl g_video;
int32_t nsyspal = Calc_Sys_Colors();
uint8_t *inverse_table = nullptr;
int16_t inverse_id = -1;
a_window *main_hwnd = nullptr;
uint16_t g_nsave = 0;
a_cyc_state g_save[CYC_MAX_SAVE + 1];

namespace {
constexpr int32_t INVERSE_BYTES = 32768;
constexpr uint32_t CYCLE_CLOCK_MS = 55; // one poll per tick of this clock
constexpr uint32_t POLL_UNITS = 200;    // time units a poll adds to every range
constexpr size_t CYCLE_RECORD_BYTES = 6;

void Identity_Shuffle() {
    for (int i = 0; i < 256; ++i) g_video.cyc_shuffle[i] = uint8_t(i);
}

void Widen_Run(int16_t &first, int16_t &last, const a_pixt_cycle &c) {
    if (c.palette_start < first) first = c.palette_start;
    if (c.palette_stop > last) last = c.palette_stop;
}

// Rotates the range one place in the shuffle.
void Rotate(const a_pixt_cycle &c) {
    // With start 10 and stop 12, a fresh shuffle of 10, 11, 12 becomes 12, 10, 11, or 11, 12, 10
    // when reverse is set. The loops run away from the saved entry, so no index is overwritten
    // before it has moved.
    uint8_t *s = g_video.cyc_shuffle;
    int start = c.palette_start, stop = c.palette_stop;
    if (c.reverse == 0) {
        uint8_t kept = s[stop];
        for (int i = stop - 1; i >= start; --i) s[i + 1] = s[i];
        s[start] = kept;
    } else {
        uint8_t kept = s[start];
        for (int i = start + 1; i <= stop; ++i) s[i - 1] = s[i];
        s[stop] = kept;
    }
}

// Steps every range whose interval is up; first..last is the run of entries that changed.
void Cycle_Poll(int16_t &first, int16_t &last) {
    first = 256;
    last = 0;
    for (int k = 1; k < CYC_SLOTS; ++k) {
        a_active_cycle &slot = g_video.cyc_list[k];
        if (slot.id == 0) continue;
        slot.count += POLL_UNITS;
        if (slot.count < slot.interval) continue;
        Rotate(slot.cycle);
        // The surplus is dropped, not carried over: with an interval of 960 the counts run 200,
        // 400, 600, 800, 1000, so the range steps at every fifth poll.
        slot.count = 0;
        Widen_Run(first, last, slot.cycle);
    }
    for (int i = first; i <= last; ++i)
        g_video.main_colors32g[i] = g_video.main_colors32[g_video.cyc_shuffle[i]];
}

// Shows the unrotated colours again (black and white are never cycled).
void Cycle_Reset(int16_t &first, int16_t &last) {
    for (int i = 1; i <= 254; ++i) {
        g_video.cyc_shuffle[i] = uint8_t(i);
        g_video.main_colors32g[i] = g_video.main_colors32[i];
    }
    first = 256;
    last = 0;
    for (int k = 1; k < CYC_SLOTS; ++k) {
        a_active_cycle &slot = g_video.cyc_list[k];
        if (slot.id == 0) continue;
        Widen_Run(first, last, slot.cycle);
        slot.count = 0;
    }
}

uint16_t Read_U16(const uint8_t *p) {
    return uint16_t(p[0] | p[1] << 8);
}

// Steps 3 to 5 of installing: new becomes or updates the main palette.
void Install_Main_Palette(int16_t resid, a_host_palette *fresh) {
    // Cycling is held off while ranges and colours are swapped; the pop at the end brings back the
    // state found here.
    Cycle_Push_Enable(false);
    Cycle_Read(resid);
    if (!g_video.main_palette) {
        g_video.main_palette = fresh;
    } else {
        // On a palette display the fixed colours are the display's and stay where they are.
        if (Is_Palette_Display())
            CopyPalette(fresh, g_video.main_palette, 10, 10, 236);
        else
            CopyPalette(fresh, g_video.main_palette, 0, 0, 256);
        DisposePalette(fresh);
    }
    ActivatePalette(main_hwnd);
    // Taken from main_palette because on a later install fresh is already gone and, on a palette
    // display, its entries 0-9 and 246-255 were not copied.
    std::memcpy(g_video.main_colors32, g_video.main_palette->entries, sizeof(a_8_to_32_mapping));
    g_video.main_palette_ix = resid;
    Cycle_Pop_Enable();
}

} // namespace

int32_t Calc_Sys_Colors() {
    // The host presents the screen through a 256-entry palette of its own.
    return 256;
}

void Init_Video() {
    // The palette goes first because the assignment below clears the pointer to it. Afterwards
    // cycling is stopped and the shuffle is all zeros until Cycle_Init or Cycle_Read sets the
    // identity.
    DisposePalette(g_video.main_palette);
    g_video = a_video_vbl{};
    nsyspal = Calc_Sys_Colors();
    delete[] inverse_table;
    inverse_table = nullptr;
    inverse_id = -1;
    g_nsave = 0;
}

bool Set_Main_Palette(int16_t resid) {
    // Selected before both lookups, the palette's and that of its CYCL resource in Cycle_Read;
    // this function does not switch back.
    UseResFile(resid == 128 ? g_startup_resfile : g_last_resfile);
    a_host_palette *fresh = GetNewPalette(resid);
    if (fresh) Install_Main_Palette(resid, fresh);
    g_video.main_ctable = nullptr;
    return fresh != nullptr;
}

Handle Get_Main_CTable() {
    return nullptr;
}

const uint8_t *Get_Inverse_Table() {
    // The id alone decides whether the table is current. A rebuild frees the old block, so callers
    // must not keep the returned pointer across a palette change.
    if (g_video.main_palette_ix != inverse_id) {
        delete[] inverse_table;
        inverse_table = new (std::nothrow) uint8_t[INVERSE_BYTES];
        if (!inverse_table) {
            inverse_id = -1;
            Out_Of_Memory(INVERSE_BYTES);
            return nullptr;
        }
        inverse_id = g_video.main_palette_ix;
        Asm32_Calc_Inverse(g_video.main_colors32, inverse_table);
    }
    return inverse_table;
}

void Inverse_Map_BGR24(const uint8_t *bgr, uint8_t *dst, int32_t count, const uint8_t *table) {
    // Blue 0, green 128, red 255 gives the key 31 << 10 | 16 << 5 | 0 = 32256. Source pixels must
    // be packed, since no row padding is skipped.
    for (int32_t x = 0; x < count; ++x, bgr += 3)
        dst[x] = table[Inverse_Key(bgr[2], bgr[1], bgr[0])];
}

void Cycle_Init(bool) {
    g_video.cyc_method = POLLING_METHOD;
    g_video.cyc_state = CYC_RUNNING;
    g_video.cyc_last_polled = 0;
    Identity_Shuffle();
    for (a_active_cycle &slot : g_video.cyc_list) slot = a_active_cycle{};
}

void Cycle_Stop() {
    g_video.cyc_state = CYC_STOPPED;
    g_video.cyc_method = NULL_METHOD;
}

void Cycle_Read(int16_t id) {
    Cycle_Del(-1);
    Identity_Shuffle();
    Handle res = GetResource(Make_OSType("CYCL"), id);
    if (!res) return;
    Cycle_Read_Ranges(id, LockResource(res), size_t(Res_Size(res)));
    ReleaseResource(res);
}

void Cycle_Read_Ranges(int16_t id, const uint8_t *data, size_t size) {
    if (!data || size < 2) return;
    uint16_t n = Read_U16(data);
    // The count is checked against the size before any record is read: two ranges need 2 + 2 * 6 =
    // 14 bytes. Extra bytes are tolerated.
    if (n > CYC_SLOTS || size < 2 + n * CYCLE_RECORD_BYTES) return;
    for (uint16_t k = 0; k < n; ++k) {
        const uint8_t *p = data + 2 + k * CYCLE_RECORD_BYTES;
        Cycle_Add(id, a_pixt_cycle{p[0], p[1], p[2], p[3], Read_U16(p + 4)});
    }
    // Every range may have had rate 0, and then there is nothing to time.
    if (Cycle_Owns(id)) Cycle_Speed(id, 100);
}

void Cycle_Add(int16_t new_id, const a_pixt_cycle &new_cycle) {
    // Owner 0 would make the range a free slot.
    if (new_cycle.rate == 0 || new_id == 0) return;
    for (int k = 1; k < CYC_SLOTS; ++k) {
        const a_active_cycle &slot = g_video.cyc_list[k];
        if (slot.id == new_id && slot.cycle.palette_start == new_cycle.palette_start) return;
    }
    // An empty list fills from slot 29 downwards while Cycle_Poll walks upwards, so of two
    // overlapping ranges due together the one added later rotates first. The new range steps at
    // every poll until Cycle_Speed gives it an interval.
    for (int k = CYC_SLOTS - 1; k >= 1; --k) {
        a_active_cycle &slot = g_video.cyc_list[k];
        if (slot.id != 0) continue;
        slot = a_active_cycle{new_id, 0, 0, new_cycle};
        return;
    }
}

void Cycle_Del(int16_t id) {
    for (a_active_cycle &slot : g_video.cyc_list) {
        if (id != -1 && slot.id != id) continue;
        slot.id = 0;
        slot.interval = 0;
    }
}

bool Cycle_Owns(int16_t id) {
    // Id 0 marks a free slot and owns nothing.
    if (id == 0) return false;
    for (int k = 1; k < CYC_SLOTS; ++k)
        if (g_video.cyc_list[k].id == id) return true;
    return false;
}

void Cycle_Speed(int16_t id, uint16_t percent) {
    if (!Cycle_Owns(id)) Internal_Error();
    for (int k = 1; k < CYC_SLOTS; ++k) {
        a_active_cycle &slot = g_video.cyc_list[k];
        if (slot.id != id) continue;
        // Rate 1024 gives 960 units at 100 percent and 1920 at 50. Cycle_Add rejects rate 0, so
        // the divisor is not zero, and even 65535 * 65535 fits in 32 bits.
        slot.interval = percent ? FACTOR * 100 / (uint32_t(slot.cycle.rate) * percent) : 0;
    }
}

void Cycle_Set_Enable(bool newval) {
    if (g_nsave > 0) {
        g_save[1] = newval ? CYC_RUNNING : CYC_STOPPED;
    } else if (newval) {
        g_video.cyc_state = CYC_RUNNING;
    } else if (g_video.cyc_state == CYC_RUNNING) {
        g_video.cyc_state = CYC_RAMPDOWN;
    }
}

void Cycle_Push_Enable(bool newval) {
    if (g_nsave >= CYC_MAX_SAVE) Internal_Error();
    // A pending ramp-down is saved as well, and is carried out by the first tick after the
    // matching pop.
    g_save[++g_nsave] = g_video.cyc_state;
    g_video.cyc_state = newval ? CYC_RUNNING : CYC_STOPPED;
}

void Cycle_Pop_Enable() {
    if (g_nsave == 0) Internal_Error();
    g_video.cyc_state = g_save[g_nsave--];
}

void Cycle_Tick() {
    if (!Is_Palette_Display()) return;
    int16_t first, last;
    switch (g_video.cyc_state) {
    case CYC_RUNNING: {
        int32_t t = int32_t(Host_Milliseconds() / CYCLE_CLOCK_MS);
        // Missed ticks are not made up: after a gap of 165 ms t has grown by 3, yet one poll runs.
        if (t == g_video.cyc_last_polled) return;
        g_video.cyc_last_polled = t;
        Cycle_Poll(first, last);
        break;
    }
    case CYC_RAMPDOWN:
        Cycle_Reset(first, last);
        g_video.cyc_state = CYC_STOPPED;
        break;
    default:
        return;
    }
    Display_Animate_Entries(first, last);
}

} // namespace morvel
