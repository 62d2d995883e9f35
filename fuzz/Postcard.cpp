// The postcard export into a copy of any file taken for the companion program.
#include "files/ParsPost.h"
#include "graphics/SysPix.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

using namespace morvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The process id keeps fuzzers running side by side from overwriting each other's files.
    static const std::string base = "/tmp/fuzz_Postcard." + std::to_string(::getpid());
    static const std::string companion = base + ".exe", card = base + ".card";
    static PixMap pix = New_PixMap(Rect{0, 0, 13, 7}, 8, nullptr);
    static a_pixel32 colors[256] = {};
    // Opening for writing empties the companion left by the previous input; if it fails, this
    // input is skipped.
    if (FILE *f = std::fopen(companion.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
        Write_Postcard_From(Make_FSSpec(companion.c_str()), Make_FSSpec(card.c_str()), colors, pix);
        // Removed so that the next export does not start with an old card.
        std::remove(card.c_str());
    }
    return 0;
}
