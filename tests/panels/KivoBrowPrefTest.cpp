// The preferences screen: its choices by button, label and key, what OK and cancel keep, the
// screen without the menu-bar choice, and a choice reaching the preferences file and the panels.
#include "app/FrameFixture.h"
#include "app/SysLoop.h"
#include "graphics/SysPix.h"
#include "paint/KivoDoc.h"
#include "panels/KivoBrow.h"
#include "panels/KivoDelt.h"
#include "panels/KivoIntf.h"
#include "prefs/KivoPref.h"
#include "sound/SysSound.h"

#include <gtest/gtest.h>

#include <vector>

using namespace morvel;
using namespace morvel_test;

namespace {

// The screen (456 x 301) centred on a screen of w x h: the press at local (x, y).
a_host_event Click(int16_t w, int16_t h, int16_t x, int16_t y) {
    return Mouse(HOST_MOUSE_DOWN, int16_t((w - 456) / 2 + x), int16_t((h - 301) / 2 + y));
}

struct a_options {
    bool sound, print, menu;
    bool operator==(const a_options &) const = default;
};

a_options Options() {
    return a_options{gs.pref.sound_option, gs.pref.print_option, gs.pref.menu_option};
}

class PrefsTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        SV_Init();
    }
    void Run(int16_t w, int16_t h, const std::vector<a_host_event> &events) {
        Screen_Init(w, h);
        for (const a_host_event &e : events) Push(e);
        Ask_Prefs();
        EXPECT_EQ(g_prefs, nullptr);
        Screen_Stop();
    }
};

// Each radio button, or the label printed beside it, sets its choice; OK keeps the choices,
// cancel, Escape and closing the window keep none. The menu bar's off label does not answer.
TEST_F(PrefsTest, ChoicesAreKeptByOkOnly) {
    const a_host_event ok = Click(800, 600, 400, 265);
    struct a_case {
        std::vector<a_host_event> events;
        a_options after;
    };
    const a_case cases[] = {
        {{Click(800, 600, 60, 134), ok}, {false, true, false}},      // sounds off
        {{Click(800, 600, 120, 134), ok}, {false, true, false}},     // its label
        {{Click(800, 600, 380, 133), ok}, {true, false, false}},     // printing off, by label
        {{Click(800, 600, 194, 186), ok}, {true, true, true}},       // menu bar on
        {{Click(800, 600, 260, 186), ok}, {true, true, true}},       // its label
        {{Click(800, 600, 194, 186), Click(800, 600, 260, 210), ok}, // off label: refused
         {true, true, true}},
        {{Click(800, 600, 60, 134), Click(800, 600, 380, 133), Click(800, 600, 194, 186),
          Click(800, 600, 40, 272)},
         {true, true, false}}, // cancel after changing everything
        {{Click(800, 600, 60, 134), Key(VK_ESCAPE)}, {true, true, false}},
        {{Click(800, 600, 60, 134), Key('A'), Host_Event(HOST_CLOSE)}, {true, true, false}},
    };
    for (const a_case &c : cases) {
        Prefs_SetToDefault();
        Run(800, 600, c.events);
        EXPECT_EQ(Options(), c.after) << int(&c - cases);
        a_host_event kept;
        while (Get_Event(kept, 0)) {
        }
    }
}

// On a screen 480 pixels high the menu-bar choice is neither drawn nor clickable.
TEST_F(PrefsTest, NoMenuBarChoiceOnALowScreen) {
    Screen_Init(640, 480);
    EXPECT_FALSE(Is_Menu_Avail());
    Screen_Stop();
    Prefs_SetToDefault();
    Run(640, 480, {Click(640, 480, 194, 186), Click(640, 480, 400, 265)});
    EXPECT_EQ(Options(), (a_options{true, true, false}));
    Screen_Init(640, 481);
    EXPECT_TRUE(Is_Menu_Avail());
    Screen_Stop();
}

// Sounds off stays off in the preferences file and turns sound effects off at once.
TEST_F(PrefsTest, AChoiceReachesThePreferencesFile) {
    Prefs_SetToDefault();
    Sound_Enable(true);
    Run(800, 600, {Click(800, 600, 60, 134), Click(800, 600, 400, 265)});
    EXPECT_FALSE(g_enabled);
    ASSERT_TRUE(Prefs_Write());
    Prefs_SetToDefault();
    bool new_pref = true;
    ASSERT_TRUE(Prefs_Read(new_pref));
    EXPECT_FALSE(new_pref);
    EXPECT_FALSE(gs.pref.sound_option);
    EXPECT_TRUE(gs.pref.print_option);
    Sound_Enable(true);
}

// Printing off takes the print button off the panels.
TEST_F(RunningFrameTest, PrintingOffTakesThePrintButtonAway) {
    g_doc.doc_bounds = Rect{0, 0, 200, 150};
    ASSERT_TRUE(Canvas_Selected(0, 0));
    Doc_New2();
    SV_Set_Virtual(SV_CONFIG_ALL);
    SV_Finish();
    a_window *win;
    Rect where;
    ASSERT_TRUE(Item_Get_Info(g_oneshots[PRINT_BUTTON].basic, win, where));
    ASSERT_TRUE(Item_Get_Info(g_oneshots[CLIPBOARD_BUTTON].basic, win, where));
    // The preferences button opens the screen.
    Push(Mouse(HOST_MOUSE_DOWN, int16_t(win->frame.left + where.left + 5),
               int16_t(win->frame.top + where.top + 5)));
    Start_Steps();
    Then([] {
        ASSERT_NE(g_prefs, nullptr);
        Push(Click(800, 600, 380, 133));
        Push(Click(800, 600, 400, 265));
    });
    bool print_placed = true;
    Then([&] {
        a_window *w;
        Rect r;
        print_placed = Item_Get_Info(g_oneshots[PRINT_BUTTON].basic, w, r);
        Push(Host_Event(HOST_CLOSE));
    });
    Main_Loop();
    g_headless_display.drained = nullptr;
    EXPECT_EQ(next_step, 2u);
    EXPECT_FALSE(gs.pref.print_option);
    EXPECT_FALSE(print_placed);
}

} // namespace
