// The file layer: file specifications, the file formats and byte-stream files on POSIX paths.
#pragma once

#include <cstdint>

namespace morvel {

// A file named by its whole path; vRefNum and parID are always 0 on this host.
struct FSSpec {
    int16_t vRefNum = 0;
    int32_t parID = 0;
    char name[256] = {};
};

// Formats of documents and pictures. Values are stored in preferences and never change.
enum a_file_format : int16_t {
    FMT_HISTORY = 0,
    FMT_PICT = 1,
    FMT_BMP = 2,
    FMT_ILBM = 3,
    FMT_GIF_INT = 4,
    FMT_GIF = 5,
    FMT_MAC_POSTCARD = 6,
    FMT_WIN_POSTCARD = 7,
    FMT_BMP2 = 8,
    FMT_LABLO = 9,
    FMT_TEXT = 10,
};

} // namespace morvel
