// Presses on the panels as the main loop hands them over: the state they change, the records
// they leave in the history, and replay of those records giving the same state.
#include "PanelFixture.h"

#include "app/M.h"
#include "files/KivoFile.h"
#include "history/KivoHist.h"
#include "panels/KivoBar.h"
#include "panels/KivoConf.h"
#include "panels/KivoDelt.h"

#include <functional>
#include <vector>

namespace morvel::test {
namespace {

// Drives the panels by mouse presses and direct calls, then checks the live settings, the bytes
// added to the history stream and, in most tests, the settings after a replay. SetUp opens a white
// painting, runs its repaints and notes in start how long the stream already is, so that Recorded
// returns just what came later. The Press helpers turn a grid cell, item or bar id into a window
// point and hand it to Intf_MouseDown. Tests that need a tool chosen first move start forward past
// that tool's record.
class ReplayTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // A fatal failure in PanelTest::SetUp returns from that function alone, so it has to be
        // asked for here before a painting is opened.
        if (HasFatalFailure()) return;
        New_White(96, 64);
        SV_Finish();
        Update_All();
        start = Stream_Size();
    }

    // An offset into g_stream.buf, not a count of records.
    uint16_t start = 0;

    // high.raw_ptr marks the end of the written bytes, so its distance from buf is a byte count;
    // the cast keeps it exact up to 65535.
    static uint16_t Stream_Size() { return uint16_t(g_stream.high.raw_ptr - g_stream.buf); }

    // The records written since the test began, byte by byte.
    std::vector<int> Recorded() const { return {g_stream.buf + start, g_stream.high.raw_ptr}; }

    // A press at local point p of the window of the item, handled as the main loop does.
    static void Press(a_window *win, Point p, bool option = false) {
        a_mousestroke s = Press_At(win, p);
        s.optionkey = option;
        // A press that is not taken fails here, at its cause, and not later as a setting that did
        // not change.
        EXPECT_TRUE(Intf_MouseDown(&s));
        SV_Finish();
    }

    // Calc_Grid_Cell gives the cell relative to its grid, so the grid's corner in the window is
    // added, then 10 pixels to land inside the cell. A failed ASSERT leaves only this helper; the
    // calling test goes on.
    static void Press_Cell(a_grid_enum gridx, int16_t cell) {
        a_window *win;
        Rect at, r;
        ASSERT_TRUE(Item_Get_Info(g_grid[gridx].basic, win, at));
        Calc_Grid_Cell(gridx, cell, r);
        Press(win, Point{int16_t(at.left + r.left + 10), int16_t(at.top + r.top + 10)});
    }

    static void Press_Item(const a_basic_item &item) {
        a_window *win;
        Rect at;
        ASSERT_TRUE(Item_Get_Info(item, win, at));
        Press(win, Point{int16_t(at.left + 5), int16_t(at.top + 5)});
    }

    // The rectangle of the bar cell is already in window coordinates, so b is not added to it.
    // Custom_Get_Info is called for the window alone.
    static void Press_Bar_Item(int16_t id, bool option = false) {
        int16_t cx, cy;
        ASSERT_TRUE(Bar_IDToCell(id, cx, cy));
        Rect r;
        Bar_CellToRect(cx, cy, r);
        a_window *win;
        Rect b;
        ASSERT_TRUE(Custom_Get_Info(CUSTOM_BAR, win, b));
        Press(win, Point{r.left, r.top}, option);
    }

    // Back to the start of the history and every record replayed silently.
    static void Replay_All() {
        History_Rewind();
        SV_Finish();
        History_FastForward();
        SV_Finish();
    }
};

TEST_F(ReplayTest, APressOnAToolCellChoosesRecordsAndReplaysTheTool) {
    Press_Cell(TOOL_GRID, BRUSH_TOOL);
    EXPECT_EQ(g.sv.grid_vals[TOOL_GRID], BRUSH_TOOL);
    EXPECT_EQ(g.dv.tool_net, BRUSH_TOOL);
    EXPECT_EQ(g.dv.curr_ring, BRUSH_RING);
    // A record carries its op code at both ends. This one is four bytes: op, grid, cell, op.
    EXPECT_EQ(Recorded(),
              (std::vector<int>{OP_INTF_ICONGRID, TOOL_GRID, BRUSH_TOOL, OP_INTF_ICONGRID}));
    // Choosing the brush also has to lay out the brush's own items, since the one-shot test below
    // presses this button.
    a_window *w;
    Rect r;
    EXPECT_TRUE(Item_Get_Info(g_oneshots[SPACING_MORE_BUTTON].basic, w, r)) << "re-laid out";
    Replay_All();
    EXPECT_EQ(g.sv.grid_vals[TOOL_GRID], BRUSH_TOOL);
    EXPECT_EQ(g.dv.tool_net, BRUSH_TOOL);
}

TEST_F(ReplayTest, TheRecorderToolIsNeverRecorded) {
    Grid_Click(TOOL_GRID, RECORDER_TOOL);
    EXPECT_EQ(g.sv.grid_vals[TOOL_GRID], RECORDER_TOOL);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(ReplayTest, APressOnAPaletteCellChoosesRecordsAndReplaysTheColour) {
    Press_Cell(TOOL_GRID, BRUSH_TOOL);
    ASSERT_EQ(g.dv.curr_bar, PALETTE_BAR);
    // Moves past the brush's record, so that Recorded holds the palette press alone.
    start = Stream_Size();
    Press_Bar_Item(255);
    EXPECT_EQ(g.sv.bar_selection[PALETTE_BAR], 255);
    EXPECT_EQ(g.dv.fill_color, 255);
    // Recorded with black and white exchanged: colour 255 is stored as 0.
    EXPECT_EQ(Recorded(), (std::vector<int>{OP_JUMP_BAR, 1, PALETTE_BAR, 0, 0, OP_JUMP_BAR}));
    Replay_All();
    EXPECT_EQ(g.sv.bar_selection[PALETTE_BAR], 255);
    EXPECT_EQ(g.dv.fill_color, 255);
}

TEST_F(ReplayTest, APressOnAOneShotRecordsItAndReplaysItsAction) {
    Press_Cell(TOOL_GRID, BRUSH_TOOL);
    start = Stream_Size();
    int16_t before = g.sv.slider_vals[BRUSH_SPACING_SLIDER];
    Press_Item(g_oneshots[SPACING_MORE_BUTTON].basic);
    EXPECT_EQ(g.sv.slider_vals[BRUSH_SPACING_SLIDER], before + 1);
    // One press leaves two records: the button's, then the slider's that its action changed. The
    // slider value takes two bytes, high byte first, so a value below 256 shows as 0 and the
    // value.
    EXPECT_EQ(Recorded(), (std::vector<int>{OP_INTF_ONESHOT, SPACING_MORE_BUTTON, OP_INTF_ONESHOT,
                                            OP_INTF_SLIDER, BRUSH_SPACING_SLIDER, 0, before + 1,
                                            OP_INTF_SLIDER}));
    // Changed by hand, with no record, so the last check cannot pass on the value the press left
    // behind.
    g.sv.slider_vals[BRUSH_SPACING_SLIDER] = before;
    Replay_All();
    EXPECT_EQ(g.sv.slider_vals[BRUSH_SPACING_SLIDER], before + 1);
}

TEST_F(ReplayTest, TheExitButtonQuitsThroughTheFileMenuAndIsNotRecorded) {
    g_doneflag = false;
    // The painting is unchanged: the question whether to quit is answered yes, and the
    // painting is gone after it.
    static std::function<std::vector<int>()> records;
    // Static because the handler below captures nothing and can reach the test only through such
    // variables.
    static std::vector<int> recorded;
    records = [this] { return Recorded(); };
    // No byte reads as -1, so if the question is never asked recorded stays non-empty and the
    // check below fails.
    recorded = {-1};
    g_ask_yesno = [](int16_t, bool) {
        recorded = records();
        return ASK_YES;
    };
    Press_Item(g_oneshots[EXIT_BUTTON].basic);
    // The handler calls back into this fixture through records, so it must not stay installed
    // after the test.
    g_ask_yesno = nullptr;
    EXPECT_TRUE(g_doneflag);
    EXPECT_TRUE(recorded.empty());
    g_doneflag = false;
}

TEST_F(ReplayTest, ATagCellSwitchesTheBarForEveryRingThatShowsIt) {
    Press_Cell(TOOL_GRID, BRUSH_TOOL);
    Press_Cell(TAGS1_GRID, 0); // the brush ring's list: gradient, palette
    EXPECT_EQ(g.dv.curr_bar, GRADIENT_BAR);
    EXPECT_EQ(g.dv.fill_kind, GRADIENT_FILL);
    EXPECT_EQ(g.dv.bar_in_ring[LINE_RING], PALETTE_BAR); // the line cannot show gradients
    EXPECT_EQ(g.dv.bar_in_ring[AREA_RING], GRADIENT_BAR);
    Replay_All();
    EXPECT_EQ(g.dv.curr_bar, GRADIENT_BAR);
}

TEST_F(ReplayTest, AStampChoiceIsRecordedByItsSheetAndCellAndReplayed) {
    a_msheet_table &stamps = merged_stam[STAMP_STAMPSET];
    // Three entries for two sheets: entry 0 stays blank and the sheets are filled from 1.
    stamps.sheets.assign(3, a_msheet{});
    stamps.nsheets = 2;
    stamps.total = 8;
    for (uint16_t k = 1; k <= 2; ++k) {
        a_msheet &sheet = stamps.sheets[k];
        sheet = a_msheet{STAMP_STAMPSET, 1, 0, {40, 40}, {2, 2}, 0, 0, g_startup_resfile};
        // The first ids are 4 * 1 - 3 = 1 and 4 * 2 - 3 = 5, so id 7 is cell 7 - 5 = 2 of the
        // second sheet, counted from 0.
        sheet.first_id = int16_t(4 * k - 3);
        sheet.pixt.id = k == 1 ? ITEM_PIXT : TOOL_GRID_PIXT;
    }
    Bar_Init();
    Bar_JumpToID(false, STAMP_BAR, 7); // the third cell of the second sheet
    EXPECT_EQ(g.sv.bar_selection[STAMP_BAR], 7);
    // The sheet is named by its picture's resource id, high byte then low, and the cell by its
    // index 2. The merged id 7 itself is not in the record.
    EXPECT_EQ(Recorded(), (std::vector<int>{OP_JUMP_STAMP, 0, STAMP_BAR, TOOL_GRID_PIXT >> 8,
                                            TOOL_GRID_PIXT & 0xFF, 2, OP_JUMP_STAMP}));
    History_Rewind();
    // The rewind has to undo the choice, or the check after it would say nothing about the replay.
    EXPECT_NE(g.sv.bar_selection[STAMP_BAR], 7);
    History_FastForward();
    EXPECT_EQ(g.sv.bar_selection[STAMP_BAR], 7);
}

TEST_F(ReplayTest, SlidersRecordTheirValueOnlyWhenItChanges) {
    Slider_SetVal(SPRAY_RADIUS_SLIDER, 40);
    Slider_SetVal(SPRAY_RADIUS_SLIDER, 99);
    // Two calls, yet a single record of five bytes holding 40: the call with 99 adds nothing.
    EXPECT_EQ(Recorded(),
              (std::vector<int>{OP_INTF_SLIDER, SPRAY_RADIUS_SLIDER, 0, 40, OP_INTF_SLIDER}));
    // While the controller is STEALTH a slider call leaves no record, so the size stays 5. gs is
    // global, so HUMAN is put back at once.
    gs.controller = STEALTH;
    Slider_SetVal(SPRAY_RADIUS_SLIDER, 10);
    gs.controller = HUMAN;
    EXPECT_EQ(Recorded().size(), 5u);
}

TEST_F(ReplayTest, WithTheDropperAColourReturnsToTheToolItWasTakenFrom) {
    Press_Cell(TOOL_GRID, BRUSH_TOOL);
    Grid_Click(TOOL_GRID, DROPPER_TOOL);
    SV_Finish();
    ASSERT_EQ(g.dv.tool_net, DROPPER_TOOL);
    // The dropper's click keeps the earlier tool in dropper_jump; the press on colour 40 then
    // makes that tool current again.
    ASSERT_EQ(g.dv.dropper_jump, BRUSH_TOOL);
    Press_Bar_Item(40);
    EXPECT_EQ(g.sv.bar_selection[PALETTE_BAR], 40);
    EXPECT_EQ(g.dv.tool_net, BRUSH_TOOL);
}

} // namespace
} // namespace morvel::test
