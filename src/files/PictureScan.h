// The picture as a reader delivers it, and the progress procedure of readers and writers.
#pragma once

#include "graphics/SysVideo.h"
#include "graphics/Types.h"

namespace morvel {

constexpr int16_t MAX_SCAN_CYCLES = 30;
// The widest 8-bit picture whose row length the pixel map's 16-bit arithmetic can hold.
constexpr int16_t MAX_PICTURE_WIDTH = 4092;

// A picture read from a file: an 8-bit map, its 256 colours (entries the file does not give are
// black) and its colour-cycling ranges, cycles[1] to cycles[ncycle].
struct a_picture_scan_rec {
    PixMap pixmap;
    a_8_to_32_mapping ctable;
    int16_t ncycle;
    a_pixt_cycle cycles[MAX_SCAN_CYCLES + 1];
};

// Called with (PROGRESS_START, PROGRESS_START) before the pixels, (rows done, rows) while they
// are read or written and (PROGRESS_END, PROGRESS_END) after them. Never nil: it starts as a
// procedure that does nothing.
using a_prog_proc = void (*)(int16_t done, int16_t total);
extern a_prog_proc g_progproc;
constexpr int16_t PROGRESS_START = -1;
constexpr int16_t PROGRESS_END = -2;

// An empty picture: no map, a black table, no ranges.
void Scan_Init(a_picture_scan_rec &scan);
// Creates scan.pixmap with bounds, filled with 255. False, with no map, when the bounds are empty,
// wider than MAX_PICTURE_WIDTH or the memory cannot be had (after the out-of-memory hook).
bool Scan_New_PixMap(a_picture_scan_rec &scan, Rect bounds);
// Frees the picture's map after a failed read.
void Abort_Scan(a_picture_scan_rec &scan);

} // namespace morvel
