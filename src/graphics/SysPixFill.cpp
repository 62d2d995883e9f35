// The seed fill. The area is worked on as rows of 64-bit words (column x at bit x % 64 of word
// x / 64), so a whole run of a row is found with a few word operations instead of pixel by
// pixel. Rows wait on a stack with the seed bits they were reached by; the stack holds each row
// at most once, so it never needs more than one entry a row however the area winds.
#include "graphics/SysPix.h"

#include "graphics/Fatal.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvel {

namespace {

// Each byte's bits in the opposite order: between the mask's order (leftmost pixel in bit 7)
// and the working order (leftmost pixel in bit 0).
uint64_t Mirror_Bytes(uint64_t x) {
    x = ((x >> 1) & 0x5555555555555555u) | ((x & 0x5555555555555555u) << 1);
    x = ((x >> 2) & 0x3333333333333333u) | ((x & 0x3333333333333333u) << 2);
    return ((x >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((x & 0x0F0F0F0F0F0F0F0Fu) << 4);
}

// The n (1 .. 8) bytes at p as a little-endian word, and back.
uint64_t Load_Bytes(const uint8_t *p, int32_t n) {
    uint64_t x = 0;
    if (n == 8) {
        std::memcpy(&x, p, 8);
        return x;
    }
    for (int32_t j = 0; j < n; ++j) x |= uint64_t(p[j]) << (8 * j);
    return x;
}
void Store_Bytes(uint8_t *p, int32_t n, uint64_t x) {
    if (n == 8) {
        std::memcpy(p, &x, 8);
        return;
    }
    for (int32_t j = 0; j < n; ++j) p[j] = uint8_t(x >> (8 * j));
}

// Bit i set where p[i] == v, for the first n (1 .. 64) bytes.
uint64_t Match_Bits(const uint8_t *p, int n, uint8_t v) {
    uint64_t bits = 0;
    int i = 0;
#if defined(__SSE2__)
    const __m128i vv = _mm_set1_epi8(char(v));
    for (; i + 16 <= n; i += 16) {
        __m128i eq = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i)), vv);
        bits |= uint64_t(uint16_t(_mm_movemask_epi8(eq))) << i;
    }
#endif
    for (; i < n; ++i) bits |= uint64_t(p[i] == v) << i;
    return bits;
}

// Match_Bits of 64 bytes.
uint64_t Match_64(const uint8_t *p, uint8_t v) {
#if defined(__SSE2__)
    const __m128i vv = _mm_set1_epi8(char(v));
    uint64_t bits = 0;
    for (int i = 0; i < 64; i += 16) {
        __m128i eq = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i)), vv);
        bits |= uint64_t(uint16_t(_mm_movemask_epi8(eq))) << i;
    }
    return bits;
#else
    return Match_Bits(p, 64, v);
#endif
}

// The bits of open reached from seed (a subset of open) by moving toward higher bits through
// open bits; carry_in seeds bit 0. The addition carries each seed through its run.
uint64_t Reach_Up(uint64_t seed, uint64_t open, bool carry_in, bool &carry_out) {
    uint64_t s = seed | (carry_in ? open & 1 : 0);
    uint64_t sum = s + open;
    carry_out = sum < open;
    return (((sum ^ open) & open) | s);
}

// The same toward lower bits, by doubling steps; carry_in seeds bit 63.
uint64_t Reach_Down(uint64_t seed, uint64_t open, bool carry_in) {
    uint64_t x = seed | (carry_in ? open & (uint64_t(1) << 63) : 0);
    if (open == ~uint64_t(0) || !x) return x ? open : 0; // a word of one run, or no seed
    uint64_t p = open;
    x |= p & (x >> 1);
    p &= p >> 1;
    x |= p & (x >> 2);
    p &= p >> 2;
    x |= p & (x >> 4);
    p &= p >> 4;
    x |= p & (x >> 8);
    p &= p >> 8;
    x |= p & (x >> 16);
    p &= p >> 16;
    x |= p & (x >> 32);
    return x;
}

class a_seed_fill {
public:
    a_seed_fill(const PixMap &pix, PixMap &mask, uint8_t seedval)
        : pix_(pix), mask_(mask), seedval_(seedval), w_(Rect_Width(mask.bounds)),
          h_(Rect_Height(mask.bounds)), nw_((w_ + 63) / 64) {}

    // False when the working rows could not be had.
    bool Allocate() {
        size_t words = size_t(nw_) * size_t(h_);
        try {
            // A row's open bits are read only once it is loaded, so they start unset.
            open_.reset(new uint64_t[words]);
            seeds_.assign(words, 0);
            state_.assign(size_t(h_), 0);
            stack_.reserve(size_t(h_));
        } catch (const std::bad_alloc &) {
            Out_Of_Memory(int32_t(words * 2 * sizeof(uint64_t) + size_t(h_)));
            return false;
        }
        return true;
    }

    void Run(int32_t x, int32_t y) {
        Load(y);
        uint64_t bit = uint64_t(1) << (x % 64);
        // The seed is filled even when its mask bit was already set.
        open_[Word(x, y)] |= bit;
        seeds_[Word(x, y)] |= bit;
        Push(y);
        while (!stack_.empty()) {
            int32_t row = stack_.back();
            stack_.pop_back();
            state_[size_t(row)] &= uint8_t(~QUEUED);
            Fill_Row(row);
        }
    }

    // The bounds of the filled pixels in the mask's coordinates.
    Rect Bounds() const {
        if (max_y_ < 0) return Rect{0, 0, 0, 0};
        const Rect &b = mask_.bounds;
        return Rect{int16_t(b.left + min_x_), int16_t(b.top + min_y_), int16_t(b.left + max_x_ + 1),
                    int16_t(b.top + max_y_ + 1)};
    }

private:
    static constexpr uint8_t LOADED = 1;
    static constexpr uint8_t QUEUED = 2;

    size_t Word(int32_t x, int32_t y) const { return size_t(y) * size_t(nw_) + size_t(x / 64); }
    // The mask bytes of word i of a row.
    int32_t Row_Bytes(int32_t i) const {
        int32_t n = (w_ + 7) / 8 - i * 8;
        return n < 8 ? n : 8;
    }
    uint8_t *Mask_Row(int32_t y) const { return PixMap_Row(mask_, int16_t(mask_.bounds.top + y)); }

    // The open bits of row y: pixels of the seed's value whose mask bit is clear.
    void Load(int32_t y) {
        if (state_[size_t(y)] & LOADED) return;
        state_[size_t(y)] |= LOADED;
        const uint8_t *pixels = PixMap_Row(pix_, int16_t(pix_.bounds.top + y));
        const uint8_t *walls = Mask_Row(y);
        uint64_t *open = &open_[Word(0, y)];
        for (int32_t i = 0; i < nw_; ++i) {
            int32_t n = w_ - i * 64 < 64 ? w_ - i * 64 : 64;
            uint64_t wall = Load_Bytes(walls + i * 8, Row_Bytes(i));
            uint64_t inside = n == 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1;
            uint64_t match = n == 64 ? Match_64(pixels + i * 64, seedval_)
                                     : Match_Bits(pixels + i * 64, n, seedval_);
            open[i] = match & inside & ~(wall ? Mirror_Bytes(wall) : 0);
        }
    }

    // Sets the bits of a word of a row in the n mask bytes at m.
    static void Mark(uint8_t *m, int32_t n, uint64_t bits) {
        if (bits == ~uint64_t(0) && n == 8) {
            std::memcpy(m, &bits, 8);
            return;
        }
        Store_Bytes(m, n, Load_Bytes(m, n) | Mirror_Bytes(bits));
    }

    void Push(int32_t y) {
        if (state_[size_t(y)] & QUEUED) return;
        state_[size_t(y)] |= QUEUED;
        stack_.push_back(y);
    }

    // Fills the whole runs of row y that hold its waiting seeds, sets them in the mask and
    // passes them on to the rows below and above as their seeds, queueing a row when one of
    // them is still open there.
    void Fill_Row(int32_t y) {
        uint64_t *open = &open_[Word(0, y)];
        uint64_t *seeds = &seeds_[Word(0, y)];
        int32_t lo = 0;
        int32_t hi = nw_ - 1;
        while (lo <= hi && !(seeds[lo] & open[lo])) ++lo;
        while (hi >= lo && !(seeds[hi] & open[hi])) --hi;
        if (lo > hi) return;
        // Runs continue across words: the upward pass may carry past hi, the downward below lo.
        bool carry = false;
        int32_t top = lo;
        for (int32_t i = lo; i < nw_ && (i <= hi || carry); ++i) {
            seeds[i] = Reach_Up(seeds[i] & open[i], open[i], carry, carry);
            top = i;
        }
        a_neighbour below = Neighbour(y + 1), above = Neighbour(y - 1);
        uint8_t *mask = Mask_Row(y);
        int32_t first = -1, last = -1;
        uint64_t first_bits = 0, last_bits = 0;
        carry = false;
        // A word's bits are final once the downward pass has left it.
        for (int32_t i = top; i >= 0 && (i >= lo || carry); --i) {
            uint64_t added = Reach_Down(seeds[i] & open[i], open[i], carry);
            seeds[i] = 0;
            carry = added & 1;
            if (!added) continue;
            if (last < 0) {
                last = i;
                last_bits = added;
            }
            first = i;
            first_bits = added;
            open[i] &= ~added;
            Mark(mask + i * 8, Row_Bytes(i), added);
            below.Seed(i, added);
            above.Seed(i, added);
        }
        if (first < 0) return;
        Widen(first * 64 + __builtin_ctzll(first_bits), last * 64 + 63 - __builtin_clzll(last_bits),
              y);
        if (below.waking) Push(y + 1);
        if (above.waking) Push(y - 1);
    }

    // A row next to the one being filled: where its seeds go, and whether one of them is
    // still open there.
    struct a_neighbour {
        uint64_t *seeds = nullptr; // nil outside the area
        const uint64_t *open = nullptr;
        uint64_t waking = 0;
        void Seed(int32_t i, uint64_t bits) {
            if (!seeds) return;
            seeds[i] |= bits;
            waking |= bits & open[i];
        }
    };

    // Row y, loaded.
    a_neighbour Neighbour(int32_t y) {
        if (y < 0 || y >= h_) return a_neighbour{};
        Load(y);
        return a_neighbour{&seeds_[Word(0, y)], &open_[Word(0, y)]};
    }

    void Widen(int32_t x0, int32_t x1, int32_t y) {
        if (x0 < min_x_) min_x_ = x0;
        if (x1 > max_x_) max_x_ = x1;
        if (y < min_y_) min_y_ = y;
        if (y > max_y_) max_y_ = y;
    }

    const PixMap &pix_;
    PixMap &mask_;
    uint8_t seedval_;
    int32_t w_, h_, nw_;
    std::unique_ptr<uint64_t[]> open_; // not yet filled pixels that may be
    std::vector<uint64_t> seeds_;      // where a waiting row was reached
    std::vector<uint8_t> state_;       // LOADED, QUEUED
    std::vector<int32_t> stack_;
    int32_t min_x_ = INT32_MAX, max_x_ = -1, min_y_ = INT32_MAX, max_y_ = -1;
};

} // namespace

void PixMap8_SeedFill(const PixMap &pix, PixMap &mask, int16_t seedx, int16_t seedy, Rect &bbox) {
    if (pix.pixelSize != 8 || mask.pixelSize != 1) Internal_Error();
    // The pixel map must cover the mask's rectangle, or the fill would read outside it.
    if (Rect_Width(pix.bounds) < Rect_Width(mask.bounds) ||
        Rect_Height(pix.bounds) < Rect_Height(mask.bounds))
        Internal_Error();
    const Rect &b = mask.bounds;
    if (seedx < b.left || seedx >= b.right || seedy < b.top || seedy >= b.bottom) Internal_Error();
    bbox = Rect{0, 0, 0, 0};
    int32_t x = seedx - b.left;
    int32_t y = seedy - b.top;
    uint8_t seedval = PixMap_Row(pix, int16_t(pix.bounds.top + y))[x];
    a_seed_fill fill(pix, mask, seedval);
    if (!fill.Allocate()) return;
    fill.Run(x, y);
    bbox = fill.Bounds();
}

} // namespace morvel
