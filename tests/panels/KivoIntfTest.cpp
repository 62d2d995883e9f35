// The node tree: locators, building and committing, what a rebuild repaints, painting items
// from their pictures, hit tests and the item operations.
#include "PanelFixture.h"

#include "graphics/Quickdraw.h"

namespace morvel::test {
namespace {

// Each hex digit is one step of the path, read from the left, and trailing zeros mean the path has
// ended. 0x13000000 is therefore entry 3 below 0x10000000.
constexpr a_locator OUTER = 0x10000000;
constexpr a_locator TOP = 0x13000000;
constexpr a_locator BOTTOM = 0x14000000;
constexpr Rect AREA{0, 0, 800, 600};
// Rectangles are left, top, right, bottom, with the right and bottom edges exclusive.
constexpr Rect TOP_RECT{141, 0, 800, 32};
constexpr Rect BOTTOM_RECT{141, 513, 800, 600};

// The callbacks are plain functions without a context argument, so they count in a global, which
// SetUp resets before each test.
int g_calls = 0;
void Count_Call() {
    ++g_calls;
}

class IntfTest : public PanelTest {
protected:
    a_window *outer = nullptr;

    void SetUp() override {
        PanelTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function. Without this check the
        // code below would go on with a fixture that was not built.
        if (HasFatalFailure()) return;
        outer = gs.outer_window;
        g_calls = 0;
    }

    // The outer window with a top and a bottom strip; the body adds to the strips.
    template <typename F> void Build(F &&body) {
        // Node_BeginConfigAll fills total with the whole area, which becomes the frame of the
        // outer window. The window has to come before the items, since an item without a window
        // above it is an internal error. Nothing counts as committed until Node_EndConfig.
        Rect total, g;
        Node_BeginConfigAll(false, total);
        Node_Add_Window(OUTER, total, outer, nullptr, g);
        Node_Add_Division(TOP, TOP_RECT, 20);
        Node_Add_Division(BOTTOM, BOTTOM_RECT, 21);
        body();
        Node_EndConfig();
    }

    // Rebuilds the subtree below strip with the body's nodes.
    template <typename F> void Rebuild(a_locator strip, F &&body) {
        Rect total;
        // The strip must already be in the tree. It stays, while the nodes below it are replaced
        // by whatever the body adds, so an empty body clears it.
        Node_BeginConfig(strip, total);
        body();
        Node_EndConfig();
    }

    // The point is taken by value because Node_Add_Grid can move the corner it is given. The two
    // zeros ask for no move, so the copy can be dropped.
    static void Add_Grid(a_locator loc, Point at, a_grid_enum ix) {
        Node_Add_Grid(loc, at, 0, 0, ix);
    }
};

TEST(LocatorTest, BelowMeansAProperPrefixOfThePath) {
    // 0x13120000 starts with the digits 1 and 3 of 0x13000000 and goes on, so it is below.
    // 0x23100000 fails on its first digit. A locator is not below itself, and 0 has everything
    // below it except the empty locator.
    struct {
        a_locator x, p;
        bool below;
    } cases[] = {
        {0x10000000, 0, true},           {0x13100000, 0x13000000, true},
        {0x13120000, 0x13000000, true},  {0x13000000, 0x13000000, false},
        {0x14000000, 0x13000000, false}, {0x13000000, 0x13100000, false},
        {0x23100000, 0x13000000, false}, {EMPTY_LOCATOR, 0, false},
        {0x11111111, 0x11111110, true},  {0x11111111, 0x11111111, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Locator_Below(c.x, c.p), c.below) << std::hex << c.x << " below " << c.p;
}

TEST_F(IntfTest, ACommittedTreePlacesWindowsAndItems) {
    Build([] { Add_Grid(0x13100000, Point{200, 2}, FSOVAL_GRID); });
    EXPECT_EQ(outer->frame, AREA);
    EXPECT_TRUE(outer->visible);
    a_window *w = nullptr;
    Rect r;
    ASSERT_TRUE(Node_Get_Info(0x13100000, w, r));
    EXPECT_EQ(w, outer);
    EXPECT_EQ(r, (Rect{200, 2, 260, 33})); // the grid's picture is 60 x 31
    // A non-zero nodex means that the item is shown by a node; 0 means that it is not in the tree.
    EXPECT_NE(g_grid[FSOVAL_GRID].basic.nodex, 0);
    EXPECT_EQ(g_grid[FSRECT_GRID].basic.nodex, 0);
    // w and r still hold the grid found above, so the next two checks show that a failed lookup
    // resets both outputs.
    EXPECT_FALSE(Node_Get_Info(0x13200000, w, r));
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(r, (Rect{0, 0, 0, 0}));
}

TEST_F(IntfTest, NodeBoundsAddUpTheWindowsAbove) {
    Rect g;
    Build([&] {
        Node_Add_Window(0x11000000, Rect{100, 50, 300, 200}, gs.edit[1].window, nullptr, g);
    });
    EXPECT_EQ(g, (Rect{100, 50, 300, 200}));
    // A window inside the outer window, itself moved to (10, 20) of the screen.
    Rect total, g2;
    // Locator 0 is above every node, so this rebuilds the whole tree and both windows have to be
    // added again.
    Node_BeginConfig(0, total);
    Node_Add_Window(OUTER, Rect{10, 20, 810, 620}, outer, nullptr, g);
    Node_Add_Window(0x11000000, Rect{100, 50, 300, 200}, gs.edit[1].window, nullptr, g2);
    Node_EndConfig();
    // The inner rectangle is shifted by the outer window's corner: 100 + 10, 50 + 20, 300 + 10,
    // 200 + 20. The window's own frame holds this sum, not the rectangle relative to its parent.
    EXPECT_EQ(g2, (Rect{110, 70, 310, 220}));
    EXPECT_EQ(gs.edit[1].window->frame, g2);
}

TEST_F(IntfTest, RebuildingTheSameTreeRepaintsNothing) {
    auto items = [] {
        Add_Grid(0x13100000, Point{200, 2}, FSOVAL_GRID);
        Add_Grid(0x14100000, Point{300, 520}, TOOL_GRID);
    };
    Build(items);
    // Paints what the first build left pending, so any update found after the second build would
    // come from that build alone.
    Update_All();
    Build(items);
    EXPECT_EQ(Next_Update_Window(), nullptr);
}

TEST_F(IntfTest, ARebuildRepaintsOnlyTheNodesThatChanged) {
    Build([] {
        Add_Grid(0x13100000, Point{200, 2}, FSOVAL_GRID);
        Add_Grid(0x14100000, Point{300, 520}, FSRECT_GRID);
    });
    // Without this the area pending from the first build would still be counted in the check
    // below.
    Update_All();
    // The bottom strip swaps its grid for one of another size at the same place.
    Rebuild(BOTTOM, [] { Add_Grid(0x14100000, Point{300, 520}, ERASER_FIXED_GRID); });
    EXPECT_EQ(Pending(outer), (Rect{300, 520, 389, 600})); // 89 x 89 cut at the window
    EXPECT_EQ(g_grid[FSRECT_GRID].basic.nodex, 0);
    a_window *w;
    Rect r;
    EXPECT_TRUE(Node_Get_Info(0x13100000, w, r)) << "the top strip keeps its grid";
}

TEST_F(IntfTest, RemovingAParentRemovesEverythingBelowIt) {
    Build([] {
        Add_Grid(0x13100000, Point{150, 0}, FSOVAL_GRID);
        Add_Grid(0x13200000, Point{250, 0}, FSRECT_GRID);
        Add_Grid(0x14100000, Point{150, 520}, SPRAY_KIND_GRID);
    });
    // The strip itself survives an empty rebuild. Only its two grids go, and the grid of the other
    // strip is not touched.
    Rebuild(TOP, [] {});
    EXPECT_TRUE(Node_Exists(TOP));
    EXPECT_FALSE(Node_Exists(0x13100000));
    EXPECT_FALSE(Node_Exists(0x13200000));
    EXPECT_TRUE(Node_Exists(0x14100000));
}

TEST_F(IntfTest, FortyNineNodesFitAndAFiftiethIsAnInternalError) {
    Rect total, g;
    Node_BeginConfigAll(false, total);
    Node_Add_Window(OUTER, total, outer, nullptr, g);
    // With the window these 48 divisions make 49 nodes. The second digit is k / 15 + 1 and the
    // third k % 15 + 1, which runs from 1 to 15 and is never 0, so no two locators are equal: k =
    // 14 gives 0x11F00000, k = 15 gives 0x12100000 and k = 48 gives 0x14400000.
    for (a_locator k = 1; k <= 48; ++k)
        Node_Add_Division(OUTER + (k / 15 + 1) * 0x01000000 + (k % 15 + 1) * 0x00100000,
                          Rect{0, 0, 1, 1}, 300);
    EXPECT_INTERNAL_ERROR(Node_Add_Division(0x1F000000, Rect{0, 0, 1, 1}, 300));
}

TEST_F(IntfTest, BrokenInvariantsAreInternalErrors) {
    Rect total, g;
    EXPECT_INTERNAL_ERROR(Node_BeginConfig(0x17000000, total));
    // Starts afresh after the rejected call, so the checks below do not depend on the state it
    // left.
    Node_Init();
    Node_BeginConfigAll(false, total);
    Point at{0, 0};
    EXPECT_INTERNAL_ERROR(Node_Add_Grid(0x10000000, at, 0, 0, FSOVAL_GRID)); // no window above
    Node_Add_Window(OUTER, total, outer, nullptr, g);
    EXPECT_INTERNAL_ERROR(Node_Add_Window(OUTER, total, outer, nullptr, g));
    Node_Add_Division(TOP, TOP_RECT, 20);
    Node_Add_Division(TOP, TOP_RECT, 22); // a division may be placed again
    Node_Add_Grid(0x13100000, at, 0, 0, FSOVAL_GRID);
    // The locator alone decides: naming a different grid does not make a second use of it valid.
    EXPECT_INTERNAL_ERROR(Node_Add_Grid(0x13100000, at, 0, 0, FSRECT_GRID));
}

TEST_F(IntfTest, SuccessiveItemsAdvanceTheCorner) {
    Point at{150, 4};
    Rect total;
    Build([&] {
        // The two numbers after the corner choose the direction of the move. 1, 0 adds the width,
        // 150 + 46 = 196, and leaves v alone; 0, 1 adds the height, 4 + 31 = 35; 0, 0 leaves the
        // corner where it is.
        Node_Add_OneShot(0x13100000, at, 1, 0, SAVE_BUTTON); // 46 x 24
        EXPECT_EQ(at, (Point{196, 4}));
        Node_Add_Grid(0x13200000, at, 0, 1, FSOVAL_GRID); // 60 x 31
        EXPECT_EQ(at, (Point{196, 35}));
        Node_Add_OneShot(0x13300000, at, 0, 0, SAVE_BUTTON);
        EXPECT_EQ(at, (Point{196, 35}));
    });
    (void)total;
}

TEST_F(IntfTest, GridsPaintEachCellFromThePictureOfItsState) {
    g.sv.grid_vals[MARQ_CUT_GRID] = 1;
    Build([] { Add_Grid(0x13100000, Point{150, 0}, MARQ_CUT_GRID); });
    // Building only records what has to be drawn; the pixels change here.
    Node_Paint();
    // MARQ_CUT_GRID: plain picture at (244, 184), 31 x 31 cells overlapping by 2, highlight
    // 61 pixels further right. Cell 0 plain, cell 1 highlighted (its left edge at 29).
    EXPECT_EQ(Win_Pixel(outer, 150 + 5, 7), Canvas_Pixel(244 + 5, 184 + 7));
    // Cell 0 covers columns 0 to 30 and cell 1 covers 29 to 59, so column 29 belongs to both. The
    // highlighted picture is expected there, which means the later cell is painted over the
    // earlier one.
    EXPECT_EQ(Win_Pixel(outer, 150 + 29, 3), Canvas_Pixel(244 + 29 + 61, 184 + 3));
    EXPECT_EQ(Win_Pixel(outer, 150 + 59, 30), Canvas_Pixel(244 + 59 + 61, 184 + 30));
    // The strip's own colour around it.
    EXPECT_EQ(Win_Pixel(outer, 149, 3), 20);
}

TEST_F(IntfTest, AClickOnASharedBorderGoesToTheLaterCell) {
    Build([] { Add_Grid(0x13100000, Point{150, 0}, MARQ_CUT_GRID); });
    a_mousestroke s = Press_At(outer, Point{150 + 30, 10}); // in both cells
    EXPECT_TRUE(Intf_MouseDown(&s));
    EXPECT_EQ(g.sv.grid_vals[MARQ_CUT_GRID], 1);
    // Column 28 is the last one that belongs to cell 0 alone.
    s = Press_At(outer, Point{150 + 28, 10});
    EXPECT_TRUE(Intf_MouseDown(&s));
    EXPECT_EQ(g.sv.grid_vals[MARQ_CUT_GRID], 0);
}

a_tri_state Hide_Cell_1(int16_t cell) {
    return cell == 1 ? HIDDEN_BUTTON : PLAIN_BUTTON;
}

TEST_F(IntfTest, AHiddenCellCannotBeClickedNorFallsThroughToAnotherGrid) {
    g_grid[MARQ_CUT_GRID].grid_hiproc = Hide_Cell_1;
    Build([] {
        Add_Grid(0x13100000, Point{150, 0}, MARQ_CUT_GRID);
        Add_Grid(0x13200000, Point{150, 0}, MARQ_TRANSP_GRID); // beneath, same place
    });
    // Column 40 lies in cell 1 of both grids. The press ends at the first grid although its cell
    // is hidden, so it counts as not handled and neither value changes.
    a_mousestroke s = Press_At(outer, Point{150 + 40, 10});
    EXPECT_FALSE(Intf_MouseDown(&s));
    EXPECT_EQ(g.sv.grid_vals[MARQ_CUT_GRID], 0);
    EXPECT_EQ(g.sv.grid_vals[MARQ_TRANSP_GRID], 0);
}

TEST_F(IntfTest, ExclusiveGridsSelectOnChangeOthersOnEveryClick) {
    g_grid[MARQ_CUT_GRID].grid_select = Count_Call;
    g_grid[TEXT_STYLE_GRID].grid_select = Count_Call;
    Grid_Click(MARQ_CUT_GRID, 1);
    // The cell is already selected, so an exclusive grid does not call its handler again and the
    // count stays at 1.
    Grid_Click(MARQ_CUT_GRID, 1);
    EXPECT_EQ(g_calls, 1);
    Grid_Click(TEXT_STYLE_GRID, 2);
    // Both clicks call the handler, 1 + 2 = 3, and the second one leaves the value at 2 instead of
    // clearing it.
    Grid_Click(TEXT_STYLE_GRID, 2);
    EXPECT_EQ(g_calls, 3);
    EXPECT_EQ(g.sv.grid_vals[TEXT_STYLE_GRID], 2);
}

TEST_F(IntfTest, AnExclusiveClickRepaintsTheOldAndTheNewCell) {
    Build([] { Add_Grid(0x13100000, Point{150, 0}, MARQ_CUT_GRID); });
    Update_All();
    // The click paints by itself: the pixels are read without an update in between. Both cells
    // must be redrawn, or the old one would stay highlighted.
    Grid_Click(MARQ_CUT_GRID, 1);
    EXPECT_EQ(Win_Pixel(outer, 150 + 5, 7), Canvas_Pixel(244 + 5, 184 + 7));
    EXPECT_EQ(Win_Pixel(outer, 150 + 40, 3), Canvas_Pixel(244 + 40 + 61, 184 + 3));
    Grid_Click(MARQ_CUT_GRID, 0);
    EXPECT_EQ(Win_Pixel(outer, 150 + 5, 7), Canvas_Pixel(244 + 5 + 61, 184 + 7));
    EXPECT_EQ(Win_Pixel(outer, 150 + 40, 3), Canvas_Pixel(244 + 40, 184 + 3));
}

TEST_F(IntfTest, CellOrdersPlaceCellsByColumnOrRow) {
    Rect r;
    Calc_Grid_Cell(TEXT_STYLE_GRID, 1, r); // top to bottom, then left to right
    EXPECT_EQ(r, (Rect{0, 30, 31, 60}));
    // The grid is two cells wide, so cell 3 is at column 3 % 2 = 1 and row 3 / 2 = 1.
    Calc_Grid_Cell(TOOL_GRID, 3, r); // left to right, then top to bottom
    EXPECT_EQ(r, (Rect{45, 43, 90, 86}));
    g_grid[MARQ_KIND_GRID].grid_order = LRBT;
    g_grid[MARQ_KIND_GRID].grid_ncells = Point{3, 2};
    Calc_Grid_Cell(MARQ_KIND_GRID, 1, r); // left to right, bottom row first
    // Cells are 31 wide and overlap by 2, a step of 29. Cell 1 is the second in the bottom row of
    // two, so both its left and its top are 29.
    EXPECT_EQ(r, (Rect{29, 29, 60, 60}));
}

TEST_F(IntfTest, TheAlphabetToolShowsInTheTextToolsCell) {
    EXPECT_EQ(Grid_Net_Visible(ALPHABET_TOOL, TOOL_GRID), TEXT_TOOL);
    // The mapping holds for the tool grid only. In other grids the same number is an ordinary cell
    // and comes back unchanged.
    EXPECT_EQ(Grid_Net_Visible(ALPHABET_TOOL, MARQ_KIND_GRID), ALPHABET_TOOL);
    g.sv.grid_vals[TOOL_GRID] = ALPHABET_TOOL;
    EXPECT_EQ(Grid_Get_State(TOOL_GRID, TEXT_TOOL), HILITE_BUTTON);
}

TEST_F(IntfTest, SlidersClampAndIgnoreTheCurrentValue) {
    g_sliders[SPRAY_RADIUS_SLIDER].thumbproc = Count_Call;
    // 500 is cut to the upper limit of 40 before it is stored and compared, so setting 40
    // afterwards is no change and makes no call.
    Slider_SetVal(SPRAY_RADIUS_SLIDER, 500);
    EXPECT_EQ(g.sv.slider_vals[SPRAY_RADIUS_SLIDER], 40);
    EXPECT_EQ(g_calls, 1);
    Slider_SetVal(SPRAY_RADIUS_SLIDER, 40);
    EXPECT_EQ(g_calls, 1);
    // With false the click steps down, here by 5 from 40 to 35.
    Slider_Click(SPRAY_RADIUS_SLIDER, false);
    EXPECT_EQ(g.sv.slider_vals[SPRAY_RADIUS_SLIDER], 35);
    Slider_Default(SPRAY_RADIUS_SLIDER);
    EXPECT_EQ(g.sv.slider_vals[SPRAY_RADIUS_SLIDER], 20);
    // 20 - 100 = -80, which is raised to the lower limit of 5.
    Slider_SetRel(SPRAY_RADIUS_SLIDER, -100);
    EXPECT_EQ(g.sv.slider_vals[SPRAY_RADIUS_SLIDER], 5);
}

TEST_F(IntfTest, TheThumbFollowsTheValueAlongTheRack) {
    a_slider_item &s = g_sliders[OPACITY_SLIDER];
    s.rack = Rect{10, 0, 114, 16}; // thumb from 10 to 100
    Slider_SetVal(OPACITY_SLIDER, 6);
    EXPECT_EQ(s.thumbpos.h, 10);
    Slider_SetVal(OPACITY_SLIDER, 100);
    EXPECT_EQ(s.thumbpos.h, 100);
    // 53 is 47 above 6, half of the 94 values up to 100. Half of the 90 pixels of travel is 45, so
    // the thumb stands at 10 + 45 = 55.
    Slider_SetVal(OPACITY_SLIDER, 53);
    EXPECT_EQ(s.thumbpos.h, 55);
}

TEST_F(IntfTest, PressesReachOneShotsAndCustomItemsFirst) {
    g_oneshots[SAVE_BUTTON].one_proc = Count_Call;
    Build([] {
        Point at{150, 4};
        Node_Add_OneShot(0x13100000, at, 0, 0, SAVE_BUTTON);
        Node_Add_Custom(0x14100000, Rect{200, 520, 300, 580}, CUSTOM_SWATCH);
        Point under{200, 520}; // a grid under the swatch never sees the press
        Node_Add_Grid(0x14200000, under, 0, 0, MARQ_CUT_GRID);
    });
    a_mousestroke s = Press_At(outer, Point{160, 10});
    EXPECT_TRUE(Intf_MouseDown(&s));
    EXPECT_EQ(g_calls, 1);
    // This point is also in cell 1 of the grid underneath. Had the press reached the grid, its
    // value would be 1.
    s = Press_At(outer, Point{240, 530});
    EXPECT_TRUE(Intf_MouseDown(&s));
    EXPECT_EQ(g.sv.grid_vals[MARQ_CUT_GRID], 0);
    s = Press_At(outer, Point{500, 300});
    EXPECT_FALSE(Intf_MouseDown(&s));
}

// A taken key adds 1 and a passed one adds 10, so the total tells which filters ran.
bool Take_Key(const a_keystroke &) {
    ++g_calls;
    return true;
}
bool Pass_Key(const a_keystroke &) {
    g_calls += 10;
    return false;
}

TEST_F(IntfTest, KeysGoToTheShownItemsInLocatorOrderUntilOneTakesThem) {
    g_grid[MARQ_CUT_GRID].basic.keyfilter = Pass_Key;
    g_grid[MARQ_TRANSP_GRID].basic.keyfilter = Take_Key;
    g_grid[MARQ_KIND_GRID].basic.keyfilter = Take_Key;
    Build([] {
        // Added out of locator order on purpose. The filter at 0x13100000 passes the key (10), the
        // one at 0x13200000 takes it (1), and the one at 0x14100000 is not asked. Asking in the
        // order of adding would give 1, and asking all three would give 12.
        Add_Grid(0x13200000, Point{300, 0}, MARQ_TRANSP_GRID);
        Add_Grid(0x13100000, Point{150, 0}, MARQ_CUT_GRID);
        Add_Grid(0x14100000, Point{150, 520}, MARQ_KIND_GRID);
    });
    a_keystroke k;
    EXPECT_TRUE(Intf_KeyDown(&k));
    EXPECT_EQ(g_calls, 11);
    g_grid[ERASER_FIXED_GRID].basic.keyfilter = Take_Key; // not shown
    // With nothing in the strips no filter is asked, so the key is reported as not taken.
    Build([] {});
    EXPECT_FALSE(Intf_KeyDown(&k));
}

TEST_F(IntfTest, ItemsShareTheirPicture) {
    Build([] {
        Add_Grid(0x13100000, Point{150, 0}, MARQ_CUT_GRID);
        Add_Grid(0x13200000, Point{250, 0}, MARQ_TRANSP_GRID);
        Add_Grid(0x14100000, Point{150, 520}, TOOL_GRID);
    });
    a_pixt *shared = g_grid[MARQ_CUT_GRID].basic.src_pixtptr;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(g_grid[MARQ_TRANSP_GRID].basic.src_pixtptr, shared);
    EXPECT_NE(g_grid[TOOL_GRID].basic.src_pixtptr, shared);
    EXPECT_EQ(shared->id, ITEM_PIXT);
    // Once no shown item uses it, the picture is released.
    Build([] { Add_Grid(0x14100000, Point{150, 520}, TOOL_GRID); });
    // The record can still be read after the release: its id and bits are cleared while the
    // pointer to it stays usable.
    EXPECT_EQ(shared->id, 0);
    EXPECT_EQ(shared->bits, nullptr);
}

TEST_F(IntfTest, InvalidatingAParentInvalidatesItsNodes) {
    Build([] { Add_Grid(0x14100000, Point{300, 520}, MARQ_CUT_GRID); });
    Update_All();
    Node_Inval(BOTTOM);
    EXPECT_EQ(Pending(outer), BOTTOM_RECT);
    // Clears the strip's area, so the next check sees the rectangle of the grid alone.
    Update_All();
    Grid_Inval(MARQ_CUT_GRID);
    EXPECT_EQ(Pending(outer), (Rect{300, 520, 360, 551}));
}

} // namespace
} // namespace morvel::test
