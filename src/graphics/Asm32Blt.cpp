// The pixel-level transfer workers of Asm32: 8 to 8, 1 to 8, 1 to 1 and the masked 8-bit copy.
#include "graphics/Asm32.h"

#include "graphics/Fatal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace morvel {

namespace {

bool Rect_Inside(const Rect &r, const Rect &outer) {
    return r.left >= outer.left && r.top >= outer.top && r.right <= outer.right &&
           r.bottom <= outer.bottom;
}

int32_t Stride(const PixMap &pix) {
    return pix.rowBytes & 0x3FFF;
}

// n bits (1 to 8) of a row from bit pos on, most significant first, in the top bits of the
// result; only the bytes holding those bits are read.
uint8_t Fetch_Bits(const uint8_t *row, int32_t pos, int32_t n) {
    int32_t b = pos >> 3, shift = pos & 7;
    uint32_t v = uint32_t(row[b]) << shift;
    if (shift + n > 8) v |= uint32_t(row[b + 1]) >> (8 - shift);
    return uint8_t(v & (0xFF00u >> n));
}

// The 8 bits from pos on (pos may be negative), with every bit outside lo..hi-1 zero.
uint8_t Fetch_Range(const uint8_t *row, int32_t pos, int32_t lo, int32_t hi) {
    int32_t a = std::max(pos, lo), b = std::min(pos + 8, hi);
    if (a >= b) return 0;
    return uint8_t(Fetch_Bits(row, a, b - a) >> (a - pos));
}

uintptr_t Addr(const uint8_t *p) {
    return reinterpret_cast<uintptr_t>(p);
}

// Walks the h rows of an equal-size transfer of w bytes a row, handing each row's source and
// destination address (s and d: the top rows) to row_fn. Rows go in ascending memory order,
// bottom row first, which streams best; only when the two blocks overlap with the destination
// above the source do they go top row first, so that a move within one map never reads a row
// it has already written.
template <typename F>
void Walk_Rows(int32_t h, int32_t w, const uint8_t *s, uint8_t *d, int32_t s_stride,
               int32_t d_stride, F row_fn) {
    uintptr_t s_lo = Addr(s) - uintptr_t((h - 1) * s_stride), s_hi = Addr(s) + uintptr_t(w);
    uintptr_t d_lo = Addr(d) - uintptr_t((h - 1) * d_stride), d_hi = Addr(d) + uintptr_t(w);
    bool top_first = s_lo < d_hi && d_lo < s_hi && Addr(d) > Addr(s);
    int32_t s_step = -s_stride, d_step = -d_stride;
    if (!top_first) {
        s += (h - 1) * s_step;
        d += (h - 1) * d_step;
        s_step = -s_step;
        d_step = -d_step;
    }
    for (int32_t r = 0; r < h; ++r, s += s_step, d += d_step) row_fn(s, d);
}

// Source columns, relative to the source map, of destination indices x0..x1-1.
std::vector<int32_t> Scale_Columns(const a_blt_plan &p) {
    std::vector<int32_t> cols(size_t(p.x1 - p.x0));
    for (int32_t x = p.x0; x < p.x1; ++x)
        cols[size_t(x - p.x0)] = p.sx + Asm32_Scale_Index(x, p.sw, p.dw);
    return cols;
}

void Copy88_Same_Size(const PixMap &src, PixMap &dst, const a_blt_plan &p, bool transparent) {
    int32_t w = p.x1 - p.x0;
    const uint8_t *s = Asm32_Row(src, p.sy + p.y0) + p.sx + p.x0;
    uint8_t *d = Asm32_Row(dst, p.dy + p.y0) + p.dx + p.x0;
    Walk_Rows(p.y1 - p.y0, w, s, d, Stride(src), Stride(dst), [&](const uint8_t *s, uint8_t *d) {
        if (!transparent) {
            std::memmove(d, s, size_t(w));
        } else if (Addr(s) < Addr(d) && Addr(d) < Addr(s) + uintptr_t(w)) {
            // The row moves right within itself: copy from its right end.
            for (int32_t i = w - 1; i >= 0; --i)
                if (s[i] != 255) d[i] = s[i];
        } else {
            for (int32_t i = 0; i < w; ++i)
                if (s[i] != 255) d[i] = s[i];
        }
    });
}

// Exact 1/f reduction: each destination pixel is the bottom-right pixel of its f x f block.
void Reduce88(const PixMap &src, PixMap &dst, const a_blt_plan &p, int32_t f) {
    for (int32_t y = p.y0; y < p.y1; ++y) {
        const uint8_t *s = Asm32_Row(src, p.sy + f * y + f - 1) + p.sx + f - 1;
        uint8_t *d = Asm32_Row(dst, p.dy + y) + p.dx;
        for (int32_t x = p.x0; x < p.x1; ++x) d[x] = s[f * x];
    }
}

void Stretch88(const PixMap &src, PixMap &dst, const a_blt_plan &p, bool transparent) {
    std::vector<int32_t> cols = Scale_Columns(p);
    int32_t w = p.x1 - p.x0;
    for (int32_t y = p.y0; y < p.y1; ++y) {
        const uint8_t *s = Asm32_Row(src, p.sy + Asm32_Scale_Index(y, p.sh, p.dh));
        uint8_t *d = Asm32_Row(dst, p.dy + y) + p.dx + p.x0;
        for (int32_t i = 0; i < w; ++i) {
            uint8_t v = s[cols[size_t(i)]];
            if (!transparent || v != 255) d[i] = v;
        }
    }
}

// Sets n pixels at o to v; with at least 16 bytes of the row left from o, a short run is two
// word stores, whose excess the next runs overwrite.
void Fill_Run(uint8_t *o, const uint8_t *end, uint8_t v, int32_t n) {
    if (n <= 16 && end - o >= 16) {
        uint64_t splat = v * 0x0101010101010101u;
        std::memcpy(o, &splat, 8);
        std::memcpy(o + 8, &splat, 8);
        return;
    }
    std::memset(o, v, size_t(n));
}

// Destination pixels x0..x1-1 of a row enlarged k times: source column x / k, from the source
// row s (column 0 of the transfer at s[0]), to d.
void Enlarge_Row(const uint8_t *s, uint8_t *d, int32_t x0, int32_t x1, int32_t k) {
    const uint8_t *end = d + (x1 - x0);
    for (int32_t x = x0, c = x0 / k; x < x1; ++c) {
        int32_t n = std::min((c + 1) * k, x1) - x;
        Fill_Run(d, end, s[c], n);
        d += n;
        x += n;
    }
}

// Whole-factor enlargement: each source row is enlarged once, into the first destination row
// it gives, and copied down the rows that repeat it.
void Enlarge88(const PixMap &src, PixMap &dst, const a_blt_plan &p) {
    int32_t kx = p.dw / p.sw, ky = p.dh / p.sh, w = p.x1 - p.x0;
    const uint8_t *made = nullptr; // the destination row of source row made_row
    int32_t made_row = -1;
    for (int32_t y = p.y0; y < p.y1; ++y) {
        uint8_t *d = Asm32_Row(dst, p.dy + y) + p.dx + p.x0;
        if (y / ky == made_row) {
            std::memcpy(d, made, size_t(w));
            continue;
        }
        made_row = y / ky;
        Enlarge_Row(Asm32_Row(src, p.sy + made_row) + p.sx, d, p.x0, p.x1, kx);
        made = d;
    }
}

// For each mask byte, the 8 pixel bytes it selects: bit 7 (the leftmost pixel) selects the
// first byte in memory.
constexpr auto BYTE_SELECT = [] {
    std::array<uint64_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        for (int k = 0; k < 8; ++k)
            if (b & (0x80 >> k)) t[size_t(b)] |= uint64_t(0xFF) << (8 * k);
    return t;
}();

// Copies the 8 pixels under the set bits of mask byte b, without a branch.
void Select_8(const uint8_t *s, uint8_t *d, uint8_t b) {
    uint64_t sv, dv, sel = BYTE_SELECT[b];
    std::memcpy(&sv, s, 8);
    std::memcpy(&dv, d, 8);
    dv = (dv & ~sel) | (sv & sel);
    std::memcpy(d, &dv, 8);
}

// Copies the w pixels of one row under the mask bytes m, whose first bit is the first pixel.
// Eight mask bytes are looked at together, so the clear and the set stretches of a stamp's mask
// go at the speed of a skip or a block copy; the words that mix both take no branch per byte.
void Copy_Under_Row(const uint8_t *s, uint8_t *d, const uint8_t *m, int32_t w) {
    int32_t i = 0;
    for (; i + 64 <= w; i += 64) {
        uint64_t word;
        std::memcpy(&word, m + i / 8, 8);
        if (word == 0) continue;
        if (word == ~uint64_t(0)) {
            std::memcpy(d + i, s + i, 64);
            continue;
        }
        for (int32_t k = 0; k < 64; k += 8) Select_8(s + i + k, d + i + k, m[(i + k) / 8]);
    }
    for (; i + 8 <= w; i += 8) Select_8(s + i, d + i, m[i / 8]);
    for (int32_t k = 0; i + k < w; ++k)
        if (m[i / 8] & (0x80 >> k)) d[i + k] = s[i + k];
}

// The 8 bytes of x as read from memory, the first in the top byte.
uint64_t Big_Endian(uint64_t x) {
    if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(x);
    return x;
}

// A word of its n (1 to 64) top bits set.
uint64_t Top_Bits(int32_t n) {
    return n == 64 ? ~uint64_t(0) : ~(~uint64_t(0) >> n);
}

// The n (1 to 64) bits of a row from bit pos on, the first in bit 63, every bit after them
// zero; only the bytes holding those bits are read.
uint64_t Fetch_Word(const uint8_t *row, int32_t pos, int32_t n) {
    const uint8_t *b = row + (pos >> 3);
    int32_t shift = pos & 7;
    int32_t nbytes = (shift + n + 7) >> 3; // 1 to 9
    uint64_t v = 0;
    if (nbytes == 8 && shift == 0) { // a whole word on bytes: the usual case
        std::memcpy(&v, b, 8);
        return Big_Endian(v);
    }
    if (nbytes >= 8) {
        std::memcpy(&v, b, 8);
        v = Big_Endian(v);
    } else {
        for (int32_t k = 0; k < nbytes; ++k) v |= uint64_t(b[k]) << (56 - 8 * k);
    }
    v <<= shift;
    if (nbytes == 9) v |= uint64_t(b[8]) >> (8 - shift);
    return v & Top_Bits(n);
}

// What a 1-to-8 transfer writes: on under 1 bits, and off under 0 bits when paint_off.
struct a_bit_paint {
    uint8_t on, off;
    bool paint_off;
};

// Paints the n (1 to 64) pixels at d of a word of bits that is neither all set nor all clear,
// 8 pixels a step without a branch per pixel.
void Paint_Mixed_Word(uint8_t *d, uint64_t bits, int32_t n, const a_bit_paint &paint) {
    const uint64_t on = paint.on * 0x0101010101010101u, off = paint.off * 0x0101010101010101u;
    int32_t k = 0;
    for (; k + 8 <= n; k += 8) {
        uint8_t b = uint8_t(bits >> (56 - k));
        if (!b && !paint.paint_off) continue;
        uint64_t sel = BYTE_SELECT[b], dv = off;
        if (!paint.paint_off) std::memcpy(&dv, d + k, 8);
        dv = (dv & ~sel) | (on & sel);
        std::memcpy(d + k, &dv, 8);
    }
    for (; k < n; ++k) {
        if (bits & (uint64_t(1) << (63 - k)))
            d[k] = paint.on;
        else if (paint.paint_off)
            d[k] = paint.off;
    }
}

// The end of the stretch of whole words of bits, from index i of the w at bit pos of a row on,
// that are all v (clear or all set). The order of bits in a word does not matter to such words,
// so bytes are compared as they lie when pos falls on a byte.
int32_t Solid_End(const uint8_t *s, int32_t pos, int32_t i, int32_t w, uint64_t v) {
    if (pos % 8 == 0) {
        for (uint64_t x; i + 64 <= w; i += 64) {
            std::memcpy(&x, s + (pos + i) / 8, 8);
            if (x != v) break;
        }
        return i;
    }
    while (i + 64 <= w && Fetch_Word(s, pos + i, 64) == v) i += 64;
    return i;
}

// Paints the w pixels at d from the bits of a row from bit pos on. Stretches of words all set
// (or all clear, when those paint too) are filled at once; clear words that paint nothing are
// skipped.
void Paint_Bits_Row(const uint8_t *s, int32_t pos, uint8_t *d, int32_t w,
                    const a_bit_paint &paint) {
    for (int32_t i = 0; i < w;) {
        int32_t n = std::min<int32_t>(64, w - i);
        uint64_t bits = Fetch_Word(s, pos + i, n);
        if (bits != 0 && bits != Top_Bits(n)) {
            Paint_Mixed_Word(d + i, bits, n, paint);
        } else if (bits || paint.paint_off) {
            int32_t end = Solid_End(s, pos, i + n, w, bits ? ~uint64_t(0) : 0);
            std::memset(d + i, bits ? paint.on : paint.off, size_t(end - i));
            n = end - i;
        }
        i += n;
    }
}

void Copy_Masked_Same_Size(const PixMap &src, const PixMap &msk, PixMap &dst, const a_blt_plan &p,
                           int32_t mx, int32_t my) {
    int32_t w = p.x1 - p.x0, pos = mx + p.x0;
    // A mask that does not start on a byte is realigned a row at a time.
    std::vector<uint8_t> aligned(pos % 8 ? size_t((w + 7) / 8) : 0);
    for (int32_t y = p.y0; y < p.y1; ++y) {
        const uint8_t *s = Asm32_Row(src, p.sy + y) + p.sx + p.x0;
        const uint8_t *m = Asm32_Row(msk, my + y);
        uint8_t *d = Asm32_Row(dst, p.dy + y) + p.dx + p.x0;
        if (aligned.empty()) {
            m += pos / 8;
        } else {
            for (int32_t k = 0; k * 8 < w; ++k)
                aligned[size_t(k)] = Fetch_Bits(m, pos + 8 * k, std::min<int32_t>(8, w - 8 * k));
            m = aligned.data();
        }
        Copy_Under_Row(s, d, m, w);
    }
}

void Copy_Masked_Scaled(const PixMap &src, const PixMap &msk, PixMap &dst, const a_blt_plan &p,
                        int32_t mx, int32_t my) {
    std::vector<int32_t> cols = Scale_Columns(p);
    int32_t w = p.x1 - p.x0;
    for (int32_t y = p.y0; y < p.y1; ++y) {
        int32_t sr = Asm32_Scale_Index(y, p.sh, p.dh);
        const uint8_t *s = Asm32_Row(src, p.sy + sr);
        const uint8_t *m = Asm32_Row(msk, my + sr);
        uint8_t *d = Asm32_Row(dst, p.dy + y) + p.dx + p.x0;
        for (int32_t i = 0; i < w; ++i) {
            int32_t sc = cols[size_t(i)];
            int32_t mc = mx + sc - p.sx;
            if (Asm32_Bit(m, mc)) d[i] = s[sc];
        }
    }
}

// A smaller destination must be smaller or equal in both directions; a larger one a whole
// multiple of the source in both.
void Check_Mask_Scale(int32_t sw, int32_t sh, int32_t dw, int32_t dh) {
    bool smaller = dw < sw || dh < sh;
    if (smaller ? (dw > sw || dh > sh) : (dw % sw != 0 || dh % sh != 0)) Internal_Error();
}

} // namespace

bool Asm32_Blt_Plan(const PixMap &src, const PixMap &dst, const Rect &src_rect,
                    const Rect &dst_rect, a_blt_plan &plan) {
    a_blt_plan &p = plan;
    p.sw = Rect_Width(src_rect);
    p.sh = Rect_Height(src_rect);
    p.dw = Rect_Width(dst_rect);
    p.dh = Rect_Height(dst_rect);
    if (p.sw <= 0 || p.sh <= 0 || p.dw <= 0 || p.dh <= 0) return false;
    if (!Rect_Inside(src_rect, src.bounds)) Internal_Error();
    p.sx = src_rect.left - src.bounds.left;
    p.sy = src_rect.top - src.bounds.top;
    p.dx = dst_rect.left - dst.bounds.left;
    p.dy = dst_rect.top - dst.bounds.top;
    p.x0 = std::max(0, -p.dx);
    p.y0 = std::max(0, -p.dy);
    p.x1 = std::min(p.dw, Rect_Width(dst.bounds) - p.dx);
    p.y1 = std::min(p.dh, Rect_Height(dst.bounds) - p.dy);
    return p.x0 < p.x1 && p.y0 < p.y1 && src.baseAddr && dst.baseAddr;
}

void Asm32_Mask_Origin(const PixMap &mask, const Rect &mask_rect, const Rect &src_rect, int32_t &mx,
                       int32_t &my) {
    if (Rect_Width(mask_rect) != Rect_Width(src_rect) ||
        Rect_Height(mask_rect) != Rect_Height(src_rect) || !Rect_Inside(mask_rect, mask.bounds))
        Internal_Error();
    mx = mask_rect.left - mask.bounds.left;
    my = mask_rect.top - mask.bounds.top;
}

void Asm32_Blt88(const PixMap &src_pix, PixMap &dst_pix, const Rect &src_rect, const Rect &dst_rect,
                 int16_t mode, RgnHandle clip_rgn) {
    if (clip_rgn || (mode != 0 && mode != 17) || src_pix.pixelSize != 8 || dst_pix.pixelSize != 8)
        Internal_Error();
    a_blt_plan p;
    if (!Asm32_Blt_Plan(src_pix, dst_pix, src_rect, dst_rect, p)) return;
    bool transparent = mode == 17;
    if (p.sw == p.dw && p.sh == p.dh)
        Copy88_Same_Size(src_pix, dst_pix, p, transparent);
    else if (!transparent && p.dw == p.sw / 2 && p.dh == p.sh / 2)
        Reduce88(src_pix, dst_pix, p, 2);
    else if (!transparent && p.dw == p.sw / 4 && p.dh == p.sh / 4)
        Reduce88(src_pix, dst_pix, p, 4);
    else if (!transparent && p.dw % p.sw == 0 && p.dh % p.sh == 0)
        Enlarge88(src_pix, dst_pix, p);
    else
        Stretch88(src_pix, dst_pix, p, transparent);
}

void Asm32_Blt18_Simple(const PixMap &src_pix, PixMap &dst_pix, const Rect &src_rect,
                        const Rect &dst_rect, int16_t mode, uint8_t zero_color, uint8_t one_color) {
    if ((mode != 0 && mode != 1 && mode != 3) || src_pix.pixelSize != 1 || dst_pix.pixelSize != 8 ||
        Rect_Width(src_rect) != Rect_Width(dst_rect) ||
        Rect_Height(src_rect) != Rect_Height(dst_rect))
        Internal_Error();
    a_blt_plan p;
    if (!Asm32_Blt_Plan(src_pix, dst_pix, src_rect, dst_rect, p)) return;
    // Mode 0 paints both values; modes 1 and 3 paint one value under 1 bits only.
    a_bit_paint paint{mode == 3 ? zero_color : one_color, zero_color, mode == 0};
    int32_t w = p.x1 - p.x0;
    for (int32_t y = p.y0; y < p.y1; ++y)
        Paint_Bits_Row(Asm32_Row(src_pix, p.sy + y), p.sx + p.x0,
                       Asm32_Row(dst_pix, p.dy + y) + p.dx + p.x0, w, paint);
}

void Asm32_Blt11_Simple(const PixMap &src_pix, PixMap &dst_pix, const Rect &src_rect,
                        const Rect &dst_rect, int16_t mode) {
    if (mode < 0 || mode > 7 || src_pix.pixelSize != 1 || dst_pix.pixelSize != 1 ||
        Rect_Width(src_rect) != Rect_Width(dst_rect) ||
        Rect_Height(src_rect) != Rect_Height(dst_rect))
        Internal_Error();
    a_blt_plan p;
    if (!Asm32_Blt_Plan(src_pix, dst_pix, src_rect, dst_rect, p)) return;
    int32_t w = p.x1 - p.x0;
    int32_t spos = p.sx + p.x0, dpos = p.dx + p.x0;
    int32_t lead = dpos & 7; // bits of the first destination byte left of the rectangle
    int32_t nbytes = (lead + w + 7) >> 3;
    int32_t sbit = spos & 7, sbytes = (sbit + w + 7) >> 3;
    std::vector<uint8_t> aligned(static_cast<size_t>(nbytes));
    const uint8_t *s = Asm32_Row(src_pix, p.sy + p.y0) + (spos >> 3);
    uint8_t *d = Asm32_Row(dst_pix, p.dy + p.y0) + (dpos >> 3);
    Walk_Rows(p.y1 - p.y0, std::max(nbytes, sbytes), s, d, Stride(src_pix), Stride(dst_pix),
              [&](const uint8_t *s, uint8_t *d) {
                  // The whole source row is gathered first, so an overlapping move within one
                  // row reads only bits it has not yet written.
                  for (int32_t k = 0; k < nbytes; ++k)
                      aligned[size_t(k)] = Fetch_Range(s, sbit - lead + 8 * k, sbit, sbit + w);
                  for (int32_t k = 0; k < nbytes; ++k) {
                      int32_t first = std::max(0, lead - 8 * k);
                      int32_t last = std::min(8, lead + w - 8 * k);
                      uint8_t keep = uint8_t(~((0xFF >> first) & (0xFF00 >> last)));
                      uint8_t v = Asm32_Combine(mode, d[k], aligned[size_t(k)]);
                      d[k] = uint8_t((d[k] & keep) | (v & ~keep));
                  }
              });
}

void Asm32_CopyMask8(const PixMap &srcBits, const PixMap &mskBits, PixMap &dstBits,
                     const Rect &srcRect, const Rect &mskRect, const Rect &dstRect,
                     RgnHandle clip_rgn) {
    if (clip_rgn || srcBits.pixelSize != 8 || mskBits.pixelSize != 1 || dstBits.pixelSize != 8)
        Internal_Error();
    int32_t sw = Rect_Width(srcRect), sh = Rect_Height(srcRect);
    int32_t dw = Rect_Width(dstRect), dh = Rect_Height(dstRect);
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    int32_t mx, my;
    Asm32_Mask_Origin(mskBits, mskRect, srcRect, mx, my);
    Check_Mask_Scale(sw, sh, dw, dh);
    a_blt_plan p;
    if (!Asm32_Blt_Plan(srcBits, dstBits, srcRect, dstRect, p) || !mskBits.baseAddr) return;
    if (sw == dw && sh == dh)
        Copy_Masked_Same_Size(srcBits, mskBits, dstBits, p, mx, my);
    else
        Copy_Masked_Scaled(srcBits, mskBits, dstBits, p, mx, my);
}

} // namespace morvel
