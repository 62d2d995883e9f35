// Reading the pack compiler's text sources: lines of tokens, with errors that name file and line.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace morvel::mvpack {

// Any bad input. The message already names the file and line ("file:line: what").
struct a_pack_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where a piece of input came from.
struct a_place {
    std::string file;
    int line = 0; // 0: the file as a whole
};

[[noreturn]] void Fail(const a_place &at, const std::string &what);

struct a_token {
    std::string text; // a quoted token's text with its escapes resolved
    bool quoted = false;
};

struct a_line {
    a_place at;
    std::vector<a_token> tokens; // never empty
};

// Reads a whole file as bytes; a file that cannot be read is an error of the referring place.
std::vector<uint8_t> Read_File_Bytes(const std::string &path, const a_place &referrer);

// Splits a text file into lines of tokens. Rules shared by every text source:
//   - a token is a run of non-blank characters, or a double-quoted string;
//   - in a quoted string \\ \" \n \r \t and \xHH are escapes, and the string ends on its line;
//   - a token that starts with # begins a comment that runs to the end of the line;
//   - blank lines and comment lines are dropped.
std::vector<a_line> Read_Text_Lines(const std::string &path, const a_place &referrer);

// An integer token: decimal with an optional sign, or hexadecimal with 0x; it must lie in
// min .. max. `what` names the field in the error message.
int32_t Parse_Int(const a_line &line, size_t index, const char *what, int32_t min, int32_t max);

// Fails unless the line has exactly n tokens.
void Expect_Tokens(const a_line &line, size_t n, const char *shape);

// Item numbers of numbered sources (string lists, gradients, patterns, menus) must run 1, 2, 3 ...
void Expect_Item_Number(const a_line &line, int32_t expected);

// Little-endian byte sink for resource bodies.
struct a_bytes {
    std::vector<uint8_t> data;
    void u8(uint32_t v) { data.push_back(uint8_t(v)); }
    void u16(uint32_t v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(uint32_t v) {
        u16(v);
        u16(v >> 16);
    }
    void bytes(const void *p, size_t n) {
        auto b = static_cast<const uint8_t *>(p);
        data.insert(data.end(), b, b + n);
    }
    // A length byte and the characters (at most 255).
    void pstring(const std::string &s) {
        u8(uint32_t(s.size()));
        bytes(s.data(), s.size());
    }
    void put16_at(size_t offset, uint32_t v) {
        data[offset] = uint8_t(v);
        data[offset + 1] = uint8_t(v >> 8);
    }
};

} // namespace morvel::mvpack
