/*
 * Small helpers over the resource manager that turn broken expectations into fatal errors.
 */
#include "resources/ResUtil.h"

#include "graphics/Fatal.h"
#include "resources/Resources.h"
#include "resources/SysMem.h"

#include <cstdio>
#include <cstdlib>

namespace morvel {

int32_t Res_Size(Handle res) {
    return Handle_GetSize(res);
}

bool Res_Exists1(OSType type, int16_t id) {
    return Get1Resource(type, id) != nullptr;
}

void Res_NoLoad(OSType type, int16_t id) {
    g_err_res_proc(type, id);
    // Guarantees that this function never returns, even if the handler does; callers use their
    // results without a further check.
    std::abort();
}

void TestResError() {
    if (ResError() != 0) Internal_Error();
}

void DumpResFile(const char *message) {
    if (CurResFile() != g_startup_resfile) Internal_Error();
    std::fprintf(stderr, "%s OK\n", message);
}

} // namespace morvel
