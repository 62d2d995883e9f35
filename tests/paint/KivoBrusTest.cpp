// The brush shapes, their region cache and default spacings.
#include "PaintFixture.h"

#include "graphics/SysRgn.h"
#include "paint/KivoBrus.h"

using namespace morvel;
using namespace morvel::test;

namespace {

// The region's pixels over its bounding box, '#' for a pixel inside.
std::string Picture(RgnHandle rgn) {
    // The picture is relative to the bounding box, so a region that has been moved gives the same
    // text. Each row ends in a newline, the last one too.
    Rect b;
    Rgn_GetBounds(rgn, b);
    std::string s;
    for (int16_t y = b.top; y < b.bottom; ++y) {
        for (int16_t x = b.left; x < b.right; ++x) s += Rgn_Contains(rgn, x, y) ? '#' : '.';
        s += '\n';
    }
    return s;
}

void Choose_Brush(uint8_t family, uint8_t item) {
    g.dv.tool_net = BRUSH_TOOL;
    g.sv.grid_vals[BRUSH_KIND_GRID] = family;
    // The item grids of the three families must follow one another in family order, starting at
    // BRUSH_SQUARE_GRID, for this index to work.
    g.sv.grid_vals[BRUSH_SQUARE_GRID + family] = item;
}

} // namespace

using Brushes = PaintTest;

// The number is 6 times the family plus the item, so family 2, item 4 is brush 16. Spacing is
// looked up by that number and does not simply grow with it: brush 6 is back at 1.
TEST_F(Brushes, NumbersFromTheFamilyAndItemGrids) {
    const struct {
        uint8_t family, item;
        int16_t id, spacing;
    } cases[] = {{0, 0, 0, 1}, {0, 5, 5, 9},  {1, 3, 9, 3},
                 {1, 0, 6, 1}, {2, 0, 12, 1}, {2, 4, 16, 10}};
    for (const auto &c : cases) {
        Choose_Brush(c.family, c.item);
        EXPECT_EQ(Calc_Brush_ID(), c.id);
        EXPECT_EQ(Calc_Default_BSpacing(c.id), c.spacing);
    }
    // Three families of six give the numbers 0 to 17. Family 3 and the numbers 18 and -1 are the
    // nearest values outside.
    g.sv.grid_vals[BRUSH_KIND_GRID] = 3;
    EXPECT_INTERNAL_ERROR(Calc_Brush_ID());
    EXPECT_INTERNAL_ERROR(Calc_Default_BSpacing(18));
    EXPECT_INTERNAL_ERROR(Calc_Default_BSpacing(-1));
}

TEST_F(Brushes, SquaresAndCirclesFillTheirBoxes) {
    const int16_t squares[6] = {3, 5, 8, 10, 14, 20}, circles[6] = {1, 5, 7, 9, 13, 19};
    // One region serves for all the shapes: Brush_GenRgn replaces what it held and puts the new
    // shape at (0, 0).
    RgnHandle rgn = NewRgn();
    for (int16_t i = 0; i < 6; ++i) {
        Brush_GenRgn(i, rgn);
        EXPECT_TRUE(Is_Rgn_Rectangular(rgn));
        Rect b;
        Rgn_GetBounds(rgn, b);
        EXPECT_EQ(b, (Rect{0, 0, squares[i], squares[i]}));
        Brush_GenRgn(int16_t(i + 6), rgn);
        Rgn_GetBounds(rgn, b);
        EXPECT_EQ(b, (Rect{0, 0, circles[i], circles[i]})) << "circle " << i;
    }
    // Brush 9 is item 3 of the circles, 9 pixels across. The full picture is compared because the
    // bounds alone would not show a missing corner cut.
    Brush_GenRgn(9, rgn);
    EXPECT_EQ(Picture(rgn), "..#####..\n"
                            ".#######.\n"
                            "#########\n"
                            "#########\n"
                            "#########\n"
                            "#########\n"
                            "#########\n"
                            ".#######.\n"
                            "..#####..\n");
    Brush_GenRgn(6, rgn);
    EXPECT_EQ(Picture(rgn), "#\n");
    DisposeRgn(rgn);
}

TEST_F(Brushes, FiguresAreTheirRectangles) {
    const char *figures[6] = {
        "....#\n...##\n..##.\n.##..\n##...\n#....\n",
        "..#..\n..#..\n#####\n..#..\n..#..\n",
        "....#....\n...###...\n..#####..\n.#######.\n#########\n",
        "....###.\n...#####\n..######\n.######.\n######..\n#####...\n####....\n.##.....\n",
        "....#....\n...###...\n...###...\n#########\n.#######.\n..#####..\n..##.##..\n.##...##.\n",
        "#....\n##...\n.##..\n..##.\n...##\n....#\n",
    };
    RgnHandle rgn = NewRgn();
    for (int16_t i = 0; i < 6; ++i) {
        // The figures are the third family, so they begin at number 12.
        Brush_GenRgn(int16_t(12 + i), rgn);
        EXPECT_EQ(Picture(rgn), figures[i]) << "figure " << i;
    }
    DisposeRgn(rgn);
}

TEST_F(Brushes, TheCacheFollowsTheToolAndSize) {
    // The eraser's square at grid element 5 is 7 pixels; a brush afterwards rebuilds its shape
    // in the same region, which a dab may have moved.
    g.dv.tool_net = ERASER_TOOL;
    g.sv.grid_vals[ERASER_FIXED_GRID] = 5;
    RgnHandle rgn = Get_Brush_Rgn();
    EXPECT_EQ(rgn, b_cache.brush_rgn);
    Rect b;
    Rgn_GetBounds(rgn, b);
    EXPECT_EQ(b, (Rect{0, 0, 7, 7}));
    // This stands for a dab that moves the shared region to the pointer.
    OffsetRgn(rgn, 40, 30);
    // With the same tool and size the region is not rebuilt, so a caller must read its present
    // bounds and not assume that it lies at (0, 0).
    EXPECT_EQ(Get_Brush_Rgn(), rgn); // kept, where the dab left it
    Rgn_GetBounds(rgn, b);
    EXPECT_EQ(b, (Rect{40, 30, 47, 37}));
    // A new size rebuilds the shape, and that also puts it back at the origin.
    g.sv.grid_vals[ERASER_FIXED_GRID] = 8;
    Rgn_GetBounds(Get_Brush_Rgn(), b);
    EXPECT_EQ(b, (Rect{0, 0, 15, 15}));

    // Family 2, item 2 is brush 14, the figure 9 wide and 5 high.
    Choose_Brush(2, 2);
    Rgn_GetBounds(Get_Brush_Rgn(), b);
    EXPECT_EQ(b, (Rect{0, 0, 9, 5}));
    EXPECT_EQ(b_cache.brush_rgn_tool, BRUSH_TOOL);
    EXPECT_EQ(b_cache.brush_rgn_id, 14);
    // The eraser's grid still holds element 8, so the change of tool by itself must make the
    // cached brush shape invalid.
    g.dv.tool_net = ERASER_TOOL;
    Rgn_GetBounds(Get_Brush_Rgn(), b);
    EXPECT_EQ(b, (Rect{0, 0, 15, 15}));
    // A tool with no shape here is a caller's fault, even though the cache still holds a usable
    // region.
    g.dv.tool_net = SPRAY_TOOL;
    EXPECT_INTERNAL_ERROR(Get_Brush_Rgn());
}

TEST(LineConstraint, SnapsToEightDirections) {
    // v grows downward: the octant named north is the direction of growing v.
    const struct {
        Point from, to, want;
    } cases[] = {
        {{0, 0}, {10, 3}, {10, 0}},     {{0, 0}, {10, 8}, {9, 9}},
        {{0, 0}, {-3, -10}, {0, -10}},  {{0, 0}, {-10, 9}, {-9, 9}},
        {{0, 0}, {10, -8}, {9, -9}},    {{0, 0}, {-10, -8}, {-9, -9}},
        {{0, 0}, {-10, 2}, {-10, 0}},   {{0, 0}, {1, 12}, {0, 12}},
        {{50, 40}, {61, 52}, {61, 51}}, {{50, 40}, {30, 41}, {30, 40}},
        {{50, 40}, {52, 10}, {50, 10}},
    };
    // A straight result keeps the longer offset and drops the other. A diagonal one gives both
    // offsets the mean of their lengths, rounded down, with their signs kept: from (50, 40) to
    // (61, 52) the offsets 11 and 12 become 11, so the end is (61, 51).
    for (const auto &c : cases) {
        // The end point is changed in place, so the constant case is copied first.
        Point to = c.to;
        Apply_Line_Constraint(c.from, to);
        EXPECT_EQ(to, c.want) << c.to.h << "," << c.to.v;
    }
}
