// The GIF coder on its own: round trips, table overflow in both directions.
#include "files/LZW.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace morvel {
namespace {

using Bytes = std::vector<uint8_t>;
using Codes = std::vector<std::pair<uint16_t, uint16_t>>; // code, width

// Feeds the encoder from a byte vector. It holds a reference, so the vector must outlive it.
struct a_pixels_in final : a_lzw_pixel_source {
    const Bytes &data;
    size_t at = 0;
    explicit a_pixels_in(const Bytes &d) : data(d) {}
    // Hands the pixels out in pieces of varying length.
    size_t Get_Pixels(const uint8_t *&p) override {
        // The piece size depends on the position and lies between 1 and 977: from 0 it gives 1
        // pixel, from 1 it gives 2, from 3 it gives 4. Strings thus run across the joins between
        // pieces. At the end the size is 0, which tells the encoder to stop.
        size_t n = std::min(data.size() - at, size_t(1 + at % 977));
        p = data.data() + at;
        at += n;
        return n;
    }
};

// Keeps each code with its width, so that the decoder's idea of the width can be checked code by
// code without packing bits.
struct a_codes_out final : a_lzw_code_sink {
    Codes codes;
    void Put_Code(uint16_t code, uint16_t width) override { codes.emplace_back(code, width); }
};

struct a_codes_in final : a_lzw_code_source {
    const Codes &codes;
    size_t at = 0;
    explicit a_codes_in(const Codes &c) : codes(c) {}
    int32_t Get_Code(uint16_t width) override {
        // -1 stands for a stream that has run out; it cannot be mistaken for a code, as those are
        // never negative.
        if (at == codes.size()) return -1;
        // The decoder must ask for the width the encoder used.
        EXPECT_EQ(width, codes[at].second) << "code " << at;
        return codes[at++].first;
    }
};

struct a_pixels_out final : a_lzw_pixel_sink {
    Bytes data;
    bool Put_Pixels(const uint8_t *p, size_t n) override {
        data.insert(data.end(), p, p + n);
        // True asks the decoder to go on; this sink has no limit.
        return true;
    }
};

Codes Encode(const Bytes &data) {
    a_pixels_in in(data);
    a_codes_out out;
    Compress(in, out);
    return out.codes;
}

// Returns the pixels put out so far even when Expand fails, so damaged streams can be run through
// it as well.
Bytes Decode(uint8_t codesize, const Codes &codes, int16_t expect = LZW_OK) {
    a_codes_in in(codes);
    a_pixels_out out;
    EXPECT_EQ(Expand(codesize, in, out), expect);
    return out.data;
}

size_t Clears(const Codes &codes) {
    size_t n = 0;
    // 256 is the clear code for 8-bit roots only, so this does not suit streams with smaller ones.
    for (auto [code, width] : codes) n += code == 256;
    return n;
}

TEST(LZW, NoiseFillsTheTableAndRoundTrips) {
    Bytes data(300000);
    uint32_t seed = 7;
    // A fixed seed gives the same noise on each run. The byte is taken from bit 16 up because the
    // low bits of such a generator repeat after short periods.
    for (uint8_t &b : data) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
    Codes codes = Encode(data);
    // One clear opens the stream, so more than two means that the table filled up at least twice.
    EXPECT_GT(Clears(codes), 2u);
    for (auto [code, width] : codes) ASSERT_LT(code, 1u << width);
    // The last code must be the end code, 257. Its width is compared with itself, so any width
    // passes here; the decoder checks it below.
    EXPECT_EQ(codes.back(), (std::pair<uint16_t, uint16_t>{257, codes.back().second}));
    EXPECT_EQ(Decode(8, codes), data);
}

TEST(LZW, ARunLongerThanTheTableClearsAndGoesOnWithNineBits) {
    // One colour: each code takes one pixel more than the last, so 3838 codes fill the table.
    Bytes data(7500000, 42);
    // Filling the table takes 1 + 2 + ... + 3838 = 7367041 pixels, so 7500000 leave enough to go
    // on after the clear.
    Codes codes = Encode(data);
    ASSERT_EQ(codes.front().first, 256);
    // The search starts at 1 to pass over the clear that opens the stream.
    size_t second_clear = 1;
    while (second_clear < codes.size() && codes[second_clear].first != 256) ++second_clear;
    ASSERT_LT(second_clear + 1, codes.size());
    EXPECT_EQ(codes[second_clear].second, 12);
    // After the clear no strings are left, so the run starts again from the bare colour 42 at the
    // first width, 9 bits.
    EXPECT_EQ(codes[second_clear + 1], (std::pair<uint16_t, uint16_t>{42, 9}));
    EXPECT_EQ(Decode(8, codes), data);
}

TEST(LZW, ShortInputsRoundTrip) {
    // Three equal pixels are the awkward case: the encoder sends 1 and then 258, a string it has
    // just made and the decoder does not have yet. The decoder must build it from the string
    // before.
    for (const Bytes &data : {Bytes{5}, Bytes{1, 1}, Bytes{1, 1, 1}, Bytes{0, 255, 0, 255, 0}}) {
        SCOPED_TRACE(data.size());
        EXPECT_EQ(Decode(8, Encode(data)), data);
    }
}

// An encoder that keeps a full table instead of clearing it: codes go on at 12 bits and name
// only strings already in the table.
Codes Encode_Without_Clearing(const Bytes &data, uint8_t codesize) {
    // Maps a string's code and the pixel after it to the code of the longer string.
    std::map<std::pair<int, uint8_t>, int> table;
    const int clear = 1 << codesize;
    // The two codes after the roots are clear and end, so strings start at clear + 2, which is 18
    // for 4-bit roots.
    int next = clear + 2, width = codesize + 1;
    Codes codes = {{uint16_t(clear), uint16_t(width)}};
    int cur = -1;
    for (uint8_t k : data) {
        if (cur < 0) {
            cur = k;
            continue;
        }
        auto found = table.find({cur, k});
        if (found != table.end()) {
            cur = found->second;
            continue;
        }
        codes.emplace_back(uint16_t(cur), uint16_t(width));
        if (next < 4096) {
            table[{cur, k}] = next++;
            // The width grows once the code 1 << width has been given out, not before. With 5 bits
            // that is code 32, when next becomes 33. The decoder makes each entry one code later,
            // and both sides must change width at the same code.
            if (next > (1 << width) && width < 12) ++width;
        }
        cur = k;
    }
    // Sends the string still being matched. There must have been at least one pixel, or cur would
    // still be -1.
    codes.emplace_back(uint16_t(cur), uint16_t(width));
    // The decoder makes one more entry on reading that last code, so it is counted here too, or
    // the end code could go out with the wrong width.
    if (++next > (1 << width) && width < 12) ++width;
    codes.emplace_back(uint16_t(clear + 1), uint16_t(width));
    return codes;
}

TEST(LZW, AFullTableIsKeptUntilTheStreamClearsIt) {
    Bytes data(60000);
    uint32_t seed = 3;
    for (uint8_t &b : data) b = uint8_t(((seed = seed * 1103515245u + 12345u) >> 16) & 15);
    Codes codes = Encode_Without_Clearing(data, 4);
    // From 18 to 4095 there are 4078 free codes, one used per code sent, so more than 5000 codes
    // run well past a full table.
    ASSERT_GT(codes.size(), 5000u);
    EXPECT_EQ(Decode(4, codes), data);
}

TEST(LZW, DamagedStreamsAreRefused) {
    // 2-bit roots: clear 4, end 5, first free code 6.
    const struct {
        const char *what;
        uint8_t codesize;
        Codes codes;
        int16_t err;
    } cases[] = {
        {"no codes", 2, {}, LZW_ENDED},
        {"no clear first", 2, {{0, 3}, {5, 3}}, LZW_DAMAGED},
        {"a code beyond the table", 2, {{4, 3}, {0, 3}, {7, 3}}, LZW_DAMAGED},
        {"a string code after a clear", 2, {{4, 3}, {6, 3}}, LZW_DAMAGED},
        {"the codes stop", 2, {{4, 3}, {0, 3}, {1, 3}}, LZW_ENDED},
        {"roots of 9 bits", 9, {{512, 10}}, LZW_DAMAGED},
    };
    // After clear and 0 the highest code that can be named is 6, so 7 is refused. Straight after a
    // clear there is no earlier string, so even 6 is wrong. Running out before the end code gives
    // LZW_ENDED, not LZW_DAMAGED.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Decode(c.codesize, c.codes, c.err);
    }
}

TEST(LZW, OutputThatIsFullStopsTheDecoder) {
    struct a_two_pixels final : a_lzw_pixel_sink {
        size_t n = 0;
        // Counts the pixels and turns false once there are more than two. The stream holds three
        // single pixels before its end code, so the third one stops Expand.
        bool Put_Pixels(const uint8_t *, size_t k) override { return (n += k) <= 2; }
    } out;
    Codes codes = {{4, 3}, {0, 3}, {1, 3}, {2, 3}, {5, 3}};
    a_codes_in in(codes);
    EXPECT_EQ(Expand(2, in, out), LZW_TOO_MANY);
}

} // namespace
} // namespace morvel
