// Gradient rows and distance rows, sixteen pixels a step.
#include "graphics/DrawDitherLanes.h"

namespace morvel::dither {

namespace {

// Two halves side by side, in registers.
[[gnu::always_inline]] inline void Join(const a_lanes<uint32_t>::half &a,
                                        const a_lanes<uint32_t>::half &b, a_vec<uint16_t> &out) {
    out = __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}
[[gnu::always_inline]] inline void Join(const a_lanes<uint64_t>::half &a,
                                        const a_lanes<uint64_t>::half &b, a_vec<uint32_t> &out) {
    out = __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7);
}

// The low bytes of a chunk's lanes, halving the lanes' width a step at a time.
template <typename K> [[gnu::always_inline]] inline void Narrow(const a_vec<K> *v, uint8_t *out) {
    using half = typename a_lanes<K>::half;
    if constexpr (sizeof(K) == 2) {
        const half b = __builtin_convertvector(v[0], half);
        std::memcpy(out, &b, LANES);
    } else {
        using N = typename a_lanes<K>::narrow;
        a_vec<N> w[VECS<N>];
        for (int32_t j = 0; j < VECS<N>; ++j)
            Join(__builtin_convertvector(v[2 * j], half),
                 __builtin_convertvector(v[2 * j + 1], half), w[j]);
        Narrow<N>(w, out);
    }
}

// Colour_Row's work. With many steps, those reached by the whole chunk only set its base colour
// and those reached by none of it are skipped, so most chunks compare against one step or none;
// a few steps are all compared, which costs less than finding the ones to skip.
template <typename K>
[[gnu::always_inline]] inline void Colour_Lanes(const a_band_steps<K> &s, int32_t p, const K *col,
                                                const K *off, const K *fold, const K *klo,
                                                const K *khi, int32_t chunks, uint8_t *out) {
    const K *at = s.at[p].data();
    const K *lo = s.lo[p].data(), *hi = s.hi[p].data();
    const int32_t n = s.n;
    int32_t first = 0, last = 0; // steps first .. last - 1 are reached by part of the chunk
    const bool prune = n > FEW_STEPS;
    if (!prune) last = n;
    for (int32_t c = 0; c < chunks; ++c) {
        if (prune) {
            while (first > 0 && hi[first - 1] > klo[c]) --first;
            while (first < n && hi[first] <= klo[c]) ++first;
            last = std::max(last, first);
            while (last > first && lo[last - 1] > khi[c]) --last;
            while (last < n && lo[last] <= khi[c]) ++last;
        }
        uint8_t *o = out + c * LANES;
        if (first == last) {
            std::memset(o, s.colour[first], LANES);
            continue;
        }
        constexpr int32_t per = LANES / VECS<K>;
        a_vec<K> sum[VECS<K>];
        for (int32_t j = 0; j < VECS<K>; ++j) {
            a_vec<K> k;
            std::memcpy(&k, col + c * LANES + j * per, sizeof k);
            k += off[c];
            if (fold[c]) k -= (a_vec<K>)(k >= fold[c]) & fold[c];
            const a_signed_vec<K> key = (a_signed_vec<K>)(k ^ SIGN_BIT<K>);
            // From the colour of the last step, less the steps the key has not reached.
            sum[j] = s.base[last];
            for (int32_t i = first; i < last; ++i) {
                a_signed_vec<K> step;
                std::memcpy(&step, at + i * LANES + j * per, sizeof step);
                sum[j] -= (a_vec<K>)(step > key) & s.delta[i];
            }
        }
        Narrow<K>(sum, o);
    }
}

} // namespace

// One copy for the wide vector unit, chosen at run time, one for any processor.
#define MORVEL_COLOUR_ROW(K)                                                                       \
    __attribute__((target_clones("avx2", "default"))) void Colour_Row(                             \
        const a_band_steps<K> &s, int32_t p, const K *col, const K *off, const K *fold,            \
        const K *klo, const K *khi, int32_t chunks, uint8_t *out) {                                \
        Colour_Lanes(s, p, col, off, fold, klo, khi, chunks, out);                                 \
    }
MORVEL_COLOUR_ROW(uint16_t)
MORVEL_COLOUR_ROW(uint32_t)
MORVEL_COLOUR_ROW(uint64_t)
#undef MORVEL_COLOUR_ROW

namespace {

// a := the lesser of a and b, lane by lane.
[[gnu::always_inline]] inline void Min_Lanes(a_vec<uint16_t> &a, const a_vec<uint16_t> &b) {
    a = b < a ? b : a;
}

} // namespace

// row[x] := min(row[x], from[x] + tol) for x = 0 .. n - 1, LANES at a time.
__attribute__((target_clones("avx2", "default"))) void
Lower_Row(uint16_t *row, const uint16_t *from, int32_t n, uint16_t tol) {
    int32_t x = 0;
    for (; x + LANES <= n; x += LANES) {
        a_vec<uint16_t> v, p;
        std::memcpy(&v, row + x, sizeof v);
        std::memcpy(&p, from + x, sizeof p);
        Min_Lanes(v, p + tol);
        std::memcpy(row + x, &v, sizeof v);
    }
    for (; x < n; ++x)
        if (from[x] + tol < row[x]) row[x] = uint16_t(from[x] + tol);
}

// The greatest of n distances.
__attribute__((target_clones("avx2", "default"))) uint16_t Deepest(const uint16_t *d, int32_t n) {
    a_vec<uint16_t> m{};
    int32_t x = 0;
    for (; x + LANES <= n; x += LANES) {
        a_vec<uint16_t> v;
        std::memcpy(&v, d + x, sizeof v);
        m = v > m ? v : m;
    }
    uint16_t deepest = 0;
    for (int32_t j = 0; j < LANES; ++j) deepest = std::max(deepest, m[j]);
    for (; x < n; ++x) deepest = std::max(deepest, d[x]);
    return deepest;
}

// A row of n distances, each lowered to its neighbour on the side it is walked from plus tol
// (the first to tol), forward or back. Sixteen at a time: a block is lowered within itself by
// steps of 1, 2, 4 and 8 lanes, the lanes shifted in from outside it too far to lower anything,
// and then by the block before it, whose last distance is the only one it needs.
__attribute__((target_clones("avx2", "default"))) void Lower_Across(uint16_t *row, int32_t n,
                                                                    uint16_t tol, bool forward) {
    typedef a_vec<uint16_t> V;
    const V far = V{} + uint16_t(65535 - 8 * tol), t = V{} + tol;
    V ramp; // the distance from the block before, lane by lane
    for (int32_t j = 0; j < LANES; ++j) ramp[j] = uint16_t(tol * (j + 1));
    V carry{}; // the last distance of the block before, in every lane
    const int32_t blocks = n / LANES;
    for (int32_t k = 0; k < blocks; ++k) {
        uint16_t *at = forward ? row + k * LANES : row + n - (k + 1) * LANES;
        V b;
        std::memcpy(&b, at, sizeof b);
        // Backward is forward with the block's lanes the other way round.
        if (!forward)
            b = __builtin_shufflevector(b, b, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
        Min_Lanes(b, __builtin_shufflevector(b, far, 16, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                             13, 14) +
                         t);
        Min_Lanes(b, __builtin_shufflevector(b, far, 16, 17, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
                                             12, 13) +
                         2 * t);
        Min_Lanes(b, __builtin_shufflevector(b, far, 16, 17, 18, 19, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
                                             10, 11) +
                         4 * t);
        Min_Lanes(b, __builtin_shufflevector(b, far, 16, 17, 18, 19, 20, 21, 22, 23, 0, 1, 2, 3, 4,
                                             5, 6, 7) +
                         8 * t);
        Min_Lanes(b, carry + ramp);
        carry = __builtin_shufflevector(b, b, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15,
                                        15, 15, 15);
        if (!forward)
            b = __builtin_shufflevector(b, b, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
        std::memcpy(at, &b, sizeof b);
    }
    // The pixels past the whole blocks, one by one.
    uint16_t last = carry[0];
    for (int32_t k = blocks * LANES; k < n; ++k) {
        uint16_t &v = row[forward ? k : n - 1 - k];
        last = std::min(v, uint16_t(last + tol));
        v = last;
    }
}

} // namespace morvel::dither
