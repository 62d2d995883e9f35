#include "graphics/SysRgn.h"

#include "graphics/Asm32.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/SysPix.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

namespace morvel {

a_rgn_builder::a_rgn_builder(a_region_rec &out) : out_(out) {
    out_.bands.clear();
    out_.spans.clear();
}

void a_rgn_builder::Add(int32_t top, int32_t bottom, const a_rgn_span *spans, int32_t n) {
    if (n <= 0 || top >= bottom) return;
    if (!out_.bands.empty()) {
        a_rgn_band &last = out_.bands.back();
        if (top < last.bottom) Internal_Error();
        if (last.bottom == top && last.count == n &&
            std::memcmp(&out_.spans[size_t(last.first)], spans, size_t(n) * 4) == 0) {
            last.bottom = int16_t(bottom);
            return;
        }
    }
    out_.bands.push_back(a_rgn_band{int16_t(top), int16_t(bottom), int32_t(out_.spans.size()), n});
    out_.spans.insert(out_.spans.end(), spans, spans + n);
}

bool a_rgn_builder::Finish() {
    Rect &b = out_.bbox;
    if (out_.bands.empty()) {
        b = Rect{0, 0, 0, 0};
        return true;
    }
    int32_t left = 32767, right = -32768;
    for (const a_rgn_band &band : out_.bands) {
        left = std::min<int32_t>(left, out_.spans[size_t(band.first)].left);
        right = std::max<int32_t>(right, out_.spans[size_t(band.first + band.count - 1)].right);
    }
    int32_t top = out_.bands.front().top, bottom = out_.bands.back().bottom;
    b = Rect{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
    return right - left < RGN_MAX_EXTENT && bottom - top < RGN_MAX_EXTENT;
}

namespace {

constexpr int32_t Y_END = 1 << 20; // beyond every 16-bit row

// Appends [left, right) after spans that all lie left of it, joining it to the last on contact.
void Push_Span(std::vector<a_rgn_span> &out, int32_t left, int32_t right) {
    if (left >= right) return;
    if (!out.empty() && out.back().right >= left) {
        out.back().right = int16_t(std::max<int32_t>(out.back().right, right));
        return;
    }
    out.push_back(a_rgn_span{int16_t(left), int16_t(right)});
}

void Union_Spans(const a_rgn_span *a, int32_t na, const a_rgn_span *b, int32_t nb,
                 std::vector<a_rgn_span> &out) {
    int32_t i = 0, j = 0;
    while (i < na || j < nb) {
        const a_rgn_span &s = (j >= nb || (i < na && a[i].left <= b[j].left)) ? a[i++] : b[j++];
        Push_Span(out, s.left, s.right);
    }
}

void Sect_Spans(const a_rgn_span *a, int32_t na, const a_rgn_span *b, int32_t nb,
                std::vector<a_rgn_span> &out) {
    int32_t i = 0, j = 0;
    while (i < na && j < nb) {
        int32_t lo = std::max(a[i].left, b[j].left), hi = std::min(a[i].right, b[j].right);
        if (lo < hi) out.push_back(a_rgn_span{int16_t(lo), int16_t(hi)});
        if (a[i].right < b[j].right)
            ++i;
        else
            ++j;
    }
}

void Diff_Spans(const a_rgn_span *a, int32_t na, const a_rgn_span *b, int32_t nb,
                std::vector<a_rgn_span> &out) {
    int32_t j = 0;
    for (int32_t i = 0; i < na; ++i) {
        int32_t cur = a[i].left, end = a[i].right;
        while (j < nb && b[j].right <= cur) ++j;
        // b[k] for k >= j may reach into the next span of a, so j stays put here.
        for (int32_t k = j; k < nb && b[k].left < end && cur < end; ++k) {
            if (b[k].left > cur) out.push_back(a_rgn_span{int16_t(cur), b[k].left});
            cur = b[k].right;
        }
        if (cur < end) out.push_back(a_rgn_span{int16_t(cur), int16_t(end)});
    }
}

void Combine_Spans(a_rgn_op op, const a_rgn_span *a, int32_t na, const a_rgn_span *b, int32_t nb,
                   std::vector<a_rgn_span> &out) {
    switch (op) {
    case RGN_SECT:
        Sect_Spans(a, na, b, nb, out);
        break;
    case RGN_UNION:
        Union_Spans(a, na, b, nb, out);
        break;
    case RGN_DIFF:
        Diff_Spans(a, na, b, nb, out);
        break;
    }
}

// Where one input stands during the sweep: the first band not yet passed.
struct a_sweep_side {
    const a_region_rec &r;
    size_t i = 0;

    bool Done() const { return i >= r.bands.size(); }
    const a_rgn_band &Band() const { return r.bands[i]; }
    void Skip_To(int32_t y) {
        while (!Done() && Band().bottom <= y) ++i;
    }
    bool Covers(int32_t y) const { return !Done() && Band().top <= y; }
    // The next row at which this side changes.
    int32_t Next_Edge(int32_t y) const {
        if (Done()) return Y_END;
        return Covers(y) ? Band().bottom : Band().top;
    }
};

// Sweeps a and b top to bottom and hands sink(top, bottom, spans, n) every run of rows over
// which a op b is constant and not empty.
template <typename Sink>
void Sweep(const a_region_rec &a, const a_region_rec &b, a_rgn_op op, Sink &&sink) {
    a_sweep_side sa{a}, sb{b};
    std::vector<a_rgn_span> out;
    int32_t y = -Y_END;
    for (;;) {
        sa.Skip_To(y);
        sb.Skip_To(y);
        if (sa.Done() && (op != RGN_UNION || sb.Done())) return;
        if (op == RGN_SECT && sb.Done()) return;
        bool in_a = sa.Covers(y), in_b = sb.Covers(y);
        // Rows where the result must be empty are skipped without looking at any span.
        bool skip = op == RGN_UNION ? !in_a && !in_b : op == RGN_SECT ? !in_a || !in_b : !in_a;
        if (skip) {
            int32_t next = op == RGN_UNION ? std::min(sa.Next_Edge(y), sb.Next_Edge(y))
                           : op == RGN_SECT
                               ? std::max(in_a ? y : sa.Band().top, in_b ? y : sb.Band().top)
                               : sa.Band().top;
            y = next;
            continue;
        }
        int32_t next = std::min(sa.Next_Edge(y), sb.Next_Edge(y));
        const a_rgn_span *pa = in_a ? &a.spans[size_t(sa.Band().first)] : nullptr;
        const a_rgn_span *pb = in_b ? &b.spans[size_t(sb.Band().first)] : nullptr;
        out.clear();
        Combine_Spans(op, pa, in_a ? sa.Band().count : 0, pb, in_b ? sb.Band().count : 0, out);
        if (!out.empty()) sink(y, next, out.data(), int32_t(out.size()));
        y = next;
    }
}

void Set_Rect(a_region_rec &r, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    a_rgn_builder builder(r);
    a_rgn_span span{int16_t(left), int16_t(right)};
    if (left < right) builder.Add(top, bottom, &span, 1);
    builder.Finish();
}

// Clips spans (sorted, disjoint) to columns [left, right) in place; returns the new start and
// sets n to the count that remains.
a_rgn_span *Clip_Spans(a_rgn_span *spans, int32_t &n, int16_t left, int16_t right) {
    int32_t first = 0, last = n;
    while (first < last && spans[first].right <= left) ++first;
    while (last > first && spans[last - 1].left >= right) --last;
    n = last - first;
    if (n > 0) {
        spans[first].left = std::max(spans[first].left, left);
        spans[last - 1].right = std::min(spans[last - 1].right, right);
    }
    return spans + first;
}

} // namespace

bool Rgn_Combine(const a_region_rec &a, const a_region_rec &b, a_rgn_op op, a_region_rec &dst) {
    try {
        a_region_rec out;
        a_rgn_builder builder(out);
        Sweep(a, b, op, [&](int32_t top, int32_t bottom, a_rgn_span *s, int32_t n) {
            builder.Add(top, bottom, s, n);
        });
        if (!builder.Finish()) return false;
        dst = std::move(out);
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

void Rgn_Walk_Bands(RgnHandle rgn, RgnHandle clip, const Rect &limit, a_rgn_band_proc proc,
                    void *ctx) {
    if (!rgn || limit.left >= limit.right || limit.top >= limit.bottom) return;
    a_region_rec window;
    Set_Rect(window, limit.left, limit.top, limit.right, limit.bottom);
    auto clipped = [&](int32_t top, int32_t bottom, a_rgn_span *s, int32_t n) {
        // The sweep hands out its own scratch spans, so they may be clipped in place.
        a_rgn_span *spans = Clip_Spans(s, n, limit.left, limit.right);
        top = std::max<int32_t>(top, limit.top);
        bottom = std::min<int32_t>(bottom, limit.bottom);
        if (n > 0 && top < bottom) proc(ctx, int16_t(top), int16_t(bottom), spans, n);
    };
    Sweep(*rgn, clip ? *clip : window, RGN_SECT, clipped);
}

bool Rgn_Contains(RgnHandle rgn, int16_t h, int16_t v) {
    if (!rgn) return false;
    auto band = std::upper_bound(rgn->bands.begin(), rgn->bands.end(), v,
                                 [](int16_t y, const a_rgn_band &b) { return y < b.bottom; });
    if (band == rgn->bands.end() || band->top > v) return false;
    const a_rgn_span *first = &rgn->spans[size_t(band->first)];
    const a_rgn_span *last = first + band->count;
    const a_rgn_span *span = std::upper_bound(
        first, last, h, [](int16_t x, const a_rgn_span &s) { return x < s.right; });
    return span != last && span->left <= h;
}

void Rgn_GetBounds(RgnHandle r, Rect &bbox) {
    if (!r || r->bands.empty()) {
        bbox = Rect{0, 0, 0, 0};
        return;
    }
    bbox = r->bbox;
    if (int32_t(bbox.right) - bbox.left >= RGN_MAX_EXTENT ||
        int32_t(bbox.bottom) - bbox.top >= RGN_MAX_EXTENT)
        Internal_Error();
}

bool Is_Rgn_Rectangular(RgnHandle rgn) {
    return !rgn || rgn->spans.size() <= 1;
}

void Rgn_Scale(const a_ratio &factor, RgnHandle rgnA, RgnHandle rgnB) {
    if (factor.num == factor.den) {
        CopyRgn(rgnA, rgnB);
        return;
    }
    auto scale = [&factor](int32_t c) { return c * factor.num / factor.den; };
    // Scaling keeps the order of edges, so the scaled box bounds every scaled edge.
    const Rect &b = rgnA->bbox;
    for (int32_t c : {scale(b.left), scale(b.top), scale(b.right), scale(b.bottom)})
        if (c < -32768 || c > 32767) Internal_Error();
    try {
        a_region_rec out;
        a_rgn_builder builder(out);
        std::vector<a_rgn_span> row;
        for (const a_rgn_band &band : rgnA->bands) {
            row.clear();
            for (int32_t i = 0; i < band.count; ++i) {
                const a_rgn_span &s = rgnA->spans[size_t(band.first + i)];
                Push_Span(row, scale(s.left), scale(s.right));
            }
            builder.Add(scale(band.top), scale(band.bottom), row.data(), int32_t(row.size()));
        }
        if (!builder.Finish()) Internal_Error();
        *rgnB = std::move(out);
    } catch (const std::bad_alloc &) {
        SetEmptyRgn(rgnB);
        Out_Of_Memory(int32_t(rgnA->spans.size() * sizeof(a_rgn_span)));
    }
}

void Rgn_To_PixMap1(RgnHandle rgn, PixMap &mask) {
    Rect bounds;
    Rgn_GetBounds(rgn, bounds);
    mask = New_PixMap(bounds, 1, nullptr);
    if (!mask.baseAddr) return;
    size_t stride = size_t(mask.rowBytes & 0x3FFF);
    for (const a_rgn_band &band : rgn->bands) {
        // One row of the band is set bit by bit; the band's other rows are copies of it.
        uint8_t *first = PixMap_Row(mask, band.top);
        for (int32_t i = 0; i < band.count; ++i) {
            const a_rgn_span &s = rgn->spans[size_t(band.first + i)];
            Asm32_Set_Bits(first, s.left - bounds.left, s.right - bounds.left);
        }
        for (int16_t y = int16_t(band.top + 1); y < band.bottom; ++y)
            std::memcpy(PixMap_Row(mask, y), first, stride);
    }
}

namespace {

// floor(sqrt(n)) in integers.
uint64_t Isqrt64(uint64_t n) {
    uint64_t root = 0, bit = uint64_t(1) << 62;
    while (bit > n) bit >>= 2;
    while (bit) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return root;
}

int64_t Floor_Div(int64_t n, int64_t d) {
    int64_t q = n / d;
    return (n % d != 0 && (n < 0) != (d < 0)) ? q - 1 : q;
}

// A non-horizontal polygon edge, oriented downwards, from row y0 to row y1 (exclusive).
// Crossing row y at its centre, the edge's first pixel to the right is ceil(N / den) with
// N = n0 + (y - y0) * step: the centre of that pixel is the first at or right of the edge.
struct a_poly_edge {
    int32_t y0, y1;
    int64_t n0, step;
    int32_t den;
    int8_t dir; // +1 when the contour runs down this edge, -1 when it runs up
};

// An edge being crossed: N / den kept as x + r / den, stepped without dividing.
struct a_active_edge {
    int32_t y1, x, r, qs, rs, den;
    int8_t dir;

    explicit a_active_edge(const a_poly_edge &e) : y1(e.y1), den(e.den), dir(e.dir) {
        int64_t q = Floor_Div(e.n0, e.den), qstep = Floor_Div(e.step, e.den);
        x = int32_t(q);
        r = int32_t(e.n0 - q * e.den);
        qs = int32_t(qstep);
        rs = int32_t(e.step - qstep * e.den);
    }
    // The crossing of the current row; moves on to the next.
    int32_t Step() {
        int32_t crossing = x + (r > 0);
        x += qs;
        r += rs;
        if (r >= den) {
            r -= den;
            ++x;
        }
        return crossing;
    }
};

struct a_crossing {
    int32_t x;
    int8_t dir;
};

template <typename P> int32_t Px(const P &p) {
    if constexpr (std::is_same_v<P, POINT>)
        return p.x;
    else
        return p.h;
}
template <typename P> int32_t Py(const P &p) {
    if constexpr (std::is_same_v<P, POINT>)
        return p.y;
    else
        return p.v;
}

template <typename P> void Add_Edge(std::vector<a_poly_edge> &edges, const P &from, const P &to) {
    int32_t xa = Px(from), ya = Py(from), xb = Px(to), yb = Py(to);
    if (ya == yb) return;
    int8_t dir = 1;
    if (ya > yb) {
        std::swap(xa, xb);
        std::swap(ya, yb);
        dir = -1;
    }
    int64_t dx = xb - xa, dy = yb - ya;
    edges.push_back(a_poly_edge{ya, yb, 2 * xa * dy + dx - dy, 2 * dx, int32_t(2 * dy), dir});
}

// The spans of one row from its crossings sorted left to right.
void Row_Spans(const std::vector<a_crossing> &crossings, a_fill_rule rule,
               std::vector<a_rgn_span> &row) {
    auto inside = [rule](int32_t w) { return rule == EVEN_ODD_RULE ? (w & 1) != 0 : w != 0; };
    int32_t winding = 0, start = 0;
    for (const a_crossing &c : crossings) {
        bool was_in = inside(winding);
        winding += c.dir;
        if (!was_in && inside(winding)) start = c.x;
        if (was_in && !inside(winding)) Push_Span(row, start, c.x);
    }
}

// Scan-converts the edges row by row, sampling each row at its centre.
bool Fill_Edges(a_region_rec &out, const std::vector<a_poly_edge> &edges, a_fill_rule rule) {
    a_rgn_builder builder(out);
    if (edges.empty()) return builder.Finish();
    // Edges in order of their first row: 16-bit rows and indices packed into one sort key.
    std::vector<uint64_t> order;
    order.reserve(edges.size());
    int32_t ybottom = INT32_MIN;
    for (size_t i = 0; i < edges.size(); ++i) {
        order.push_back(uint64_t(edges[i].y0 + 32768) << 32 | i);
        ybottom = std::max(ybottom, edges[i].y1);
    }
    std::sort(order.begin(), order.end());
    std::vector<a_active_edge> active;
    std::vector<a_crossing> crossings;
    std::vector<a_rgn_span> row;
    size_t next = 0;
    for (int32_t y = edges[order[0] & 0xFFFFFFFF].y0; y < ybottom; ++y) {
        std::erase_if(active, [y](const a_active_edge &e) { return e.y1 <= y; });
        for (; next < order.size() && edges[order[next] & 0xFFFFFFFF].y0 == y; ++next)
            active.emplace_back(edges[order[next] & 0xFFFFFFFF]);
        crossings.clear();
        for (a_active_edge &e : active) crossings.push_back(a_crossing{e.Step(), e.dir});
        std::sort(crossings.begin(), crossings.end(),
                  [](const a_crossing &a, const a_crossing &b) { return a.x < b.x; });
        row.clear();
        Row_Spans(crossings, rule, row);
        builder.Add(y, y + 1, row.data(), int32_t(row.size()));
    }
    return builder.Finish();
}

// The points must lie in 16-bit coordinates and span less than RGN_MAX_EXTENT.
template <typename P> bool Fits_Extent(const P *points, int32_t n) {
    if (n <= 0) return true;
    int32_t xmin = Px(points[0]), xmax = xmin, ymin = Py(points[0]), ymax = ymin;
    for (int32_t i = 1; i < n; ++i) {
        xmin = std::min(xmin, Px(points[i]));
        xmax = std::max(xmax, Px(points[i]));
        ymin = std::min(ymin, Py(points[i]));
        ymax = std::max(ymax, Py(points[i]));
    }
    return xmin >= -32768 && xmax <= 32767 && ymin >= -32768 && ymax <= 32767 &&
           xmax - xmin < RGN_MAX_EXTENT && ymax - ymin < RGN_MAX_EXTENT;
}

template <typename P>
bool Contours_Rgn(a_region_rec &rgn, const P *points, const int32_t *counts, int32_t ncontours,
                  a_fill_rule rule) {
    int32_t total = 0;
    for (int32_t c = 0; c < ncontours; ++c) total += counts[c];
    if (!Fits_Extent(points, total)) return false;
    try {
        std::vector<a_poly_edge> edges;
        edges.reserve(size_t(total));
        const P *contour = points;
        for (int32_t c = 0; c < ncontours; contour += counts[c++]) {
            for (int32_t i = 1; i < counts[c]; ++i) Add_Edge(edges, contour[i - 1], contour[i]);
            if (counts[c] > 0) Add_Edge(edges, contour[counts[c] - 1], contour[0]);
        }
        a_region_rec out;
        if (!Fill_Edges(out, edges, rule)) return false;
        rgn = std::move(out);
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

template <typename P> bool Is_Bad(const P *points, int32_t npoints) {
    if (npoints <= 2) return true;
    bool same_h = true, same_v = true;
    for (int32_t i = 1; i < npoints; ++i) {
        same_h = same_h && Px(points[i]) == Px(points[0]);
        same_v = same_v && Py(points[i]) == Py(points[0]);
    }
    return same_h || same_v;
}

// The rows of Oval_Row without a square root each: from the top row to the middle the half-width
// t only grows, so it is stepped up (two at a time, keeping its parity) while the next value still
// passes; the lower half mirrors the upper.
void Oval_Rows(a_region_rec &out, int32_t left, int32_t top, int64_t w, int64_t h) {
    a_rgn_builder builder(out);
    if (w <= 0 || h <= 0) {
        builder.Finish();
        return;
    }
    std::vector<a_rgn_span> rows(static_cast<size_t>(h));
    int64_t cx = 2 * int64_t(left) + w - 1, t = ((w + 1) & 1) - 2;
    for (int64_t i = 0; i < (h + 1) / 2; ++i) {
        int64_t dy = 2 * i + 1 - h, limit = w * w * (h * h - dy * dy);
        while ((t + 2) * (t + 2) * h * h <= limit) t += 2;
        a_rgn_span span{0, 0};
        if (t >= 0) span = a_rgn_span{int16_t((cx - t) / 2), int16_t((cx + t) / 2 + 1)};
        rows[size_t(i)] = rows[size_t(h - 1 - i)] = span;
    }
    for (int64_t i = 0; i < h; ++i)
        builder.Add(top + int32_t(i), top + int32_t(i) + 1, &rows[size_t(i)],
                    rows[size_t(i)].left < rows[size_t(i)].right ? 1 : 0);
    builder.Finish();
}

template <typename P> void Polygon_Rgn(RgnHandle &rgn, int32_t npoints, const P *points) {
    if (!rgn) rgn = NewRgn();
    if (rgn && Contours_Rgn(*rgn, points, &npoints, 1, EVEN_ODD_RULE)) return;
    if (rgn && Is_Bad(points, npoints)) {
        SetEmptyRgn(rgn);
        return;
    }
    DisposeRgn(rgn);
    rgn = nullptr;
}

} // namespace

// In doubled coordinates about the centre, pixel (x, y) is inside when dx^2 h^2 + dy^2 w^2 <=
// w^2 h^2, with dx = 2x + 1 - (2 left + w) and dy likewise; the row's half-width t is the largest
// dx of the row's parity that passes.
bool Oval_Row(int32_t left, int32_t top, int64_t w, int64_t h, int32_t y, int32_t &a, int32_t &b) {
    int64_t dy = 2 * int64_t(y) + 1 - (2 * int64_t(top) + h);
    if (w <= 0 || dy <= -h || dy >= h) return false;
    int64_t t = int64_t(Isqrt64(uint64_t(w * w * (h * h - dy * dy)))) / h;
    if ((t ^ (w + 1)) & 1) --t;
    if (t < 0) return false;
    int64_t cx = 2 * int64_t(left) + w - 1;
    a = int32_t((cx - t) / 2);
    b = int32_t((cx + t) / 2 + 1);
    return true;
}

void OvalRgn(RgnHandle &rgn, const Rect &r) {
    if (!rgn) rgn = NewRgn();
    if (!rgn) return;
    int64_t w = int32_t(r.right) + 1 - r.left, h = int32_t(r.bottom) + 1 - r.top;
    if (w >= RGN_MAX_EXTENT || h >= RGN_MAX_EXTENT) Internal_Error();
    try {
        Oval_Rows(*rgn, r.left, r.top, w, h);
    } catch (const std::bad_alloc &) {
        SetEmptyRgn(rgn);
        Out_Of_Memory(int32_t(h * 4));
    }
}

bool Rgn_From_Contours(RgnHandle rgn, const POINT *points, const int32_t *counts, int32_t ncontours,
                       a_fill_rule rule) {
    return Contours_Rgn(*rgn, points, counts, ncontours, rule);
}

void PolygonRgn(RgnHandle &rgn, int32_t npoints, const POINT *points) {
    Polygon_Rgn(rgn, npoints, points);
}

void PolygonRgn(RgnHandle &rgn, int32_t npoints, const Point *points) {
    Polygon_Rgn(rgn, npoints, points);
}

bool Is_Bad_Polygon(const POINT *points, int32_t npoints) {
    return Is_Bad(points, npoints);
}

bool Is_Bad_Polygon(const Point *points, int32_t npoints) {
    return Is_Bad(points, npoints);
}

} // namespace morvel
