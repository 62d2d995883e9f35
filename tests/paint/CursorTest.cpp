// The pointer: cursor pictures, the cursor for the tool in force, the cursor stack and the busy
// pointer's thread.
#include "host/headless/HeadlessDisplay.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/SysCurs.h"
#include "paint/SysTrack.h"
#include "resources/ResContainer.h"
#include "resources/Resources.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

using namespace morvel;

namespace {

using Bytes = std::vector<uint8_t>;

// A cursor picture whose black pixels are those of row `row`, shown only in its top half.
Bytes Curs(int row, int16_t hot_h, int16_t hot_v) {
    // The first 128 bytes are the pixel bits and the next 128 the mask, 32 rows of 4 bytes each.
    // Row 2 is thus bytes 8 to 11, and the 64 mask bytes set below cover rows 0 to 15. The hot
    // spot follows at byte 256.
    Bytes b(CURS_BYTES, 0);
    for (int i = 0; i < 4; ++i) b[size_t(row) * 4 + size_t(i)] = 0xFF;
    for (size_t i = 0; i < 64; ++i) b[128 + i] = 0xFF;
    // Low byte first, and negative values keep their two's complement form: -1 is stored as FF FF.
    b[256] = uint8_t(hot_h), b[257] = uint8_t(hot_h >> 8);
    b[258] = uint8_t(hot_v), b[259] = uint8_t(hot_v >> 8);
    return b;
}

Bytes Id_List(std::vector<int16_t> ids) {
    // A 16-bit count and then 16-bit ids, all low byte first: {300, 301} becomes 2, 0, 44, 1, 45,
    // 1. The count's high byte is fixed at 0, so a list holds at most 255 ids.
    Bytes b{uint8_t(ids.size()), 0};
    for (int16_t id : ids) b.push_back(uint8_t(id)), b.push_back(uint8_t(id >> 8));
    return b;
}

class CursorTest : public ::testing::Test {
protected:
    // A member and not a local of SetUp, so the bytes given to Res_Init last as long as the test.
    Bytes resources;
    void SetUp() override {
        a_res_builder b;
        // The pictures the shapes use; the arrow's black row is its top one.
        for (int16_t id = 128; id <= 146; ++id) b.Add(Make_OSType("CURS"), id, Curs(0, 1, 1));
        // Each frame has its black row in a different place, 0 to 3, so the four pictures differ.
        for (int16_t id = 300; id <= 303; ++id)
            b.Add(Make_OSType("CURS"), id, Curs(id - 300, 7, 7));
        b.Add(Make_OSType("ACUR"), 128, Id_List({300, 301, 302, 303}));
        b.Add(Make_OSType("ACUR"), 129, Id_List({300, 301}));
        // Five frames, one more than an animation may have.
        b.Add(Make_OSType("ACUR"), 130, Id_List({300, 301, 302, 303, 300}));
        resources = b.Bytes();
        ASSERT_TRUE(Res_Init(resources));
        KivoDef_Init();
        Cursor_Init();
        // Tests count entries from the start of the log, so whatever was shown during the set-up
        // must not be in it.
        g_headless_display.Clear_Shown();
    }
    void TearDown() override {
        Cursor_Stop();
        // The stack depth is global: a test that stops halfway would otherwise leave its entries
        // to the next one.
        g_cursor_nstack = 0;
        Res_Init({});
    }
};

// An animated cursor of ACUR id at the shortest frame time.
a_cursor_desc Quick_Animation(int16_t id) {
    a_cursor_desc d{ANIM_CURSOR, id, 1, nullptr};
    Cursor_Load(d);
    return d;
}

} // namespace

TEST(CursorPicture, BitsMaskAndHotSpotAreRead) {
    a_cursor_picture p;
    ASSERT_TRUE(Curs_Read(Curs(2, 31, 0), p));
    EXPECT_TRUE(p.hot == (Point{31, 0}));
    // Pixels are indexed as row * 32 + column. Row 2 is black, row 3 is unset but inside the mask,
    // and row 20 lies below the mask's 16 rows.
    EXPECT_EQ(p.argb[2 * 32 + 5], 0xFF000000u) << "black";
    EXPECT_EQ(p.argb[3 * 32 + 5], 0xFFFFFFFFu) << "white";
    EXPECT_EQ(p.argb[20 * 32 + 5], 0u) << "outside the mask: nothing";
    Bytes shorter = Curs(0, 0, 0);
    shorter.pop_back();
    Bytes longer = Curs(0, 0, 0);
    longer.push_back(0);
    // One byte too few, one too many, a hot spot just past either end of 0 to 31, and no bytes.
    for (const Bytes &bad : {shorter, longer, Curs(0, 32, 0), Curs(0, 0, -1), Bytes{}})
        EXPECT_FALSE(Curs_Read(bad, p));
}

TEST_F(CursorTest, TheSpinningWatchCyclesThroughItsFourFramesUntilReplaced) {
    // A reference, so the quick animation assigned below replaces the shared entry for the
    // spinning shape. The shipped frame time has to be checked before that.
    a_cursor_desc &spin = gs.cursor_desc[SPIN_CURSOR];
    EXPECT_EQ(spin.ticks, 10) << "160 ms a frame as shipped";
    spin = Quick_Animation(128);
    Cursor_Push_Watch();
    // The thread shows a frame every 60 ms; wait for two rounds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Eight entries are two rounds of four frames. The deadline makes a thread that shows nothing
    // fail the size check below instead of hanging the test.
    while (g_headless_display.Shown_Log().size() < 8 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Cursor_Pop();
    // Copied after the pop, so the arrow is in it too: eight frames and the arrow make the nine
    // entries wanted.
    std::vector<a_host_cursor *> log = g_headless_display.Shown_Log();
    ASSERT_GE(log.size(), 9u);
    std::vector<a_host_cursor *> frames(gcurs.vbl.f_hdl, gcurs.vbl.f_hdl + 4);
    EXPECT_EQ(frames, std::vector<a_host_cursor *>(4, nullptr)) << "frames released on stop";
    // Frames in order, round and round; then the arrow the pop put back.
    EXPECT_EQ(std::set<a_host_cursor *>(log.begin(), log.begin() + 4).size(), 4u);
    // Each frame is compared with the one a round earlier. The last two entries are left out: with
    // nine logged, i runs from 4 to 6.
    for (size_t i = 4; i + 2 < log.size(); ++i) EXPECT_EQ(log[i], log[i - 4]) << "frame " << i;
    EXPECT_EQ(g_headless_display.Shown_Cursor(), gs.cursor_desc[ARROW_CURSOR].hdl);
    size_t after = g_headless_display.Shown_Log().size();
    // More than two frames' time, so a thread still running would have added to the log.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(g_headless_display.Shown_Log().size(), after) << "the thread has ended";
}

TEST_F(CursorTest, AnimationsOfMoreThanFourFramesOrNoFrameTimeAreInternalErrors) {
    EXPECT_INTERNAL_ERROR(Cursor_Set(Quick_Animation(130)));
    a_cursor_desc untimed = gs.cursor_desc[SPIN_CURSOR];
    untimed.ticks = 0;
    untimed.id = 1; // not the one in force
    EXPECT_INTERNAL_ERROR(Cursor_Set(untimed));
    Cursor_Reset();
}

TEST_F(CursorTest, TheStackGivesBackEachCursorAndKeepsToItsDepth) {
    // Nothing has been pushed yet, so there is nothing to give back.
    EXPECT_INTERNAL_ERROR(Cursor_Pop());
    Cursor_Set_Shape(CROSSHAIR_CURSOR);
    Cursor_Push_Watch();
    Cursor_Set_Shape(BUCKET_CURSOR);
    Cursor_Push_Watch();
    Cursor_Push();
    // The three pushes above saved the crosshair, the bucket and the watch, which fills the stack,
    // so a fourth is refused. The pops below must then return those three in reverse order,
    // unharmed by the refused push.
    EXPECT_INTERNAL_ERROR(Cursor_Push());
    Cursor_Pop();
    EXPECT_EQ(gs.cursor_spec.shape, SPIN_CURSOR);
    Cursor_Pop();
    EXPECT_EQ(gs.cursor_spec.shape, BUCKET_CURSOR);
    Cursor_Pop();
    EXPECT_EQ(gs.cursor_spec.shape, CROSSHAIR_CURSOR);
    EXPECT_EQ(g_cursor_nstack, 0);
}

TEST_F(CursorTest, TheEditViewShowsTheToolsCursor) {
    a_window *view = New_Window(Rect{0, 0, 10, 10});
    gs.edit[1].window = view;
    struct {
        a_user_level level;
        a_tool tool;
        bool shift, option;
        // Steps run from 0 to 8. Plain zooming shows the plus at 7 and the equal sign at 8, where
        // it can go no further in; with shift the minus shows at 1 and the equal sign at 0.
        uint8_t zoom_ix;
        bool stencil_toggle;
        a_cursor_shape shape;
    } cases[] = {
        {KIDS_LEVEL, BRUSH_TOOL, false, false, 2, false, BRUSH_CURSOR},
        {KIDS_LEVEL, BRUSH_TOOL, false, true, 2, false, GRABBER_CURSOR},
        {KIDS_LEVEL, STENCIL_TOOL, false, true, 2, false, EYEMINUS_CURSOR},
        {KIDS_LEVEL, STENCIL_TOOL, true, false, 2, false, EYEPLUS_CURSOR},
        {KIDS_LEVEL, STENCIL_TOOL, false, false, 2, false, EYEDROPPER_CURSOR},
        {KIDS_LEVEL, ZOOM_TOOL, false, false, 8, false, ZOOMEQUAL_CURSOR},
        {KIDS_LEVEL, ZOOM_TOOL, false, false, 7, false, ZOOMPLUS_CURSOR},
        {KIDS_LEVEL, ZOOM_TOOL, true, false, 0, false, ZOOMEQUAL_CURSOR},
        {KIDS_LEVEL, ZOOM_TOOL, true, false, 1, false, ZOOMMINUS_CURSOR},
        {KIDS_LEVEL, STAMP_TOOL, false, false, 2, true, BLINKS_CURSOR},
        {KIDS_LEVEL, STAMP_TOOL, false, false, 2, false, ARROW_CURSOR},
        {NORMAL_LEVEL, SRECT_TOOL, false, false, 2, false, CROSSHAIR_CURSOR},
        {NORMAL_LEVEL, SPOLYGON_TOOL, false, false, 2, false, PENCIL_CURSOR},
        {BABY_LEVEL, BUCKET_TOOL, false, false, 2, false, ARROW_CURSOR},
    };
    // Every input is set afresh on each pass, so no row depends on the one before it.
    for (const auto &c : cases) {
        gs.pref.user_level = c.level;
        g.dv.tool_net = c.tool;
        g.sv.zoom_ix = c.zoom_ix;
        g.sv.toggle_vals[STENCIL_TOGGLE] = c.stencil_toggle;
        a_mousestroke mouse;
        mouse.window = view;
        mouse.shiftkey = c.shift;
        mouse.optionkey = c.option;
        Cursor_Fix(mouse);
        EXPECT_EQ(gs.cursor_spec.shape, c.shape) << "tool " << int(c.tool);
        mouse.window = nullptr;
        Cursor_Fix(mouse);
        EXPECT_EQ(gs.cursor_spec.shape, ARROW_CURSOR) << "off the view: the arrow";
    }
    // Cleared before the window goes, so the global state is not left pointing at a disposed
    // window.
    gs.edit[1].window = nullptr;
    Dispose_Window(view);
}

// Every pointer picture ships with the program: a missing one is the missing-resource stop.
TEST_F(CursorTest, AMissingPointerPictureIsAMissingResource) {
    // Both ids lie one past the end of what SetUp supplies: pictures stop at 146 and animations at
    // 130.
    for (a_cursor_desc d : {a_cursor_desc{MONO_CURSOR, 147, 0, nullptr},
                            a_cursor_desc{ANIM_CURSOR, 131, 10, nullptr}}) {
        bool missing = false;
        try {
            Cursor_Load(d);
        } catch (const a_fatal_error &e) {
            // The kind is checked too, so a fatal error for another reason does not pass; if the
            // load simply returns, the flag stays false.
            missing = e.kind == a_fatal_error::RESOURCE;
        }
        EXPECT_TRUE(missing) << d.id;
    }
}
