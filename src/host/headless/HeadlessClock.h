// A clock that tests and scripts can advance by hand; otherwise it follows the monotonic clock.
// A manual clock is advanced by waiting on it, so waits take no real time.
#pragma once

#include "host/HostClock.h"

namespace morvel {

struct HeadlessClock : HostClock {
    bool manual = false;
    uint32_t now = 0;
    uint32_t Milliseconds() override;
    void Delay(uint32_t ms) override;
};

extern HeadlessClock g_headless_clock;

} // namespace morvel
