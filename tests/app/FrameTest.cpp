// Start-up, the main loop and the event layer on the headless host.
#include "app/FrameFixture.h"
#include "app/SysLoop.h"
#include "graphics/SysPix.h"
#include "paint/KivoDoc.h"
#include "paint/KivoFunc.h"
#include "paint/KivoStat.h"
#include "panels/KivoDelt.h"
#include "panels/KivoIntf.h"

#include <gtest/gtest.h>

#include <vector>

using namespace morvel;
using namespace morvel_test;

namespace {

// Whether the close event is still waiting after the loop ended: the loop ended by itself.
bool Close_Still_Waiting() {
    a_host_event e;
    return Get_Event(e, 0) && e.kind == HOST_CLOSE;
}

// A white document, 200 x 150 unless said otherwise, with the panels laid out around it.
void Open_Document(Rect bounds = Rect{0, 0, 200, 150}) {
    g_doc.doc_bounds = bounds;
    ASSERT_TRUE(Canvas_Selected(0, 0));
    Doc_New2();
    SV_Set_Virtual(SV_CONFIG_ALL);
    SV_Finish();
}

// A press on the tool grid's cell of a tool.
a_host_event Press_Tool(a_tool tool) {
    a_window *win = nullptr;
    Rect grid, cell;
    EXPECT_TRUE(Item_Get_Info(g_grid[TOOL_GRID].basic, win, grid));
    Calc_Grid_Cell(TOOL_GRID, tool, cell);
    return Mouse(HOST_MOUSE_DOWN,
                 int16_t(win->frame.left + grid.left + (cell.left + cell.right) / 2),
                 int16_t(win->frame.top + grid.top + (cell.top + cell.bottom) / 2));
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
    // The picture is gone: the screen is what the panels paint.
    std::vector<uint8_t> row(PixMap_Row(g_screen, 300), PixMap_Row(g_screen, 300) + 800);
    Node_Paint();
    EXPECT_EQ(row,
              std::vector<uint8_t>(PixMap_Row(g_screen, 300), PixMap_Row(g_screen, 300) + 800));
    EXPECT_TRUE(Close_Still_Waiting()) << "a close asked for during the splash must stay";
    a_host_event e;
    EXPECT_FALSE(Get_Event(e, 0)) << "the press and the key should have been dropped";
    Main_Stop();
}

TEST_F(RunningFrameTest, PressesReachThePanelsOnlyUnderTheHuman) {
    Open_Document();
    a_host_event press = Press_Tool(BRUSH_TOOL);
    ASSERT_NE(g.sv.grid_vals[TOOL_GRID], BRUSH_TOOL);
    for (a_controller controller : {GHOST, STEALTH, HUMAN}) {
        gs.controller = controller;
        uint8_t before = g.sv.grid_vals[TOOL_GRID];
        Push(press);
        Push(Host_Event(HOST_CLOSE));
        Main_Loop();
        uint8_t expected = controller == HUMAN ? uint8_t(BRUSH_TOOL) : before;
        EXPECT_EQ(g.sv.grid_vals[TOOL_GRID], expected) << "controller " << controller;
    }
    Doc_Dispose();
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

TEST_F(RunningFrameTest, AScriptedDragPaintsAShapeThroughTheTrackers) {
    Open_Document();
    Push(Press_Tool(RECT_TOOL));
    // A drag from the document's centre, the pointer moving a tick at a time.
    Point start;
    CellToScreen(1, Point{100, 75}, start);
    start.h = int16_t(start.h + gs.edit[1].window->frame.left);
    start.v = int16_t(start.v + gs.edit[1].window->frame.top);
    uint32_t at = Host_Milliseconds() + 160;
    for (int step = 0; step <= 10; ++step) {
        a_host_event e = Mouse(step == 0 ? HOST_MOUSE_DOWN : HOST_MOUSE_MOVE,
                               int16_t(start.h + 3 * step), int16_t(start.v + 2 * step));
        e.when_ms = at + uint32_t(step) * 16;
        Push(e);
    }
    a_host_event up = Mouse(HOST_MOUSE_UP, int16_t(start.h + 30), int16_t(start.v + 20));
    up.when_ms = at + 11 * 16;
    Push(up);
    a_host_event close = Host_Event(HOST_CLOSE);
    close.when_ms = at + 20 * 16;
    Push(close);
    // The painting as it was when the close asked about it: quitting disposes of it.
    static a_gworld_rec *painted;
    painted = nullptr;
    g_ask_yesno = [](int16_t, bool) {
        painted = New_Doc_World();
        Copy_GWorld(g.sp.doc_world, painted);
        return ASK_NO;
    };
    Main_Loop();
    ASSERT_NE(painted, nullptr);
    ASSERT_EQ(g.sv.grid_vals[TOOL_GRID], RECT_TOOL);
    Point end;
    GlobalToCell(up.where, end, 1);
    ASSERT_GT(end.h, 110);
    auto at_cell = [](int16_t x, int16_t y) {
        uint8_t p = 255;
        Get_GWorld_Pixel(painted, x, y, p);
        return p;
    };
    // The rectangle's top edge runs from the press to the release; beyond it all stays white.
    EXPECT_NE(at_cell(int16_t((100 + end.h) / 2), 75), 255);
    EXPECT_EQ(at_cell(90, 65), 255);
    EXPECT_EQ(at_cell(int16_t(end.h + 10), int16_t(end.v + 10)), 255);
    Dispose_GWorld(painted);
}

// A right drag in the view is the hand: the picture follows it while the right button is held.
TEST_F(RunningFrameTest, ARightDragScrollsThePictureWithTheHand) {
    Open_Document(Rect{0, 0, 1200, 900});
    Point before = g.sv.edit_focus;
    const Rect &view = gs.edit[1].window->frame;
    auto h = int16_t((view.left + view.right) / 2), v = int16_t((view.top + view.bottom) / 2);
    uint32_t at = Host_Milliseconds() + 16;
    Push(Mouse(HOST_MOUSE_DOWN, h, v, 2));
    for (int step = 1; step <= 5; ++step) {
        a_host_event e = Mouse(HOST_MOUSE_MOVE, int16_t(h - 10 * step), int16_t(v - 8 * step), 2);
        e.when_ms = at + uint32_t(step) * 16;
        Push(e);
    }
    a_host_event up = Mouse(HOST_MOUSE_UP, int16_t(h - 50), int16_t(v - 40), 2);
    up.when_ms = at + 6 * 16;
    Push(up);
    a_host_event press;
    ASSERT_TRUE(Get_Event(press, 0));
    NormProc(press);
    // Dragged up and left by (50, 40) at 1:1, the focus moves down and right as far, less the
    // steps the headless pointer had already followed when the hand first looked.
    EXPECT_GE(g.sv.edit_focus.h, before.h + 30);
    EXPECT_LE(g.sv.edit_focus.h, before.h + 50);
    EXPECT_GE(g.sv.edit_focus.v, before.v + 24);
    EXPECT_LE(g.sv.edit_focus.v, before.v + 40);
    Doc_Dispose();
}
