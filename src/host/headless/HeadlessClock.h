// A clock that tests can advance by hand; otherwise it follows the monotonic clock.
#pragma once

#include "host/HostClock.h"

namespace morvel {

struct HeadlessClock : HostClock {
    bool manual = false;
    uint32_t now = 0;
    uint32_t Milliseconds() override;
};

extern HeadlessClock g_headless_clock;

} // namespace morvel
