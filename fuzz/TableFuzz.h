// Shared check of the record-table fuzz targets: a table the reader accepts holds exactly the
// records its count announces, and they fit in the bytes it was given.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

template <typename T, typename Reader>
void Fuzz_Record_Table(Reader read, size_t count_offset, size_t record_size, const uint8_t *data,
                       size_t size) {
    std::vector<T> records;
    if (!read(std::span<const uint8_t>(data, size), records)) {
        if (!records.empty()) std::abort();
        return;
    }
    size_t count = data[count_offset] | size_t(data[count_offset + 1]) << 8;
    if (records.size() != count || count_offset + 2 + count * record_size > size) std::abort();
}
