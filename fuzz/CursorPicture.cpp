// Cursor pictures of the program's resources.
#include "paint/SysCurs.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace morvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    a_cursor_picture picture, again;
    if (!Curs_Read({data, size}, picture)) return 0;
    // A picture read, written and read again is the same picture.
    if (!Curs_Read(Curs_Write(picture), again) || !(again.hot == picture.hot) ||
        std::memcmp(again.argb, picture.argb, sizeof picture.argb) != 0)
        __builtin_trap();
    return 0;
}
