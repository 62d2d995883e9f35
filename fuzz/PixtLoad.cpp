// Loads arbitrary bytes as a PIXT resource; an image that loads is read pixel by pixel through
// its pixel map and passed through the cache.
#include "graphics/Fatal.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "resources/ResContainer.h"
#include "resources/Resources.h"
#include "resources/SysPixt.h"

#include <cstdlib>
#include <vector>

using namespace morvel;

namespace {

void Read_Pixels(a_pixt &image) {
    if (!Pixt_Lock(image)) std::abort();
    const PixMap &pix = image.pixmap;
    volatile uint8_t sink = 0;
    for (int16_t y = pix.bounds.top; y < pix.bounds.bottom; y++) {
        const uint8_t *row = PixMap_Row(pix, y);
        for (int x = 0; x < Rect_Width(pix.bounds); x++) sink = sink + row[x];
    }
    Pixt_Unlock(image);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Install_Throwing_Fatal_Hooks();
    a_res_builder builder;
    if (!builder.Add(Make_OSType("PIXT"), 1, std::span<const uint8_t>(data, size))) return 0;
    std::vector<uint8_t> file = builder.Bytes();
    if (!Res_Init(file)) std::abort();
    a_pixt image;
    try {
        if (Pixt_Load(1, image)) {
            Read_Pixels(image);
            Pixt_Purge(image);
            Read_Pixels(image);
            Pixt_NoPurge(image);
        }
    } catch (const a_fatal_error &e) {
        // Only memory may run short; anything else is a fault.
        if (e.kind != a_fatal_error::MEMORY) std::abort();
    }
    Pixt_Unload(image);
    Cycle_Del(-1);
    Res_Init({});
    return 0;
}
