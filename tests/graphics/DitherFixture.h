// The settings of one gradient fill, for the tables of the gradient tests.
#pragma once

#include "graphics/Draw.h"

namespace morvel::test {

struct a_dither_case {
    a_dither_kind kind;
    int nbands;
    bool fwd;
    int16_t twist, angle;
    Point center;
    int16_t radius;
};

} // namespace morvel::test
