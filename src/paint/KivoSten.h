// The stencil: which colours are protected from paint.
#pragma once

#include <cstdint>

namespace morvel {

// How much of the picture the stencil map covers.
enum a_stencil_content : uint8_t {
    STENCIL_ALL_OFF = 0,
    STENCIL_ALL_ON = 1,
    STENCIL_MIXED = 2,
};

} // namespace morvel
