// The printers of the system's printing service (CUPS); jobs go to them as PDF.
#pragma once

#include "host/HostPrint.h"

namespace morvel {

HostPrint &Cups_Print();

} // namespace morvel
