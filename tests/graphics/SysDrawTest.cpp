/*
 * Checks polygon framing and hatched region painting pixel by pixel on a small 8-bit world. Each
 * test builds a world that makes itself the current target, sets pen or colour, calls the routine
 * and then reads the map directly. Both scan the whole map, so stray paint is caught as well as
 * missing paint.
 */
#include "graphics/SysDraw.h"
#include "graphics/Quickdraw.h"
#include "graphics/SysPix.h"
#include "graphics/SysRgn.h"
#include "graphics/SysWin.h"
#include "support/Fixtures.h"

#include <cstring>

using namespace morvel;

namespace {

// A white 8-bit graphics world as the current target.
struct a_world {
    a_gworld_rec *w = nullptr;
    explicit a_world(Rect bounds) {
        EXPECT_EQ(New_GWorld(bounds, 8, nullptr, w), 0);
        PixMap8_Fill(w->pix, 255);
        Set_GWorld(w);
    }
    ~a_world() {
        // The target is dropped before the world is freed, so the drawing state is not left
        // pointing at it.
        NoPort();
        Dispose_GWorld(w);
    }
    uint8_t At(int16_t x, int16_t y) const { return PixMap_Row(w->pix, y)[x - w->pix.bounds.left]; }
};

} // namespace

TEST(SysDraw, PointlistFrameDrawsEverySideWithinDirty) {
    a_world world(Rect{0, 0, 40, 40});
    a_pointlist_rec *list = nullptr;
    New_Pointlist(4, list);
    // A rectangle turned on its corner.
    list->points[0] = Point{20, 5};
    list->points[1] = Point{32, 17};
    list->points[2] = Point{20, 29};
    list->points[3] = Point{8, 17};
    PenSize(3, 3);
    Rect dirty;
    Pointlist_Frame(list, dirty);
    // With the 3 by 3 pen the box reaches one pixel left of and above the points (8 - 1, 5 - 1)
    // and three right and below (32 + 3, 29 + 3).
    EXPECT_EQ(dirty, (Rect{7, 4, 35, 32}));
    // The middle of each side, the closing one included.
    for (Point p : {Point{26, 11}, Point{26, 23}, Point{14, 23}, Point{14, 11}})
        EXPECT_EQ(world.At(p.h, p.v), 0) << p.h << "," << p.v;
    EXPECT_EQ(world.At(20, 17), 255); // inside stays
    for (int16_t y = 0; y < 40; ++y)
        for (int16_t x = 0; x < 40; ++x)
            if (world.At(x, y) != 255)
                ASSERT_TRUE(PtInRect(Point{x, y}, dirty)) << x << "," << y << " outside dirty";

    PixMap8_Fill(world.w->pix, 255);
    // Two points enclose nothing: no pixel may change, and dirty, still set from the first call,
    // must come back empty.
    list->npoints = 2;
    Pointlist_Frame(list, dirty);
    EXPECT_EQ(dirty, (Rect{0, 0, 0, 0}));
    for (int16_t y = 0; y < 40; ++y)
        for (int16_t x = 0; x < 40; ++x) ASSERT_EQ(world.At(x, y), 255);
    Dispose_Pointlist(list);
}

TEST(SysDraw, HatchCoversOnlyItsLinesInsideTheRegion) {
    a_world world(Rect{0, 0, 30, 20});
    PixMap8_Fill(world.w->pix, 7);
    RgnHandle rgn = NewRgn(), hole = NewRgn();
    SetRectRgn(rgn, 3, 2, 27, 18);
    SetRectRgn(hole, 10, 6, 20, 12);
    DiffRgn(rgn, hole, rgn);
    theShadow->fore_colorx = 40;
    PenPat(qd.gray);
    PaintRgn_Hashed(rgn);
    for (int16_t y = 0; y < 20; ++y)
        for (int16_t x = 0; x < 30; ++x) {
            // Pixels between the lines keep the 7, so the hatch does not paint its background.
            bool line = Rgn_Contains(rgn, x, y) && (x + y) % HATCH_SPACING < HATCH_WIDTH;
            ASSERT_EQ(world.At(x, y), line ? 40 : 7) << x << "," << y;
        }
    PenState ps;
    GetPenState(ps);
    EXPECT_EQ(0, std::memcmp(ps.pnPat.pat, qd.gray.pat, 8)); // the pen is given back
    DisposeRgn(rgn);
    DisposeRgn(hole);
}
