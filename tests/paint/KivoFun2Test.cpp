// View geometry: cells and view pixels at every zoom, focus and origin, scroll limits and steps,
// zoom changes, document keys, and the layout of two views.
#include "ViewFixture.h"
#include "panels/KivoDelt.h"

#include "graphics/SysRgn.h"
#include "paint/KivoScro.h"
#include "sound/SoundFixture.h"

using namespace morvel;
using namespace morvel::test;

namespace {

using GeometryTest = ViewTest;

// Truncating division the way the views do it: toward zero.
int Div0(int a, int b) {
    // Dropping the fraction matters below zero: cell -9 at 1/4 gives -9 / 4 = -2, where rounding
    // down would give -3.
    return a / b;
}

// The mapping is checked in the direction that loses nothing. From 1:1 upward a cell goes to the
// screen and back. Below 1:1 several cells share a pixel, so the trip starts from the pixel
// instead.
TEST_F(GeometryTest, CellsAndViewPixelsRoundTripAtEveryZoom) {
    // Each axis gets a zero, a negative and a positive origin.
    const Point origins[] = {{0, 0}, {-37, 21}, {250, -3}};
    for (uint8_t zx = 0; zx < NZOOMS; ++zx) {
        const a_ratio z = ZoomxToFactor[zx];
        for (Point o : origins) {
            Set_View(1, zx, o);
            SCOPED_TRACE(testing::Message()
                         << "zoom " << z.num << "/" << z.den << " origin " << o.h << "," << o.v);
            // Starting at -9 puts cells left of and above the document through the truncation too.
            for (int16_t c = -9; c < 120; c += 7) {
                Point cell{c, int16_t(c / 2 + 3)}, screen, back;
                CellToScreen(1, cell, screen);
                EXPECT_EQ(screen.h, Div0(cell.h * z.num, z.den) - o.h);
                EXPECT_EQ(screen.v, Div0(cell.v * z.num, z.den) - o.v);
                if (z.num >= z.den) { // every cell has pixels of its own
                    ScreenToCell(1, screen, back);
                    EXPECT_EQ(back, cell) << "cell " << cell.h << "," << cell.v;
                } else { // every pixel stands for a cell of its own
                    // Here c is a view pixel, not a cell; the cell it maps to has to land on the
                    // same pixel again.
                    ScreenToCell(1, Point{c, c}, back);
                    CellToScreen(1, back, screen);
                    EXPECT_EQ(screen, (Point{c, c}));
                }
            }
        }
    }
}

TEST_F(GeometryTest, MappingEdgeCases) {
    Point p;
    Set_View(1, 0, Point{0, 0}); // 1/4
    // (10 + 0) * 4 / 1 = 40, the first of the four cells under that pixel.
    ScreenToCell(1, Point{10, 10}, p);
    EXPECT_EQ(p, (Point{40, 40}));
    Set_View(1, 4, Point{7, -5}); // 3/1
    CellToScreen(1, Point{10, 10}, p);
    EXPECT_EQ(p, (Point{30 - 7, 30 + 5}));
    Set_View(1, 3, Point{0, 0}); // 2/1: left of the origin truncates toward zero
    // -1 / 2 gives 0 and -3 / 2 gives -1; rounding down would give -1 and -2.
    ScreenToCell(1, Point{-1, -3}, p);
    EXPECT_EQ(p, (Point{0, -1}));

    Set_View(1, 8, Point{12, 24}); // 12/1
    Rect r;
    // Each edge is scaled and then moved by the origin: left 2 * 12 - 12 = 12, top 3 * 12 - 24 =
    // 12, right 5 * 12 - 12 = 48, bottom 4 * 12 - 24 = 24.
    CellToScreenRect(1, Rect{2, 3, 5, 4}, r);
    EXPECT_EQ(r, (Rect{12, 12, 48, 24}));
    // The same rectangle is input and output, so the call must cope with aliasing. The exact way
    // back is 2, 3, 5, 4; the extra cell on each side makes it 1, 2, 6, 5.
    ScreenToCellRect(1, r, r); // grown by a cell on every side
    EXPECT_EQ(r, (Rect{1, 2, 6, 5}));

    RgnHandle cells = NewRgn(), screen = NewRgn();
    RectRgn(cells, Rect{2, 3, 5, 4});
    CellToScreenRgn(1, cells, screen);
    Rgn_GetBounds(screen, r);
    EXPECT_EQ(r, (Rect{12, 12, 48, 24}));
    EXPECT_TRUE(Is_Rgn_Rectangular(screen));
    DisposeRgn(cells);
    DisposeRgn(screen);

    // Views are numbered 1 and 2, and any mapping for view 3 is an internal error rather than a
    // wrong point.
    EXPECT_INTERNAL_ERROR(CellToScreen(3, Point{0, 0}, p));
}

TEST_F(GeometryTest, GlobalPointsGoToTheViewUnderThem) {
    Set_View(1, 3, Point{10, 20});
    Point cell;
    // View 0 asks for the view to be found from the point. The frame's corner comes off first,
    // then the origin goes on: (30 + 10) / 2 = 20 and (4 + 20) / 2 = 12.
    GlobalToCell(Point{int16_t(VIEW1_FRAME.left + 30), int16_t(VIEW1_FRAME.top + 4)}, cell, 0);
    EXPECT_EQ(cell, (Point{20, 12}));

    Use_Two_Views();
    Set_View(1, 3, Point{10, 20});
    Set_View(2, 2, Point{-5, -6});
    Point in2{int16_t(VIEW2_FRAME.left + 1), int16_t(VIEW2_FRAME.top + 2)};
    EXPECT_EQ(CalcView(in2), 2);
    EXPECT_EQ(CalcView(Point{VIEW1_FRAME.left, VIEW1_FRAME.top}), 1);
    EXPECT_EQ(CalcView(Point{0, 0}), 1); // outside both views
    // View 2 is at 1:1, so the cell is just the offset plus the origin: 1 - 5 = -4 and 2 - 6 = -4.
    GlobalToCell(in2, cell, 0);
    EXPECT_EQ(cell, (Point{-4, -4}));
    GlobalToCell(in2, cell, 1); // a view named explicitly is used as it is
    EXPECT_EQ(cell, (Point{int16_t((401 + 10) / 2), int16_t((2 + 20) / 2)}));
    // With one view in use, a point inside the second frame belongs to view 1 again.
    g.dv.edit_n = 1;
    EXPECT_EQ(CalcView(in2), 1);
}

TEST_F(GeometryTest, OriginFollowsTheFocusWithinTheScrollLimits) {
    Open_Document(640, 480);
    Point lo, hi;
    // The limits keep a quarter of the view on the document: the origin may go 3/4 of a view
    // before it (-240, -180) and up to 1/4 view short of its far edge (640 - 80, 480 - 60).
    Calc_ScrollBar_Limits(lo, hi); // a 320 x 240 view at 1:1
    EXPECT_EQ(lo, (Point{-240, -180}));
    EXPECT_EQ(hi, (Point{640 - 80, 480 - 60}));

    EXPECT_EQ(g.dv.edit[1].origin, (Point{320 - 160, 240 - 120})); // centred on the document
    // The origin is the focus less half the view: 100 - 160 = -60 and 50 - 120 = -70.
    Focus_Set(Point{100, 50});
    EXPECT_EQ(g.dv.edit[1].origin, (Point{-60, -70}));
    EXPECT_EQ(g.sv.edit_focus, (Point{100, 50}));

    Focus_Set(Point{5000, -5000}); // far outside: the origin stops at the limits
    EXPECT_EQ(g.dv.edit[1].origin, (Point{560, -180}));
    // The focus is pulled back to the middle of the clamped view, so later steps start from what
    // is shown and not from the far-off request.
    EXPECT_EQ(g.sv.edit_focus, (Point{560 + 160, -180 + 120}));
    // The scroll bars carry the same limits and origin, in view pixels.
    EXPECT_EQ(gs.hscroll_ctrl.minval, -240);
    EXPECT_EQ(gs.hscroll_ctrl.maxval, 560);
    EXPECT_EQ(gs.hscroll_ctrl.value, 560);
    EXPECT_EQ(gs.vscroll_ctrl.minval, -180);
    EXPECT_EQ(gs.vscroll_ctrl.maxval, 420);
    EXPECT_EQ(gs.vscroll_ctrl.value, -180);

    View_Set_Zoom(8); // 12/1: the limits grow with the zoomed document
    Calc_ScrollBar_Limits(lo, hi);
    EXPECT_EQ(hi, (Point{640 * 12 - 80, 480 * 12 - 60}));
    // The old focus (720, -60) scales to an origin of 8640 - 160 = 8480, past the new limit of
    // 7600, and vertically to -840, so both axes are clamped again.
    EXPECT_EQ(g.dv.edit[1].origin, (Point{640 * 12 - 80, -180}));
}

TEST_F(GeometryTest, AViewThatMovesIsRepaintedAndOneThatStaysIsNot) {
    // The updates left over from this first move are drained, so that a window found later is due
    // to the next step alone.
    Focus_Set(Point{40, 30});
    while (a_window *w = Next_Update_Window()) DoUpdate(w);
    Focus_Set(Point{41, 30});
    EXPECT_EQ(Next_Update_Window(), gs.edit[1].window);
    DoUpdate(gs.edit[1].window);
    // The focus has not changed, so the origin comes out the same and no update may be queued.
    Recalc_Edit_Origin();
    EXPECT_EQ(Next_Update_Window(), nullptr);
}

TEST_F(GeometryTest, ReducedZoomsKeepTheFocusOnWholeBlocks) {
    Open_Document(640, 480);
    View_Set_Zoom(0); // 1/4: a view pixel is four cells
    // The focus is cut to a whole view pixel, 101 / 4 = 25 and 203 / 4 = 50, and then scaled back
    // up to the cells 100 and 200.
    Focus_Set(Point{101, 203});
    EXPECT_EQ(g.dv.edit[1].origin, (Point{25 - 160, 50 - 120}));
    EXPECT_EQ(g.sv.edit_focus, (Point{100, 200}));
}

TEST_F(GeometryTest, ZoomingInKeepsTheFocusAndZoomingOutRecentres) {
    Open_Document(640, 480);
    Focus_Set(Point{100, 90});
    Zoom_Set_Silent(5); // 4/1
    EXPECT_EQ(g.sv.zoom_ix, 5);
    EXPECT_EQ(g.dv.edit[1].zoom_factor.num, 4);
    EXPECT_EQ(g.sv.edit_focus, (Point{100, 90}));
    EXPECT_EQ(g.dv.edit[1].origin, (Point{400 - 160, 360 - 120}));
    // Going below the previous zoom drops the old focus for the document's centre, 640 / 2 and 480
    // / 2.
    Zoom_Set_Silent(1); // 1/2
    EXPECT_EQ(g.sv.edit_focus, (Point{320, 240}));
    EXPECT_EQ(g.dv.edit[1].zoom_factor.den, 2);
    Zoom_Set_Silent(5);
    Zoom_Set_Silent(2);
    EXPECT_EQ(g.sv.edit_focus, (Point{320, 240}));
    EXPECT_EQ(g.dv.edit[1].origin, (Point{160, 120}));
    // NZOOMS is one past the last index of the zoom table.
    EXPECT_INTERNAL_ERROR(Zoom_Set(NZOOMS));
}

TEST_F(GeometryTest, ViewsInUseFollowTheDocument) {
    EXPECT_EQ(Calc_EditN(8), 1);
    // Recalc_EditN reports whether the count changed, so a count that is already right gives
    // false.
    EXPECT_FALSE(Recalc_EditN());
    Doc_Dispose();
    SV_Finish(); // the views in use follow at the end of the event
    EXPECT_EQ(Calc_EditN(2), 0);
    EXPECT_EQ(g.dv.edit_n, 0);
    EXPECT_FALSE(Recalc_EditN());
    // A stale count is planted so that the rule has something to correct, from 1 back to 0.
    g.dv.edit_n = 1;
    EXPECT_TRUE(Recalc_EditN());
    EXPECT_EQ(g.dv.edit_n, 0);
}

TEST_F(GeometryTest, ScrollStepsAreFractionsOfTheVisibleCells) {
    Open_Document(2000, 1500);
    Place_View(1, Rect{0, 0, 640, 480});
    View_Set_Zoom(3); // 2/1: 320 x 240 cells show
    int16_t dx, dy;
    // A line step is an eighth of the visible cells: 320 / 8 = 40 and 240 / 8 = 30.
    CalcScrollDelta(false, dx, dy);
    EXPECT_EQ(dx, 40);
    EXPECT_EQ(dy, 30);
    // A page step is nine tenths, 320 * 9 / 10 = 288 and 240 * 9 / 10 = 216, so a strip of the old
    // view stays in sight.
    CalcScrollDelta(true, dx, dy);
    EXPECT_EQ(dx, 288);
    EXPECT_EQ(dy, 216);

    const struct {
        a_scroll_part part;
        int16_t h, v;
    } parts[] = {{SCROLL_LINE_BACK, -40, -30},
                 {SCROLL_LINE_FWD, 40, 30},
                 {SCROLL_PAGE_BACK, -288, -216},
                 {SCROLL_PAGE_FWD, 288, 216}};
    for (const auto &p : parts) {
        EXPECT_EQ(Calc_HScroll_Delta(p.part), p.h);
        EXPECT_EQ(Calc_VScroll_Delta(p.part), p.v);
        // The focus is read anew for each row, since the rows before have moved it. The large
        // document keeps these steps clear of the limits, which would shorten them.
        Point before = g.sv.edit_focus;
        Track_HScroll(p.part, 0);
        Track_VScroll(p.part, 0);
        EXPECT_EQ(g.sv.edit_focus, (Point{int16_t(before.h + p.h), int16_t(before.v + p.v)}));
    }
    // The thumb has no fixed step; its distance comes from the bar's value.
    EXPECT_INTERNAL_ERROR(Calc_HScroll_Delta(SCROLL_THUMB));

    // The thumb moves the focus by the bar's change, in cells.
    Point before = g.sv.edit_focus;
    // The bar counts view pixels, so at 2/1 a change of 100 is 50 cells, and -60 is -30 cells.
    Track_HScroll(SCROLL_THUMB, int16_t(gs.hscroll_ctrl.value + 100));
    Track_VScroll(SCROLL_THUMB, int16_t(gs.vscroll_ctrl.value - 60));
    EXPECT_EQ(g.sv.edit_focus, (Point{int16_t(before.h + 50), int16_t(before.v - 30)}));
}

TEST_F(GeometryTest, ArrowKeysScrollOnlyOnSmallScreensAndOnlyPlain) {
    auto key = [](uint8_t code) {
        a_keystroke k;
        k.virtcode = code;
        return k;
    };
    Open_Document(640, 480);
    Point start = g.sv.edit_focus;
    EXPECT_FALSE(Doc_KeyDown(key(37))); // 800 pixels wide
    EXPECT_EQ(g.sv.edit_focus, start);

    Screen_Init(640, 480);
    int16_t dx, dy;
    // These are the line steps, taken after the screen change so that they match what the keys
    // will use.
    CalcScrollDelta(false, dx, dy);
    const struct {
        uint8_t code;
        int16_t h, v;
    } arrows[] = {{37, dx, 0}, {39, int16_t(-dx), 0}, {38, 0, dy}, {40, 0, int16_t(-dy)}};
    // The codes 37 to 40 are left, up, right and down. Left adds to the focus, which slides the
    // picture left under the view; the other arrows work the same way.
    for (const auto &a : arrows) {
        Point before = g.sv.edit_focus;
        EXPECT_TRUE(Doc_KeyDown(key(a.code)));
        EXPECT_EQ(g.sv.edit_focus, (Point{int16_t(before.h + a.h), int16_t(before.v + a.v)}))
            << int(a.code);
    }
    Point before = g.sv.edit_focus;
    a_keystroke held = key(37);
    held.shiftkey = true;
    EXPECT_FALSE(Doc_KeyDown(held));
    // The keystroke is built again each time, so that one modifier is tested on its own.
    held = key(37);
    held.controlkey = true;
    EXPECT_FALSE(Doc_KeyDown(held));
    held = key(37);
    held.cmdkey = true;
    EXPECT_FALSE(Doc_KeyDown(held));
    held = key(37);
    held.optionkey = true; // not a modifier that makes a key less plain
    EXPECT_TRUE(Doc_KeyDown(held));
    EXPECT_FALSE(Doc_KeyDown(key('A')));
    // Only the vertical focus is compared, because the option-key press above did scroll sideways.
    EXPECT_EQ(g.sv.edit_focus.v, before.v);
}

TEST_F(GeometryTest, TwoViewsSplitTheAreaAndTheSecondFollowsTheFocusUnclamped) {
    Rect w1, w2, sep;
    const Rect tot{0, 100, 800, 500};
    Edit_CalcRects(1, w1, w2, sep, tot);
    EXPECT_EQ(w1, tot);
    EXPECT_TRUE(EmptyRect(w2) && EmptyRect(sep));
    Edit_CalcRects(2, w1, w2, sep, tot);
    // The separator is 8 pixels wide about 3/4 of the width (600), and starts one pixel above the
    // area. One free pixel on either side leaves view 1 ending at 595 and view 2 starting at 605.
    EXPECT_EQ(sep, (Rect{596, 99, 604, 500}));
    EXPECT_EQ(w1, (Rect{0, 100, 595, 500}));
    EXPECT_EQ(w2, (Rect{605, 100, 800, 500}));

    Open_Document(640, 480);
    View_Set_Zoom(8); // view 1 at 12/1, view 2 at 1:1
    // Two views are never what the views-in-use rule gives, so the origins are recomputed here
    // without it.
    Use_Two_Views();
    g.sv.edit_focus = Point{5000, 30};
    Recalc_Edit_Origin();
    // 5000 * 12 = 60000 does not fit in 16 bits, so the clamp must come before the origin is
    // narrowed; otherwise it would wrap to a negative value and stop at the wrong limit.
    EXPECT_EQ(g.dv.edit[1].origin.h, 640 * 12 - 80); // clamped
    // The focus is read after the recalculation, which may have pulled it back along with view 1;
    // view 2 is centred on that value.
    Point f = g.sv.edit_focus;
    EXPECT_EQ(g.dv.edit[2].origin, (Point{int16_t(f.h - 80), int16_t(f.v - 60)}));
    Point screen;
    CellToScreenZ(Point{10, 10}, screen); // view 1 is magnified: view 2 echoes at 1:1
    EXPECT_EQ(screen,
              (Point{int16_t(10 - g.dv.edit[2].origin.h), int16_t(10 - g.dv.edit[2].origin.v)}));
    // Writing the factor directly leaves both origins alone, so only the choice of view changes:
    // view 1 is no longer magnified and is used itself.
    g.dv.edit[1].zoom_factor = ZoomxToFactor[2];
    CellToScreenZ(Point{10, 10}, screen);
    EXPECT_EQ(screen,
              (Point{int16_t(10 - g.dv.edit[1].origin.h), int16_t(10 - g.dv.edit[1].origin.v)}));
}

TEST_F(GeometryTest, CentringTheDocumentMovesTheView) {
    Open_Document(640, 480);
    // The given cell becomes the middle of the view: 500 - 160 = 340 and 400 - 120 = 280.
    Doc_Center(Point{500, 400});
    EXPECT_EQ(g.dv.edit[1].origin, (Point{340, 280}));
}

} // namespace

namespace {

// A zoom change plays the view's sound for the child, but not while a recording is replayed
// unseen.
TEST_F(GeometryTest, ZoomingSoundsExceptWhenReplayedUnseen) {
    // The sound state is global, so it is set up from scratch here; a leftover setting could
    // silence the second half or put a sound into the first.
    g_headless_audio.Clear();
    g_host_audio = &g_headless_audio;
    g_wave = a_wave_rec{};
    g_enabled = true;
    g_sound_broken = false;
    a_res_builder b;
    Bytes wave = Wave_File(22050, 16, 64);
    ASSERT_TRUE(b.Add(Make_OSType("WAVE"), SOUND_RECENTRE, wave));
    Bytes file = b.Bytes();
    Sound_Init(ResFile_Open_Memory(file));
    // The unseen replay goes first, while the list of played sounds is still empty, so any entry
    // would come from this zoom.
    gs.controller = STEALTH;
    Zoom_Set(5);
    EXPECT_TRUE(g_headless_audio.played.empty());
    gs.controller = HUMAN;
    Zoom_Set(3);
    ASSERT_EQ(g_headless_audio.played.size(), 1u);
    EXPECT_EQ(g_headless_audio.played[0].samples, Samples_Of(wave));
    Sound_Stop();
    g_headless_audio.Clear();
}

} // namespace
