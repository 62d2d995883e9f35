// Stamps: finding them in the merged sheets, trimming, the warped fill stamp and its cache, and
// imprints through the stamp tool's tracker.
#include "TrackFixture.h"

#include "graphics/SysPix.h"
#include "paint/KivoStam.h"

using namespace morvel;
using namespace morvel::test;

namespace {

using Rows = std::vector<std::vector<int>>;

// The stamp sheet: two cells of 6 x 6 with a border of 1. Cell 0 shows a 3 x 2 picture at
// (2, 3) .. (4, 4) of the cell; cell 1 is filled with colour 40 but for a white top-left pixel.
constexpr int16_t SHEET_ID = 500, LONE_ID = 600, CLEAR_ID = 700;
constexpr uint8_t A = 10, B = 11, C = 12, D = 13, E = 14, F = 245;
const uint8_t PICTURE[2][3] = {{A, B, C}, {D, E, F}};

uint8_t Sheet_Pixel(int x, int y) {
    if (x >= 3 && x < 6 && y >= 4 && y < 6) return PICTURE[y - 4][x - 3];
    if (x >= 8 && x < 14 && y >= 1 && y < 7) return x == 8 && y == 1 ? 255 : 40;
    return 255;
}

// The lone picture, 30 x 20: its own image id is its stamp number.
uint8_t Lone_Pixel(int x, int y) {
    return x < 15 && y < 10 ? 90 : 77;
}

class StampTest : public TrackTest {
protected:
    void SetUp() override {
        extra_resources.push_back(
            {{Make_OSType("PIXT"), SHEET_ID, {}, {}}, Pixt_Of(15, 8, Sheet_Pixel)});
        extra_resources.push_back(
            {{Make_OSType("PIXT"), LONE_ID, {}, {}}, Pixt_Of(30, 20, Lone_Pixel)});
        // The sheet's pre-shrunk copy: cells of 3 x 3, the second one of colour 60.
        extra_resources.push_back(
            {{Make_OSType("PIXT"), SHEET_ID + 1, {}, {}}, Pixt_Of(9, 5, [](int x, int y) {
                 return x >= 5 && x < 8 && y >= 1 && y < 4 ? 60 : 255;
             })});
        // Twenty cells of 2 x 2, each of colour 100 + its number.
        extra_resources.push_back({{Make_OSType("PIXT"), CLEAR_ID, {}, {}},
                                   Pixt_Of(40, 2, [](int x, int) { return 101 + x / 2; })});
        TrackTest::SetUp();
        if (HasFatalFailure()) return;
        Add_Sheet(STAMP_STAMPSET, 1, SHEET_ID, Point{6, 6}, Point{2, 1}, 1);
        Add_Sheet(STAMP_STAMPSET, 2, LONE_ID, Point{0, 0}, Point{1, 1}, 0);
        Add_Sheet(CLEAR_STAMPSET, 1, CLEAR_ID, Point{2, 2}, Point{20, 1}, 0);
        g.dv.tool_net = STAMP_TOOL;
        g.dv.fill_kind = STAMP_FILL;
    }

    static void Add_Sheet(a_stamp_set set, int16_t category, int16_t id, Point cellsize,
                          Point ncells, int16_t border) {
        a_msheet_table &table = merged_stam[set];
        if (table.sheets.empty()) table.sheets.resize(1);
        a_msheet sheet;
        sheet.set = set;
        sheet.category = category;
        sheet.cellsize = cellsize;
        sheet.ncells = ncells;
        sheet.border = border;
        sheet.pixt_fd = g_startup_resfile;
        sheet.pixt.id = id;
        table.sheets.push_back(sheet);
        table.nsheets = uint16_t(table.sheets.size() - 1);
        Recalc_Cum(set);
    }

    static Rows Rows_Of(const PixMap &pix) {
        Rows rows;
        for (int16_t y = pix.bounds.top; y < pix.bounds.bottom; ++y) {
            rows.emplace_back();
            for (int16_t x = pix.bounds.left; x < pix.bounds.right; ++x) {
                const uint8_t *row = PixMap_Row(pix, y);
                int i = x - pix.bounds.left;
                rows.back().push_back(pix.pixelSize == 1 ? (row[i >> 3] >> (7 - (i & 7))) & 1
                                                         : row[i]);
            }
        }
        return rows;
    }

    // The fill stamp and its mask for the stamp chosen now.
    static std::pair<Rows, Rows> Fill_Stamp(int16_t id) {
        g.sv.bar_selection[STAMP_BAR] = id;
        PixMap *pix = nullptr, *mask = nullptr;
        Get_Fill_Stamp(pix, mask);
        return {Rows_Of(*pix), Rows_Of(*mask)};
    }

    static int16_t &Slider(a_slider_enum x) { return g.sv.slider_vals[x]; }
};

template <typename F> bool Raises_Missing_Resource(F f) {
    try {
        f();
    } catch (const a_fatal_error &e) {
        return e.kind == a_fatal_error::RESOURCE;
    }
    return false;
}

TEST_F(StampTest, StampsAreFoundByNumberAndMissingOnesByThePlaceholder) {
    struct {
        a_stamp_set set;
        int16_t id;
        int16_t sheet_id; // 0: the custom pseudo-sheet
        int16_t offset;
        Rect source;
    } cases[] = {
        {STAMP_STAMPSET, 1, SHEET_ID, 0, {1, 1, 7, 7}},
        {STAMP_STAMPSET, 2, SHEET_ID, 1, {8, 1, 14, 7}},
        // The sheet without cells answers to its image id only, not to its place (3).
        {STAMP_STAMPSET, LONE_ID, LONE_ID, 0, {0, 0, 30, 20}},
        {STAMP_STAMPSET, 3, CLEAR_ID, 19, {38, 0, 40, 2}},
        {STAMP_STAMPSET, -10000, CLEAR_ID, 19, {38, 0, 40, 2}},
        {CLEAR_STAMPSET, 4, CLEAR_ID, 3, {6, 0, 8, 2}},
        {STAMP_STAMPSET, 0, 0, 0, {0, 0, 8, 8}},
    };
    for (const auto &c : cases) {
        a_msheet *sheet = nullptr;
        Rect source{};
        ASSERT_TRUE(Stamp_Get_Info(c.set, c.id, sheet, source)) << c.id;
        int16_t offset = -1;
        Seq_To_Sheet(c.set, c.id, offset, source, sheet);
        EXPECT_EQ(sheet == &g_custom_sheet ? 0 : sheet->pixt.id, c.sheet_id) << c.id;
        EXPECT_EQ(offset, c.offset) << c.id;
        EXPECT_EQ(source, c.source) << c.id;
    }
}

TEST_F(StampTest, MissingPlaceholderIsAMissingResource) {
    merged_stam[CLEAR_STAMPSET] = a_msheet_table{};
    EXPECT_TRUE(Raises_Missing_Resource([] { Fill_Stamp(3); }));
    EXPECT_EQ(Fill_Stamp(1).first, (Rows{{A, B, C}, {D, E, F}}));
}

TEST_F(StampTest, PlainStampIsTrimmedToItsVisiblePixels) {
    auto [pix, mask] = Fill_Stamp(1);
    EXPECT_EQ(pix, (Rows{{A, B, C}, {D, E, F}}));
    EXPECT_EQ(mask, (Rows{{1, 1, 1}, {1, 1, 1}}));
    // The white pixel inside the box stays and is left out of the mask.
    auto [pix2, mask2] = Fill_Stamp(2);
    ASSERT_EQ(pix2.size(), 6u);
    EXPECT_EQ(pix2[0], (std::vector<int>{255, 40, 40, 40, 40, 40}));
    EXPECT_EQ(mask2[0], (std::vector<int>{0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(mask2[5], (std::vector<int>{1, 1, 1, 1, 1, 1}));
}

TEST_F(StampTest, CacheRegeneratesOnlyWhenItsInputsChange) {
    Fill_Stamp(1);
    // Marked by hand: a regeneration would overwrite the mark.
    PixMap_Row(gsc.stamp, 0)[0] = 3;
    EXPECT_EQ(Fill_Stamp(1).first[0][0], 3);
    Slider(STAMP_DARKNESS_SLIDER) = 10; // unchanged value
    EXPECT_EQ(Fill_Stamp(1).first[0][0], 3);
    g.sv.warp_flipx = true;
    EXPECT_EQ(Fill_Stamp(1).first[0][0], C);
    g.sv.warp_flipx = false;
    EXPECT_EQ(Fill_Stamp(1).first[0][0], A);
    EXPECT_EQ(Fill_Stamp(2).first[0][0], 255);
}

TEST_F(StampTest, WarpControlsTransformPictureAndMask) {
    struct {
        const char *what;
        void (*set)();
        Rows pix, mask;
    } cases[] = {
        {"flip x", [] { g.sv.warp_flipx = true; }, {{C, B, A}, {F, E, D}}, {{1, 1, 1}, {1, 1, 1}}},
        {"flip y", [] { g.sv.warp_flipy = true; }, {{D, E, F}, {A, B, C}}, {{1, 1, 1}, {1, 1, 1}}},
        // A positive rotation turns clockwise on screen.
        {"rotate 90",
         [] { Slider(STAMP_ROTATE_SLIDER) = 90; },
         {{D, A}, {E, B}, {F, C}},
         {{1, 1}, {1, 1}, {1, 1}}},
        // The shift reaches white (245 + 10), which the mask still draws.
        {"shift 10",
         [] { Slider(STAMP_COLORSHIFT_SLIDER) = 10; },
         {{A + 10, B + 10, C + 10}, {D + 10, E + 10, 255}},
         {{1, 1, 1}, {1, 1, 1}}},
        // 200 %: each pixel doubled both ways.
        {"size 200",
         [] { Slider(STAMP_SIZE_SLIDER) = 16; },
         {{A, A, B, B, C, C}, {A, A, B, B, C, C}, {D, D, E, E, F, F}, {D, D, E, E, F, F}},
         Rows(4, std::vector<int>(6, 1))},
        // 50 % wide, 100 % high: (3 x 100 x 50 + 5000) div 10000 = 2 columns.
        {"stretch 1", [] { Slider(STAMP_STRETCH_SLIDER) = 1; }, {{A, B}, {D, E}}, {{1, 1}, {1, 1}}},
    };
    for (const auto &c : cases) {
        Init_SV();
        c.set();
        auto [pix, mask] = Fill_Stamp(1);
        EXPECT_EQ(pix, c.pix) << c.what;
        EXPECT_EQ(mask, c.mask) << c.what;
    }
    // The mask follows the picture's white hole through a flip.
    Init_SV();
    g.sv.warp_flipx = true;
    auto [pix, mask] = Fill_Stamp(2);
    EXPECT_EQ(mask[0], (std::vector<int>{1, 1, 1, 1, 1, 0}));
}

TEST_F(StampTest, LargestSizeWithNarrowestStretch) {
    Slider(STAMP_SIZE_SLIDER) = 19;   // 300 %
    Slider(STAMP_STRETCH_SLIDER) = 1; // 50 % wide, 100 % high
    auto [pix, mask] = Fill_Stamp(LONE_ID);
    ASSERT_EQ(pix.size(), 60u);
    ASSERT_EQ(pix[0].size(), 45u);
    // The first quarter (15 x 10) of the picture became 22 or 23 x 30.
    EXPECT_EQ(pix[29][21], 90);
    EXPECT_EQ(pix[30][21], 77);
    EXPECT_EQ(pix[29][23], 77);
}

TEST_F(StampTest, WarpBeyondTheLimitIsLeftOutAndScalingReduced) {
    // A bend of the 30 x 20 picture would make it 45 x 20 = 900 pixels; 800 are allowed.
    gs.custom_limit = 800;
    Slider(STAMP_BENDX_SLIDER) = 50;
    auto [pix, mask] = Fill_Stamp(LONE_ID);
    EXPECT_EQ(pix.size(), 20u);
    EXPECT_EQ(pix[0].size(), 30u);
    // 300 % would be 90 x 60; tenths off both sides until it fits: 32 x 21 = 672.
    Init_SV();
    Slider(STAMP_SIZE_SLIDER) = 19;
    std::tie(pix, mask) = Fill_Stamp(LONE_ID);
    EXPECT_EQ(pix.size(), 21u);
    EXPECT_EQ(pix[0].size(), 32u);
}

TEST_F(StampTest, BarCellsShowTheStampCentredShrunkOrCut) {
    a_gworld_rec *world = nullptr;
    ASSERT_EQ(New_GWorld(Rect{0, 0, 20, 20}, 8, nullptr, world), 0);
    auto paint = [&](const Rect &dest, bool shrink) {
        PixMap8_Fill(world->pix, 7);
        Push_GWorld(world);
        Stamp_Paint(STAMP_STAMPSET, 2, dest, true, shrink);
        Pop_GWorld();
        Rows rows = Rows_Of(world->pix);
        std::string out;
        for (const auto &row : rows) {
            for (int v : row) out += v == 7 ? '.' : v == 255 ? 'w' : v == 40 ? 'x' : '?';
            out += '\n';
        }
        return out;
    };
    auto picture = [](std::initializer_list<const char *> rows) {
        std::string out;
        for (const char *r : rows) out += std::string(r) + "\n";
        return out;
    };
    // A cell larger than the stamp: erased white, the stamp centred on (6, 5) from (3, 2).
    EXPECT_EQ(paint(Rect{1, 1, 11, 9}, true).substr(0, 21 * 10),
              picture({"....................", ".wwwwwwwwww.........", ".wwwxxxxxww.........",
                       ".wwxxxxxxww.........", ".wwxxxxxxww.........", ".wwxxxxxxww.........",
                       ".wwxxxxxxww.........", ".wwxxxxxxww.........", ".wwwwwwwwww.........",
                       "...................."}));
    // Smaller: 6 x 6 halved to 3 x 3 (each block's bottom-right pixel), or cut at the cell.
    EXPECT_EQ(paint(Rect{2, 2, 5, 5}, true).substr(0, 21 * 6),
              picture({"....................", "....................", "..xxx...............",
                       "..xxx...............", "..xxx...............", "...................."}));
    EXPECT_EQ(paint(Rect{2, 2, 5, 5}, false).substr(0, 21 * 6),
              picture({"....................", "....................", "..xxx...............",
                       "..xxx...............", "..xxx...............", "...................."}));
    // With a pre-shrunk sheet, the bar draws from it.
    Add_Sheet(PRESHRUNK_STAMPSET, 1, SHEET_ID + 1, Point{3, 3}, Point{2, 1}, 1);
    a_msheet *sheet = nullptr;
    Rect source;
    ASSERT_TRUE(Stamp_Get_Preshrunk(STAMP_STAMPSET, 2, sheet, source));
    EXPECT_EQ(sheet->pixt.id, SHEET_ID + 1);
    EXPECT_EQ(source, (Rect{5, 1, 8, 4}));
    Dispose_GWorld(world);
}

TEST_F(StampTest, PressPaintsTheStampCentredOnTheCell) {
    g.sv.bar_selection[STAMP_BAR] = 2;
    Press_And_Drag(STAMP_TOOL, {Point{30, 20}});
    // 6 x 6 from (27, 17), its white top-left pixel not drawn.
    Cells want = Cells_Of(Rect{27, 17, 33, 23});
    want.erase(Point{27, 17});
    EXPECT_TRUE(Same_Cells(Painted(), want));
    EXPECT_EQ(Doc_Pixel(32, 22), 40);

    Open_Document(96, 64);
    g.dv.fill_kind = STAMP_FILL;
    g.sv.bar_selection[STAMP_BAR] = 1;
    g.sv.warp_flipy = true;
    Press_And_Drag(STAMP_TOOL, {Point{10, 10}});
    // 3 x 2 from (9, 9), upside down.
    EXPECT_TRUE(Same_Cells(Painted(), Cells_Of(Rect{9, 9, 12, 11})));
    EXPECT_EQ(Doc_Pixel(9, 9), D);
    EXPECT_EQ(Doc_Pixel(11, 10), C);
}

TEST_F(StampTest, SameWarpsPaintTheSamePixels) {
    auto paint = [&](int16_t rotation) {
        Open_Document(96, 64);
        Stamp_Stop();
        Stamp_Init();
        Add_Sheet(STAMP_STAMPSET, 1, SHEET_ID, Point{6, 6}, Point{2, 1}, 1);
        Add_Sheet(STAMP_STAMPSET, 2, LONE_ID, Point{0, 0}, Point{1, 1}, 0);
        g.dv.tool_net = STAMP_TOOL;
        g.dv.fill_kind = STAMP_FILL;
        g.sv.bar_selection[STAMP_BAR] = LONE_ID;
        Slider(STAMP_ROTATE_SLIDER) = rotation;
        Slider(STAMP_SIZE_SLIDER) = 13;
        Slider(STAMP_SKEWX_SLIDER) = -20;
        Slider(STAMP_BENDY_SLIDER) = 30;
        Slider(STAMP_DARKNESS_SLIDER) = 7;
        Slider(STAMP_COLORSHIFT_SLIDER) = -3;
        Press_And_Drag(STAMP_TOOL, {Point{48, 32}});
        std::vector<int> pixels;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 96; ++x) pixels.push_back(Doc_Pixel(x, y));
        return pixels;
    };
    std::vector<int> first = paint(30);
    EXPECT_GT(Painted().size(), 600u);
    EXPECT_EQ(paint(30), first);
    EXPECT_NE(paint(31), first);
}

TEST_F(StampTest, BabySmashStampsTheNextStampAndWrapsAfterTheLast) {
    gs.bard[STAMP_BAR].last_id = 2;
    g.sv.bar_selection[STAMP_BAR] = 1;
    Baby_Smash(Point{50, 40});
    EXPECT_EQ(g.sv.bar_selection[STAMP_BAR], 2);
    EXPECT_TRUE(Same_Cells(Painted(), [] {
        Cells c = Cells_Of(Rect{47, 37, 53, 43});
        c.erase(Point{47, 37});
        return c;
    }()));
    Baby_Smash(Point{10, 10});
    EXPECT_EQ(g.sv.bar_selection[STAMP_BAR], 1);
    EXPECT_EQ(Doc_Pixel(9, 9), A);
    EXPECT_EQ(Doc_Pixel(11, 10), F);
    // Changed, but a baby's painting never asks to be saved.
    EXPECT_TRUE(g.sv.doc_changed);
    gs.pref.user_level = BABY_LEVEL;
    EXPECT_FALSE(Is_Doc_Changed());
    gs.pref.user_level = KIDS_LEVEL;
    EXPECT_TRUE(Is_Doc_Changed());
}

} // namespace
