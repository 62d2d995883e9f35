// GIF files: the first image and its LZW data.
#include "files/ParsGIF.h"

#include <cstddef>
#include <cstdint>

using namespace morvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    a_picture_scan_rec scan;
    a_mem_source src(data, size);
    a_file_format format;
    if (Scan_GIF_2(src, scan, format) == GIF_OK) Abort_Scan(scan);
    return 0;
}
