// Feeds arbitrary bytes to the LZW expander (it either refuses them or gives exactly the size
// they announce), and compresses them to check that they read back unchanged.
#include "resources/SysMem.h"
#include "resources/SysPixt.h"

#include <cstdlib>
#include <cstring>

using namespace morvel;

namespace {

void Check_Expand(const uint8_t *data, size_t size) {
    Handle h = nullptr;
    int16_t err = Expand_LZW(data, size, h);
    if ((err == CODEC_OK) != (h != nullptr)) std::abort();
    if (!h) return;
    uint32_t announced = uint32_t(data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24);
    if (uint32_t(Handle_GetSize(h)) != announced) std::abort();
    Dispose_Handle(h);
}

void Check_Round_Trip(const uint8_t *data, size_t size) {
    Handle z = nullptr, back = nullptr;
    if (Compress_LZW(data, uint32_t(size), z) != CODEC_OK) std::abort();
    if (Expand_LZW(static_cast<const uint8_t *>(*z), size_t(Handle_GetSize(z)), back) != CODEC_OK)
        std::abort();
    if (size_t(Handle_GetSize(back)) != size || (size && std::memcmp(*back, data, size) != 0))
        std::abort();
    Dispose_Handle(z);
    Dispose_Handle(back);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Check_Expand(data, size);
    Check_Round_Trip(data, size);
    return 0;
}
