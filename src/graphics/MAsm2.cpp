/*
 * Converts pixel maps between 8-bit and 1-bit depth and rotates 8-bit maps. The conversions insist
 * on equal bounds and treat a mismatch as an internal error, while the rotation lets the two maps
 * differ in size. It walks the destination and looks up a source pixel for each one, so the result
 * has no holes.
 */
#include "graphics/MAsm2.h"

#include "graphics/Asm32.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/SysPix.h"

namespace morvel {

void PixMap8_To_1(const a_8_to_1_mapping mapping, const PixMap &pixA, PixMap &pixB, bool &some_off,
                  bool &some_on) {
    if (!(pixA.bounds == pixB.bounds) || pixA.pixelSize != 8 || pixB.pixelSize != 1)
        Internal_Error();
    some_off = some_on = false;
    if (EmptyRect(pixA.bounds)) return;
    // The loop only ORs bits in, so pixB has to start out clear.
    PixMap_Zero(pixB);
    int32_t w = Rect_Width(pixA.bounds);
    for (int16_t y = pixA.bounds.top; y < pixA.bounds.bottom; ++y) {
        const uint8_t *src = PixMap_Row(pixA, y);
        uint8_t *dst = PixMap_Row(pixB, y);
        for (int32_t x = 0; x < w; ++x) {
            if (!mapping[src[x]]) {
                some_off = true;
                continue;
            }
            some_on = true;
            // The leftmost pixel is the top bit of its byte: x = 10 sets 0x80 >> 2 = 0x20 in byte
            // 1.
            dst[x >> 3] = uint8_t(dst[x >> 3] | (0x80 >> (x & 7)));
        }
    }
}

void PixMap1_To_8(const PixMap &pixA, PixMap &pixB, uint8_t zeroval, uint8_t oneval) {
    if (!(pixA.bounds == pixB.bounds) || pixA.pixelSize != 1 || pixB.pixelSize != 8)
        Internal_Error();
    if (EmptyRect(pixA.bounds)) return;
    Asm32_Blt18_Simple(pixA, pixB, pixA.bounds, pixB.bounds, 0, zeroval, oneval);
}

} // namespace morvel

namespace morvel {

namespace {

// v / 16384 rounded to nearest, halves away from zero.
int32_t Round_Scale(int32_t v) {
    // Division truncates toward zero, so half the scale is added away from zero first: 24576 (1.5)
    // gives 32768 / 16384 = 2, and -24576 gives -2.
    return (v >= 0 ? v + 0x2000 : v - 0x2000) / 0x4000;
}

} // namespace

void PixMap8_RotateB(const PixMap &in, PixMap &out, int16_t sin, int16_t cos, int16_t scenterh,
                     int16_t scenterv, int16_t dcenterh, int16_t dcenterv, uint8_t tcolor) {
    if (in.pixelSize != 8 || out.pixelSize != 8) Internal_Error();
    if (!out.baseAddr) return;
    const Rect &sb = in.bounds, &db = out.bounds;
    int32_t sstride = in.rowBytes & 0x3FFF, dstride = out.rowBytes & 0x3FFF;
    for (int32_t r = db.top; r < db.bottom; ++r) {
        uint8_t *dst = out.baseAddr + (r - db.top) * dstride;
        // A pixel's centre r + 1/2 doubles to 2r + 1, which keeps it an integer. With bounds 0 ..
        // 4 the sum is 4 and the rows give -3, -1, 1, 3.
        int32_t dy = 2 * r + 1 - dcenterv;
        // A and B grow by 2 cos and -2 sin per column.
        int32_t dx = 2 * int32_t(db.left) + 1 - dcenterh;
        int32_t a = dx * cos + dy * sin, b = dy * cos - dx * sin;
        for (int32_t c = db.left; c < db.right; ++c, a += 2 * cos, b -= 2 * sin) {
            int32_t sx = (Round_Scale(a) + scenterh) / 2;
            int32_t sy = (Round_Scale(b) + scenterv) / 2;
            bool inside =
                in.baseAddr && sx >= sb.left && sx < sb.right && sy >= sb.top && sy < sb.bottom;
            dst[c - db.left] =
                inside ? in.baseAddr[(sy - sb.top) * sstride + (sx - sb.left)] : tcolor;
        }
    }
}

} // namespace morvel
