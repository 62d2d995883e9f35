// The panel layout: where every strip and item stands for each tool, user level and screen
// class, reached through the state variables as events reach it; what a tool change repaints.
#include "PanelFixture.h"

#include "app/SysMenu.h"
#include "panels/KivoBar.h"
#include "panels/KivoConf.h"
#include "panels/KivoDelt.h"

#include "graphics/PixObj.h"

#include <algorithm>
#include <vector>

namespace morvel::test {
namespace {

// These four lookups give an item's common part from its kind and index, so that one table can mix
// grids, buttons, toggles and custom items. They return addresses, so a test reads the item as it
// stands when the test runs, not as it was when the table was built.
const a_basic_item *Grid(a_grid_enum x) {
    return &g_grid[x].basic;
}
const a_basic_item *Button(a_oneshot_enum x) {
    return &g_oneshots[x].basic;
}
const a_basic_item *Custom(a_custom_enum x) {
    return &g_custom[x].basic;
}
const a_basic_item *Toggle(a_toggle_enum x) {
    return &g_toggles[x].basic;
}

// The rectangle is left, top, right, bottom in the item's window, not on the screen; the two
// differ once the window is moved off the corner by a menu bar or centring.
struct a_place {
    const a_basic_item *item;
    Rect r;
};

// One state of the program and what must hold in it. Both lists are partial: an item named in
// neither is not checked, and either may be empty, as KidsSelect has no shown items and
// NormalSelect no hidden ones.
struct a_layout_case {
    const char *name;
    int16_t w, h;
    // The small-screen case sets this, yet its lower buttons start at 399, which is 81 above the
    // end of 480 rows, just as 519 is 81 above 600 in the large case without it.
    bool menu_option;
    a_user_level level;
    a_tool tool;
    std::vector<a_place> shown;
    std::vector<const a_basic_item *> hidden;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// a_layout_case. Without it a failing case would not be reported by its readable name but as raw
// bytes or the like.
void PrintTo(const a_layout_case &c, std::ostream *os) {
    *os << c.name;
}

// The bottom strip's buttons and tag grid on the 800 x 600 screen start at (141, 519).
const std::vector<a_layout_case> LAYOUTS = {
    {"LargeKidsBrush",
     800,
     600,
     false,
     KIDS_LEVEL,
     BRUSH_TOOL,
     {{Grid(LEVEL_GRID), {30, 153, 110, 177}},
      {Button(MAP_BUTTON), {48, 10, 91, 53}},
      {Button(PROJECT_BUTTON), {20, 70, 63, 113}},
      {Button(NEWCANV_BUTTON), {73, 70, 116, 113}},
      {Grid(TOOL_GRID), {25, 218, 115, 476}},
      {Grid(BRUSH_KIND_GRID), {25, 493, 114, 526}},
      {Grid(BRUSH_SQUARE_GRID), {25, 528, 114, 588}},
      {Button(UNDOREDO_BUTTON), {141, 4, 187, 28}},
      {Button(EXIT_BUTTON), {741, 4, 783, 29}},
      {Button(SAVE_BUTTON), {681, 4, 727, 28}},
      {Button(PRINT_BUTTON), {633, 4, 660, 29}},
      {Button(CLIPBOARD_BUTTON), {560, 4, 614, 26}},
      {Button(HELP_BUTTON), {519, 4, 533, 28}},
      {Toggle(SYMMETRY_TOGGLE), {211, 3, 241, 29}},
      {Button(SYMMETRY_LESS_BUTTON), {241, 3, 271, 29}},
      {Button(SYMMETRY_MORE_BUTTON), {271, 3, 301, 29}},
      {Button(STENCIL_BUTTON), {311, 3, 341, 29}},
      {Toggle(STENCIL_TOGGLE), {341, 3, 371, 29}},
      {Custom(CUSTOM_BAR), {269, 518, 784, 577}},
      {Grid(TAGS1_GRID), {205, 519, 265, 552}},
      {Button(SPACING_LESS_BUTTON), {141, 519, 172, 550}},
      {Button(SPACING_MORE_BUTTON), {172, 519, 203, 550}}},
     {Custom(CUSTOM_SWATCH), Button(BAR_PREV_BUTTON), Grid(BRUSH_CIRCLE_GRID),
      Button(STENCIL_REVERSE_BUTTON)}},
    {"SmallKidsStamp",
     640,
     480,
     true,
     KIDS_LEVEL,
     STAMP_TOOL,
     {{Grid(LEVEL_GRID), {30, 97, 110, 121}},
      {Button(MAP_BUTTON), {48, 1, 91, 44}},
      {Button(PROJECT_BUTTON), {20, 49, 63, 92}},
      {Button(NEWCANV_BUTTON), {73, 49, 116, 92}},
      {Grid(TOOL_GRID), {25, 124, 115, 382}},
      {Custom(CUSTOM_SWATCH), {25, 386, 115, 476}},
      {Button(EXIT_BUTTON), {594, 4, 636, 29}},
      // The symmetry and stencil controls end before the help button at 372.
      {Toggle(SYMMETRY_TOGGLE), {211, 3, 241, 29}},
      {Toggle(STENCIL_TOGGLE), {341, 3, 371, 29}},
      {Custom(CUSTOM_BAR), {269, 398, 637, 457}},
      {Button(WARP0_ROTATECCW_BUTTON), {141, 399, 172, 430}},
      {Button(WARP0_ROTATECW_BUTTON), {172, 399, 203, 430}},
      {Button(WARP0_SMALLER_BUTTON), {141, 431, 172, 462}},
      {Button(WARP0_BIGGER_BUTTON), {172, 431, 203, 462}},
      {Button(WARP0_FLIPX_BUTTON), {221, 399, 254, 429}},
      {Button(WARP0_FLIPY_BUTTON), {221, 429, 254, 459}}},
     {Grid(TAGS6_GRID), Grid(TAGS3_GRID)}},
    {"LargeKidsStampSwatch",
     800,
     600,
     false,
     KIDS_LEVEL,
     STAMP_TOOL,
     {{Custom(CUSTOM_SWATCH), {25, 481, 115, 596}}},
     {}},
    {"Baby",
     800,
     600,
     false,
     BABY_LEVEL,
     STAMP_TOOL,
     {{Grid(LEVEL_GRID), {30, 153, 110, 177}}},
     {Grid(TOOL_GRID), Button(MAP_BUTTON), Button(UNDOREDO_BUTTON), Button(EXIT_BUTTON),
      Toggle(SYMMETRY_TOGGLE), Button(STENCIL_BUTTON), Custom(CUSTOM_BAR), Custom(CUSTOM_SWATCH),
      Button(WARP0_ROTATECW_BUTTON)}},
    {"NormalText",
     800,
     600,
     false,
     NORMAL_LEVEL,
     TEXT_TOOL,
     {{Grid(TEXT_STYLE_GRID), {25, 519, 87, 579}},
      {Grid(TAGS4_GRID), {205, 519, 265, 552}},
      {Button(TEXTSIZE_LESS_BUTTON), {141, 519, 172, 550}},
      {Button(TEXTSIZE_MORE_BUTTON), {172, 519, 203, 550}},
      {Button(TEXT_ENTRY_BUTTON), {155, 551, 188, 584}}},
     {Grid(TAGS5_GRID)}},
    {"KidsTextIsLetters",
     800,
     600,
     false,
     KIDS_LEVEL,
     TEXT_TOOL,
     {{Grid(TAGS5_GRID), {205, 519, 265, 552}}},
     {Grid(TEXT_STYLE_GRID), Button(TEXTSIZE_LESS_BUTTON)}},
    {"NormalSelect",
     800,
     600,
     false,
     NORMAL_LEVEL,
     SELECT_TOOL,
     {{Grid(MARQ_KIND_GRID), {25, 493, 114, 524}},
      {Grid(MARQ_CUT_GRID), {25, 525, 85, 556}},
      {Grid(MARQ_TRANSP_GRID), {25, 557, 85, 588}}},
     {}},
    {"KidsSelect", 800, 600, false, KIDS_LEVEL, SELECT_TOOL, {}, {Grid(MARQ_KIND_GRID)}},
    {"EraserHasNoBar",
     800,
     600,
     false,
     KIDS_LEVEL,
     ERASER_TOOL,
     {{Grid(ERASER_FIXED_GRID), {25, 493, 114, 582}}, {Button(ZAP_BUTTON), {141, 519, 203, 581}}},
     {Custom(CUSTOM_BAR)}},
    {"NormalSpray",
     800,
     600,
     false,
     NORMAL_LEVEL,
     SPRAY_TOOL,
     {{Grid(SPRAY_KIND_GRID), {25, 493, 114, 524}},
      {Grid(TAGS6_GRID), {205, 519, 265, 552}},
      {Button(RADIUS_LESS_BUTTON), {141, 519, 172, 550}},
      {Button(RADIUS_MORE_BUTTON), {172, 519, 203, 550}}},
     {}},
    {"KidsSpray", 800, 600, false, KIDS_LEVEL, SPRAY_TOOL, {}, {Button(RADIUS_LESS_BUTTON)}},
    {"SolidRect",
     800,
     600,
     false,
     KIDS_LEVEL,
     RECT_TOOL,
     {{Grid(FSRECT_GRID), {25, 493, 85, 524}}, {Grid(TAGS3_GRID), {205, 519, 265, 579}}},
     {Grid(LINE_THICKNESS_GRID), Grid(GRAD_KIND_GRID)}},
    {"Stencil",
     800,
     600,
     false,
     KIDS_LEVEL,
     STENCIL_TOOL,
     {{Button(STENCIL_REVERSE_BUTTON), {141, 519, 171, 545}},
      {Custom(CUSTOM_BAR), {269, 518, 784, 577}}},
     {Button(SPACING_LESS_BUTTON)}},
    {"Line",
     800,
     600,
     false,
     KIDS_LEVEL,
     LINE_TOOL,
     {{Grid(LINE_THICKNESS_GRID), {25, 493, 114, 553}}},
     {Grid(TAGS1_GRID)}},
};

// The fixture serves both the table-driven test and the plain ones. GetParam has a value only in
// the table-driven test, so a TEST_F must not call it.
class ConfTest : public PanelTest, public ::testing::WithParamInterface<a_layout_case> {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked here before a document is made on a half-built panel.
        if (HasFatalFailure()) return;
        // The document is far smaller than the edit area. The 640 x 480 area expected below
        // therefore comes from the screen and the strips, not from the painting's size.
        New_White(96, 64);
    }

    // Changes the screen size by stopping the screen and starting it again, and does nothing when
    // the size already fits. It lays nothing out itself, so a call to Show has to follow before
    // positions are read.
    static void Screen(int16_t w, int16_t h) {
        if (Rect_Width(g_screen.bounds) == w && Rect_Height(g_screen.bounds) == h) return;
        Screen_Stop();
        Screen_Init(w, h);
    }

    // Sets level and tool, then asks for a full layout, which SV_Finish carries out. The explicit
    // request matters because tests also write plain fields such as gs.pref.menu_option, which do
    // not pass through a state variable. Set those fields before calling this.
    static void Show(a_user_level level, a_tool tool) {
        SV_Set_Enum(SV_USER_LEVEL, level);
        SV_Set_Enum(SV_TOOL_SELECTION, tool);
        SV_Set_Virtual(SV_CONFIG_ALL);
        SV_Finish();
    }

    // For items expected to be placed. A test that an item is absent looks at the result of
    // Item_Get_Info instead of at a rectangle.
    static Rect Where(const a_basic_item *item) {
        a_window *w;
        Rect r;
        Item_Get_Info(*item, w, r);
        return r;
    }

    // The strips come back in the outer window's coordinates, while a node inside an edit window
    // counts from that window's own corner: EDIT1_CUSTOM_LOC starts at (0, 0) although its window
    // starts at (141, 32).
    static Rect Node_Rect(a_locator loc) {
        a_window *w;
        Rect r;
        EXPECT_TRUE(Node_Get_Info(loc, w, r)) << std::hex << loc;
        return r;
    }
};

// The screen size and the menu preference must be in place before Show, since the layout is worked
// out from them there.
TEST_P(ConfTest, ItemsStandWhereTheLayoutPutsThem) {
    const a_layout_case &c = GetParam();
    Screen(c.w, c.h);
    gs.pref.menu_option = c.menu_option;
    Show(c.level, c.tool);
    for (const a_place &p : c.shown) EXPECT_EQ(Where(p.item), p.r);
    a_window *w;
    Rect r;
    for (const a_basic_item *item : c.hidden) EXPECT_FALSE(Item_Get_Info(*item, w, r));
}

// The case names become part of the test names, so each must be unique and made of letters, digits
// and underscores; GoogleTest rejects others.
INSTANTIATE_TEST_SUITE_P(Layouts, ConfTest, ::testing::ValuesIn(LAYOUTS),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ConfTest, TheLargeScreenCutsAnEditAreaOf640By480) {
    Show(KIDS_LEVEL, BRUSH_TOOL);
    EXPECT_EQ(gs.outer_window->frame, (Rect{0, 0, 800, 600}));
    EXPECT_EQ(Node_Rect(TOP_STRIP_LOC), (Rect{141, 0, 800, 32}));
    EXPECT_EQ(Node_Rect(LEFT_STRIP_LOC), (Rect{0, 0, 141, 600}));
    // The dead strips close up to the 640 x 480 area; the bottom strip's items stay put.
    EXPECT_EQ(Node_Rect(BOTTOM_STRIP_LOC), (Rect{141, 512, 800, 600}));
    // Between the left strip and the screen's edge there are 659 columns; 640 go to the edit area
    // and the right strip takes the other 19.
    EXPECT_EQ(Node_Rect(RIGHT_STRIP_LOC), (Rect{781, 32, 800, 512}));
    EXPECT_EQ(Node_Rect(EDIT_AREA_LOC), (Rect{141, 32, 781, 512}));
    EXPECT_EQ(gs.edit[1].window->frame, (Rect{141, 32, 781, 512}));
    EXPECT_EQ(gs.edit[1].ginterior, (Rect{141, 32, 781, 512}));
    EXPECT_EQ(Node_Rect(EDIT1_CUSTOM_LOC), (Rect{0, 0, 640, 480}));
    EXPECT_FALSE(Node_Exists(EDIT2_WINDOW_LOC));
}

// The outer window begins below the bar and the bottom strip keeps its 87 rows, so the loss falls
// on the edit area. A bar of 20 rows, for example, would leave rows 52 to 513, 461 of them instead
// of 480.
TEST_F(ConfTest, TheMenuBarTakesItsHeightFromTheEditArea) {
    gs.pref.menu_option = true;
    gs.menu_base = 128 + KIDS_LEVEL;
    Show(KIDS_LEVEL, BRUSH_TOOL);
    Rect outer = gs.outer_window->frame;
    int16_t bar = outer.top;
    EXPECT_TRUE(Menubar_Shown());
    EXPECT_GT(bar, 0);
    EXPECT_EQ(bar, Menubar_Height());
    EXPECT_EQ(outer, (Rect{0, bar, 800, 600}));
    EXPECT_EQ(gs.edit[1].window->frame, (Rect{141, int16_t(bar + 32), 781, int16_t(600 - 87)}));
}

// Every pixel of the program area belongs to exactly one strip or the edit area, so nothing
// of an earlier screen is left showing between them.
TEST_F(ConfTest, TheStripsAndTheEditAreaTileTheWholeArea) {
    const struct {
        int16_t w, h;
        bool menu;
    } screens[] = {{800, 600, false}, {800, 600, true}, {1024, 768, false}, {640, 480, false}};
    const a_locator parts[] = {TOP_STRIP_LOC, LEFT_STRIP_LOC, BOTTOM_STRIP_LOC, RIGHT_STRIP_LOC,
                               EDIT_AREA_LOC};
    for (const auto &s : screens) {
        Screen(s.w, s.h);
        gs.pref.menu_option = s.menu;
        gs.menu_base = 128 + KIDS_LEVEL;
        Show(KIDS_LEVEL, BRUSH_TOOL);
        Rect outer = gs.outer_window->frame;
        // Parts that do not overlap and whose areas add up to that of the outer window leave no
        // gap. At 800 x 600 without a menu bar: top 21088, left 84600, bottom 57992, right 9120
        // and edit area 307200 make 480000.
        int32_t covered = 0;
        for (a_locator loc : parts) {
            Rect r = Node_Rect(loc);
            for (a_locator other : parts) {
                Rect o = Node_Rect(other), both;
                if (other == loc) continue;
                EXPECT_FALSE(SectRect(r, o, both)) << std::hex << loc << " " << other;
            }
            covered += int32_t(Rect_Width(r)) * Rect_Height(r);
        }
        EXPECT_EQ(covered, int32_t(Rect_Width(outer)) * Rect_Height(outer)) << s.w << "x" << s.h;
    }
}

// Here the area is below 640 x 480 both ways, 495 x 361, so nothing is left over for the dead
// strips: the right one shrinks to 4 columns and the bottom one has its plain 87 rows, 393 to 480.
TEST_F(ConfTest, ASmallScreenFillsEverythingBetweenTheStrips) {
    Screen(640, 480);
    Show(KIDS_LEVEL, BRUSH_TOOL);
    EXPECT_EQ(Node_Rect(RIGHT_STRIP_LOC), (Rect{636, 32, 640, 393}));
    EXPECT_EQ(gs.edit[1].window->frame, (Rect{141, 32, 636, 393}));
}

// The program area stays 800 x 600, with margins of (1024 - 800) / 2 = 112 and (768 - 600) / 2 =
// 84. The edit window's frame is in screen coordinates, so it starts at 112 + 141 = 253 and 84 +
// 32 = 116.
TEST_F(ConfTest, AScreenLargerThanTheAreaCentresIt) {
    Screen(1024, 768);
    Show(KIDS_LEVEL, BRUSH_TOOL);
    EXPECT_EQ(gs.outer_window->frame, (Rect{112, 84, 912, 684}));
    EXPECT_EQ(gs.edit[1].window->frame, (Rect{253, 116, 893, 596}));
}

// The neighbours stand exactly where LargeKidsBrush has them with printing on; they do not close
// up over the gap from 633 to 660.
TEST_F(ConfTest, WithoutPrintingThePrintButtonsPlaceStaysEmpty) {
    gs.pref.print_option = false;
    Show(KIDS_LEVEL, BRUSH_TOOL);
    a_window *w;
    Rect r;
    EXPECT_FALSE(Item_Get_Info(*Button(PRINT_BUTTON), w, r));
    EXPECT_EQ(Where(Button(CLIPBOARD_BUTTON)), (Rect{560, 4, 614, 26}));
    EXPECT_EQ(Where(Button(HELP_BUTTON)), (Rect{519, 4, 533, 28}));
}

// The SolidRect case has the same level and tool but hides this grid, so it is the choice of bar
// that brings it up.
TEST_F(ConfTest, AGradientOnTheAreaRingShowsTheGradientKinds) {
    Show(KIDS_LEVEL, RECT_TOOL);
    SV_Set_Enum(SV_CURR_BAR, GRADIENT_BAR);
    SV_Finish();
    EXPECT_EQ(Where(Grid(GRAD_KIND_GRID)), (Rect{25, 537, 114, 597}));
}

TEST_F(ConfTest, PageButtonsComeOnlyWithSeveralPagesAndTheIndexOnlyWithSomeBars) {
    // Twenty gradients fill three pages of 9, 9 and 2. Bar_Init has to run after the count
    // changes, because it works out the bars' ranges.
    merged_grad.ngrads = 20; // nine gradients to a page
    Bar_Init();
    g.sv.bar_selection[GRADIENT_BAR] = 1;
    Show(KIDS_LEVEL, BRUSH_TOOL);
    a_window *w;
    Rect r;
    EXPECT_FALSE(Item_Get_Info(*Button(BAR_PREV_BUTTON), w, r)); // the palette: one page
    SV_Set_Enum(SV_CURR_BAR, GRADIENT_BAR);
    SV_Finish();
    // The three buttons touch each other and stand as a group centred under the bar: 458 to 594
    // and 269 to 784 both have their middle at about 526.
    EXPECT_EQ(Where(Button(BAR_PREV_BUTTON)), (Rect{458, 579, 503, 599}));
    EXPECT_EQ(Where(Button(BAR_INDEX_BUTTON)), (Rect{503, 579, 551, 599}));
    EXPECT_EQ(Where(Button(BAR_NEXT_BUTTON)), (Rect{551, 579, 594, 599}));
}

TEST_F(ConfTest, WithoutADocumentTheBackdropCoversTheArea) {
    Doc_Dispose();
    SV_Finish();
    EXPECT_EQ(Node_Rect(OUTERPAT_LOC), (Rect{0, 0, 800, 600}));
    EXPECT_FALSE(Node_Exists(TOP_STRIP_LOC));
    EXPECT_FALSE(gs.edit[1].window->visible);
}

// The 640 x 480 limit does not apply here: with no strips to fill the rest, the edit window takes
// all 800 x 600.
TEST_F(ConfTest, WithThePanelsHiddenTheEditAreaIsTheWholeArea) {
    SV_Set_Bool(SV_TOOL_SHOW, false);
    SV_Finish();
    EXPECT_FALSE(Node_Exists(LEFT_STRIP_LOC));
    EXPECT_EQ(gs.edit[1].window->frame, (Rect{0, 0, 800, 600}));
}

TEST_F(ConfTest, OptionGridsChangeTheToolInForceAndTheGridsBeneath) {
    Show(KIDS_LEVEL, RECT_TOOL);
    Grid_Click(FSRECT_GRID, 1); // hollow
    SV_Finish();
    // SV_TOOL_SELECTION still names the rectangle; tool_net is the tool derived from it and the
    // option grid, and it decides which grids stand beneath.
    EXPECT_EQ(g.dv.tool_net, FRECT_TOOL);
    EXPECT_EQ(Where(Grid(FSRECT_GRID)), (Rect{25, 493, 85, 524}));
    EXPECT_EQ(Where(Grid(LINE_THICKNESS_GRID)), (Rect{25, 526, 114, 586}));
    Show(KIDS_LEVEL, BRUSH_TOOL);
    Grid_Click(BRUSH_KIND_GRID, 1); // circles
    // No SV_Finish comes before this check: the grids must already have changed places when
    // Grid_Click returns.
    EXPECT_EQ(Where(Grid(BRUSH_CIRCLE_GRID)), (Rect{25, 528, 114, 588}));
    a_window *w;
    Rect r;
    EXPECT_FALSE(Item_Get_Info(*Grid(BRUSH_SQUARE_GRID), w, r));
}

TEST_F(ConfTest, TheSwatchPreviewsTheStampInsideItsFrameWithoutTouchingTheDocument) {
    Show(KIDS_LEVEL, STAMP_TOOL);
    // The pixels written below reach the swatch only while the custom stamp is the selected one.
    ASSERT_EQ(g.sv.bar_selection[STAMP_BAR], 0); // the custom stamp, 8 x 8
    PixMap &stamp = g.sp.stamp_custom->pix, &mask = g.sp.stamp_customM->pix;
    for (int16_t y = 0; y < 8; ++y) {
        std::fill_n(PixMap_Row(stamp, y), 8, uint8_t(77));
        // The mask has one bit to a pixel, so this single byte makes all eight pixels of the row
        // opaque.
        PixMap_Row(mask, y)[0] = 0xFF;
    }
    // The new sequence number marks the stamp as changed after its pixels were written directly.
    g.sp.stamp_custom->seq = ++g_next_seq;
    // Cleared just before painting, so that the last check shows whether drawing the preview set
    // it.
    g.sv.doc_changed = false;
    Update_All();
    a_window *w = gs.outer_window;
    // The swatch at (25, 481, 115, 596): a 2-pixel black frame, the bar background inside, the
    // stamp centred on the box inset by 8.
    EXPECT_EQ(Win_Pixel(w, 25, 481), 0);
    EXPECT_EQ(Win_Pixel(w, 26, 590), 0);
    EXPECT_EQ(Win_Pixel(w, 28, 484), MiscColors[PALX_BAR_BACK]);
    // The box's middle is (70, 538), so the 8 x 8 stamp covers 66 to 73 across and 534 to 541
    // down. Hence (66, 534) is its first pixel and (65, 538) is already background.
    EXPECT_EQ(Win_Pixel(w, 70, 538), 77);
    EXPECT_EQ(Win_Pixel(w, 66, 534), 77);
    EXPECT_EQ(Win_Pixel(w, 65, 538), MiscColors[PALX_BAR_BACK]);
    EXPECT_FALSE(g.sv.doc_changed);
}

// Choosing such a tool normally ends in a solid or hollow variant in tool_net, as FRECT_TOOL
// above. The test writes the field directly and calls the left side's layout itself, going round
// the step that derives it.
TEST_F(ConfTest, ALayoutOfOvalOrRectangleAsTheToolInForceIsAnInternalError) {
    g.dv.tool_net = OVAL_TOOL;
    EXPECT_INTERNAL_ERROR(Config_LSide());
}

TEST_F(ConfTest, ChangingTheToolRepaintsOnlyTheStripsWhoseItemsChanged) {
    Show(KIDS_LEVEL, BRUSH_TOOL);
    // Painting everything empties the update regions left by Show, so whatever is pending
    // afterwards comes from the tool change alone.
    Update_All();
    SV_Set_Enum(SV_TOOL_SELECTION, LINE_TOOL);
    SV_Finish();
    a_window *outer = gs.outer_window;
    ASSERT_NE(outer->update_rgn, nullptr);
    auto pending = [&](int16_t h, int16_t v) { return Rgn_Contains(outer->update_rgn, h, v); };
    EXPECT_TRUE(pending(30, 500));   // the brush grids gave way to the line thickness
    EXPECT_TRUE(pending(150, 530));  // the spacing buttons went away
    EXPECT_FALSE(pending(300, 10));  // the top strip is as it was
    EXPECT_FALSE(pending(60, 300));  // the tool grid stays
    EXPECT_FALSE(pending(60, 160));  // so does the level grid
    EXPECT_FALSE(pending(400, 540)); // the bar stays: the line shows the palette too
    // A null region means that nothing waits to be painted; the edit window kept its place, so the
    // painting is not redrawn.
    EXPECT_EQ(gs.edit[1].window->update_rgn, nullptr);
}

} // namespace
} // namespace morvel::test
