// The fixed-size readers: PALX interface colours and pltt palettes accept exactly the resources
// long enough to hold them.
#include "resources/KivoAdd.h"

#include <cstdlib>

using namespace morvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::span<const uint8_t> res(data, size);
    int16_t colors[PALX_NCATS];
    a_8_to_32_mapping palette;
    if (Palx_Read(res, colors) != (size >= 40)) std::abort();
    if (Pltt_Read(res, palette) != (size >= 1028)) std::abort();
    return 0;
}
