// The item browser on the started frame with the built packs: its layout by bar, choosing by
// pointer, turning pages by arrows and keys, and what it refuses.
#include "app/FrameFixture.h"
#include "graphics/SysPix.h"
#include "paint/KivoDoc.h"
#include "panels/KivoBar.h"
#include "panels/KivoBrow.h"
#include "panels/KivoDelt.h"
#include "resources/KivoAdd.h"
#include "resources/SysPixt.h"

#include <gtest/gtest.h>

#include <string>

using namespace morvel;
using namespace morvel_test;

namespace {

// The browser is 640 x 480, centred on the 800 x 600 screen.
constexpr int16_t WIN_LEFT = 80, WIN_TOP = 60;
constexpr int16_t CANCEL = 2, PREV = 3, PAGE = 4, NEXT = 5;

void Press(Point local) {
    g_headless_display.Push(
        Mouse(HOST_MOUSE_DOWN, int16_t(WIN_LEFT + local.h), int16_t(WIN_TOP + local.v)));
}

Point Part_Centre(int16_t partix) {
    Rect src, dst;
    Browser_Get_Info(partix, src, dst);
    return Point{int16_t((dst.left + dst.right) / 2), int16_t((dst.top + dst.bottom) / 2)};
}

// The centre of cell (column, row) of the page.
Point Cell_Centre(int16_t column, int16_t row) {
    const a_browser_rec &b = *g_browser;
    return Point{int16_t(b.bb_cells.left + column * b.cellsize.h + b.cellsize.h / 2),
                 int16_t(b.bb_cells.top + row * b.cellsize.v + b.cellsize.v / 2)};
}

uint8_t Screen_At(Point local) {
    return PixMap_Row(g_screen, int16_t(WIN_TOP + local.v))[WIN_LEFT + local.h];
}

std::vector<uint8_t> Screen_Pixels(const Rect &r) {
    std::vector<uint8_t> out;
    for (int16_t y = r.top; y < r.bottom; ++y)
        for (int16_t x = r.left; x < r.right; ++x) out.push_back(Screen_At(Point{x, y}));
    return out;
}

// Whether the window shows r as PIXT 188 has it at (from.h, from.v).
bool Shows_Picture(const Rect &r, Point from) {
    a_pixt image;
    UseResFile(g_startup_resfile);
    EXPECT_TRUE(Pixt_Load(188, image));
    EXPECT_TRUE(Pixt_Lock(image));
    bool same = true;
    for (int16_t y = 0; y < Rect_Height(r) && same; ++y)
        for (int16_t x = 0; x < Rect_Width(r) && same; ++x)
            same = Screen_At(Point{int16_t(r.left + x), int16_t(r.top + y)}) ==
                   PixMap_Row(image.pixmap, int16_t(from.v + y))[from.h + x];
    Pixt_Unlock(image);
    Pixt_Unload(image);
    return same;
}

class BrowserTest : public RunningFrameTest {
protected:
    void SetUp() override {
        RunningFrameTest::SetUp();
        AddOn_Init();
        AddOn_LoadBasic(a_pack_folders{std::string(MORVEL_BUILD_DIR) + "/data", ""}, false);
        Bar_Init();
        g_doc.doc_bounds = Rect{0, 0, 200, 150};
        ASSERT_TRUE(Canvas_Selected(0, 0));
        Doc_New2();
        SV_Set_Enum(SV_CURR_BAR, STAMP_BAR);
        SV_Finish();
        Start_Steps();
    }
    void TearDown() override {
        g_headless_display.drained = nullptr;
        if (g_doc.doc_open) Doc_Dispose();
        RunningFrameTest::TearDown();
    }
};

// Cells by bar: fixed sizes in whole rows of the area left between the top and bottom bands.
TEST_F(BrowserTest, CellsAreLaidOutByBar) {
    struct a_case {
        a_bar bar;
        Point cellsize, celln;
        Rect cells;
    };
    const a_case cases[] = {
        {STAMP_BAR, {50, 50}, {12, 7}, {3, 34, 604, 385}},
        {GRADIENT_BAR, {50, 50}, {12, 7}, {3, 34, 604, 385}},
        {BORDER_BAR, {100, 50}, {6, 7}, {3, 34, 604, 385}},
        {PATTERN_BAR, {75, 75}, {8, 4}, {3, 34, 604, 335}},
        {FONT_BAR, {200, 25}, {3, 14}, {3, 34, 604, 385}},
    };
    for (const a_case &c : cases) {
        g.dv.curr_bar = c.bar;
        a_browser_rec rec;
        Browser_Layout(rec, 0);
        EXPECT_EQ(rec.cellsize, c.cellsize) << int(c.bar);
        EXPECT_EQ(rec.celln, c.celln) << int(c.bar);
        EXPECT_EQ(rec.celltotn, c.celln.h * c.celln.v) << int(c.bar);
        EXPECT_EQ(rec.bb_cells, c.cells) << int(c.bar);
        EXPECT_EQ(rec.first_id, 1);
        EXPECT_EQ(rec.last_id, gs.bard[c.bar].last_id);
    }
    // Opening on an item shows its page; item 0 (the custom stamp) the first page.
    g.dv.curr_bar = STAMP_BAR;
    for (auto [chosen, shown] : {std::pair{0, 1}, {1, 1}, {84, 1}, {85, 85}, {200, 169}}) {
        a_browser_rec rec;
        Browser_Layout(rec, int16_t(chosen));
        EXPECT_EQ(rec.display_id, shown) << chosen;
    }
}

// A click on a cell chooses its item; the stamp bar takes it through the index button's action.
TEST_F(BrowserTest, AClickOnACellChoosesItsItem) {
    ASSERT_GT(gs.bard[STAMP_BAR].last_id, 200);
    Then([] { Press(Cell_Centre(2, 1)); });
    int16_t chosen = 0;
    ASSERT_TRUE(Browser_Choose(chosen));
    EXPECT_EQ(chosen, 15);
    EXPECT_EQ(g_browser, nullptr);

    Start_Steps();
    Then([] { Press(Part_Centre(NEXT)); });
    Then([] { Press(Cell_Centre(0, 0)); });
    Ask_Stamp_Category();
    EXPECT_EQ(g.sv.bar_selection[STAMP_BAR], 85);
    // Cancel keeps the choice.
    Start_Steps();
    Then([] { Press(Part_Centre(CANCEL)); });
    chosen = 40;
    EXPECT_FALSE(Browser_Choose(chosen));
    EXPECT_EQ(chosen, 40);
}

// The arrows and their keys turn the pages, wrapping round at both ends; Home and End go to the
// first and last page; the cells show the page's items, framed, and the number the page.
TEST_F(BrowserTest, ArrowsAndKeysTurnThePages) {
    int16_t last = gs.bard[STAMP_BAR].last_id;
    int16_t last_page = int16_t(last - (last - 1) % 84);
    std::vector<int16_t> shown;
    auto then_look = [&](std::function<void()> act) {
        Then([&shown, act] {
            shown.push_back(g_browser->display_id);
            act();
        });
    };
    const Rect page_box{293, 414, 343, 464};
    std::vector<uint8_t> first_number, last_number;
    bool first_number_drawn = false;
    then_look([&] {
        first_number = Screen_Pixels(page_box);
        first_number_drawn = !Shows_Picture(page_box, Point{293, 414});
        Push(Key(VK_NEXT));
    });
    then_look([] { Press(Part_Centre(NEXT)); });
    then_look([] { Push(Key(VK_HOME)); });
    then_look([] { Push(Key(VK_LEFT)); }); // from the first page to the last
    then_look([&] {
        // The last page is partly filled: the cells past the last item stay empty.
        int16_t past = int16_t(last - last_page + 1);
        Point empty = Cell_Centre(int16_t(past % 12), int16_t(past / 12));
        EXPECT_TRUE(Shows_Picture(
            Rect{empty.h, empty.v, int16_t(empty.h + 5), int16_t(empty.v + 5)}, empty));
        // A click there is refused and the browser stays.
        Press(empty);
    });
    then_look([] { Push(Key(VK_RIGHT)); }); // from the last page to the first
    then_look([] {
        // A bracket comes as its key and its character: one page.
        Push(Key(VK_OEM_6));
        Push(Typed(']'));
    });
    then_look([] { Push(Typed('[')); });
    then_look([] { Push(Typed('}')); });
    then_look([] { Push(Typed('{')); });
    then_look([] { Push(Key(VK_END)); });
    then_look([&] {
        last_number = Screen_Pixels(page_box);
        Press(Part_Centre(PAGE));
    });
    then_look([] { Push(Key(VK_ESCAPE)); });
    int16_t chosen = 0;
    EXPECT_FALSE(Browser_Choose(chosen));
    const std::vector<int16_t> expected = {1,  85, 169,       1, last_page, last_page, 1,
                                           85, 1,  last_page, 1, last_page, last_page};
    EXPECT_EQ(shown, expected);
    // The page number is written on the box, and changes with the page.
    EXPECT_TRUE(first_number_drawn);
    EXPECT_NE(first_number, last_number);
}

// Items that fit on one page hide the arrows and the page number: the page keys change nothing,
// and a click where an arrow would be is refused.
TEST_F(BrowserTest, OnePageHidesTheArrows) {
    g.dv.curr_bar = GRADIENT_BAR;
    ASSERT_LE(gs.bard[GRADIENT_BAR].last_id, 84);
    ASSERT_GT(gs.bard[GRADIENT_BAR].last_id, 1);
    bool arrows_hidden = false;
    int16_t shown = 0;
    Then([&] {
        Rect src, dst;
        arrows_hidden = Browser_Get_Info(PREV, src, dst) == HIDDEN_BUTTON &&
                        Browser_Get_Info(NEXT, src, dst) == HIDDEN_BUTTON &&
                        Browser_Get_Info(PAGE, src, dst) == HIDDEN_BUTTON &&
                        Shows_Picture(dst, Point{dst.left, dst.top});
        Push(Key(VK_NEXT));
        Push(Key(VK_END));
        Press(Point{40, 440}); // where the previous arrow would be
    });
    Then([&] {
        shown = g_browser->display_id;
        Press(Cell_Centre(4, 0));
    });
    int16_t chosen = 1;
    ASSERT_TRUE(Browser_Choose(chosen));
    EXPECT_TRUE(arrows_hidden);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(chosen, 5);
}

} // namespace
