#include "host/Headless.h"

#include "host/headless/HeadlessClock.h"

namespace morvel {

void Headless_Install() {
    g_host_clock = &g_headless_clock;
}

} // namespace morvel
