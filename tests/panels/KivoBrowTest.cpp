// The yes/no question: its answers by face, button and key, and its faces moving.
#include "panels/KivoBrow.h"
#include "app/FrameFixture.h"
#include "app/SysLoop.h"
#include "graphics/SysPix.h"
#include "resources/SysPixt.h"

#include <gtest/gtest.h>

#include <vector>

using namespace morvel;
using namespace morvel_test;

namespace {

// The question's window on the 800 x 600 screen: 380 x 251, centred.
constexpr int16_t WIN_LEFT = 210, WIN_TOP = 174;

a_host_event Click(int16_t x, int16_t y) {
    return Mouse(HOST_MOUSE_DOWN, int16_t(WIN_LEFT + x), int16_t(WIN_TOP + y));
}

class YesNoTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        Screen_Init(800, 600);
    }
};

TEST_F(YesNoTest, FacesAndButtonsAnswer) {
    struct a_case {
        bool cancel;
        std::vector<a_host_event> events;
        a_ask_yesno answer;
    };
    const a_case cases[] = {
        {false, {Click(100, 100)}, ASK_YES},
        {false, {Click(270, 100)}, ASK_NO},
        {true, {Click(190, 225)}, ASK_CANCEL},
        // Without the button its place is background: refused, and the question stays.
        {false, {Click(190, 225), Click(100, 100)}, ASK_YES},
        {false, {Click(10, 10), Click(270, 100)}, ASK_NO},
        {false, {Key(VK_ESCAPE)}, ASK_NO},
        {true, {Key(VK_ESCAPE)}, ASK_CANCEL},
        {true, {Key('A'), Click(100, 100)}, ASK_YES},
        // Closing the window while asked: cancel when offered, else yes (to quitting).
        {false, {Host_Event(HOST_CLOSE)}, ASK_YES},
        {true, {Host_Event(HOST_CLOSE)}, ASK_CANCEL},
    };
    for (const a_case &c : cases) {
        for (const a_host_event &e : c.events) Push(e);
        EXPECT_EQ(Ask_YesNo(6013, c.cancel), c.answer) << int(&c - cases);
        EXPECT_EQ(g_yesno, nullptr);
        // A close is kept for the main loop.
        a_host_event kept;
        bool closing = c.events[0].kind == HOST_CLOSE;
        EXPECT_EQ(Get_Event(kept, 0) && kept.kind == HOST_CLOSE, closing);
    }
}

// The screen inside the window.
std::vector<uint8_t> Window_Pixels(const Rect &r) {
    std::vector<uint8_t> out;
    for (int16_t y = r.top; y < r.bottom; ++y)
        for (int16_t x = r.left; x < r.right; ++x)
            out.push_back(PixMap_Row(g_screen, int16_t(WIN_TOP + y))[WIN_LEFT + x]);
    return out;
}

// The faces as the picture holds them for each frame.
std::vector<uint8_t> Picture_Pixels(int16_t pixt, const Rect &r) {
    a_pixt image;
    UseResFile(g_startup_resfile);
    EXPECT_TRUE(Pixt_Load(pixt, image));
    EXPECT_TRUE(Pixt_Lock(image));
    std::vector<uint8_t> out;
    for (int16_t y = r.top; y < r.bottom; ++y)
        for (int16_t x = r.left; x < r.right; ++x) out.push_back(PixMap_Row(image.pixmap, y)[x]);
    Pixt_Unlock(image);
    Pixt_Unload(image);
    return out;
}

// What the yes face and the cancel button showed each time the question waited.
struct a_seen {
    std::vector<int16_t> frames;
    std::vector<std::vector<uint8_t>> yes_face, no_face, cancel;
    uint32_t until_ms = 0;
};
a_seen seen;

void Look() {
    if (!g_yesno) return;
    if (seen.frames.empty() || seen.frames.back() != g_yesno->framex) {
        seen.frames.push_back(g_yesno->framex);
        Rect src, dst;
        YesNo_Get_Info(1, src, dst);
        seen.yes_face.push_back(Window_Pixels(dst));
        YesNo_Get_Info(2, src, dst);
        seen.no_face.push_back(Window_Pixels(dst));
        YesNo_Get_Info(3, src, dst);
        seen.cancel.push_back(Window_Pixels(dst));
    }
    if (g_headless_clock.now >= seen.until_ms) g_headless_display.Push(Key(VK_ESCAPE));
}

// The faces step through their five frames, one every 11 ticks, the cancel button staying.
TEST_F(YesNoTest, FacesMoveThroughFiveFrames) {
    for (bool cancel : {false, true}) {
        seen = a_seen{};
        seen.until_ms = g_headless_clock.now + 7 * 11 * 16;
        g_headless_display.drained = Look;
        Ask_YesNo(6013, cancel);
        g_headless_display.drained = nullptr;
        ASSERT_GE(seen.frames.size(), 6u);
        for (size_t k = 0; k < 6; ++k) EXPECT_EQ(seen.frames[k], int16_t(k % 5));
        int16_t pixt = cancel ? 189 : 185;
        for (size_t k = 0; k < 6; ++k) {
            int16_t f = seen.frames[k];
            EXPECT_EQ(seen.yes_face[k], Picture_Pixels(pixt, Rect{int16_t(1 + 81 * f), 357,
                                                                  int16_t(81 + 81 * f), 458}))
                << "frame " << f;
            EXPECT_EQ(seen.no_face[k], Picture_Pixels(pixt, Rect{int16_t(1 + 82 * f), 252,
                                                                 int16_t(82 + 82 * f), 356}))
                << "frame " << f;
        }
        // The cancel button is drawn only when offered; otherwise its place is the background.
        EXPECT_EQ(seen.cancel[3], Picture_Pixels(pixt, cancel ? Rect{387, 213, 433, 237}
                                                              : Rect{171, 213, 217, 237}));
        EXPECT_NE(Picture_Pixels(189, Rect{387, 213, 433, 237}),
                  Picture_Pixels(185, Rect{171, 213, 217, 237}));
    }
}

} // namespace
