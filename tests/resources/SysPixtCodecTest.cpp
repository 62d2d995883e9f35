// PackBits and LZW codecs of stored images.
#include "resources/SysMem.h"
#include "resources/SysPixt.h"
#include "support/Fixtures.h"

#include <random>
#include <vector>

using namespace morvel;

namespace {

using Bytes = std::vector<uint8_t>;

// Puts the expanded size in front of the stream as four bytes, lowest first: 32100 (0x7D64)
// becomes 64 7D 00 00. The size is whatever the caller states, so a test can make it disagree with
// the stream.
Bytes With_Size(uint32_t size, Bytes stream) {
    stream.insert(stream.begin(), 4, 0);
    for (int i = 0; i < 4; i++) stream[i] = uint8_t(size >> (8 * i));
    return stream;
}

// The bytes of a handle, which is disposed.
Bytes Take(Handle &h) {
    auto *p = static_cast<uint8_t *>(Handle_Lock(h));
    // The bytes are copied before the disposal, since p points into the handle's own memory.
    Bytes b(p, p + Handle_GetSize(h));
    Dispose_Handle(h);
    return b;
}

Bytes Compress(const Bytes &data) {
    Handle h = nullptr;
    EXPECT_EQ(Compress_LZW(data.data(), uint32_t(data.size()), h), CODEC_OK);
    return Take(h);
}

// Expects the expansion to succeed and returns its bytes.
using an_expander = int16_t (*)(const uint8_t *, size_t, Handle &);
Bytes Expand_Ok(an_expander expand, const Bytes &in) {
    Handle h = nullptr;
    EXPECT_EQ(expand(in.data(), in.size(), h), CODEC_OK);
    if (!h) return {};
    return Take(h);
}

// Codes written most significant bit first, each at the width the reader expects at that point.
struct CodeStream {
    Bytes bytes;
    uint32_t acc = 0;
    int nbits = 0;
    // acc gathers bits until it holds eight, then gives up a byte. 'A' at width 9 is 0 0100 0001:
    // the byte 0x20 goes out and a single 1 bit waits for the next code.
    void Put(uint16_t code, int width) {
        for (int i = width - 1; i >= 0; i--) {
            acc = acc << 1 | ((code >> i) & 1);
            if (++nbits == 8) {
                bytes.push_back(uint8_t(acc));
                acc = 0;
                nbits = 0;
            }
        }
    }
    Bytes Done() {
        // Left-over bits move to the top of the last byte. Three 9-bit codes make 27 bits, so the
        // fourth byte carries 3 bits and 5 zeros. The accumulator is not reset, so nothing may be
        // Put after Done.
        if (nbits) bytes.push_back(uint8_t(acc << (8 - nbits)));
        return bytes;
    }
};

uint16_t Read_Bits(const Bytes &b, size_t &bitpos, int width) {
    uint16_t v = 0;
    for (int i = 0; i < width; i++, bitpos++)
        v = uint16_t(v << 1 | ((b[bitpos / 8] >> (7 - bitpos % 8)) & 1));
    return v;
}

} // namespace

TEST(PackBits, ExpandsRunsAndLiterals) {
    Bytes run129(129, 0x07);
    // Runs of 129 in turn of two values, across the 32000-byte slices.
    Bytes across, expect_across;
    // A header of 128 or more repeats the next byte 257 - header times, so 0x80 gives 129. 248
    // runs make 31992 bytes, so the last run spans offset 32000. All 249 make 32121, and the size
    // of 32100 cuts that last run short.
    for (int i = 0; i < 249; i++) {
        across.insert(across.end(), {0x80, uint8_t(i & 1)});
        expect_across.insert(expect_across.end(), 129, uint8_t(i & 1));
    }
    expect_across.resize(32100);
    struct {
        const char *name;
        uint32_t size;
        Bytes stream, expect;
    } cases[] = {
        {"literal then run", 5, {0x02, 'A', 'B', 'C', 0xFF, 0x44}, {'A', 'B', 'C', 0x44, 0x44}},
        {"header 0 copies one", 1, {0x00, 'A'}, {'A'}},
        {"header 255 repeats twice", 2, {0xFF, 0x07}, {0x07, 0x07}},
        {"header 128 repeats 129 times", 129, {0x80, 0x07}, run129},
        {"run cut at the size", 3, {0x81, 0x09}, {0x09, 0x09, 0x09}},
        {"literal cut at the size", 2, {0x02, 'A', 'B'}, {'A', 'B'}},
        {"data after the size is ignored", 1, {0x00, 'A', 0x00}, {'A'}},
        {"runs cross slices", 32100, across, expect_across},
        {"size 0", 0, {}, {}},
    };
    for (auto &c : cases)
        EXPECT_EQ(Expand_Ok(Expand_RLE, With_Size(c.size, c.stream)), c.expect) << c.name;
}

TEST(PackBits, RefusesDamagedStreams) {
    struct {
        const char *name;
        Bytes in;
    } cases[] = {
        {"no size", {0x01, 0x00, 0x00}},
        {"stream ends early", With_Size(4, {0x00, 'A'})},
        {"literal short of its bytes", With_Size(3, {0x02, 'A'})},
        {"run without its byte", With_Size(2, {0xFF})},
        {"size beyond what the stream can give", With_Size(0xFFFFFFF0, {0xFF, 0x00})},
    };
    // h starts null and must still be null afterwards, so a refused stream leaves the caller
    // nothing to dispose.
    for (auto &c : cases) {
        Handle h = nullptr;
        EXPECT_EQ(Expand_RLE(c.in.data(), c.in.size(), h), CODEC_DAMAGED) << c.name;
        EXPECT_EQ(h, nullptr) << c.name;
    }
}

TEST(PackBits, UnpackBitsDecodesAtLeastTheCountAndAdvances) {
    const uint8_t src[] = {0xFE, 0x44, 0x00, 'Z'};
    uint8_t out[5] = {};
    const uint8_t *s = src;
    uint8_t *d = out;
    // The header 0xFE stands for 257 - 254 = 3 copies. All three are written although one byte was
    // asked for, so d moves by 3 and s by the 2 bytes read.
    EXPECT_TRUE(UnpackBits(s, src + 4, d, out + 5, 1));
    EXPECT_EQ(s, src + 2);
    EXPECT_EQ(d, out + 3);
    EXPECT_TRUE(UnpackBits(s, src + 4, d, out + 5, 1));
    EXPECT_EQ(Bytes(out, out + 4), (Bytes{0x44, 0x44, 0x44, 'Z'}));
    EXPECT_FALSE(UnpackBits(s, src + 4, d, out + 5, 1)) << "source used up";
}

TEST(LZW, CodesAreMostSignificantBitFirst) {
    // 'A' (9 bits), then 258 = "AA" defined by the code itself, then end.
    EXPECT_EQ(Compress({'A', 'A', 'A'}), With_Size(3, {0x20, 0xC0, 0xA0, 0x20}));
    EXPECT_EQ(Expand_Ok(Expand_LZW, With_Size(3, {0x20, 0xC0, 0xA0, 0x20})),
              (Bytes{'A', 'A', 'A'}));
}

TEST(LZW, CodesWidenAfterTheTableReachesEachPowerOfTwo) {
    // Every adjacent pair distinct, so each byte is a code of its own: 255 codes fill the table
    // to 512 and the next code is 10 bits wide; the end code widens with the last entry.
    Bytes pairs;
    // The pairs are (i, i + 1), then (255, 0), then (2i, 2i + 2). None occurs twice, so the
    // encoder finds no string longer than one byte.
    for (int i = 0; i < 256; i++) pairs.push_back(uint8_t(i));
    for (int i = 0; i < 45; i++) pairs.push_back(uint8_t(2 * i));
    // Table entries start at 258 and the first code adds none, so 255 codes add 254 entries and
    // bring the table to 512. After 254 codes the end code still has 9 bits.
    struct {
        size_t n;
        int end_width;
    } cases[] = {{254, 9}, {255, 10}, {301, 10}};
    for (auto c : cases) {
        Bytes data(pairs.begin(), pairs.begin() + c.n);
        Bytes z = Compress(data);
        z.erase(z.begin(), z.begin() + 4);
        size_t bit = 0;
        for (size_t j = 0; j < data.size(); j++)
            ASSERT_EQ(Read_Bits(z, bit, j < 255 ? 9 : 10), data[j]) << c.n << ": code " << j;
        EXPECT_EQ(Read_Bits(z, bit, c.end_width), 257) << c.n;
        // For n = 254 the codes and the end code take 255 x 9 = 2295 bits, which round up to 287
        // bytes.
        EXPECT_EQ(z.size(), (bit + 7) / 8) << c.n;
    }
}

TEST(LZW, RoundTrips) {
    // The fixed seed gives the same noise in every run. Noise repeats few strings, so 100000 bytes
    // use up the 3838 entries from 258 to 4095 many times over.
    std::mt19937 rng(7);
    Bytes noise(100000);
    for (auto &b : noise) b = uint8_t(rng());
    Bytes picture; // flat areas and edges, like a painting
    // Blocks of 40 x 25 alternate between the flat value 226 and a gradient. The gradient peaks at
    // 639 * 199 >> 9 = 248, so it fits in a byte.
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 640; x++)
            picture.push_back(uint8_t((x / 40 + y / 25) % 2 ? 226 : (x * y) >> 9));
    struct {
        const char *name;
        Bytes data;
    } cases[] = {
        {"one byte", {0x42}},
        {"300 identical bytes", Bytes(300, 0x55)},
        {"long run, table refilled", Bytes(3000000, 0xFF)},
        {"noise, table cleared", noise},
        {"picture", picture},
    };
    for (auto &c : cases) {
        Bytes z = Compress(c.data);
        EXPECT_EQ(Expand_Ok(Expand_LZW, z), c.data) << c.name;
    }
}

TEST(LZW, SizeZeroHasNoCodeStream) {
    EXPECT_EQ(Compress({}), With_Size(0, {}));
    EXPECT_EQ(Expand_Ok(Expand_LZW, With_Size(0, {})), Bytes{});
}

TEST(LZW, ClearRestartsTheTableAtNineBits) {
    // 'A' repeated: 3839 codes fill the table to 4096, a clear, then one more 'A'.
    CodeStream s;
    // The first code adds no entry and each later one adds one. After 1 + 766 codes the table
    // stands at 1024, so code 767, counted from 0, is the first with 11 bits; 1 + 3838 codes bring
    // it to 4096.
    for (int j = 0; j < 3839; j++) s.Put('A', j < 255 ? 9 : j < 767 ? 10 : j < 1791 ? 11 : 12);
    CodeStream full = s;
    s.Put(256, 12);
    s.Put('A', 9);
    s.Put(257, 9);
    EXPECT_EQ(Expand_Ok(Expand_LZW, With_Size(3840, s.Done())), Bytes(3840, 'A'));

    // Without the clear the table overflows.
    for (int j = 0; j < 3; j++) full.Put('A', 12);
    full.Put(257, 12);
    // 3839 + 3 bytes is just what these codes would give, so a wrong size cannot be what causes
    // the refusal.
    Bytes in = With_Size(3842, full.Done());
    Handle h = nullptr;
    EXPECT_EQ(Expand_LZW(in.data(), in.size(), h), CODEC_DAMAGED);
}

TEST(LZW, RefusesDamagedStreams) {
    Bytes aaa = With_Size(3, {0x20, 0xC0, 0xA0, 0x20});
    auto resized = [&](uint32_t size) {
        Bytes b = aaa;
        b[0] = uint8_t(size);
        return b;
    };
    // Width 9 serves throughout, as these lists are far too short to fill the table to 512. After
    // 'A' the next free code is 258, so 259 names an entry that cannot exist yet.
    auto codes = [](std::initializer_list<uint16_t> list) {
        CodeStream s;
        for (uint16_t c : list) s.Put(c, 9);
        return With_Size(2, s.Done());
    };
    struct {
        const char *name;
        Bytes in;
    } cases[] = {
        {"no size", {0x03, 0x00}},
        {"fewer bytes than the size", resized(4)},
        {"more bytes than the size", resized(2)},
        {"no end code", Bytes(aaa.begin(), aaa.end() - 1)},
        {"code beyond the next free code", codes({'A', 259, 257})},
        {"first code not a byte", codes({258, 'A', 257})},
        {"code after a clear not a byte", codes({'A', 256, 300, 257})},
        {"size beyond what the stream can give", With_Size(0x7FFFFFF0, {0x20, 0xC0})},
    };
    for (auto &c : cases) {
        Handle h = nullptr;
        EXPECT_EQ(Expand_LZW(c.in.data(), c.in.size(), h), CODEC_DAMAGED) << c.name;
        EXPECT_EQ(h, nullptr) << c.name;
    }
}
