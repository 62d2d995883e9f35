// Event scripts of the sessions run without a window.
#include "app/SysScript.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using namespace morvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::vector<a_host_event> events;
    a_script_error err;
    bool ok = Script_Parse({reinterpret_cast<const char *>(data), size}, 0, events, err);
    // A refused script keeps nothing; an accepted one has its events in time order.
    if (!ok && !events.empty()) __builtin_trap();
    for (size_t i = 1; i < events.size(); ++i)
        if (events[i].when_ms < events[i - 1].when_ms) __builtin_trap();
    return 0;
}
