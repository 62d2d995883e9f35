// The PAT# list reader: an index it accepts lies within the list and the bytes.
#include "resources/KivoAdd.h"

#include <cstdlib>

using namespace morvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::span<const uint8_t> res(data, size);
    for (int16_t index = 0; index <= 101; ++index) {
        Pattern p;
        if (Patl_Read(res, index, p) && (index < 1 || 2 + 8 * size_t(index) > size)) std::abort();
    }
    return 0;
}
