// Start-up values of the painting records and the constant tables.
#include "PaintFixture.h"
#include "resources/KivoAdd.h"

#include <cstring>

using namespace morvel;
using namespace morvel::test;

namespace {

using StartupTest = PaintTest;

// Samples entries from both ends of the tables and a few between; an entry lost in the middle
// would shift the later ones and show up at an end. Zoom factors are fractions, so num and den are
// checked apart: entry 0 is 1/4, entry 2 is 1/1 and entry 8 is 12/1.
TEST_F(StartupTest, ConstantTablesHoldTheirEnds) {
    // The values are converted to int as the array is built, so tables of different element types
    // share one loop, and the text tells which entry failed.
    struct {
        const char *what;
        int got, want;
    } cases[] = {
        {"zoom 0 num", ZoomxToFactor[0].num, 1},    {"zoom 0 den", ZoomxToFactor[0].den, 4},
        {"zoom 2 num", ZoomxToFactor[2].num, 1},    {"zoom 2 den", ZoomxToFactor[2].den, 1},
        {"zoom 8 num", ZoomxToFactor[8].num, 12},   {"zoom 8 den", ZoomxToFactor[8].den, 1},
        {"points 0", SliderToPoints[0], 9},         {"points 9", SliderToPoints[9], 24},
        {"points 31", SliderToPoints[31], 280},     {"eraser 8", EraserxToSize[8], 15},
        {"eraser 9", EraserxToSize[9], 0},          {"icon 3", IconToSizex[3], 9},
        {"darkness 20", SliderToDarkness[20], 200}, {"scaling 1", SliderToScaling[1], 33},
        {"scaling 10", SliderToScaling[10], 100},   {"scaling 19", SliderToScaling[19], 300},
        {"aspect 1 h", SliderToAspect[1].h, 50},    {"aspect 10 v", SliderToAspect[10].v, 100},
        {"aspect 19 v", SliderToAspect[19].v, 50},  {"thickness 7", LineThicknessTable[7], 11},
    };
    for (const auto &c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(StartupTest, InterfaceColoursComeFromTheShippedTable) {
    // Listed in category order. An initialiser too many would not compile, but one too few would
    // leave a 0 at the end that the loop takes for an expected colour.
    const int16_t shipped[PALX_NCATS] = {255, 99, 86,  255, 101, 0, 101, 0, 0, 0,
                                         255, 0,  101, 0,   1,   0, 1,   0, 1, 0};
    for (int k = 0; k < PALX_NCATS; ++k) EXPECT_EQ(MiscColors[k], shipped[k]) << "category " << k;
}

TEST_F(StartupTest, ToolDescriptorsMatchTheirTools) {
    struct {
        a_tool tool;
        int16_t snd1, snd2;
        a_ring_kind ring;
        bool dropper, symmetry, paints, from_corner, single_point;
    } cases[] = {
        {SPOLYGON_TOOL, 0, 0, AREA_RING, true, true, true, false, true},
        {RECT_TOOL, 141, 141, LINE_RING, true, true, true, true, true},
        {ERASER_TOOL, 145, 145, EMPTY_RING, false, true, true, false, true},
        {SELECT_TOOL, 0, 0, EMPTY_RING, false, false, false, false, true},
        {STAMP_TOOL, 207, 209, STAMP_RING, false, true, true, false, true},
        {SOVAL_TOOL, 521, 533, AREA_RING, true, true, true, false, true},
        {SRECT_TOOL, 350, 362, AREA_RING, true, true, true, true, true},
        {FRECT_TOOL, 337, 349, FRAME_RING, true, true, true, true, true},
        {DROPPER_TOOL, 146, 146, LINE_RING, false, false, false, false, true},
        {STENCIL_TOOL, 169, 169, STENCIL_RING, false, false, false, false, true},
        {BRUSHLINE_TOOL, 144, 144, ALPHABET_RING, true, true, true, false, false},
        {SROUNDRECT_TOOL, 0, 0, EMPTY_RING, false, false, false, false, false},
    };
    for (const auto &c : cases) {
        // Looked up by the tool's own value, so the cases need not follow the order of the tools.
        const a_tool_desc &d = gs.tool_desc[c.tool];
        // The expectations name just the field; the trace adds the tool's number to a failure.
        SCOPED_TRACE(int(c.tool));
        EXPECT_EQ(d.snd_drag1, c.snd1);
        EXPECT_EQ(d.snd_drag2, c.snd2);
        EXPECT_EQ(d.ring_kind, c.ring);
        EXPECT_EQ(d.dropper, c.dropper);
        EXPECT_EQ(d.symmetry, c.symmetry);
        EXPECT_EQ(d.paints, c.paints);
        EXPECT_EQ(d.from_corner, c.from_corner);
        EXPECT_EQ(d.single_point, c.single_point);
    }
}

TEST_F(StartupTest, RingsTagsAndBarLabels) {
    // Compared as whole sets: a bar too many fails just as one too few does.
    EXPECT_EQ(gs.ring_capability[AREA_RING], Bar_Bit(STAMP_BAR) | Bar_Bit(PALETTE_BAR) |
                                                 Bar_Bit(PATTERN_BAR) | Bar_Bit(GRADIENT_BAR));
    EXPECT_EQ(gs.ring_capability[TEXT_RING], Bar_Bit(PALETTE_BAR) | Bar_Bit(FONT_BAR));
    EXPECT_EQ(gs.ring_capability[EMPTY_RING], Bar_Bit(EMPTY_BAR));
    // The count is asserted first because the next check reads the last entry, index n - 1.
    ASSERT_EQ(gs.tags3_bars.n, 4);
    EXPECT_EQ(gs.tags3_bars.bars[3], PATTERN_BAR);
    ASSERT_EQ(gs.tags2_bars.n, 3);
    EXPECT_EQ(gs.tags2_bars.bars[2], EMPTY_BAR);
    // Indexed by bar number, so reordering the bars moves the labels too. Bars 2 and 7 share label
    // 16.
    const int16_t labels[NBARS] = {0, 15, 16, 17, 18, 19, 0, 16, 0};
    for (int b = 0; b < NBARS; ++b) EXPECT_EQ(gs.bard[b].stringx, labels[b]) << "bar " << b;
}

TEST_F(StartupTest, StaticAndTransientRecordsStartAsThePanelsExpect) {
    EXPECT_EQ(gs.font_24pt_E.fontID, -2);
    EXPECT_EQ(gs.font_18pt.fontSize, 18);
    // Each row is the one above rotated left by one bit: 0xE1 gives 0xC3, then 0x87, and the last
    // row 0xF0 gives 0xE1 again. The diagonal stripes therefore join without a seam where the
    // pattern repeats.
    const uint8_t stripes[8] = {0xE1, 0xC3, 0x87, 0x0F, 0x1E, 0x3C, 0x78, 0xF0};
    EXPECT_EQ(std::memcmp(gs.marq_pattern.pat, stripes, 8), 0);
    // The expected bytes are read from pattern list 0 instead of being written out here, so these
    // checks follow the resource.
    Pattern shipped{};
    GetIndPattern(shipped, 0, 21);
    EXPECT_EQ(std::memcmp(gs.pasteboard_pat.pat, shipped.pat, 8), 0);
    GetIndPattern(shipped, 0, 26);
    EXPECT_EQ(std::memcmp(gs.separator_pat.pat, shipped.pat, 8), 0);
    EXPECT_EQ(gs.nodoc_pattern.id, 129);
    EXPECT_TRUE(gs.mytask && gs.cycle_toggle && gs.tool_show && !gs.fold_toggle);
    EXPECT_EQ(gs.context, a_context::TOPMENU);
    EXPECT_EQ(gs.controller, HUMAN);
    ASSERT_NE(gs.edit[1].window, nullptr);
    EXPECT_EQ(gs.edit[1].window_info.kind, MAIN_KIND);
    EXPECT_STREQ(gs.outer_window_info.name, "OUTER");
    // Status lines are numbered from 1 to NSTATUS_LINES inclusive. At the start each holds a
    // single space, not an empty text.
    for (int k = 1; k <= NSTATUS_LINES; ++k) {
        EXPECT_STREQ(t.status_lines[k].text, " ");
        EXPECT_EQ(t.status_lines[k].back_color, 101);
        EXPECT_EQ(t.status_lines[k].fore_color, 0);
    }
    EXPECT_NE(t.marq_rgn, nullptr);
    EXPECT_EQ(t.grad_radius, 100);
    EXPECT_EQ(t.grid_interval, (Point{1, 1}));
    // With no document open there is neither a file, which is what -1 means, nor a picture world.
    EXPECT_FALSE(g_doc.doc_open);
    EXPECT_EQ(g_doc.doc_res_fd, -1);
    EXPECT_EQ(g.sp.doc_world, nullptr);
}

TEST_F(StartupTest, AssignableSubsetCopiesSettingsButNotPictures) {
    New_White(40, 30);
    a_stream_state snap;
    // The picture pointers must be null before the assignment, or the last two checks would prove
    // nothing about what it leaves alone.
    Null_StreamState(snap);
    g.sv.slider_vals[OPACITY_SLIDER] = 42;
    g.dv.fill_color = 7;
    // The subset is taken on both sides, so just the settings are assigned. Were the world
    // pointers copied as well, both records would point at the same pictures.
    subset_assignable(snap) = subset_assignable(g);
    EXPECT_EQ(snap.sv.slider_vals[OPACITY_SLIDER], 42);
    EXPECT_EQ(snap.dv.fill_color, 7);
    EXPECT_EQ(snap.sp.doc_world, nullptr);
    EXPECT_EQ(snap.sp.stencil_bitmap, nullptr);
}

} // namespace
