#include "files/LZW.h"

namespace morvel {

namespace {

constexpr uint16_t MAX_WIDTH = 12;
constexpr uint16_t TABLE_SIZE = 1 << MAX_WIDTH;

// Decoder entries: each string is its parent's string and one more byte.
struct a_etable {
    uint16_t parent[TABLE_SIZE];
    uint16_t length[TABLE_SIZE];
    uint8_t suffix[TABLE_SIZE];
    uint8_t first[TABLE_SIZE];
};

// Writes the string of code into out, last byte first; out has room for length[code] bytes.
void Spell(const a_etable &t, uint16_t code, uint8_t *out) {
    for (uint16_t i = t.length[code]; i-- > 0; code = t.parent[code]) out[i] = t.suffix[code];
}

// Encoder entries: the children of a string form a binary search tree by suffix; 0 is none.
struct a_ctable_entry {
    uint16_t nextsuffix; // first child
    uint16_t left;       // sibling with a smaller suffix
    uint16_t right;      // sibling with a larger suffix
    uint8_t suffix;
};

} // namespace

int16_t Expand(uint8_t codesize, a_lzw_code_source &input, a_lzw_pixel_sink &output) {
    if (codesize < 1 || codesize > 8) return LZW_DAMAGED;
    const uint16_t clear = uint16_t(1u << codesize), eoi = uint16_t(clear + 1);
    a_etable t;
    for (uint16_t i = 0; i < clear; ++i) {
        t.parent[i] = TABLE_SIZE;
        t.length[i] = 1;
        t.suffix[i] = t.first[i] = uint8_t(i);
    }
    uint8_t str[TABLE_SIZE];
    uint16_t width = uint16_t(codesize + 1), next = uint16_t(eoi + 1);
    int32_t prev = -1; // no string since the last clear
    int32_t code = input.Get_Code(width);
    if (code != clear) return code < 0 ? LZW_ENDED : LZW_DAMAGED;
    for (;; code = input.Get_Code(width)) {
        if (code < 0) return LZW_ENDED;
        if (code == clear) {
            width = uint16_t(codesize + 1);
            next = uint16_t(eoi + 1);
            prev = -1;
            continue;
        }
        if (code == eoi) return LZW_OK;
        if (prev < 0) {
            if (code >= clear) return LZW_DAMAGED;
            str[0] = uint8_t(code);
            if (!output.Put_Pixels(str, 1)) return LZW_TOO_MANY;
            prev = code;
            continue;
        }
        uint16_t len;
        if (code < next) {
            len = t.length[code];
            Spell(t, uint16_t(code), str);
        } else if (code == next) {
            // The string being defined: the previous one and its own first byte.
            len = uint16_t(t.length[prev] + 1);
            Spell(t, uint16_t(prev), str);
            str[len - 1] = t.first[prev];
        } else {
            return LZW_DAMAGED;
        }
        if (!output.Put_Pixels(str, len)) return LZW_TOO_MANY;
        if (next < TABLE_SIZE) {
            t.parent[next] = uint16_t(prev);
            t.length[next] = uint16_t(t.length[prev] + 1);
            t.suffix[next] = str[0];
            t.first[next] = t.first[prev];
            ++next;
            if (next > (1u << width) - 1 && width < MAX_WIDTH) ++width;
        }
        prev = code;
    }
}

void Compress(a_lzw_pixel_source &input, a_lzw_code_sink &output) {
    constexpr uint16_t CLEAR = 256, EOI = 257, FIRST_FREE = 258;
    a_ctable_entry t[TABLE_SIZE];
    uint16_t next = FIRST_FREE, width = 9;
    auto clear = [&] {
        for (uint16_t i = 0; i < 256; ++i) t[i] = a_ctable_entry{0, 0, 0, uint8_t(i)};
        next = FIRST_FREE;
        width = 9;
    };
    clear();
    output.Put_Code(CLEAR, width);
    int32_t cur = -1; // the string matched so far
    const uint8_t *p;
    for (size_t n; (n = input.Get_Pixels(p)) > 0;) {
        for (const uint8_t *end = p + n; p < end; ++p) {
            uint8_t k = *p;
            if (cur < 0) {
                cur = k;
                continue;
            }
            uint16_t *link = &t[cur].nextsuffix;
            while (*link != 0 && t[*link].suffix != k)
                link = k < t[*link].suffix ? &t[*link].left : &t[*link].right;
            if (*link != 0) {
                cur = *link;
                continue;
            }
            output.Put_Code(uint16_t(cur), width);
            cur = k;
            if (next == TABLE_SIZE) {
                output.Put_Code(CLEAR, width);
                clear();
                continue;
            }
            *link = next;
            t[next] = a_ctable_entry{0, 0, 0, k};
            // The decoder adds its entry one code later, so it widens at the code after this.
            if (++next > (1u << width)) ++width;
        }
    }
    if (cur >= 0) {
        output.Put_Code(uint16_t(cur), width);
        if (++next > (1u << width) && width < MAX_WIDTH) ++width;
    }
    output.Put_Code(EOI, width);
}

} // namespace morvel
