// The picture the format benchmarks work on: a painting of flat shapes, soft bands and spray.
#pragma once

#include "graphics/SysPix.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace morvel::bench {

inline uint32_t g_seed = 12345;
inline uint32_t Next() {
    g_seed = g_seed * 1103515245u + 12345u;
    return g_seed >> 8;
}

// A painting: a white sheet with flat shapes, soft bands and a patch of spray.
inline PixMap Painting(int16_t w, int16_t h) {
    PixMap pix = New_PixMap(Rect{0, 0, w, h}, 8, nullptr);
    for (int n = 0; n < 60; ++n) {
        int x0 = int(Next() % w), y0 = int(Next() % h), rw = int(Next() % (w / 4)) + 8,
            rh = int(Next() % (h / 4)) + 8;
        uint8_t c = uint8_t(Next());
        for (int y = y0; y < std::min<int>(h, y0 + rh); ++y)
            std::memset(PixMap_Row(pix, int16_t(y)) + x0, c, size_t(std::min(w - x0, rw)));
    }
    for (int y = h / 3; y < h / 2; ++y) {
        uint8_t *row = PixMap_Row(pix, int16_t(y));
        for (int x = 0; x < w; ++x) row[x] = uint8_t(100 + (x / 9 + y / 5) % 16);
    }
    for (int y = 2 * h / 3; y < 3 * h / 4; ++y) {
        uint8_t *row = PixMap_Row(pix, int16_t(y));
        for (int x = w / 2; x < w; ++x)
            if (Next() % 3 == 0) row[x] = uint8_t(Next());
    }
    return pix;
}

} // namespace morvel::bench
