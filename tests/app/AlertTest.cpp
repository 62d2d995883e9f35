// Alerts: drawn by the program in a modal window, answered by a press or a key, kept quiet while
// a ghost plays back, and the fatal ones that end the program.
#include "app/FrameFixture.h"
#include "app/SysAlert.h"
#include "app/SysLoop.h"
#include "app/SysModal.h"
#include "graphics/Quickdraw.h"
#include "graphics/SysPix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace morvel;
using namespace morvel_test;

namespace {

// Sets up an 800 x 600 screen, a size the tests below rely on when they work out where a centred
// alert lies. The base TearDown stops the screen and clears g_alert_presenter, so a test may leave
// its own presenter installed.
class AlertTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        Screen_Init(800, 600);
    }
};

// Kept at namespace scope so that presenters without captures can reach it. It outlives a test, so
// each test that counts entries clears it first.
std::vector<int16_t> shown;

void Record_Alert(int16_t stringx, bool) {
    shown.push_back(stringx);
}

// Counts pixels of value 0, right and bottom edges excluded. Columns are indexed without clipping,
// so r must lie inside the screen.
int Black_Pixels(const Rect &r) {
    int n = 0;
    for (int16_t y = r.top; y < r.bottom; ++y)
        for (int16_t x = r.left; x < r.right; ++x) n += PixMap_Row(g_screen, y)[x] == 0;
    return n;
}

} // namespace

TEST_F(AlertTest, TextAndButtonsAreLaidOutAndDrawn) {
    a_alert_rec alert;
    Alert_Layout(Alert_Text(13), {"No", "Yes"}, alert);
    // "... file.  \r\nYour system may be full.": wrapped, and a new line after the break.
    ASSERT_GE(alert.lines.size(), 2u);
    EXPECT_EQ(alert.lines.back(), "Your system may be full.");
    ASSERT_EQ(alert.button_rects.size(), 2u);
    EXPECT_LT(alert.button_rects[0].right, alert.button_rects[1].left) << "first button left";
    EXPECT_LE(alert.button_rects[1].right, alert.size.h);
    EXPECT_LE(alert.button_rects[1].bottom, alert.size.v);

    a_window *win = Modal_Open(alert.size);
    SetPort(win);
    Alert_Draw(alert);
    const Rect &f = win->frame;
    EXPECT_EQ(PixMap_Row(g_screen, f.top)[f.left], 0) << "framed in black";
    EXPECT_EQ(PixMap_Row(g_screen, f.top + 8)[f.left + 8], 255) << "on white";
    // Inset by 20 and ending at the first button's top, so neither the window frame nor the button
    // frames add to the count.
    Rect text{int16_t(f.left + 20), int16_t(f.top + 20), int16_t(f.right - 20),
              int16_t(f.top + alert.button_rects[0].top)};
    EXPECT_GT(Black_Pixels(text), 200) << "the message is written";
    // Each rectangle is copied because OffsetRect moves it from alert to screen coordinates, and
    // the layout itself must stay as it was.
    for (Rect b : alert.button_rects) {
        OffsetRect(b, f.left, f.top);
        EXPECT_EQ(PixMap_Row(g_screen, (b.top + b.bottom) / 2)[b.left], 0) << "button frame";
    }
    Modal_Close(win);
}

TEST_F(AlertTest, AButtonIsChosenByPressOrKey) {
    a_alert_rec alert;
    Alert_Layout("?", {"No", "Yes"}, alert);
    // Alert_Ask opens its own window, so its corner is worked out here: an alert 300 wide would
    // start at (800 - 300) / 2 = 250. Only left and top are used.
    Rect frame{int16_t((800 - alert.size.h) / 2), int16_t((600 - alert.size.v) / 2), 0, 0};
    auto centre = [&](int k) {
        const Rect &b = alert.button_rects[k];
        return Mouse(HOST_MOUSE_DOWN, int16_t(frame.left + (b.left + b.right) / 2),
                     int16_t(frame.top + (b.top + b.bottom) / 2));
    };
    // Buttons are numbered from 1 in the answer: Return gives the last, Escape the first. In the
    // last case the arrow key answers nothing and the press decides.
    struct {
        std::vector<a_host_event> events;
        int16_t chosen;
    } cases[] = {
        {{Key(VK_RETURN)}, 2},
        {{Key(VK_ESCAPE)}, 1},
        {{Mouse(HOST_MOUSE_DOWN, 5, 5), centre(0)}, 1}, // a press on no button is refused
        {{Key(VK_LEFT), centre(1)}, 2},
    };
    for (const auto &c : cases) {
        // All events are queued beforehand, since Alert_Ask returns only once it has an answer.
        for (const a_host_event &e : c.events) Push(e);
        EXPECT_EQ(Alert_Ask("?", {"No", "Yes"}), c.chosen);
        EXPECT_EQ(PixMap_Row(g_screen, 300)[400], 255) << "the screen is put back";
    }
}

TEST_F(AlertTest, OKAlertShowsTheListItemUnlessAGhostPlaysBack) {
    g_alert_presenter = Record_Alert;
    for (a_controller controller : {HUMAN, GHOST, GHOST2, STEALTH}) {
        shown.clear();
        gs.controller = controller;
        OK_Alert(16, false);
        EXPECT_EQ(shown.size(), controller == HUMAN ? 1u : 0u) << "controller " << controller;
        shown.clear();
        // The recorder runs first, then the end-of-program hook from the base fixture throws
        // instead of exiting.
        EXPECT_THROW(OK_Alert(5, true), a_program_ended) << "an alert that ends the program";
        EXPECT_EQ(shown, std::vector<int16_t>{5}) << "is shown whoever controls";
    }
    gs.controller = HUMAN;
}

TEST_F(AlertTest, AnAlertWhileOneIsUpIsAnInternalError) {
    g_alert_presenter = [](int16_t stringx, bool) {
        shown.push_back(stringx);
        // Runs while alert 16 is still up. The list checked below holds only 16, so the refused
        // alert must not reach the presenter.
        EXPECT_INTERNAL_ERROR(OK_Alert(3, false));
    };
    shown.clear();
    OK_Alert(16, false);
    EXPECT_EQ(shown, std::vector<int16_t>{16});
    OK_Alert(16, false); // the first is over: no longer nested
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(AlertTest, FatalHooksShowTheirAlertAndEndTheProgram) {
    struct {
        void (*raise)();
        const char *text;
    } cases[] = {
        {[] { MissingResource(Make_OSType("CURS"), 146); }, "[CURS  146]"},
        {[] { OutOfMemory(5000); }, "Sorry, you have run out of memory."},
        {[] { InternalError(); }, "Internal Error - Program has crashed."},
    };
    for (const auto &c : cases) {
        Install_Fatal_Alerts();
        // Set after the install, so the throwing end holds whatever the install does.
        g_program_end = Throw_End;
        Push(Key(VK_RETURN));
        testing::internal::CaptureStderr();
        // Stays 0 if the hook returns without ending the program, which fails the check for 1.
        int status = 0;
        try {
            c.raise();
        } catch (const a_program_ended &e) {
            status = e.status;
        }
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1);
        EXPECT_NE(said.find(c.text), std::string::npos) << said;
        a_host_event e;
        EXPECT_FALSE(Get_Event(e, 0)) << "the Return key answered the alert";
    }
}

TEST_F(AlertTest, AnAlertThatEndsTheProgramOffersToSaveAChangedPainting) {
    g_alert_presenter = Alert_Present;
    a_alert_rec two;
    Alert_Layout(Alert_Text(5), {"Don't Save", "Save"}, two);
    const Rect &b = two.button_rects[0];
    a_host_event dont_save =
        Mouse(HOST_MOUSE_DOWN, int16_t((800 - two.size.h) / 2 + (b.left + b.right) / 2),
              int16_t((600 - two.size.v) / 2 + (b.top + b.bottom) / 2));
    gs.pref.user_level = KIDS_LEVEL;
    for (bool changed : {true, false}) {
        g_doc.doc_open = true;
        g.sv.doc_changed = changed;
        // The press answers only where the alert has a first button of two.
        Push(dont_save);
        Push(Key(VK_RETURN));
        testing::internal::CaptureStderr();
        EXPECT_THROW(OK_Alert(5, true), a_program_ended);
        testing::internal::GetCapturedStderr();
        a_host_event e;
        // With a changed painting the press answers and the Return is left over; otherwise the
        // press hits no button and the Return is used up. Fetching the leftover also empties the
        // queue for the next round.
        EXPECT_EQ(Get_Event(e, 0), changed) << "changed " << changed;
    }
    g_doc.doc_open = false;
}
