#include "graphics/DrawUtil.h"
#include "support/Fixtures.h"

#include <vector>

using namespace morvel;

namespace {

a_pointlist_rec *Make_List(const std::vector<Point> &pts) {
    a_pointlist_rec *list = nullptr;
    New_Pointlist(uint16_t(pts.size()), list);
    for (size_t i = 0; i < pts.size(); ++i) list->points[i] = pts[i];
    return list;
}

std::vector<Point> Points_Of(const a_pointlist_rec *list) {
    return std::vector<Point>(list->points, list->points + list->npoints);
}

} // namespace

TEST(Pointlist, CompactionKeepsEndsAndCorners) {
    struct {
        std::vector<Point> in, out;
    } cases[] = {
        {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, {{0, 0}, {2, 0}, {2, 2}}},
        // Three points or fewer are left alone, even on one line.
        {{{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {1, 1}, {2, 2}}},
        // A repeated point is colinear with anything, so the corner it doubles goes too.
        {{{0, 0}, {0, 0}, {5, 0}, {5, 0}, {5, 3}}, {{0, 0}, {5, 3}}},
        // A zigzag has no point to remove.
        {{{0, 0}, {1, 1}, {2, 0}, {3, 1}}, {{0, 0}, {1, 1}, {2, 0}, {3, 1}}},
        // The test uses the original neighbours: (2,1) is not on the line from (0,0) to (4,2)
        // through the kept points, but its own neighbours make it removable.
        {{{0, 0}, {2, 1}, {4, 2}, {4, 5}, {4, 9}, {0, 9}}, {{0, 0}, {4, 2}, {4, 9}, {0, 9}}},
        // A straight run doubling back on itself collapses onto its far end and back.
        {{{0, 0}, {3, 0}, {6, 0}, {3, 0}, {0, 0}}, {{0, 0}, {0, 0}}},
    };
    for (const auto &c : cases) {
        a_pointlist_rec *list = Make_List(c.in);
        Compact_Pointlist(list);
        EXPECT_EQ(Points_Of(list), c.out) << "from " << c.in.size() << " points";
        EXPECT_EQ(list->max, c.in.size());
        Dispose_Pointlist(list);
        EXPECT_EQ(list, nullptr);
    }
}

TEST(Pointlist, BoundsAndColinearity) {
    a_pointlist_rec *list = Make_List({{4, 7}});
    Rect bbox;
    Pointlist_GetBounds(list, bbox);
    EXPECT_EQ(bbox, (Rect{3, 6, 5, 8}));
    Dispose_Pointlist(list);
    list = Make_List({{4, 7}, {-2, 9}, {0, -5}});
    Pointlist_GetBounds(list, bbox);
    EXPECT_EQ(bbox, (Rect{-3, -6, 5, 10}));
    list->npoints = 0;
    Pointlist_GetBounds(list, bbox);
    EXPECT_EQ(bbox, (Rect{0, 0, 0, 0}));
    Dispose_Pointlist(list);
    Dispose_Pointlist(list); // nil is ignored

    EXPECT_TRUE(Is_Colinear({0, 0}, {2, 4}, {3, 6}));
    EXPECT_FALSE(Is_Colinear({0, 0}, {2, 4}, {3, 7}));
    // Far-apart points use the full 16-bit differences.
    EXPECT_TRUE(Is_Colinear({-30000, -30000}, {0, 0}, {30000, 30000}));
    EXPECT_FALSE(Is_Colinear({-30000, -30000}, {0, 0}, {30000, 29999}));
}

TEST(Pointlist, AllocationLimits) {
    a_pointlist_rec *list = nullptr;
    New_Pointlist(POINTLIST_MAX, list);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->max, POINTLIST_MAX);
    EXPECT_EQ(list->npoints, POINTLIST_MAX);
    list->points[POINTLIST_MAX - 1] = Point{1, 2}; // the last point is inside the block
    Dispose_Pointlist(list);
    // Beyond the limit the 16-bit byte count would wrap and the block be too small.
    EXPECT_INTERNAL_ERROR(New_Pointlist(POINTLIST_MAX + 1, list));
}
