// WAV files into WAVE resources.
#pragma once

#include "SourceText.h"

namespace morvel::mvpack {

// Checks that `file` is a canonical 44-byte-header mono PCM WAV (8 or 16 bits a sample) and
// returns it as the program plays it: the header with its lengths made exact, then the samples.
// Chunks after the samples are dropped. Anything else is an error naming `at`.
std::vector<uint8_t> Compile_WAVE(const std::vector<uint8_t> &file, const a_place &at);

} // namespace morvel::mvpack
