// Gradient fills: every pixel takes one of the gradient's palette indices, ordered dithering
// between neighbouring bands giving the smooth look.
//
// The linear, wavy, circular and spiral kinds reduce each pixel to a value whose band and
// dither threshold are looked up in a table built once per fill (the same choice the band
// formula and the threshold rule make pixel by pixel); the ridges and contour kinds place each
// pixel by its step along a run.
#include "graphics/Draw.h"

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
#include <new>
#include <vector>

namespace morvel {

namespace {

// The ordered-dither thresholds, by (x mod 4, y mod 4).
constexpr int16_t DITHER[4][4] = {
    {1, 25, 7, 31}, {17, 9, 23, 15}, {5, 29, 3, 27}, {21, 13, 19, 11}};

inline int16_t Threshold(int32_t x, int32_t y) {
    return DITHER[x & 3][y & 3];
}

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
        for (int32_t y = area.top; y < area.bottom; ++y) {
            rows_.push_back(PixMap_Row(pix, int16_t(y)) - pix.bounds.left);
            if (mask) mask_rows_.push_back(PixMap_Row(*mask, int16_t(y)));
        }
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
    void Echo(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
        if (echo) Echo_Line(Point{int16_t(x0), int16_t(y0)}, Point{int16_t(x1), int16_t(y1)});
    }

    // Row by row: colours(y, out) gives every pixel of row y (out[i] for column left + i); the
    // pixels under the mask take them.
    template <typename F> void Each_Row(F &&colours) const {
        std::vector<uint8_t> out(size_t(Rect_Width(area)));
        for (int32_t y = area.top; y < area.bottom; ++y) {
            colours(y, out.data());
            Put_Row(y, out.data());
            Echo(area.left, y, area.right - 1, y);
        }
    }

private:
    // The pixels of row y under the mask take out[i]; whole mask bytes go at once.
    void Put_Row(int32_t y, const uint8_t *out) const {
        uint8_t *row = &At(area.left, y);
        const int32_t w = Width();
        if (mask_rows_.empty()) {
            std::memcpy(row, out, size_t(w));
            return;
        }
        const uint8_t *m = mask_rows_[size_t(y - area.top)];
        for (int32_t i = 0, b = area.left - mask_left_; i < w; ++i, ++b) {
            if ((b & 7) == 0 && i + 8 <= w && (m[b >> 3] == 0 || m[b >> 3] == 0xFF)) {
                if (m[b >> 3]) std::memcpy(row + i, out + i, 8);
                i += 7;
                b += 7;
            } else if ((m[b >> 3] >> (7 - (b & 7))) & 1) {
                row[i] = out[i];
            }
        }
    }

    int16_t mask_left_;
    std::vector<uint8_t *> rows_;
    std::vector<const uint8_t *> mask_rows_;
};

// The thresholds of row y by x mod 4.
struct a_row_thresholds {
    int16_t d[4];
    explicit a_row_thresholds(int32_t y) {
        for (int32_t i = 0; i < 4; ++i) d[i] = Threshold(i, y);
    }
    int16_t operator()(int32_t x) const { return d[x & 3]; }
};

// ---- Band tables ----

// The two colours a value lies between and the threshold above which the first is taken.
struct a_band_choice {
    uint8_t first;
    uint8_t second;
    uint8_t level;
    uint8_t Pick(int16_t threshold) const { return threshold > level ? first : second; }
};

// The colour of band b, counted from the far end when not forward.
struct a_band_colours {
    const a_grad_rec &grad;
    int32_t last;
    bool fwd;
    uint8_t operator()(int32_t b) const { return grad.bands[fwd ? b : last - b]; }
};

// A pixel a fraction f of the way through band b keeps b while 32 f < threshold: with k =
// 32 x (v - start), it keeps b when k < threshold x len, i.e. when the threshold passes k div
// len. An empty band is always passed.
a_band_choice Choice(int32_t k, int32_t len, uint8_t first, uint8_t second) {
    return a_band_choice{first, second, uint8_t(len > 0 ? k / len : 255)};
}

// Band starts: start[i] = Interpolate(i, 0, n, lo, hi) for i = 0 .. n.
std::vector<int32_t> Band_Starts(int32_t n, int32_t lo, int32_t hi) {
    std::vector<int32_t> start(size_t(n) + 1);
    for (int32_t i = 0; i <= n; ++i) start[size_t(i)] = lo + i * (hi - lo) / n;
    return start;
}

// The choice for every value vmin .. vmax of a value running from minval to maxval over nb
// bands; values at or beyond the ends take the end bands whole.
std::vector<a_band_choice> Value_Table(int32_t vmin, int32_t vmax, int32_t minval, int32_t maxval,
                                       const a_band_colours &colour) {
    const int32_t nb = colour.last;
    std::vector<int32_t> start = Band_Starts(nb, minval, maxval);
    std::vector<a_band_choice> table(size_t(vmax - vmin + 1));
    for (int32_t v = vmin; v <= vmax; ++v) {
        a_band_choice &c = table[size_t(v - vmin)];
        if (v <= minval || v >= maxval) {
            uint8_t end = colour(v <= minval ? 0 : nb);
            c = a_band_choice{end, end, 0};
            continue;
        }
        int32_t b = int32_t(int64_t(v - minval) * nb / (maxval - minval));
        c = Choice(32 * (v - start[size_t(b)]), start[size_t(b) + 1] - start[size_t(b)], colour(b),
                   colour(b + 1));
    }
    return table;
}

// ---- Linear, wavy and circular ----

// v(x, y) = (x cos) div 16384 - (y sin) div 16384, plus a ripple across the direction.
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
    std::vector<a_band_choice> table =
        Value_Table(minval - reach, maxval + reach, minval, maxval, colour);
    // Per column: its share of v and of the ripple index; per row the same.
    std::vector<int32_t> col_v(size_t(Rect_Width(a))), col_w(size_t(Rect_Width(a)));
    for (int32_t x = a.left; x < a.right; ++x) {
        col_v[size_t(x - a.left)] = x * cs / 16384 - (minval - reach);
        col_w[size_t(x - a.left)] = MOD_Positive(x * sn / 16384, STEPS_PER_CYCLE);
    }
    const a_band_choice *tab = table.data();
    t.Each_Row([&](int32_t y, uint8_t *out) {
        const a_row_thresholds thr(y);
        const int32_t row_v = -(y * sn / 16384);
        // This row's ripple by the column's share of the ripple index.
        int32_t shifted[STEPS_PER_CYCLE] = {};
        if (wave) {
            const int32_t row_w = MOD_Positive(y * cs / 16384, STEPS_PER_CYCLE);
            for (int32_t k = 0; k < STEPS_PER_CYCLE; ++k)
                shifted[k] = ripple[(k + row_w) % STEPS_PER_CYCLE];
        }
        for (int32_t i = 0, x = a.left; x < a.right; ++i, ++x) {
            int32_t v = col_v[size_t(i)] + row_v + shifted[col_w[size_t(i)]];
            out[i] = tab[v].Pick(thr(x));
        }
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
void Dither_Circular(const a_dither_target &t, const a_band_colours &colour, Point center,
                     int16_t radius) {
    const int64_t r = std::max<int16_t>(radius, 10);
    const a_divider ring(uint64_t(r * r));
    std::vector<a_band_choice> table = Value_Table(0, 999, 0, 1000, colour);
    const Rect &a = t.area;
    std::vector<int64_t> col_d(size_t(Rect_Width(a)));
    for (int32_t x = a.left; x < a.right; ++x)
        col_d[size_t(x - a.left)] = int64_t(x - center.h) * (x - center.h);
    t.Each_Row([&](int32_t y, uint8_t *out) {
        const a_row_thresholds thr(y);
        const int64_t row_d = int64_t(y - center.v) * (y - center.v);
        for (int32_t i = 0, x = a.left; x < a.right; ++i, ++x) {
            uint64_t s = uint64_t(col_d[size_t(i)] + row_d);
            uint64_t in_ring = s - ring.Div(s) * ring.d;
            out[i] = table[size_t(ring.Div(in_ring * 1000))].Pick(thr(x));
        }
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
    while (int64_t(x) * (x + 1) <= s) ++x;
    while (int64_t(x) * (x - 1) > s) --x;
    return x;
}

// The band by the angle around the centre, the angle turned by twistf percent of the distance.
void Dither_Rays(const a_dither_target &t, const a_band_colours &colour, int16_t rpm,
                 int16_t twistf, Point center) {
    static const a_slope_angles slopes;
    const a_angle_finder angles{slopes};
    const int32_t n = colour.last + 1;
    std::vector<int32_t> start = Band_Starts(n, 0, 360);
    std::vector<a_band_choice> table(360);
    for (int32_t v = 0; v < 360; ++v) {
        int32_t b = v * n / 360; // past the last band the circle comes back to band 0
        table[size_t(v)] =
            Choice(32 * (v - start[size_t(b)]), start[size_t(b) + 1] - start[size_t(b)], colour(b),
                   colour((b + 1) % n));
    }
    const Rect &a = t.area;
    std::vector<a_divider> by_ah;
    by_ah.reserve(size_t(Rect_Width(a)));
    for (int32_t x = a.left; x < a.right; ++x) {
        int32_t ah = std::abs(int32_t(int16_t(x - center.h)));
        by_ah.emplace_back(uint64_t(ah > 0 ? ah : 1));
    }
    int32_t dist = 0;
    t.Each_Row([&](int32_t y, uint8_t *out) {
        const a_row_thresholds thr(y);
        // Offsets wrap as 16-bit values and their squares as 32-bit, as in Point2PointDistance.
        const int16_t dv = int16_t(y - center.v);
        for (int32_t i = 0, x = a.left; x < a.right; ++i, ++x) {
            const int16_t dh = int16_t(x - center.h);
            dist = Walk_Sqrt(int32_t(uint32_t(dh * dh) + uint32_t(dv * dv)), dist);
            const int32_t twist = int32_t(int64_t(dist) * twistf / 100);
            const int32_t v =
                MOD_Positive(angles.Angle(dh, dv, by_ah[size_t(i)]) * rpm + twist, 360);
            out[i] = table[size_t(v)].Pick(thr(x));
        }
    });
}

// ---- Ridges ----

// MapDot walked along a run: the band of the pixel run_ix = 0, 1, 2 ... steps into a run of
// run_len steps. Inside the run the band is run_ix x nb div (run_len - 1) with remainder rem,
// kept up to date without dividing; a pixel goes on to the next band when 32 rem > threshold x
// (run_len - 1). A run of one step is the middle band.
class a_run_steps {
public:
    // The colours a step chooses between, and 32 rem.
    struct a_choice {
        uint8_t first;
        uint8_t second;
        int32_t rem32;
        uint8_t Pick(int16_t threshold, int32_t l) const {
            return rem32 > threshold * l ? second : first;
        }
    };

    a_run_steps(const a_band_colours &colour, int32_t run_len)
        : colour_(colour), len_(run_len), l_(run_len - 1) {}

    int32_t L() const { return l_; }
    a_choice Choice() const {
        const int32_t nb = colour_.last;
        if (len_ == 1 || ix_ <= 0 || ix_ >= len_) {
            uint8_t c = colour_(len_ == 1 ? nb / 2 : ix_ <= 0 ? 0 : nb);
            return a_choice{c, c, 0};
        }
        // At the run's last step the band is the last one and nothing is left over.
        const uint8_t first = colour_(band_);
        return a_choice{first, band_ < nb ? colour_(band_ + 1) : first, 32 * rem_};
    }
    void Step() {
        ++ix_;
        if (l_ < 1) return;
        rem_ += colour_.last;
        while (rem_ >= l_) {
            rem_ -= l_;
            ++band_;
        }
    }

private:
    const a_band_colours &colour_;
    int32_t len_, l_;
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
    auto inside = [&](int32_t u, int32_t w) {
        if (u >= u1 || w < w0 || w >= w1) return false;
        return flat ? t.Inside(u, w) : t.Inside(w, u);
    };
    auto paint = [&](int32_t from, int32_t to, int32_t r) {
        a_run_steps steps(colour, to - from);
        for (int32_t u = from; u < to; ++u, steps.Step()) {
            int32_t w = line[size_t(u - u0)] + r;
            int32_t x = flat ? u : w, y = flat ? w : u;
            t.At(x, y) = steps.Choice().Pick(Threshold(x, y), steps.L());
        }
    };
    for (int32_t r = first; r <= last; ++r) {
        bool in_run = false;
        int32_t run = 0; // where the current run started
        for (int32_t u = u0; u <= u1; ++u) {
            bool in = inside(u, line[size_t(u - u0)] + r);
            if (in && !in_run) run = u;
            if (in == in_run) continue;
            in_run = in;
            if (!in) paint(run, u, r);
        }
        if (flat)
            t.Echo(u0, line[0] + r, u1 - 1, line[size_t(n - 1)] + r);
        else
            t.Echo(line[0] + r, u0, line[size_t(n - 1)] + r, u1 - 1);
    }
}

// ---- Contour ----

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
        for (int32_t i = 0; i < h_; ++i) {
            uint16_t *row = dist_ + size_t(i) * size_t(w_);
            for (int32_t x = 0; x < w_; ++x)
                row[x] = t_.Inside(t_.area.left + x, t_.area.top + i) ? 65000 : 0;
        }
        Pass(1, 1, DIAG_TOLERANCE);
        Pass(-1, 1, DIAG_TOLERANCE);
        Pass(1, 0, SIDE_TOLERANCE);
        Pass(0, 1, SIDE_TOLERANCE);
        deepest_ = *std::max_element(dist_, dist_ + size_t(w_) * size_t(h_));
    }

    // FinishLine for every row: the band by the distance against the deepest distance.
    void Paint(const a_band_colours &colour) const {
        a_run_steps steps(colour, deepest_ / SIDE_TOLERANCE);
        std::vector<a_run_steps::a_choice> by_step;
        for (int32_t ix = 0; ix <= deepest_ / SIDE_TOLERANCE; ++ix, steps.Step())
            by_step.push_back(steps.Choice());
        t_.Each_Row([&](int32_t y, uint8_t *out) {
            const a_row_thresholds thr(y);
            const uint16_t *d = dist_ + (y - t_.area.top) * w_;
            for (int32_t i = 0, x = t_.area.left; i < w_; ++i, ++x)
                out[i] = by_step[d[i] / SIDE_TOLERANCE].Pick(thr(x), steps.L());
        });
    }

private:
    // The lines of direction (dx, dy), forward then back.
    void Pass(int32_t dx, int32_t dy, int32_t tol) {
        for (int32_t i = 0; i < h_; ++i) ScanLine(i, dx, dy, tol);
        for (int32_t i = h_ - 1; i >= 0; --i) ScanLine(i, -dx, -dy, tol);
    }

    // Row i of every line, each pixel lowered to its predecessor (x - dx, i - dy) plus tol; a
    // pixel without one starts a line and is lowered to tol.
    void ScanLine(int32_t i, int32_t dx, int32_t dy, int32_t tol) {
        uint16_t *row = dist_ + size_t(i) * size_t(w_);
        auto lower = [tol](uint16_t &v, int32_t prev) {
            if (prev + tol < v) v = uint16_t(prev + tol);
        };
        if (dy == 0) {
            int32_t prev = 0;
            for (int32_t k = 0; k < w_; ++k) {
                uint16_t &v = row[dx > 0 ? k : w_ - 1 - k];
                lower(v, prev);
                prev = v;
            }
        } else if (i - dy < 0 || i - dy >= h_) {
            for (int32_t x = 0; x < w_; ++x) lower(row[x], 0);
        } else {
            const uint16_t *prev = dist_ + size_t(i - dy) * size_t(w_);
            const int32_t lo = std::max(0, dx), hi = std::min(w_, w_ + dx);
            for (int32_t x = 0; x < lo; ++x) lower(row[x], 0);
            for (int32_t x = lo; x < hi; ++x) lower(row[x], prev[x - dx]);
            for (int32_t x = hi; x < w_; ++x) lower(row[x], 0);
        }
        t_.Echo(t_.area.left, t_.area.top + i, t_.area.right - 1, t_.area.top + i);
    }

    const a_dither_target &t_;
    int32_t w_, h_;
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
