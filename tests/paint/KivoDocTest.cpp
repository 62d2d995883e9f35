// Documents: made blank, set aside and restored, disposed; their size limits.
#include "PaintFixture.h"

#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "panels/KivoDelt.h"

#include <cstring>

using namespace morvel;
using namespace morvel::test;

namespace {

using DocTest = PaintTest;

// Run after Doc_Dispose. It checks the live state g and both snapshots, g_undo and g_tos, so a
// pixmap left behind in either snapshot fails too. The expectations are not fatal, so a caller can
// go on to use it in the middle of a test.
void Expect_No_Document() {
    SV_Finish(); // the event ends
    EXPECT_FALSE(g_doc.doc_open);
    EXPECT_EQ(g.dv.edit_n, 0);
    for (a_stream_state *s : {&g, &g_undo, &g_tos}) {
        EXPECT_EQ(s->sp.doc_world, nullptr);
        EXPECT_EQ(s->sp.stencil_bitmap, nullptr);
        EXPECT_EQ(s->sp.stamp_custom, nullptr);
        EXPECT_EQ(s->sp.stamp_customM, nullptr);
    }
}

TEST_F(DocTest, BlankDocumentIsWhiteWithItsStartingState) {
    // The size has to be in doc_bounds before Doc_New2, which takes no argument for it. 64 x 48
    // also gives the centre (32, 24) expected below for the focus and the symmetry.
    g_doc.doc_bounds = Rect{0, 0, 64, 48};
    // The arguments come back below as canvas_id 0 and canvas_cat 7. This choice leaves doc_canvas
    // null, so the document starts white and not from a picture.
    ASSERT_TRUE(Canvas_Selected(0, 7));
    Doc_New2();
    EXPECT_TRUE(g_doc.doc_open && g_doc.doc_new && g_doc.doc_fullhistory);
    EXPECT_EQ(g_doc.doc_format, FMT_BMP);
    EXPECT_STREQ(g_doc.doc_path.name, "Untitled");
    EXPECT_EQ(g_doc.doc_canvas, nullptr);
    EXPECT_EQ(g_doc.doc_canvas_spec.canvas_cat, 7);
    EXPECT_EQ(g_doc.doc_canvas_spec.canvas_id, 0);
    EXPECT_EQ(g_video.main_palette_ix, 128);
    for (int16_t y = 0; y < 48; ++y)
        for (int16_t x = 0; x < 64; ++x)
            ASSERT_EQ(Pixel(g.sp.doc_world, x, y), 255) << x << "," << y;
    // A new document has no starting copy; the undo point has its own.
    EXPECT_EQ(g_tos.sp.doc_world, nullptr);
    ASSERT_NE(g_undo.sp.doc_world, nullptr);
    // (63, 47) is the last pixel of a 64 x 48 document, so the undo copy must reach the far
    // corner.
    EXPECT_EQ(Pixel(g_undo.sp.doc_world, 63, 47), 255);
    EXPECT_EQ(g.sp.stencil_bitmap->pix.pixelSize, 1);
    EXPECT_EQ(g.sp.stencil_bitmap->pix.bounds, g_doc.doc_bounds);
    EXPECT_EQ(g.sp.stamp_custom->pix.bounds, (Rect{0, 0, 8, 8}));
    EXPECT_EQ(PixMap_Row(g.sp.stamp_custom->pix, 3)[5], 255);
    EXPECT_EQ(g.sp.stamp_customM->pix.pixelSize, 1);
    EXPECT_EQ(g.dv.edit_n, 1);
    // The settings.
    EXPECT_EQ(g.sv.edit_focus, (Point{32, 24}));
    EXPECT_EQ(g.sv.symmetry_center, (Point{32, 24}));
    EXPECT_EQ(g.sv.zoom_ix, 2);
    EXPECT_EQ(g.sv.slider_vals[TEXT_VSPACING_SLIDER], -10);
    EXPECT_EQ(g.sv.slider_vals[GRAD_TWIST_SLIDER], 800);
    EXPECT_TRUE(g.sv.toggle_vals[GRAD_REVERSE_TOGGLE]);
    // Opening the document chose the stamp tool, its ring and bar.
    EXPECT_EQ(g.sv.grid_vals[TOOL_GRID], STAMP_TOOL);
    EXPECT_EQ(g.dv.tool_net, STAMP_TOOL);
    EXPECT_EQ(g.dv.curr_bar, STAMP_BAR);
    EXPECT_EQ(g.sv.grid_vals[ERASER_FIXED_GRID], 5);
    EXPECT_EQ(g.sv.bar_selection[PALETTE_BAR], 0);
    EXPECT_EQ(g.sv.text_style_selection, Style_Bit(PLAIN_FONT));
    EXPECT_EQ(g.dv.line_thickness, 2);
    // Compared with the stamp bar's own record, so the test still holds if that bar is given
    // another fill.
    EXPECT_EQ(g.dv.fill_kind, gs.bard[STAMP_BAR].fill_kind);
    EXPECT_EQ(g.dv.dropper_jump, BRUSH_TOOL);
    EXPECT_EQ(g.dv.edit[2].zoom_factor.num, 1);
    EXPECT_EQ(g.dv.bar_in_ring[TEXT_RING], FONT_BAR);
    EXPECT_EQ(g.dv.bar_in_ring[SPRAY_RING], PALETTE_BAR);
    EXPECT_EQ(g.dv.spray_seedU.ii, 17);
    // The snapshots hold the same settings.
    EXPECT_EQ(g_tos.sv.edit_focus, g.sv.edit_focus);
    EXPECT_EQ(g_undo.dv.line_thickness, 2);
}

// The pixels are a slanted ramp, x * 5 + y, so neighbours differ both across and down, and a
// shifted row or column shows up.
TEST_F(DocTest, SetAsideDocumentComesBackPixelForPixel) {
    New_White(50, 40);
    for (int16_t y = 0; y < 40; ++y)
        for (int16_t x = 0; x < 50; ++x) PixMap_Row(g.sp.doc_world->pix, y)[x] = uint8_t(x * 5 + y);
    g.sv.doc_changed = true;
    // Saved as NORMAL_LEVEL, then changed to BABY_LEVEL before the restore, so the later check
    // passes only if Doc_Restore brings the level back.
    gs.pref.user_level = NORMAL_LEVEL;
    std::strcpy(g_doc.doc_path.name, "/home/kid/PIC.BMP");
    Doc_Save();
    Doc_Dispose();
    Expect_No_Document();

    // Something else is shown meanwhile.
    gs.pref.user_level = BABY_LEVEL;
    // A smaller document is opened and disposed in between, so the restored size and pixels cannot
    // simply be left over from the first one.
    New_White(10, 10);
    Doc_Dispose();

    Doc_Restore();
    EXPECT_TRUE(g_doc.doc_open);
    // A restored document does not claim its full history, unlike one fresh from Doc_New2.
    EXPECT_FALSE(g_doc.doc_fullhistory);
    EXPECT_STREQ(g_doc.doc_path.name, "/home/kid/PIC.BMP");
    EXPECT_EQ(g_doc.doc_bounds, (Rect{0, 0, 50, 40}));
    EXPECT_EQ(g_save_buf, nullptr);
    EXPECT_EQ(g.dv.tool_net, STAMP_TOOL);
    EXPECT_EQ(gs.pref.user_level, NORMAL_LEVEL);
    EXPECT_TRUE(g.sv.doc_changed);
    EXPECT_EQ(gs.context, a_context::PAINTING);
    for (int16_t y = 0; y < 40; ++y)
        for (int16_t x = 0; x < 50; ++x)
            ASSERT_EQ(Pixel(g.sp.doc_world, x, y), uint8_t(x * 5 + y)) << x << "," << y;
    // The undo point must hold the restored picture too. At the last pixel the sum is 245 + 39 =
    // 284, which wraps to 28 in a byte.
    EXPECT_EQ(Pixel(g_undo.sp.doc_world, 49, 39), uint8_t(49 * 5 + 39));
}

TEST_F(DocTest, DisposingLeavesNoDocument) {
    New_White(20, 20);
    Doc_Dispose();
    Expect_No_Document();
    EXPECT_EQ(g_doc.doc_canvas, nullptr);
}

// Doc_New2 runs here while a document is still open, with no Doc_Dispose first. Both the live
// world and the undo copy must take the new size.
TEST_F(DocTest, NewDocumentReplacesTheOpenOne) {
    New_White(20, 20);
    g_doc.doc_bounds = Rect{0, 0, 30, 10};
    ASSERT_TRUE(Canvas_Selected(0, 0));
    Doc_New2();
    EXPECT_EQ(g.sp.doc_world->pix.bounds, (Rect{0, 0, 30, 10}));
    EXPECT_EQ(g_undo.sp.doc_world->pix.bounds, (Rect{0, 0, 30, 10}));
}

TEST_F(DocTest, DocumentLimitFollowsTheScreen) {
    // (10,000,000 - 1,200,000 - 800 x 600) x 10 / 22.
    EXPECT_EQ(gs.doc_limit, 3781818u);
    // 4096 x 2200 is 9,011,200 pixels, more than the 8,800,000 left after the fixed part, so the
    // difference is negative and must not wrap to a huge limit.
    Screen_Init(4096, 2200); // more than the memory total leaves: the floor
    Calc_Max_Doc();
    EXPECT_EQ(gs.doc_limit, 270000u);
}

// Both sides shrink by the square root of limit / area, rounded to the nearest cell. For 3000 x
// 2000 the factor is about 0.794, giving 2382 x 1588 and margins of 309 and 206. An odd leftover
// goes to the right or bottom: the strip's 9875 spare columns split into 4937 and 4938.
TEST_F(DocTest, TrimmingKeepsAspectAndCentre) {
    struct {
        Rect in;
        int32_t limit;
        Rect out;
    } cases[] = {
        {{0, 0, 3000, 2000}, 3781818, {309, 206, 2691, 1794}},
        {{0, 0, 640, 480}, 3781818, {0, 0, 640, 480}},     // under the limit
        {{0, 0, 1000, 1000}, 1000000, {0, 0, 1000, 1000}}, // exactly at it
        {{100, 50, 4100, 1050}, 1000000, {100 + 1000, 50 + 250, 100 + 3000, 50 + 750}},
        {{0, 0, 30000, 20}, 270000, {4937, 3, 25062, 16}}, // a thin strip: 20125 x 13
    };
    for (const auto &c : cases) {
        Rect r = c.in;
        Trim_To_Area(r, c.limit);
        EXPECT_EQ(r, c.out) << c.in.right << " x " << c.in.bottom;
    }
    // No limit is passed here, yet the size matches the first case, whose 3781818 is the document
    // limit on an 800 x 600 screen.
    Rect r{0, 0, 3000, 2000};
    Trim_Doc_Bounds(false, r);
    EXPECT_EQ(Rect_Width(r), 2382);
    EXPECT_EQ(Rect_Height(r), 1588);
}

// The amount taken off is the document's area times 2.2: 3,000,000 cells cost 6,600,000. 640 x 480
// would leave 2,634,720 after the division and is capped, while 3000 x 1300 uses up exactly
// 8,580,000 and gets the floor.
TEST_F(DocTest, CustomStampBudget) {
    struct {
        Rect bounds;
        uint32_t limit;
    } cases[] = {
        {{0, 0, 2000, 1500}, 660000}, // (8,580,000 - 6,600,000) / 3
        {{0, 0, 640, 480}, 1440000},  // the ceiling
        {{0, 0, 3000, 1300}, 100000}, // the floor
    };
    for (const auto &c : cases) {
        g_doc.doc_bounds = c.bounds;
        Calc_Max_Custom();
        EXPECT_EQ(gs.custom_limit, c.limit) << c.bounds.right;
    }
}

TEST_F(DocTest, NarrationNameReplacesTheSuffix) {
    struct {
        const char *in, *out;
    } cases[] = {
        {"PIC.MVL", "PIC.nar"},
        {"PICTURE", "PICTURE.nar"},
        {"/a.b/PAINTING", "/a.b/PAINTING.nar"}, // the dot is not among the last five
        {"X.TXT.MVL", "X.TXT.nar"},
    };
    for (const auto &c : cases) {
        // The name is edited in place and may grow, as PICTURE does by four characters, so it
        // needs a writable array. Being an array, sizeof s gives the full 64 bytes.
        char s[64];
        std::strcpy(s, c.in);
        Replace_Suffix(s, sizeof s, ".nar");
        EXPECT_STREQ(s, c.out);
    }
}

TEST_F(DocTest, RemapTakesTheNearestPaletteColour) {
    ASSERT_TRUE(Set_Main_Palette(128));
    a_8_to_32_mapping table{};
    for (int i = 0; i < 256; ++i) table[i] = g_video.main_colors32[i];
    table[3] = a_pixel32{255, 255, 255, 0}; // pure white
    table[4] = a_pixel32{1, 1, 1, 0};       // next to black
    a_8_to_8_mapping remap;
    Calc_Remap(table, remap);
    // Colours are compared, not indices, because a palette may hold the same colour at more than
    // one index.
    const a_pixel32 &white = g_video.main_colors32[remap[3]];
    EXPECT_TRUE(white.r == 255 && white.g == 255 && white.b == 255) << int(remap[3]);
    EXPECT_EQ(remap[4], 0);
    // Starts at 5 because entries 3 and 4 were replaced above. The rest are still the palette's
    // own colours and must map to an equal colour.
    for (int i = 5; i < 256; ++i) {
        const a_pixel32 &c = g_video.main_colors32[i], &m = g_video.main_colors32[remap[i]];
        EXPECT_TRUE(c.r == m.r && c.g == m.g && c.b == m.b) << "index " << i;
    }
}

// On 200 x 100 the result stays within 10 to 190 across and 10 to 90 down. Each axis is clamped on
// its own: (3, 50) moves only sideways, and a press outside the document, such as (-40, 120), is
// pulled in to (10, 90).
TEST_F(DocTest, BabyPressesSmashTenCellsInsideTheEdges) {
    New_White(200, 100);
    struct {
        Point press, smash;
    } cases[] = {
        {{0, 0}, {10, 10}},     {{3, 50}, {10, 50}},    {{199, 99}, {190, 90}},
        {{-40, 120}, {10, 90}}, {{100, 40}, {100, 40}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Baby_Clamp(c.press), c.smash) << c.press.h << "," << c.press.v;
}

} // namespace
