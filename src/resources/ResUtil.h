// Helpers over the resource files: sizes, existence, the missing-resource handler, traces.
#pragma once

#include "graphics/Types.h"
#include "resources/ResContainer.h"

#include <cstdint>

namespace morvel {

// Byte size of a resource.
int32_t Res_Size(Handle res);
// The current file holds the resource (Get1Resource finds it).
bool Res_Exists1(OSType type, int16_t id);
// A resource the program cannot run without is missing: the missing-resource hook, which tells
// the user and ends the program.
[[noreturn]] void Res_NoLoad(OSType type, int16_t id);
// Internal error if ResError is not 0 (it always is).
void TestResError();
// Trace: prints message and " OK" when the start-up file is current; otherwise an internal error.
void DumpResFile(const char *message);

} // namespace morvel
