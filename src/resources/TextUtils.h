// Indexed string lists ("STR#" resources): a 16-bit little-endian count, then that many strings,
// each a length byte and its characters. Items are numbered from 1.
#pragma once

#include <cstddef>
#include <cstdint>

namespace morvel {

// Copies item `item` of string list `list_id` into text (text_size bytes, terminator included),
// searching the current file and then the lower ones. A missing list, an item below 1 or past the
// list's end gives the empty text. An item that does not fit text is an internal error.
void GetIndString(char *text, size_t text_size, int16_t list_id, int16_t item);
// The same, looking only in the current file.
void Get1IndString(char *text, size_t text_size, int16_t list_id, int16_t item);

} // namespace morvel
