// Gradient fills worked many pixels at a time: the band steps of a fill, rows of keys coloured
// sixteen pixels a step, and the row operations of the contour distances. Each vector routine
// has a copy for the wide vector unit, chosen at run time, and one for any processor.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace morvel::dither {

// The ordered-dither thresholds, by (x mod 4, y mod 4).
inline constexpr int16_t DITHER[4][4] = {
    {1, 25, 7, 31}, {17, 9, 23, 15}, {5, 29, 3, 27}, {21, 13, 19, 11}};

inline int16_t Threshold(int32_t x, int32_t y) {
    return DITHER[x & 3][y & 3];
}

// Rows are coloured in chunks of LANES pixels, the last chunk running past the row's end.
constexpr int32_t LANES = 16;

inline int32_t Chunks(int32_t w) {
    return (w + LANES - 1) / LANES;
}

// A pixel's band index is the number of band steps its key has reached; where each step lies
// depends on the pixel's place in the threshold matrix. Keys are unsigned and below the type's
// largest value, which stands for a step never reached.
template <typename K> struct a_lanes;
template <> struct a_lanes<uint16_t> {
    typedef uint16_t vec __attribute__((vector_size(32)));
    typedef int16_t signed_vec __attribute__((vector_size(32)));
    typedef uint8_t half __attribute__((vector_size(16)));
};
template <> struct a_lanes<uint32_t> {
    typedef uint32_t vec __attribute__((vector_size(32)));
    typedef int32_t signed_vec __attribute__((vector_size(32)));
    typedef uint16_t half __attribute__((vector_size(16)));
    typedef uint16_t narrow;
};
template <> struct a_lanes<uint64_t> {
    typedef uint64_t vec __attribute__((vector_size(32)));
    typedef int64_t signed_vec __attribute__((vector_size(32)));
    typedef uint32_t half __attribute__((vector_size(16)));
    typedef uint32_t narrow;
};
template <typename K> using a_vec = typename a_lanes<K>::vec;
// Keys with the top bit flipped compare as signed numbers in their unsigned order, which the
// vector unit does in one step.
template <typename K> using a_signed_vec = typename a_lanes<K>::signed_vec;
template <typename K> constexpr K SIGN_BIT = K(K(1) << (8 * sizeof(K) - 1));

// The vectors of 32 bytes that hold a chunk's keys.
template <typename K> constexpr int32_t VECS = int32_t(sizeof(K)) * LANES / 32;

template <typename K> struct a_band_steps {
    int32_t n = 0;        // band indices run 0 .. n
    uint8_t colour[51]{}; // by band index
    a_vec<K> base[51]{};  // colour[i] in every lane
    a_vec<K> delta[50]{}; // colour[i + 1] - colour[i] in every lane
    // By row phase, for step i: the key at which each lane's pixel reaches band i + 1 (its top
    // bit flipped), and the least and greatest of those over the lanes.
    std::vector<K> at[4]; // LANES keys a step
    std::vector<K> lo[4], hi[4];
};

constexpr int32_t THRESHOLD_LEVELS = 32;
// Band steps few enough that a chunk is compared with all of them.
constexpr int32_t FEW_STEPS = 8;

// The steps of n bands over values vlo .. vhi: band(v, d) is the band index of value v at
// threshold d, non-decreasing in v; key(v) is the least key of value v, non-decreasing. left is
// the area's first column, the pixel of lane 0.
template <typename K, typename Band, typename Key>
a_band_steps<K> Band_Steps(int32_t n, const uint8_t *colour, int32_t vlo, int32_t vhi, Band band,
                           Key key, int32_t left) {
    a_band_steps<K> s;
    s.n = n;
    std::memcpy(s.colour, colour, size_t(n) + 1);
    for (int32_t i = 0; i <= n; ++i) s.base[i] = a_vec<K>{} + K(colour[i]);
    for (int32_t i = 0; i < n; ++i) s.delta[i] = a_vec<K>{} + K(uint8_t(colour[i + 1] - colour[i]));
    // The key of each step by threshold, each found by bisection from the step before.
    std::vector<K> by_level(size_t(THRESHOLD_LEVELS) * size_t(n));
    for (const auto &row : DITHER)
        for (int16_t d : row) {
            int32_t v = vlo;
            for (int32_t i = 1; i <= n; ++i) {
                int32_t top = vhi + 1;
                while (v < top) {
                    int32_t mid = v + (top - v) / 2;
                    if (band(mid, d) >= i)
                        top = mid;
                    else
                        v = mid + 1;
                }
                const int64_t k = v > vhi ? int64_t(-1) : int64_t(key(v));
                by_level[size_t(d) * size_t(n) + size_t(i - 1)] =
                    k < 0 || uint64_t(k) >= std::numeric_limits<K>::max()
                        ? std::numeric_limits<K>::max()
                        : K(k);
            }
        }
    for (int32_t p = 0; p < 4; ++p) {
        s.at[p].resize(size_t(n) * LANES);
        s.lo[p].assign(size_t(n), std::numeric_limits<K>::max());
        s.hi[p].assign(size_t(n), 0);
        for (int32_t i = 0; i < n; ++i)
            for (int32_t j = 0; j < LANES; ++j) {
                K k = by_level[size_t(DITHER[(left + j) & 3][p]) * size_t(n) + size_t(i)];
                s.at[p][size_t(i * LANES + j)] = K(k ^ SIGN_BIT<K>);
                s.lo[p][size_t(i)] = std::min(s.lo[p][size_t(i)], k);
                s.hi[p][size_t(i)] = std::max(s.hi[p][size_t(i)], k);
            }
    }
    return s;
}

// Colours the chunks of a row in row phase p: chunk c has the keys col[c * LANES ..] plus
// off[c], less fold[c] where they reach it (a fold of 0 is none), all within klo[c] .. khi[c];
// out has room for every chunk.
void Colour_Row(const a_band_steps<uint16_t> &s, int32_t p, const uint16_t *col,
                const uint16_t *off, const uint16_t *fold, const uint16_t *klo, const uint16_t *khi,
                int32_t chunks, uint8_t *out);
void Colour_Row(const a_band_steps<uint32_t> &s, int32_t p, const uint32_t *col,
                const uint32_t *off, const uint32_t *fold, const uint32_t *klo, const uint32_t *khi,
                int32_t chunks, uint8_t *out);
void Colour_Row(const a_band_steps<uint64_t> &s, int32_t p, const uint64_t *col,
                const uint64_t *off, const uint64_t *fold, const uint64_t *klo, const uint64_t *khi,
                int32_t chunks, uint8_t *out);

// The keys of one row, each chunk's offset and fold, and the bounds of each chunk's keys; the
// row is rounded up to whole chunks by repeating its last key.
template <typename K> struct a_key_row {
    std::vector<K> keys, off, fold, lo, hi;
    explicit a_key_row(int32_t w)
        : keys(size_t(Chunks(w) * LANES)), off(size_t(Chunks(w))), fold(size_t(Chunks(w))),
          lo(size_t(Chunks(w))), hi(size_t(Chunks(w))) {}
    int32_t chunks() const { return int32_t(lo.size()); }
    // Pads the row past its w keys and, where n band steps are many enough to be worth
    // skipping, takes the bounds of every chunk.
    void Finish(int32_t w, int32_t n) {
        Pad(w);
        if (n > FEW_STEPS) Bounds();
    }
    void Bounds() {
        for (size_t c = 0; c < lo.size(); ++c) {
            auto [a, b] = std::minmax_element(keys.begin() + long(c * LANES),
                                              keys.begin() + long((c + 1) * LANES));
            lo[c] = *a;
            hi[c] = *b;
        }
    }
    void Pad(int32_t w) { std::fill(keys.begin() + w, keys.end(), keys[size_t(w) - 1]); }
    // Colours row y from its own keys, or from col's with this row's offsets and folds.
    void Colour(const a_band_steps<K> &s, int32_t y, uint8_t *out, const K *col = nullptr) const {
        Colour_Row(s, y & 3, col ? col : keys.data(), off.data(), fold.data(), lo.data(), hi.data(),
                   chunks(), out);
    }
};

// row[x] := min(row[x], from[x] + tol) for x = 0 .. n - 1.
void Lower_Row(uint16_t *row, const uint16_t *from, int32_t n, uint16_t tol);
// The greatest of n distances.
uint16_t Deepest(const uint16_t *d, int32_t n);
// A row of n distances, each lowered to its neighbour on the side it is walked from plus tol
// (the first to tol), forward or back.
void Lower_Across(uint16_t *row, int32_t n, uint16_t tol, bool forward);

} // namespace morvel::dither
