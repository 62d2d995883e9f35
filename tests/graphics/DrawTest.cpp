// Offscreen areas and window repaints, checked on the screen pixel map.
#include "graphics/Draw.h"
#include "graphics/Quickdraw.h"
#include "graphics/SysPix.h"
#include "graphics/SysRgn.h"
#include "support/Fixtures.h"

#include <functional>
#include <vector>

using namespace morvel;

namespace {

// Window-local and screen coordinates differ by this rectangle's top left corner, so local (2, 3)
// is screen (12, 23). The margin left on every side lets a test see drawing that strays outside
// the window.
constexpr Rect FRAME{10, 20, 42, 44}; // a 32 x 24 window of a 64 x 48 screen

int Screen_At(int x, int y) {
    return PixMap_Row(g_screen, int16_t(y))[x];
}

// The window's pixels, row by row, in its local coordinates.
std::vector<std::vector<int>> Window_Rows() {
    std::vector<std::vector<int>> rows;
    // The loops run in screen coordinates, but the first row and column stored are the frame's own
    // corner, so rows[y][x] is local pixel (x, y).
    for (int y = FRAME.top; y < FRAME.bottom; ++y) {
        rows.emplace_back();
        for (int x = FRAME.left; x < FRAME.right; ++x) rows.back().push_back(Screen_At(x, y));
    }
    return rows;
}

// What Window_Rows gives when the pixels of `in` read area(x, y) and the others stay white.
std::vector<std::vector<int>> Expected(const std::function<bool(int, int)> &in,
                                       const std::function<int(int, int)> &area) {
    std::vector<std::vector<int>> rows;
    for (int y = 0; y < Rect_Height(FRAME); ++y) {
        rows.emplace_back();
        for (int x = 0; x < Rect_Width(FRAME); ++x)
            rows.back().push_back(in(x, y) ? area(x, y) : 255);
    }
    return rows;
}

// Values stay in 0 to 199, so a copied pixel can't be mistaken for the white 255 around it. Direct
// neighbours always differ, so a copy that lands one pixel off is noticed.
int Pattern_At(int x, int y) {
    return (x * 7 + y * 3) % 200;
}

// Each test starts from an all-white screen and an area full of Pattern_At values, so every window
// pixel shows whether it was copied. The pattern is written straight into the pixel map, which
// leaves the dirty region empty.
struct OffscreenTest : ::testing::Test {
    a_window *win = nullptr;
    a_off_area area;

    void SetUp() override {
        Screen_Init(64, 48);
        Screen_Rect_Fill(255);
        win = New_Window(FRAME);
        Off_Init();
        // The area starts at (0, 0) and has the window's size, so the same coordinates name the
        // same pixel in both.
        Off_Open(Rect{0, 0, Rect_Width(FRAME), Rect_Height(FRAME)}, area);
        ASSERT_NE(area.gworld, nullptr);
        for (int y = 0; y < Rect_Height(FRAME); ++y)
            for (int x = 0; x < Rect_Width(FRAME); ++x)
                PixMap_Row(area.gworld->pix, int16_t(y))[x] = uint8_t(Pattern_At(x, y));
        // The update calls name no destination; they draw into the current port, so the window has
        // to be current before a test body runs.
        SetPort(win);
    }
    void TearDown() override {
        Off_Close(area);
        Dispose_Window(win);
        Screen_Stop();
    }
    static void Screen_Rect_Fill(uint8_t v) { PixMap8_Fill(g_screen, v); }
};

// Right and bottom edges are outside: {2, 3, 12, 9} holds x 2 to 11 and y 3 to 8.
bool In(const Rect &r, int x, int y) {
    return PtInRect(Point{int16_t(x), int16_t(y)}, r);
}

} // namespace

TEST_F(OffscreenTest, OpenGivesAWorldOfTheBoundsWithNothingDirty) {
    EXPECT_EQ(area.gworld->pix.bounds, (Rect{0, 0, 32, 24}));
    EXPECT_EQ(area.gworld->pix.pixelSize, 8);
    EXPECT_TRUE(EmptyRgn(area.dirty));
    a_off_area other;
    Off_Open(Rect{0, 0, 4, 4}, other);
    Off_Close(other);
    EXPECT_EQ(other.gworld, nullptr);
    EXPECT_EQ(other.dirty, nullptr);
}

TEST_F(OffscreenTest, UpdateDirtyCopiesExactlyTheUnionOfWhatWasInvalidated) {
    // The rectangles overlap, and their bounding box holds pixels of neither, such as (15, 4).
    // Those must stay white, so copying the whole box would fail.
    const Rect a{2, 3, 12, 9}, b{8, 6, 20, 15};
    Off_Push(area);
    Off_InvalRect(a);
    Off_InvalRect(b);
    Off_Pop();
    Rect shown;
    // Discards what the set-up left to present, so the later call reports the copy alone.
    Screen_Take_Dirty(shown);

    Off_UpdateDirty(area);
    EXPECT_EQ(Window_Rows(),
              Expected([&](int x, int y) { return In(a, x, y) || In(b, x, y); }, Pattern_At));
    EXPECT_TRUE(EmptyRgn(area.dirty));
    // The host is asked to present the union's bounds, on the screen.
    ASSERT_TRUE(Screen_Take_Dirty(shown));
    // The union's bounds are {2, 3, 20, 15} in the window; adding (10, 20) gives this rectangle.
    EXPECT_EQ(shown, (Rect{12, 23, 30, 35}));
}

TEST_F(OffscreenTest, UpdateDirtyWithNothingDirtyCopiesNothing) {
    Rect shown;
    Screen_Take_Dirty(shown);
    Off_UpdateDirty(area);
    EXPECT_EQ(Window_Rows(), Expected([](int, int) { return false; }, Pattern_At));
    EXPECT_TRUE(EmptyRgn(area.dirty));
    EXPECT_FALSE(Screen_Take_Dirty(shown));
}

TEST_F(OffscreenTest, InvalidatingWithoutAPushAddsToTheGivenArea) {
    Off_InvalRect2(Rect{0, 0, 3, 2}, area);
    RgnHandle extra = NewRgn();
    RectRgn(extra, Rect{30, 20, 40, 30}); // partly outside the window: cut to it on copy
    Off_Push(area);
    Off_InvalRgn(extra);
    Off_Pop();
    // The region is gone before the update runs, so the area can't rely on the caller's handle
    // after Off_InvalRgn.
    DisposeRgn(extra);
    Off_UpdateDirty(area);
    EXPECT_EQ(Window_Rows(),
              Expected(
                  [](int x, int y) {
                      return In(Rect{0, 0, 3, 2}, x, y) || In(Rect{30, 20, 40, 30}, x, y);
                  },
                  Pattern_At));
}

TEST_F(OffscreenTest, NestedPushesRestoreTheWindowTarget) {
    a_off_area inner;
    Off_Open(Rect{0, 0, 8, 8}, inner);
    // An unusual pen width marks the window's drawing state, so the end of the test can tell that
    // this state came back and not a default one.
    theShadow->pen_width = 3;
    Off_Push(area);
    EXPECT_EQ(theGWorld, area.gworld);
    EXPECT_EQ(qd.thePort, nullptr);
    Off_Push(inner);
    EXPECT_EQ(theGWorld, inner.gworld);
    Off_InvalRect(Rect{1, 1, 2, 2}); // the top area, not the outer one
    // With both areas pushed, another push is refused. The pops below still unwind in order, so
    // the refused call must leave the stack as it was.
    EXPECT_INTERNAL_ERROR(Off_Push(area));
    Off_Pop();
    EXPECT_EQ(theGWorld, area.gworld);
    Off_Pop();
    EXPECT_EQ(qd.thePort, win);
    EXPECT_EQ(theGWorld, nullptr);
    EXPECT_EQ(theShadow, win->shadow);
    EXPECT_EQ(theShadow->pen_width, 3);
    EXPECT_FALSE(EmptyRgn(inner.dirty));
    EXPECT_TRUE(EmptyRgn(area.dirty));
    Off_Close(inner);
}

TEST_F(OffscreenTest, MisuseOfTheStackIsAnInternalError) {
    EXPECT_INTERNAL_ERROR(Off_Pop());
    EXPECT_INTERNAL_ERROR(Off_InvalRect(Rect{0, 0, 1, 1}));
    // The region itself is valid here; the error comes from having no area pushed.
    EXPECT_INTERNAL_ERROR(Off_InvalRgn(area.dirty));
    a_off_area closed;
    EXPECT_INTERNAL_ERROR(Off_Push(closed));
}

TEST_F(OffscreenTest, UpdateRectEnlargesByPixelReplication) {
    // An 8 x 6 source fills 16 x 12, so each pixel becomes a 2 x 2 block: window pixel (5, 3)
    // shows area pixel (6, 3), value 51.
    Off_UpdateRect(area, Rect{4, 2, 12, 8}, Rect{0, 0, 16, 12});
    EXPECT_EQ(Window_Rows(),
              Expected([](int x, int y) { return x < 16 && y < 12; },
                       [](int x, int y) { return Pattern_At(4 + x / 2, 2 + y / 2); }));
}

TEST_F(OffscreenTest, UpdateRgnCopiesOnlyInsideTheRegion) {
    RgnHandle oval = NewRgn();
    OvalRgn(oval, Rect{4, 4, 20, 16});
    Off_UpdateRgn(area, oval);
    EXPECT_EQ(Window_Rows(),
              Expected([&](int x, int y) { return Rgn_Contains(oval, int16_t(x), int16_t(y)); },
                       Pattern_At));
    DisposeRgn(oval);
}

TEST_F(OffscreenTest, LoadCopiesFromTheCurrentWorldOnly) {
    a_gworld_rec *source = nullptr;
    ASSERT_EQ(New_GWorld(area.gworld->pix.bounds, 8, nullptr, source), 0);
    PixMap8_Fill(source->pix, 9);
    EXPECT_INTERNAL_ERROR(Off_Load(area, Rect{0, 0, 4, 4})); // the window is current
    Push_GWorld(source);
    // Only (1, 1) and (2, 1) are loaded. The pattern has no 9 in the 4 x 3 block checked below, so
    // a 9 there can only come from the source.
    Off_Load(area, Rect{1, 1, 3, 2});
    Pop_GWorld();
    Dispose_GWorld(source);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(PixMap_Row(area.gworld->pix, int16_t(y))[x],
                      In(Rect{1, 1, 3, 2}, x, y) ? 9 : Pattern_At(x, y))
                << x << "," << y;
}

namespace {

// Paint_Black records its calls in these two, which shows whether it ran and which port was
// current at the time.
a_window *g_updated = nullptr;
a_window *g_port_during_update = nullptr;

// Paints the whole window black: the update bracket decides what reaches the screen.
void Paint_Black(a_window *w) {
    g_updated = w;
    g_port_during_update = qd.thePort;
    Rect all;
    GetPortBounds(all);
    PenNormal();
    PaintRect(all);
}

} // namespace

TEST_F(OffscreenTest, RepaintsRunTheWindowsProcedureOnlyWhenPendingAndOnlyWhereInvalid) {
    a_win_info_rec info;
    info.update_proc = Paint_Black;
    // The window now points at a local variable, so the link must be cut before the test returns
    // and TearDown disposes of the window.
    win->info = &info;
    g_updated = nullptr;
    Immediate_Window_Update(win);
    EXPECT_EQ(g_updated, nullptr);
    EXPECT_EQ(Next_Update_Window(), nullptr);

    InvalRect(Rect{-5, -5, 4, 3}); // cut to the window
    InvalRect(Rect{20, 10, 24, 12});
    EXPECT_EQ(Next_Update_Window(), win);
    a_gworld_rec *other = nullptr;
    ASSERT_EQ(New_GWorld(Rect{0, 0, 2, 2}, 8, nullptr, other), 0);
    // Another world is made current so that the update has to switch to the window's port and then
    // switch back.
    Push_GWorld(other);
    Immediate_Window_Update(win);
    EXPECT_EQ(g_updated, win);
    EXPECT_EQ(g_port_during_update, win);
    EXPECT_EQ(theGWorld, other); // the caller's target is back
    Pop_GWorld();
    Dispose_GWorld(other);
    EXPECT_EQ(Window_Rows(),
              Expected(
                  [](int x, int y) {
                      return In(Rect{0, 0, 4, 3}, x, y) || In(Rect{20, 10, 24, 12}, x, y);
                  },
                  [](int, int) { return 0; }));
    // The clip that confined the painting must not outlast the update, or later drawing in the
    // window would be cut too.
    EXPECT_EQ(win->dc.clip, nullptr);
    EXPECT_EQ(Next_Update_Window(), nullptr);

    Invalidate_Window(win);
    EXPECT_EQ(Next_Update_Window(), win);
    DoUpdate(Next_Update_Window());
    EXPECT_EQ(Window_Rows(), Expected([](int, int) { return true; }, [](int, int) { return 0; }));
    // The pixel just left of the window is still white, so even a full repaint stays inside the
    // frame.
    EXPECT_EQ(Screen_At(FRAME.left - 1, FRAME.top), 255);
    EXPECT_EQ(Next_Update_Window(), nullptr);
    win->info = nullptr;
}
