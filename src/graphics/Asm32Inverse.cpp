#include "graphics/Asm32.h"

#include "graphics/Palettes.h"

#include <cstring>

namespace morvel {

namespace {
// A 5-bit channel value no key comes near, for the list's padding: its sums stay above every
// real sum (at most 3 * 31 * 31) and below 2^24, so they never win and never overflow the key.
constexpr int32_t FAR_CHANNEL = 1024;
} // namespace

void Asm32_Calc_Inverse(const a_8_to_32_mapping colors, uint8_t *table) {
    // The usable entries reduced to 5 bits a channel, in index order, padded to 256 entries so
    // the inner loops have a fixed length.
    int32_t r5[256], g5[256], b5[256];
    uint8_t index[256];
    int32_t n = 0;
    for (int32_t i = 0; i < 256; ++i) {
        if (colors[i].a == PC_RESERVED) continue;
        r5[n] = colors[i].r >> 3;
        g5[n] = colors[i].g >> 3;
        b5[n] = colors[i].b >> 3;
        index[n++] = uint8_t(i);
    }
    if (n == 0) {
        std::memset(table, 0, 32768);
        return;
    }
    for (int32_t k = n; k < 256; ++k) r5[k] = g5[k] = b5[k] = FAR_CHANNEL;

    int32_t rg[256]; // the red and green part of each entry's sum, for one (red, green)
    for (int32_t r = 0; r < 32; ++r) {
        for (int32_t g = 0; g < 32; ++g) {
            for (int32_t k = 0; k < 256; ++k)
                rg[k] = (r5[k] - r) * (r5[k] - r) + (g5[k] - g) * (g5[k] - g);
            for (int32_t b = 0; b < 32; ++b) {
                // Sum in the high bits, list position in the low byte: the smallest key is the
                // nearest entry, and of equal sums the earliest.
                uint32_t best = UINT32_MAX;
                for (uint32_t k = 0; k < 256; ++k) {
                    uint32_t key = uint32_t(rg[k] + (b5[k] - b) * (b5[k] - b)) << 8 | k;
                    best = key < best ? key : best;
                }
                table[r << 10 | g << 5 | b] = index[best & 0xFF];
            }
        }
    }
}

} // namespace morvel
