// Gradient fills: every pixel takes one of the gradient's palette indices, ordered dithering
// between neighbouring bands giving the smooth look.
//
// The linear, wavy, circular, spiral and contour kinds reduce each pixel to a key; the band
// formula and the threshold rule are turned once per fill into the keys at which each place of
// the threshold matrix passes into the next band, and rows are coloured many pixels at a time
// by counting the steps their keys have reached. The ridges kind places each pixel by its step
// along a run.
#include "graphics/Draw.h"

#include "graphics/DrawDitherLanes.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "host/HostClock.h"
#include "host/HostDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace morvel {

namespace {

using namespace dither;

// 0 .. m - 1.
inline int32_t MOD_Positive(int32_t n, int32_t m) {
    int32_t r = n % m;
    return r < 0 ? r + m : r;
}

// ---- Echo: a line in exclusive-or on a window showing how far the fill has come ----

struct a_echo_state {
    bool on = false;
    a_gstate saved;
    PenState pen{};
    uint8_t fore_colorx = 0;
    RGB32 fore_color{};
    a_echo_map_proc map = nullptr;
    Point a{0, 0}, b{0, 0}; // the line shown, in window coordinates
    bool shown = false;
    int16_t count = 0;
    uint32_t presented = 0; // tick of the last presentation
};
a_echo_state g_echo;

// The event loop does not run while a gradient is computed, so the echo presents the screen
// itself, at most once a tick.
void Echo_Present(bool now) {
    if (!g_host_display) return;
    uint32_t tick = Host_Ticks();
    if (!now && tick == g_echo.presented) return;
    g_echo.presented = tick;
    Screen_Present();
}

void Echo_Draw() {
    MoveTo(g_echo.a.h, g_echo.a.v);
    LineTo(g_echo.b.h, g_echo.b.v);
}

void Echo_Init(a_window *port, a_echo_map_proc map) {
    Get_GState(g_echo.saved);
    SetPort(port);
    GetPenState(g_echo.pen);
    g_echo.fore_colorx = theShadow->fore_colorx;
    g_echo.fore_color = theShadow->fore_color;
    // Index 255 in exclusive-or turns every index i into 255 - i, and back when drawn again.
    ForeColor(INDEX_COLOR_CODE + 255);
    PenSize(1, 1);
    PenPat(qd.black);
    PenMode(2);
    g_echo.map = map;
    g_echo.shown = false;
    g_echo.count = 0;
    g_echo.on = true;
}

// From a to b in the filled map's coordinates.
void Echo_Line(Point a, Point b) {
    int16_t n = g_echo.count;
    g_echo.count = int16_t((n + 1) % 4);
    if (n != 0) return;
    if (g_echo.shown) Echo_Draw();
    g_echo.map(a, g_echo.a);
    g_echo.map(b, g_echo.b);
    Echo_Draw();
    g_echo.shown = true;
    Echo_Present(false);
}

void Echo_Stop() {
    if (g_echo.shown) Echo_Draw();
    g_echo.shown = false;
    Echo_Present(true);
    SetPenState(g_echo.pen);
    theShadow->fore_colorx = g_echo.fore_colorx;
    theShadow->fore_color = g_echo.fore_color;
    Set_GState(g_echo.saved);
    g_echo.on = false;
}

// ---- Where a fill writes ----

class a_dither_target {
public:
    a_dither_target(PixMap &pix, const PixMap *mask, const Rect &area, bool echo)
        : area(area), echo(echo), mask_left_(mask ? mask->bounds.left : 0) {
        bool full = true; // a mask set over the whole area is no mask
        for (int32_t y = area.top; y < area.bottom; ++y) {
            rows_.push_back(PixMap_Row(pix, int16_t(y)) - pix.bounds.left);
            if (!mask) continue;
            mask_rows_.push_back(PixMap_Row(*mask, int16_t(y)));
            full = full &&
                   Run_End(mask_rows_.back(), area.left - mask_left_, 0, Width(), true) == Width();
        }
        if (full) mask_rows_.clear();
    }

    const Rect area;
    const bool echo;

    int32_t Width() const { return Rect_Width(area); }
    // Pixel x of row y.
    uint8_t &At(int32_t x, int32_t y) const { return rows_[size_t(y - area.top)][x]; }
    bool Inside(int32_t x, int32_t y) const {
        if (mask_rows_.empty()) return true;
        int32_t i = x - mask_left_;
        return (mask_rows_[size_t(y - area.top)][i >> 3] >> (7 - (i & 7))) & 1;
    }
    bool Masked() const { return !mask_rows_.empty(); }
    // The mask bits of pixels x .. x + 7 of row y, all inside the area, the first the highest.
    uint8_t Bits8(int32_t x, int32_t y) const {
        const uint8_t *m = mask_rows_[size_t(y - area.top)];
        const int32_t b = x - mask_left_, k = b >> 3, s = b & 7;
        return s == 0 ? m[k] : uint8_t(m[k] << s | m[k + 1] >> (8 - s));
    }
    void Echo(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
        if (echo) Echo_Line(Point{int16_t(x0), int16_t(y0)}, Point{int16_t(x1), int16_t(y1)});
    }

    // Row by row: colours(y, out) gives every pixel of row y (out[i] for column left + i, with
    // room for whole chunks); the pixels under the mask take them.
    template <typename F> void Each_Row(F &&colours) const {
        std::vector<uint8_t> out(size_t(Chunks(Width()) * LANES));
        for (int32_t y = area.top; y < area.bottom; ++y) {
            colours(y, out.data());
            Put_Row(y, out.data());
            Echo(area.left, y, area.right - 1, y);
        }
    }

private:
    // The pixels of row y under the mask take out[i], a run of set mask bits at a time.
    void Put_Row(int32_t y, const uint8_t *out) const {
        uint8_t *row = &At(area.left, y);
        const int32_t w = Width();
        if (mask_rows_.empty()) {
            std::memcpy(row, out, size_t(w));
            return;
        }
        const uint8_t *m = mask_rows_[size_t(y - area.top)];
        const int32_t b0 = area.left - mask_left_;
        for (int32_t i = 0; i < w;) {
            i = Run_End(m, b0, i, w, false);
            const int32_t run = i;
            i = Run_End(m, b0, i, w, true);
            std::memcpy(row + run, out + run, size_t(i - run));
        }
    }

    // Where the run of mask bits equal to set that starts at pixel i ends, by 64 or 8 bits at a
    // time where they are whole.
    static int32_t Run_End(const uint8_t *m, int32_t b0, int32_t i, int32_t w, bool set) {
        const uint8_t byte = set ? 0xFF : 0;
        while (i < w) {
            const int32_t b = b0 + i;
            if ((b & 7) == 0 && i + 64 <= w) {
                uint64_t word;
                std::memcpy(&word, m + (b >> 3), 8);
                if (word == (set ? ~uint64_t(0) : 0)) {
                    i += 64;
                    continue;
                }
            }
            if ((b & 7) == 0 && i + 8 <= w && m[b >> 3] == byte) {
                i += 8;
                continue;
            }
            if (bool((m[b >> 3] >> (7 - (b & 7))) & 1) != set) break;
            ++i;
        }
        return i;
    }

    int16_t mask_left_;
    std::vector<uint8_t *> rows_;
    std::vector<const uint8_t *> mask_rows_;
};

// ---- Band tables ----

// The colour of band b, counted from the far end when not forward.
struct a_band_colours {
    const a_grad_rec &grad;
    int32_t last;
    bool fwd;
    uint8_t operator()(int32_t b) const { return grad.bands[fwd ? b : last - b]; }
    // Colours by band index 0 .. n; band indices past the last come round to the first.
    std::vector<uint8_t> By_Index(int32_t n) const {
        std::vector<uint8_t> c(size_t(n) + 1);
        for (int32_t b = 0; b <= n; ++b) c[size_t(b)] = (*this)(b % (last + 1));
        return c;
    }
};

// Band starts: start[i] = Interpolate(i, 0, n, lo, hi) for i = 0 .. n.
std::vector<int32_t> Band_Starts(int32_t n, int32_t lo, int32_t hi) {
    std::vector<int32_t> start(size_t(n) + 1);
    for (int32_t i = 0; i <= n; ++i) start[size_t(i)] = lo + i * (hi - lo) / n;
    return start;
}

// The band of value v running from minval to maxval over nb bands: b, the band whose range
// holds v, while 32 x (v - start[b]) < threshold x len[b], else b + 1; values at or beyond the
// ends take the end bands whole.
struct a_value_bands {
    int32_t minval, maxval, nb;
    std::vector<int32_t> start;
    a_value_bands(int32_t minval, int32_t maxval, int32_t nb)
        : minval(minval), maxval(maxval), nb(nb), start(Band_Starts(nb, minval, maxval)) {}
    int32_t operator()(int32_t v, int32_t d) const {
        if (v <= minval) return 0;
        if (v >= maxval) return nb;
        int32_t b = int32_t(int64_t(v - minval) * nb / (maxval - minval));
        int32_t len = start[size_t(b) + 1] - start[size_t(b)];
        return len > 0 && 32 * (v - start[size_t(b)]) < d * len ? b : b + 1;
    }
};

// Calls f with a zero of the narrowest key type that holds keys 0 .. top.
template <typename F> void With_Keys(uint64_t top, F &&f) {
    if (top < 0xFFFF)
        f(uint16_t(0));
    else if (top < 0xFFFFFFFFu)
        f(uint32_t(0));
    else
        f(uint64_t(0));
}

// ---- Linear, wavy and circular ----

// v(x, y) = (x cos) div 16384 - (y sin) div 16384, plus a ripple across the direction. The key
// is v less its least value; per column, and per ripple phase for the wavy kind, the column's
// share of it is kept, so a row's keys are the column's shares plus the row's.
void Dither_Linear(const a_dither_target &t, const a_band_colours &colour, int16_t angle,
                   int16_t wave) {
    const int32_t sn = IntSin(angle), cs = IntCos(angle);
    const Rect &a = t.area;
    auto v_at = [&](int32_t x, int32_t y) { return x * cs / 16384 - y * sn / 16384; };
    int32_t corners[4] = {v_at(a.left, a.top), v_at(a.left, a.bottom), v_at(a.right, a.top),
                          v_at(a.right, a.bottom)};
    const int32_t minval = *std::min_element(corners, corners + 4);
    const int32_t maxval = *std::max_element(corners, corners + 4);
    int32_t ripple[STEPS_PER_CYCLE];
    for (int32_t k = 0; k < STEPS_PER_CYCLE; ++k)
        ripple[k] = wave * IntSin(int16_t(DEGREES_PER_STEP * k)) / 16384;
    const int32_t reach = std::abs(int32_t(wave));
    const int32_t vlo = minval - reach, vhi = maxval + reach;
    const a_value_bands bands(minval, maxval, colour.last);
    const std::vector<uint8_t> colours = colour.By_Index(colour.last);
    const int32_t w = t.Width(), phases = wave ? STEPS_PER_CYCLE : 1;
    // The row's share -(y sin) div 16384 runs between its values at the first and last rows; the
    // columns' shares carry its greatest value, so they are never negative.
    auto row_share = [&](int32_t y) { return -(y * sn / 16384); };
    const int32_t row_hi = std::max(row_share(a.top), row_share(a.bottom - 1));
    const int32_t row_lo = std::min(row_share(a.top), row_share(a.bottom - 1));
    With_Keys(uint64_t(vhi - vlo + row_hi - row_lo), [&](auto zero) {
        using K = decltype(zero);
        const a_band_steps<K> steps = Band_Steps<K>(
            colour.last, colours.data(), vlo, vhi, bands, [&](int32_t v) { return v - vlo; },
            a.left);
        // The column shares by ripple phase; they wrap as keys do, their sums with the row's
        // share being the keys.
        std::vector<a_key_row<K>> cols(size_t(phases), a_key_row<K>{w});
        for (int32_t r = 0; r < phases; ++r) {
            for (int32_t i = 0, x = a.left; i < w; ++i, ++x) {
                int32_t k = x * cs / 16384 - vlo + row_hi;
                if (wave)
                    k += ripple[(MOD_Positive(x * sn / 16384, STEPS_PER_CYCLE) + r) %
                                STEPS_PER_CYCLE];
                cols[size_t(r)].keys[size_t(i)] = K(k);
            }
            cols[size_t(r)].Finish(w, colour.last);
        }
        a_key_row<K> row(w);
        t.Each_Row([&](int32_t y, uint8_t *out) {
            const int32_t share = row_share(y) - row_hi;
            const K row_v = K(share);
            const a_key_row<K> &col =
                cols[size_t(wave ? MOD_Positive(y * cs / 16384, STEPS_PER_CYCLE) : 0)];
            std::fill(row.off.begin(), row.off.end(), row_v);
            for (int32_t c = 0; colour.last > FEW_STEPS && c < row.chunks(); ++c) {
                row.lo[size_t(c)] = K(col.lo[size_t(c)] + share);
                row.hi[size_t(c)] = K(col.hi[size_t(c)] + share);
            }
            row.Colour(steps, y, out, col.keys.data());
        });
    });
}

// n div d for 1 <= d < 2^32 by a multiply with the reciprocal rounded up, exact for n < 2^32.
struct a_divider {
    uint64_t m;
    uint64_t d;
    explicit a_divider(uint64_t divisor) : m(~uint64_t(0) / divisor + 1), d(divisor) {}
    uint64_t Div(uint64_t n) const {
        if (d == 1) return n;
        if (n >> 32) return n / d;
        return uint64_t((static_cast<unsigned __int128>(n) * m) >> 64);
    }
};

// v(x, y) = ((dh^2 + dv^2) mod r^2) x 1000 div r^2: rings of equal steps of squared distance.
// The key is the squared distance within its ring, s = dh^2 + dv^2 less the ring's start; a
// chunk of a row that meets at most two rings takes its keys from the columns' dh^2 at once.
void Dither_Circular(const a_dither_target &t, const a_band_colours &colour, Point center,
                     int16_t radius) {
    const int64_t r = std::max<int16_t>(radius, 10), r2 = r * r;
    const a_divider ring{uint64_t(r2)};
    const a_value_bands bands(0, 1000, colour.last);
    const std::vector<uint8_t> colours = colour.By_Index(colour.last);
    const Rect &a = t.area;
    const int32_t w = t.Width();
    auto square = [](int64_t d) { return d * d; };
    const int64_t far_h = std::max(square(a.left - center.h), square(a.right - 1 - center.h));
    const int64_t far_v = std::max(square(a.top - center.v), square(a.bottom - 1 - center.v));
    With_Keys(uint64_t(far_h + far_v), [&](auto zero) {
        using K = decltype(zero);
        const a_band_steps<K> steps = Band_Steps<K>(
            colour.last, colours.data(), 0, 999, bands,
            [&](int32_t v) { return (v * r2 + 999) / 1000; }, a.left);
        a_key_row<K> col(w), row(w);
        std::vector<bool> wide(size_t(row.chunks())); // chunks meeting more than two rings
        for (int32_t i = 0, x = a.left; i < w; ++i, ++x)
            col.keys[size_t(i)] = K(square(x - center.h));
        col.Pad(w);
        col.Bounds(); // which rings a chunk meets
        t.Each_Row([&](int32_t y, uint8_t *out) {
            const int64_t row_d = square(y - center.v);
            bool own_keys = false;
            for (int32_t c = 0; c < row.chunks(); ++c) {
                const int64_t s_lo = int64_t(col.lo[size_t(c)]) + row_d;
                const int64_t s_hi = int64_t(col.hi[size_t(c)]) + row_d;
                const int64_t base = int64_t(ring.Div(uint64_t(s_lo))) * r2;
                const bool one_ring = s_hi - base < r2, two_rings = s_hi - base < 2 * r2;
                row.off[size_t(c)] = two_rings ? K(row_d - base) : 0;
                row.fold[size_t(c)] = two_rings && !one_ring ? K(r2) : 0;
                row.lo[size_t(c)] = K(one_ring ? s_lo - base : 0);
                row.hi[size_t(c)] = K(one_ring ? s_hi - base : r2 - 1);
                wide[size_t(c)] = !two_rings;
                own_keys = own_keys || !two_rings;
            }
            if (!own_keys) {
                row.Colour(steps, y, out, col.keys.data());
                return;
            }
            // The chunks that meet more than two rings take their keys pixel by pixel, with no
            // offset or fold; the others keep theirs.
            for (int32_t i = 0; i < int32_t(row.keys.size()); ++i) {
                const uint64_t s = uint64_t(col.keys[size_t(i)]);
                row.keys[size_t(i)] =
                    wide[size_t(i / LANES)] ? K((s + uint64_t(row_d)) % uint64_t(r2)) : K(s);
            }
            row.Colour(steps, y, out);
        });
    });
}

// ---- Spiral ----

// The angle SegmentAngle gives for a slope of av * 256 div ah, for every slope its search can
// end at (av div ah <= 57).
struct a_slope_angles {
    static constexpr int32_t N = 58 * 256;
    uint8_t a[N];
    a_slope_angles() {
        int32_t deg = 0;
        for (int32_t s = 0; s < N; ++s) {
            while (s > TanTable[deg]) ++deg;
            a[s] = uint8_t(deg);
        }
    }
};

// SegmentAngle(center, pixel) from the pixel's offsets, with a reciprocal per column offset.
struct a_angle_finder {
    const a_slope_angles &slopes;
    int16_t Angle(int16_t dh, int16_t dv, const a_divider &by_ah) const {
        const int32_t ah = std::abs(int32_t(dh)), av = std::abs(int32_t(dv));
        int16_t a = 90;
        if (dh != 0 && av < 58 * ah) a = slopes.a[by_ah.Div(uint64_t(av) * 256)];
        if (dh < 0) return int16_t(dv < 1 ? 180 - a : 180 + a);
        return int16_t(dv < 1 ? a : 360 - a);
    }
};

// LongSqrt(s) for s > 0 is the one x with x(x - 1) <= s < x(x + 1); x moves little from one
// pixel to the next, so it is walked there from the previous pixel's.
int32_t Walk_Sqrt(int32_t s, int32_t x) {
    if (s <= 0) return s;
    if (x < 1) x = 1;
    // One step without branching, the most it moves between neighbours; then the rest.
    x += int64_t(x) * (x + 1) <= s;
    x -= int64_t(x) * (x - 1) > s;
    while (int64_t(x) * (x + 1) <= s) ++x;
    while (int64_t(x) * (x - 1) > s) --x;
    return x;
}

// The turn of twistf percent of a distance, mod 360, by distance.
struct a_twists {
    std::vector<int16_t> by_dist;
    int16_t twistf;
    a_twists(int16_t twistf, int32_t reach) : by_dist(size_t(reach)), twistf(twistf) {
        for (int32_t d = 0; d < reach; ++d) by_dist[size_t(d)] = int16_t(Turn(d));
    }
    int32_t Turn(int32_t d) const { return MOD_Positive(int32_t(int64_t(d) * twistf / 100), 360); }
    int32_t operator()(int32_t d) const {
        return d >= 0 && d < int32_t(by_dist.size()) ? by_dist[size_t(d)] : Turn(d);
    }
};

// The band by the angle around the centre, the angle turned by twistf percent of the distance;
// the key is that angle, 0 .. 359.
void Dither_Rays(const a_dither_target &t, const a_band_colours &colour, int16_t rpm,
                 int16_t twistf, Point center) {
    const int32_t n = colour.last + 1;
    const std::vector<int32_t> start = Band_Starts(n, 0, 360);
    // Past the last band the circle comes back to band 0, band index n.
    auto band = [&](int32_t v, int32_t d) {
        int32_t b = v * n / 360;
        int32_t len = start[size_t(b) + 1] - start[size_t(b)];
        return len > 0 && 32 * (v - start[size_t(b)]) < d * len ? b : b + 1;
    };
    const std::vector<uint8_t> colours = colour.By_Index(n);
    const Rect &a = t.area;
    const a_band_steps<uint16_t> steps = Band_Steps<uint16_t>(
        n, colours.data(), 0, 359, band, [](int32_t v) { return v; }, a.left);
    static const a_slope_angles slopes;
    const a_angle_finder angles{slopes};
    std::vector<a_divider> by_ah;
    by_ah.reserve(size_t(t.Width()));
    for (int32_t x = a.left; x < a.right; ++x) {
        int32_t ah = std::abs(int32_t(int16_t(x - center.h)));
        by_ah.emplace_back(uint64_t(ah > 0 ? ah : 1));
    }
    // Offsets wrap as 16-bit values and their squares as 32-bit, as in Point2PointDistance.
    int32_t reach_h = 0, reach_v = 0;
    for (int32_t x = a.left; x < a.right; ++x)
        reach_h = std::max(reach_h, std::abs(int32_t(int16_t(x - center.h))));
    for (int32_t y = a.top; y < a.bottom; ++y)
        reach_v = std::max(reach_v, std::abs(int32_t(int16_t(y - center.v))));
    const a_twists twists(twistf, reach_h + reach_v + 2);
    a_key_row<uint16_t> row(t.Width());
    // Each column's distance is walked from the row above's, so the pixels of a row do not wait
    // on each other.
    std::vector<int32_t> dists(size_t(t.Width()));
    t.Each_Row([&](int32_t y, uint8_t *out) {
        const int16_t dv = int16_t(y - center.v);
        for (int32_t i = 0, x = a.left; x < a.right; ++i, ++x) {
            const int16_t dh = int16_t(x - center.h);
            int32_t &dist = dists[size_t(i)];
            dist = Walk_Sqrt(int32_t(uint32_t(dh * dh) + uint32_t(dv * dv)), dist);
            const int32_t v =
                MOD_Positive(angles.Angle(dh, dv, by_ah[size_t(i)]) * rpm, 360) + twists(dist);
            row.keys[size_t(i)] = uint16_t(v >= 360 ? v - 360 : v);
        }
        row.Finish(t.Width(), n);
        row.Colour(steps, y, out);
    });
}

// ---- Ridges ----

// MapDot walked along a run: the band of the pixel run_ix = 0, 1, 2 ... steps into a run of
// run_len steps. Inside the run the band is run_ix x nb div (run_len - 1) with remainder rem,
// kept up to date without dividing; a pixel goes on to the next band when 32 rem > threshold x
// (run_len - 1). A run of one step is the middle band.
class a_run_steps {
public:
    a_run_steps(int32_t nb, int32_t run_len) : nb_(nb), len_(run_len), l_(run_len - 1) {}

    // The band index at this step for the threshold.
    int32_t Band(int16_t threshold) const {
        if (len_ == 1) return nb_ / 2;
        if (ix_ >= len_) return nb_;
        // At the first step nothing is left over, at the run's last the band is the last one.
        return band_ + (32 * rem_ > threshold * l_);
    }
    void Step() {
        ++ix_;
        if (l_ < 1) return;
        rem_ += nb_;
        while (rem_ >= l_) {
            rem_ -= l_;
            ++band_;
        }
    }

private:
    int32_t nb_, len_, l_;
    int32_t ix_ = 0, band_ = 0, rem_ = 0;
};

// line[i], i = 0 .. n: the offset across after i steps along, for a slope of d per n steps.
std::vector<int32_t> Line_Table(int32_t n, int32_t d) {
    std::vector<int32_t> line(size_t(n) + 1);
    int32_t acc = 0, err = n / 2;
    const int32_t step = Sign(int16_t(d)), ad = std::abs(d);
    for (int32_t i = 0; i <= n; ++i) {
        line[size_t(i)] = acc;
        err += ad;
        if (err >= n) {
            acc += step;
            err -= n;
        }
    }
    return line;
}

// Calls run(a, b) for each maximal stretch a .. b - 1 of from .. to - 1 where in(u) holds.
template <typename In, typename Run> void Each_Run(int32_t from, int32_t to, In &&in, Run &&run) {
    bool in_run = false;
    int32_t start = 0;
    for (int32_t u = from; u < to; ++u) {
        const bool now = in(u);
        if (now && !in_run) start = u;
        if (now == in_run) continue;
        in_run = now;
        if (!now) run(start, u);
    }
    if (in_run) run(start, to);
}

// Every straight line across the area at the angle gets the whole gradient from one end of
// each of its runs under the mask to the other. Lines are walked along u (columns, or rows when
// steep) and offset across by line[u]; lines start far enough out that each pixel of the area
// lies on one of them.
void Dither_Ridges(const a_dither_target &t, a_band_colours colour, int16_t angle) {
    int32_t sn = IntSin(angle), cs = IntCos(angle);
    const Rect &a = t.area;
    const bool flat = std::abs(sn) < std::abs(cs);
    if (flat ? cs < 0 : sn > 0) {
        colour.fwd = !colour.fwd;
        sn = -sn;
        cs = -cs;
    }
    // Along u, across w.
    const int32_t u0 = flat ? a.left : a.top, u1 = flat ? a.right : a.bottom;
    const int32_t w0 = flat ? a.top : a.left, w1 = flat ? a.bottom : a.right;
    const int32_t n = u1 - u0;
    const int32_t d = flat ? -(sn * n / std::abs(cs)) : cs * n / std::abs(sn);
    std::vector<int32_t> line = Line_Table(n, d);
    // A line starting d rows out still reaches the area's first row at its far end.
    const int32_t first = d >= 1 ? w0 - d : w0;
    const int32_t last = d >= 0 ? w1 : w1 - (d + 1);
    auto inside = [&](int32_t u, int32_t w) { return flat ? t.Inside(u, w) : t.Inside(w, u); };
    const std::vector<uint8_t> colours = colour.By_Index(colour.last);
    auto paint = [&](int32_t from, int32_t to, int32_t r) {
        a_run_steps steps(colour.last, to - from);
        for (int32_t u = from; u < to; ++u, steps.Step()) {
            int32_t w = line[size_t(u - u0)] + r;
            int32_t x = flat ? u : w, y = flat ? w : u;
            t.At(x, y) = colours[size_t(steps.Band(Threshold(x, y)))];
        }
    };
    // Line r lies within the area's rows along one stretch of u, line[] running one way.
    const auto along = line.begin(), end = line.begin() + n;
    auto stretch = [&](int32_t r) {
        auto before = [&](int32_t w) {
            return std::partition_point(
                       along, end, [&](int32_t l) { return d >= 0 ? l + r < w : l + r >= w; }) -
                   along;
        };
        return d >= 0 ? std::pair(before(w0), before(w1)) : std::pair(before(w1), before(w0));
    };
    for (int32_t r = first; r <= last; ++r) {
        const auto [from, to] = stretch(r);
        if (t.Masked())
            Each_Run(
                u0 + int32_t(from), u0 + int32_t(to),
                [&](int32_t u) { return inside(u, line[size_t(u - u0)] + r); },
                [&](int32_t a, int32_t b) { paint(a, b, r); });
        else if (from < to)
            paint(u0 + int32_t(from), u0 + int32_t(to), r);
        if (flat)
            t.Echo(u0, line[0] + r, u1 - 1, line[size_t(n - 1)] + r);
        else
            t.Echo(line[0] + r, u0, line[size_t(n - 1)] + r, u1 - 1);
    }
}

// ---- Contour ----

// The eight starting distances of a mask byte: 65000 for a set bit, 0 for a clear one.
struct a_mask_values {
    uint16_t by_bits[256][8];
    a_mask_values() {
        for (int32_t b = 0; b < 256; ++b)
            for (int32_t i = 0; i < 8; ++i) by_bits[b][i] = (b >> (7 - i)) & 1 ? 65000 : 0;
    }
};

// Chamfer distances to the nearest pixel outside the mask or the area, in twelfths of a pixel
// (12 an orthogonal step, 17 a diagonal one), from four passes of lines: diagonals down-right,
// diagonals down-left, rows, columns. Each line is walked forward and back, every value lowered
// to the previous one's on the line plus the step, with nothing before either end, so the ends
// of every line count as edges. The lines of a pass share no pixel, so a pass walks all of them
// together, row by row, in the order of the map's memory.
class a_contour {
public:
    a_contour(const a_dither_target &t) : t_(t), w_(Rect_Width(t.area)), h_(Rect_Height(t.area)) {}

    // Temp_Init: false when the work map cannot be had.
    bool Temp_Init() {
        dist_ = new (std::nothrow) uint16_t[size_t(w_) * size_t(h_)]();
        return dist_ != nullptr;
    }
    // Temp_Stop.
    ~a_contour() { delete[] dist_; }

    void Measure() {
        for (int32_t i = 0; i < h_; ++i) Start_Row(i);
        Pass_Along(1, DIAG_TOLERANCE);
        Pass_Along(-1, DIAG_TOLERANCE);
        Pass_Across(SIDE_TOLERANCE);
        Pass_Along(0, SIDE_TOLERANCE);
        deepest_ = Deepest(dist_, w_ * h_);
    }

    // FinishLine for every row: the band by the distance against the deepest distance. The
    // key is the distance itself, a step of the run every SIDE_TOLERANCE.
    void Paint(const a_band_colours &colour) const {
        const int32_t len = deepest_ / SIDE_TOLERANCE;
        a_run_steps steps(colour.last, len);
        std::vector<a_run_steps> by_step;
        for (int32_t ix = 0; ix <= len; ++ix, steps.Step()) by_step.push_back(steps);
        auto band = [&](int32_t ix, int32_t d) { return by_step[size_t(ix)].Band(int16_t(d)); };
        const std::vector<uint8_t> colours = colour.By_Index(colour.last);
        const a_band_steps<uint16_t> bands = Band_Steps<uint16_t>(
            colour.last, colours.data(), 0, len, band,
            [](int32_t ix) { return ix * SIDE_TOLERANCE; }, t_.area.left);
        a_key_row<uint16_t> row(w_);
        t_.Each_Row([&](int32_t y, uint8_t *out) {
            std::memcpy(row.keys.data(), dist_ + (y - t_.area.top) * w_, size_t(w_) * 2);
            row.Finish(w_, colour.last);
            row.Colour(bands, y, out);
        });
    }

private:
    // 65000 under the mask, 0 elsewhere.
    void Start_Row(int32_t i) {
        static const a_mask_values values;
        uint16_t *row = dist_ + size_t(i) * size_t(w_);
        const int32_t y = t_.area.top + i;
        if (!t_.Masked()) {
            std::fill(row, row + w_, uint16_t(65000));
            return;
        }
        int32_t x = 0;
        for (; x + 8 <= w_; x += 8)
            std::memcpy(row + x, values.by_bits[t_.Bits8(t_.area.left + x, y)], 16);
        for (; x < w_; ++x) row[x] = t_.Inside(t_.area.left + x, y) ? 65000 : 0;
    }

    // The lines running down and dx across, forward then back; each row of them takes from the
    // one before, the pixels without a predecessor from 0.
    void Pass_Along(int32_t dx, int32_t tol) {
        for (int32_t i = 0; i < h_; ++i) Lower_Along(i, i - 1, dx, tol);
        for (int32_t i = h_ - 1; i >= 0; --i) Lower_Along(i, i + 1, -dx, tol);
    }

    void Lower_Along(int32_t i, int32_t from, int32_t dx, int32_t tol) {
        uint16_t *row = dist_ + size_t(i) * size_t(w_);
        if (from < 0 || from >= h_) {
            Lower_Row(row, zeros_.data(), w_, uint16_t(tol));
        } else {
            const uint16_t *prev = dist_ + size_t(from) * size_t(w_);
            const int32_t lo = std::max(0, dx), hi = std::min(w_, w_ + dx);
            Lower_Row(row, zeros_.data(), lo, uint16_t(tol));
            Lower_Row(row + lo, prev + lo - dx, hi - lo, uint16_t(tol));
            Lower_Row(row + hi, zeros_.data(), w_ - hi, uint16_t(tol));
        }
        t_.Echo(t_.area.left, t_.area.top + i, t_.area.right - 1, t_.area.top + i);
    }

    // The rows, each forward then back.
    void Pass_Across(int32_t tol) {
        for (bool forward : {true, false})
            for (int32_t i = 0; i < h_; ++i) {
                const int32_t r = forward ? i : h_ - 1 - i;
                Lower_Across(dist_ + size_t(r) * size_t(w_), w_, uint16_t(tol), forward);
                t_.Echo(t_.area.left, t_.area.top + r, t_.area.right - 1, t_.area.top + r);
            }
    }

    const a_dither_target &t_;
    int32_t w_, h_;
    std::vector<uint16_t> zeros_ = std::vector<uint16_t>(size_t(w_));
    uint16_t *dist_ = nullptr;
    int32_t deepest_ = 0;
};

bool Dither_Contour(const a_dither_target &t, const a_band_colours &colour) {
    a_contour contour(t);
    if (!contour.Temp_Init()) return false;
    contour.Measure();
    contour.Paint(colour);
    return true;
}

bool Dither(a_dither_kind kind, const a_dither_target &t, const a_band_colours &colour,
            int16_t twistf, int16_t angle, Point center, int16_t radius) {
    switch (kind) {
    case LINEAR_DITHER:
        Dither_Linear(t, colour, angle, 0);
        return true;
    case WAVY_DITHER:
        Dither_Linear(t, colour, angle, 8);
        return true;
    case CIRCULAR_DITHER:
        Dither_Circular(t, colour, center, radius);
        return true;
    case RIDGES_DITHER:
        Dither_Ridges(t, colour, angle);
        return true;
    case SPIRAL_DITHER:
        Dither_Rays(t, colour, 1, twistf, center);
        return true;
    case CONTOUR_DITHER:
        return Dither_Contour(t, colour);
    }
    Internal_Error();
}

} // namespace

bool Fill_Dither(a_dither_kind kind, PixMap &pix, const PixMap *maskbits, const Rect &maskbbox,
                 a_window *echoport, a_echo_map_proc echomap, bool fwd, const a_grad_rec &grad,
                 int16_t twistf, int16_t angle, Point center, int16_t radius) {
    if (pix.pixelSize != 8 || (maskbits && maskbits->pixelSize != 1)) Internal_Error();
    Rect area;
    SectRect(maskbbox, pix.bounds, area);
    // Pixels outside the mask's own bounds count as clear.
    if (maskbits) SectRect(area, maskbits->bounds, area);
    if ((maskbits && EmptyRect(maskbits->bounds)) || EmptyRect(area)) return true;
    if (grad.nbands < 2 || grad.nbands > 50) Internal_Error();
    const bool echo = echoport && echomap;
    if (echo) Echo_Init(echoport, echomap);
    const a_dither_target target{pix, maskbits, area, echo};
    const a_band_colours colour{grad, grad.nbands - 1, fwd};
    bool done;
    try {
        done = Dither(kind, target, colour, twistf, angle, center, radius);
    } catch (const std::bad_alloc &) {
        done = false; // the band tables: nothing is drawn then
    }
    if (echo) Echo_Stop();
    return done;
}

} // namespace morvel
