/*
 * Manages the memory blocks behind pixel maps and changes their pixels in place. Fill_Record sets
 * up the record, New_PixMap adds a block from calloc and Dispose_PixMap frees it. The block
 * belongs to whoever holds baseAddr, so a plain copy of the record shares it until one of the two
 * is nulled. Operations on the whole block run over the row padding too, while the flips and the
 * emptiness test go row by row and keep to the pixels. A nil baseAddr marks a map without memory,
 * which the fills and the inversion skip but PixMap_Zero reports as an internal error.
 */
#include "graphics/SysPix.h"

#include "graphics/Fatal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace morvel {

int16_t PixMap_RowBytes(int16_t width, int16_t depth) {
    // Rounds the bits up to whole 32-bit words: 10 pixels of 8 bits give (80 + 31) / 32 = 3 words,
    // so 12 bytes.
    return int16_t(int16_t(int16_t(width * depth) + 31) / 32 * 4);
}

int32_t PixMap_BlockSize(const PixMap &pix) {
    // Only the low 14 bits of rowBytes count as the row length; the same mask is needed wherever a
    // stride is taken from it.
    return int32_t(Rect_Height(pix.bounds)) * int32_t(pix.rowBytes & 0x3FFF);
}

uint8_t *PixMap_Row(const PixMap &pix, int16_t y) {
    // With bounds from 0 to 10, row 9 lies at the start of the block and row 0 lies 9 strides in.
    return pix.baseAddr + int32_t(pix.bounds.bottom - 1 - y) * int32_t(pix.rowBytes & 0x3FFF);
}

namespace {
void Fill_Record(PixMap &pix, Rect nbounds, int16_t depth, Handle ctab) {
    pix = PixMap{};
    pix.rowBytes = PixMap_RowBytes(Rect_Width(nbounds), depth);
    pix.bounds = nbounds;
    pix.hRes = pix.vRes = 0x00480000;
    pix.pixelSize = depth;
    // Deeper maps hold three components in a pixel, 8 bits each at depth 32 and 5 bits otherwise;
    // the others hold one component as wide as the pixel.
    if (depth > 8) {
        pix.pixelType = 16;
        pix.cmpCount = 3;
        pix.cmpSize = depth == 32 ? 8 : 5;
    } else {
        pix.pixelType = 0;
        pix.cmpCount = 1;
        pix.cmpSize = depth;
    }
    pix.pmTable = ctab;
}

// Applies op to the whole block: 4 bytes at a time, then the remaining bytes.
template <typename Op32, typename Op8> void For_Block(PixMap &pix, Op32 op32, Op8 op8) {
    // op32 and op8 must do the same thing to each byte, or the result would depend on where the
    // 4-byte steps end.
    int32_t size = PixMap_BlockSize(pix);
    uint8_t *p = pix.baseAddr;
    int32_t words = size / 4;
    for (int32_t i = 0; i < words; ++i, p += 4) {
        uint32_t w;
        // memcpy moves the word without asking for alignment or breaking the aliasing rules.
        std::memcpy(&w, p, 4);
        w = op32(w);
        std::memcpy(p, &w, 4);
    }
    for (int32_t i = words * 4; i < size; ++i, ++p) *p = op8(*p);
}
} // namespace

PixMap New_PixMap(Rect nbounds, int16_t depth, Handle ctab) {
    PixMap pix;
    Fill_Record(pix, nbounds, depth, ctab);
    int32_t size = PixMap_BlockSize(pix);
    // Empty bounds ask for no memory, so the map comes back null without the out-of-memory hook
    // being run.
    if (size > 0) {
        pix.baseAddr = static_cast<uint8_t *>(std::calloc(size_t(size), 1));
        if (!pix.baseAddr) Out_Of_Memory(size);
    }
    if (depth == 8 && pix.baseAddr) std::memset(pix.baseAddr, 255, size_t(size));
    return pix;
}

PixMap New_Empty_PixMap(int16_t depth, Handle ctab) {
    PixMap pix;
    Fill_Record(pix, Rect{0, 0, 0, 0}, depth, ctab);
    return pix;
}

void Dispose_PixMap(PixMap &pix) {
    if (pix.baseAddr) std::free(pix.baseAddr);
    pix.baseAddr = nullptr;
}

void PixMap_Resize(PixMap &pix, Rect newbounds) {
    int16_t depth = pix.pixelSize;
    Handle ctab = pix.pmTable;
    Dispose_PixMap(pix);
    // On this way out the old bounds, depth and table stay in the record, so only baseAddr shows
    // that the map is null. In either case the old pixels are not carried over.
    if (newbounds.left >= newbounds.right || newbounds.top >= newbounds.bottom) return;
    pix = New_PixMap(newbounds, depth, ctab);
}

bool Is_Null_PixMap(const PixMap &pix) {
    return pix.baseAddr == nullptr;
}

void Null_PixMap(PixMap &pix) {
    pix.baseAddr = nullptr;
}

void PixMap_Zero(PixMap &pix) {
    if (PixMap_BlockSize(pix) <= 0 || !pix.baseAddr) Internal_Error();
    For_Block(
        pix, [](uint32_t) { return 0u; }, [](uint8_t) { return uint8_t(0); });
}

void PixMap8_Fill(PixMap &pix, uint8_t val) {
    if (!pix.baseAddr) return;
    // Repeats the byte four times: 0x2A becomes 0x2A2A2A2A.
    uint32_t w = val * 0x01010101u;
    For_Block(
        pix, [w](uint32_t) { return w; }, [val](uint8_t) { return val; });
}

void PixMap8_To_8(PixMap &pix, const a_8_to_8_mapping &map) {
    if (pix.pixelSize != 8) Internal_Error();
    uint8_t *p = pix.baseAddr;
    if (!p) return;
    for (int32_t k = 0, n = PixMap_BlockSize(pix); k < n; ++k) p[k] = map[p[k]];
}

void PixMap_Invert(PixMap &pix) {
    if (!pix.baseAddr) return;
    For_Block(
        pix, [](uint32_t x) { return ~x; }, [](uint8_t x) { return uint8_t(~x); });
}

void PixMap_Copy(const PixMap &src, PixMap &dst) {
    // dst's block is freed before src is read, so the two must not share one.
    Dispose_PixMap(dst);
    dst = New_PixMap(src.bounds, src.pixelSize, src.pmTable);
    int32_t size = PixMap_BlockSize(src);
    if (size != PixMap_BlockSize(dst) || size == 0) Internal_Error();
    // A null src with non-empty bounds leaves dst as a freshly made blank map.
    if (dst.baseAddr && src.baseAddr) std::memcpy(dst.baseAddr, src.baseAddr, size_t(size));
}

void PixMap_FlipX(PixMap &pix) {
    if (pix.pixelSize < 8) Internal_Error();
    int b = pix.pixelSize / 8;
    int width = Rect_Width(pix.bounds);
    int stride = pix.rowBytes & 0x3FFF;
    int height = Rect_Height(pix.bounds);
    for (int row = 0; row < height; ++row) {
        uint8_t *p = pix.baseAddr + row * stride;
        // Whole pixels of b bytes are swapped from both ends inwards; with width 5, pixels 0 and
        // 4, then 1 and 3, and the middle one stays.
        for (int i = 0, j = width - 1; i < j; ++i, --j)
            std::swap_ranges(p + i * b, p + i * b + b, p + j * b);
    }
}

void PixMap_FlipY(PixMap &pix) {
    int width = Rect_Width(pix.bounds);
    int stride = pix.rowBytes & 0x3FFF;
    uint8_t *lo = pix.baseAddr;
    uint8_t *hi = pix.baseAddr + (Rect_Height(pix.bounds) - 1) * stride;
    for (; lo < hi; lo += stride, hi -= stride) std::swap_ranges(lo, lo + width, hi);
}

bool Is_PixMap1_Empty(const PixMap &pix) {
    if (pix.pixelSize != 1) Internal_Error();
    int width = Rect_Width(pix.bounds);
    int stride = pix.rowBytes & 0x3FFF;
    int full = width / 8;
    // Keeps the leftmost width % 8 pixels of the last byte: for 3 left over, 0xFF00 >> 3 is
    // 0x1FE0, cut to 0xE0.
    uint8_t tail = uint8_t(0xFF00 >> (width % 8));
    for (int row = 0; row < Rect_Height(pix.bounds); ++row) {
        const uint8_t *p = pix.baseAddr + row * stride;
        for (int i = 0; i < full; ++i)
            if (p[i]) return false;
        // The width test comes first so that p[full] is not read when the row ends on a byte
        // boundary.
        if ((width % 8) && (p[full] & tail)) return false;
    }
    return true;
}

void PixMap1_FillPattern(PixMap &pix, const Pattern &pat) {
    int stride = pix.rowBytes & 0x3FFF;
    for (int16_t y = pix.bounds.top; y < pix.bounds.bottom; ++y) {
        // Keeps the index within 0 .. 7 for rows above zero too: row -3 takes pattern row 5.
        int idx = ((y % 8) + 8) % 8;
        std::memset(PixMap_Row(pix, y), pat.pat[idx], size_t(stride));
    }
}

} // namespace morvel
