// The picture as a reader delivers it, and the progress procedure of readers and writers.
#pragma once

#include "files/ByteStream.h"
#include "files/SysIO.h"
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

// Empties scan and runs read(), freeing the picture when it fails; read's result.
template <typename a_read> int16_t Scan_Picture(a_picture_scan_rec &scan, a_read read) {
    Scan_Init(scan);
    int16_t err = read();
    if (err != 0) Abort_Scan(scan);
    return err;
}

// Runs read(source) on the file at path; open_err, with an empty picture, when the file cannot
// be opened.
template <typename a_read>
int16_t Scan_Picture_File(const FSSpec &path, a_picture_scan_rec &scan, int16_t open_err,
                          a_read read) {
    a_file_source src(path);
    if (!src.Is_Open()) {
        Scan_Init(scan);
        return open_err;
    }
    return read(static_cast<a_byte_source &>(src));
}

} // namespace morvel
