// The host's monotonic millisecond clock. Ticks are milliseconds shifted right by 4.
#pragma once

#include <cstdint>

namespace morvel {

struct HostClock {
    virtual ~HostClock() = default;
    virtual uint32_t Milliseconds() = 0;
    // Lets ms milliseconds pass without using the processor.
    virtual void Delay(uint32_t ms) = 0;
};

// Installed by the host backend at start-up.
inline HostClock *g_host_clock = nullptr;

inline uint32_t Host_Milliseconds() {
    return g_host_clock ? g_host_clock->Milliseconds() : 0;
}
inline void Host_Delay(uint32_t ms) {
    if (g_host_clock) g_host_clock->Delay(ms);
}
inline uint32_t Host_Ticks() {
    return Host_Milliseconds() >> 4;
}

} // namespace morvel
