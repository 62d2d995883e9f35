// The freehand atoms and their trackers: brush dabs and lines, the eraser, gradient fills of
// shapes, spray bursts and the bucket, on an open document.
#include "TrackFixture.h"

#include "graphics/Draw.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysPix.h"
#include "graphics/SysRgn.h"
#include "history/KivoHist.h"
#include "paint/DocReaders.h"
#include "paint/KivoAtom.h"
#include "paint/KivoBrus.h"
#include "paint/KivoDoc.h"
#include "paint/KivoFun2.h"
#include "paint/KivoGrad.h"
#include "paint/KivoSpra.h"
#include "paint/KivoStam.h"
#include "panels/KivoBar.h"
#include "panels/KivoDelt.h"
#include "panels/KivoIntI.h"
#include "panels/KivoIntf.h"
#include "resources/KivoAdd.h"
#include "resources/Resources.h"
#include "resources/SysPixt.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <unistd.h>

using namespace morvel;
using namespace morvel::test;

namespace {

class FreeTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        if (HasFatalFailure()) return;
        g.sv.slider_vals[OPACITY_SLIDER] = 100;
    }
    void TearDown() override {
        Spray_Stop();
        TrackTest::TearDown();
    }

    // Runs an atom on the document and returns what it reported.
    // The record is freed and the port restored also when the atom ends in an internal error.
    static Rect Run(a_atom_proc atom, std::initializer_list<Point> points, a_fill_kind fill) {
        struct a_parm : a_atom_rec {
            explicit a_parm(uint16_t n) { New_PaintParm(*this, n); }
            ~a_parm() {
                Dispose_PaintParm(*this);
                while (g_nstack > 0) Pop_GWorld();
            }
        } p(uint16_t(points.size()));
        p.fill = fill;
        std::copy(points.begin(), points.end(), p.list->points);
        Push_GWorld(g.sp.doc_world);
        atom(p);
        return p.dirty;
    }
    static void Choose_Brush(uint8_t family, uint8_t item) {
        g.dv.tool_net = BRUSH_TOOL;
        g.sv.grid_vals[BRUSH_KIND_GRID] = family;
        g.sv.grid_vals[BRUSH_SQUARE_GRID + family] = item;
    }
    // The cells of the brush shape with its box's top-left at (left, top).
    static Cells Shape_At(int16_t id, int16_t left, int16_t top) {
        RgnHandle rgn = NewRgn();
        Brush_GenRgn(id, rgn);
        Cells out;
        Rgn_Walk_Rows(rgn, nullptr, RGN_NO_LIMIT, [&](int16_t y, int16_t l, int16_t r) {
            for (int16_t x = l; x < r; ++x) out.insert(Point{int16_t(x + left), int16_t(y + top)});
        });
        DisposeRgn(rgn);
        return out;
    }
    static void Clear_Doc() { PixMap8_Fill(g.sp.doc_world->pix, 255); }
    static std::vector<uint8_t> Document() {
        std::vector<uint8_t> out;
        const Rect &b = g_doc.doc_bounds;
        for (int16_t y = b.top; y < b.bottom; ++y)
            for (int16_t x = b.left; x < b.right; ++x) out.push_back(uint8_t(Doc_Pixel(x, y)));
        return out;
    }
    static void Use_Gradient(std::initializer_list<uint8_t> bands) {
        g.dv.fill_gradient = a_grad_rec{};
        for (uint8_t b : bands) g.dv.fill_gradient.bands[g.dv.fill_gradient.nbands++] = b;
    }
};

} // namespace

TEST_F(FreeTest, BrushDabsAreTheShapeCentredOnThePoint) {
    // The triangle (9 x 5) at (40, 20) covers (36, 18, 45, 23); a second dab elsewhere lands at
    // its own point although the cached region was moved by the first.
    Choose_Brush(2, 2);
    EXPECT_EQ(Run(Atom_Brush, {{40, 20}}, COLOR_FILL), (Rect{36, 18, 45, 23}));
    EXPECT_TRUE(Same_Cells(Painted(), Shape_At(14, 36, 18)));
    EXPECT_EQ(Doc_Pixel(40, 18), INK);
    EXPECT_EQ(Run(Atom_Brush, {{10, 50}}, COLOR_FILL), (Rect{6, 48, 15, 53}));
    Cells both = Shape_At(14, 36, 18);
    for (Point c : Shape_At(14, 6, 48)) both.insert(c);
    EXPECT_TRUE(Same_Cells(Painted(), both));
    EXPECT_INTERNAL_ERROR(Run(Atom_Brush, {{1, 1}, {2, 2}}, COLOR_FILL));
}

TEST_F(FreeTest, GradientDabsStepThroughTheBands) {
    Choose_Brush(0, 0);
    Use_Gradient({10, 20, 30});
    g.dv.grad_bandx = 0;
    const uint8_t want[4] = {20, 30, 10, 20};
    for (int i = 0; i < 4; ++i) {
        Run(Atom_Brush, {{int16_t(10 + 5 * i), 10}}, GRADIENT_FILL);
        EXPECT_EQ(Doc_Pixel(10 + 5 * i, 10), want[i]) << i;
    }
}

TEST_F(FreeTest, EraserPutsTheCanvasBackInItsSquare) {
    // Size 7 at (10, 10) is (7, 7, 14, 14), whatever the colour and opacity.
    Fill_Document_Pattern();
    g.dv.tool_net = ERASER_TOOL;
    g.sv.grid_vals[ERASER_FIXED_GRID] = 5;
    g.sv.slider_vals[OPACITY_SLIDER] = 30;
    EXPECT_EQ(Run(Atom_Eraser, {{10, 10}}, PATTERN_FILL), (Rect{7, 7, 14, 14}));
    for (int16_t y = 0; y < 20; ++y)
        for (int16_t x = 0; x < 20; ++x) {
            bool in = x >= 7 && x < 14 && y >= 7 && y < 14;
            ASSERT_EQ(Doc_Pixel(x, y), in ? 255 : (x * 7 + y * 13) % 250) << x << "," << y;
        }
}

TEST_F(FreeTest, BrushLineIsCentredOnItsPoints) {
    // A 5 x 5 square pen from (10, 10) to (30, 10): the stroke covers (8, 8) to (32, 12).
    Choose_Brush(0, 1);
    Rect dirty = Run(Atom_BrushLine, {{10, 10}, {30, 10}}, COLOR_FILL);
    EXPECT_TRUE(Same_Cells(Painted(), Cells_Of(Rect{8, 8, 33, 13})));
    EXPECT_EQ(dirty, (Rect{3, 3, 33, 13}));
    // A zero-length line is one square.
    Clear_Doc();
    Run(Atom_BrushLine, {{50, 40}, {50, 40}}, COLOR_FILL);
    EXPECT_TRUE(Same_Cells(Painted(), Cells_Of(Rect{48, 38, 53, 43})));
}

TEST_F(FreeTest, SquareBrushStrokesTakeTheLinePen) {
    // Spacing 1, full opacity and a plain colour: the stroke is one thick line, no gaps.
    Choose_Brush(0, 0);
    g.sv.slider_vals[BRUSH_SPACING_SLIDER] = 1;
    Press_And_Drag(BRUSH_TOOL, {{10, 10}, {40, 10}});
    EXPECT_TRUE(Same_Cells(Painted(), Cells_Of(Rect{9, 9, 42, 12})));
    // A circle brush dabs along the stroke instead.
    Clear_Doc();
    Choose_Brush(1, 1);
    Press_And_Drag(BRUSH_TOOL, {{10, 30}, {14, 30}});
    Cells dabs;
    for (int16_t x = 10; x <= 14; ++x)
        for (Point c : Shape_At(7, int16_t(x - 2), 28)) dabs.insert(c);
    EXPECT_TRUE(Same_Cells(Painted(), dabs));
}

TEST_F(FreeTest, ChoosingABrushResetsItsSpacing) {
    Intf_Init();
    Choose_Brush(1, 3);
    g.sv.slider_vals[BRUSH_SPACING_SLIDER] = 40;
    Brush_Select();
    EXPECT_EQ(g.sv.slider_vals[BRUSH_SPACING_SLIDER], 3);
}

TEST_F(FreeTest, TheBrushAsAStamp) {
    // The brush picture: the fill colour inside the shape, white around it; made again only
    // when the colour or the brush changes.
    Choose_Brush(2, 1);
    PixMap *stamp = nullptr, *mask = nullptr;
    Get_Fill_Stamp(stamp, mask);
    EXPECT_EQ(gsc.stamp_set, BRUSH_STAMP_SET);
    EXPECT_EQ(gsc.stamp_id, 13);
    ASSERT_EQ(Rect_Width(stamp->bounds), 5);
    ASSERT_EQ(Rect_Height(mask->bounds), 5);
    const int16_t l = stamp->bounds.left, t = stamp->bounds.top;
    for (int16_t y = 0; y < 5; ++y)
        for (int16_t x = 0; x < 5; ++x) {
            bool plus = x == 2 || y == 2;
            EXPECT_EQ(PixMap_Row(*stamp, int16_t(t + y))[x], plus ? INK : 255) << x << "," << y;
        }
    uint8_t *first = stamp->baseAddr;
    Get_Fill_Stamp(stamp, mask);
    EXPECT_EQ(stamp->baseAddr, first);
    g.dv.fill_color = 7;
    Get_Fill_Stamp(stamp, mask);
    EXPECT_EQ(PixMap_Row(*stamp, int16_t(t + 2))[2], 7);
    EXPECT_EQ(stamp->bounds.left, l);
}

TEST_F(FreeTest, GradientShapesAreTheDitherOfTheirMask) {
    // A solid oval with the ridges kind: the pixels are Fill_Dither's over the oval's mask with
    // the settings passed (the angle slider negated), centred on the oval's box.
    g.dv.fill_kind = GRADIENT_FILL;
    Use_Gradient({10, 20, 30, 40, 50});
    g.sv.grid_vals[GRAD_KIND_GRID] = RIDGES_DITHER;
    g.sv.slider_vals[GRAD_ANGLE_SLIDER] = 30;
    g.sv.toggle_vals[GRAD_REVERSE_TOGGLE] = false;
    const Rect box{5, 6, 45, 36};
    RgnHandle oval = NewRgn();
    OvalRgn(oval, Rect{5, 6, 44, 35});
    Push_GWorld(g.sp.doc_world);
    Draw_Rgn(GRADIENT_FILL, oval);
    Pop_GWorld();
    EXPECT_EQ(t.grad_center, (Point{25, 21}));
    EXPECT_EQ(t.grad_radius, 20);
    PixMap want = New_PixMap(g_doc.doc_bounds, 8, nullptr);
    PixMap mask;
    Rgn_To_PixMap1(oval, mask);
    EXPECT_EQ(mask.bounds, box);
    Fill_Dither(RIDGES_DITHER, want, &mask, box, nullptr, nullptr, false, g.dv.fill_gradient, 800,
                -30, Point{25, 21}, 20);
    for (int16_t y = 0; y < 64; ++y)
        for (int16_t x = 0; x < 96; ++x)
            ASSERT_EQ(Doc_Pixel(x, y), PixMap_Row(want, y)[x]) << x << "," << y;
    Dispose_PixMap(mask);
    Dispose_PixMap(want);

    // At half opacity the gradient is mixed into the picture, inside the shape only.
    Clear_Doc();
    Fill_Document_Pattern();
    std::vector<uint8_t> before = Document();
    g.sv.slider_vals[OPACITY_SLIDER] = 50;
    Push_GWorld(g.sp.doc_world);
    Draw_Rgn(GRADIENT_FILL, oval);
    Pop_GWorld();
    int changed = 0;
    for (int16_t y = 0; y < 64; ++y)
        for (int16_t x = 0; x < 96; ++x) {
            bool differs = Doc_Pixel(x, y) != before[size_t(y * 96 + x)];
            if (!Rgn_Contains(oval, x, y)) ASSERT_FALSE(differs) << x << "," << y;
            changed += differs;
        }
    EXPECT_GT(changed, 400);
    DisposeRgn(oval);
}

TEST_F(FreeTest, GradientControls) {
    g.sv.toggle_vals[GRAD_REVERSE_TOGGLE] = true;
    Grad_Reverse();
    EXPECT_FALSE(g.sv.toggle_vals[GRAD_REVERSE_TOGGLE]);
    g.sv.grid_vals[LINE_THICKNESS_GRID] = 5;
    Line_Thickness_Select();
    EXPECT_EQ(g.dv.line_thickness, 7);
    EXPECT_INTERNAL_ERROR(Eraser_SelectVariable());
}

TEST_F(FreeTest, SprayBurstsAroundThePoint) {
    // Radius 20, full opacity: one mask of dots inside the 41 x 41 square on the point.
    g.dv.tool_net = SPRAY_TOOL;
    g.sv.slider_vals[SPRAY_RADIUS_SLIDER] = 20;
    g.sv.grid_vals[SPRAY_KIND_GRID] = NORMAL_SPREAD;
    Init_RandRec(g.dv.spray_seedU);
    Rect dirty = Run(Atom_Spray, {{48, 32}}, COLOR_FILL);
    EXPECT_EQ(dirty, (Rect{28, 12, 69, 53}));
    Cells dots = Painted();
    EXPECT_GE(dots.size(), 1u);
    EXPECT_LE(dots.size(), 6u);
    for (Point c : dots) {
        EXPECT_LE((c.h - 48) * (c.h - 48) + (c.v - 32) * (c.v - 32), 400);
        EXPECT_EQ(Doc_Pixel(c.h, c.v), INK);
    }
    // A gradient sprays its bands dot by dot, from the congruential seed.
    Clear_Doc();
    Use_Gradient({11, 12});
    g.dv.spray_seed = 99;
    g.dv.fill_kind = GRADIENT_FILL;
    dirty = Run(Atom_Spray, {{48, 32}}, GRADIENT_FILL);
    for (Point c : Painted()) {
        EXPECT_TRUE(Doc_Pixel(c.h, c.v) == 11 || Doc_Pixel(c.h, c.v) == 12);
        EXPECT_TRUE(PtInRect(c, Rect{28, 12, 69, 53}));
    }
    EXPECT_EQ(g_spray.method, POINTLIST_SPRAY);
}

TEST_F(FreeTest, SprayedStrokesReplayTheSameDots) {
    // The same stroke from the same recorded state twice: the same picture.
    g.sv.slider_vals[SPRAY_RADIUS_SLIDER] = 12;
    std::vector<std::vector<uint8_t>> pictures;
    for (int run = 0; run < 2; ++run) {
        Clear_Doc();
        g.dv.spray_seed = 7;
        Init_RandRec(g.dv.spray_seedU);
        for (int16_t opacity : {100, 60}) {
            g.sv.slider_vals[OPACITY_SLIDER] = opacity;
            Press_And_Drag(SPRAY_TOOL, {{20, 20}, {30, 25}, {40, 30}, {40, 30}, {50, 32}});
        }
        pictures.push_back(Document());
    }
    EXPECT_EQ(pictures[0], pictures[1]);
    EXPECT_GT(Painted().size(), 10u);
}

TEST_F(FreeTest, BucketFloodsTheAreaUnderTheClick) {
    // A frame splits the document: the click fills its inside only, and the box it reports.
    Push_GWorld(g.sp.doc_world);
    ForeColor(INDEX_COLOR_CODE + 3);
    PenSize(1, 1);
    FrameRect(Rect{10, 10, 30, 25});
    Pop_GWorld();
    EXPECT_EQ(Run(Atom_Bucket, {{15, 15}}, COLOR_FILL), (Rect{11, 11, 29, 24}));
    for (int16_t y = 0; y < 64; ++y)
        for (int16_t x = 0; x < 96; ++x) {
            bool frame = PtInRect(Point{x, y}, Rect{10, 10, 30, 25}) &&
                         !PtInRect(Point{x, y}, Rect{11, 11, 29, 24});
            bool inside = PtInRect(Point{x, y}, Rect{11, 11, 29, 24});
            ASSERT_EQ(Doc_Pixel(x, y), frame ? 3 : inside ? INK : 255) << x << "," << y;
        }
    // Outside the document nothing changes and nothing is reported.
    std::vector<uint8_t> before = Document();
    EXPECT_EQ(Run(Atom_Bucket, {{-1, 5}}, COLOR_FILL), (Rect{0, 0, 0, 0}));
    EXPECT_EQ(Run(Atom_Bucket, {{96, 5}}, COLOR_FILL), (Rect{0, 0, 0, 0}));
    EXPECT_EQ(Document(), before);
}

TEST_F(FreeTest, BucketFillsWindingAreasWithEveryFillKind) {
    // Rows joined through every other pixel (more waiting runs than a 20000-point stack): the
    // whole area takes the fill, through its mask for a gradient and at half opacity. Each click
    // goes through the tracker, which records it and so takes the undo point.
    Open_Document(640, 480);
    g.dv.fill_color = INK;
    Push_GWorld(g.sp.doc_world);
    ForeColor(INDEX_COLOR_CODE + 3);
    for (int16_t y = 1; y < 480; y += 2)
        for (int16_t x = 1; x < 640; x += 2) PaintRect(Rect{x, y, int16_t(x + 1), int16_t(y + 1)});
    Pop_GWorld();
    Press_And_Drag(BUCKET_TOOL, {{0, 0}});
    for (int16_t y = 0; y < 480; ++y)
        for (int16_t x = 0; x < 640; ++x)
            ASSERT_EQ(Doc_Pixel(x, y), (x % 2 && y % 2) ? 3 : INK) << x << "," << y;

    g.sv.grid_vals[GRAD_KIND_GRID] = CONTOUR_DITHER;
    Use_Gradient({60, 70, 80});
    g.dv.fill_kind = GRADIENT_FILL;
    Press_And_Drag(BUCKET_TOOL, {{0, 0}});
    for (int16_t y = 0; y < 480; ++y)
        for (int16_t x = 0; x < 640; ++x) {
            int v = Doc_Pixel(x, y);
            if (x % 2 && y % 2)
                ASSERT_EQ(v, 3);
            else
                ASSERT_TRUE(v == 60 || v == 70 || v == 80) << x << "," << y << ": " << v;
        }
    // Below full opacity the fill is blended over its box and the rest of the box restored
    // from the undo point, which the recording of the click takes.
    std::vector<uint8_t> before = Document();
    g.sv.slider_vals[OPACITY_SLIDER] = 50;
    g.dv.fill_kind = COLOR_FILL;
    Press_And_Drag(BUCKET_TOOL, {{2, 2}});
    int changed = 0;
    for (int16_t y = 0; y < 480; ++y)
        for (int16_t x = 0; x < 640; ++x) {
            if (x % 2 && y % 2) ASSERT_EQ(Doc_Pixel(x, y), 3);
            changed += Doc_Pixel(x, y) != before[size_t(y * 640 + x)];
        }
    EXPECT_GT(changed, 100000);
}

TEST_F(FreeTest, BucketClickIsRecordedAndDrawn) {
    g.dv.tool_net = BUCKET_TOOL;
    a_stream_ptr before = g_stream.curr;
    Press_And_Drag(BUCKET_TOOL, {{5, 5}});
    EXPECT_TRUE(Same_Cells(Painted(), Cells_Of(g_doc.doc_bounds)));
    EXPECT_GT(g_stream.curr.raw_ptr, before.raw_ptr);
    EXPECT_TRUE(g.sv.doc_changed);
}

TEST_F(FreeTest, LassoOutlinesThatSelectNothing) {
    // A degenerate outline selects nothing without a word; one too large for a region (as a
    // damaged document may hold) shows alert 30. Neither is recorded.
    a_pointlist_rec *list = nullptr;
    New_Pointlist(3, list);
    list->points[0] = Point{5, 5};
    list->points[1] = Point{20, 5};
    list->points[2] = Point{40, 5};
    a_stream_ptr before = g_stream.curr;
    Get_Custom_Brush2(list);
    EXPECT_TRUE(EmptyRgn(t.marq_rgn));
    EXPECT_TRUE(alerts.empty());
    list->points[1] = Point{32100, 5};
    list->points[2] = Point{5, 60};
    Get_Custom_Brush2(list);
    EXPECT_TRUE(EmptyRgn(t.marq_rgn));
    EXPECT_EQ(alerts, (std::vector<int16_t>{30}));
    EXPECT_EQ(g_stream.curr.raw_ptr, before.raw_ptr);
    Dispose_Pointlist(list);
}

TEST_F(FreeTest, ARecordedSessionReplaysAndReopensToTheSamePicture) {
    // Brushes of each family, the eraser, the spray in two forms, gradient and colour buckets,
    // settings changed with the recording setters between them; then the history replayed, and
    // saved, read back and replayed again: the same picture each time, bit for bit.
    Intf_Init();
    AddOn_LoadGrad(g_startup_resfile);
    Bar_Init();
    // A document started from the settings every new document has, which reading it back gives
    // again; everything after is recorded.
    Open_Document(96, 64);

    // Tools, bars and settings are chosen with the controls, as the child does, so that replay
    // knows them.
    auto choose = [](a_grid_enum grid, uint8_t cell) {
        Grid_Click(grid, cell);
        SV_Finish();
    };
    auto use = [&](a_tool tool, const std::vector<Point> &cells) {
        choose(TOOL_GRID, tool);
        Press_And_Drag(tool, cells);
    };
    choose(TOOL_GRID, BRUSH_TOOL);
    choose(TAGS1_GRID, 0); // the gradient bar, for every ring that shows it
    ASSERT_EQ(g.dv.fill_kind, GRADIENT_FILL);
    choose(GRAD_KIND_GRID, CONTOUR_DITHER);
    choose(BRUSH_KIND_GRID, 2);
    choose(BRUSH_FUNNY_GRID, 4);
    use(BRUSH_TOOL, {{10, 10}, {30, 20}, {50, 12}});
    choose(BRUSH_KIND_GRID, 1);
    choose(BRUSH_CIRCLE_GRID, 5);
    use(BRUSH_TOOL, {{60, 50}, {20, 55}});
    use(BUCKET_TOOL, {{3, 3}});
    choose(GRAD_KIND_GRID, SPIRAL_DITHER);
    use(BUCKET_TOOL, {{90, 60}});
    Slider_SetVal(SPRAY_RADIUS_SLIDER, 9);
    use(SPRAY_TOOL, {{40, 30}, {44, 34}, {44, 34}, {70, 40}});
    choose(ERASER_FIXED_GRID, 7);
    use(ERASER_TOOL, {{80, 5}, {85, 25}});
    std::vector<uint8_t> painted = Document();
    std::set<uint8_t> colours(painted.begin(), painted.end());
    EXPECT_GE(colours.size(), 6u); // the five bands and the erased white at least
    EXPECT_GT(std::count(painted.begin(), painted.end(), 255), 100);

    History_Rewind();
    History_FastForward();
    EXPECT_EQ(Document(), painted) << "replayed";

    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("free-tools-" + std::to_string(getpid()));
    fs::create_directories(dir);
    FSSpec path{};
    std::snprintf(path.name, sizeof path.name, "%s/session.MVL", dir.c_str());
    ASSERT_EQ(History_Write(path), 0);
    Doc_Dispose();
    g_doc_readers.file_type = [](const FSSpec &, OSType &type) {
        type = Make_OSType("HIST");
        return true;
    };
    g_doc_readers.history = [](const FSSpec &p) {
        a_speed_control speed = 0;
        return History_Read(p, speed);
    };
    g_doc.doc_path = path;
    ASSERT_TRUE(Doc_Read(0));
    gs.controller = STEALTH;
    History_FastForward();
    gs.controller = HUMAN;
    EXPECT_EQ(Document(), painted) << "reopened";
    g_doc_readers = a_doc_readers{};
    fs::remove_all(dir);
}

TEST(SprayStamps, CopiesWithinTheStampBudget) {
    const uint32_t saved = gs.custom_limit;
    gs.custom_limit = 1440000;
    EXPECT_EQ(Spray_Stamp_Copies(100, 100), 12);
    EXPECT_EQ(Spray_Stamp_Copies(200, 200), 3);
    EXPECT_EQ(Spray_Stamp_Copies(600, 600), 0); // twice its need reaches the budget
    EXPECT_EQ(Spray_Stamp_Copies(599, 600), 2); // just below it: what fits
    EXPECT_EQ(Spray_Stamp_Copies(300, 400), 3);
    EXPECT_EQ(Spray_Stamp_Copies(0, 10), 0);
    gs.custom_limit = 100000;
    EXPECT_EQ(Spray_Stamp_Copies(100, 100), 5); // as many as fit
    gs.custom_limit = saved;
}

namespace {

// The program's own stamp sheets and patterns merged.
class PackedTest : public FreeTest {
protected:
    void SetUp() override {
        FreeTest::SetUp();
        if (HasFatalFailure()) return;
        AddOn_Init();
        AddOn_LoadBasic(a_pack_folders{"/nonexistent", ""}, false);
    }
    // The sheets go with the stamp cache (Stamp_Stop), which unloads their images.
    void TearDown() override {
        Spray_Stop();
        merged_bord = a_mbord_table{};
        FreeTest::TearDown();
    }
};

} // namespace

TEST_F(PackedTest, ThePatternPictureAndItsMask) {
    ASSERT_EQ(merged_stam[PATTERN_STAMPSET].total, 38);
    g.dv.fill_kind = PATTERN_FILL;
    g.sv.bar_selection[PATTERN_BAR] = 5;
    PixMap *stamp = nullptr, *mask = nullptr;
    Get_Fill_Stamp(stamp, mask);
    EXPECT_EQ(gsc.stamp_set, PATTERN_STAMPSET);
    EXPECT_EQ(gsc.stamp_id, 5);
    PixMap want = New_Empty_PixMap(8, nullptr);
    Stamp_Get(PATTERN_STAMPSET, 5, want);
    ASSERT_EQ(stamp->bounds, want.bounds);
    for (int16_t y = want.bounds.top; y < want.bounds.bottom; ++y)
        for (int16_t x = want.bounds.left; x < want.bounds.right; ++x) {
            uint8_t v = PixMap_Row(want, y)[x - want.bounds.left];
            ASSERT_EQ(PixMap_Row(*stamp, y)[x - want.bounds.left], v);
            const uint8_t *m = PixMap_Row(*mask, y);
            int i = x - mask->bounds.left;
            ASSERT_EQ((m[i >> 3] >> (7 - (i & 7))) & 1, v != 255 ? 1 : 0);
        }
    Dispose_PixMap(want);
    // Kept while the choice stays.
    uint8_t *first = stamp->baseAddr;
    Get_Fill_Stamp(stamp, mask);
    EXPECT_EQ(stamp->baseAddr, first);
}

TEST_F(PackedTest, PatternElementsTileTheirCell) {
    a_msheet *sheet = nullptr;
    Rect source;
    ASSERT_TRUE(Stamp_Get_Info(PATTERN_STAMPSET, 9, sheet, source));
    const Rect r{3, 2, 50, 40};
    Push_GWorld(g.sp.doc_world);
    Pattern_DrawElement(9, r);
    Pop_GWorld();
    UseResFile(sheet->pixt_fd);
    ASSERT_TRUE(Pixt_Lock(sheet->pixt));
    const int cw = Rect_Width(source), ch = Rect_Height(source);
    for (int16_t y = 0; y < 64; ++y)
        for (int16_t x = 0; x < 96; ++x) {
            int want = 255;
            if (PtInRect(Point{x, y}, r))
                want = PixMap_Row(
                    sheet->pixt.pixmap,
                    int16_t(source.top +
                            y % ch))[source.left + x % cw - sheet->pixt.pixmap.bounds.left];
            ASSERT_EQ(Doc_Pixel(x, y), want) << x << "," << y;
        }
    Pixt_Unlock(sheet->pixt);
}

TEST_F(PackedTest, ThrownStampsComeFromTheStampAndItsTurnedCopies) {
    // The stamp bar's stamp 1 (no pack holds it: the placeholder picture) with twelve turned
    // copies; each burst lands one of them within twice the radius, the same from the same
    // seed.
    g.dv.fill_kind = STAMP_FILL;
    g.dv.tool_net = SPRAY_TOOL;
    g.sv.bar_selection[STAMP_BAR] = 1;
    g.sv.slider_vals[SPRAY_RADIUS_SLIDER] = 10;
    gs.custom_limit = 1440000;
    Spray_Init();
    ASSERT_EQ(g_spray.method, STAMP_SPRAY);
    ASSERT_EQ(g_spray.stamp_n, 12);
    PixMap *stamp = nullptr, *mask = nullptr;
    Get_Fill_Stamp(stamp, mask);
    std::set<std::pair<int, int>> sizes{{Rect_Width(stamp->bounds), Rect_Height(stamp->bounds)}};
    for (uint16_t ix = 1; ix <= 12; ++ix) {
        const PixMap &c = g_spray.stamp_pix[ix];
        ASSERT_TRUE(c.baseAddr) << ix;
        EXPECT_EQ(g_spray.stamp_masks[ix].bounds, c.bounds);
        sizes.insert({Rect_Width(c.bounds), Rect_Height(c.bounds)});
    }
    EXPECT_GT(sizes.size(), 3u); // turned copies differ in size
    std::vector<std::vector<uint8_t>> runs;
    for (int run = 0; run < 2; ++run) {
        Clear_Doc();
        g.dv.spray_seed = 321;
        for (int burst = 0; burst < 8; ++burst) {
            Rect dirty = Run(Atom_Spray, {{48, 32}}, STAMP_FILL);
            Point c;
            RectCenter(dirty, c);
            EXPECT_LE(std::abs(c.h - 48), 21);
            EXPECT_LE(std::abs(c.v - 32), 21);
            EXPECT_TRUE(sizes.count({Rect_Width(dirty), Rect_Height(dirty)}));
        }
        runs.push_back(Document());
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_FALSE(Painted().empty());
}

TEST_F(PackedTest, BucketWithAPattern) {
    // The pattern tiles over the whole white document, lined up with the document's origin.
    g.dv.fill_kind = PATTERN_FILL;
    g.sv.bar_selection[PATTERN_BAR] = 2;
    Run(Atom_Bucket, {{40, 40}}, PATTERN_FILL);
    PixMap *stamp = nullptr, *mask = nullptr;
    Get_Fill_Stamp(stamp, mask);
    const int w = Rect_Width(stamp->bounds), h = Rect_Height(stamp->bounds);
    ASSERT_GE(w, 6);
    ASSERT_GE(h, 6);
    for (int16_t y = 0; y < 64; ++y)
        for (int16_t x = 0; x < 96; ++x)
            ASSERT_EQ(Doc_Pixel(x, y), PixMap_Row(*stamp, int16_t(y % h))[x % w]) << x << "," << y;
}
