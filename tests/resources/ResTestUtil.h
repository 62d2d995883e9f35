// Builders of small containers and string lists for the resource tests.
#pragma once

#include "resources/ResContainer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace morvel::test {

using Bytes = std::vector<uint8_t>;

struct a_test_res {
    const char *type;
    int16_t id;
    Bytes data;
};

// Packs four characters with the first in the top byte, so "PIXT" gives 0x50495854. It neither
// folds case nor refuses control characters, which lets tests pass bad types on to the builder.
// The code must have at least four characters.
inline OSType Type_Of(const char *code) {
    return OSType(uint8_t(code[0])) << 24 | OSType(uint8_t(code[1])) << 16 |
           OSType(uint8_t(code[2])) << 8 | OSType(uint8_t(code[3]));
}

inline Bytes Container(std::initializer_list<a_test_res> resources) {
    a_res_builder b;
    // A refused resource fails the calling test, but the remaining ones are still added.
    for (const a_test_res &r : resources) EXPECT_TRUE(b.Add(Type_Of(r.type), r.id, r.data));
    return b.Bytes();
}

// A "STR#" list of the given items.
inline Bytes Str_List(std::initializer_list<std::string_view> items) {
    Bytes out{uint8_t(items.size()), uint8_t(items.size() >> 8)};
    for (std::string_view s : items) {
        // The length is one byte, so an item may have at most 255 characters.
        out.push_back(uint8_t(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
    return out;
}

inline Bytes Text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

} // namespace morvel::test
