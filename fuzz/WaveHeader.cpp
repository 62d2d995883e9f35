// The WAVE resource reader: any bytes either are refused or give samples inside them.
#include "sound/SysSound.h"

#include <cstdlib>

using namespace morvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > 1 << 20) return 0;
    a_wave_res wave;
    if (!Wave_Parse(data, int32_t(size), wave)) return 0;
    if (wave.samples < data || wave.samples + wave.length > data + size) std::abort();
    // Read every sample, so a wrong length shows under the address sanitizer.
    volatile uint8_t sum = 0;
    for (uint32_t i = 0; i < wave.length; ++i) sum = uint8_t(sum + wave.samples[i]);
    return 0;
}
