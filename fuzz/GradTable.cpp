// The GRAD table reader: every gradient it gives has 2 to 50 bands read from inside the bytes.
#include "resources/KivoAdd.h"

#include <cstdlib>

using namespace morvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::span<const uint8_t> res(data, size);
    int32_t n = Grad_Count(res);
    if (n > 400 || (n >= 0 && 4 + 2 * size_t(n) > size)) std::abort();
    for (int32_t id = -1; id <= n + 1; ++id) {
        a_grad_rec g{};
        bool ok = Grad_Read(res, int16_t(id), g);
        if (ok && (id < 1 || id > n || g.nbands < 2 || g.nbands > 50)) std::abort();
    }
    return 0;
}
