// The menu bar of the running frame: what each level's bar holds, which items are enabled in
// each state, pulling a menu down with the pointer and the accelerators.
#include "FrameFixture.h"

#include "app/KivoDisp.h"
#include "app/KivoMenu.h"
#include "app/SysLoop.h"
#include "app/SysMenu.h"
#include "graphics/SysPix.h"
#include "paint/KivoDoc.h"
#include "panels/KivoDelt.h"
#include "panels/KivoIntf.h"

#include <algorithm>

using namespace morvel;
using namespace morvel_test;

namespace {

class MenuTest : public RunningFrameTest {
protected:
    void SetUp() override {
        RunningFrameTest::SetUp();
        if (HasFatalFailure()) return;
        gs.pref.menu_option = true;
        Open_Painting();
    }
    void TearDown() override {
        if (g_doc.doc_open) Doc_Dispose();
        gs.mytask = true;
        RunningFrameTest::TearDown();
    }
    static void Open_Painting() {
        g_doc.doc_bounds = Rect{0, 0, 200, 150};
        ASSERT_TRUE(Canvas_Selected(0, 0));
        Doc_New2();
        SV_Set_Virtual(SV_CONFIG_ALL);
        SV_Finish();
    }
    static Point Centre(const Rect &r) {
        return Point{int16_t((r.left + r.right) / 2), int16_t((r.top + r.bottom) / 2)};
    }
    static Point Title(int16_t menu) {
        Rect r;
        EXPECT_TRUE(Menu_Title_Rect(menu, r));
        return Centre(r);
    }
    static Point Item(int16_t menu, int16_t item) {
        Rect r;
        EXPECT_TRUE(Menu_Item_Rect(menu, item, r));
        return Centre(r);
    }
    // A press on the bar as the loop delivers it, with the rest of the gesture queued.
    static void Press_On_Bar(Point at, const std::vector<a_host_event> &then) {
        for (const a_host_event &e : then) Push(e);
        NormProc(Mouse(HOST_MOUSE_DOWN, at.h, at.v));
    }
};

TEST_F(MenuTest, EachLevelLoadsItsBarFromTheResources) {
    ASSERT_TRUE(Menubar_Shown());
    const std::vector<a_menu> &full = Menus_Loaded();
    ASSERT_EQ(full.size(), 3u);
    EXPECT_EQ(full[0].id, 200);
    EXPECT_EQ(full[1].title, "File");
    ASSERT_EQ(full[1].items.size(), 11u);
    EXPECT_EQ(full[1].items[4].text, "Save");
    EXPECT_EQ(full[1].items[4].key, 'S');
    EXPECT_TRUE(full[1].items[2].separator);
    EXPECT_EQ(full[2].items[2].text, "Cut");
    Menus_Load(128, 0);
    ASSERT_EQ(Menus_Loaded().size(), 1u);
    EXPECT_EQ(Menus_Loaded()[0].id, 700);
    // A menu cut short is refused.
    std::vector<uint8_t> menu{4, 'F', 'i', 'l', 'e', 2, 0, 0, 0, 3, 'N', 'e', 'w', 1, 0, 0};
    a_menu m;
    EXPECT_TRUE(Parse_Menu(menu, m));
    menu.pop_back();
    EXPECT_FALSE(Parse_Menu(menu, m));
    std::vector<int16_t> ids;
    EXPECT_FALSE(Parse_Menubar(std::vector<uint8_t>{2, 0, 200, 0}, ids));
}

TEST_F(MenuTest, ItemsAreEnabledByTheProgramsState) {
    struct a_case {
        const char *what;
        bool active, doc, print;
        std::vector<int16_t> file_on, edit_on; // enabled items; 0: the menu itself
    } cases[] = {
        {"a painting, printing offered",
         true,
         true,
         true,
         {0, 1, 2, 4, 5, 6, 8, 9, 11},
         {0, 1, 3, 4, 5}},
        {"a painting, no printing", true, true, false, {0, 1, 2, 4, 5, 6, 8, 11}, {0, 1, 3, 4, 5}},
        {"no painting", true, false, true, {0, 1, 2, 11}, {}},
        {"in the background", false, true, true, {}, {0, 1, 3, 4, 5}},
    };
    for (const a_case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.doc && g_doc.doc_open) Doc_Dispose();
        gs.mytask = c.active;
        gs.pref.print_option = c.print;
        Menus_Update();
        for (int16_t item : {0, 1, 2, 4, 5, 6, 8, 9, 11})
            EXPECT_EQ(Menu_Is_Enabled(300, item),
                      std::count(c.file_on.begin(), c.file_on.end(), item) == 1)
                << "file item " << item;
        for (int16_t item : {0, 1, 3, 4, 5})
            EXPECT_EQ(Menu_Is_Enabled(400, item),
                      std::count(c.edit_on.begin(), c.edit_on.end(), item) == 1)
                << "edit item " << item;
    }
}

TEST_F(MenuTest, AMenuPulledDownChoosesTheItemReleasedOn) {
    Point close = Item(300, 4);
    Press_On_Bar(Title(300), {Mouse(HOST_MOUSE_MOVE, close.h, close.v),
                              Mouse(HOST_MOUSE_UP, close.h, close.v)});
    EXPECT_FALSE(g_doc.doc_open); // File > Close
}

TEST_F(MenuTest, AClickOnATitleLeavesTheMenuDownUntilTheNextPress) {
    Point title = Title(300), close = Item(300, 4), away{600, 400};
    // Clicked open, then a press elsewhere closes it, chooses nothing and leaves the screen as
    // it was.
    Deliver_Updates();
    std::vector<uint8_t> before(g_screen.baseAddr, g_screen.baseAddr + PixMap_BlockSize(g_screen));
    Press_On_Bar(title,
                 {Mouse(HOST_MOUSE_UP, title.h, title.v), Mouse(HOST_MOUSE_DOWN, away.h, away.v),
                  Mouse(HOST_MOUSE_UP, away.h, away.v)});
    EXPECT_TRUE(g_doc.doc_open);
    Deliver_Updates();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), g_screen.baseAddr));
    // Clicked open, then the item clicked.
    Press_On_Bar(title,
                 {Mouse(HOST_MOUSE_UP, title.h, title.v), Mouse(HOST_MOUSE_DOWN, close.h, close.v),
                  Mouse(HOST_MOUSE_UP, close.h, close.v)});
    EXPECT_FALSE(g_doc.doc_open);
}

// Without the menu preference the bar, placed when it is loaded as at start-up, draws nothing
// over the panels.
TEST_F(MenuTest, AHiddenBarLeavesTheScreenAlone) {
    gs.pref.menu_option = false;
    SV_Set_Virtual(SV_CONFIG_ALL);
    SV_Finish();
    ASSERT_FALSE(Menubar_Shown());
    Deliver_Updates();
    Node_Paint();
    std::vector<uint8_t> before(g_screen.baseAddr, g_screen.baseAddr + PixMap_BlockSize(g_screen));
    Menus_Stop();
    Menus_Load(gs.menu_base, gs.pref.language_offset);
    Deliver_Updates();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), g_screen.baseAddr));
}

// A language's variant of a menu (its id + the language) is the menu itself.
TEST_F(MenuTest, VariantsOfAMenuDispatchAsTheMenu) {
    const std::pair<int16_t, int16_t> ids[] = {{128, 128}, {199, 199}, {200, 200}, {301, 300},
                                               {399, 300}, {405, 400}, {719, 700}};
    for (auto [id, net] : ids) EXPECT_EQ(Net_Menu(id), net) << id;
    DoMenuEvent(307, 4, false); // Close, from a variant of the file menu
    EXPECT_FALSE(g_doc.doc_open);
}

TEST_F(MenuTest, DisabledItemsAndKeysChooseNothing) {
    gs.pref.print_option = false;
    Menus_Update();
    int16_t menu = 0, item = 0;
    EXPECT_FALSE(Menu_Key('P', menu, item)); // Print without printing
    ASSERT_TRUE(Menu_Key('S', menu, item));
    EXPECT_EQ(menu, 300);
    EXPECT_EQ(item, 5);
    EXPECT_FALSE(Menu_Key('K', menu, item)); // no item has it
    Point print = Item(300, 9);
    Press_On_Bar(Title(300), {Mouse(HOST_MOUSE_MOVE, print.h, print.v),
                              Mouse(HOST_MOUSE_UP, print.h, print.v)});
    EXPECT_TRUE(g_doc.doc_open);
    // The accelerator of an enabled item reaches its command.
    EXPECT_TRUE(Do_Accelerator(Key('W', true)));
    EXPECT_FALSE(g_doc.doc_open);
}

} // namespace
