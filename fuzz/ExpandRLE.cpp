// Feeds arbitrary bytes to the PackBits expander: it either refuses them or gives exactly the
// size they announce.
#include "resources/SysMem.h"
#include "resources/SysPixt.h"

#include <cstdlib>

using namespace morvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Handle h = nullptr;
    int16_t err = Expand_RLE(data, size, h);
    if ((err == CODEC_OK) != (h != nullptr)) std::abort();
    if (!h) return 0;
    uint32_t announced = uint32_t(data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24);
    if (uint32_t(Handle_GetSize(h)) != announced) std::abort();
    Dispose_Handle(h);
    return 0;
}
