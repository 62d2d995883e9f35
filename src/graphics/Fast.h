// Integer math and geometry: whole-degree trigonometry from tables, integer square roots,
// interpolation, rounding, rectangle helpers, byte order, a small sort and the congruential
// random generator. Everything is integer and deterministic so replayed paintings give the same
// pixels: 16-bit values wrap as 16-bit, and division truncates toward zero.
#pragma once

#include "graphics/Types.h"

namespace morvel {

// A scale factor num / den.
struct a_ratio {
    int16_t num;
    int16_t den;
};

// Direction of a drag; the names take increasing v as north.
enum a_octant : uint8_t {
    OCTANT_E = 0,
    OCTANT_NE = 1,
    OCTANT_N = 2,
    OCTANT_NW = 3,
    OCTANT_W = 4,
    OCTANT_SW = 5,
    OCTANT_S = 6,
    OCTANT_SE = 7
};

// 256 x tan 67.5 and 256 x tan 22.5 degrees: the octant boundaries.
constexpr int32_t TAN67 = 618;
constexpr int32_t TAN22 = 106;

// The constants of every congruential step.
constexpr uint16_t MULTIPLIER = 25173;
constexpr uint16_t INCREMENT = 13849;

// round(16384 x sin k degrees), k = 0 .. 90.
extern const int16_t SinTable[91];
// round(256 x tan k degrees), k = 0 .. 89, and 32000 for 90.
extern const int16_t TanTable[91];
// Single-bit masks, most significant first.
extern const uint8_t g_single_bits_8[8];
// Entry k has the top k bits set.
extern const uint16_t g_cum_bits_16[17];

// State of the process-wide congruential generator; 0 at start-up.
extern uint16_t g_seed;

// Puts the module's random state to its start-up values (g_seed and g_rand).
void Fast_Init();

// Scalars (signed 16-bit unless said otherwise).

inline int16_t Min(int16_t a, int16_t b) {
    return a < b ? a : b;
}
inline int16_t Max(int16_t a, int16_t b) {
    return a > b ? a : b;
}
// 1 for val >= 1, otherwise -1 (so 0 gives -1).
inline int16_t Sign(int16_t val) {
    return val >= 1 ? 1 : -1;
}
// The largest multiple of interval not above n.
int16_t RoundDown(int16_t n, int16_t interval);
// The multiple of interval next away from zero (n itself when it is one).
int16_t RoundUp(int16_t n, int16_t interval);
// The nearest multiple of interval; halves round away from zero.
int16_t RoundNearest(int16_t n, int16_t interval);
// a := a - b, or 0 when b is larger.
void Subtract_Guarded(uint32_t b, uint32_t &a);
// Square root by integer iteration, rounded to nearest for most n; n itself for n <= 0.
int32_t LongSqrt(int32_t n);
// Maps inval from inputA .. inputB linearly onto outputC .. outputD, unclamped and truncated;
// outputD when inputA = inputB. The caller keeps the quotient within 16 bits.
void Interpolate(int16_t inval, int16_t inputA, int16_t inputB, int16_t outputC, int16_t outputD,
                 int16_t &outval);
// As Interpolate, but clamped to outputC .. outputD and rounded to nearest.
void Interpolate_Rounded(int16_t inval, int16_t inputA, int16_t inputB, int16_t outputC,
                         int16_t outputD, int16_t &outval);
// Exchanges palette indices 0 and 255 (the two black/white conventions).
inline uint8_t Swap_Index_0_255(uint8_t val) {
    return val == 0 ? 255 : val == 255 ? 0 : val;
}

// Trigonometry in whole degrees, results scaled by 16384.

// degrees into 0 .. 360, as the tables take them: a negative multiple of 360 gives 360.
int16_t Reduce_Degrees(int32_t degrees);
int16_t IntSin(int16_t degrees);
int16_t IntCos(int16_t degrees);
// Angle of the segment from A to B with v pointing up on screen: 0 to the right, 90 up, 270
// down. Angles just below the positive h axis come out as 360, not 0.
int16_t SegmentAngle(Point pointA, Point pointB);
a_octant CalcOctant(Point pointA, Point pointB);
int32_t Point2PointDistance(Point pointA, Point pointB);

// Rectangles.

inline int16_t RectH(const Rect &r) {
    return Rect_Width(r);
}
inline int16_t RectV(const Rect &r) {
    return Rect_Height(r);
}
inline void RectSize(const Rect &r, Point &s) {
    s = Point{RectH(r), RectV(r)};
}
inline int32_t RectArea(const Rect &r) {
    return int32_t(RectH(r)) * int32_t(RectV(r));
}
void RectCenter(const Rect &r, Point &c);
inline bool EqualRectSize(const Rect &r1, const Rect &r2) {
    return RectH(r1) == RectH(r2) && RectV(r1) == RectV(r2);
}
void SetRect2(Rect &r, int16_t cornerx, int16_t cornery, int16_t sizeh, int16_t sizev);
void SetRectCenter(Rect &r, int16_t centerx, int16_t centery, int16_t sizex, int16_t sizey);
// The normalised rectangle with these corners.
void SetRectFix(Rect &r, int16_t left, int16_t top, int16_t right, int16_t bottom);
// The smallest rectangle holding a and b, an empty one not counting.
void UnionRect2(const Rect &a, const Rect &b, Rect &c);
// The scale that fits src_size into dst_size less indent; never above 1/1.
a_ratio Calc_Reduction(Point src_size, Point dst_size, int16_t indent);
// The scale that fits src into dst less indent on each side, enlarging as well as reducing.
a_ratio Calc_Reduction2(Point src_size, Point dst_size, int16_t indent);
void Apply_Reduction(Point in_size, a_ratio reduction, Point &out_size);

// Byte order: the host is little-endian, so the Intel forms change nothing.

inline uint16_t IntelCard16(uint16_t x) {
    return x;
}
inline int16_t IntelInt16(int16_t x) {
    return x;
}
inline uint32_t IntelCard32(uint32_t x) {
    return x;
}
inline int32_t IntelInt32(int32_t x) {
    return x;
}
inline void IntelPoint(Point old, Point &nw) {
    nw = old;
}
inline uint16_t MotorolaCard16(uint16_t x) {
    return uint16_t((x >> 8) | (x << 8));
}
inline int16_t MotorolaInt16(int16_t x) {
    return int16_t(MotorolaCard16(uint16_t(x)));
}
inline uint32_t MotorolaCard32(uint32_t x) {
    return (x >> 24) | ((x >> 8) & 0xFF00u) | ((x << 8) & 0xFF0000u) | (x << 24);
}
inline int32_t MotorolaInt32(int32_t x) {
    return int32_t(MotorolaCard32(uint32_t(x)));
}
// A big-endian point stored as (v, h) becomes the in-memory Point and back.
inline void MotorolaPoint(Point old, Point &nw) {
    nw = Point{MotorolaInt16(old.v), MotorolaInt16(old.h)};
}

// Comparison and sorting.

// Compares len bytes as unsigned values: -1, 0 or 1 as A is below, equal to or above B.
int16_t CompareBytes(const void *adrA, const void *adrB, int32_t len);
// Bubble-sorts nitems records of itemlen (at most 501) bytes in place, comparing them as
// sequences of little-endian unsigned chunks of chunk bytes. Stable when ascending.
void SortArray(bool ascending, void *table, int16_t itemlen, int16_t chunk, int16_t nitems);

// The congruential generator.

// seed := seed x MULTIPLIER + INCREMENT modulo 65536; returns the new seed.
constexpr uint16_t RandomCard(uint16_t &seed) {
    seed = uint16_t(seed * MULTIPLIER + INCREMENT);
    return seed;
}
// The high 16 bits of a 32-bit product: a random word scaled onto a span.
inline uint16_t High_Word(uint32_t product) {
    return uint16_t(product >> 16);
}
// minval .. maxval from the caller's seed (minval <= maxval); the seed does not move when the
// two are equal.
int16_t RandomRangeS(uint16_t &seed, int16_t minval, int16_t maxval);
// RandomRangeS on g_seed.
int16_t RandomRange(int16_t minval, int16_t maxval);
// A point in the disc of the given radius (at most 181), clustered toward the centre the more
// draws are averaged per coordinate (spread >= 1).
void RandomPoint(uint16_t &seed, int16_t spread, int16_t radius, Point &result);

// The draw of RandomPoint with the random words taken from next(), so generators of either
// kind give the same distribution. Squares and their sum wrap as 16-bit values.
template <typename a_next_word>
Point Random_Disc_Point(int16_t spread, int16_t radius, a_next_word next) {
    const int32_t span = int16_t(2 * radius + 1);
    const int16_t limit = int16_t(radius * radius);
    for (;;) {
        int16_t sx = 0;
        int16_t sy = 0;
        for (int16_t i = 0; i < spread; ++i) {
            sx = int16_t(sx + High_Word(uint32_t(next() * span)) - radius);
            sy = int16_t(sy + High_Word(uint32_t(next() * span)) - radius);
        }
        sx = int16_t(sx / spread);
        sy = int16_t(sy / spread);
        if (int16_t(int16_t(sx * sx) + int16_t(sy * sy)) <= limit) return Point{sx, sy};
    }
}

} // namespace morvel
