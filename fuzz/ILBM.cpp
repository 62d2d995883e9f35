// IFF "ILBM" and "PBM " pictures with their cycling ranges.
#include "files/ParsILBM.h"

#include <cstddef>
#include <cstdint>

using namespace morvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    a_picture_scan_rec scan;
    a_mem_source src(data, size);
    if (Scan_ILBM_2(src, scan) == ILBM_OK) Abort_Scan(scan);
    return 0;
}
