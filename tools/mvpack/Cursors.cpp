/*
 * Packs a list entry's picture and hot spot into the bytes of a pointer resource. Options are
 * checked before the image is read, then each pixel sets bits in two planes of equal layout, which
 * are written colour first, mask second, hot spot last.
 */
#include "Cursors.h"

#include "Images.h"

#include <cstdio>

namespace morvel::mvpack {

namespace {

void Hot_Spot(const a_list_entry &e, int32_t &h, int32_t &v) {
    auto it = e.options.find("hot");
    if (it == e.options.end()) Fail(e.at, "a CURS needs its hot spot: hot=H,V");
    // Catches trailing text: "5,7x" converts three items instead of two and is refused.
    char extra = 0;
    if (std::sscanf(it->second.c_str(), "%d,%d%c", &h, &v, &extra) != 2 || h < 0 || v < 0 ||
        h >= CURSOR_SIDE || v >= CURSOR_SIDE)
        Fail(e.at, "hot=" + it->second + " is not H,V with both 0 to 31");
}

} // namespace

std::vector<uint8_t> Compile_Cursor_Entry(const a_list_entry &e) {
    Expect_Options(e, {"hot", "size"});
    int32_t hot_h = 0, hot_v = 0;
    Hot_Spot(e, hot_h, hot_v);
    a_rgba_image image = Read_Image_Source(e);
    if (image.width != CURSOR_SIDE || image.height != CURSOR_SIDE)
        Fail(e.at, "a pointer is 32 x 32 pixels, this image is " + std::to_string(image.width) +
                       " x " + std::to_string(image.height));
    const size_t row_bytes = CURSOR_SIDE / 8;
    std::vector<uint8_t> colour(row_bytes * CURSOR_SIDE, 0), mask(row_bytes * CURSOR_SIDE, 0);
    for (int32_t y = 0; y < CURSOR_SIDE; ++y)
        for (int32_t x = 0; x < CURSOR_SIDE; ++x) {
            const uint8_t *p = &image.rgba[(size_t(y) * CURSOR_SIDE + size_t(x)) * 4];
            // A skipped pixel keeps 0 in both planes, whatever its colour.
            if (p[3] < 128) continue;
            uint8_t bit = uint8_t(0x80 >> (x & 7));
            // For x = 10, y = 2 the byte is 2 * 4 + 1 = 9 and the bit is 0x80 >> 2 = 0x20.
            size_t at = size_t(y) * row_bytes + size_t(x) / 8;
            mask[at] |= bit;
            // integer luma: a pixel darker than middle grey is black
            if (299 * p[0] + 587 * p[1] + 114 * p[2] < 128 * 1000) colour[at] |= bit;
        }
    a_bytes out;
    out.bytes(colour.data(), colour.size());
    out.bytes(mask.data(), mask.size());
    out.u16(uint32_t(hot_h));
    out.u16(uint32_t(hot_v));
    return out.data;
}

} // namespace morvel::mvpack
