// BMP bitmaps from a file (with the file header) and from memory (the clipboard's form).
#include "files/ParsBMP.h"
#include "graphics/SysVideo.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

using namespace morvel;

namespace {
std::string Scratch_File() {
    return "/tmp/fuzz_BMP." + std::to_string(::getpid()) + ".bmp";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const std::string path = Scratch_File();
    static const uint8_t *inverse = Get_Inverse_Table(); // the 24-bit mapping, built once
    (void)inverse;
    a_picture_scan_rec scan;
    for (bool isfile : {true, false}) {
        a_mem_source src(data, size);
        if (Scan_BMP_2(isfile, src, scan) == BMP_OK) Abort_Scan(scan);
    }
    // The file source reads through its own window and seeks.
    if (FILE *f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
        a_file_format format;
        if (Scan_BMP(Make_FSSpec(path.c_str()), scan, format) == BMP_OK) Abort_Scan(scan);
    }
    return 0;
}
