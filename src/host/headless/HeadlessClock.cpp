/*
 * In manual mode Delay advances the very counter that Milliseconds returns; otherwise the two use
 * the steady clock and a real sleep.
 */
#include "host/headless/HeadlessClock.h"

#include <chrono>
#include <thread>

namespace morvel {

HeadlessClock g_headless_clock;

uint32_t HeadlessClock::Milliseconds() {
    if (manual) return now;
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void HeadlessClock::Delay(uint32_t ms) {
    if (manual)
        now += ms;
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace morvel
