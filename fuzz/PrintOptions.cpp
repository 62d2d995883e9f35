// The print-settings trailer of BMP documents.
#include "print/KivoPrin.h"

#include <cstddef>
#include <cstdint>

using namespace morvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    a_print_info info;
    a_canvas_spec canv;
    a_mem_source src(data, size);
    // The outcome is not checked: the target only exercises the reader on bytes of any length.
    Print_Options_Read_2(src, info, canv);
    return 0;
}
