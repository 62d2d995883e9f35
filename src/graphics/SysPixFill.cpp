// The seed fill. Each row's fillable pixels are found once, as bits of 64-bit words (column x
// at bit x % 64 of word x / 64), comparing 16 or 32 pixels at a time; runs are then found, filled
// and passed on to the rows next to them with word operations, so a wide run costs a few operations
// per 64 pixels. Rows wait on a stack with the seed bits they were reached by; the stack holds
// each row at most once, so it never needs more than one entry a row however the area winds.
#include "graphics/SysPix.h"

#include "graphics/Asm32.h"
#include "graphics/Fatal.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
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

// The n (1 .. 8) bytes at p as a little-endian word.
uint64_t Load_Bytes(const uint8_t *p, int32_t n) {
    uint64_t x = 0;
    if (n == 8) {
        std::memcpy(&x, p, 8);
        return x;
    }
    for (int32_t j = 0; j < n; ++j) x |= uint64_t(p[j]) << (8 * j);
    return x;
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

// Bit x % 64 of word x / 64 of out set where p[x] == v, for the w pixels of a row; the bits
// past w are clear.
void Match_Row_Words(const uint8_t *p, int32_t w, uint8_t v, uint64_t *out) {
    int32_t i = 0;
    for (; i < w / 64; ++i) out[i] = Match_Bits(p + 64 * i, 64, v);
    if (w % 64) out[i] = Match_Bits(p + 64 * i, w % 64, v);
}

#if defined(__x86_64__)
// Match_Row_Words 32 pixels a step, on processors that can.
__attribute__((target("avx2"))) void Match_Row_Avx2(const uint8_t *p, int32_t w, uint8_t v,
                                                    uint64_t *out) {
    const __m256i vv = _mm256_set1_epi8(char(v));
    int32_t i = 0;
    for (; i < w / 64; ++i) {
        const __m256i *q = reinterpret_cast<const __m256i *>(p + 64 * i);
        uint32_t lo = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(q), vv)));
        uint32_t hi =
            uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(q + 1), vv)));
        out[i] = uint64_t(lo) | uint64_t(hi) << 32;
    }
    if (w % 64) out[i] = Match_Bits(p + 64 * i, w % 64, v);
}
const bool HAVE_AVX2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif

void Match_Row(const uint8_t *p, int32_t w, uint8_t v, uint64_t *out) {
#if defined(__x86_64__)
    if (HAVE_AVX2) return Match_Row_Avx2(p, w, v, out);
#endif
    Match_Row_Words(p, w, v, out);
}

// Calls f(i, bits) for each word i holding columns a..b-1 (a < b) with those columns' bits.
template <typename F> void For_Words(int32_t a, int32_t b, F f) {
    int32_t ia = a / 64, ib = (b - 1) / 64;
    uint64_t first = ~uint64_t(0) << (a % 64), last = ~uint64_t(0) >> (63 - (b - 1) % 64);
    if (ia == ib) {
        f(ia, first & last);
        return;
    }
    f(ia, first);
    for (int32_t i = ia + 1; i < ib; ++i) f(i, ~uint64_t(0));
    f(ib, last);
}

class a_seed_fill {
public:
    a_seed_fill(const PixMap &pix, PixMap &mask, uint8_t seedval)
        : pix_(pix), mask_(mask), seedval_(seedval), w_(Rect_Width(mask.bounds)),
          h_(Rect_Height(mask.bounds)), nw_((w_ + 63) / 64) {}

    // False when the working rows could not be had.
    bool Allocate() {
        // One row more: the edge row beyond the area.
        size_t words = size_t(nw_) * size_t(h_ + 1);
        try {
            // A row's words are set when it is loaded, before they are read.
            open_.reset(new uint64_t[words]);
            seeds_.reset(new uint64_t[words]);
            std::fill_n(&open_[Word(0, h_)], nw_, 0);
            std::fill_n(&seeds_[Word(0, h_)], nw_, 0);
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
        uint64_t *open = &open_[Word(0, y)];
        std::fill_n(&seeds_[Word(0, y)], nw_, 0);
        Match_Row(PixMap_Row(pix_, int16_t(pix_.bounds.top + y)), w_, seedval_, open);
        const uint8_t *walls = Mask_Row(y);
        auto remove = [&](int32_t i, uint64_t wall) {
            if (wall) open[i] &= ~Mirror_Bytes(wall);
        };
        for (int32_t i = 0; i < nw_ - 1; ++i) remove(i, Load_Bytes(walls + i * 8, 8));
        remove(nw_ - 1, Load_Bytes(walls + (nw_ - 1) * 8, Row_Bytes(nw_ - 1)));
    }

    void Push(int32_t y) {
        if (state_[size_t(y)] & QUEUED) return;
        state_[size_t(y)] |= QUEUED;
        stack_.push_back(y);
    }

    // Fills the whole runs of row y that hold its waiting seeds.
    void Fill_Row(int32_t y) {
        uint64_t *open = &open_[Word(0, y)];
        const uint64_t *seeds = &seeds_[Word(0, y)];
        // Seeds left where their pixels are filled are never open again, so they need no
        // clearing. A run takes the seeds up to its end with it; its last word may hold more.
        for (int32_t i = 0; i < nw_;) {
            uint64_t hit = seeds[i] & open[i];
            if (!hit) {
                ++i;
                continue;
            }
            int32_t x = i * 64 + __builtin_ctzll(hit);
            int32_t end = Run_End(open, x);
            Fill_Run(y, Run_Start(open, x), end);
            i = (end - 1) / 64;
        }
    }

    // The first column of the run of open bits holding column x.
    static int32_t Run_Start(const uint64_t *open, int32_t x) {
        int32_t i = x / 64;
        uint64_t gaps = ~open[i] & ((uint64_t(1) << (x % 64)) - 1);
        while (!gaps) {
            if (i == 0) return 0;
            gaps = ~open[--i];
        }
        return i * 64 + 64 - __builtin_clzll(gaps);
    }

    // The column after the run of open bits holding column x.
    int32_t Run_End(const uint64_t *open, int32_t x) const {
        int32_t i = x / 64;
        uint64_t gaps = ~open[i] & (~uint64_t(0) << (x % 64));
        while (!gaps) {
            if (++i == nw_) return w_;
            gaps = ~open[i];
        }
        return i * 64 + __builtin_ctzll(gaps);
    }

    // Fills columns a..b-1 of row y and seeds the rows next to it there, queueing each that
    // has open pixels among them.
    void Fill_Run(int32_t y, int32_t a, int32_t b) {
        Asm32_Set_Bits(Mask_Row(y), a, b);
        Widen(a, b - 1, y);
        uint64_t *open = Open(y);
        const uint64_t *open_below = Open(y + 1), *open_above = Open(y - 1);
        uint64_t *below = Seeds(y + 1), *above = Seeds(y - 1);
        uint64_t woken_below = 0, woken_above = 0;
        For_Words(a, b, [&](int32_t i, uint64_t bits) {
            open[i] &= ~bits;
            below[i] |= bits & open_below[i];
            above[i] |= bits & open_above[i];
            woken_below |= bits & open_below[i];
            woken_above |= bits & open_above[i];
        });
        if (woken_below) Push(y + 1);
        if (woken_above) Push(y - 1);
    }

    // The words of row y, loaded; the rows beyond the area are an edge row with nothing open.
    uint64_t *Open(int32_t y) {
        if (y < 0 || y >= h_) return &open_[Word(0, h_)];
        Load(y);
        return &open_[Word(0, y)];
    }
    uint64_t *Seeds(int32_t y) { return &seeds_[Word(0, y < 0 || y >= h_ ? h_ : y)]; }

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
    std::unique_ptr<uint64_t[]> open_;  // not yet filled pixels that may be
    std::unique_ptr<uint64_t[]> seeds_; // where a waiting row was reached
    std::vector<uint8_t> state_;        // LOADED, QUEUED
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
