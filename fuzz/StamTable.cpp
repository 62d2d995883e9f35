// The STAM table reader.
#include "TableFuzz.h"

#include "resources/KivoAdd.h"

using namespace morvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The count is in bytes 2 and 3, so two sheets need 44 bytes.
    Fuzz_Record_Table<a_sheet>(Stam_Read, 2, 20, data, size);
    return 0;
}
