// The start map and the canvas chooser, driven by queued pointer and key events on the started
// frame with the built content and sound packs.
#include "app/FrameFixture.h"
#include "app/M.h"
#include "graphics/SysPix.h"
#include "host/headless/HeadlessAudio.h"
#include "paint/KivoDoc.h"
#include "panels/KivoBar.h"
#include "panels/KivoBrow.h"
#include "resources/KivoAdd.h"
#include "resources/Resources.h"
#include "resources/SysMem.h"
#include "resources/SysPixt.h"
#include "sound/SysSound.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace morvel;
using namespace morvel_test;

namespace {

// The map and the chooser are 640 x 480, centred on the 800 x 600 screen.
constexpr int16_t WIN_LEFT = 80, WIN_TOP = 60;

a_host_event At(a_host_event_kind kind, Point local, uint32_t delay_ms = 0) {
    a_host_event e = Mouse(kind, int16_t(WIN_LEFT + local.h), int16_t(WIN_TOP + local.v));
    e.when_ms = g_headless_clock.now + delay_ms;
    return e;
}

Point Centre(const Rect &r) {
    return Point{int16_t((r.left + r.right) / 2), int16_t((r.top + r.bottom) / 2)};
}

Point Area_Centre(int16_t area) {
    Rect src, dst;
    Map_Get_Info(area, src, dst);
    return Centre(dst);
}

// Cell k of the chooser's page.
Point Cell_Centre(int16_t k) {
    Rect src, dst;
    MCanv_Get_Info(int16_t(MCANV_CELL + k), src, dst);
    return Centre(dst);
}

class MapTest : public RunningFrameTest {
protected:
    void SetUp() override {
        RunningFrameTest::SetUp();
        AddOn_Init();
        AddOn_LoadBasic(a_pack_folders{std::string(MORVEL_BUILD_DIR) + "/data", ""}, false);
        Bar_Init(); // the bars take their ranges from the merged packs, as at start-up
        Start_Steps();
    }
    void TearDown() override {
        g_headless_display.drained = nullptr;
        if (g_doc.doc_open) Doc_Dispose();
        RunningFrameTest::TearDown();
    }
    static void Press(Point local) { Push(At(HOST_MOUSE_DOWN, local)); }
};

// Each of the eight canvas places opens the chooser of its category, which lists that
// category's canvases after the blank one; Escape goes back without a painting.
TEST_F(MapTest, EachCanvasPlaceOpensItsCategorysChooser) {
    const int16_t category[9] = {0, 2160, 2130, 2110, 2140, 2150, 2120, 2170, 2180};
    for (int16_t area = 1; area <= 8; ++area) {
        steps.clear();
        next_step = 0;
        int16_t seen_category = 0, seen_count = -1;
        Then([&] { Press(Area_Centre(area)); });
        Then([&] {
            ASSERT_NE(g_mcanv, nullptr);
            seen_category = g_mcanv->category;
            seen_count = g_mcanv->nlist;
            for (int16_t k = 0; k < g_mcanv->nlist; ++k)
                EXPECT_EQ(merged_stam[CANVAS_STAMPSET].sheets[size_t(g_mcanv->list[k])].category,
                          g_mcanv->category);
            Push(Key(VK_ESCAPE));
        });
        Map_Choose();
        EXPECT_EQ(seen_category, category[area]) << area;
        EXPECT_EQ(seen_count, area == 8 ? 36 : 6) << area;
        EXPECT_FALSE(g_doc.doc_open) << area;
        EXPECT_EQ(g_map, nullptr);
        EXPECT_EQ(g_mcanv, nullptr);
    }
}

// A click on a canvas starts a painting that is that canvas; the blank choice starts a white
// one of 640 x 480 in the category.
TEST_F(MapTest, ChoosingACanvasStartsAPaintingOnIt) {
    Then([] { Press(Area_Centre(4)); }); // the countryside
    Then([] { Press(Cell_Centre(2)); }); // its second canvas
    Map_Choose();
    ASSERT_TRUE(g_doc.doc_open);
    const a_msheet_table &set = merged_stam[CANVAS_STAMPSET];
    int16_t full_fd = 0, full_id = 0;
    ASSERT_TRUE(Canvas_Find_Full(g_doc.doc_canvas_spec, full_fd, full_id));
    EXPECT_EQ(g_doc.doc_canvas_spec.canvas_cat, 2140);
    // The stamp bar starts on the countryside's own stamps, not on the first sheet's.
    EXPECT_EQ(g.sv.bar_selection[STAMP_BAR], Calc_Starting_Stamp(2140));
    EXPECT_GT(g.sv.bar_selection[STAMP_BAR], 1);
    size_t second = 0;
    for (size_t k = 1, n = 0; k <= set.nsheets && !second; ++k)
        if (set.sheets[k].category == 2140 && ++n == 2) second = k;
    EXPECT_EQ(g_doc.doc_canvas_spec.canvas_id, set.sheets[second].pixt.id);
    a_pixt image;
    UseResFile(full_fd);
    ASSERT_TRUE(Pixt_Load(full_id, image));
    ASSERT_TRUE(Pixt_Lock(image));
    ASSERT_EQ(g_doc.doc_bounds, image.pixmap.bounds);
    for (int16_t y = 0; y < 480; y += 3)
        for (int16_t x = 0; x < 640; x += 3)
            ASSERT_EQ(PixMap_Row(g.sp.doc_world->pix, y)[x], PixMap_Row(image.pixmap, y)[x])
                << x << "," << y;
    Pixt_Unlock(image);
    Pixt_Unload(image);
    Doc_Dispose();

    steps.clear();
    next_step = 0;
    Then([] { Press(Area_Centre(3)); }); // the papers
    Then([] { Press(Cell_Centre(0)); }); // blank
    Map_Choose();
    ASSERT_TRUE(g_doc.doc_open);
    EXPECT_EQ(g_doc.doc_bounds, (Rect{0, 0, 640, 480}));
    EXPECT_EQ(g_doc.doc_canvas_spec.canvas_cat, 2110);
    EXPECT_EQ(g_doc.doc_canvas_spec.canvas_id, 0);
    EXPECT_EQ(g_doc.doc_canvas, nullptr);
    EXPECT_EQ(PixMap_Row(g.sp.doc_world->pix, 240)[320], 255);
}

// The arrows move the lit cell through the grid and on to the next page; Return takes it. The
// colouring pages need four pages of twelve, which the page keys turn round.
TEST_F(MapTest, KeysChooseAcrossPages) {
    int16_t shown_after_next = -1, shown_after_wrap = -1;
    Then([] { Press(Area_Centre(8)); });
    Then([&] {
        ASSERT_NE(g_mcanv, nullptr);
        Push(Key(VK_NEXT));
    });
    Then([&] {
        shown_after_next = g_mcanv->display_id;
        for (int k = 0; k < 2; ++k) Push(Key(VK_NEXT)); // past the last page, to the first
        Push(Key(VK_OEM_6));                            // a bracket: its key, then itself
        Push(Typed(']'));
    });
    Then([&] {
        shown_after_wrap = g_mcanv->display_id;
        for (int k = 0; k < 12; ++k) Push(Key(VK_RIGHT)); // from the first cell to the 13th
        Push(Key(VK_DOWN));                               // and one row down on that page
        Push(Key(VK_RETURN));
    });
    Map_Choose();
    EXPECT_EQ(shown_after_next, 12);
    EXPECT_EQ(shown_after_wrap, 0);
    ASSERT_TRUE(g_doc.doc_open);
    // Choice 16 is the 16th colouring page (choice 0 is the blank one).
    const a_msheet_table &set = merged_stam[CANVAS_STAMPSET];
    size_t sheet = 0;
    for (size_t k = 1, n = 0; k <= set.nsheets && !sheet; ++k)
        if (set.sheets[k].category == 2180 && ++n == 16) sheet = k;
    EXPECT_EQ(g_doc.doc_canvas_spec.canvas_id, set.sheets[sheet].pixt.id);
}

// The chooser lists at most 100 canvases of a category; a category it has no background for, or
// one without canvases, is an internal error.
TEST_F(MapTest, TheChooserTakesTheFirstHundredCanvases) {
    a_msheet_table &set = merged_stam[CANVAS_STAMPSET];
    a_msheet paper = set.sheets[1];
    ASSERT_EQ(paper.category, 2110);
    set.sheets.insert(set.sheets.begin() + 1, 100, paper);
    set.nsheets = uint16_t(set.nsheets + 100);
    int16_t listed = 0, last = 0;
    Then([&] {
        listed = g_mcanv->nlist;
        last = g_mcanv->list[MCANV_MAX - 1];
        Push(Key(VK_ESCAPE));
    });
    Ask_MCanvas2(2110);
    EXPECT_EQ(listed, 100);
    EXPECT_EQ(last, 100);
    EXPECT_INTERNAL_ERROR(Ask_MCanvas2(2190));
    for (uint16_t k = 1; k <= set.nsheets; ++k)
        if (set.sheets[k].category == 2120) set.sheets[k].category = 2125;
    EXPECT_INTERNAL_ERROR(Ask_MCanvas2(2120));
}

// The quit place asks; no keeps the program going, yes ends it.
TEST_F(MapTest, TheQuitPlaceAsksFirst) {
    for (bool yes : {false, true}) {
        steps.clear();
        next_step = 0;
        bool asked = false;
        Then([] { Press(Area_Centre(MAP_AREAS)); });
        Then([&] {
            asked = g_yesno != nullptr && !g_yesno->cancel_vis;
            Push(Mouse(HOST_MOUSE_DOWN, int16_t(210 + (yes ? 100 : 270)), 274));
        });
        Map_Choose();
        EXPECT_TRUE(asked);
        EXPECT_EQ(g_doneflag, yes);
    }
    g_doneflag = false;
}

// The credits picture shows until clicked.
TEST_F(MapTest, TheCreditsPlaceShowsTheCredits) {
    bool shown = false;
    Then([] { Press(Area_Centre(9)); });
    Then([&] {
        shown = g_modal_depth == 1 && !g_map;
        Press(Point{320, 240});
    });
    Map_Choose();
    EXPECT_TRUE(shown);
    EXPECT_EQ(g_modal_depth, 0);
}

// The pointer passes quickly over places 2, 3 and 4, then rests on place 6 from REST_FROM ms on.
constexpr uint32_t REST_FROM = 15 * 16;
void Pass_Then_Rest() {
    for (int16_t k = 0; k < 3; ++k)
        g_headless_display.Push(
            At(HOST_MOUSE_MOVE, Area_Centre(int16_t(2 + k)), uint32_t(k * 5 * 16)));
    g_headless_display.Push(At(HOST_MOUSE_MOVE, Area_Centre(6), REST_FROM));
}

// With nothing sounding, a place is named once the pointer has rested on it for more than 20
// ticks; passing over places quickly names none of them.
TEST_F(MapTest, RestingOnAPlaceNamesIt) {
    uint32_t start = g_headless_clock.now, spoken_at = 0;
    Then(Pass_Then_Rest);
    Until([&] {
        if (g_map->chosen_id != 6) {
            EXPECT_FALSE(g_map->chosen_spoken) << g_map->chosen_id;
        }
        if (g_map->chosen_spoken && !spoken_at) spoken_at = g_headless_clock.now - start;
        return g_headless_clock.now - start > 1000;
    });
    Then([] { Press(Area_Centre(6)); });
    Then([] { Push(Key(VK_ESCAPE)); });
    Map_Choose();
    EXPECT_GT(spoken_at, REST_FROM + 20 * 16);
    EXPECT_LE(spoken_at, REST_FROM + 23 * 16);
}

// The samples of WAVE id of the sound pack fd.
std::vector<uint8_t> Samples(int16_t fd, int16_t id) {
    a_wave_res w;
    Handle h = Get_Res(fd, Make_OSType("WAVE"), id);
    if (!h || !Wave_Parse(Res_Lock(h), Handle_GetSize(h), w)) return {};
    return std::vector<uint8_t>(w.samples, w.samples + w.length);
}

// A place is named once the pointer has rested on it for more than 20 ticks and the greeting
// has finished; passing over places quickly names none of them.
TEST_F(MapTest, RestingOnAPlaceNamesItAfterTheGreeting) {
    int16_t fd = ResFile_Open(MORVEL_BUILD_DIR "/data/Morvel Sounds.DLL", 0);
    ASSERT_GT(fd, 0);
    Sound_Init(fd);
    Sound_Enable(true);
    g_headless_audio.Clear();
    struct a_sample {
        uint32_t ms;
        bool spoken;
    };
    std::vector<a_sample> samples;
    uint32_t start = g_headless_clock.now;
    Then(Pass_Then_Rest);
    Until([&] {
        bool spoken = g_map->chosen_spoken;
        if (g_map->chosen_id != 6) {
            EXPECT_FALSE(spoken) << g_map->chosen_id;
        }
        samples.push_back({g_headless_clock.now - start, spoken});
        return g_headless_clock.now - start > 6000;
    });
    Then([] { Press(Area_Centre(6)); });
    Then([] { Push(Key(VK_ESCAPE)); }); // out of the chooser it opens
    Map_Choose();
    Sound_Stop();

    // The greeting, then the name of the place rested on.
    std::vector<a_headless_sound> &played = g_headless_audio.played;
    ASSERT_GE(played.size(), 2u);
    EXPECT_TRUE(played[0].samples == Samples(fd, 6000) || played[0].samples == Samples(fd, 6001));
    EXPECT_EQ(played[1].samples, Samples(fd, 6005));
    // The greeting sounds past the rest's 20 ticks; the name follows within a tick of its end.
    uint32_t greeting_end =
        played[0].start_ms - start +
        uint32_t(played[0].samples.size() * 1000 / played[0].format.avg_bytes_per_sec);
    EXPECT_GT(greeting_end, REST_FROM + 20 * 16);
    EXPECT_GE(played[1].start_ms - start, greeting_end);
    EXPECT_LE(played[1].start_ms - start, greeting_end + 16);
    // Nothing was named before the greeting ended.
    for (const a_sample &sample : samples) {
        if (sample.ms <= greeting_end) EXPECT_FALSE(sample.spoken) << sample.ms;
    }
}

} // namespace

// The "new" command offers the canvases of the painting's own category again, and a white page
// when the painting's category has none to offer (a category read from a file may be any).
TEST_F(MapTest, TheNewCommandOffersThePaintingsCategory) {
    Then([] { Press(Area_Centre(4)); });
    Then([] { Press(Cell_Centre(0)); });
    Map_Choose();
    ASSERT_TRUE(g_doc.doc_open);
    int16_t offered = 0;
    Then([&] {
        ASSERT_NE(g_mcanv, nullptr);
        offered = g_mcanv->category;
        Press(Cell_Centre(1));
    });
    Do_NewCanvas();
    EXPECT_EQ(offered, 2140);
    ASSERT_TRUE(g_doc.doc_open);
    EXPECT_EQ(g_doc.doc_canvas_spec.canvas_cat, 2140);
    EXPECT_NE(g_doc.doc_canvas_spec.canvas_id, 0);

    for (int16_t category : {int16_t(0), int16_t(31999)}) {
        g_doc.doc_canvas_spec = a_canvas_spec{category, 0};
        Do_NewCanvas();
        ASSERT_TRUE(g_doc.doc_open) << category;
        EXPECT_EQ(g_doc.doc_canvas, nullptr) << category;
        EXPECT_EQ(g_doc.doc_canvas_spec.canvas_cat, 0) << category;
        EXPECT_EQ(PixMap_Row(g.sp.doc_world->pix, 100)[100], 255) << category;
    }
}
