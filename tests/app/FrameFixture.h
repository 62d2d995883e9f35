// The application frame on the headless host: the program's own resources as built, a manual
// clock (waits take no real time) and an event queue the tests fill.
#pragma once

#include "app/M.h"
#include "files/KivoFile.h"
#include "graphics/Fatal.h"
#include "graphics/SysWin.h"
#include "host/HostClock.h"
#include "host/headless/HeadlessClock.h"
#include "host/headless/HeadlessDisplay.h"
#include "paint/KivoDef.h"
#include "resources/Resources.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace morvel_test {

// Raised by the end-of-program hook the frame tests install.
struct a_program_ended {
    int status;
};

inline void Throw_End(int status) {
    throw a_program_ended{status};
}

inline morvel::a_host_event Host_Event(morvel::a_host_event_kind kind) {
    morvel::a_host_event e;
    e.kind = kind;
    return e;
}

inline morvel::a_host_event Mouse(morvel::a_host_event_kind kind, int16_t h, int16_t v,
                                  uint8_t button = 1) {
    morvel::a_host_event e = Host_Event(kind);
    e.where = morvel::Point{h, v};
    e.button = button;
    return e;
}

// A typed character.
inline morvel::a_host_event Typed(char c) {
    morvel::a_host_event e = Host_Event(morvel::HOST_TEXT);
    e.charcode = uint8_t(c);
    return e;
}

inline morvel::a_host_event Key(uint8_t virtcode, bool ctrl = false) {
    morvel::a_host_event e = Host_Event(morvel::HOST_KEY_DOWN);
    e.virtcode = virtcode;
    e.ctrl = ctrl;
    return e;
}

// Steps run one after the other, one each time the program waits with nothing queued; a step
// may queue events or look at what is open, and it is run again at the next wait until it says
// it is done. When all are done, nothing more comes.
inline std::vector<std::function<bool()>> steps;
inline size_t next_step = 0;

inline void Run_Steps() {
    if (next_step < steps.size() && steps[next_step]()) ++next_step;
}

// Forgets the steps and runs the next ones whenever the program waits.
inline void Start_Steps() {
    steps.clear();
    next_step = 0;
    morvel::g_headless_display.drained = Run_Steps;
}

// A step done at once, and one run until it says it is done.
inline void Then(std::function<void()> step) {
    steps.push_back([step] {
        step();
        return true;
    });
}
inline void Until(std::function<bool()> step) {
    steps.push_back(std::move(step));
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace morvel;
        // The user's own preferences stay out of it: the defaults hold.
        char dir[] = "/tmp/morvel-config-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        config_dir = dir;
        setenv("XDG_CONFIG_HOME", dir, 1);
        ASSERT_TRUE(Res_Init_File(MORVEL_BUILD_DIR "/data/morvel.res"));
        g_headless_clock.manual = true;
        g_headless_clock.now = 160000;
        g_headless_display.Close();
        g_headless_display.drained = nullptr;
        g_program_end = Throw_End;
        // A close ends the loop: every question is answered by leaving without saving.
        g_ask_yesno = [](int16_t, bool cancel) { return cancel ? ASK_NO : ASK_YES; };
        KivoDef_Init();
    }

    void TearDown() override {
        using namespace morvel;
        g_headless_display.Close();
        g_headless_clock.manual = false;
        g_alert_presenter = nullptr;
        g_ask_yesno = nullptr;
        Install_Throwing_Fatal_Hooks();
        Screen_Stop();
        Res_Init({});
        std::filesystem::remove_all(config_dir);
        unsetenv("XDG_CONFIG_HOME");
    }

    std::string config_dir;

    static void Push(const morvel::a_host_event &e) { morvel::g_headless_display.Push(e); }
};

// The frame started (splash and all) and stopped again after the test.
class RunningFrameTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_TRUE(morvel::Main_Init());
    }
    void TearDown() override {
        morvel::Main_Stop();
        FrameTest::TearDown();
    }
};

} // namespace morvel_test
