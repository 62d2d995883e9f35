/*
 * Checks the additive random generator, the bit and bit-field helpers, and the random disc mask
 * built on a random record. A draw changes the record it is given, so the tests seed one with
 * Init_RandRec first and their expected numbers hold only for that order of draws. Bits are
 * numbered from the most significant bit of the first byte, and the mask tests read their results
 * back through GetBit in that numbering.
 */
#include "graphics/Asm.h"
#include "graphics/Fast.h"
#include "graphics/SysPix.h"
#include "support/Fixtures.h"

#include <cstring>
#include <set>
#include <vector>

using namespace morvel;

namespace {
// The congruential sequence from seed 0, which seeds every additive record.
const uint16_t SEEDED_LIST[17] = {13849, 48742, 31223, 17180, 13925, 61346, 51939, 31096, 31473,
                                  18974, 19983, 57108, 61373, 10714, 36731, 61424, 49353};
} // namespace

TEST(Asm, InitRandRecSeedsFromZero) {
    a_rand_rec rec{};
    Init_RandRec(rec);
    EXPECT_EQ(rec.ii, 17);
    EXPECT_EQ(rec.jj, 5);
    bool any_odd = false;
    for (int k = 0; k < 17; ++k) {
        EXPECT_EQ(rec.list[k], SEEDED_LIST[k]) << k;
        any_odd = any_odd || (rec.list[k] & 1);
    }
    // A draw adds two entries modulo 65536, so a list of even numbers could only ever yield even
    // ones. One odd entry keeps the lowest bit changing.
    EXPECT_TRUE(any_odd);
    // The shared record starts out seeded.
    a_rand_rec shared = g_rand;
    // This holds only while nothing has drawn from g_rand earlier in the same process, as a draw
    // moves its indices.
    EXPECT_EQ(std::memcmp(&shared, &rec, sizeof rec), 0);
}

TEST(Asm, AdditiveSequenceAndIndexWrap) {
    a_rand_rec rec{};
    Init_RandRec(rec);
    const uint16_t expected[20] = {63278, 13068, 2418,  59456, 9686,  54850, 33051,
                                   21392, 25393, 40782, 41253, 28861, 35317, 42573,
                                   6469,  24459, 42710, 33059, 55641, 8887};
    // Both indices step down once a draw from their start, wrapping from 1 to 17.
    auto stepped = [](int start, int steps) { return (start - 1 - steps % 17 + 17) % 17 + 1; };
    for (int i = 0; i < 20; ++i) {
        // A draw adds the entries at ii and jj, counted from 1, and stores the sum at ii. The
        // first is 49353 + 13925 = 63278. By the sixth, jj has wrapped to 17 and reads that stored
        // sum: 57108 + 63278 - 65536 = 54850.
        EXPECT_EQ(RandomCardU(rec), expected[i]) << i;
        EXPECT_EQ(rec.ii, stepped(17, i + 1)) << i;
        EXPECT_EQ(rec.jj, stepped(5, i + 1)) << i;
    }
    EXPECT_EQ(rec.jj, 2);

    Init_RandRec(rec);
    const int16_t sounds[8] = {140, 137, 137, 140, 137, 140, 139, 138};
    // Both bounds can come up. The results fit scaling the drawn word: 63278 * 4 / 65536 is 3,
    // giving 140, where a remainder by 4 would be 2 and give 139.
    for (int16_t e : sounds) EXPECT_EQ(RandomRangeU(137, 140, rec), e);
    // Equal bounds still draw a word.
    const a_rand_rec before = rec;
    EXPECT_EQ(RandomRangeU(3, 3, rec), 3);
    EXPECT_NE(std::memcmp(&before, &rec, sizeof rec), 0);
}

TEST(Asm, SingleBits) {
    uint8_t buf[3] = {0, 0, 0};
    PutBit(buf, 0, true);
    PutBit(buf, 9, true);
    PutBit(buf, 23, true);
    EXPECT_EQ(buf[0], 0x80);
    EXPECT_EQ(buf[1], 0x40);
    EXPECT_EQ(buf[2], 0x01);
    EXPECT_TRUE(GetBit(buf, 9));
    EXPECT_FALSE(GetBit(buf, 8));
    EXPECT_FALSE(GetBit(buf, 10));
    PutBit(buf, 9, false);
    EXPECT_EQ(buf[1], 0x00);
    EXPECT_TRUE(GetBit(buf, 23));
}

TEST(Asm, BitFieldsAreMostSignificantFirst) {
    uint8_t buf[5] = {0, 0, 0, 0, 0};
    // The field crosses a byte boundary: its bits 1, 0 fill the last two places of byte 0, giving
    // 0x02, and the final 1 tops byte 1, giving 0x80.
    BFINS(0b101, buf, 6, 3);
    EXPECT_EQ(buf[0], 0x02);
    EXPECT_EQ(buf[1], 0x80);
    uint32_t v = 0;
    BFEXT(buf, 6, 3, v);
    EXPECT_EQ(v, 0b101u);

    // nbits 0 means the whole 32-bit value.
    uint8_t wide[5] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    BFINS(0x12345678, wide, 4, 0);
    const uint8_t wide_expected[5] = {0xF1, 0x23, 0x45, 0x67, 0x8F};
    EXPECT_EQ(std::memcmp(wide, wide_expected, 5), 0);
    BFEXT(wide, 4, 0, v);
    EXPECT_EQ(v, 0x12345678u);

    // Every width at every offset in a byte: the field reads back and no other bit changes.
    for (int fill : {0x00, 0xFF}) {
        for (int16_t nbits = 1; nbits <= 32; ++nbits) {
            for (uint32_t pos = 0; pos < 8; ++pos) {
                // The longest field ends at bit 7 + 32 = 39, inside the fifth byte, so the sixth
                // catches a write that runs too far.
                uint8_t bytes[6];
                std::memset(bytes, fill, sizeof bytes);
                const uint32_t val = 0xA5C3F00Fu ^ (uint32_t(nbits) << 7) ^ pos;
                BFINS(val, bytes, pos, nbits);
                // The full width is handled apart because shifting a 32-bit value by 32 is
                // undefined. For smaller widths val has bits above the field, which BFINS must
                // drop.
                const uint32_t low = nbits == 32 ? val : val & ((1u << nbits) - 1);
                uint32_t got = 0;
                BFEXT(bytes, pos, nbits, got);
                ASSERT_EQ(got, low) << nbits << " bits at " << pos;
                for (uint32_t bit = 0; bit < 48; ++bit) {
                    if (bit >= pos && bit < pos + uint32_t(nbits)) continue;
                    ASSERT_EQ(GetBit(bytes, bit), fill != 0) << nbits << " at " << pos;
                }
            }
        }
    }
    EXPECT_INTERNAL_ERROR(BFINS(0, buf, 0, 33));
}

namespace {
struct OwnedMask {
    PixMap pix;
    explicit OwnedMask(Rect r) : pix(New_PixMap(r, 1, nullptr)) { PixMap_Zero(pix); }
    ~OwnedMask() { Dispose_PixMap(pix); }
    // Numbers run through the whole pixel block, padding at the row ends included, so a bit drawn
    // outside the visible columns is reported too.
    std::set<uint32_t> set_bits() const {
        std::set<uint32_t> bits;
        const uint32_t n = uint32_t(PixMap_BlockSize(pix)) * 8;
        for (uint32_t b = 0; b < n; ++b) {
            if (GetBit(pix.baseAddr, b)) bits.insert(b);
        }
        return bits;
    }
};
} // namespace

TEST(Asm, GenRandomMaskSetsDrawnBitsOfTheDisc) {
    // Radius 3: a 7 x 7 map of 4-byte rows. Five draws, two of them repeats.
    OwnedMask small(Rect{0, 0, 7, 7});
    a_rand_rec rec{};
    Init_RandRec(rec);
    GenRandomMask(5, 2, 3, small.pix, rec);
    // With 32 bits to a row, 68 is row 2, column 4, and 98 and 99 are row 3, columns 2 and 3, the
    // last being the centre.
    EXPECT_EQ(small.set_bits(), (std::set<uint32_t>{68, 98, 99}));

    // A spray-sized mask: every set bit lies in the disc around the centre.
    const int16_t radius = 20;
    const int16_t d = 2 * radius + 1;
    OwnedMask spray(Rect{0, 0, d, d});
    GenRandomMask(200, 3, radius, spray.pix, rec);
    const std::set<uint32_t> bits = spray.set_bits();
    EXPECT_GT(bits.size(), 150u);
    EXPECT_LE(bits.size(), 200u);
    const uint32_t row_bits = uint32_t(spray.pix.rowBytes) * 8;
    for (uint32_t b : bits) {
        const int32_t dx = int32_t(b % row_bits) - radius;
        const int32_t dy = int32_t(b / row_bits) - radius;
        ASSERT_LE(dx * dx + dy * dy, radius * radius) << b;
    }
}

TEST(Asm, GenRandomMaskRejectsBadMasks) {
    a_rand_rec rec{};
    Init_RandRec(rec);
    OwnedMask even(Rect{0, 0, 8, 7});
    // Radius 3 needs a width of 2 * 3 + 1 = 7, so a map 8 wide is refused.
    EXPECT_INTERNAL_ERROR(GenRandomMask(1, 1, 3, even.pix, rec));
    // Too few rows for the disc: a drawn bit falls beyond the map.
    OwnedMask flat(Rect{0, 0, 7, 1});
    EXPECT_INTERNAL_ERROR(GenRandomMask(20, 1, 3, flat.pix, rec));
}
