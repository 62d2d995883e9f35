// Freehand outlines and the hand: polygons and the lasso close themselves and take their trace
// off the picture; the hand moves the view with the pointer.
#include "TrackFixture.h"

#include "history/KivoHist.h"
#include "paint/KivoUndo.h"

using namespace morvel;
using namespace morvel::test;

namespace {

// The outline of a right triangle, traced one cell per sample and let go short of the start.
std::vector<Point> Triangle() {
    std::vector<Point> cells;
    for (int16_t h = 10; h <= 40; ++h) cells.push_back(Point{h, 10});
    for (int16_t v = 11; v <= 40; ++v) cells.push_back(Point{40, v});
    for (int16_t d = 1; d <= 25; ++d) cells.push_back(Point{int16_t(40 - d), int16_t(40 - d)});
    return cells;
}

TEST_F(TrackTest, PolygonClosesBackToItsStartAndLeavesNoTrace) {
    Press_And_Drag(SPOLYGON_TOOL, Triangle());
    Cells painted = Painted();
    for (Point c : painted) ASSERT_EQ(Doc_Pixel(c.h, c.v), INK) << "trace left at " << c.h;
    // Filled out to the closing edge from the last cell (15, 15) back to the start.
    EXPECT_TRUE(painted.count(Point{30, 20}));
    EXPECT_TRUE(painted.count(Point{12, 11}));
    EXPECT_FALSE(painted.count(Point{20, 30})); // beyond the diagonal
    Rect b = Bounds(painted);
    EXPECT_GE(b.left, 10);
    EXPECT_LE(b.right, 41);
    EXPECT_GE(b.top, 10);
    EXPECT_LE(b.bottom, 41);
}

TEST_F(TrackTest, LassoReturnsAClosedOutlineAndRestoresThePicture) {
    Fill_Document_Pattern();
    StreamState_Save(g_stream.undo, g_undo); // the undo point
    std::vector<uint8_t> before;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) before.push_back(uint8_t(Doc_Pixel(x, y)));
    std::vector<Point> cells = Triangle();
    Script_Drag(cells);
    a_pointlist_rec *lasso = nullptr;
    Rect bounds;
    Track_Lasso(1, cells[0], lasso, bounds);
    ASSERT_NE(lasso, nullptr);
    EXPECT_EQ(lasso->npoints, cells.size() + 1);
    EXPECT_EQ(lasso->points[0], cells[0]);
    EXPECT_EQ(lasso->points[lasso->npoints - 1], cells[0]);
    EXPECT_TRUE(EqualRect(bounds, Rect{10, 10, 41, 41}));
    std::vector<uint8_t> after;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) after.push_back(uint8_t(Doc_Pixel(x, y)));
    EXPECT_EQ(after, before);
    Dispose_Pointlist(lasso);
}

TEST_F(TrackTest, OnlyTheHumanTracesALasso) {
    gs.controller = GHOST;
    a_pointlist_rec *lasso = nullptr;
    Rect bounds;
    EXPECT_INTERNAL_ERROR(Track_Lasso(1, Point{10, 10}, lasso, bounds));
    gs.controller = HUMAN;
}

TEST_F(TrackTest, HandMovesTheViewWithThePointer) {
    Open_Document(400, 300);
    Zoom_On(3, Point{200, 150}); // 2:1, so 2 pixels make one cell
    Point focus = g.sv.edit_focus;
    Point at = Screen_Of(Point{200, 150});
    script.steps = {{at},
                    {at},
                    {{int16_t(at.h + 1), at.v}},
                    {{int16_t(at.h + 21), int16_t(at.v + 9)}},
                    {{int16_t(at.h + 21), int16_t(at.v + 9)}, false}};
    g.dv.tool_net = SRECT_TOOL;
    a_mousestroke stroke;
    stroke.gmouse = at;
    stroke.optionkey = true; // option turns any tool into the hand
    Edit_MouseDown(stroke, 1);
    // Dragged 21 x 9 pixels right and down: the picture follows, 10 x 4 cells.
    EXPECT_EQ(g.sv.edit_focus, (Point{int16_t(focus.h - 10), int16_t(focus.v - 4)}));
    EXPECT_TRUE(Painted().empty());
}

} // namespace
