// The warps: bends, slants, rotation and the recolourings. Everything is integer arithmetic,
// because the results reach the document and replay must give the same pixels.
#include "graphics/Asm32.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/MAsm2.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysPix.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace morvel {

namespace {

void Require_8bit(const PixMap &pix) {
    if (pix.pixelSize != 8) Internal_Error();
}

// A warp that changes nothing hands the input's memory over.
void Move_PixMap(PixMap &in, PixMap &out) {
    Dispose_PixMap(out);
    out = in;
    Null_PixMap(in);
}

// The warp's extent in pixels: max(width, height) x percent div 100, in a 32-bit product.
int16_t Warp_Delta(const PixMap &in, int16_t percent) {
    return Asm32_Fraction(Max(Rect_Width(in.bounds), Rect_Height(in.bounds)), percent, 100);
}

// 0 at x = 0, dd at the middle of 0 .. tot, along a parabola (32-bit, truncating).
int16_t Calc_Parabola(int16_t x, int16_t tot, int16_t dd) {
    if (x < 0 || x > tot || tot <= 0) Internal_Error();
    int32_t d = 2 * int32_t(x) - tot;
    return int16_t(dd - d * d / tot * dd / tot);
}

// out := in moved by offsets[k] pixels: row k (from the top) to the right when across, column k
// (from the left) downwards otherwise; out is grown by extra in that direction.
void Shift_Lines(PixMap &in, PixMap &out, bool across, int16_t extra,
                 const std::vector<int16_t> &offsets) {
    int16_t w = Rect_Width(in.bounds), h = Rect_Height(in.bounds);
    Rect nb = across ? Rect{0, 0, int16_t(w + extra), h} : Rect{0, 0, w, int16_t(h + extra)};
    Dispose_PixMap(out);
    out = New_PixMap(nb, 8, in.pmTable);
    if (!out.baseAddr || !in.baseAddr) return;
    ptrdiff_t stride = out.rowBytes & 0x3FFF;
    for (int16_t k = 0; k < h; ++k) {
        const uint8_t *src = PixMap_Row(in, int16_t(in.bounds.top + k));
        uint8_t *dst = PixMap_Row(out, k);
        if (across) {
            std::memcpy(dst + offsets[size_t(k)], src, size_t(w));
            continue;
        }
        // Rows are stored bottom-up: a row further down lies at a lower address.
        for (int16_t c = 0; c < w; ++c) (dst - offsets[size_t(c)] * stride)[c] = src[c];
    }
}

void Bend(bool across, int16_t bend, PixMap &in, PixMap &out) {
    Require_8bit(in);
    int16_t delta = Warp_Delta(in, bend);
    if (delta == 0) return Move_PixMap(in, out);
    int16_t dd = int16_t(std::abs(delta));
    int16_t tot = across ? Rect_Height(in.bounds) : Rect_Width(in.bounds);
    std::vector<int16_t> offsets(static_cast<size_t>(tot));
    for (int16_t x = 0; x < tot; ++x) {
        int16_t off = Calc_Parabola(x, tot, dd);
        offsets[size_t(x)] = delta < 0 ? int16_t(dd - off) : off;
    }
    Shift_Lines(in, out, across, dd, offsets);
}

void Skew(bool across, int16_t skew, PixMap &in, PixMap &out) {
    Require_8bit(in);
    int16_t delta = Warp_Delta(in, skew);
    if (delta == 0) return Move_PixMap(in, out);
    int16_t dd = int16_t(std::abs(delta));
    int16_t first = across ? in.bounds.top : in.bounds.left;
    int16_t last = across ? in.bounds.bottom : in.bounds.right;
    std::vector<int16_t> offsets(static_cast<size_t>(last - first));
    for (int16_t k = first; k < last; ++k) {
        int16_t &off = offsets[size_t(k - first)];
        if (delta > 0)
            Interpolate(k, first, last, delta, 0, off);
        else
            Interpolate(k, first, last, 0, dd, off);
    }
    Shift_Lines(in, out, across, dd, offsets);
}

} // namespace

void PixMap8_BendX(int16_t bend, PixMap &in, PixMap &out) {
    Bend(true, bend, in, out);
}

void PixMap8_BendY(int16_t bend, PixMap &in, PixMap &out) {
    Bend(false, bend, in, out);
}

void PixMap8_SkewX(int16_t skew, PixMap &in, PixMap &out) {
    Skew(true, skew, in, out);
}

void PixMap8_SkewY(int16_t skew, PixMap &in, PixMap &out) {
    Skew(false, skew, in, out);
}

void PixMap8_Rotate(int16_t angle, const PixMap &in, PixMap &out) {
    Require_8bit(in);
    int16_t d = Reduce_Degrees(angle);
    if (d == 0 || d == 180) {
        PixMap_Copy(in, out);
        if (d == 180) {
            PixMap_FlipX(out);
            PixMap_FlipY(out);
        }
        return;
    }
    int16_t sin = IntSin(d), cos = IntCos(d);
    int32_t w = Rect_Width(in.bounds), h = Rect_Height(in.bounds);
    int32_t as = std::abs(int32_t(sin)), ac = std::abs(int32_t(cos));
    int16_t nw = int16_t((w * ac + h * as + 0x2000) / 0x4000);
    int16_t nh = int16_t((h * ac + w * as + 0x2000) / 0x4000);
    Dispose_PixMap(out);
    out = New_PixMap(Rect{0, 0, nw, nh}, 8, in.pmTable);
    PixMap8_RotateB(in, out, sin, cos, int16_t(in.bounds.left + in.bounds.right),
                    int16_t(in.bounds.top + in.bounds.bottom),
                    int16_t(out.bounds.left + out.bounds.right),
                    int16_t(out.bounds.top + out.bounds.bottom), 255);
}

void PixMap8_Darkness(PixMap &pix, int16_t factor, const a_8_to_32_mapping &map) {
    Require_8bit(pix);
    if (factor == 100) return;
    if (factor == 0) return PixMap8_Fill(pix, 0);
    auto scaled = [factor](uint8_t c) {
        uint16_t v = uint16_t(uint16_t(uint16_t(c) * uint16_t(factor)) / 100);
        return uint16_t(v >= 255 ? 0xFFFF : v * 257);
    };
    a_8_to_8_mapping table;
    for (int i = 0; i < 256; ++i)
        table[i] = Color2Index(RGBColor{scaled(map[i].r), scaled(map[i].g), scaled(map[i].b)});
    table[255] = 255; // white stays white
    PixMap8_To_8(pix, table);
}

void PixMap8_ColorShift(PixMap &pix, int16_t shift) {
    Require_8bit(pix);
    if (shift < -128 || shift > 128) Internal_Error();
    if (shift == 0) return;
    a_8_to_8_mapping table;
    for (int i = 0; i < 256; ++i) table[i] = uint8_t(i + shift);
    table[255] = 255;
    PixMap8_To_8(pix, table);
}

} // namespace morvel
