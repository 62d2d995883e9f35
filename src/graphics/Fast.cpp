/*
 * Integer arithmetic for the graphics code: rounding, roots, interpolation, angles, rectangles,
 * scaling ratios, comparison, sorting and random numbers. Angles and sines come from the degree
 * tables, and fractions are carried as scaled integers or as numerator and denominator pairs. Many
 * results are cut to 16 bits on purpose, so large inputs wrap. The random functions either advance
 * a seed the caller passes or share g_seed, which Fast_Init resets.
 */
#include "graphics/Fast.h"

#include "graphics/Asm.h"
#include "graphics/Asm32.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"

#include <algorithm>
#include <cstdlib>

namespace morvel {

// Constant tables rather than start-up computation: no module can see them unfilled.
const int16_t SinTable[91] = {
    0,     286,   572,   857,   1143,  1428,  1713,  1997,  2280,  2563,  2845,  3126,  3406,
    3686,  3964,  4240,  4516,  4790,  5063,  5334,  5604,  5872,  6138,  6402,  6664,  6924,
    7182,  7438,  7692,  7943,  8192,  8438,  8682,  8923,  9162,  9397,  9630,  9860,  10087,
    10311, 10531, 10749, 10963, 11174, 11381, 11585, 11786, 11982, 12176, 12365, 12551, 12733,
    12911, 13085, 13255, 13421, 13583, 13741, 13894, 14044, 14189, 14330, 14466, 14598, 14726,
    14849, 14968, 15082, 15191, 15296, 15396, 15491, 15582, 15668, 15749, 15826, 15897, 15964,
    16026, 16083, 16135, 16182, 16225, 16262, 16294, 16322, 16344, 16362, 16374, 16382, 16384};

// Tangents times 256 by whole degree, so entry 45 is 256. The last entry stands in for the
// infinite tangent of 90 degrees and ends the search in SegmentAngle.
const int16_t TanTable[91] = {
    0,    4,    9,    13,   18,   22,   27,   31,   36,   41,    45,   50,  54,   59,   64,   69,
    73,   78,   83,   88,   93,   98,   103,  109,  114,  119,   125,  130, 136,  142,  148,  154,
    160,  166,  173,  179,  186,  193,  200,  207,  215,  223,   231,  239, 247,  256,  265,  275,
    284,  294,  305,  316,  328,  340,  352,  366,  380,  394,   410,  426, 443,  462,  481,  502,
    525,  549,  575,  603,  634,  667,  703,  743,  788,  837,   893,  955, 1027, 1109, 1204, 1317,
    1452, 1616, 1822, 2085, 2436, 2926, 3661, 4885, 7331, 14666, 32000};

const uint8_t g_single_bits_8[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

// Entry n has its n leftmost bits set; there are 17 entries so that n can be 0 or a full 16.
const uint16_t g_cum_bits_16[17] = {0x0000, 0x8000, 0xC000, 0xE000, 0xF000, 0xF800,
                                    0xFC00, 0xFE00, 0xFF00, 0xFF80, 0xFFC0, 0xFFE0,
                                    0xFFF0, 0xFFF8, 0xFFFC, 0xFFFE, 0xFFFF};

uint16_t g_seed = 0;

void Fast_Init() {
    g_seed = 0;
    Init_RandRec(g_rand);
}

int16_t RoundDown(int16_t n, int16_t interval) {
    // Division truncates toward zero, so negative numbers are biased first to round toward minus
    // infinity: -5 with interval 10 becomes -14, then -1, then -10, while -10 stays -10.
    if (n < 0) n = int16_t(n - (interval - 1));
    return int16_t(int16_t(n / interval) * interval);
}

int16_t RoundUp(int16_t n, int16_t interval) {
    // Rounds away from zero on both sides: with interval 10, 5 gives 10 and -5 gives -10.
    const int16_t biased = n >= 0 ? int16_t(n + interval - 1) : int16_t(n - (interval - 1));
    return int16_t(int16_t(biased / interval) * interval);
}

int16_t RoundNearest(int16_t n, int16_t interval) {
    if (interval == 1) return n;
    // Half an interval is added away from zero before truncating, so with interval 10 both halves
    // move outward: 15 gives 20 and -15 gives -20.
    int16_t h = int16_t(interval / 2);
    if (n < 0) h = int16_t(-h);
    return int16_t(int16_t(int16_t(n + h) / interval) * interval);
}

void Subtract_Guarded(uint32_t b, uint32_t &a) {
    a = a >= b ? a - b : 0;
}

// Newton's iteration, stopping at the x for which x * (x - 1) <= n < x * (x + 1), the root rounded
// to about the nearest: 89 gives 9 and 90 gives 10. For 100 the steps are 7, 11, 10. Zero and
// negative numbers come back unchanged.
int32_t LongSqrt(int32_t n) {
    if (n <= 0) return n;
    int32_t x = n / 16 + 1;
    for (;;) {
        const int32_t y = (n / x + 1 + x) / 2;
        if (y == x) return y;
        x = y;
    }
}

// (inval - inputA) x (outputD - outputC): 16-bit differences, 32-bit product.
static int32_t Scaled_Offset(int16_t inval, int16_t inputA, int16_t outputC, int16_t outputD) {
    return int32_t(int16_t(inval - inputA)) * int32_t(int16_t(outputD - outputC));
}

void Interpolate(int16_t inval, int16_t inputA, int16_t inputB, int16_t outputC, int16_t outputD,
                 int16_t &outval) {
    if (inputA == inputB) {
        outval = outputD;
        return;
    }
    const int16_t s = int16_t(inputB - inputA);
    // Truncates toward zero and doesn't clamp, so an inval outside the inputs extrapolates.
    // Halfway along 0 .. 10 onto 0 .. 3 gives 15 / 10 = 1, where Interpolate_Rounded gives (15 +
    // 5) / 10 = 2.
    outval = int16_t(Scaled_Offset(inval, inputA, outputC, outputD) / s + outputC);
}

void Interpolate_Rounded(int16_t inval, int16_t inputA, int16_t inputB, int16_t outputC,
                         int16_t outputD, int16_t &outval) {
    // Clamps to the output ends, taking inputA as the lower input. Equal inputs always end in one
    // of these two branches, so the division below never sees zero.
    if (inval <= inputA) {
        outval = outputC;
    } else if (inval >= inputB) {
        outval = outputD;
    } else {
        const int16_t s = int16_t(inputB - inputA);
        outval = int16_t((Scaled_Offset(inval, inputA, outputC, outputD) + s / 2) / s + outputC);
    }
}

// The sine of d in 0 .. 360 from the quarter-wave table.
static int16_t Table_Sin(int16_t d) {
    // Each quadrant mirrors or negates the first: 200 degrees reads minus entry 20. The last case
    // also takes 360, which Reduce_Degrees can return.
    if (d <= 90) return SinTable[d];
    if (d <= 180) return SinTable[180 - d];
    if (d <= 270) return int16_t(-SinTable[d - 180]);
    return int16_t(-SinTable[360 - d]);
}

int16_t Reduce_Degrees(int32_t degrees) {
    // The magnitude is taken in 32 bits so that -32768 stays inside the table.
    if (degrees >= 0) return int16_t(degrees % 360);
    // -90 gives 270, but a negative multiple of 360 gives 360 rather than 0.
    return int16_t(360 - (-degrees) % 360);
}

int16_t IntSin(int16_t degrees) {
    return Table_Sin(Reduce_Degrees(degrees));
}

// cos d = sin (d + 90); the quarter-wave lookups agree entry for entry with the cosine cases.
int16_t IntCos(int16_t degrees) {
    // The second reduction is needed because adding 90 can pass the table's range: 300 becomes
    // 390, then 30.
    return Table_Sin(Reduce_Degrees(Reduce_Degrees(degrees) + 90));
}

// Degrees from pointA to pointB, with 0 toward growing h and 90 toward falling v. The acute angle
// comes from the absolute differences, then the signs place it in its quadrant. For dh 10 and dv
// -10 the slope is 256, the search stops at 45 and the result is 45; with dv 10 it is 315. Equal
// points give 90, and a slope too slight to register, with dv above zero and dh above zero, gives
// 360.
int16_t SegmentAngle(Point pointA, Point pointB) {
    const int16_t dh = int16_t(pointB.h - pointA.h);
    const int16_t dv = int16_t(pointB.v - pointA.v);
    const int32_t ah = std::abs(int32_t(dh));
    const int32_t av = std::abs(int32_t(dv));
    int16_t a = 90;
    if (dh != 0 && av / ah <= 57) {
        // av / ah <= 57 keeps the slope below TanTable[90], so the search ends in the table.
        const int32_t slope = av * 256 / ah;
        a = 0;
        while (slope > TanTable[a]) ++a;
    }
    if (dh < 0) return int16_t(dv < 1 ? 180 - a : 180 + a);
    return int16_t(dv < 1 ? a : 360 - a);
}

a_octant CalcOctant(Point pointA, Point pointB) {
    const int16_t dh = int16_t(pointB.h - pointA.h);
    const int16_t dv = int16_t(pointB.v - pointA.v);
    int32_t t;
    if (dh == 0) {
        // A vertical line has no slope to divide out, so a large value of the right sign stands
        // in; equal points count as dv above zero.
        t = dv < 0 ? -32000 : 32000;
    } else {
        t = int32_t(dv) * 256 / dh;
    }
    if (dh >= 0) {
        if (t > TAN67) return OCTANT_N;
        if (t > TAN22) return OCTANT_NE;
        if (t > -TAN22) return OCTANT_E;
        if (t > -TAN67) return OCTANT_SE;
        return OCTANT_S;
    }
    // Dividing by a negative dh flips the sign of the slope, so the tests run the other way from
    // those above.
    if (t < -TAN67) return OCTANT_N;
    if (t < -TAN22) return OCTANT_NW;
    if (t < TAN22) return OCTANT_W;
    if (t < TAN67) return OCTANT_SW;
    return OCTANT_S;
}

int32_t Point2PointDistance(Point pointA, Point pointB) {
    const int32_t dh = int16_t(pointB.h - pointA.h);
    const int32_t dv = int16_t(pointB.v - pointA.v);
    // The sum of two squares can pass 2^31 only at the extremes; it wraps as 32-bit.
    return LongSqrt(int32_t(uint32_t(dh * dh) + uint32_t(dv * dv)));
}

void RectCenter(const Rect &r, Point &c) {
    c = Point{int16_t(int16_t(r.left + r.right) / 2), int16_t(int16_t(r.top + r.bottom) / 2)};
}

void SetRect2(Rect &r, int16_t cornerx, int16_t cornery, int16_t sizeh, int16_t sizev) {
    r = Rect{cornerx, cornery, int16_t(cornerx + sizeh), int16_t(cornery + sizev)};
}

void SetRectCenter(Rect &r, int16_t centerx, int16_t centery, int16_t sizex, int16_t sizey) {
    // An odd size puts the spare pixel on the far side: centre 10 and size 5 give 8 to 13.
    const int16_t left = int16_t(centerx - sizex / 2);
    const int16_t top = int16_t(centery - sizey / 2);
    r = Rect{left, top, int16_t(left + sizex), int16_t(top + sizey)};
}

void SetRectFix(Rect &r, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    r = Rect{Min(left, right), Min(top, bottom), Max(left, right), Max(top, bottom)};
}

void UnionRect2(const Rect &a, const Rect &b, Rect &c) {
    // An empty rectangle adds nothing, so its position must not stretch the union. If both are
    // empty, c becomes b.
    if (EmptyRect(a)) {
        c = b;
    } else if (EmptyRect(b)) {
        c = a;
    } else {
        UnionRect(a, b, c);
    }
}

namespace {
// The smaller of room.h / src.h and room.v / src.v, by cross-multiplication; on a tie the first.
a_ratio Smaller_Axis_Ratio(Point src_size, Point room) {
    const a_ratio by_h{room.h, src_size.h};
    const a_ratio by_v{room.v, src_size.v};
    // Compares v.num / v.den with h.num / h.den without dividing, which holds for positive source
    // sizes. A source of 100 by 50 in a room of 50 by 40 compares 4000 with 2500 and picks 50/100.
    const bool v_smaller = int32_t(by_v.num) * by_h.den < int32_t(by_h.num) * by_v.den;
    return v_smaller ? by_v : by_h;
}
} // namespace

a_ratio Calc_Reduction(Point src_size, Point dst_size, int16_t indent) {
    const a_ratio r = Smaller_Axis_Ratio(
        src_size, Point{int16_t(dst_size.h - indent), int16_t(dst_size.v - indent)});
    // This variant never enlarges, and takes indent off each dimension once; Calc_Reduction2 takes
    // it off twice, once per side, and may enlarge.
    if (r.num > r.den) return a_ratio{1, 1};
    return r;
}

a_ratio Calc_Reduction2(Point src_size, Point dst_size, int16_t indent) {
    return Smaller_Axis_Ratio(
        src_size, Point{int16_t(dst_size.h - 2 * indent), int16_t(dst_size.v - 2 * indent)});
}

void Apply_Reduction(Point in_size, a_ratio reduction, Point &out_size) {
    out_size = Point{Asm32_Fraction(in_size.h, reduction.num, reduction.den),
                     Asm32_Fraction(in_size.v, reduction.num, reduction.den)};
}

int16_t CompareBytes(const void *adrA, const void *adrB, int32_t len) {
    const auto *a = static_cast<const uint8_t *>(adrA);
    const auto *b = static_cast<const uint8_t *>(adrB);
    for (int32_t i = 0; i < len; ++i) {
        if (a[i] != b[i]) return a[i] > b[i] ? 1 : -1;
    }
    return 0;
}

// Compares two records chunk by chunk, each chunk an unsigned little-endian word; a last chunk
// cut short by the record's end is compared over the bytes it has.
static int Compare_Records(const uint8_t *a, const uint8_t *b, int16_t itemlen, int16_t chunk) {
    for (int16_t at = 0; at < itemlen; at = int16_t(at + chunk)) {
        const int16_t n = Min(chunk, int16_t(itemlen - at));
        uint32_t wa = 0;
        uint32_t wb = 0;
        // Runs from the chunk's last byte down so that this byte weighs most. Bytes 00 01 against
        // 02 00 compare as 256 and 2 with chunk 2, but as 0 and 2 with chunk 1, which reverses the
        // order.
        for (int16_t k = int16_t(n - 1); k >= 0; --k) {
            wa = (wa << 8) | a[at + k];
            wb = (wb << 8) | b[at + k];
        }
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    return 0;
}

// The largest record the sort accepts (the size of its exchange buffer).
constexpr int16_t SORT_MAX_ITEMLEN = 501;

void SortArray(bool ascending, void *table, int16_t itemlen, int16_t chunk, int16_t nitems) {
    // A chunk is gathered in a 32-bit word, hence at most 4 bytes; a chunk below 1 would stop the
    // comparison from advancing.
    if (itemlen > SORT_MAX_ITEMLEN || chunk < 1 || chunk > 4) Internal_Error();
    auto *base = static_cast<uint8_t *>(table);
    // A bubble sort: each pass carries the last record in order to position n, so the next pass
    // can stop one short. Time grows with the square of nitems.
    for (int32_t n = nitems; n >= 1; --n) {
        for (int32_t j = 2; j <= n; ++j) {
            uint8_t *cur = base + (j - 1) * itemlen;
            uint8_t *prev = base + (j - 2) * itemlen;
            const int c = Compare_Records(cur, prev, itemlen, chunk);
            // Ascending order leaves equal records as they stood; descending order exchanges them
            // too, so their order isn't kept.
            if (ascending ? c < 0 : c >= 0) std::swap_ranges(cur, cur + itemlen, prev);
        }
    }
}

int16_t RandomRangeS(uint16_t &seed, int16_t minval, int16_t maxval) {
    // Equal ends return at once without advancing the seed.
    if (minval == maxval) return minval;
    RandomCard(seed);
    const int32_t span = int16_t(maxval - minval + 1);
    // Scales the 16-bit seed onto the span and keeps the high word, so both ends can occur and
    // maxval is never passed. For 1 .. 6 and a seed of 32768, 6 * 32768 has high word 3, giving 4.
    return int16_t(minval + High_Word(uint32_t(span * int32_t(seed))));
}

int16_t RandomRange(int16_t minval, int16_t maxval) {
    return RandomRangeS(g_seed, minval, maxval);
}

void RandomPoint(uint16_t &seed, int16_t spread, int16_t radius, Point &result) {
    // The draws go through the caller's seed, so g_seed is not touched by this lambda.
    result = Random_Disc_Point(spread, radius, [&seed] { return RandomCard(seed); });
}

} // namespace morvel
