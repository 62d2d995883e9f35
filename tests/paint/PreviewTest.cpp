// The previews drawn under the pointer in an edit view: drawn where the pointer is, moved with it
// and taken away when the pointer leaves, the document showing again where they were.
#include "ViewFixture.h"

#include "paint/KivoBrus.h"
#include "paint/KivoCurs.h"
#include "paint/KivoFunc.h"
#include "paint/SysTrack.h"
#include "panels/KivoIntf.h"

using namespace morvel;
using namespace morvel::test;

namespace {

class PreviewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        if (HasFatalFailure()) return;
        Fill_Document_Pattern();
        Doc_PaintRect(g_doc.doc_bounds);
        gs.pref.user_level = KIDS_LEVEL;
    }
    // The pointer over a cell of view 1 (or off the views).
    static void Point_At(Point cell, bool over = true) {
        a_mousestroke mouse;
        Point view;
        CellToScreen(1, cell, view);
        const Rect &in = gs.edit[1].ginterior;
        mouse.gmouse = Point{int16_t(view.h + in.left), int16_t(view.v + in.top)};
        mouse.window = over ? gs.edit[1].window : nullptr;
        Cursor_Fix(mouse);
    }
    // The screen pixel over the middle of a cell of view 1.
    static int Shown(Point cell) {
        Rect r;
        CellToScreenRect(1, Rect{cell.h, cell.v, int16_t(cell.h + 1), int16_t(cell.v + 1)}, r);
        return View_Pixel(1, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    static int Doc_Shown(Point cell) { return Doc_Pixel(cell.h, cell.v); }
};

TEST_F(PreviewTest, TheEraserShowsItsSquareWhereThePointerIs) {
    g.dv.tool_net = ERASER_TOOL;
    g.sv.grid_vals[ERASER_FIXED_GRID] = 8; // 15 cells
    ASSERT_EQ(Eraser_Size(), 15);
    Point_At({40, 30});
    EXPECT_TRUE(gs.cursor_spec.brush_visible);
    EXPECT_EQ(Shown({40, 30}), 255); // the inside is white
    EXPECT_EQ(Shown({33, 30}), 0);   // the frame, 7 cells left of the centre, is black
    EXPECT_EQ(Shown({25, 30}), Doc_Shown({25, 30}));
    Point_At({60, 30}); // moved: the old place shows the document again
    EXPECT_EQ(Shown({40, 30}), Doc_Shown({40, 30}));
    EXPECT_EQ(Shown({60, 30}), 255);
    Point_At({60, 30}, false); // left the view
    EXPECT_FALSE(gs.cursor_spec.brush_visible);
    EXPECT_EQ(Shown({60, 30}), Doc_Shown({60, 30}));
    EXPECT_EQ(Doc_Shown({60, 30}), Doc_Pixel(60, 30)); // the document itself never changed
}

TEST_F(PreviewTest, NoPreviewAtBabyLevelOrForShapes) {
    for (auto [level, tool] : {std::pair{BABY_LEVEL, ERASER_TOOL}, {KIDS_LEVEL, SRECT_TOOL}}) {
        gs.pref.user_level = level;
        g.dv.tool_net = tool;
        Point_At({40, 30});
        EXPECT_FALSE(gs.cursor_spec.brush_visible);
        EXPECT_EQ(Shown({40, 30}), Doc_Shown({40, 30}));
    }
}

TEST_F(PreviewTest, TheWatchTakesThePreviewAwayAndGivesItBack) {
    g.dv.tool_net = ERASER_TOOL;
    g.sv.grid_vals[ERASER_FIXED_GRID] = 8;
    Point_At({40, 30});
    {
        a_watch_cursor watch;
        EXPECT_EQ(Shown({40, 30}), Doc_Shown({40, 30}));
        EXPECT_EQ(gs.cursor_spec.shape, SPIN_CURSOR);
    }
    EXPECT_TRUE(gs.cursor_spec.brush_visible);
    EXPECT_EQ(Shown({40, 30}), 255);
}

} // namespace
