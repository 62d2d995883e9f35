/*
 * Reads and writes resource containers: a 16-byte header, a table of 20-byte entries, then the
 * names and data they point to. Parsing checks the header, each entry and the overlap of their
 * regions before it publishes a sorted entry list, which the lookups then search by bisection. The
 * entries are views into the caller's bytes, while the builder keeps its own copies until it lays
 * out the file. Both sides share one key order and fold types to upper case, so sorting, searching
 * and duplicate checks must keep using the same key.
 */
#include "resources/ResContainer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace morvel {

namespace {

constexpr uint8_t MAGIC[4] = {'M', 'V', 'R', 'S'};
constexpr uint16_t VERSION = 1;
// Magic 4, version 2, a zero field 2, entry count 4 and file size 4 bytes.
constexpr size_t HEADER_SIZE = 16;
// Type 4, id 2, name length 2, then name offset, data offset and data size of 4 bytes each.
constexpr size_t ENTRY_SIZE = 20;
constexpr size_t MAX_NAME = 255;

uint16_t Get16(const uint8_t *p) {
    return uint16_t(p[0] | p[1] << 8);
}
uint32_t Get32(const uint8_t *p) {
    // The casts come before the shifts because a byte promoted to int could overflow at << 24.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void Put16(std::vector<uint8_t> &out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t> &out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(v >> shift));
}

// Numbered resources sort before named ones of the same type.
auto Key(OSType type, int16_t id, std::string_view name) {
    // false sorts before true, which puts numbered entries first. The tuple holds only a view of
    // the name, so it must not outlive the name's storage.
    return std::make_tuple(type, !name.empty(), id, name);
}
bool Entry_Less(const a_res_entry &a, const a_res_entry &b) {
    return Key(a.type, a.id, a.name) < Key(b.type, b.id, b.name);
}
bool Same_Key(const a_res_entry &a, const a_res_entry &b) {
    return Key(a.type, a.id, a.name) == Key(b.type, b.id, b.name);
}

struct a_region {
    uint64_t offset, size;
};

// The bytes [offset, offset + size) lie after the entry table and inside the file.
bool Region_Fits(uint64_t offset, uint64_t size, uint64_t table_end, uint64_t file_size) {
    // Comparing against file_size - offset avoids a sum, and the test before it keeps the
    // subtraction from wrapping.
    return offset >= table_end && offset <= file_size && size <= file_size - offset;
}

bool Regions_Disjoint(std::vector<a_region> &regions) {
    std::sort(regions.begin(), regions.end(),
              [](const a_region &a, const a_region &b) { return a.offset < b.offset; });
    // After sorting by offset, checking neighbours is enough. Regions may touch: 40 to 44 followed
    // by 44 to 50 is accepted.
    for (size_t i = 1; i < regions.size(); ++i)
        if (regions[i].offset < regions[i - 1].offset + regions[i - 1].size) return false;
    return true;
}

bool Type_Valid(OSType type) {
    for (int shift = 0; shift < 32; shift += 8) {
        uint8_t c = uint8_t(type >> shift);
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

// Reads and checks one table entry; regions collects its name and data bytes.
bool Parse_Entry(std::span<const uint8_t> file, const uint8_t *p, uint64_t table_end,
                 a_res_entry &entry, std::vector<a_region> &regions) {
    // The type is stored with its first character first, unlike the little-endian numbers after
    // it.
    OSType type = OSType(p[0]) << 24 | OSType(p[1]) << 16 | OSType(p[2]) << 8 | OSType(p[3]);
    int16_t id = int16_t(Get16(p + 4));
    uint16_t name_len = Get16(p + 6);
    uint32_t name_off = Get32(p + 8), data_off = Get32(p + 12), data_size = Get32(p + 16);
    if (!Type_Valid(type)) return false;
    // A negative id is never valid in a file; such ids are stored as names instead.
    bool numbered = name_len == 0 && id > 0;
    bool named = name_len > 0 && name_len <= MAX_NAME && id == 0;
    if (!numbered && !named) return false;
    if (named && !Region_Fits(name_off, name_len, table_end, file.size())) return false;
    if (numbered && name_off != 0) return false;
    if (!Region_Fits(data_off, data_size, table_end, file.size())) return false;
    if (named) regions.push_back({name_off, name_len});
    // Empty data is left out because it may share its offset with the next region, and the sort
    // could then put it second and report an overlap.
    if (data_size > 0) regions.push_back({data_off, data_size});
    entry.type = OSType_Upper(type);
    entry.id = id;
    // For a numbered entry name_off is 0, so this is an empty view at the start of the file.
    entry.name = std::string_view(reinterpret_cast<const char *>(file.data()) + name_off,
                                  named ? name_len : 0);
    entry.data = file.subspan(data_off, data_size);
    return true;
}

bool Parse_All(std::span<const uint8_t> file, std::vector<a_res_entry> &entries) {
    if (file.size() < HEADER_SIZE || file.size() > UINT32_MAX) return false;
    const uint8_t *h = file.data();
    if (!std::equal(MAGIC, MAGIC + 4, h)) return false;
    if (Get16(h + 4) != VERSION || Get16(h + 6) != 0) return false;
    uint64_t count = Get32(h + 8);
    if (Get32(h + 12) != file.size()) return false;
    // Bounding the count before the resize stops a damaged header from causing a huge allocation.
    // A 100-byte file can hold at most (100 - 16) / 20 = 4 entries.
    if (count > (file.size() - HEADER_SIZE) / ENTRY_SIZE) return false;
    uint64_t table_end = HEADER_SIZE + count * ENTRY_SIZE;

    entries.resize(count);
    std::vector<a_region> regions;
    regions.reserve(2 * count);
    for (uint64_t i = 0; i < count; ++i)
        if (!Parse_Entry(file, h + HEADER_SIZE + i * ENTRY_SIZE, table_end, entries[i], regions))
            return false;
    if (!Regions_Disjoint(regions)) return false;
    std::sort(entries.begin(), entries.end(), Entry_Less);
    // Sorting makes duplicates adjacent. Types are already upper case, so "pixt" 5 and "PIXT" 5
    // count as the same resource.
    return std::adjacent_find(entries.begin(), entries.end(), Same_Key) == entries.end();
}

// The decimal name that stands for an id <= 0.
std::string Id_Name(int16_t id) {
    // The longest result, "-32768", takes 6 characters; to_chars adds no terminator, so the end
    // pointer sets the length.
    char buf[8];
    auto end = std::to_chars(buf, buf + sizeof buf, id).ptr;
    return std::string(buf, end);
}

bool Write_All(int fd, const std::vector<uint8_t> &bytes) {
    size_t done = 0;
    // write may accept only part of the bytes, so the loop continues from done. An interrupted
    // call is retried, and a result of 0 counts as failure rather than looping forever.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

} // namespace

OSType OSType_Upper(OSType type) {
    OSType out = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        uint8_t c = uint8_t(type >> shift);
        if (c >= 'a' && c <= 'z') c = uint8_t(c - 'a' + 'A');
        out |= OSType(c) << shift;
    }
    return out;
}

bool a_res_container::Parse(std::span<const uint8_t> bytes) {
    std::vector<a_res_entry> parsed;
    // Old entries go first, so a failed parse leaves the container empty rather than holding views
    // of earlier bytes.
    entries.clear();
    if (!Parse_All(bytes, parsed)) return false;
    entries = std::move(parsed);
    return true;
}

const a_res_entry *a_res_container::Find(OSType type, int16_t id) const {
    if (id <= 0) return Find_Named(type, Id_Name(id));
    a_res_entry key{OSType_Upper(type), id, {}, {}};
    auto it = std::lower_bound(entries.begin(), entries.end(), key, Entry_Less);
    // lower_bound gives the first entry not below the key, which may be a different resource,
    // hence the equality test. The pointer is good until the next Parse.
    return it != entries.end() && Same_Key(*it, key) ? &*it : nullptr;
}

const a_res_entry *a_res_container::Find_Named(OSType type, std::string_view name) const {
    if (name.empty()) return nullptr;
    a_res_entry key{OSType_Upper(type), 0, name, {}};
    auto it = std::lower_bound(entries.begin(), entries.end(), key, Entry_Less);
    return it != entries.end() && Same_Key(*it, key) ? &*it : nullptr;
}

bool a_res_builder::Add(OSType type, int16_t id, std::span<const uint8_t> data) {
    // Mirrors Find: id -5 is stored under the name "-5".
    if (id <= 0) return Add_Named(type, Id_Name(id), data);
    return Add_Item({OSType_Upper(type), id, {}, {data.begin(), data.end()}});
}

bool a_res_builder::Add_Named(OSType type, std::string_view name, std::span<const uint8_t> data) {
    if (name.empty() || name.size() > MAX_NAME) return false;
    return Add_Item({OSType_Upper(type), 0, std::string(name), {data.begin(), data.end()}});
}

bool a_res_builder::Add_Item(an_item item) {
    if (!Type_Valid(item.type)) return false;
    auto key = std::make_tuple(item.type, !item.name.empty(), item.id, item.name);
    if (keys.contains(key)) return false;
    // Entry, name and data padded to 4 bytes must keep the whole file within 32-bit offsets.
    uint64_t room = ENTRY_SIZE + item.name.size() + item.data.size() + 3;
    // total counts 3 bytes of padding for each item, the worst case, so the real file is never
    // larger than this estimate. All checks come before the first change, so a refused item leaves
    // the builder as it was.
    if (HEADER_SIZE + total + room > UINT32_MAX) return false;
    total += room;
    keys.insert(std::move(key));
    items.push_back(std::move(item));
    return true;
}

std::vector<uint8_t> a_res_builder::Bytes() const {
    std::vector<const an_item *> sorted;
    for (const an_item &item : items) sorted.push_back(&item);
    std::sort(sorted.begin(), sorted.end(), [](const an_item *a, const an_item *b) {
        return Key(a->type, a->id, a->name) < Key(b->type, b->id, b->name);
    });

    std::vector<uint8_t> table, body;
    // File position of the first body byte, for example 16 + 2 * 20 = 56 for two entries. It is
    // always a multiple of 4, so padding the body alone also aligns data within the file.
    uint32_t base = uint32_t(HEADER_SIZE + ENTRY_SIZE * sorted.size());
    for (const an_item *item : sorted) {
        uint32_t name_off = item->name.empty() ? 0 : base + uint32_t(body.size());
        body.insert(body.end(), item->name.begin(), item->name.end());
        // Data starts on a 4-byte boundary, which costs little and keeps dumps readable.
        while (body.size() % 4) body.push_back(0);
        uint32_t data_off = base + uint32_t(body.size());
        body.insert(body.end(), item->data.begin(), item->data.end());
        for (int shift = 24; shift >= 0; shift -= 8) table.push_back(uint8_t(item->type >> shift));
        Put16(table, uint16_t(item->id));
        Put16(table, uint16_t(item->name.size()));
        Put32(table, name_off);
        Put32(table, data_off);
        Put32(table, uint32_t(item->data.size()));
    }

    std::vector<uint8_t> out(MAGIC, MAGIC + 4);
    Put16(out, VERSION);
    Put16(out, 0);
    Put32(out, uint32_t(sorted.size()));
    Put32(out, uint32_t(HEADER_SIZE + table.size() + body.size()));
    out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

bool a_res_builder::Write(const std::string &path) const {
    std::string temp = path + ".XXXXXX";
    // mkstemp replaces the six X characters in temp with a unique suffix, so temp then holds the
    // real name.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = Write_All(fd, Bytes());
    // mkstemp creates the file with access for its owner only. Here and below ok is tested last,
    // so that close still runs after an earlier failure.
    ok = ::fchmod(fd, 0644) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return true;
    // unlink may change errno, so the value for the caller is kept across it.
    int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return false;
}

} // namespace morvel
