// The ANIF table reader.
#include "TableFuzz.h"

#include "resources/KivoAdd.h"

using namespace morvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The count is in bytes 0 and 1, so three records need 38 bytes.
    Fuzz_Record_Table<a_anif_spec>(Anif_Read, 0, 12, data, size);
    return 0;
}
