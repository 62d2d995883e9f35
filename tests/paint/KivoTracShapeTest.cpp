// Shapes dragged with the mouse: the pixels each shape tool leaves on the document with colour
// and pattern fills at every kind of zoom, the shift constraints, and the shape's corners.
#include "TrackFixture.h"

#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "history/KivoHist.h"

#include <functional>
#include <string>

using namespace morvel;
using namespace morvel::test;

namespace {

// The pattern fixture: an 8 x 8 image whose pixel (x, y) is 100 + x + 8 y.
uint8_t Pattern_At(int x, int y) {
    return uint8_t(100 + (x & 7) + 8 * (y & 7));
}

// The cells Quickdraw itself paints for a shape, drawn into a scratch world of the document.
Cells Drawn_By(const std::function<void()> &draw) {
    a_gworld_rec *world = nullptr;
    EXPECT_EQ(New_GWorld(g_doc.doc_bounds, 8, nullptr, world), 0);
    PixMap8_Fill(world->pix, 255);
    Push_GWorld(world);
    PenNormal();
    ForeColor(INDEX_COLOR_CODE + 1);
    draw();
    Pop_GWorld();
    Cells out;
    const Rect &b = g_doc.doc_bounds;
    for (int16_t y = b.top; y < b.bottom; ++y)
        for (int16_t x = b.left; x < b.right; ++x)
            if (PixMap_Row(world->pix, y)[x] != 255) out.insert(Point{x, y});
    Dispose_GWorld(world);
    return out;
}

struct a_shape_case {
    const char *name;
    a_tool tool;
    std::vector<Point> drag; // press, waypoints (a larger shape first), release
    Rect shape;              // the rectangle the final shape fills
    bool hollow;
    bool oval;
};

// Cells are multiples of 4 so that every zoom reaches them.
const a_shape_case SHAPES[] = {
    {"SolidRect", SRECT_TOOL, {{8, 8}, {60, 48}, {20, 16}}, {8, 8, 20, 16}, false, false},
    {"SolidRectUpLeft", SRECT_TOOL, {{20, 16}, {4, 4}, {8, 8}}, {8, 8, 20, 16}, false, false},
    {"SolidOval", SOVAL_TOOL, {{32, 24}, {60, 48}, {44, 28}}, {21, 21, 44, 28}, false, true},
    {"HollowRect", FRECT_TOOL, {{8, 8}, {60, 48}, {24, 20}}, {8, 8, 24, 20}, true, false},
    {"HollowOval", FOVAL_TOOL, {{48, 32}, {88, 60}, {64, 44}}, {33, 21, 64, 44}, true, true},
};

constexpr uint8_t ZOOMS[] = {0, 2, 3, 8}; // 1/4, 1/1, 2/1, 12/1

class ShapeTable
    : public TrackTest,
      public testing::WithParamInterface<std::tuple<a_shape_case, a_fill_kind, uint8_t>> {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        if (HasFatalFailure()) return;
        g.dv.line_thickness = 3;
        PixMap_Resize(gsc.stamp, Rect{0, 0, 8, 8});
        PixMap_Resize(gsc.stampM, Rect{0, 0, 8, 8});
        for (int16_t y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) PixMap_Row(gsc.stamp, y)[x] = Pattern_At(x, y);
        PixMap_Invert(gsc.stampM);
        gsc.stamp_set = PATTERN_STAMPSET;
        gsc.stamp_id = g.sv.bar_selection[PATTERN_BAR] = 3;
    }

    // The colour ink's cells of the shape.
    Cells Expected(const a_shape_case &c) const {
        Rect r = c.shape;
        int16_t d = g.dv.line_thickness;
        if (!c.hollow) return Drawn_By([&] { c.oval ? PaintOval(r) : PaintRect(r); });
        return Drawn_By([&] {
            PenSize(d, d);
            c.oval ? FrameOval(r) : FrameRect(r);
        });
    }
};

TEST_P(ShapeTable, DragLeavesTheShapeAndNothingOfTheRubberBand) {
    auto [c, fill, zoom] = GetParam();
    g.dv.fill_kind = fill;
    Zoom_On(zoom, Point{28, 24});
    Press_And_Drag(c.tool, c.drag);

    Cells painted = Painted();
    EXPECT_TRUE(Same_Cells(painted, Expected(c)));
    EXPECT_TRUE(EqualRect(Bounds(painted), c.shape));
    for (Point cell : painted) {
        int want = fill == COLOR_FILL ? INK : Pattern_At(cell.h, cell.v);
        ASSERT_EQ(Doc_Pixel(cell.h, cell.v), want) << "at " << cell.h << "," << cell.v;
    }
    // The view shows what the document holds, at the view's zoom.
    const a_ratio &z = g.dv.edit[1].zoom_factor;
    int shown = 0;
    for (Point cell : painted) {
        if (z.den > 1 && (cell.h % z.den != z.den - 1 || cell.v % z.den != z.den - 1)) continue;
        Point at;
        CellToScreen(1, cell, at);
        if (!PtInRect(at, Rect{0, 0, 320, 240})) continue;
        ASSERT_EQ(View_Pixel(1, at.h, at.v), Doc_Pixel(cell.h, cell.v));
        ++shown;
    }
    EXPECT_GT(shown, 0);
}

std::string Shape_Name(const testing::TestParamInfo<ShapeTable::ParamType> &info) {
    auto [c, fill, zoom] = info.param;
    return std::string(c.name) + (fill == COLOR_FILL ? "_Color_" : "_Pattern_") +
           std::to_string(ZoomxToFactor[zoom].num) + "by" + std::to_string(ZoomxToFactor[zoom].den);
}

INSTANTIATE_TEST_SUITE_P(Tools, ShapeTable,
                         testing::Combine(testing::ValuesIn(SHAPES),
                                          testing::Values(COLOR_FILL, PATTERN_FILL),
                                          testing::ValuesIn(ZOOMS)),
                         Shape_Name);

} // namespace

namespace {

struct a_line_case {
    const char *name;
    Point drag;     // where the pointer is let go, from (48, 32)
    Point step;     // the direction the line takes with shift held
    int16_t length; // cells of the line, the press cell included
};

// Pen 1: a line leaves out its end cell.
const a_line_case LINES[] = {
    {"E", {60, 35}, {1, 0}, 12},  {"NE", {58, 40}, {1, 1}, 9},  {"N", {50, 50}, {0, 1}, 18},
    {"NW", {38, 41}, {-1, 1}, 9}, {"W", {30, 28}, {-1, 0}, 18}, {"SW", {40, 22}, {-1, -1}, 9},
    {"S", {46, 12}, {0, -1}, 20}, {"SE", {57, 23}, {1, -1}, 9},
};

class LineTable : public TrackTest, public testing::WithParamInterface<a_line_case> {};

TEST_P(LineTable, ShiftHeldSnapsTheLineToItsDirection) {
    const a_line_case &c = GetParam();
    Press_And_Drag(LINE_TOOL, {{48, 32}, {10, 60}, c.drag}, Shift_Bit(SHIFT_KEY));
    Cells want;
    for (int16_t i = 0; i < c.length; ++i)
        want.insert(Point{int16_t(48 + i * c.step.h), int16_t(32 + i * c.step.v)});
    EXPECT_TRUE(Same_Cells(Painted(), want));
}

INSTANTIATE_TEST_SUITE_P(Directions, LineTable, testing::ValuesIn(LINES),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrackTest, LineWithoutShiftJoinsPressAndRelease) {
    Press_And_Drag(LINE_TOOL, {{10, 10}, {20, 13}});
    Cells p = Painted();
    EXPECT_TRUE(p.count(Point{10, 10}));
    // A one-pixel line leaves out its end cell.
    EXPECT_TRUE(EqualRect(Bounds(p), Rect{10, 10, 20, 14}));
}

TEST_F(TrackTest, ConstraintsGiveTheShapesCorners) {
    struct {
        a_tool tool;
        bool shift;
        Point corner;
        Rect want;
    } cases[] = {
        // A centre-drawn oval 10 right and 4 down: 19 x 7 cells about the press.
        {SOVAL_TOOL, false, {40, 24}, {21, 17, 40, 24}},
        {SOVAL_TOOL, false, {20, 16}, {20, 16, 41, 25}},
        // Shift makes a square of the average side.
        {SRECT_TOOL, true, {40, 24}, {30, 20, 37, 27}},
        {SRECT_TOOL, true, {22, 10}, {21, 11, 30, 20}},
        // No movement still gives a one-cell shape.
        {SRECT_TOOL, false, {30, 20}, {30, 20, 31, 21}},
    };
    for (const auto &c : cases) {
        Point n1, n2;
        Rect dirty;
        Apply_Constraints(false, c.shift, c.tool, Point{30, 20}, c.corner, n1, n2, dirty);
        Rect r;
        SetRectFix(r, n1.h, n1.v, n2.h, n2.v);
        EXPECT_TRUE(EqualRect(r, c.want))
            << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        EXPECT_TRUE(EqualRect(dirty, c.want));
    }
    // At 1/4 one screen pixel covers four cells: the repaint grows to match.
    g.sv.zoom_ix = 0;
    Point n1, n2;
    Rect dirty;
    Apply_Constraints(false, false, SRECT_TOOL, Point{30, 20}, Point{34, 22}, n1, n2, dirty);
    EXPECT_TRUE(EqualRect(dirty, Rect{26, 16, 38, 26}));
}

TEST_F(TrackTest, CanvasFillShowsAnOutlineWhileDraggedAndErasesOnRelease) {
    Fill_Document_Pattern();
    StreamState_Save(g_stream.undo, g_undo); // the undo point
    g.dv.fill_kind = CANVAS_FILL;
    Press_And_Drag(SRECT_TOOL, {{8, 8}, {60, 48}, {20, 16}});
    for (int16_t y = 0; y < 64; ++y)
        for (int16_t x = 0; x < 96; ++x) {
            int want = PtInRect(Point{x, y}, Rect{8, 8, 20, 16}) ? 255 : (x * 7 + y * 13) % 250;
            ASSERT_EQ(Doc_Pixel(x, y), want) << x << "," << y;
        }
}

// The border follows the pointer with the button up and is put down by the next press; with no
// border chosen it is a five-cell frame from the anchor.
TEST_F(TrackTest, ABorderIsPlacedByTheNextPress) {
    g.dv.fill_kind = BORDER_FILL;
    g.sv.bar_selection[BORDER_BAR] = 0;
    g.dv.tool_net = BORDER_TOOL;
    script.steps = {a_step{Screen_Of({8, 8}), true, 0}, a_step{Screen_Of({8, 8}), false, 0},
                    a_step{Screen_Of({20, 16}), false, 0}, a_step{Screen_Of({30, 24}), false, 0},
                    a_step{Screen_Of({30, 24}), true, 0}};
    script.next = 0;
    a_mousestroke stroke;
    stroke.gmouse = script.steps[0].where;
    Edit_MouseDown(stroke, 1);
    Rect frame{8, 8, 30, 24}, inside = frame;
    InsetRect(inside, 5, 5);
    Cells want = Cells_Of(frame);
    for (Point c : Cells_Of(inside)) want.erase(c);
    EXPECT_EQ(Painted(), want);
}

} // namespace
