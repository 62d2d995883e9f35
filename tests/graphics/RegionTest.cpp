/*
 * Checks regions, which are stored as bands of rows that each hold a run of spans, against plain
 * pixel pictures. Small regions are built from text art, combined, inset, scaled or converted, and
 * then read back both by point queries and by the span walker. A separate check enforces that each
 * pixel set has one stored form. Larger ovals and random polygons are compared with the exact
 * geometric test at the pixel centres. The accumulation tests share the global drawing state in
 * theShadow and theHDC, so they need a current target and must leave no region or polygon open.
 */
#include "graphics/Fast.h"
#include "graphics/Quickdraw.h"
#include "graphics/SysPix.h"
#include "graphics/SysRgn.h"
#include "graphics/SysWin.h"
#include "support/Fixtures.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace morvel;

namespace {

// A region owned by a test.
struct a_test_rgn {
    // The region belongs to this object and is disposed of by the destructor, so copying is
    // deleted: two owners would dispose of the same handle twice.
    RgnHandle h = NewRgn();
    a_test_rgn() = default;
    a_test_rgn(const a_test_rgn &) = delete;
    ~a_test_rgn() { DisposeRgn(h); }
    operator RgnHandle() const { return h; }
};

// Builds a region from rows of '#' (in) and '.' (out), row 0 at v = top.
void Art_Rgn(RgnHandle rgn, const std::vector<std::string> &art, int16_t left = 0,
             int16_t top = 0) {
    // The region starts empty and gains one 1 x 1 rectangle for each '#', so its shape comes from
    // repeated unions. Rows may differ in length, and an empty string is an empty row. With left 3
    // and top 5, the first character is pixel (3, 5).
    SetEmptyRgn(rgn);
    a_test_rgn pixel;
    for (size_t y = 0; y < art.size(); ++y)
        for (size_t x = 0; x < art[y].size(); ++x)
            if (art[y][x] == '#') {
                int16_t h = int16_t(left + x), v = int16_t(top + y);
                SetRectRgn(pixel, h, v, int16_t(h + 1), int16_t(v + 1));
                UnionRgn(rgn, pixel, rgn);
            }
}

// The pixels of rgn in the window, as rows of '#' and '.'.
std::vector<std::string> Picture(RgnHandle rgn, Rect window) {
    // Asks Rgn_Contains about each pixel of the window, whose right and bottom are exclusive.
    std::vector<std::string> rows;
    for (int16_t v = window.top; v < window.bottom; ++v) {
        std::string row;
        for (int16_t h = window.left; h < window.right; ++h)
            row += Rgn_Contains(rgn, h, v) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// The same picture drawn by walking the region's spans, so it also checks the walker.
std::vector<std::string> Walked_Picture(RgnHandle rgn, RgnHandle clip, Rect window) {
    // The window is passed as the limit of the walk and also sizes the rows, so a span outside it
    // would index past a string.
    std::vector<std::string> rows(size_t(Rect_Height(window)),
                                  std::string(size_t(Rect_Width(window)), '.'));
    int16_t last_y = -32768;
    Rgn_Walk_Rows(rgn, clip, window, [&](int16_t y, int16_t left, int16_t right) {
        // Several spans may share a row, so y may repeat but must not go back.
        EXPECT_GE(y, last_y) << "rows out of order";
        last_y = y;
        for (int16_t x = left; x < right; ++x) {
            char &c = rows[size_t(y - window.top)][size_t(x - window.left)];
            // A pixel still has to be '.' when it is reached, which catches spans that overlap.
            EXPECT_EQ(c, '.') << "pixel walked twice at " << x << "," << y;
            c = '#';
        }
    });
    return rows;
}

// Checks the one canonical form: sorted non-empty bands with disjoint, non-touching spans, no
// two touching bands alike, and a bounding box that is exactly the extent of the pixels.
void Expect_Canonical(RgnHandle rgn) {
    const a_region_rec &r = *rgn;
    // Starts reversed so that the first span sets both sides. The result is compared with the
    // stored bounding box at the end.
    int32_t left = 32767, right = -32768;
    for (size_t i = 0; i < r.bands.size(); ++i) {
        const a_rgn_band &b = r.bands[i];
        ASSERT_LT(b.top, b.bottom);
        ASSERT_GT(b.count, 0);
        for (int32_t k = 0; k < b.count; ++k) {
            // Spans of all bands lie in one array, and a band owns count entries from first on.
            const a_rgn_span &s = r.spans[size_t(b.first + k)];
            EXPECT_LT(s.left, s.right);
            if (k > 0) {
                // The comparison is strict because spans that touch, such as 1 to 3 and 3 to 5,
                // have to be stored as one.
                EXPECT_LT(r.spans[size_t(b.first + k - 1)].right, s.left);
            }
            left = std::min<int32_t>(left, s.left);
            right = std::max<int32_t>(right, s.right);
        }
        if (i == 0) continue;
        const a_rgn_band &p = r.bands[i - 1];
        EXPECT_LE(p.bottom, b.top);
        // Only bands without a gap between them and with equally many spans can be duplicates.
        // Rows 2 to 3 and 3 to 6 that both hold columns 1 to 4 have to be a single band from 2 to
        // 6.
        if (p.bottom == b.top && p.count == b.count) {
            EXPECT_NE(0, std::memcmp(&r.spans[size_t(p.first)], &r.spans[size_t(b.first)],
                                     size_t(b.count) * sizeof(a_rgn_span)))
                << "touching bands " << i - 1 << " and " << i << " should be one";
        }
    }
    Rect bbox;
    Rgn_GetBounds(rgn, bbox);
    if (r.bands.empty()) {
        EXPECT_EQ(bbox, (Rect{0, 0, 0, 0}));
    } else {
        EXPECT_EQ(bbox, (Rect{int16_t(left), r.bands.front().top, int16_t(right),
                              r.bands.back().bottom}));
    }
}

// Leaves a margin of at least two pixels around the shapes below, at most 9 columns by 7 rows, so
// stray pixels outside them are seen too.
const Rect ART_WINDOW{-2, -2, 12, 10};

std::vector<std::string> Art_Op(const std::vector<std::string> &a,
                                const std::vector<std::string> &b,
                                const std::function<bool(bool, bool)> &op) {
    // Works out the expected picture from the art alone, without any region code. Positions
    // outside the art count as not in the shape.
    std::vector<std::string> rows;
    for (int16_t v = ART_WINDOW.top; v < ART_WINDOW.bottom; ++v) {
        std::string row;
        for (int16_t h = ART_WINDOW.left; h < ART_WINDOW.right; ++h) {
            auto at = [&](const std::vector<std::string> &art) {
                // The order of the tests matters: the row has to be known to exist before its
                // length is read.
                return v >= 0 && size_t(v) < art.size() && h >= 0 && size_t(h) < art[v].size() &&
                       art[v][h] == '#';
            };
            row += op(at(a), at(b)) ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(Regions, SetAlgebraMatchesPixelSets) {
    // Shapes chosen so that bands split, merge, touch and vanish: a ring, an L, a comb, stripes.
    const std::vector<std::vector<std::string>> shapes = {
        {"########", "#......#", "#.####.#", "#.#..#.#", "#.####.#", "#......#", "########"},
        {"###.....", "###.....", "###.....", "########", "########"},
        {"#.#.#.#.#", "#.#.#.#.#", "#########", "", "#.#.#.#.#"},
        {"", "..######", "", "..######", "", "..######"},
        {},
    };
    // Each entry pairs a region operation with the same rule for single pixels.
    struct {
        const char *name;
        void (*proc)(RgnHandle, RgnHandle, RgnHandle);
        std::function<bool(bool, bool)> op;
    } ops[] = {
        {"sect", SectRgn, [](bool a, bool b) { return a && b; }},
        {"union", UnionRgn, [](bool a, bool b) { return a || b; }},
        {"diff", DiffRgn, [](bool a, bool b) { return a && !b; }},
    };
    a_test_rgn a, b, dst;
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t j = 0; j < shapes.size(); ++j)
            for (const auto &op : ops) {
                SCOPED_TRACE(std::string(op.name) + " of shapes " + std::to_string(i) + " and " +
                             std::to_string(j));
                // Both sources are rebuilt for each operation, because the in-place call below
                // overwrites a.
                Art_Rgn(a, shapes[i]);
                Art_Rgn(b, shapes[j]);
                op.proc(a, b, dst);
                auto want = Art_Op(shapes[i], shapes[j], op.op);
                EXPECT_EQ(Picture(dst, ART_WINDOW), want);
                EXPECT_EQ(Walked_Picture(dst, nullptr, ART_WINDOW), want);
                Expect_Canonical(dst);
                // The destination may be one of the sources.
                op.proc(a, b, a);
                EXPECT_EQ(Picture(a, ART_WINDOW), want);
            }
}

TEST(Regions, RectanglesAndEmptiness) {
    a_test_rgn r, s;
    // A rectangle without width becomes the empty region, whose bounds are all zero and not {5, 5,
    // 5, 9}.
    SetRectRgn(r, 5, 5, 5, 9);
    EXPECT_TRUE(EmptyRgn(r));
    Rect bbox;
    Rgn_GetBounds(r, bbox);
    EXPECT_EQ(bbox, (Rect{0, 0, 0, 0}));
    // A null region has the bounds of an empty one.
    Rgn_GetBounds(nullptr, bbox);
    EXPECT_EQ(bbox, (Rect{0, 0, 0, 0}));
    // The empty region counts as rectangular.
    EXPECT_TRUE(Is_Rgn_Rectangular(r));

    RectRgn(r, Rect{1, 2, 4, 3});
    EXPECT_FALSE(EmptyRgn(r));
    EXPECT_TRUE(Is_Rgn_Rectangular(r));
    EXPECT_EQ(Picture(r, Rect{0, 1, 5, 4}), (std::vector<std::string>{".....", ".###.", "....."}));

    // Two rectangles that together are one rectangle come out as one.
    SetRectRgn(s, 1, 3, 4, 6);
    // {1, 2, 4, 3} and {1, 3, 4, 6} share the edge at row 3 and the same columns, so their bands
    // merge into {1, 2, 4, 6}.
    UnionRgn(r, s, r);
    EXPECT_TRUE(Is_Rgn_Rectangular(r));
    SetRectRgn(s, 2, 3, 3, 4);
    // Takes pixel (2, 3) out of the middle, which leaves the bounds alone but splits the row into
    // two spans.
    DiffRgn(r, s, r);
    EXPECT_FALSE(Is_Rgn_Rectangular(r));

    // The bounds {1, 2, 4, 6} move to {-2, 12, 1, 16} and the hole from (2, 3) to (-1, 13).
    OffsetRgn(r, -3, 10);
    Rgn_GetBounds(r, bbox);
    EXPECT_EQ(bbox, (Rect{-2, 12, 1, 16}));
    EXPECT_FALSE(Rgn_Contains(r, -1, 13));
    EXPECT_TRUE(Rgn_Contains(r, -1, 14));
    CopyRgn(r, s);
    EXPECT_EQ(Picture(s, Rect{-3, 11, 2, 17}), Picture(r, Rect{-3, 11, 2, 17}));
    SetEmptyRgn(s);
    EXPECT_TRUE(EmptyRgn(s));

    // The right edge would become 1 + 32767 = 32768, which does not fit into 16 bits.
    EXPECT_INTERNAL_ERROR(OffsetRgn(r, 32767, 0));
    EXPECT_INTERNAL_ERROR(UnionRgn(r, nullptr, r));
    // A region this wide can be set from a rectangle, but asking for its bounds raises an internal
    // error.
    SetRectRgn(r, 0, 0, 32000, 10);
    EXPECT_INTERNAL_ERROR(Rgn_GetBounds(r, bbox));
}

TEST(Regions, FailedSetOperationsFallBackToAnInput) {
    // A union wider than a region may be cannot be built.
    a_test_rgn left, right, dst;
    SetRectRgn(left, -20000, 0, -19990, 10);
    SetRectRgn(right, 19990, 0, 20000, 20);
    // The union would run from -20000 to 20000, 40000 columns. The call raises no internal error,
    // so a caller that needs the true union has to check the result.
    UnionRgn(left, right, dst);
    Rect bbox;
    Rgn_GetBounds(dst, bbox);
    EXPECT_EQ(bbox, (Rect{19990, 0, 20000, 20})); // the larger input
    SetRectRgn(right, 19990, 0, 20000, 10);
    // Both inputs now measure 10 x 10, and the second one is returned.
    UnionRgn(left, right, dst);
    Rgn_GetBounds(dst, bbox);
    EXPECT_EQ(bbox, (Rect{19990, 0, 20000, 10})); // B on a tie
}

TEST(Regions, WalkIsClippedToTheRegionAndTheLimit) {
    a_test_rgn ring, clip;
    Art_Rgn(ring, {"######", "#....#", "#....#", "######"});
    Art_Rgn(clip, {"...###", "...###", "...###", "...###"});
    // The clip leaves columns 3 to 5 of the ring, so the top row yields three pixels and the rows
    // beside the hole just column 5.
    EXPECT_EQ(Walked_Picture(ring, clip, Rect{0, 0, 6, 4}),
              (std::vector<std::string>{"...###", ".....#", ".....#", "...###"}));
    // The limit cuts the clipped ring once more, to columns 0 to 4 of rows 1 to 3.
    EXPECT_EQ(Walked_Picture(ring, clip, Rect{0, 1, 5, 4}),
              (std::vector<std::string>{".....", ".....", "...##"}));
    EXPECT_EQ(Walked_Picture(ring, nullptr, Rect{1, 0, 5, 2}),
              (std::vector<std::string>{"####", "...."}));
    int calls = 0;
    // A null region has nothing to walk, and neither has a limit of zero width, so the callback
    // must not run. A null clip, in contrast, means no clipping.
    Rgn_Walk_Rows(nullptr, nullptr, RGN_NO_LIMIT, [&](int16_t, int16_t, int16_t) { ++calls; });
    Rgn_Walk_Rows(ring, nullptr, Rect{3, 3, 3, 9}, [&](int16_t, int16_t, int16_t) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(Regions, InsetShrinksAndGrows) {
    a_test_rgn r;
    Art_Rgn(r, {"#######", "#######", "#######", "###....", "###...."});
    // A pixel stays if its neighbours within one column and one row are all in the region. Row 2
    // keeps only column 1, because row 3 below it ends after column 2.
    InsetRgn(r, 1, 1);
    EXPECT_EQ(Picture(r, Rect{0, 0, 7, 5}),
              (std::vector<std::string>{".......", ".#####.", ".#.....", ".#.....", "......."}));
    // Growing restores this shape exactly, since no part of it was thin enough to vanish in the
    // shrinking step.
    InsetRgn(r, -1, -1);
    EXPECT_EQ(Picture(r, Rect{0, 0, 7, 5}),
              (std::vector<std::string>{"#######", "#######", "#######", "###....", "###...."}));
    // Only columns shrink: seven become columns 2 to 4, and the three-column part loses 4 and
    // disappears.
    InsetRgn(r, 2, 0);
    EXPECT_EQ(Picture(r, Rect{0, 0, 7, 5}),
              (std::vector<std::string>{"..###..", "..###..", "..###..", ".......", "......."}));
    // Columns 2 to 4 shrink to column 3 while rows 0 to 2 grow to rows -1 to 3.
    InsetRgn(r, 1, -1); // narrower and taller at once
    EXPECT_EQ(Picture(r, Rect{0, -2, 7, 5}),
              (std::vector<std::string>{".......", "...#...", "...#...", "...#...", "...#...",
                                        "...#...", "......."}));
    // Five rows less two at each end leave row 1, and the next inset removes that one as well.
    InsetRgn(r, 0, 2);
    EXPECT_EQ(Picture(r, Rect{0, -2, 7, 5}),
              (std::vector<std::string>{".......", ".......", ".......", "...#...", ".......",
                                        ".......", "......."}));
    InsetRgn(r, 0, 1);
    EXPECT_TRUE(EmptyRgn(r));
    Expect_Canonical(r);
}

TEST(Regions, OvalTouchesEveryRowAndColumnOfItsBox) {
    a_test_rgn keep;
    // OvalRgn takes the handle by reference and may set it, so the test passes a copy of the
    // handle. The check after the call makes sure that an existing region is reused and keep still
    // owns the right one.
    RgnHandle oval = keep.h;
    // Right and bottom are the last pixels covered, so 0 to 9 gives an oval of 10 x 10.
    OvalRgn(oval, Rect{0, 0, 9, 9});
    EXPECT_EQ(oval, keep.h);
    Rect bbox;
    Rgn_GetBounds(oval, bbox);
    EXPECT_EQ(bbox, (Rect{0, 0, 10, 10}));
    EXPECT_EQ(Picture(oval, bbox), (std::vector<std::string>{
                                       "...####...",
                                       ".########.",
                                       ".########.",
                                       "##########",
                                       "##########",
                                       "##########",
                                       "##########",
                                       ".########.",
                                       ".########.",
                                       "...####...",
                                   }));
    Expect_Canonical(oval);

    // Equal top and bottom still cover one row, and {0, 0, 0, 0} covers a single pixel. A box
    // counts as empty when right lies left of left.
    OvalRgn(oval, Rect{3, 4, 9, 4}); // one row
    Rgn_GetBounds(oval, bbox);
    EXPECT_EQ(bbox, (Rect{3, 4, 10, 5}));
    OvalRgn(oval, Rect{0, 0, 0, 0});
    Rgn_GetBounds(oval, bbox);
    EXPECT_EQ(bbox, (Rect{0, 0, 1, 1}));
    OvalRgn(oval, Rect{5, 5, 3, 9});
    EXPECT_TRUE(EmptyRgn(oval));
    // -16000 to 16000 covers 32001 columns, too many for a region.
    EXPECT_INTERNAL_ERROR(OvalRgn(oval, Rect{-16000, 0, 16000, 10}));

    // Oval regions and painted ovals share one row rule, round or flat, odd or even.
    for (Rect box : {Rect{0, 0, 0, 5}, Rect{-3, 2, 40, 3}, Rect{5, -7, 6, 60}, Rect{0, 0, 17, 16},
                     Rect{-50, -40, 250, 41}, Rect{0, 0, 2, 300}}) {
        OvalRgn(oval, box);
        // Both edges are part of the box, hence the + 1: {0, 0, 17, 16} measures 18 x 17.
        int64_t w = int32_t(box.right) + 1 - box.left, h = int32_t(box.bottom) + 1 - box.top;
        for (int32_t y = box.top; y <= box.bottom; ++y) {
            int32_t a = 0, b = 0;
            // Oval_Row gives the span of row y as a up to but not including b, or returns false if
            // the row has none. One column on each side of the box is tested too.
            bool any = Oval_Row(box.left, box.top, w, h, y, a, b);
            for (int32_t x = box.left - 1; x <= box.right + 1; ++x)
                ASSERT_EQ(Rgn_Contains(oval, int16_t(x), int16_t(y)), any && a <= x && x < b)
                    << box.left << "," << box.top << "," << box.right << "," << box.bottom << " at "
                    << x << "," << y;
        }
    }

    // A large ellipse: exactly the pixels whose centres pass the ellipse test, and symmetric.
    OvalRgn(oval, Rect{-100, 20, 300, 320});
    // Columns -100 to 300 and rows 20 to 320, both ends included.
    int64_t w = 401, h = 301;
    for (int16_t y = 20; y < 321; y += 7)
        for (int16_t x = -100; x < 301; ++x) {
            // dx and dy are twice the distance from the oval's centre to the pixel's centre, which
            // keeps them whole. At x = -100 dx is 1 - 401 = -400.
            int64_t dx = 2 * (x + 100) + 1 - w, dy = 2 * (y - 20) + 1 - h;
            // This is (dx / w)^2 + (dy / h)^2 <= 1 multiplied out, so nothing is rounded. The
            // products reach about 1.5e10, more than 32 bits hold, hence int64_t.
            bool in = dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
            ASSERT_EQ(Rgn_Contains(oval, x, y), in) << x << "," << y;
        }
}

TEST(Regions, PolygonEvenOddAndDegenerate) {
    // A five-pointed star drawn in one stroke: even-odd leaves its centre out.
    const POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    RgnHandle rgn = nullptr;
    // The handle is null on entry, so PolygonRgn has to make the region. Later calls hand the same
    // variable in again.
    PolygonRgn(rgn, 5, star);
    ASSERT_NE(rgn, nullptr);
    EXPECT_TRUE(Rgn_Contains(rgn, 10, 3));   // a point
    EXPECT_FALSE(Rgn_Contains(rgn, 10, 11)); // the centre
    Expect_Canonical(rgn);

    // A square: exactly the half-open rectangle of its corners.
    const Point square[] = {{2, 1}, {6, 1}, {6, 4}, {2, 4}};
    // The last point is not a repeat of the first, as the polygon closes itself from (2, 4) back
    // to (2, 1).
    PolygonRgn(rgn, 4, square);
    Rect bbox;
    Rgn_GetBounds(rgn, bbox);
    EXPECT_EQ(bbox, (Rect{2, 1, 6, 4}));
    EXPECT_TRUE(Is_Rgn_Rectangular(rgn));

    // Degenerate polygons give an empty region, never nil.
    const POINT vertical[] = {{3, 0}, {3, 5}, {3, 9}};
    const POINT two[] = {{0, 0}, {9, 9}};
    // Points that lie on one vertical line enclose nothing, and neither do fewer than three
    // points.
    EXPECT_TRUE(Is_Bad_Polygon(vertical, 3));
    EXPECT_TRUE(Is_Bad_Polygon(two, 2));
    EXPECT_FALSE(Is_Bad_Polygon(star, 5));
    PolygonRgn(rgn, 3, vertical);
    ASSERT_NE(rgn, nullptr);
    EXPECT_TRUE(EmptyRgn(rgn));
    PolygonRgn(rgn, 0, vertical);
    ASSERT_NE(rgn, nullptr);
    EXPECT_TRUE(EmptyRgn(rgn));

    // Too wide to be a region: nil, unless degenerate.
    const POINT wide[] = {{-20000, 0}, {20000, 0}, {0, 10}};
    PolygonRgn(rgn, 3, wide);
    // The handle itself becomes null on this failure, so callers have to check it before using the
    // region.
    EXPECT_EQ(rgn, nullptr);
    const POINT wide_flat[] = {{-20000, 5}, {20000, 5}, {0, 5}};
    // All points lie on row 5, so the polygon is degenerate, and that counts before the width of
    // 40000 does.
    PolygonRgn(rgn, 3, wide_flat);
    ASSERT_NE(rgn, nullptr);
    EXPECT_TRUE(EmptyRgn(rgn));
    DisposeRgn(rgn);
}

TEST(Regions, PolygonOfManyPointsIsBuilt) {
    // More points than a polygon accumulator takes: a 2400-step staircase triangle.
    std::vector<Point> pts;
    // Each step goes one column right along row i and then down to the next point, so row i covers
    // columns 0 to i. For row 700 that makes column 700 the last one inside.
    for (int16_t i = 0; i < 1200; ++i) {
        pts.push_back(Point{i, i});
        pts.push_back(Point{int16_t(i + 1), i});
    }
    // Leads back to the left side with a slanting edge from (1200, 1199).
    pts.push_back(Point{0, 1200});
    RgnHandle rgn = nullptr;
    PolygonRgn(rgn, int32_t(pts.size()), pts.data());
    ASSERT_NE(rgn, nullptr);
    Rect bbox;
    Rgn_GetBounds(rgn, bbox);
    // The right bound is 1199 and not 1200 because the slanting edge crosses the last row at its
    // middle, column 600. Row 1198 is therefore the widest, with columns 0 to 1198.
    EXPECT_EQ(bbox, (Rect{0, 0, 1199, 1200}));
    EXPECT_TRUE(Rgn_Contains(rgn, 0, 0));
    EXPECT_TRUE(Rgn_Contains(rgn, 700, 700));
    EXPECT_FALSE(Rgn_Contains(rgn, 701, 700));
    DisposeRgn(rgn);
}

TEST(Regions, MaskHasOneBitsExactlyInside) {
    a_test_rgn r;
    // The last row is shorter than the others and is filled up with '.' by its absence. The corner
    // (3, 5) becomes bit 0 of the mask, so the region's position goes into the bounds alone.
    Art_Rgn(r, {"#.........#", ".#########.", "...........", "#"}, 3, 5);
    PixMap mask;
    Rgn_To_PixMap1(r, mask);
    ASSERT_NE(mask.baseAddr, nullptr);
    EXPECT_EQ(mask.bounds, (Rect{3, 5, 14, 9}));
    EXPECT_EQ(mask.pixelSize, 1);
    // Rows are bottom-up; bit 7 is the leftmost pixel; padding stays 0.
    const uint8_t want[4][4] = {
        {0x80, 0x20, 0, 0}, {0x7F, 0xC0, 0, 0}, {0, 0, 0, 0}, {0x80, 0, 0, 0}};
    // Column 10 of the first row is bit 0x20 of its second byte, and columns 1 to 9 of the second
    // row give 0x7F and 0xC0.
    for (int16_t y = 5; y < 9; ++y)
        for (int i = 0; i < 4; ++i) EXPECT_EQ(PixMap_Row(mask, y)[i], want[y - 5][i]) << y;
    // The map is released before mask is filled a second time below.
    Dispose_PixMap(mask);

    // Spans across many bytes, and every padding bit, on an oval with a hole.
    RgnHandle oval = nullptr, hole = nullptr;
    OvalRgn(oval, Rect{1, 2, 45, 20});
    OvalRgn(hole, Rect{14, 6, 30, 15});
    // The hole lies wholly inside, so the bounds stay {1, 2, 46, 21} while the rows in the middle
    // have two spans.
    DiffRgn(oval, hole, oval);
    Rgn_To_PixMap1(oval, mask);
    ASSERT_EQ(mask.bounds, (Rect{1, 2, 46, 21}));
    for (int16_t y = 2; y < 21; ++y)
        for (int x = 0; x < (mask.rowBytes & 0x3FFF) * 8; ++x) {
            bool bit = (PixMap_Row(mask, y)[x >> 3] & (0x80 >> (x & 7))) != 0;
            ASSERT_EQ(bit, x < 45 && Rgn_Contains(oval, int16_t(x + 1), y)) << x << "," << y;
        }
    Dispose_PixMap(mask);
    DisposeRgn(oval);
    DisposeRgn(hole);
}

namespace {

// A graphics world as the current target, for accumulating.
struct a_target {
    a_gworld_rec *world = nullptr;
    // Makes the world current, because accumulation keeps its state in the globals theShadow and
    // theHDC.
    a_target() {
        EXPECT_EQ(New_GWorld(Rect{0, 0, 40, 40}, 8, nullptr, world), 0);
        Set_GWorld(world);
    }
    ~a_target() {
        // A test that ended in an internal error may leave accumulation open.
        KillPoly(theShadow->accum_poly);
        // Unlike KillPoly, which clears the pointer it is given, this leaves the pointer to be
        // cleared by hand. The state goes back to PAINTING so that the next test can open a
        // region.
        DisposeRgn(theShadow->accum_rgn);
        theShadow->accum_rgn = nullptr;
        theShadow->state = PAINTING;
        // The world must no longer be the current target when it is disposed of.
        NoPort();
        Dispose_GWorld(world);
    }
};

} // namespace

TEST(Accumulation, OutlinesBecomeAWindingRegion) {
    a_target target;
    theHDC->pen_loc = Point{30, 30};
    a_test_rgn out, frame;
    // Opening a region starts a first contour at the pen position, here (30, 30).
    OpenRgn();
    EXPECT_EQ(theShadow->state, BUILDING_RGN);
    // The pen position's contour and a MoveTo right after it are dropped unused.
    Accum_MoveTo(1, 1);
    Accum_MoveTo(10, 0);
    // A contour with just its starting point is replaced by the next MoveTo, so one contour with
    // the single point (10, 0) is left.
    EXPECT_EQ(theShadow->accum_poly->ncount, 1);
    EXPECT_EQ(theShadow->accum_poly->npoints, 1);
    EXPECT_EQ(theShadow->accum_poly->points[0].x, 10);
    // The star again, now filled by the winding rule: its centre is inside.
    for (Point p : {Point{16, 19}, Point{0, 7}, Point{20, 7}, Point{4, 19}}) Accum_LineTo(p.h, p.v);
    SetRectRgn(frame, 30, 30, 35, 32);
    // The frame goes into the region directly and not into the contours, and CloseRgn joins the
    // two parts. That is why (34, 31) is inside below.
    Accum_Frame(frame);
    CloseRgn(out);
    EXPECT_EQ(theShadow->state, PAINTING);
    // CloseRgn hands over the result and releases what was gathered, so both pointers have to be
    // null.
    EXPECT_EQ(theShadow->accum_rgn, nullptr);
    EXPECT_EQ(theShadow->accum_poly, nullptr);
    EXPECT_TRUE(Rgn_Contains(out, 10, 11));
    EXPECT_TRUE(Rgn_Contains(out, 10, 3));
    EXPECT_TRUE(Rgn_Contains(out, 34, 31));
    EXPECT_FALSE(Rgn_Contains(out, 25, 25));
    Expect_Canonical(out);

    // Two overlapping squares in opposite directions: winding cancels in the overlap.
    OpenRgn();
    Accum_MoveTo(0, 0);
    for (Point p : {Point{10, 0}, Point{10, 10}, Point{0, 10}}) Accum_LineTo(p.h, p.v);
    Accum_MoveTo(5, 5);
    // These corners run the other way round than those of the first square. In the overlap,
    // columns and rows 5 to 9, the counts +1 and -1 add up to 0, which the winding rule takes as
    // outside.
    for (Point p : {Point{5, 15}, Point{15, 15}, Point{15, 5}}) Accum_LineTo(p.h, p.v);
    CloseRgn(out);
    EXPECT_TRUE(Rgn_Contains(out, 2, 2));
    EXPECT_TRUE(Rgn_Contains(out, 12, 12));
    EXPECT_FALSE(Rgn_Contains(out, 7, 7));
}

TEST(Accumulation, PolygonStateAndLimits) {
    a_target target;
    a_test_rgn out, frame;
    // Nothing has been opened yet, so there is nothing to close or add to.
    EXPECT_INTERNAL_ERROR(CloseRgn(out));
    EXPECT_INTERNAL_ERROR(ClosePoly());
    EXPECT_INTERNAL_ERROR(Accum_LineTo(1, 1));

    theHDC->pen_loc = Point{3, 4};
    OpenPoly();
    EXPECT_EQ(theShadow->state, BUILDING_POLY);
    EXPECT_EQ(theShadow->accum_poly->points[0].x, 3); // the first contour starts at the pen
    EXPECT_EQ(theShadow->accum_poly->points[0].y, 4);
    // Only one accumulation may be open at a time, and a polygon cannot be closed as a region.
    EXPECT_INTERNAL_ERROR(OpenPoly());
    EXPECT_INTERNAL_ERROR(OpenRgn());
    EXPECT_INTERNAL_ERROR(CloseRgn(out));
    SetRectRgn(frame, 0, 0, 5, 5);
    Accum_Frame(frame); // adds nothing to a polygon
    Accum_LineTo(5, 0);
    ClosePoly();
    EXPECT_EQ(theShadow->state, PAINTING);
    // After ClosePoly the polygon stays here for its user with two points, the pen position and
    // (5, 0). KillPoly frees it and clears the pointer.
    ASSERT_NE(theShadow->accum_poly, nullptr);
    EXPECT_EQ(theShadow->accum_poly->npoints, 2);
    KillPoly(theShadow->accum_poly);
    EXPECT_EQ(theShadow->accum_poly, nullptr);

    OpenRgn();
    EXPECT_INTERNAL_ERROR(OpenRgn());
    // The pen position is already the first point, so starting at 1 fills the polygon exactly to
    // its limit. The next point has to be refused.
    for (int16_t i = 1; i < POLY_MAX_POINTS; ++i) Accum_LineTo(i % 40, i / 40);
    EXPECT_EQ(theShadow->accum_poly->npoints, POLY_MAX_POINTS);
    EXPECT_INTERNAL_ERROR(Accum_LineTo(0, 0));
    // Drops the full accumulation by hand instead of closing it, since OpenRgn would refuse to
    // start while the state is not PAINTING.
    KillPoly(theShadow->accum_poly);
    DisposeRgn(theShadow->accum_rgn);
    theShadow->accum_rgn = nullptr;
    theShadow->state = PAINTING;

    OpenRgn();
    // The pen position's lone point is dropped by the first MoveTo.
    for (int16_t i = 1; i <= POLY_MAX_CONTOURS; ++i) {
        // Each contour gets a second point, so the next MoveTo cannot replace it and has to open a
        // new one.
        Accum_MoveTo(i, 0);
        Accum_LineTo(i, 5);
    }
    EXPECT_EQ(theShadow->accum_poly->ncount, POLY_MAX_CONTOURS);
    // The region is still open here, and the destructor of target cleans it up.
    EXPECT_INTERNAL_ERROR(Accum_MoveTo(0, 0));
}

TEST(Regions, ScaleRectanglesAndComplexRegions) {
    a_test_rgn a, b;
    Rect bbox;
    SetRectRgn(a, 3, 3, 10, 10);
    // Edges are scaled one by one and rounded down to whole columns: 3 / 2 gives 1 and 10 / 2
    // gives 5.
    Rgn_Scale(a_ratio{1, 2}, a, b);
    Rgn_GetBounds(b, bbox);
    EXPECT_EQ(bbox, (Rect{1, 1, 5, 5}));
    SetRectRgn(a, -7, -3, 5, 1);
    // -7 * 2 / 3 is -4.67 and becomes -4, while 5 * 2 / 3 is 3.33 and becomes 3.
    Rgn_Scale(a_ratio{2, 3}, a, b);
    Rgn_GetBounds(b, bbox);
    EXPECT_EQ(bbox, (Rect{-4, -2, 3, 0})); // truncated toward zero
    EXPECT_TRUE(Is_Rgn_Rectangular(b));

    // Enlarging: every pixel becomes a 3 x 3 block.
    Art_Rgn(a, {"#.#", ".#."});
    // Source and destination are the same region, which the scaling has to allow.
    Rgn_Scale(a_ratio{3, 1}, a, a);
    EXPECT_EQ(Picture(a, Rect{0, 0, 9, 6}),
              (std::vector<std::string>{"###...###", "###...###", "###...###", "...###...",
                                        "...###...", "...###..."}));
    Expect_Canonical(a);
    // Reducing: thin gaps vanish and the rest joins up into one rectangle.
    Art_Rgn(a, {"##.###", "##.###", "......", "##.###"});
    // The gap at column 2 runs from 2 to 3, and both edges halve to 1, so it has no width left.
    // The empty row 2 goes the same way.
    Rgn_Scale(a_ratio{1, 2}, a, b);
    Rgn_GetBounds(b, bbox);
    EXPECT_EQ(bbox, (Rect{0, 0, 3, 2}));
    EXPECT_TRUE(Is_Rgn_Rectangular(b));
    // Equal numerator and denominator have to leave the shape unchanged.
    Rgn_Scale(a_ratio{5, 5}, a, b);
    EXPECT_EQ(Picture(b, Rect{0, 0, 6, 4}), Picture(a, Rect{0, 0, 6, 4}));

    SetRectRgn(a, 0, 0, 2000, 10);
    // 2000 columns times 20 would be 40000, too wide for a region.
    EXPECT_INTERNAL_ERROR(Rgn_Scale(a_ratio{20, 1}, a, b));
}

TEST(Regions, PolygonsMatchAPixelCentreTest) {
    // Random polygons against a direct test of every pixel centre: the crossings of edges at or
    // left of the centre, on the row through it, counted by direction.
    uint32_t seed = 7;
    auto next = [&seed](int32_t n) {
        seed = seed * 1103515245u + 12345u;
        // Uses the upper half of the state, since the low bits of such a generator repeat after
        // short periods.
        return int32_t((seed >> 16) % uint32_t(n));
    };
    a_test_rgn out;
    for (int trial = 0; trial < 200; ++trial) {
        int32_t n = 3 + next(10);
        std::vector<POINT> pts;
        // Coordinates run from -5 to 24, so the window from -6 to 25 below has one pixel to spare
        // on each side.
        for (int32_t i = 0; i < n; ++i) pts.push_back(POINT{next(30) - 5, next(30) - 5});
        a_fill_rule rule = trial % 2 ? WINDING_RULE : EVEN_ODD_RULE;
        ASSERT_TRUE(Rgn_From_Contours(out, pts.data(), &n, 1, rule));
        Expect_Canonical(out);
        for (int32_t y = -6; y < 26; ++y)
            for (int32_t x = -6; x < 26; ++x) {
                int32_t winding = 0;
                for (int32_t i = 0; i < n; ++i) {
                    POINT a = pts[size_t(i)], b = pts[size_t((i + 1) % n)];
                    // The direction has to be taken before the swap, which puts the upper end of
                    // the edge first.
                    int32_t dir = b.y > a.y ? 1 : -1;
                    if (b.y < a.y) std::swap(a, b);
                    // The lower end is excluded, so a corner shared by two edges is not counted
                    // twice on its row. Horizontal edges cover no row and drop out here.
                    if (!(a.y <= y && y < b.y)) continue;
                    int64_t dy = b.y - a.y, dx = b.x - a.x;
                    // Compares the pixel's centre with the crossing, multiplied by 2 * dy, which
                    // is positive, to avoid division. For an edge from (0, 0) to (4, 2) the
                    // crossing on row 0 is at 1: pixel 0 gives 2 >= 4, which fails, and pixel 1
                    // gives 6 >= 4.
                    if ((2 * x + 1) * dy >= 2 * a.x * dy + (2 * (y - a.y) + 1) * dx) winding += dir;
                }
                // Each crossing adds 1 or -1, so the lowest bit of the sum is also the parity of
                // the number of crossings, which the even-odd rule needs.
                bool in = rule == WINDING_RULE ? winding != 0 : (winding & 1) != 0;
                ASSERT_EQ(Rgn_Contains(out, int16_t(x), int16_t(y)), in)
                    << "trial " << trial << " pixel " << x << "," << y;
            }
    }
}
