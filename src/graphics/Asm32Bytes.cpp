// Byte-block primitives, bounding-box searches and background subtraction of Asm32.
#include "graphics/Asm32.h"

#include "graphics/Fatal.h"

#include <algorithm>
#include <cstring>

namespace morvel {

namespace {

// Grows the box of rows and columns found so far (in map coordinates) by one row's hits.
struct a_box_finder {
    // The extremes make the first row added set every edge; right still at INT32_MIN afterwards
    // means no row was added, which Result relies on.
    int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    void Add_Row(int32_t y, int32_t first, int32_t last) {
        left = std::min(left, first);
        right = std::max(right, last + 1);
        top = std::min(top, y);
        // Needs no max because Find_Box adds rows in ascending y; another order would break this.
        bottom = y + 1;
    }
    Rect Result() const {
        if (right == INT32_MIN) return Rect{0, 0, 0, 0};
        return Rect{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
    }
};

// The search rectangle cut to the map, as offsets from the map's top-left; false when empty.
bool Search_Area(const PixMap &pix, const Rect &search, Rect &area) {
    const Rect &b = pix.bounds;
    // Clipping comes before the shift to offsets: with the map's left at 10, a search left of 5
    // becomes 0 and one of 12 becomes 2.
    area = Rect{int16_t(std::max(search.left, b.left) - b.left),
                int16_t(std::max(search.top, b.top) - b.top),
                int16_t(std::min(search.right, b.right) - b.left),
                int16_t(std::min(search.bottom, b.bottom) - b.top)};
    return pix.baseAddr && area.left < area.right && area.top < area.bottom;
}

// The box of the pixels of an area for which hit(row, x) holds; x and y are map offsets.
template <typename Hit> Rect Find_Box(const PixMap &pix, const Rect &search, Hit hit) {
    a_box_finder box;
    Rect a;
    if (!Search_Area(pix, search, a)) return box.Result();
    for (int32_t y = a.top; y < a.bottom; ++y) {
        const uint8_t *row = Asm32_Row(pix, y);
        int32_t first = a.left;
        while (first < a.right && !hit(row, first)) ++first;
        // Skipping rows without a hit also guarantees that the backward scan below stops, at first
        // at the latest, so it needs no bound of its own.
        if (first == a.right) continue;
        int32_t last = a.right - 1;
        while (!hit(row, last)) --last;
        box.Add_Row(y + pix.bounds.top, first + pix.bounds.left, last + pix.bounds.left);
    }
    return box.Result();
}

} // namespace

void Asm32_FillBytes(void *buffer, int32_t buflen, uint8_t bufval) {
    // The test must precede the cast, since a negative length would become a huge size_t.
    if (buflen > 0) std::memset(buffer, bufval, size_t(buflen));
}

void Asm32_BlockMove(const void *src, void *dst, int32_t len) {
    if (len > 0) std::memmove(dst, src, size_t(len));
}

void Asm32_Set_Bits(uint8_t *row, int32_t from, int32_t to) {
    int32_t first = from >> 3, last = (to - 1) >> 3;
    // Bits 3 to 12 (from 3, to 13) give head 0x1F in byte 0 and tail 0xF8 in byte 1.
    uint8_t head = uint8_t(0xFF >> (from & 7)), tail = uint8_t(0xFF << (7 - ((to - 1) & 7)));
    // When both ends share a byte, only the overlap of the masks is set: from 2, to 5 gives 0x3F &
    // 0xF8 = 0x38.
    if (first == last) {
        row[first] |= head & tail;
        return;
    }
    row[first] |= head;
    // The count is 0 when the two end bytes are adjacent.
    std::memset(row + first + 1, 0xFF, size_t(last - first - 1));
    row[last] |= tail;
}

void Asm32_PixMap8_Bounding(const PixMap &pix, const Rect &search, Rect &bounding) {
    if (pix.pixelSize != 8) Internal_Error();
    bounding = Find_Box(pix, search, [](const uint8_t *row, int32_t x) { return row[x] != 255; });
}

void Asm32_PixMap1_Bounding(const PixMap &pix, const Rect &search, Rect &bounding) {
    if (pix.pixelSize != 1) Internal_Error();
    bounding = Find_Box(pix, search, Asm32_Bit);
}

void Asm32_PixMap8_Subtract(PixMap &mask_pix, PixMap &fore_pix, const PixMap &back_pix) {
    const Rect &fb = fore_pix.bounds, &bb = back_pix.bounds;
    // Equal mask and fore bounds let one x and row offset index both maps below.
    if (mask_pix.pixelSize != 1 || fore_pix.pixelSize != 8 || back_pix.pixelSize != 8 ||
        !(mask_pix.bounds == fb) || fb.left < bb.left || fb.top < bb.top || fb.right > bb.right ||
        fb.bottom > bb.bottom)
        Internal_Error();
    if (!mask_pix.baseAddr || !fore_pix.baseAddr || !back_pix.baseAddr) return;
    int32_t w = Rect_Width(fb);
    for (int16_t y = fb.top; y < fb.bottom; ++y) {
        uint8_t *m = Asm32_Row(mask_pix, y - fb.top);
        uint8_t *f = Asm32_Row(fore_pix, y - fb.top);
        // The back map has its own origin: with fore's left at 30 and back's at 10, the row starts
        // 20 pixels in.
        const uint8_t *b = Asm32_Row(back_pix, y - bb.top) + (fb.left - bb.left);
        for (int32_t x = 0; x < w; ++x) {
            // Pixels whose mask bit is already clear stay untouched, even where the colours match.
            if (!Asm32_Bit(m, x) || f[x] != b[x]) continue;
            f[x] = 255;
            m[x >> 3] = uint8_t(m[x >> 3] & ~(0x80 >> (x & 7)));
        }
    }
}

} // namespace morvel
