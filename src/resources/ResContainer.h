// The resource container: an indexed file of typed, numbered or named resources.
// docs/resource-format.md gives the byte layout. The reader validates a whole file before
// anything is read from it; the builder writes files the reader accepts.
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace morvel {

// A four-character resource type; the first character is the most significant byte.
using OSType = uint32_t;

// The type code of four characters ("PIXT").
constexpr OSType Make_OSType(const char (&code)[5]) {
    return OSType(uint8_t(code[0])) << 24 | OSType(uint8_t(code[1])) << 16 |
           OSType(uint8_t(code[2])) << 8 | OSType(uint8_t(code[3]));
}

// Types are matched without regard to case: this is the form they are stored and compared in.
OSType OSType_Upper(OSType type);

// One resource of a container. A numbered resource has id > 0 and an empty name; a named one has
// id 0 and a name of 1 to 255 bytes.
struct a_res_entry {
    OSType type;
    int16_t id;
    std::string_view name;
    std::span<const uint8_t> data;
};

// A validated view of a container's bytes; the bytes must outlive it.
class a_res_container {
public:
    // Checks the whole file; false (and no entries) when anything in it is damaged.
    bool Parse(std::span<const uint8_t> bytes);
    // The numbered resource (id > 0) or, for id <= 0, the one named by the id in decimal.
    const a_res_entry *Find(OSType type, int16_t id) const;
    const a_res_entry *Find_Named(OSType type, std::string_view name) const;
    // Sorted by type, then numbered by id, then named by name.
    const std::vector<a_res_entry> &Entries() const { return entries; }

private:
    std::vector<a_res_entry> entries;
};

// Collects resources and writes a container of them.
class a_res_builder {
public:
    // Adds a numbered resource (id > 0) or, for id <= 0, one named by the id in decimal.
    // False when the type and id or name are already present or the data is too large.
    bool Add(OSType type, int16_t id, std::span<const uint8_t> data);
    // False for an empty or over-long name, a duplicate, or data too large.
    bool Add_Named(OSType type, std::string_view name, std::span<const uint8_t> data);
    // The container's bytes.
    std::vector<uint8_t> Bytes() const;
    // Writes the container to a temporary file beside path, then renames it over path, so an
    // existing file is replaced whole or not at all. False (with errno set) on failure.
    bool Write(const std::string &path) const;

private:
    struct an_item {
        OSType type;
        int16_t id;
        std::string name;
        std::vector<uint8_t> data;
    };
    bool Add_Item(an_item item);
    std::vector<an_item> items;
    std::set<std::tuple<OSType, bool, int16_t, std::string>> keys;
    uint64_t total = 0;
};

} // namespace morvel
