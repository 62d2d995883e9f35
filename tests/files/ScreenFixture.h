// The painting records over the headless host, with the open and save screens working in a
// scratch paintings folder and their events queued by the test.
#pragma once

#include "files/SysIO.h"
#include "host/Headless.h"
#include "host/headless/HeadlessClock.h"
#include "host/headless/HeadlessDisplay.h"
#include "paint/PaintFixture.h"
#include "support/PeerTools.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace morvel::test {

class ScreenTest : public PaintTest {
protected:
    a_temp_dir dir;

    void SetUp() override {
        PaintTest::SetUp();
        Headless_Install();
        g_headless_clock.manual = true;
        ASSERT_TRUE(Set_Main_Palette(128));
        std::strcpy(boot_directory, dir.Path().c_str());
        g_first_get = true;
        drains = 0;
        g_headless_display.drained = [] { ++drains; };
    }
    void TearDown() override {
        g_headless_display.drained = nullptr;
        // Events a screen left unread must not reach the next test.
        a_host_event e;
        while (g_headless_display.Poll_Event(e, 0)) {
        }
        g_headless_clock.manual = false;
        PaintTest::TearDown();
    }

    static void Key(uint8_t virtcode) {
        a_host_event e;
        e.kind = HOST_KEY_DOWN;
        e.virtcode = virtcode;
        g_headless_display.Push(e);
    }
    static void Type(const std::string &text) {
        for (unsigned char c : text) {
            a_host_event e;
            e.kind = HOST_TEXT;
            e.charcode = c;
            g_headless_display.Push(e);
        }
    }
    // A press and release of the left button at a point of the screen.
    static void Click(Point where) {
        a_host_event e;
        e.kind = HOST_MOUSE_DOWN;
        e.button = 1;
        e.where = where;
        g_headless_display.Push(e);
        e.kind = HOST_MOUSE_UP;
        g_headless_display.Push(e);
    }

    // How often the program found no event waiting: 0 when no screen was shown.
    static inline int drains = 0;
};

} // namespace morvel::test
