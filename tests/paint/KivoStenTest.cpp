// The stencil and the colour dropper as the child uses them: colours protected by clicks in the
// painting and drags over the stencil bar, painting masked by them, the warnings of a useless
// stencil, and colours picked from the painting with the control key.
#include "history/ReplayFixture.h"

#include "app/SysLoop.h"
#include "paint/KivoSten.h"

using namespace morvel;
using namespace morvel::test;

namespace {

class StencilTest : public ReplayTest {
protected:
    // A press at a cell of view 1 with the tool in force, the keys given held.
    void Click(Point cell, bool control = false, a_shift_set shifts = 0) {
        Script_Drag({cell}, shifts);
        a_mousestroke stroke;
        stroke.gmouse = script.steps[0].where;
        stroke.controlkey = control;
        stroke.optionkey = shifts & Shift_Bit(OPTION_KEY);
        Edit_MouseDown(stroke, 1);
        SV_Finish();
    }
    // The stencil tool protects (or frees) the colour under the cell, and is left again.
    void Stencil_Click(Point cell, a_shift_set shifts = 0) {
        Choose_Tool(STENCIL_TOOL);
        Click(cell, false, shifts);
        Choose_Tool(BRUSH_TOOL);
    }
    // The whole painting covered with a colour.
    void Cover(uint8_t colour) { Rectangle({0, 0}, {96, 64}, colour); }
    static int Count_Of(a_history_op op) {
        int n = 0;
        for (int x : Stream_Ops()) n += x == op;
        return n;
    }
};

TEST_F(StencilTest, ProtectedColourSurvivesPaintingAndReverseProtectsTheRest) {
    Rectangle({10, 10}, {40, 30}, 10);
    Picture before = Doc_Picture();
    Stencil_Click({20, 20});
    EXPECT_TRUE(g.sv.stencil_locked[10]);
    EXPECT_EQ(Count_Of(OP_STENCIL_COLOR_DOC), 1);
    EXPECT_TRUE(g.sv.toggle_vals[STENCIL_TOGGLE]); // it covers part of the painting
    EXPECT_TRUE(alerts.empty());

    Cover(20);
    Picture masked = Doc_Picture();
    for (size_t i = 0; i < before.size(); ++i) ASSERT_EQ(masked[i], before[i] == 10 ? 10 : 20) << i;

    Stencil_Reverse();
    SV_Finish();
    EXPECT_FALSE(g.sv.stencil_locked[10]);
    EXPECT_TRUE(g.sv.stencil_locked[20]);
    EXPECT_TRUE(g.sv.toggle_vals[STENCIL_TOGGLE]);
    Cover(30);
    Picture reversed = Doc_Picture();
    for (size_t i = 0; i < before.size(); ++i)
        ASSERT_EQ(reversed[i], before[i] == 10 ? 30 : 20) << i;
}

TEST_F(StencilTest, ClickingAProtectedColourOrHoldingOptionFreesIt) {
    Rectangle({10, 10}, {40, 30}, 10);
    Stencil_Click({20, 20});
    Stencil_Click({20, 20});
    EXPECT_FALSE(g.sv.stencil_locked[10]);
    Stencil_Click({20, 20}, Shift_Bit(SHIFT_KEY));
    Stencil_Click({20, 20}, Shift_Bit(SHIFT_KEY)); // shift protects, whatever it was
    EXPECT_TRUE(g.sv.stencil_locked[10]);
    Stencil_Click({20, 20}, Shift_Bit(OPTION_KEY));
    EXPECT_FALSE(g.sv.stencil_locked[10]);
    // The second shift click set what was set already: nothing recorded.
    EXPECT_EQ(Count_Of(OP_STENCIL_COLOR_DOC), 4);
}

TEST_F(StencilTest, StencilCoveringNoneOrAllOfThePaintingWarnsAndSwitchesOff) {
    Rectangle({10, 10}, {40, 30}, 10);
    Choose_Tool(STENCIL_TOOL);
    Stencil_Set_Element(false, nullptr, 77, true); // not in the painting
    Choose_Tool(BRUSH_TOOL);
    EXPECT_EQ(alerts, (std::vector<int16_t>{7}));
    EXPECT_FALSE(g.sv.toggle_vals[STENCIL_TOGGLE]);
    EXPECT_EQ(g.dv.stencil_content, STENCIL_ALL_OFF);

    // Reversing it covers everything, and stays off.
    Stencil_Reverse();
    SV_Finish();
    EXPECT_EQ(g.dv.stencil_content, STENCIL_ALL_ON);
    EXPECT_FALSE(g.sv.toggle_vals[STENCIL_TOGGLE]);
    Stencil_Reverse();
    SV_Finish();

    alerts.clear();
    Stencil_Click({20, 20});
    Stencil_Click({2, 2}); // the white around it too
    EXPECT_EQ(alerts, (std::vector<int16_t>{8}));
    EXPECT_FALSE(g.sv.toggle_vals[STENCIL_TOGGLE]);
    EXPECT_TRUE(g.sv.stencil_locked[10] && g.sv.stencil_locked[255] && g.sv.stencil_locked[77]);
}

TEST_F(StencilTest, DragOverTheBarFreesEveryColourPassedAsSeparateRecords) {
    Choose_Tool(STENCIL_TOOL);
    ASSERT_EQ(g.dv.curr_bar, STENCIL_BAR);
    for (int16_t id : {0, 1, 2, 3}) Stencil_Set_Element(false, nullptr, id, true);
    a_window *win;
    Rect bounds;
    ASSERT_TRUE(Custom_Get_Info(CUSTOM_BAR, win, bounds));
    auto at = [&](int16_t id) {
        int16_t cx, cy;
        EXPECT_TRUE(Bar_IDToCell(id, cx, cy));
        Rect r;
        Bar_CellToRect(cx, cy, r);
        return Point{int16_t(win->frame.left + r.left + 1), int16_t(win->frame.top + r.top + 1)};
    };
    int before = Count_Of(OP_STENCIL_COLOR_BAR);
    script.steps.clear();
    script.next = 0;
    for (int16_t id : {0, 1, 1, 2, 3}) script.steps.push_back(a_step{at(id)});
    script.steps.push_back(a_step{at(3), false});
    a_mousestroke stroke;
    stroke.gmouse = at(0);
    stroke.window = win;
    Bar_MouseDown(&stroke);
    SV_Finish();
    for (int16_t id : {0, 1, 2, 3}) EXPECT_FALSE(g.sv.stencil_locked[id]) << id;
    EXPECT_EQ(Count_Of(OP_STENCIL_COLOR_BAR) - before, 4);
    EXPECT_TRUE(g.dv.stencil_needcalc);
}

TEST_F(StencilTest, ProtectedColoursAreFramedInTheBar) {
    Choose_Tool(STENCIL_TOOL);
    Stencil_Set_Element(false, nullptr, 5, true);
    a_window *win;
    Rect bounds;
    ASSERT_TRUE(Custom_Get_Info(CUSTOM_BAR, win, bounds));
    auto corner = [&](int16_t id, int16_t in) {
        int16_t cx, cy;
        EXPECT_TRUE(Bar_IDToCell(id, cx, cy));
        Rect r;
        Bar_CellToRect(cx, cy, r);
        int16_t x = int16_t(win->frame.left + r.left + in), y = int16_t(win->frame.top + r.top);
        return PixMap_Row(g_screen, int16_t(y + in))[x];
    };
    // Black, white and black frames inside the cell of the protected colour, then the colour.
    EXPECT_EQ(corner(5, 0), 0);
    EXPECT_EQ(corner(5, 1), 255);
    EXPECT_EQ(corner(5, 2), 0);
    EXPECT_EQ(corner(5, 3), 5);
    Stencil_Set_Element(false, nullptr, 5, false);
    EXPECT_EQ(corner(5, 0), 5);
}

TEST_F(StencilTest, TheButtonsChooseTheStencilReverseItAndCountTheCopies) {
    OneShot_Click(STENCIL_BUTTON);
    SV_Finish();
    EXPECT_EQ(g.dv.tool_net, STENCIL_TOOL);
    EXPECT_EQ(g.dv.curr_bar, STENCIL_BAR);
    OneShot_Click(STENCIL_REVERSE_BUTTON);
    SV_Finish();
    EXPECT_TRUE(g.sv.stencil_locked[0] && g.sv.stencil_locked[255]);
    EXPECT_EQ(Count_Of(OP_STENCIL_REVERSE), 1); // recorded once, by the reversal itself
    EXPECT_EQ(Count_Of(OP_INTF_ONESHOT), 0);

    ASSERT_FALSE(g.sv.toggle_vals[SYMMETRY_TOGGLE]);
    OneShot_Click(SYMMETRY_MORE_BUTTON);
    SV_Finish();
    EXPECT_TRUE(g.sv.toggle_vals[SYMMETRY_TOGGLE]);
    EXPECT_EQ(g.sv.slider_vals[SYMMETRY_COUNT_SLIDER], 7);
    OneShot_Click(SYMMETRY_LESS_BUTTON);
    OneShot_Click(SYMMETRY_LESS_BUTTON);
    SV_Finish();
    EXPECT_EQ(g.sv.slider_vals[SYMMETRY_COUNT_SLIDER], 5);
}

TEST_F(StencilTest, DropperPicksTheColourUnderThePointerAndGoesBack) {
    Rectangle({10, 10}, {40, 30}, 10);
    Choose_Tool(SPRAY_TOOL);
    Choose_Colour(3);
    Click({20, 20}, true);
    EXPECT_EQ(g.dv.fill_color, 10);
    EXPECT_EQ(g.sv.bar_selection[PALETTE_BAR], 10);
    EXPECT_EQ(g.dv.tool_net, SPRAY_TOOL);
    EXPECT_EQ(Doc_Picture()[size_t(64 * 96 - 1)], 255); // the dropper paints nothing

    // Chosen as a tool of its own, it hands back to the tool it was taken from.
    Grid_Click(TOOL_GRID, DROPPER_TOOL);
    SV_Finish();
    ASSERT_EQ(g.dv.tool_net, DROPPER_TOOL);
    Click({200, 200}); // off the painting: nothing picked, still the dropper
    EXPECT_EQ(g.dv.tool_net, DROPPER_TOOL);
    Click({2, 2});
    EXPECT_EQ(g.dv.fill_color, 255);
    EXPECT_EQ(g.dv.tool_net, SPRAY_TOOL);
}

// On the desktop Ctrl is the option key (the hand that moves the picture), so Alt holds the
// dropper.
TEST_F(StencilTest, AltClickOnTheDesktopIsTheDropper) {
    Rectangle({10, 10}, {40, 30}, 10);
    Choose_Tool(BRUSH_TOOL);
    Choose_Colour(3);
    auto press = [&](uint16_t flags) {
        Script_Drag({{20, 20}});
        DoMouseDown(gs.edit[1].window, flags, script.steps[0].where, 0);
        SV_Finish();
    };
    press(MK_CONTROL);
    EXPECT_EQ(g.dv.fill_color, 3);
    press(MK_ALT);
    EXPECT_EQ(g.dv.fill_color, 10);
    EXPECT_EQ(Doc_Picture()[size_t(20 * 96 + 20)], 10); // neither press painted
}

} // namespace
