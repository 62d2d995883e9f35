// Compilers of the text table sources into resource bodies. Each takes one source file and returns
// the bytes of the resource; bad input throws a_pack_error naming file and line. The text formats
// are described in TextTables.cpp and docs/pack-sources.md.
#pragma once

#include "SourceText.h"

#include <functional>

namespace morvel::mvpack {

// A text source file: its name (line 0) and its lines.
struct a_text_source {
    a_place file;
    std::vector<a_line> lines;
};

using a_table_compiler = std::function<std::vector<uint8_t>(const a_text_source &src)>;

// The compiler for a resource type given in text ("STAM", "STR#" ...), or empty when the type has
// no text source (images, sounds and palettes have their own readers).
a_table_compiler Find_Table_Compiler(const std::string &type);

} // namespace morvel::mvpack
