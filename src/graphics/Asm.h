// Bit fields in byte buffers, the additive random generator on a caller's record and random
// dot masks. Bit 0 of a buffer is the most significant bit of its byte 0.
#pragma once

#include "graphics/Types.h"

namespace morvel {

// State of the additive generator: ii and jj run 1 .. 17 and name words of list, word k being
// list[k - 1]. Kept in recorded state by tools that must replay the same numbers.
struct a_rand_rec {
    uint16_t ii;
    uint16_t jj;
    uint16_t list[17];
};

// The program's shared additive sequence, seeded at start-up.
extern a_rand_rec g_rand;

// Seeds the record: 17 successive congruential values from seed 0, ii = 17, jj = 5.
void Init_RandRec(a_rand_rec &table);
// Adds word jj into word ii and returns the sum, then steps both indices down, 1 wrapping to 17.
uint16_t RandomCardU(a_rand_rec &rand);
// minval .. maxval (minval <= maxval); always draws one word, also when the two are equal.
int16_t RandomRangeU(int16_t minval, int16_t maxval, a_rand_rec &rand);

bool GetBit(const void *buf, uint32_t bit);
void PutBit(void *buf, uint32_t bit, bool val);
// Writes the low nbits (1 .. 32, 0 meaning 32) of val at bits pos .. pos + nbits - 1, most
// significant first.
void BFINS(uint32_t val, void *buf, uint32_t pos, int16_t nbits);
// Reads nbits (1 .. 32, 0 meaning 32) from bit pos, most significant first.
void BFEXT(const void *buf, uint32_t pos, int16_t nbits, uint32_t &val);

// Sets nones bits of the 1-bit mask, of odd width (normally 2 x radius + 1), at random points
// of the disc drawn as RandomPoint draws them; a bit may be drawn twice.
void GenRandomMask(uint16_t nones, int16_t spread, int16_t radius, PixMap &mask, a_rand_rec &rand);

} // namespace morvel
