// Strokes: the pointer sampled while the button is held, imprints spaced along the path, held
// still, snapped to the stamp grid, and the sampling itself.
#include "TrackFixture.h"

#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "host/headless/HeadlessDisplay.h"

using namespace morvel;
using namespace morvel::test;

namespace {

// What the recording atom was handed: its first point, and for two-point atoms the second.
std::vector<std::pair<Point, Point>> g_imprints;

void Recording_Atom(a_atom_rec &p) {
    Point a = p.list->points[0];
    Point b = p.list->npoints > 1 ? p.list->points[1] : a;
    g_imprints.emplace_back(a, b);
    p.dirty = Rect{b.h, b.v, int16_t(b.h + 1), int16_t(b.v + 1)};
}

std::vector<Point> Firsts() {
    std::vector<Point> out;
    for (auto [a, b] : g_imprints) out.push_back(a);
    return out;
}

// The stamp tool with the recording atom in place of its own.
class StrokeTest : public TrackTest {
protected:
    a_tool_desc saved;
    void SetUp() override {
        TrackTest::SetUp();
        if (HasFatalFailure()) return;
        g_imprints.clear();
        saved = gs.tool_desc[STAMP_TOOL];
        gs.tool_desc[STAMP_TOOL].atom_proc = Recording_Atom;
    }
    void TearDown() override {
        gs.tool_desc[STAMP_TOOL] = saved;
        TrackTest::TearDown();
    }
    // A stroke through every cell from a to b, one cell per sample, along one axis.
    static std::vector<Point> Walk(Point a, Point b) {
        std::vector<Point> cells{a};
        while (!(a == b)) {
            a.h = int16_t(a.h + (b.h > a.h) - (b.h < a.h));
            a.v = int16_t(a.v + (b.v > a.v) - (b.v < a.v));
            cells.push_back(a);
        }
        return cells;
    }
    void Stroke(int16_t spacing, const std::vector<Point> &cells, bool repeat = false,
                int16_t interval = 1) {
        Script_Drag(cells);
        Track_1(interval, spacing, repeat, false, 1, cells[0], STAMP_TOOL);
    }
};

std::vector<Point> Row(int16_t v, std::initializer_list<int16_t> hs) {
    std::vector<Point> out;
    for (int16_t h : hs) out.push_back(Point{h, v});
    return out;
}

TEST_F(StrokeTest, ClickWithoutMovementImprintsOnceAtThePress) {
    Stroke(10, {{30, 20}});
    EXPECT_EQ(Firsts(), (std::vector<Point>{{30, 20}}));
    EXPECT_EQ(k, nullptr);
}

TEST_F(StrokeTest, SpacingCountsTenthsOfACellAlongThePath) {
    // Straight steps count 10, so spacing 10 imprints every 10 cells.
    Stroke(10, Walk({10, 10}, {40, 10}));
    EXPECT_EQ(Firsts(), Row(10, {10, 20, 30, 40}));
    // Diagonal steps count 14: 7 of them make 98, below 100; the 8th passes it.
    g_imprints.clear();
    Stroke(10, Walk({10, 10}, {34, 34}));
    EXPECT_EQ(Firsts(), (std::vector<Point>{{10, 10}, {18, 18}, {26, 26}, {34, 34}}));
}

TEST_F(StrokeTest, ALongJumpIsSpacedLikeSmallMoves) {
    Stroke(10, {{10, 10}, {40, 10}});
    EXPECT_EQ(Firsts(), Row(10, {10, 20, 30, 40}));
}

TEST_F(StrokeTest, HoldingStillRepeatsOnlyWithRepeat) {
    // One tick a sample: the press at tick 2, then held through tick 22.
    std::vector<Point> still(22, Point{30, 20});
    script.ticks_per_step = 1;
    Stroke(0, still, true, 5);
    EXPECT_EQ(g_imprints.size(), 5u); // the press, then ticks 7, 12, 17 and 22
    g_imprints.clear();
    Stroke(0, still, false, 1);
    EXPECT_EQ(g_imprints.size(), 1u);
}

TEST_F(StrokeTest, TwoPointAtomsJoinEachCellToTheLast) {
    gs.tool_desc[STAMP_TOOL].single_point = false;
    Stroke(0, {{10, 10}, {14, 12}, {20, 12}});
    using Seg = std::pair<Point, Point>;
    EXPECT_EQ(g_imprints, (std::vector<Seg>{{{10, 10}, {14, 12}}, {{14, 12}, {20, 12}}}));
    // A click without movement still draws: the press joined to itself.
    g_imprints.clear();
    Stroke(0, {{30, 20}});
    EXPECT_EQ(g_imprints, (std::vector<Seg>{{{30, 20}, {30, 20}}}));
}

TEST_F(StrokeTest, AFullQueueIsDrawnRatherThanOverwritten) {
    // More cells than the queue holds, posted by one sample.
    Zoom_On(0, Point{48, 32});
    Stroke(1, {{0, 8}, {6000, 8}});
    ASSERT_EQ(g_imprints.size(), 6001u);
    for (size_t i = 0; i < g_imprints.size(); ++i)
        ASSERT_EQ(g_imprints[i].first.h, int16_t(i)) << "imprint " << i;
}

TEST_F(StrokeTest, ShiftStampingKeepsToTheRowOrColumnOfTheFirstStamp) {
    // The stamp grid is the fill stamp's size (8 x 8) anchored at the press.
    g.dv.tool_net = STAMP_TOOL;
    auto press = [&](Point end) {
        g_imprints.clear();
        Script_Drag(Walk({20, 20}, end), Shift_Bit(SHIFT_KEY));
        a_mousestroke stroke;
        stroke.gmouse = script.steps[0].where;
        Edit_MouseDown(stroke, 1);
        return Firsts();
    };
    std::vector<Point> row = press(Point{45, 23});
    EXPECT_EQ(row, Row(20, {20, 28, 36, 44}));
    std::vector<Point> column = press(Point{22, 45});
    EXPECT_EQ(column, (std::vector<Point>{{20, 20}, {20, 28}, {20, 36}, {20, 44}}));
    // Without shift the stamps follow the pointer, spaced by the spacing slider.
    g.sv.slider_vals[STAMP_SPACING_SLIDER] = 10;
    g_imprints.clear();
    Script_Drag(Walk({20, 20}, {45, 23}));
    a_mousestroke stroke;
    stroke.gmouse = script.steps[0].where;
    Edit_MouseDown(stroke, 1);
    EXPECT_EQ(Firsts().size(), 3u);
    EXPECT_NE(Firsts().back().v, 20);
}

TEST_F(StrokeTest, StrokeDrawsIntoTheDocumentAndShowsIt) {
    gs.tool_desc[STAMP_TOOL].atom_proc = [](a_atom_rec &p) {
        Recording_Atom(p);
        ForeColor(INDEX_COLOR_CODE + INK);
        PaintRect(p.dirty);
    };
    Stroke(0, Walk({10, 10}, {14, 10}));
    EXPECT_TRUE(Same_Cells(Painted(), Cells_Of(Rect{10, 10, 15, 11})));
    Point at;
    CellToScreen(1, Point{12, 10}, at);
    EXPECT_EQ(View_Pixel(1, at.h, at.v), INK);
}

// ---- Sampling -----------------------------------------------------------------------------

class SampleTest : public TrackTest {};

TEST_F(SampleTest, KindsFollowTheButtonAndThePointer) {
    script.steps = {
        {{5, 5}, true, Shift_Bit(SHIFT_KEY)}, // read by Init
        {{5, 5}},                             // the first sample still waits
        {{5, 5}},                             // still
        {{8, 5}},                             // moved
        {{8, 5}, false},                      // let go
        {{8, 5}},                             // down again where it was let go
        {{12, 6}},                            // moved after coming back down
    };
    SmoothTrack_Init(1);
    auto next = [](a_sample_kind kind, Point mouse) {
        a_mouse_sample s;
        ASSERT_TRUE(SmoothTrack_Sample(s));
        EXPECT_EQ(s.kind, kind);
        EXPECT_EQ(s.mouse, mouse);
    };
    next(JUMP_SAMPLE, {5, 5});
    EXPECT_EQ(g_mouse_vbl.track.lastshift, Shift_Bit(SHIFT_KEY));
    next(HOLD_SAMPLE, {5, 5});
    EXPECT_EQ(SmoothTrack_Pending(), 0);
    next(REGULAR_SAMPLE, {8, 5});
    a_mouse_sample s;
    EXPECT_FALSE(SmoothTrack_Sample(s)); // let go with nothing queued
    next(HOLD_SAMPLE, {8, 5});
    next(JUMP_SAMPLE, {12, 6});
    SmoothTrack_Stop();
    EXPECT_EQ(script.discards, 1);
    EXPECT_FALSE(g_mouse_vbl.track.enabled);
}

TEST_F(SampleTest, StartingTwiceOrWithoutAnIntervalIsAnError) {
    script.steps = {{{5, 5}}};
    EXPECT_INTERNAL_ERROR(SmoothTrack_Init(0));
    SmoothTrack_Init(1);
    EXPECT_INTERNAL_ERROR(SmoothTrack_Init(1));
    SmoothTrack_Stop();
}

TEST_F(SampleTest, HostPointerFollowsTheDisplay) {
    HeadlessDisplay &d = g_headless_display;
    a_pointer_source &host = Host_Pointer();
    a_host_event down;
    down.kind = HOST_MOUSE_DOWN;
    down.button = 1;
    down.where = Point{30, 40};
    down.shift = true;
    d.Push(down);
    a_host_event e;
    ASSERT_TRUE(d.Poll_Event(e, 0));
    bool button = false;
    EXPECT_EQ(host.Mouse(button), (Point{30, 40}));
    EXPECT_TRUE(button);
    EXPECT_EQ(host.Shifts(), Shift_Bit(SHIFT_KEY));
    // Dropping the clicks keeps a key waiting in the queue and lets the button go.
    a_host_event esc;
    esc.kind = HOST_KEY_DOWN;
    esc.virtcode = VK_ESCAPE;
    a_host_event up = down;
    up.kind = HOST_MOUSE_UP;
    d.Push(up);
    d.Push(esc);
    host.Discard_Clicks();
    host.Mouse(button);
    EXPECT_FALSE(button);
    ASSERT_TRUE(d.Poll_Event(e, 0));
    EXPECT_EQ(e.kind, HOST_KEY_DOWN);
    EXPECT_EQ(e.virtcode, VK_ESCAPE);
}

TEST_F(SampleTest, DroppingClicksKeepsThoseAScriptHasYetToMake) {
    HeadlessDisplay &d = g_headless_display;
    a_host_event later;
    later.kind = HOST_MOUSE_DOWN;
    later.button = 1;
    later.when_ms = Host_Milliseconds() + 1000;
    d.Push(later);
    Host_Pointer().Discard_Clicks();
    a_host_event e;
    g_headless_clock.now += 2000;
    ASSERT_TRUE(d.Poll_Event(e, 0));
    EXPECT_EQ(e.kind, HOST_MOUSE_DOWN);
}

} // namespace
