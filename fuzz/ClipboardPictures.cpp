// Pictures another program put on the clipboard: a BMP file or a PNG picture.
#include "host/sdl/X11Clipboard.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace morvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    std::vector<uint8_t> dib, png;
    Bmp_File_To_Dib(bytes, dib);
    if (Png_To_Dib(bytes, dib)) Dib_To_Bmp_File(dib);
    // The bitmaps this program puts on the clipboard are read back for PNG.
    Dib8_To_Png(bytes, png);
    return 0;
}
