// Per-document print settings and the trailer that carries them in BMP documents.
#pragma once

#include "files/ByteStream.h"
#include "files/SysIO.h"
#include "graphics/Fast.h"
#include "graphics/Types.h"

#include <cstddef>

namespace morvel {

struct a_print_option {
    int16_t border = 0;     // frame width in printer dots; 0: no frame
    char caption[256] = {}; // ended by a zero byte unless full
    bool color_ribbon = false;
};

struct a_print_scaling {
    bool use_72 = false; // print at the 72-dot scale rather than fitted
    a_ratio ratio_72{1, 1};
    a_ratio ratio_fit{1, 1};
};

// The print settings of one document; the rectangles are in document pixels.
struct a_print_info {
    a_print_option print_options;
    Rect paper_bounds{0, 0, 0, 0};
    Rect print_bounds{0, 0, 0, 0};
    a_print_scaling scaling;
    // The host's printer mode and name, kept across jobs within a run; never stored.
    Handle printer_mode = nullptr;
    Handle printer_name = nullptr;
};

// The canvas a document was started from; canvas_id 0 is white.
struct a_canvas_spec {
    int16_t canvas_cat = 0;
    int16_t canvas_id = 0;
};

// The trailer follows a BMP document at the offset its file header gives as the total size.
constexpr size_t PRINT_TRAILER_BYTES = 300;

// The trailer of info and canv, little-endian, signature "ARTK"; the printer handles are stored
// as 0.
void Print_Options_Write(const a_print_info &info, const a_canvas_spec &canv,
                         uint8_t out[PRINT_TRAILER_BYTES]);
// Reads the trailer of the BMP document at path into info (printer handles aside) and canv.
// False, with both unchanged, when the file is too short, the signature is not "ARTK" or a
// stored scale is not a positive ratio.
bool Print_Options_Read(const FSSpec &path, a_print_info &info, a_canvas_spec &canv);
// The same from the document's bytes, src at its start.
bool Print_Options_Read_2(a_byte_source &src, a_print_info &info, a_canvas_spec &canv);

} // namespace morvel
