// State variables: setters, handlers, derived values and the propagation pass.
#include "panels/KivoDelt.h"
#include "paint/KivoFun2.h"
#include "paint/PaintFixture.h"

using namespace morvel;
using namespace morvel::test;

namespace {

// Each test starts from a 40 by 30 document at the normal level. A test that needs another level
// sets it itself.
class DeltTest : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        New_White(40, 30);
        gs.pref.user_level = NORMAL_LEVEL;
        // Clears the change marks that creating the document may have left, so that a test which
        // expects a variable to be unmarked measures only its own calls.
        SV_Finish();
    }
};

TEST_F(DeltTest, AnEqualValueRunsNothing) {
    // Both fields are written directly, past the setters, so no handler runs and nothing is
    // marked. The handler clears stencil_needcalc when the toggle goes off, so the flag staying
    // true after the equal set shows that the handler did not run.
    g.sv.toggle_vals[STENCIL_TOGGLE] = true;
    g.dv.stencil_needcalc = true;
    SV_Set_Bool(SV_STENCIL_ENABLED, true);
    EXPECT_FALSE(SV_Is_Changed(SV_STENCIL_ENABLED));
    EXPECT_TRUE(g.dv.stencil_needcalc);
    SV_Set_Point(SV_EDIT_FOCUS, g.sv.edit_focus);
    EXPECT_FALSE(SV_Is_Changed(SV_EDIT_FOCUS));
    // A change runs the handler with the value stored and marks the variable.
    SV_Set_Bool(SV_STENCIL_ENABLED, false);
    EXPECT_TRUE(SV_Is_Changed(SV_STENCIL_ENABLED));
    EXPECT_FALSE(g.dv.stencil_needcalc);
    SV_Set_Point(SV_EDIT_FOCUS, Point{3, 4});
    EXPECT_EQ(g.sv.edit_focus, (Point{3, 4}));
    // A mark lasts until the end of the event. SV_Finish drops it but keeps the stored value.
    SV_Finish();
    EXPECT_FALSE(SV_Is_Changed(SV_STENCIL_ENABLED));
    EXPECT_FALSE(SV_Is_Changed(SV_EDIT_FOCUS));
}

// The function must match the variable's type: SV_DOC_OPEN takes SV_Set_Bool and SV_EDIT_FOCUS
// takes SV_Set_Point, so the enum and int setters reject them. Getters check the type as well.
TEST_F(DeltTest, ASetterOfAnotherTypeIsAnInternalError) {
    EXPECT_INTERNAL_ERROR(SV_Set_Bool(SV_TOOL_SELECTION, true));
    EXPECT_INTERNAL_ERROR(SV_Set_Enum(SV_DOC_OPEN, 1));
    EXPECT_INTERNAL_ERROR(SV_Set_Int(SV_EDIT_FOCUS, 1));
    EXPECT_INTERNAL_ERROR(SV_Set_Virtual(SV_FILL_KIND));
    EXPECT_INTERNAL_ERROR(SV_Get_Enum(SV_LANGUAGE));
    // The zoom stays 1:1.
    EXPECT_INTERNAL_ERROR(SV_Set_Enum(SV_ZOOM_IX, 3));
}

// One row of the table below. The first five fields are the inputs and the last three the expected
// results.
struct a_net_case {
    a_tool chosen;
    uint8_t fsoval, fsrect;
    a_user_level level;
    a_fill_kind fill; // of the bar the new ring shows
    a_tool net;
    a_ring_kind ring;
    a_subtool sub;
};

TEST_F(DeltTest, TheToolInForceFollowsTheGridsAndLevel) {
    // The first two rows differ only in the fill: the framed rectangle gets the line sub-tool for
    // a colour and none for a border. With fsrect 0 the same RECT_TOOL becomes SRECT_TOOL in the
    // area ring. The level matters twice: a stamp fill gives WARP1_SUBTOOL at normal but
    // WARP0_SUBTOOL for kids, and TEXT_TOOL turns into ALPHABET_TOOL below the normal level.
    const a_net_case cases[] = {
        {RECT_TOOL, 0, 1, NORMAL_LEVEL, COLOR_FILL, FRECT_TOOL, FRAME_RING, LINE_SUBTOOL},
        {RECT_TOOL, 0, 1, NORMAL_LEVEL, BORDER_FILL, FRECT_TOOL, FRAME_RING, EMPTY_SUBTOOL},
        {RECT_TOOL, 0, 0, NORMAL_LEVEL, GRADIENT_FILL, SRECT_TOOL, AREA_RING, GRAD_SUBTOOL},
        {RECT_TOOL, 0, 0, NORMAL_LEVEL, STAMP_FILL, SRECT_TOOL, AREA_RING, WARP1_SUBTOOL},
        {RECT_TOOL, 0, 0, KIDS_LEVEL, STAMP_FILL, SRECT_TOOL, AREA_RING, WARP0_SUBTOOL},
        {OVAL_TOOL, 0, 0, NORMAL_LEVEL, COLOR_FILL, SOVAL_TOOL, AREA_RING, EMPTY_SUBTOOL},
        {OVAL_TOOL, 1, 0, NORMAL_LEVEL, COLOR_FILL, FOVAL_TOOL, FOVAL_RING, LINE_SUBTOOL},
        {TEXT_TOOL, 0, 0, KIDS_LEVEL, STAMP_FILL, ALPHABET_TOOL, ALPHABET_RING, EMPTY_SUBTOOL},
        {TEXT_TOOL, 0, 0, BABY_LEVEL, STAMP_FILL, ALPHABET_TOOL, ALPHABET_RING, EMPTY_SUBTOOL},
        {TEXT_TOOL, 0, 0, NORMAL_LEVEL, TEXT_FILL, TEXT_TOOL, TEXT_RING, TEXT_SUBTOOL},
        {BRUSH_TOOL, 0, 0, NORMAL_LEVEL, COLOR_FILL, BRUSH_TOOL, BRUSH_RING, BRUSH_SUBTOOL},
        {SELECT_TOOL, 0, 0, NORMAL_LEVEL, COLOR_FILL, SELECT_TOOL, EMPTY_RING, MARQ_SUBTOOL},
    };
    for (const a_net_case &c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << int(c.chosen) << " net " << int(c.net));
        // Several rows in a row choose the same tool, and setting an equal value runs nothing.
        // Passing through NULL_TOOL makes each row's selection a real change, so the net tool is
        // worked out again from the new level and grids.
        SV_Set_Enum(SV_TOOL_SELECTION, NULL_TOOL);
        SV_Finish();
        gs.pref.user_level = c.level;
        g.sv.grid_vals[FSOVAL_GRID] = c.fsoval;
        g.sv.grid_vals[FSRECT_GRID] = c.fsrect;
        // The bar is looked up through the ring of the expected net tool. Its fill kind has to be
        // in place before the tool is set, because the handler copies it to g.dv.fill_kind at
        // once, without waiting for SV_Finish.
        a_bar shown = g.dv.bar_in_ring[gs.tool_desc[c.net].ring_kind];
        gs.bard[shown].fill_kind = c.fill;
        SV_Set_Enum(SV_TOOL_SELECTION, c.chosen);
        EXPECT_EQ(g.dv.tool_net, c.net);
        EXPECT_EQ(g.dv.curr_ring, c.ring);
        EXPECT_EQ(g.dv.curr_bar, shown);
        EXPECT_EQ(g.dv.fill_kind, c.fill);
        SV_Finish(); // the sub-tool is derived
        EXPECT_EQ(g.dv.subtool_selection, c.sub);
        gs.bard[shown].fill_kind = COLOR_FILL;
    }
}

TEST_F(DeltTest, ToolsThatShowThePaletteAreWhereTheDropperReturns) {
    SV_Set_Enum(SV_TOOL_SELECTION, LINE_TOOL);
    EXPECT_EQ(g.dv.dropper_jump, LINE_TOOL);
    // The dropper must not record itself here, or it would have no earlier tool to return to.
    SV_Set_Enum(SV_TOOL_SELECTION, DROPPER_TOOL);
    EXPECT_EQ(g.dv.dropper_jump, LINE_TOOL);
    SV_Set_Enum(SV_TOOL_SELECTION, STAMP_TOOL); // its ring shows no palette
    EXPECT_EQ(g.dv.dropper_jump, LINE_TOOL);
    SV_Set_Enum(SV_TOOL_SELECTION, BRUSH_TOOL);
    EXPECT_EQ(g.dv.dropper_jump, BRUSH_TOOL);
}

TEST_F(DeltTest, TheBarSetsTheFillKindTheFillColourAndTheTagGrid) {
    g.sv.bar_selection[PALETTE_BAR] = 77;
    // The bands are 10, 11, 12 and 13. A gradient fill takes its single colour from index 2, hence
    // the 12 expected further down.
    g.dv.fill_gradient.nbands = 4;
    for (uint8_t k = 0; k < 4; ++k) g.dv.fill_gradient.bands[k] = uint8_t(10 + k);
    gs.bard[GRADIENT_BAR].fill_kind = GRADIENT_FILL;
    gs.bard[PALETTE_BAR].fill_kind = COLOR_FILL;
    // Differs from the kind of both bars used below, so COLOR_FILL or GRADIENT_FILL can only show
    // up if the bar supplied it.
    SV_Set_Enum(SV_FILL_KIND, STAMP_FILL); // as the stamp bar would have it
    SV_Set_Enum(SV_TOOL_SELECTION, BRUSH_TOOL);
    EXPECT_EQ(g.dv.curr_bar, PALETTE_BAR);
    EXPECT_EQ(g.dv.fill_color, 77);
    EXPECT_EQ(g.sv.grid_vals[TAGS1_GRID], 1); // (gradient, palette)
    SV_Set_Enum(SV_CURR_BAR, GRADIENT_BAR);
    EXPECT_EQ(g.dv.fill_kind, GRADIENT_FILL);
    EXPECT_EQ(g.dv.fill_color, 12); // the upper middle band
    EXPECT_EQ(g.sv.grid_vals[TAGS1_GRID], 0);
    // The choice is stored per ring, and choosing a tool of that ring looks its bar up there.
    EXPECT_EQ(g.dv.bar_in_ring[BRUSH_RING], GRADIENT_BAR);
    // A bar the ring's tag grid does not list.
    EXPECT_INTERNAL_ERROR(SV_Set_Enum(SV_CURR_BAR, FONT_BAR));
}

TEST_F(DeltTest, DerivedValuesAreRecomputedAtTheEndOfTheEvent) {
    EXPECT_EQ(g.dv.edit_n, 1);
    SV_Set_Bool(SV_DOC_OPEN, false);
    // The setter stores the new state, but edit_n is stale until SV_Finish. Code that reads a
    // derived value within the same event still sees the old one.
    EXPECT_EQ(g.dv.edit_n, 1);
    SV_Finish();
    EXPECT_EQ(g.dv.edit_n, 0);
    // The pass that recomputes the value also clears its mark, so nothing carries over into the
    // next event.
    EXPECT_FALSE(SV_Is_Changed(SV_EDITN));
    SV_Set_Bool(SV_DOC_OPEN, true);
    SV_Finish();
    EXPECT_EQ(g.dv.edit_n, 1);
}

TEST_F(DeltTest, RefreshesWaitWhileTheReplayIsSilent) {
    // Under STEALTH, SV_Finish still settles ordinary and derived variables such as SV_TOOL_NET,
    // but leaves the refreshes marked.
    gs.controller = STEALTH;
    SV_Set_Enum(SV_TOOL_SELECTION, BRUSH_TOOL);
    SV_Set_Virtual(SV_MENUBAR_CHECKMARKS);
    SV_Finish();
    // Inputs of the layout changed: it stays due, and so does the menu refresh.
    EXPECT_TRUE(SV_Is_Changed(SV_CONFIG_BSIDE));
    EXPECT_TRUE(SV_Is_Changed(SV_MENUBAR_CHECKMARKS));
    EXPECT_FALSE(SV_Is_Changed(SV_CONFIG_ALL));
    EXPECT_FALSE(SV_Is_Changed(SV_TOOL_NET));
    // A second silent pass must not lose the pending refresh. It is dropped only once a pass runs
    // with HUMAN in control.
    SV_Finish();
    EXPECT_TRUE(SV_Is_Changed(SV_CONFIG_BSIDE));
    gs.controller = HUMAN;
    SV_Finish();
    EXPECT_FALSE(SV_Is_Changed(SV_CONFIG_BSIDE));
    EXPECT_FALSE(SV_Is_Changed(SV_MENUBAR_CHECKMARKS));
}

TEST_F(DeltTest, LoweringTheLevelPutsBackWhatYoungChildrenCannotSee) {
    SV_Set_Enum(SV_TOOL_SELECTION, BRUSH_TOOL);
    SV_Set_Bool(SV_SYMMETRY_ENABLED, true);
    SV_Set_Bool(SV_FOLD_TOGGLE, true);
    // These values are written directly and differ from what the lower level restores, so each
    // check below sees a real change.
    g.sv.grid_vals[MARQ_KIND_GRID] = 2;
    g.sv.grid_vals[ERASER_FIXED_GRID] = 0;
    g.sv.toggle_vals[GRAD_REVERSE_TOGGLE] = false;
    g.dv.bar_in_ring[AREA_RING] = STAMP_BAR;
    g.dv.stamp_anix = 3;
    Focus_Set(Point{2, 3});
    SV_Set_Enum(SV_USER_LEVEL, KIDS_LEVEL);
    EXPECT_EQ(g.sv.edit_focus, (Point{20, 15})); // the centre of the document
    EXPECT_EQ(gs.menu_base, 129);
    EXPECT_FALSE(g.sv.toggle_vals[SYMMETRY_TOGGLE]);
    EXPECT_FALSE(gs.fold_toggle);
    EXPECT_EQ(g.sv.grid_vals[MARQ_KIND_GRID], GRID_DEFAULTS[MARQ_KIND_GRID]);
    EXPECT_EQ(g.sv.grid_vals[ERASER_FIXED_GRID], 5);
    EXPECT_TRUE(g.sv.toggle_vals[GRAD_REVERSE_TOGGLE]);
    EXPECT_EQ(g.dv.bar_in_ring[AREA_RING], PALETTE_BAR);
    EXPECT_EQ(g.sv.grid_vals[TOOL_GRID], STAMP_TOOL);
    // The kids level leaves the chosen animation alone; the baby level at the end of this test
    // clears it to 0.
    EXPECT_EQ(g.dv.stamp_anix, 3);

    // Raising it only chooses the stamp tool.
    SV_Set_Enum(SV_TOOL_SELECTION, BRUSH_TOOL);
    SV_Set_Bool(SV_SYMMETRY_ENABLED, true);
    // Set away from its default again, to show that raising the level resets neither this grid nor
    // the symmetry toggle.
    g.sv.grid_vals[MARQ_KIND_GRID] = 2;
    SV_Set_Enum(SV_USER_LEVEL, NORMAL_LEVEL);
    EXPECT_EQ(gs.menu_base, 130);
    EXPECT_TRUE(g.sv.toggle_vals[SYMMETRY_TOGGLE]);
    EXPECT_EQ(g.sv.grid_vals[MARQ_KIND_GRID], 2);
    EXPECT_EQ(g.sv.grid_vals[TOOL_GRID], STAMP_TOOL);

    SV_Set_Enum(SV_USER_LEVEL, BABY_LEVEL);
    EXPECT_EQ(g.dv.stamp_anix, 0);
}

TEST_F(DeltTest, OpeningADocumentChoosesTheStampTool) {
    SV_Set_Enum(SV_TOOL_SELECTION, BRUSH_TOOL);
    SV_Set_Bool(SV_DOC_OPEN, false);
    // Closing leaves the tool as it was. Only the change to open selects the stamp tool, and the
    // net tool follows at once, before any SV_Finish.
    EXPECT_EQ(g.sv.grid_vals[TOOL_GRID], BRUSH_TOOL);
    SV_Set_Bool(SV_DOC_OPEN, true);
    EXPECT_EQ(g.sv.grid_vals[TOOL_GRID], STAMP_TOOL);
    EXPECT_EQ(SV_Get_Enum(SV_TOOL_NET), STAMP_TOOL);
}

} // namespace
