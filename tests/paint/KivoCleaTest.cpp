// The clear effects on a recorded painting, on the headless clock: each ends with the blank
// canvas in the document and on screen, is recorded, and replays to the same pixels.
#include "history/ReplayFixture.h"

#include "graphics/Draw.h"
#include "history/KivoHist.h"
#include "history/KivoPlay.h"
#include "host/headless/HeadlessClock.h"
#include "paint/KivoCanv.h"
#include "paint/KivoClea.h"
#include "panels/KivoIntf.h"

#include <vector>

namespace morvel::test {
namespace {

class ClearTest : public ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        if (HasFatalFailure()) return;
        // The fire's flames are stamps of the program's own clear sheets.
        AddOn_Init();
        AddOn_LoadRes(g_startup_resfile);
        AddOn_Merge_STAM(CLEAR_STAMPSET);
        g_packs.clear();
        Open_Offscreen(1, VIEW1_FRAME);
        Open_Offscreen(2, VIEW2_FRAME);
    }
    void TearDown() override {
        gs.controller = HUMAN;
        for (uint16_t vx = 1; vx <= 2; ++vx)
            if (opened[vx]) Off_Close(gs.edit[vx].offarea);
        ReplayTest::TearDown();
    }
    // The views' offscreen areas where the panel layout has not opened them.
    bool opened[3] = {};
    void Open_Offscreen(uint16_t vx, const Rect &frame) {
        a_off_area &area = gs.edit[vx].offarea;
        if (area.gworld) return;
        Off_Open(Rect{0, 0, Rect_Width(frame), Rect_Height(frame)}, area);
        ASSERT_NE(area.gworld, nullptr);
        opened[vx] = true;
    }

    // The screen pixels of view vx's window.
    static Picture View_Pixels(uint16_t vx) {
        Picture out;
        const Rect &f = gs.edit[vx].window->frame;
        for (int16_t y = 0; y < Rect_Height(f); ++y)
            for (int16_t x = 0; x < Rect_Width(f); ++x)
                out.push_back(uint8_t(View_Pixel(vx, x, y)));
        return out;
    }
    // Whether view vx shows the document as it is now: what a fresh repaint draws.
    static bool Shows_Document(uint16_t vx) {
        Picture shown = View_Pixels(vx);
        With_Window_Port(gs.edit[vx].window, [vx] { Edit_View_Update(gs.edit[vx].window); });
        return shown == View_Pixels(vx);
    }
    // The OP_ZAP records in the history, by their method.
    static std::vector<int16_t> Recorded_Clears() {
        std::vector<int16_t> methods;
        for (const uint8_t *p = g_stream.buf; p + 4 <= g_stream.high.raw_ptr; ++p)
            if (p[0] == OP_ZAP && p[3] == OP_ZAP) methods.push_back(int16_t(p[1] << 8 | p[2]));
        return methods;
    }
};

// Each method clears to the blank canvas (but 0 and 11, which only repaint), shows it in the
// view, takes its time, is recorded, and the painting replays to the same pixels.
TEST_F(ClearTest, EachMethodClearsIsRecordedAndReplays) {
    struct a_case {
        int16_t method;
        bool clears;
        uint32_t min_ticks;
    };
    const a_case cases[] = {
        {0, false, 0},  {1, true, 0},      {2, true, 300},  {3, true, 300},
        {4, true, 300}, {5, true, 7 * 40}, {6, true, 300},  {7, true, 300},
        {8, true, 300}, {9, true, 180},    {10, true, 300}, {11, false, 0},
    };
    const Picture white(96 * 64, 255);
    for (const a_case &c : cases) {
        Open_Document(96, 64);
        SV_Finish();
        Rectangle({5, 5}, {40, 30}, 10);
        Picture before = Doc_Picture();
        ASSERT_NE(before, white);
        uint32_t start = g_headless_clock.now;
        Clear_Execute(c.method);
        uint32_t ticks = (g_headless_clock.now - start) / 16;
        EXPECT_EQ(Doc_Picture(), c.clears ? white : before) << c.method;
        if (!c.clears) {
            // Nothing shown: the repaint comes with the idle work.
            Doc_Update();
            Pass2_Update();
        }
        EXPECT_TRUE(Shows_Document(1)) << c.method;
        EXPECT_GE(ticks, c.min_ticks) << c.method;
        EXPECT_LE(ticks, c.min_ticks + 20) << c.method;
        EXPECT_EQ(Recorded_Clears(), std::vector<int16_t>{c.method});
        Rectangle({50, 30}, {90, 60}, 20);
        Picture painted = Doc_Picture();
        History_Rewind();
        SV_Finish();
        History_FastForward();
        SV_Finish();
        EXPECT_EQ(Doc_Picture(), painted) << c.method;
    }
}

// One view animates alone and leaves the second window untouched; two both end cleared.
TEST_F(ClearTest, TwoViewsClearSideBySide) {
    Rectangle({5, 5}, {40, 30}, 10);
    Picture second_window = View_Pixels(2);
    Clear_Execute(3);
    EXPECT_EQ(View_Pixels(2), second_window);

    Rectangle({5, 5}, {40, 30}, 10);
    Use_Two_Views();
    Doc_Update();
    Clear_Execute(8);
    EXPECT_EQ(Doc_Picture(), Picture(96 * 64, 255));
    EXPECT_TRUE(Shows_Document(1));
    EXPECT_TRUE(Shows_Document(2));
}

// Replay under STEALTH clears at once and records nothing; under the ghost it shows the effect
// but records nothing either.
TEST_F(ClearTest, ReplayControllersClearWithoutRecording) {
    for (a_controller who : {STEALTH, GHOST}) {
        Rectangle({5, 5}, {40, 30}, 10);
        gs.controller = who;
        uint32_t start = g_headless_clock.now;
        Clear_Execute(4);
        gs.controller = HUMAN;
        EXPECT_EQ(Doc_Picture(), Picture(96 * 64, 255)) << who;
        EXPECT_EQ(g_headless_clock.now == start, who == STEALTH) << who;
        EXPECT_TRUE(Recorded_Clears().empty()) << who;
    }
}

// A painting on a canvas clears back to its canvas.
TEST_F(ClearTest, ACanvasClearsToItsPicture) {
    Doc_Dispose();
    ASSERT_TRUE(Canvas_Selected(1, 4));
    Doc_New2();
    SV_Finish();
    Rectangle({5, 5}, {40, 30}, 10);
    Clear_Execute(1);
    EXPECT_EQ(Doc_Picture(), Picture_Of(g_doc.doc_canvas));
    EXPECT_NE(Picture_Of(g_doc.doc_canvas), Picture(Picture_Of(g_doc.doc_canvas).size(), 255));
}

// The clear button clears with an effect from 3 to 6, both the press and the clear recorded;
// replay clears once, with the recorded effect, and ends on the same pixels. Presses made during
// the effect are dropped.
TEST_F(ClearTest, TheClearButtonClearsWithARandomEffect) {
    Rectangle({5, 5}, {40, 30}, 10);
    int discards = script.discards;
    OneShot_Click(ZAP_BUTTON);
    SV_Finish();
    EXPECT_GT(script.discards, discards);
    std::vector<int16_t> clears = Recorded_Clears();
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_GE(clears[0], 3);
    EXPECT_LE(clears[0], 6);
    EXPECT_EQ(Doc_Picture(), Picture(96 * 64, 255));
    Rectangle({50, 30}, {90, 60}, 20);
    Picture painted = Doc_Picture();
    History_Rewind();
    SV_Finish();
    uint32_t start = g_headless_clock.now;
    gs.controller = GHOST;
    Clear_Random(); // what the replayed press does: the recorded clear follows it
    gs.controller = HUMAN;
    EXPECT_EQ(g_headless_clock.now, start);
    History_FastForward();
    SV_Finish();
    EXPECT_EQ(Doc_Picture(), painted);
}

// The ghost playing the painting back presses the clear button and shows the recorded effect
// once, ending on the same pixels.
TEST_F(ClearTest, TheGhostShowsTheRecordedClearOnce) {
    Rectangle({5, 5}, {40, 30}, 10);
    OneShot_Click(ZAP_BUTTON);
    SV_Finish();
    Rectangle({50, 30}, {90, 60}, 20);
    Picture painted = Doc_Picture();
    std::vector<int16_t> clears = Recorded_Clears();
    ASSERT_EQ(clears.size(), 1u);
    History_Rewind();
    SV_Finish();
    Playback_Begin();
    uint32_t start = g_headless_clock.now;
    for (int calls = 0; gs.controller != HUMAN && calls < 5000; ++calls) {
        History_Tick();
        SV_Finish();
    }
    uint32_t ticks = (g_headless_clock.now - start) / 16;
    EXPECT_EQ(gs.controller, HUMAN);
    EXPECT_EQ(Doc_Picture(), painted);
    int16_t effect = clears[0] == 5 ? 7 * 40 : 300;
    EXPECT_GE(ticks, uint32_t(effect));
    EXPECT_LT(ticks, uint32_t(2 * effect));
}

} // namespace
} // namespace morvel::test
