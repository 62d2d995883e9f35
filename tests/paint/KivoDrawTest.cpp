// Edit-area painting, checked on the screen: the document scaled into the views, the pasteboard
// and page around it, the second pass, silent replay and whole-view repaints.
#include "ViewFixture.h"
#include "panels/KivoDelt.h"

#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace morvel;
using namespace morvel::test;

namespace {

constexpr uint8_t UNTOUCHED = 251; // the screen before painting; no document pixel has it
constexpr int16_t PASTE_BACK = 200, PASTE_FORE = 201, OVERLAY = 202, FRAME = 203;
constexpr Pattern PASTE_PAT{{0x0F, 0x33, 0x55, 0xFF, 0x00, 0x81, 0x3C, 0xE7}};

using Rows = std::vector<std::vector<int>>;

Rows View_Rows(uint16_t vx) {
    const Rect &f = gs.edit[vx].window->frame;
    Rows rows;
    for (int y = 0; y < Rect_Height(f); ++y) {
        rows.emplace_back();
        for (int x = 0; x < Rect_Width(f); ++x) rows.back().push_back(View_Pixel(vx, x, y));
    }
    return rows;
}

// The cell a view pixel shows, worked out from the zoom alone: a magnified view repeats each
// cell num times, a reduced one shows the bottom-right cell of each den x den block. False for
// pixels left of or above the zoomed document's origin.
bool Cell_Shown(uint16_t vx, int x, int y, int &cx, int &cy) {
    const a_edit_rec &e = g.dv.edit[vx];
    int zx = x + e.origin.h, zy = y + e.origin.v, den = e.zoom_factor.den;
    if (zx < 0 || zy < 0) return false;
    cx = den > 1 ? zx * den + den - 1 : zx / e.zoom_factor.num;
    cy = den > 1 ? zy * den + den - 1 : zy / e.zoom_factor.num;
    return true;
}

// Compares two views' pixels, reporting how many differ and the first that does.
testing::AssertionResult Same_Pixels(const Rows &got, const Rows &want) {
    int bad = 0;
    std::string first;
    for (size_t y = 0; y < want.size(); ++y)
        for (size_t x = 0; x < want[y].size(); ++x)
            if (got[y][x] != want[y][x] && bad++ == 0)
                first = "(" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                        std::to_string(got[y][x]) + ", not " + std::to_string(want[y][x]);
    if (bad == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << bad << " pixels differ; first " << first;
}

// Whether a pattern aligned to the target's top-left has a 0 (foreground) bit at (x, y).
bool Fore_Bit(const Pattern &pat, int x, int y) {
    return !((pat.pat[y & 7] >> (7 - (x & 7))) & 1);
}

// The view after the cells of `painted` were repainted on an untouched screen.
Rows Expected_Document(uint16_t vx, const Rect &painted) {
    Rows rows = View_Rows(vx);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) {
            int cx, cy;
            bool in = Cell_Shown(vx, int(x), int(y), cx, cy) &&
                      PtInRect(Point{int16_t(cx), int16_t(cy)}, painted);
            rows[y][x] = in ? Doc_Pixel(cx, cy) : UNTOUCHED;
        }
    return rows;
}

int Pasteboard_At(int x, int y) {
    bool back = (PASTE_PAT.pat[y & 7] >> (7 - (x & 7))) & 1;
    return back ? PASTE_BACK : PASTE_FORE;
}

class DrawTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        if (HasFatalFailure()) return;
        Fill_Document_Pattern();
        MiscColors[PALX_PASTE_BACK] = PASTE_BACK;
        MiscColors[PALX_PASTE_FORE] = PASTE_FORE;
        MiscColors[PALX_OVERLAY] = OVERLAY;
        MiscColors[PALX_FRAME] = FRAME;
        gs.pasteboard_pat = PASTE_PAT;
        Settle();
    }

    // Runs whatever repaints are pending and forgets the overlays, then marks the screen.
    static void Settle() {
        while (a_window *w = Next_Update_Window()) DoUpdate(w);
        t.pass2_dirty = Rect{0, 0, 0, 0};
        PixMap8_Fill(g_screen, UNTOUCHED);
    }
};

TEST_F(DrawTest, PaintRectPutsTheScaledCellsIntoTheViewAtEveryZoom) {
    const struct {
        uint8_t zoom_ix;
        Rect src, painted; // a reduced view repaints whole 4-cell blocks
    } cases[] = {
        {0, {5, 5, 6, 6}, {4, 4, 8, 8}},       {0, {13, 9, 22, 17}, {12, 8, 24, 20}},
        {1, {13, 9, 22, 17}, {12, 8, 24, 20}}, {2, {13, 9, 22, 17}, {13, 9, 22, 17}},
        {3, {13, 9, 22, 17}, {13, 9, 22, 17}}, {4, {0, 0, 3, 2}, {0, 0, 3, 2}},
        {5, {13, 9, 22, 17}, {13, 9, 22, 17}}, {6, {90, 60, 96, 64}, {90, 60, 96, 64}},
        {7, {13, 9, 22, 17}, {13, 9, 22, 17}}, {8, {13, 9, 22, 17}, {13, 9, 22, 17}},
    };
    for (const auto &c : cases) {
        const a_ratio z = ZoomxToFactor[c.zoom_ix];
        SCOPED_TRACE(testing::Message() << "zoom " << z.num << "/" << z.den << " src " << c.src.left
                                        << "," << c.src.top);
        // The change lands 20 pixels in from the view's top-left corner, or at it when reduced.
        Point o{int16_t(c.src.left * z.num / z.den - (z.den > 1 ? 0 : 20)),
                int16_t(c.src.top * z.num / z.den - (z.den > 1 ? 0 : 20))};
        Set_View(1, c.zoom_ix, o);
        PixMap8_Fill(g_screen, UNTOUCHED);
        Doc_PaintRect(c.src);
        ASSERT_TRUE(Same_Pixels(View_Rows(1), Expected_Document(1, c.painted)));
        EXPECT_EQ(t.pass2_dirty, c.src);
        t.pass2_dirty = Rect{0, 0, 0, 0};
    }
}

TEST_F(DrawTest, AReducedRepaintAtTheRightEdgeStaysInsideTheDocument) {
    Open_Document(94, 64);
    Fill_Document_Pattern();
    Settle();
    Set_View(1, 1, Point{0, 0}); // 1/2
    Doc_PaintRect(Rect{92, 4, 94, 7});
    EXPECT_TRUE(Same_Pixels(View_Rows(1), Expected_Document(1, Rect{92, 4, 94, 8})));
}

TEST_F(DrawTest, BothViewsShowTheChangeAndTheCallersStateSurvives) {
    Use_Two_Views();
    Set_View(1, 8, Point{13 * 12 - 30, 9 * 12 - 30});
    Set_View(2, 2, Point{-40, -30});
    Settle();
    a_window *view1 = gs.edit[1].window;
    SetPort(view1);
    PenMode(2);
    ForeColor(INDEX_COLOR_CODE + 77);
    Push_GWorld(g.sp.doc_world); // painting code draws into the document, then shows it
    const Rect src{13, 9, 22, 17};
    Doc_PaintRect(src);
    EXPECT_EQ(theGWorld, g.sp.doc_world);
    Pop_GWorld();
    EXPECT_EQ(qd.thePort, view1);
    EXPECT_EQ(theShadow->pen_mode, 2);
    EXPECT_EQ(theShadow->fore_colorx, 77);
    EXPECT_TRUE(Same_Pixels(View_Rows(1), Expected_Document(1, src)));
    EXPECT_TRUE(Same_Pixels(View_Rows(2), Expected_Document(2, src)));
}

TEST_F(DrawTest, AroundThePictureThePasteboardShowsOrBlackDuringPlayback) {
    Set_View(1, 2, Point{-20, -10}); // the document at (20, 10) .. (116, 74) of the view
    SetPort(gs.edit[1].window);
    Edit1_PaintAll(nullptr);
    Rows got = View_Rows(1);
    auto expect_outside = [&](const std::function<int(int, int)> &outside) {
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                bool in_doc = x >= 20 && x < 116 && y >= 10 && y < 74;
                int want = in_doc ? Doc_Pixel(x - 20, y - 10) : outside(x, y);
                ASSERT_EQ(got[y][x], want) << x << "," << y;
            }
    };
    expect_outside(Pasteboard_At);
    EXPECT_EQ(t.pass2_dirty, (Rect{-21, -11, 301, 231}));

    gs.tool_show = false;
    Edit1_PaintAll(nullptr);
    got = View_Rows(1);
    expect_outside([](int, int) { return 0; });
}

TEST_F(DrawTest, ThePageShowsPaperMarginsFrameFoldsAndADottedBorder) {
    gs.fold_toggle = true;
    g_doc.doc_print.paper_bounds = Rect{-16, -16, 112, 80};
    g_doc.doc_print.print_bounds = Rect{-8, -8, 104, 72};
    g_doc.doc_print.print_options.border = 0;
    g_doc.doc_print.print_options.caption[0] = 0; // no caption across the fold
    Set_View(1, 2, Point{-40, -30});              // cell (0, 0) at view pixel (40, 30)
    SetPort(gs.edit[1].window);
    Edit1_PaintAll(nullptr);
    Rows before = View_Rows(1);
    Pass2_Update();
    EXPECT_TRUE(EmptyRect(t.pass2_dirty));
    auto at = [](int cx, int cy) { return View_Pixel(1, cx + 40, cy + 30); };

    std::set<int> margin, border;
    for (int c = -15; c < -8; ++c) margin.insert(at(c, 30)); // left margin, outside printing
    EXPECT_EQ(margin, (std::set<int>{OVERLAY, 255}));
    EXPECT_EQ(at(-5, 30), 255); // printable paper beside the picture
    EXPECT_EQ(at(-16, 30), FRAME);
    EXPECT_EQ(at(111, 30), FRAME);
    EXPECT_EQ(at(-17, 30), Pasteboard_At(-17 + 40, 30 + 30));
    for (int c = 2; c < 40; ++c) border.insert(at(c, -1)); // just above the picture
    EXPECT_EQ(border, (std::set<int>{0, 255}));
    EXPECT_EQ(at(5, 0), Doc_Pixel(5, 0));
    // Down the middle of the paper from its top, over the picture too: a dotted line in the
    // frame colour.
    for (int y = -16 + 30; y < 80 + 30; ++y) {
        if (y == 29 || y == 94) continue; // where the print border crosses it
        EXPECT_EQ(View_Pixel(1, 88, y), (y - 14) % 2 == 0 ? FRAME : before[y][88]) << y;
    }
}

TEST_F(DrawTest, ABorderOfTenCellsAtTwiceIsTwentyPixelsOutsideThePicture) {
    gs.fold_toggle = true;
    g_doc.doc_print.paper_bounds = Rect{-40, -40, 136, 104};
    g_doc.doc_print.print_bounds = g_doc.doc_print.paper_bounds;
    g_doc.doc_print.print_options.border = 10;
    Set_View(1, 3, Point{-40, -30}); // the picture at (40, 30) .. (232, 158)
    SetPort(gs.edit[1].window);
    Edit1_PaintAll(nullptr);
    Pass2_Update();
    for (int x = 20; x < 40; ++x) EXPECT_EQ(View_Pixel(1, x, 60), 0) << x;
    EXPECT_EQ(View_Pixel(1, 19, 60), 255);
    EXPECT_EQ(View_Pixel(1, 40, 60), Doc_Pixel(0, 15));
    for (int y = 10; y < 30; ++y) EXPECT_EQ(View_Pixel(1, 100, y), 0) << y;
    EXPECT_EQ(View_Pixel(1, 100, 9), 255);
}

TEST_F(DrawTest, OverlaysWaitForTheTickAndCoverEverythingPaintedSinceTheLast) {
    gs.fold_toggle = true;
    g_doc.doc_print.paper_bounds = Rect{-16, -16, 112, 80};
    g_doc.doc_print.print_bounds = g_doc.doc_print.paper_bounds;
    Set_View(1, 2, Point{-40, -30});
    Doc_PaintRect(Rect{-2, 3, 6, 7}); // over the picture's left edge
    Doc_PaintRect(Rect{30, 20, 34, 25});
    Doc_PaintRect(Rect{10, 50, 12, 52});
    EXPECT_EQ(t.pass2_dirty, (Rect{-2, 3, 34, 52}));
    // View pixel (39, 36) on the dotted border, on a foreground bit of its pattern: plain paper
    // until the tick. The fold (dots every other pixel from the paper's left) not drawn yet.
    ASSERT_TRUE(Fore_Bit(gs.marq_pattern, 39, 36));
    EXPECT_EQ(View_Pixel(1, 39, 36), 255);
    EXPECT_EQ(View_Pixel(1, 58, 62), UNTOUCHED);
    Pass2_Update();
    EXPECT_TRUE(EmptyRect(t.pass2_dirty));
    EXPECT_EQ(View_Pixel(1, 39, 36), 0);
    EXPECT_EQ(View_Pixel(1, 58, 62), FRAME);
    // Only within what was painted: not where the fold runs on past it.
    EXPECT_EQ(View_Pixel(1, 82, 62), UNTOUCHED);
    EXPECT_EQ(View_Pixel(1, 88, 90), UNTOUCHED);
}

TEST_F(DrawTest, SilentReplayPaintsNothingUntilTheViewIsRepaintedAfterwards) {
    Set_View(1, 3, Point{0, 0});
    gs.controller = STEALTH;
    Doc_PaintRect(Rect{4, 4, 10, 8});
    EXPECT_TRUE(Same_Pixels(View_Rows(1), Expected_Document(1, Rect{0, 0, 0, 0})));
    EXPECT_EQ(Next_Update_Window(), gs.edit[1].window);
    gs.controller = HUMAN;
    Doc_Update();
    EXPECT_TRUE(Same_Pixels(View_Rows(1), Expected_Document(1, Rect{4, 4, 10, 8})));
    EXPECT_EQ(Next_Update_Window(), nullptr);
}

TEST_F(DrawTest, WholeViewRepaintsComeThroughTheWindow) {
    Set_View(1, 0, Point{0, 0}); // the whole 96 x 64 document in 24 x 16 pixels
    Edit_InvalAll();
    EXPECT_EQ(Next_Update_Window(), gs.edit[1].window);
    Doc_Update();
    Rows got = View_Rows(1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(got[y][x], Doc_Pixel(4 * x + 3, 4 * y + 3)) << x << "," << y;
    EXPECT_EQ(got[16][0], Pasteboard_At(0, 16));
    EXPECT_EQ(got[0][24], Pasteboard_At(24, 0));
}

TEST_F(DrawTest, MaskRepaintsOnlyTheMaskedCells) {
    Set_View(1, 8, Point{0, 0});
    SetPort(gs.edit[1].window);
    PixMap mask = New_PixMap(g_doc.doc_bounds, 1, nullptr);
    PixMap_Row(mask, 2)[0] = 0x20; // cell (2, 2)
    PixMap_Row(mask, 3)[0] = 0x08; // cell (4, 3)
    Doc_PaintMask2(1, mask, Rect{0, 0, 8, 8});
    Rows want = Expected_Document(1, Rect{0, 0, 0, 0});
    for (Point c : {Point{2, 2}, Point{4, 3}})
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) want[c.v * 12 + y][c.h * 12 + x] = Doc_Pixel(c.h, c.v);
    EXPECT_TRUE(Same_Pixels(View_Rows(1), want));
    Dispose_PixMap(mask);
}

TEST_F(DrawTest, WithNoDocumentOnlyTheOverlayAreaGrows) {
    Doc_Dispose();
    SV_Finish(); // no views are in use once the event ends
    PixMap8_Fill(g_screen, UNTOUCHED);
    Doc_PaintRect(Rect{1, 2, 3, 4});
    Doc_PaintRect(Rect{5, 6, 7, 8});
    EXPECT_EQ(t.pass2_dirty, (Rect{1, 2, 7, 8}));
    EXPECT_TRUE(Same_Pixels(View_Rows(1), Expected_Document(1, Rect{0, 0, 0, 0})));
}

TEST_F(DrawTest, TheSeparatorIsPatternedBetweenTwoBlackLines) {
    SetPort(gs.edit[1].window);
    gs.separator_pat = qd.gray;
    const Rect s{10, 10, 18, 40};
    Separator_Paint(&s);
    std::set<int> inside;
    for (int y = 11; y < 40; ++y)
        for (int x = 10; x < 18; ++x) inside.insert(View_Pixel(1, x, y));
    EXPECT_EQ(inside.size(), 2u);
    EXPECT_EQ(inside.count(0), 0u);
    for (int x = 10; x < 18; ++x) {
        EXPECT_EQ(View_Pixel(1, x, 10), 0);
        EXPECT_EQ(View_Pixel(1, x, 40), 0);
    }
}

} // namespace
