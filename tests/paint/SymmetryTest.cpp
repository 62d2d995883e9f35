// Symmetry: the rotation arithmetic about the centre, the rotated copies of a shape, the rotated
// and mirrored copies of a stroke, and the guides over the views.
#include "TrackFixture.h"

#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "paint/KivoAtom.h"
#include "paint/KivoFun2.h"
#include "panels/KivoDelt.h"

using namespace morvel;
using namespace morvel::test;

namespace {

struct a_turn_case {
    Point center, input;
    int16_t angle;
    bool mirror;
    Point want;
};

TEST(SymmetryMath, TurnsAboutTheCenterWithTheTruncatingRounding) {
    const a_turn_case cases[] = {
        {{100, 100}, {110, 100}, 90, false, {100, 91}},
        {{100, 100}, {110, 100}, 180, false, {91, 100}},
        {{100, 100}, {110, 100}, 270, false, {100, 110}},
        {{100, 100}, {110, 100}, 0, false, {110, 100}},
        {{100, 100}, {110, 100}, 0, true, {90, 100}},
        {{100, 100}, {90, 100}, 0, true, {109, 100}},
        {{100, 100}, {110, 100}, 90, true, {100, 91}},
        {{48, 32}, {58, 42}, 45, false, {62, 32}},
    };
    for (const a_turn_case &c : cases) {
        g.sv.symmetry_center = c.center;
        Point out{0, 0};
        (c.mirror ? Calc_Mirror : Calc_Cyclic)(c.angle, c.input, out);
        EXPECT_EQ(out, c.want) << c.input.h << "," << c.input.v << " by " << c.angle;
        // The copy's map gives the same point, and input and output may be one variable.
        g.dv.fill_kind = COLOR_FILL;
        Calc_Symmetry_Init(c.mirror ? MIRROR_SYMMETRY : CYCLIC_SYMMETRY, c.angle, 360);
        Point same = c.input;
        Calc_Symmetry_Map(same, same);
        Calc_Symmetry_Stop();
        EXPECT_EQ(same, c.want);
    }
}

// What the recording atom was handed, with the gradient angle in force for each copy.
std::vector<std::pair<Point, int16_t>> g_copies;

void Recording_Atom(a_atom_rec &p) {
    g_copies.emplace_back(p.list->points[0], g.sv.slider_vals[GRAD_ANGLE_SLIDER]);
    t.grad_center = Point{-1, -1}; // a gradient atom computes its own centre
    p.dirty = Rect{0, 0, 0, 0};
}

class SymmetryTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        if (HasFatalFailure()) return;
        g_copies.clear();
        g.sv.symmetry_center = Point{48, 32};
        g.sv.toggle_vals[SYMMETRY_TOGGLE] = true;
    }
    static void Count(int16_t n) { g.sv.slider_vals[SYMMETRY_COUNT_SLIDER] = n; }
    static void Generate(bool drawfirst, Point p) {
        a_atom_rec source;
        New_PaintParm(source, 1);
        source.list->points[0] = p;
        Gen_Symmetry(drawfirst, CYCLIC_SYMMETRY, Recording_Atom, source);
        Dispose_PaintParm(source);
    }
    static std::vector<Point> Copies() {
        std::vector<Point> out;
        for (auto [p, angle] : g_copies) out.push_back(p);
        return out;
    }
};

TEST_F(SymmetryTest, RepeatsAnImprintOncePerCopyWithTheFirstOnlyWhenAsked) {
    Count(1);
    Generate(false, {58, 32});
    EXPECT_TRUE(g_copies.empty());
    Generate(true, {58, 32});
    Generate(true, {40, 30}); // left of and above the centre, where a turn by 0 would move it
    EXPECT_EQ(Copies(), (std::vector<Point>{{58, 32}, {40, 30}}));
    g_copies.clear();
    Count(4);
    Generate(true, {58, 32});
    EXPECT_EQ(Copies(), (std::vector<Point>{{58, 32}, {48, 23}, {39, 32}, {48, 42}}));
    g_copies.clear();
    Generate(false, {58, 32});
    EXPECT_EQ(Copies(), (std::vector<Point>{{48, 23}, {39, 32}, {48, 42}}));
}

TEST_F(SymmetryTest, GradientTurnsWithEachCopyAndComesBackAfterwards) {
    Count(6);
    g.dv.fill_kind = GRADIENT_FILL;
    g.sv.slider_vals[GRAD_ANGLE_SLIDER] = 30;
    t.grad_center = Point{5, 6};
    Generate(true, {58, 32});
    std::vector<int16_t> angles;
    for (auto [p, angle] : g_copies) angles.push_back(angle);
    EXPECT_EQ(angles, (std::vector<int16_t>{30, -30, -90, -150, -210, -270}));
    EXPECT_EQ(g.sv.slider_vals[GRAD_ANGLE_SLIDER], 30);
    EXPECT_EQ(t.grad_center, (Point{5, 6}));
}

TEST_F(SymmetryTest, ShapeIsDrawnWithItsRotatedCopiesOnly) {
    Count(2);
    Press_And_Drag(SRECT_TOOL, {{8, 8}, {20, 16}});
    // The half turn maps corner (8, 8) to (88, 56) and (20, 16) to (76, 48).
    Cells want = Cells_Of(Rect{8, 8, 20, 16});
    for (Point c : Cells_Of(Rect{76, 48, 88, 56})) want.insert(c);
    EXPECT_TRUE(Same_Cells(Painted(), want));
}

// The eraser paints the one cell it is given, in INK.
class SymmetricStrokeTest : public SymmetryTest {
protected:
    a_tool_desc saved = gs.tool_desc[ERASER_TOOL];
    void SetUp() override {
        SymmetryTest::SetUp();
        gs.tool_desc[ERASER_TOOL].atom_proc = [](a_atom_rec &p) {
            Point c = p.list->points[0];
            p.dirty = Rect{c.h, c.v, int16_t(c.h + 1), int16_t(c.v + 1)};
            PaintRect(p.dirty);
        };
        g.sv.grid_vals[ERASER_FIXED_GRID] = 0; // every cell of a drag is imprinted
    }
    void TearDown() override {
        gs.tool_desc[ERASER_TOOL] = saved;
        SymmetryTest::TearDown();
    }
};

TEST_F(SymmetricStrokeTest, ClickIsRepeatedByEveryTurnAndItsMirror) {
    Count(4);
    ForeColor(INDEX_COLOR_CODE + INK);
    Press_And_Drag(ERASER_TOOL, {{58, 32}});
    // Turns by 0, 90, 180, 270 degrees and the mirror image of each.
    EXPECT_TRUE(
        Same_Cells(Painted(), Cells{{58, 32}, {48, 23}, {39, 32}, {48, 42}, {38, 32}, {57, 32}}));
}

TEST_F(SymmetricStrokeTest, StrokeWithSixCopiesIsDrawnAsTwelveStrokes) {
    Count(6);
    std::vector<Point> path;
    for (int16_t h = 60; h <= 70; ++h) path.push_back(Point{h, 20});
    Press_And_Drag(ERASER_TOOL, path);
    Cells want;
    for (Point c : path)
        for (int16_t copy = 0; copy < 6; ++copy) {
            // The stroke itself is drawn where it goes; only its copies are turned.
            Point turned = c, mirrored;
            if (copy > 0) Calc_Cyclic(int16_t(copy * 60), c, turned);
            Calc_Mirror(int16_t(copy * 60), c, mirrored);
            want.insert(turned);
            want.insert(mirrored);
        }
    EXPECT_TRUE(Same_Cells(Painted(), want));
}

TEST_F(SymmetricStrokeTest, ToolsWithoutSymmetryPaintOnce) {
    Count(6);
    gs.tool_desc[ERASER_TOOL].symmetry = false;
    Press_And_Drag(ERASER_TOOL, {{58, 32}});
    gs.tool_desc[ERASER_TOOL].symmetry = true;
    EXPECT_TRUE(Same_Cells(Painted(), Cells{{58, 32}}));
}

TEST_F(SymmetryTest, CountSliderSwitchesSymmetryOnAndTheCenterMoves) {
    SV_Set_Bool(SV_SYMMETRY_ENABLED, false);
    Slider_SetVal(SYMMETRY_COUNT_SLIDER, 5);
    SV_Finish();
    EXPECT_TRUE(g.sv.toggle_vals[SYMMETRY_TOGGLE]);
    EXPECT_EQ(g.sv.slider_vals[SYMMETRY_COUNT_SLIDER], 5);
    Set_Symmetry_Center(Point{10, 12});
    EXPECT_EQ(g.sv.symmetry_center, (Point{10, 12}));
}

// The guide pixels of view 1 (1:1, cell c at window pixel c - origin) in the frame colour.
Cells Guide_Pixels() {
    Cells out;
    const Rect &b = g_doc.doc_bounds;
    Point o = g.dv.edit[1].origin;
    for (int16_t y = b.top; y < b.bottom; ++y)
        for (int16_t x = b.left; x < b.right; ++x)
            if (View_Pixel(1, x - o.h, y - o.v) == MiscColors[PALX_FRAME]) out.insert(Point{x, y});
    return out;
}

TEST_F(SymmetryTest, GuidesDrawOneDashedSpokePerCopyAndTwoForOne) {
    for (int16_t count : {1, 4}) {
        SCOPED_TRACE(count);
        Count(count);
        gs.tool_show = true;
        With_Window_Port(gs.edit[1].window, [] {
            Edit1_PaintAll(nullptr);
            Pass2_Update();
        });
        Cells guides = Guide_Pixels();
        // Dashes: some cells of each spoke, none off the spokes.
        auto on_column = [](Point c) { return c.h == 48; };
        auto on_row = [](Point c) { return c.v == 32; };
        bool above = false, below = false, left = false, right = false;
        for (Point c : guides) {
            ASSERT_TRUE(on_column(c) || (count == 4 && on_row(c))) << c.h << "," << c.v;
            above |= on_column(c) && c.v < 30;
            below |= on_column(c) && c.v > 34;
            left |= on_row(c) && c.h < 46;
            right |= on_row(c) && c.h > 50;
        }
        EXPECT_TRUE(above && below);
        EXPECT_EQ(left && right, count == 4);
    }
}

} // namespace
