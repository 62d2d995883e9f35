// Palette and cycling-range resources as a pack may hold them.
#include "graphics/Palettes.h"
#include "graphics/SysVideo.h"

#include <cstddef>
#include <cstdint>

using namespace morvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    DisposePalette(Palette_From_PLTT(data, size));
    Cycle_Init(true);
    Cycle_Read_Ranges(128, data, size);
    return 0;
}
