// Polygons from arbitrary points, as a recorded lasso or polygon brings them in, then combined
// with each other: every region built is in its canonical form, and the set operations agree
// with the pixels of their inputs.
#include "graphics/Quickdraw.h"
#include "graphics/SysRgn.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace morvel;

namespace {

// Sorted, non-empty, non-touching spans in sorted bands that are never alike when they touch,
// inside the bounding box.
void Check_Canonical(RgnHandle rgn) {
    const a_region_rec &r = *rgn;
    for (size_t i = 0; i < r.bands.size(); ++i) {
        const a_rgn_band &b = r.bands[i];
        if (b.top >= b.bottom || b.count <= 0 || b.top < r.bbox.top || b.bottom > r.bbox.bottom)
            std::abort();
        for (int32_t k = 0; k < b.count; ++k) {
            const a_rgn_span &s = r.spans[size_t(b.first + k)];
            if (s.left >= s.right || s.left < r.bbox.left || s.right > r.bbox.right) std::abort();
            if (k > 0 && r.spans[size_t(b.first + k - 1)].right >= s.left) std::abort();
        }
        if (i == 0) continue;
        const a_rgn_band &p = r.bands[i - 1];
        if (p.bottom > b.top) std::abort();
        if (p.bottom == b.top && p.count == b.count &&
            std::memcmp(&r.spans[size_t(p.first)], &r.spans[size_t(b.first)],
                        size_t(b.count) * sizeof(a_rgn_span)) == 0)
            std::abort();
    }
}

// Points from pairs of bytes: the first byte picks small coordinates (one signed byte each) or
// the whole 16-bit range (two bytes each).
std::vector<Point> Points(const uint8_t *&data, size_t &size) {
    std::vector<Point> pts;
    if (size < 2) return pts;
    bool wide = data[0] & 1;
    size_t n = data[1];
    data += 2;
    size -= 2;
    size_t each = wide ? 4 : 2;
    for (; n > 0 && size >= each; --n, data += each, size -= each) {
        if (wide)
            pts.push_back(Point{int16_t(data[0] | data[1] << 8), int16_t(data[2] | data[3] << 8)});
        else
            pts.push_back(Point{int16_t(int8_t(data[0])), int16_t(int8_t(data[1]))});
    }
    return pts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::vector<Point> pa = Points(data, size), pb = Points(data, size);
    RgnHandle a = nullptr, b = nullptr;
    PolygonRgn(a, int32_t(pa.size()), pa.data());
    PolygonRgn(b, int32_t(pb.size()), pb.data());
    // Nil only when the points are too far apart to be a region, and never when degenerate.
    if ((!a && Is_Bad_Polygon(pa.data(), int32_t(pa.size()))) ||
        (!b && Is_Bad_Polygon(pb.data(), int32_t(pb.size()))))
        std::abort();
    if (a && b) {
        Check_Canonical(a);
        Check_Canonical(b);
        RgnHandle sect = NewRgn(), uni = NewRgn(), diff = NewRgn();
        SectRgn(a, b, sect);
        UnionRgn(a, b, uni);
        DiffRgn(a, b, diff);
        for (RgnHandle r : {sect, uni, diff}) Check_Canonical(r);
        // Sample the pixels that the rest of the input names; a union too wide to build falls
        // back to one input, so it is only sampled when it was built.
        Rect ba, bb;
        Rgn_GetBounds(a, ba);
        Rgn_GetBounds(b, bb);
        bool built = int32_t(std::max(ba.right, bb.right)) - std::min(ba.left, bb.left) < 32000 &&
                     int32_t(std::max(ba.bottom, bb.bottom)) - std::min(ba.top, bb.top) < 32000;
        for (const Point &p : Points(data, size)) {
            bool in_a = Rgn_Contains(a, p.h, p.v), in_b = Rgn_Contains(b, p.h, p.v);
            if (Rgn_Contains(sect, p.h, p.v) != (in_a && in_b)) std::abort();
            if (Rgn_Contains(diff, p.h, p.v) != (in_a && !in_b)) std::abort();
            if (built && Rgn_Contains(uni, p.h, p.v) != (in_a || in_b)) std::abort();
        }
        DisposeRgn(sect);
        DisposeRgn(uni);
        DisposeRgn(diff);
    }
    DisposeRgn(a);
    DisposeRgn(b);
    return 0;
}
