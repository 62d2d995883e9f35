// The PALL table reader.
#include "TableFuzz.h"

#include "resources/KivoAdd.h"

using namespace morvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Five entries need 2 + 5 * 2 = 12 bytes, count included.
    Fuzz_Record_Table<int16_t>(Pall_Read, 0, 2, data, size);
    return 0;
}
