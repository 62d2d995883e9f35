// Start-up, the main loop and the event layer on the headless host.
#include "app/FrameFixture.h"
#include "app/SysLoop.h"
#include "graphics/SysPix.h"
#include "paint/KivoDoc.h"
#include "paint/KivoStat.h"

#include <gtest/gtest.h>

#include <vector>

using namespace morvel;
using namespace morvel_test;

namespace {

std::vector<a_mousestroke> presses;

void Record_Press(const a_mousestroke &stroke) {
    presses.push_back(stroke);
}

// A window that records the presses it is handed.
struct a_recording_window {
    a_window *win = nullptr;
    a_win_info_rec info;
    explicit a_recording_window(Rect frame) {
        presses.clear();
        win = New_Window(frame);
        info.mouse_proc = Record_Press;
        win->info = &info;
    }
    ~a_recording_window() { Dispose_Window(win); }
};

// Whether the close event is still waiting after the loop ended: the loop ended by itself.
bool Close_Still_Waiting() {
    a_host_event e;
    return Get_Event(e, 0) && e.kind == HOST_CLOSE;
}

} // namespace

TEST_F(FrameTest, SplashHoldsAtLeast360TicksAndInputMeanwhileIsDropped) {
    // Loading takes no time on this clock, so the wait is all the splash's.
    uint32_t start = TickCount();
    Push(Mouse(HOST_MOUSE_DOWN, 400, 300));
    Push(Key(VK_SPACE));
    Push(Host_Event(HOST_CLOSE));
    ASSERT_TRUE(Main_Init());
    EXPECT_GE(TickCount() - start, 361u);
    EXPECT_LE(TickCount() - start, 362u);
    // The picture is gone and what it covered is back.
    EXPECT_EQ(PixMap_Row(g_screen, 300)[400], 255);
    EXPECT_TRUE(Close_Still_Waiting()) << "a close asked for during the splash must stay";
    a_host_event e;
    EXPECT_FALSE(Get_Event(e, 0)) << "the press and the key should have been dropped";
    Main_Stop();
}

TEST_F(RunningFrameTest, PressesReachTheWindowUnderThePointerOnlyUnderTheHuman) {
    for (a_controller controller : {HUMAN, GHOST, STEALTH}) {
        a_recording_window w(Rect{100, 100, 200, 200});
        gs.controller = controller;
        a_host_event press = Mouse(HOST_MOUSE_DOWN, 150, 160);
        press.shift = press.ctrl = true;
        Push(Mouse(HOST_MOUSE_DOWN, 50, 50)); // on no window of its own
        Push(press);
        Push(Host_Event(HOST_CLOSE));
        Main_Loop();
        if (controller != HUMAN) {
            EXPECT_TRUE(presses.empty()) << "controller " << controller;
            continue;
        }
        ASSERT_EQ(presses.size(), 1u);
        const a_mousestroke &s = presses[0];
        EXPECT_EQ(s.window, w.win);
        EXPECT_TRUE(s.gmouse == (Point{150, 160}));
        EXPECT_TRUE(s.button1);
        EXPECT_TRUE(s.shiftkey);
        EXPECT_TRUE(s.optionkey) << "Ctrl is the option key";
        EXPECT_FALSE(s.controlkey);
    }
    gs.controller = HUMAN;
}

TEST_F(RunningFrameTest, CtrlQQuitsAboveBabyLevelOnly) {
    struct {
        a_user_level level;
        bool quits;
    } cases[] = {{BABY_LEVEL, false}, {KIDS_LEVEL, true}, {NORMAL_LEVEL, true}};
    for (const auto &c : cases) {
        gs.menu_base = int16_t(128 + c.level);
        Push(Key('Q', true));
        Push(Host_Event(HOST_CLOSE));
        Main_Loop();
        EXPECT_EQ(Close_Still_Waiting(), c.quits) << "level " << c.level;
    }
}

TEST_F(RunningFrameTest, AtRestTheLoopSleepsOnTheHostInsteadOfSpinning) {
    for (bool with_document : {false, true}) {
        if (with_document) {
            g_doc.doc_bounds = Rect{0, 0, 200, 100};
            ASSERT_TRUE(Canvas_Selected(0, 0));
            Doc_New2();
        }
        g_headless_display.waits = 0;
        uint32_t start = Host_Milliseconds();
        a_host_event close = Host_Event(HOST_CLOSE);
        close.when_ms = start + 10000;
        Push(close);
        Main_Loop();
        uint32_t waited = Host_Milliseconds() - start;
        EXPECT_GE(waited, 10000u);
        // Each wait lasts until an event or the short timeout: ten seconds take a few hundred.
        EXPECT_GT(g_headless_display.waits, 10);
        EXPECT_LE(g_headless_display.waits, 10000 / 50 + 2) << "with document " << with_document;
    }
    Doc_Dispose();
}

TEST_F(RunningFrameTest, FlushEventsDropsInputButKeepsTheRest) {
    Push(Mouse(HOST_MOUSE_MOVE, 10, 10));
    Push(Key(VK_LEFT));
    Push(Host_Event(HOST_CLOSE));
    Push(Mouse(HOST_MOUSE_DOWN, 10, 10));
    a_host_event text = Host_Event(HOST_TEXT);
    text.charcode = 'a';
    Push(text);
    FlushEvents(0, 0);
    EXPECT_TRUE(Close_Still_Waiting());
    a_host_event e;
    EXPECT_FALSE(Get_Event(e, 0));
}

TEST_F(RunningFrameTest, SleepInterruptableEndsWhenInputArrivesAndLeavesIt) {
    uint32_t start = TickCount();
    a_host_event key = Key(VK_RIGHT);
    key.when_ms = Host_Milliseconds() + 10 * 16;
    Push(key);
    Sleep_Interruptable(100);
    EXPECT_GE(TickCount() - start, 10u);
    EXPECT_LT(TickCount() - start, 12u);
    EXPECT_TRUE(g_headless_display.Input_Pending());
    start = TickCount();
    a_host_event e;
    ASSERT_TRUE(Get_Event(e, 0));
    Sleep_Interruptable(30);
    EXPECT_GE(TickCount() - start, 30u) << "with nothing waiting it sleeps its full time";
}

TEST(EventTranslation, KeysAndTypedCharactersBecomeKeystrokes) {
    struct a_case {
        a_host_event_kind kind;
        uint8_t code; // virtual code of a key, character of a text
        bool ctrl, alt;
        bool taken;
        uint8_t virtcode, charcode;
        bool cmd;
    } cases[] = {
        {HOST_TEXT, 'a', false, false, true, 'A', 'a', false},
        {HOST_TEXT, '7', false, false, true, '7', '7', false},
        {HOST_TEXT, '[', false, false, true, 0, '[', false},
        {HOST_TEXT, 0xE9, false, false, true, 0, 0xE9, false},
        {HOST_KEY_DOWN, VK_RETURN, false, false, true, 13, 13, false},
        {HOST_KEY_DOWN, VK_BACK, false, false, true, 8, 8, false},
        {HOST_KEY_DOWN, VK_ESCAPE, false, false, true, 27, 27, false},
        {HOST_KEY_DOWN, VK_UP, false, false, true, VK_UP, 0, false},
        {HOST_KEY_DOWN, VK_NEXT, false, false, true, VK_NEXT, 0, false},
        {HOST_KEY_DOWN, VK_OEM_6, false, false, true, VK_OEM_6, 0, false},
        {HOST_KEY_DOWN, VK_F1 + 14, false, false, true, VK_F1 + 14, 0, false},
        {HOST_KEY_DOWN, VK_UP, false, true, false, 0, 0, false},
        {HOST_KEY_DOWN, VK_F1, false, true, true, VK_F1, 0, false},
        {HOST_KEY_DOWN, 'K', true, false, true, 'K', 'k', true},
        {HOST_KEY_DOWN, 'K', false, false, false, 0, 0, false}, // it comes as typed text
        {HOST_KEY_DOWN, VK_DELETE, false, false, false, 0, 0, false},
        {HOST_KEY_UP, VK_UP, false, false, false, 0, 0, false},
    };
    for (const a_case &c : cases) {
        a_host_event e = Host_Event(c.kind);
        (c.kind == HOST_TEXT ? e.charcode : e.virtcode) = c.code;
        e.ctrl = c.ctrl;
        e.alt = c.alt;
        e.shift = true;
        a_keystroke k;
        bool taken = Host_Keystroke(e, k);
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " code " << int(c.code));
        EXPECT_EQ(taken, c.taken);
        if (!taken) continue;
        EXPECT_EQ(k.virtcode, c.virtcode);
        EXPECT_EQ(k.charcode, c.charcode);
        EXPECT_EQ(k.cmdkey, c.cmd);
        EXPECT_EQ(k.optionkey, c.ctrl);
        EXPECT_TRUE(k.shiftkey);
    }
}
