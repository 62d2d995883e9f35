#include "graphics/Asm.h"

#include "graphics/Fast.h"
#include "graphics/Fatal.h"

#include <algorithm>

namespace morvel {

// Seeding always starts from seed 0, so the seeded record is a constant; g_rand is set from it
// before any code runs.
static constexpr a_rand_rec Seeded_RandRec() {
    a_rand_rec table{};
    uint16_t seed = 0;
    bool any_odd = false;
    // An all-even table would keep the sequence even forever; fill again until one is odd.
    while (!any_odd) {
        for (uint16_t &word : table.list) {
            word = RandomCard(seed);
            any_odd = any_odd || (word & 1) != 0;
        }
    }
    table.ii = 17;
    table.jj = 5;
    return table;
}

constinit a_rand_rec g_rand = Seeded_RandRec();

void Init_RandRec(a_rand_rec &table) {
    table = Seeded_RandRec();
}

static uint16_t Step_Down(uint16_t index) {
    return index == 1 ? 17 : uint16_t(index - 1);
}

uint16_t RandomCardU(a_rand_rec &rand) {
    uint16_t &word = rand.list[rand.ii - 1];
    word = uint16_t(word + rand.list[rand.jj - 1]);
    const uint16_t result = word;
    rand.ii = Step_Down(rand.ii);
    rand.jj = Step_Down(rand.jj);
    return result;
}

int16_t RandomRangeU(int16_t minval, int16_t maxval, a_rand_rec &rand) {
    const uint16_t num = RandomCardU(rand);
    const uint16_t span = uint16_t(maxval - minval + 1);
    return int16_t(minval + High_Word(uint32_t(span) * num));
}

bool GetBit(const void *buf, uint32_t bit) {
    return (static_cast<const uint8_t *>(buf)[bit / 8] & g_single_bits_8[bit % 8]) != 0;
}

void PutBit(void *buf, uint32_t bit, bool val) {
    uint8_t &byte = static_cast<uint8_t *>(buf)[bit / 8];
    const uint8_t mask = g_single_bits_8[bit % 8];
    byte = val ? uint8_t(byte | mask) : uint8_t(byte & ~mask);
}

static int Field_Width(int16_t nbits) {
    if (nbits < 0 || nbits > 32) Internal_Error();
    return nbits == 0 ? 32 : nbits;
}

// The part of a field that falls in one byte: take bits at shift from the byte's bottom.
struct a_byte_span {
    uint32_t byte;
    int take;
    int shift;
    uint32_t ones() const { return (1u << take) - 1; }
};

static a_byte_span Byte_Span(uint32_t pos, int left) {
    const int used = int(pos % 8);
    const int take = std::min(8 - used, left);
    return a_byte_span{pos / 8, take, 8 - used - take};
}

void BFINS(uint32_t val, void *buf, uint32_t pos, int16_t nbits) {
    auto *bytes = static_cast<uint8_t *>(buf);
    for (int left = Field_Width(nbits); left > 0;) {
        const a_byte_span s = Byte_Span(pos, left);
        left -= s.take;
        const uint32_t mask = s.ones() << s.shift;
        const uint32_t bits = ((val >> left) & s.ones()) << s.shift;
        bytes[s.byte] = uint8_t((bytes[s.byte] & ~mask) | bits);
        pos += uint32_t(s.take);
    }
}

void BFEXT(const void *buf, uint32_t pos, int16_t nbits, uint32_t &val) {
    const auto *bytes = static_cast<const uint8_t *>(buf);
    uint32_t v = 0;
    for (int left = Field_Width(nbits); left > 0;) {
        const a_byte_span s = Byte_Span(pos, left);
        left -= s.take;
        v = (v << s.take) | ((uint32_t(bytes[s.byte]) >> s.shift) & s.ones());
        pos += uint32_t(s.take);
    }
    val = v;
}

void GenRandomMask(uint16_t nones, int16_t spread, int16_t radius, PixMap &mask, a_rand_rec &rand) {
    if ((RectH(mask.bounds) & 1) == 0) Internal_Error();
    const uint16_t row_bits = uint16_t((mask.rowBytes & 0x3FFF) * 8);
    const int32_t total_bits = int32_t(RectV(mask.bounds)) * row_bits;
    for (uint16_t i = 0; i < nones; ++i) {
        const Point d = Random_Disc_Point(spread, radius, [&rand] { return RandomCardU(rand); });
        // Bit numbers count from the start of the map's memory in 16-bit unsigned arithmetic.
        const uint16_t bit = uint16_t((d.v + radius) * row_bits + d.h + radius);
        if (int32_t(bit) >= total_bits) Internal_Error();
        PutBit(mask.baseAddr, bit, true);
    }
}

} // namespace morvel
