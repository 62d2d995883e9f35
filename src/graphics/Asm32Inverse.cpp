#include "graphics/Asm32.h"

#include "graphics/Palettes.h"

namespace morvel {

void Asm32_Calc_Inverse(const a_8_to_32_mapping colors, uint8_t *table) {
    // The usable entries reduced to 5 bits a channel, in index order.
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
    for (int32_t v = 0; v < 32768; ++v) {
        int32_t r = v >> 10, g = (v >> 5) & 31, b = v & 31;
        // Sum in the high bits, list position in the low byte: the smallest key is the nearest
        // entry, and of equal sums the earliest.
        uint32_t best = UINT32_MAX;
        for (int32_t k = 0; k < n; ++k) {
            int32_t dr = r5[k] - r, dg = g5[k] - g, db = b5[k] - b;
            uint32_t key = uint32_t(dr * dr + dg * dg + db * db) << 8 | uint32_t(k);
            best = key < best ? key : best;
        }
        table[v] = n ? index[best & 0xFF] : 0;
    }
}

} // namespace morvel
