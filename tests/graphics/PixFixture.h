// Small pixel maps for the transfer tests: built from a function of the coordinates, read back
// as rows of values.
#pragma once

#include "graphics/Quickdraw.h"
#include "graphics/SysPix.h"

#include <functional>
#include <string>
#include <vector>

namespace morvel::test {

// An owned pixel map whose pixel (x, y), in its own coordinates, starts as f(x, y) (without f:
// white for 8 bits, clear for 1 bit).
struct Map {
    PixMap pix;
    Map(Rect bounds, int16_t depth, const std::function<int(int, int)> &f = nullptr)
        : pix(New_PixMap(bounds, depth, nullptr)) {
        if (f)
            for (int y = bounds.top; y < bounds.bottom; ++y)
                for (int x = bounds.left; x < bounds.right; ++x) Set(x, y, f(x, y));
    }
    ~Map() { Dispose_PixMap(pix); }
    Map(const Map &) = delete;
    Map &operator=(const Map &) = delete;

    int Get(int x, int y) const {
        const uint8_t *row = PixMap_Row(pix, int16_t(y));
        int i = x - pix.bounds.left;
        return pix.pixelSize == 1 ? (row[i >> 3] >> (7 - (i & 7))) & 1 : row[i];
    }
    void Set(int x, int y, int v) {
        uint8_t *row = PixMap_Row(pix, int16_t(y));
        int i = x - pix.bounds.left;
        if (pix.pixelSize == 8) {
            row[i] = uint8_t(v);
        } else {
            uint8_t bit = uint8_t(0x80 >> (i & 7));
            row[i >> 3] = uint8_t(v ? row[i >> 3] | bit : row[i >> 3] & ~bit);
        }
    }
    // The pixels of r, row by row.
    std::vector<std::vector<int>> Rows(const Rect &r) const {
        std::vector<std::vector<int>> out;
        for (int y = r.top; y < r.bottom; ++y) {
            out.emplace_back();
            for (int x = r.left; x < r.right; ++x) out.back().push_back(Get(x, y));
        }
        return out;
    }
    std::vector<std::vector<int>> Rows() const { return Rows(pix.bounds); }
};

using Rows = std::vector<std::vector<int>>;

// Every pixel v.
inline auto Filled(int v) {
    return [v](int, int) { return v; };
}

// A region handle that is never looked at: for the calls that must refuse any clip.
inline int g_not_a_region;
inline const RgnHandle SOME_CLIP = reinterpret_cast<RgnHandle>(&g_not_a_region);

// A value that names a source pixel: column c and row r of a map whose top-left is (0, 0).
inline int Code(int c, int r) {
    return 16 * r + c + 1;
}

// A region that is the union of some rectangles, released with the fixture.
struct Region {
    RgnHandle h = NewRgn();
    Region(std::initializer_list<Rect> rects) {
        RgnHandle one = NewRgn();
        for (const Rect &r : rects) {
            RectRgn(one, r);
            UnionRgn(h, one, h);
        }
        DisposeRgn(one);
    }
    ~Region() { DisposeRgn(h); }
    bool Contains(int x, int y) const {
        RgnHandle one = NewRgn();
        SetRectRgn(one, int16_t(x), int16_t(y), int16_t(x + 1), int16_t(y + 1));
        SectRgn(one, h, one);
        bool in = !EmptyRgn(one);
        DisposeRgn(one);
        return in;
    }
};

} // namespace morvel::test
