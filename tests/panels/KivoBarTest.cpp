// The item bars: cell layout, pages, choosing by pointer, keys and typed numbers, the records of
// choices and their replay, the selection frame.
#include "PanelFixture.h"

#include "history/KivoHist.h"
#include "panels/KivoBar.h"
#include "panels/KivoDelt.h"
#include "panels/KivoStus.h"

#include <vector>

namespace morvel::test {
namespace {

// The bar area of the 800 x 600 layout: 515 x 59.
constexpr Rect BAR_AREA{269, 518, 784, 577};

// What a bar's layout should come to in an area of the given width, 59 high. Each Point holds the
// horizontal value first: columns then rows, width then height.
struct a_desc_case {
    a_bar bar;
    int16_t width;
    Point ncells, cell, indent;
};

TEST(BarLayoutTest, CellsFillTheBarArea) {
    // For the palette, 52 cells of 9 take 468 of the 515 pixels and half the remaining 47 gives
    // the indent of 23; 5 rows of 11 leave 4, hence 2. The alphabet fits 26 columns at 573, while
    // one pixel less drops it to 13 columns of doubled width.
    const a_desc_case cases[] = {
        {PALETTE_BAR, 515, {52, 5}, {9, 11}, {23, 2}},
        {STAMP_BAR, 515, {9, 1}, {55, 55}, {0, 0}},   // 51 x 53 grown into the space left
        {BORDER_BAR, 515, {4, 1}, {126, 55}, {0, 0}}, // 125 x 53
        {ALPHABET_BAR, 573, {26, 2}, {21, 28}, {0, 0}},
        {ALPHABET_BAR, 572, {13, 2}, {42, 28}, {6, 0}},
    };
    for (const a_desc_case &c : cases) {
        // The calculation overwrites the descriptors of the bars in gs, which other tests use too.
        // The checks are EXPECTs so that a failure still reaches the copy back, and d refers into
        // gs.bard, so it is read before that copy.
        a_bar_row_desc saved[NBARS];
        std::copy(std::begin(gs.bard), std::end(gs.bard), saved);
        Bar_Calc_All_Desc(Rect{0, 0, c.width, 59});
        const a_bar_row_desc &d = gs.bard[c.bar];
        EXPECT_EQ((Point{d.ncells_h, d.ncells_v}), c.ncells) << int(c.bar) << " " << c.width;
        EXPECT_EQ((Point{d.cell_h, d.cell_v}), c.cell) << int(c.bar) << " " << c.width;
        EXPECT_EQ(d.cell_indent, c.indent) << int(c.bar) << " " << c.width;
        EXPECT_EQ(d.ncells_tot, c.ncells.h * c.ncells.v);
        std::copy(std::begin(saved), std::end(saved), gs.bard);
    }
}

class BarTest : public PanelTest {
protected:
    // Offset in the record stream where the test's own records begin.
    uint16_t start = 0;

    void SetUp() override {
        PanelTest::SetUp();
        if (HasFatalFailure()) return;
        // Set before Bar_Init so that the bars are set up with this count.
        merged_grad.ngrads = 40; // five pages of nine, the last one of four
        Bar_Init();
        New_White(96, 64);
        SV_Set_Enum(SV_TOOL_SELECTION, BRUSH_TOOL);
        SV_Finish();
        Update_All();
        // Comes last, so that records made while setting up don't count and a test starts with the
        // windows already repainted.
        Mark();
    }

    void Mark() { start = uint16_t(g_stream.high.raw_ptr - g_stream.buf); }
    // Everything recorded since Mark, as plain numbers. The braces hold two pointers, which can't
    // become ints, so the vector is built from the range between them.
    std::vector<int> Recorded() const { return {g_stream.buf + start, g_stream.high.raw_ptr}; }

    // Looks up the current bar at each call, so after a switch it gives the new bar's descriptor.
    static a_bar_row_desc &Desc() { return gs.bard[g.dv.curr_bar]; }
    static int16_t Chosen() { return g.sv.bar_selection[g.dv.curr_bar]; }

    // Sends a key through the interface and finishes the pending value changes, so a test can read
    // the outcome at once. Keys without a character, such as Home (36) or Return (13), come with
    // charcode 0. The result tells whether the interface took the key.
    static bool Key(uint8_t charcode, uint8_t virtcode = 0, bool shift = false) {
        a_keystroke k;
        k.charcode = charcode;
        k.virtcode = virtcode;
        k.shiftkey = shift;
        bool taken = Intf_KeyDown(&k);
        SV_Finish();
        return taken;
    }

    static void Type(const char *s) {
        for (; *s; ++s) Key(uint8_t(*s));
    }

    static void Show_Gradients() {
        SV_Set_Enum(SV_CURR_BAR, GRADIENT_BAR);
        SV_Finish();
    }

    // A point in the cell of an item, dh and dv from its top-left corner. The item must have a
    // cell in the current bar.
    static Point Cell_Point(int16_t id, int16_t dh = 0, int16_t dv = 0) {
        int16_t cx, cy;
        EXPECT_TRUE(Bar_IDToCell(id, cx, cy));
        Rect r;
        Bar_CellToRect(cx, cy, r);
        return Point{int16_t(r.left + dh), int16_t(r.top + dv)};
    }
};

TEST_F(BarTest, TheBarStandsWhereTheLayoutPutsItsCells) {
    a_window *w;
    Rect b;
    ASSERT_TRUE(Custom_Get_Info(CUSTOM_BAR, w, b));
    EXPECT_EQ(b, BAR_AREA);
    Rect r;
    // Column 3 starts at 292 + 3 * 9 = 319 and row 1 at 520 + 11 = 531.
    Bar_CellToRect(3, 1, r); // palette: 9 x 11 cells from (269 + 23, 518 + 2)
    EXPECT_EQ(r, (Rect{319, 531, 328, 542}));
    int16_t id;
    // Items run along the rows, and colours count from 0: 1 * 52 + 3 = 55. Cell (51, 4) would be
    // 259, past the last colour.
    EXPECT_TRUE(Bar_CellToID(3, 1, id));
    EXPECT_EQ(id, 55);
    EXPECT_FALSE(Bar_CellToID(51, 4, id)); // 256 colours in 260 cells
}

TEST_F(BarTest, APointInTheGapBetweenCellsGoesToTheEarlierCell) {
    Show_Gradients(); // cells of 55 x 55 two pixels apart
    int16_t id = 0;
    // Offsets 55 and 56 are the gap and still belong to cell 2; offset 57 is the first pixel of
    // cell 3.
    Point gap = Cell_Point(2, 55, 10); // the first pixel of the gap after cell 2
    ASSERT_TRUE(Is_Mouse_In_Element(gap, id));
    EXPECT_EQ(id, 2);
    gap.h = int16_t(gap.h + 1);
    ASSERT_TRUE(Is_Mouse_In_Element(gap, id));
    EXPECT_EQ(id, 2);
    gap.h = int16_t(gap.h + 1);
    ASSERT_TRUE(Is_Mouse_In_Element(gap, id));
    EXPECT_EQ(id, 3);
}

TEST_F(BarTest, ChoicesBeyondTheEndsStopThereWithoutWrapping) {
    Key(0, 36); // Home
    EXPECT_EQ(Chosen(), 0);
    Key(0, 37, true); // shifted left at the first colour
    EXPECT_EQ(Chosen(), 0);
    Key('}');
    EXPECT_EQ(Chosen(), 255);
    Key(0, 39, true);
    EXPECT_EQ(Chosen(), 255);
    // Too large a typed number is brought down to the last colour on Return, just as -5 is brought
    // up to 0 below.
    Type("900");
    Key(0, 13);
    EXPECT_EQ(Chosen(), 255);
    Bar_JumpToID(true, PALETTE_BAR, -5);
    EXPECT_EQ(Chosen(), 0);
}

TEST_F(BarTest, ATypedNumberChoosesOnReturnAndStopsGrowingAt3000) {
    Show_Gradients();
    Type("1");
    Type("7");
    EXPECT_EQ(g_jump.id, 17);
    EXPECT_EQ(Chosen(), 1) << "nothing is chosen before Return";
    Key(0, 13);
    EXPECT_EQ(Chosen(), 17);
    EXPECT_EQ(g_jump.ndigits, 0);
    // The digits build 3, 30, 300 and 3000; the final 5 would make 30005 and is dropped, leaving
    // four digits. The number is not held to the 40 gradients while it is being typed.
    Type("30005");
    EXPECT_EQ(g_jump.id, 3000);
    EXPECT_EQ(g_jump.ndigits, 4);
    // Each Backspace divides by ten, 3000 to 300, and three more empty the number.
    Key(8); // Backspace
    EXPECT_EQ(g_jump.id, 300);
    Key(8), Key(8), Key(8);
    EXPECT_EQ(g_jump.ndigits, 0);
    EXPECT_TRUE(Key(8)) << "refused, yet taken";
    EXPECT_FALSE(Key(0, 13)) << "Return without digits is left to others";
}

TEST_F(BarTest, ThePreviousPageOfTheFirstIsTheLastAndKeepsTheCell) {
    Show_Gradients();
    Bar_JumpToID(true, GRADIENT_BAR, 7); // cell 6 of page 1
    // The page before the first starts at 37. Cell 6 would be item 43, so the choice stops at 40,
    // which is cell 3. That cell is what the next turns carry on: item 4 on page 1, then 13 on
    // page 2.
    Bar_JumpToPrevRow();
    EXPECT_EQ(Desc().rowstart_id, 37);
    EXPECT_EQ(Chosen(), 40) << "the last page has only four";
    Bar_JumpToNextRow();
    EXPECT_EQ(Desc().rowstart_id, 1);
    EXPECT_EQ(Chosen(), 4);
    Bar_JumpToNextRow();
    EXPECT_EQ(Desc().rowstart_id, 10);
    EXPECT_EQ(Chosen(), 13);
    EXPECT_EQ(Bar_CalcSequence(), 2);
}

TEST_F(BarTest, PageKeysPressThePageButtonsOrStepARowOfCells) {
    Show_Gradients();
    Bar_JumpToID(true, GRADIENT_BAR, 3);
    // Checks that the next-page button is present in this layout before its key is tried.
    ASSERT_NE(g_oneshots[BAR_NEXT_BUTTON].basic.nodex, 0);
    EXPECT_TRUE(Key(']'));
    EXPECT_EQ(Desc().rowstart_id, 10);
    EXPECT_EQ(Chosen(), 12);
    EXPECT_TRUE(Key(0, 38, true)); // shifted Up: the page before
    EXPECT_EQ(Chosen(), 3);
    // The palette has one page of five rows: a page key steps one row of 52 colours.
    SV_Set_Enum(SV_CURR_BAR, PALETTE_BAR);
    SV_Finish();
    Bar_JumpToID(true, PALETTE_BAR, 7);
    EXPECT_TRUE(Key(0, 34));
    EXPECT_EQ(Chosen(), 59);
    EXPECT_TRUE(Key('['));
    EXPECT_EQ(Chosen(), 7);
}

TEST_F(BarTest, LettersAreChosenByTheirKeysOnASingleLetterSheet) {
    a_msheet_table &letters = merged_stam[ALPHABET_STAMPSET];
    // Entry 0 is a filler, as sheets count from 1.
    letters.sheets.assign(2, a_msheet{});
    letters.nsheets = 1;
    letters.total = 80;
    // Run again so that the alphabet bar takes up the letters just installed.
    Bar_Init();
    SV_Set_Enum(SV_TOOL_SELECTION, TEXT_TOOL); // letters at this level
    SV_Finish();
    ASSERT_EQ(g.dv.curr_bar, ALPHABET_BAR);
    EXPECT_TRUE(Key('b'));
    // Letters count from 1, so b is item 2.
    EXPECT_EQ(Chosen(), 2);
    EXPECT_TRUE(Key('?'));
    EXPECT_EQ(Chosen(), 63);
    EXPECT_TRUE(Key('a')) << "a bar shortcut, taken before it could pick a letter";
    EXPECT_EQ(Chosen(), 63);
    EXPECT_FALSE(Key('#'));
    // With more than one sheet the same key is no longer taken as a letter.
    letters.nsheets = 2;
    EXPECT_FALSE(Key('b'));
    EXPECT_EQ(Chosen(), 63);
}

TEST_F(BarTest, ChoosingTheChosenItemAgainRecordsAndRepaintsNothing) {
    // Leaves a number half typed, to show that the jump to colour 0, already chosen, drops it.
    Type("5");
    Bar_JumpToID(true, PALETTE_BAR, 0);
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(Next_Update_Window(), nullptr);
    EXPECT_EQ(g_jump.ndigits, 0) << "only the typed number is forgotten";
}

TEST_F(BarTest, APressWithTheOptionKeyRecordsNoReset) {
    a_window *w;
    Rect b;
    ASSERT_TRUE(Custom_Get_Info(CUSTOM_BAR, w, b));
    a_mousestroke s = Press_At(w, Cell_Point(9, 1, 1));
    s.optionkey = true;
    EXPECT_TRUE(Intf_MouseDown(&s));
    // The operation stands at both ends of its record, with the bar and item 9 between. Comparing
    // everything since Mark would also catch a second record.
    EXPECT_EQ(Recorded(), (std::vector<int>{OP_JUMP_BAR, 0, PALETTE_BAR, 0, 9, OP_JUMP_BAR}));
}

TEST_F(BarTest, ShortcutsSwitchThroughTheTagGridOrAreRefused) {
    // The key counts as taken although the switch is refused and nothing is recorded.
    EXPECT_TRUE(Key('s')); // the brush shows colours and gradients only
    EXPECT_EQ(g.dv.curr_bar, PALETTE_BAR);
    EXPECT_TRUE(Recorded().empty());
    EXPECT_TRUE(Key('G'));
    EXPECT_EQ(g.dv.curr_bar, GRADIENT_BAR);
    EXPECT_EQ(g.sv.grid_vals[TAGS1_GRID], 0);
    EXPECT_EQ(Recorded(), (std::vector<int>{OP_INTF_ICONGRID, TAGS1_GRID, 0, OP_INTF_ICONGRID}));
}

TEST_F(BarTest, ReplayedStampsFindTheirSheetOrChangeNothing) {
    SV_Set_Enum(SV_TOOL_SELECTION, SPRAY_TOOL); // the spray shows stamps and colours
    SV_Finish();
    gs.controller = STEALTH;
    // Starts from 1 so that the move to item 0 can be seen.
    g.sv.bar_selection[STAMP_BAR] = 1;
    Bar_JumpToSheet(false, STAMP_BAR, 0, 0); // the custom stamp's pseudo-sheet
    EXPECT_EQ(g.sv.bar_selection[STAMP_BAR], 0);
    EXPECT_EQ(g.dv.curr_bar, STAMP_BAR);
    SV_Set_Enum(SV_CURR_BAR, PALETTE_BAR);
    // The missing sheet leaves the stamp choice at 0.
    Bar_JumpToSheet(false, STAMP_BAR, 555, 3); // no such sheet installed
    EXPECT_EQ(g.dv.curr_bar, STAMP_BAR);
    EXPECT_EQ(g.sv.bar_selection[STAMP_BAR], 0);
    gs.controller = HUMAN;
    // Unlike -5, which is brought into range, the not-found id is treated as an internal error.
    EXPECT_INTERNAL_ERROR(Bar_JumpToID(false, STAMP_BAR, BAR_NOT_FOUND));
}

TEST_F(BarTest, TheStartingStampIsTheFirstSheetOfTheCategoryThatNamesOne) {
    // The table is shared, so it is copied first and put back at the end.
    a_msheet_table &stamps = merged_stam[STAMP_STAMPSET];
    a_msheet_table saved = stamps;
    stamps.sheets.assign(4, a_msheet{});
    stamps.nsheets = 3;
    stamps.sheets[1] = a_msheet{STAMP_STAMPSET, 2, 0, {}, {}, 0, 5, 0, 1};
    stamps.sheets[2] = a_msheet{STAMP_STAMPSET, 4, 0, {}, {}, 0, 0, 0, 21};
    stamps.sheets[3] = a_msheet{STAMP_STAMPSET, 4, 0, {}, {}, 0, 3, 0, 41};
    // A sheet's named stamp counts from 1 within the sheet. Category 2 gives 1 + 5 - 1 = 5. In
    // category 4 the sheet starting at 21 names none, so the next one gives 41 + 3 - 1 = 43.
    // Category 9 has no sheet and falls back to stamp 1.
    EXPECT_EQ(Calc_Starting_Stamp(2), 5);
    EXPECT_EQ(Calc_Starting_Stamp(4), 43);
    EXPECT_EQ(Calc_Starting_Stamp(9), 1);
    stamps = saved;
}

TEST_F(BarTest, TheSelectionFrameMovesWithTheChoice) {
    Update_All();
    a_window *w;
    Rect b;
    ASSERT_TRUE(Custom_Get_Info(CUSTOM_BAR, w, b));
    Point at = Cell_Point(0);
    EXPECT_EQ(Win_Pixel(w, at.h, at.v), MiscColors[PALX_BAR_FRAME]);
    EXPECT_EQ(Win_Pixel(w, at.h + 1, at.v + 1), MiscColors[PALX_DEAD]);
    // No repaint is asked for afterwards: the jump itself restores the old cell and draws the new
    // frame.
    Bar_JumpToID(true, PALETTE_BAR, 60);
    EXPECT_EQ(Win_Pixel(w, at.h, at.v), 0) << "colour 0 painted back over its frame";
    Point now = Cell_Point(60);
    EXPECT_EQ(Win_Pixel(w, now.h, now.v), MiscColors[PALX_BAR_FRAME]);
    // Four pixels in is past the frame, where the cell shows its own colour, whose value is the
    // item number.
    EXPECT_EQ(Win_Pixel(w, now.h + 4, now.v + 4), 60);
}

} // namespace
} // namespace morvel::test
