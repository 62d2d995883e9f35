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
