// Feeds arbitrary bytes to the resource container reader, then reads every resource it accepts
// through the resource-file stack, string lists included.
#include "resources/ResContainer.h"
#include "resources/Resources.h"
#include "resources/TextUtils.h"

#include <cstdlib>
#include <cstring>

using namespace morvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    a_res_container container;
    bool parsed = container.Parse(bytes);
    if (!parsed && !container.Entries().empty()) std::abort();

    Res_Init({});
    int16_t ref = ResFile_Open_Memory(bytes);
    if ((ref == 1) != parsed) std::abort();

    volatile uint8_t sink = 0;
    for (const a_res_entry &e : container.Entries()) {
        for (uint8_t b : e.data) sink = sink + b;
        for (char c : e.name) sink = sink + uint8_t(c);
        // Every entry is reachable by its own key, and a numbered one through the stack too.
        const a_res_entry *found =
            e.name.empty() ? container.Find(e.type, e.id) : container.Find_Named(e.type, e.name);
        if (found != &e) std::abort();
        if (!e.name.empty()) continue;
        Handle h = Get1Resource(e.type, e.id);
        if (!h || std::memcmp(*h, e.data.data(), e.data.size()) != 0) std::abort();
        if (e.type == Make_OSType("STR#")) {
            char text[256];
            for (int item = 0; item <= 300; ++item)
                Get1IndString(text, sizeof text, e.id, int16_t(item));
        }
    }
    CloseResFile(ref);
    return 0;
}
