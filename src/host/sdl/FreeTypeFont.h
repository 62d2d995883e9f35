// The host font service built on FreeType and fontconfig, shared by the desktop and headless
// backends so both render the same 1-bit text.
#pragma once

#include "host/HostFont.h"

namespace morvel {

// The process-wide instance; the libraries start on first use.
HostFont &FreeType_Font();

} // namespace morvel
