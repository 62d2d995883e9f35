// The user folders file that names the pictures folder.
#include "files/SysVol.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace morvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    std::string folder = User_Dirs_Pictures(text, "/home/kid");
    // Whatever it names is a whole path.
    if (!folder.empty() && folder[0] != '/') __builtin_trap();
    return 0;
}
