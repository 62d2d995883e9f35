// Modal windows: every event of the window to one procedure, nothing to the rest of the program,
// the screen put back, two levels deep.
#include "app/SysModal.h"
#include "app/FrameFixture.h"
#include "app/SysLoop.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysPix.h"

#include <gtest/gtest.h>

#include <vector>

using namespace morvel;
using namespace morvel_test;

namespace {

class ModalTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        Screen_Init(800, 600);
    }
};

uint8_t Screen_Pixel(int16_t x, int16_t y) {
    return PixMap_Row(g_screen, y)[x];
}

// What a modal procedure saw; it is done at the first Escape.
struct a_log {
    std::vector<a_modal_event> events;
    uint8_t drawn_pixel = 0; // the screen at the window's corner when the second event came
};

bool Log_Event(a_window *win, const a_modal_event &event, void *refcon) {
    auto &log = *static_cast<a_log *>(refcon);
    log.events.push_back(event);
    if (event.kind == MODAL_UPDATE) {
        ForeColor(1);
        PaintRect(win->dc.area); // black, into the window
    }
    if (log.events.size() == 2) log.drawn_pixel = Screen_Pixel(win->frame.left, win->frame.top);
    return event.kind == MODAL_KEY_DOWN && event.key.virtcode == VK_ESCAPE;
}

std::vector<a_mousestroke> under_presses;

} // namespace

TEST_F(ModalTest, TheWindowsProcedureGetsEveryEventAndTheRestNone) {
    a_window *under = New_Window(Rect{0, 0, 800, 600});
    a_win_info_rec info;
    info.mouse_proc = [](const a_mousestroke &s) { under_presses.push_back(s); };
    under->info = &info;
    under_presses.clear();

    Push(Mouse(HOST_MOUSE_DOWN, 10, 10)); // outside the modal window, over the other one
    Push(Mouse(HOST_MOUSE_UP, 10, 10));
    a_host_event repeat = Key(VK_DOWN);
    repeat.repeat = true;
    Push(repeat);
    a_host_event text = Host_Event(HOST_TEXT);
    text.charcode = 'x';
    Push(text);
    Push(Mouse(HOST_MOUSE_DOWN, 400, 300));
    Push(Key(VK_ESCAPE));
    Push(Mouse(HOST_MOUSE_DOWN, 20, 20)); // after the modal window is done

    a_log log;
    Modal_Run(Point{200, 100}, Log_Event, &log);

    std::vector<a_modal_event_kind> kinds;
    for (const a_modal_event &e : log.events)
        if (e.kind != MODAL_IDLE) kinds.push_back(e.kind);
    std::vector<a_modal_event_kind> expected{MODAL_UPDATE,     MODAL_MOUSE_DOWN, MODAL_MOUSE_UP,
                                             MODAL_KEY_REPEAT, MODAL_KEY_DOWN,   MODAL_MOUSE_DOWN,
                                             MODAL_KEY_DOWN};
    EXPECT_EQ(kinds, expected);
    EXPECT_TRUE(under_presses.empty());
    EXPECT_EQ(log.drawn_pixel, 0) << "the update drew into the window on the screen";

    // Centred, with presses in both screen and window coordinates.
    const a_modal_event &inside = log.events[5];
    EXPECT_TRUE(inside.mouse.gmouse == (Point{400, 300}));
    EXPECT_TRUE(inside.local == (Point{100, 50}));
    EXPECT_TRUE(log.events[1].local == (Point{-290, -240}));
    EXPECT_EQ(log.events[4].key.charcode, 'x');

    EXPECT_EQ(Screen_Pixel(300, 250), 255) << "the screen under the window comes back";
    EXPECT_EQ(g_modal_depth, 0);
    a_host_event e;
    ASSERT_TRUE(Get_Event(e, 0));
    EXPECT_EQ(e.kind, HOST_MOUSE_DOWN) << "events after the window stay for the program";
    Dispose_Window(under);
}

TEST_F(ModalTest, ACloseAskedForMeanwhileWaitsForTheMainLoop) {
    Push(Host_Event(HOST_CLOSE));
    Push(Key(VK_ESCAPE));
    a_log log;
    Modal_Run(Point{100, 100}, Log_Event, &log);
    a_host_event e;
    ASSERT_TRUE(Get_Event(e, 0));
    EXPECT_EQ(e.kind, HOST_CLOSE);
}

namespace {

// Opens a second window from the first's first key, and tries a third from the second's.
struct a_nest {
    int depth_seen = 0;
    bool third_refused = false;
};

bool Second_Level(a_window *, const a_modal_event &event, void *refcon) {
    auto &nest = *static_cast<a_nest *>(refcon);
    nest.depth_seen = g_modal_depth;
    if (event.kind != MODAL_UPDATE) return false;
    try {
        Modal_Open(Point{10, 10});
    } catch (const a_fatal_error &e) {
        nest.third_refused = e.kind == a_fatal_error::INTERNAL;
    }
    return true;
}

bool First_Level(a_window *, const a_modal_event &event, void *refcon) {
    if (event.kind != MODAL_KEY_DOWN) return false;
    Modal_Run(Point{50, 50}, Second_Level, refcon);
    return true;
}

} // namespace

TEST_F(ModalTest, TwoLevelsNestAndAThirdIsAnInternalError) {
    Push(Key(VK_RETURN));
    a_nest nest;
    Modal_Run(Point{300, 200}, First_Level, &nest);
    EXPECT_EQ(nest.depth_seen, 2);
    EXPECT_TRUE(nest.third_refused);
    EXPECT_EQ(g_modal_depth, 0);
}

TEST_F(ModalTest, AFatalAlertMayOpenOverTwoLevels) {
    a_window *one = Modal_Open(Point{300, 200});
    a_window *two = Modal_Open(Point{200, 100});
    a_window *last = Modal_Open(Point{100, 50}, true);
    EXPECT_EQ(g_modal_depth, 3);
    EXPECT_INTERNAL_ERROR(Modal_Open(Point{10, 10}, true));
    EXPECT_INTERNAL_ERROR(Modal_Close(one)); // only the innermost closes
    Modal_Close(last);
    Modal_Close(two);
    Modal_Close(one);
    EXPECT_EQ(g_modal_depth, 0);
}
