// The imprint pipeline and the atoms: rotated shapes, the stencil, fills through masks, tiling,
// the repaint after an atom, and the faults a caller can make.
#include "TrackFixture.h"

#include "graphics/Quickdraw.h"
#include "graphics/SysPix.h"
#include "history/KivoHist.h"
#include "paint/KivoUndo.h"

#include <algorithm>
#include <string>

using namespace morvel;
using namespace morvel::test;

namespace {

// Pixel (x, y) of a fill image w wide: never white.
int Tile_Value(int x, int y, int w) {
    // The result lies between 100 and 249, so a tiled pixel can be told from the 255 that
    // Clear_Document leaves. In an 8 x 8 tile all 64 values differ (100 to 163); a 20 x 20 tile
    // wraps after 150 pixels, so values repeat there.
    return 100 + (x + w * y) % 150;
}

// Run and Clear_Document make the document world current just for their own drawing, so a test
// calls them without a push of its own. Use_Pattern instead changes shared state in gsc that stays
// in force for later atoms.
class AtomTest : public TrackTest {
protected:
    // Runs an atom on the document as a temporary drawing would, and returns what it reported.
    static Rect Run(a_atom_proc atom, const std::vector<Point> &points, a_fill_kind fill) {
        a_atom_rec p;
        New_PaintParm(p, uint16_t(points.size()));
        p.fill = fill;
        for (size_t i = 0; i < points.size(); ++i) p.list->points[i] = points[i];
        // An internal error raised inside the atom skips the pop below, which is why
        // CallerFaultsAreInternalErrors empties the world stack itself.
        Push_GWorld(g.sp.doc_world);
        atom(p);
        Pop_GWorld();
        Dispose_PaintParm(p);
        // The rectangle is read after the disposal, so Dispose_PaintParm has to leave that field
        // alone.
        return p.dirty;
    }
    static void Clear_Document() {
        Push_GWorld(g.sp.doc_world);
        PixMap8_Fill(g.sp.doc_world->pix, 255);
        Pop_GWorld();
    }
    // A w x h fill image of Tile_Value, made the chosen pattern.
    static void Use_Pattern(int16_t w, int16_t h) {
        // Image and mask must have the same size, because a tile's pixels are paired with the mask
        // bits at the same place.
        PixMap_Resize(gsc.stamp, Rect{0, 0, w, h});
        PixMap_Resize(gsc.stampM, Rect{0, 0, w, h});
        for (int16_t y = 0; y < h; ++y)
            for (int16_t x = 0; x < w; ++x)
                PixMap_Row(gsc.stamp, y)[x] = uint8_t(Tile_Value(x, y, w));
        // A set mask bit means opaque. The inversion turns the whole mask on, which relies on
        // PixMap_Resize giving cleared bits.
        PixMap_Invert(gsc.stampM);
        // Set and id together make the hand-made image pass for the pattern now selected in the
        // bar.
        gsc.stamp_set = PATTERN_STAMPSET;
        gsc.stamp_id = g.sv.bar_selection[PATTERN_BAR];
    }
};

// Corners of a rectangle turned by 30 degrees: half axes 40 along and 15 across.
std::vector<Point> Turned_Corners() {
    // Calc_Rotated_Rect allocates the list and the caller disposes it, so the four corners are
    // copied out first.
    a_pointlist_rec *list = nullptr;
    Calc_Rotated_Rect(Point{48, 32}, 40, 15, 30, list);
    std::vector<Point> pts(list->points, list->points + 4);
    Dispose_Pointlist(list);
    return pts;
}

// This is a round trip: Turned_Corners goes from centre, half axes and angle to corners, and
// Calc_Rotation_Parms must get back to the same numbers. Corners are whole pixels, so axes and
// angle are allowed to be off by 1.
TEST_F(AtomTest, RotatedShapesKeepTheirCorners) {
    a_atom_rec p;
    New_PaintParm(p, 4);
    std::vector<Point> c = Turned_Corners();
    for (int i = 0; i < 4; ++i) p.list->points[i] = c[i];
    Point center;
    int16_t a, b, angle;
    Calc_Rotation_Parms(p, center, a, b, angle);
    EXPECT_EQ(center, (Point{48, 32}));
    EXPECT_NEAR(a, 40, 1);
    EXPECT_NEAR(b, 15, 1);
    EXPECT_NEAR(angle, 30, 1);
    Dispose_PaintParm(p);
}

TEST_F(AtomTest, ThickHollowOvalTooNarrowForItsRingIsASolidRectangle) {
    g.dv.line_thickness = 10; // the short axis (15) is below twice the thickness
    std::vector<Point> c = Turned_Corners();
    Run(Atom_FOval, c, COLOR_FILL);
    // The oval's cells are kept before the document is cleared, since the rectangle is then drawn
    // in the same place.
    Cells oval = Painted();
    Clear_Document();
    Run(Atom_SRect, c, COLOR_FILL);
    // Without this check the comparison would also pass if both atoms painted nothing.
    EXPECT_FALSE(oval.empty());
    EXPECT_TRUE(Same_Cells(oval, Painted()));
}

TEST_F(AtomTest, RotatedHollowShapesLeaveTheirMiddleAlone) {
    // Twice 3 is 6, well below the short half axis of 15, so a real ring with an open middle
    // remains.
    g.dv.line_thickness = 3;
    std::vector<Point> c = Turned_Corners();
    for (a_atom_proc atom : {Atom_FOval, Atom_FRect})
        for (a_fill_kind fill : {COLOR_FILL, PATTERN_FILL}) {
            Clear_Document();
            Use_Pattern(8, 8);
            Rect dirty = Run(atom, c, fill);
            Cells p = Painted();
            EXPECT_FALSE(p.empty());
            EXPECT_FALSE(p.count(Point{48, 32})) << "the centre is painted";
            Rect b = Bounds(p), cut;
            // The intersection equals b exactly when b lies wholly inside dirty. The reported
            // rectangle may be larger than the paint but must not miss any of it.
            EXPECT_TRUE(SectRect(b, dirty, cut) && EqualRect(cut, b)) << "paint beyond dirty";
        }
}

TEST_F(AtomTest, SolidShapesTakeCornersInAnyOrder) {
    // The list starts at the bottom right corner and goes by bottom left and top left to top
    // right.
    Run(Atom_SRect, {{20, 16}, {8, 16}, {8, 8}, {20, 8}}, COLOR_FILL);
    EXPECT_TRUE(Same_Cells(Painted(), Cells_Of(Rect{8, 8, 20, 16})));
}

TEST_F(AtomTest, PatternFrameReportsItsInsideButTheRingIsShown) {
    Use_Pattern(8, 8);
    g.dv.line_thickness = 4;
    a_atom_rec p;
    New_PaintParm(p, 4);
    p.fill = PATTERN_FILL;
    Set_4_Points(p.list, Point{10, 10}, Point{40, 30});
    // Doc_Atom is used in place of Run because this test also looks at the view, which has to be
    // repainted after the atom.
    Doc_Atom(Atom_FRect, p);
    // The frame is 4 thick, so the inside runs from 10 + 4 = 14 to 40 - 4 = 36 across and 30 - 4 =
    // 26 down.
    EXPECT_TRUE(EqualRect(p.dirty, Rect{14, 14, 36, 26}));
    Rect ring{10, 10, 40, 30}, hole{14, 14, 36, 26};
    Cells want = Cells_Of(ring);
    for (Point c : Cells_Of(hole)) want.erase(c);
    EXPECT_TRUE(Same_Cells(Painted(), want));
    // The ring lies outside the reported rectangle, so a repaint of p.dirty alone would leave
    // these screen pixels stale.
    for (Point c : want) {
        Point at;
        CellToScreen(1, c, at);
        ASSERT_EQ(View_Pixel(1, at.h, at.v), Doc_Pixel(c.h, c.v)) << c.h << "," << c.v;
    }
    Dispose_PaintParm(p);
}

TEST_F(AtomTest, StencilledPixelsKeepTheirValueFromTheUndoPoint) {
    Fill_Document_Pattern();
    PixMap &stencil = g.sp.stencil_bitmap->pix;
    // The stencil holds one bit a pixel, the leftmost in the high bit: x = 12 is bit 0x08 of byte
    // 1.
    for (int16_t y = 12; y < 18; ++y)
        for (int16_t x = 12; x < 18; ++x)
            PixMap_Row(stencil, y)[x >> 3] |= uint8_t(0x80 >> (x & 7));
    g.sv.toggle_vals[STENCIL_TOGGLE] = true;
    // Stencilled pixels are taken from this saved state, so it must be made after the pattern is
    // filled and before the imprint.
    StreamState_Save(g_stream.undo, g_undo); // the undo point
    Imprint_4p(SRECT_TOOL, COLOR_FILL, Point{8, 8}, Point{24, 24});
    for (int16_t y = 8; y < 24; ++y)
        for (int16_t x = 8; x < 24; ++x) {
            bool kept = x >= 12 && x < 18 && y >= 12 && y < 18;
            int want = kept ? (x * 7 + y * 13) % 250 : INK;
            ASSERT_EQ(Doc_Pixel(x, y), want) << x << "," << y;
        }
}

TEST_F(AtomTest, MaskFillsTouchOnlyTheMask) {
    // A checkerboard mask over (8, 8, 24, 24) of the document.
    PixMap mask = New_PixMap(g_doc.doc_bounds, 1, nullptr);
    // The mask has the document's bounds, so document coordinates index it directly. Pixels with
    // an odd x + y are set.
    for (int16_t y = 8; y < 24; ++y)
        for (int16_t x = 8; x < 24; ++x)
            if ((x + y) & 1) PixMap_Row(mask, y)[x >> 3] |= uint8_t(0x80 >> (x & 7));
    Rect r{8, 8, 24, 24};
    Use_Pattern(8, 8);
    for (int16_t opacity : {100, 50})
        for (a_fill_kind fill : {COLOR_FILL, PATTERN_FILL}) {
            // Each combination starts from a fresh pattern and undo point, or the paint of the
            // round before would count as the background.
            Fill_Document_Pattern();
            StreamState_Save(g_stream.undo, g_undo); // the undo point
            g.sv.slider_vals[OPACITY_SLIDER] = opacity;
            Push_GWorld(g.sp.doc_world);
            Draw_Mask(fill, mask, r);
            Pop_GWorld();
            for (int16_t y = 0; y < 32; ++y)
                for (int16_t x = 0; x < 32; ++x) {
                    bool in = PtInRect(Point{x, y}, r) && ((x + y) & 1);
                    int before = (x * 7 + y * 13) % 250;
                    // The expected value does not depend on opacity: at 50 the mask fill is as
                    // strong as at 100. Pattern tiles are aligned to the document's origin, not to
                    // r, so (9, 10) shows tile pixel (1, 2), which is 117.
                    int want = !in                  ? before
                               : fill == COLOR_FILL ? INK
                                                    : Tile_Value(x & 7, y & 7, 8);
                    ASSERT_EQ(Doc_Pixel(x, y), want)
                        << x << "," << y << " fill " << int(fill) << " at " << opacity;
                }
        }
    Dispose_PixMap(mask);
}

// The step is size plus spacing, but at least 6: 4 + 0 gives 6, 4 + 5 gives 9, and 8 - 20 = -12
// also gives 6.
TEST_F(AtomTest, TilesStaySixPixelsApartAndAlignToTheDocument) {
    struct {
        int16_t size, spacing;
        int16_t step;
    } cases[] = {{4, 0, 6}, {20, 0, 20}, {4, 5, 9}, {8, -20, 6}};
    Rect area{5, 3, 90, 60};
    for (const auto &c : cases) {
        Clear_Document();
        Use_Pattern(c.size, c.size);
        RgnHandle rgn = NewRgn();
        RectRgn(rgn, area);
        Push_GWorld(g.sp.doc_world);
        Draw_Tiles(rgn, gsc.stamp, gsc.stampM, c.spacing, c.spacing, false);
        Pop_GWorld();
        DisposeRgn(rgn);
        // A negative gap means overlap: size 8 at step 6 gives -2.
        int gap = c.step - c.size;
        // Tiles start gap pixels after each multiple of the step below the area's far edge; where
        // they overlap the later one shows.
        auto in_tile = [&](int x, int far) {
            // Adding ten steps and taking 10 off again makes the division round down when x is
            // less than gap. With size 8 and step 6, x = 10 gives tile 2, which starts there,
            // although tile 1 covers 4 to 11 as well.
            int k = std::min((x - gap + 10 * c.step) / c.step - 10, (far - 1) / c.step);
            return x - (k * c.step + gap);
        };
        for (int16_t y = 0; y < 64; ++y)
            for (int16_t x = 0; x < 96; ++x) {
                int tx = in_tile(x, area.right), ty = in_tile(y, area.bottom);
                bool inside = PtInRect(Point{x, y}, area);
                // An offset at or past the tile size falls in the gap between tiles, where the
                // cleared document still shows.
                int want =
                    !inside || tx >= c.size || ty >= c.size ? 255 : Tile_Value(tx, ty, c.size);
                ASSERT_EQ(Doc_Pixel(x, y), want)
                    << x << "," << y << " size " << c.size << " spacing " << c.spacing;
            }
    }
}

TEST_F(AtomTest, StampTilesAreDrawnThroughTheirMask) {
    Fill_Document_Pattern();
    Use_Pattern(8, 8);
    PixMap_Row(gsc.stampM, 2)[0] = 0; // row 2 of every tile is transparent
    RgnHandle rgn = NewRgn();
    RectRgn(rgn, Rect{0, 0, 32, 32});
    Push_GWorld(g.sp.doc_world);
    Draw_Tiles(rgn, gsc.stamp, gsc.stampM, 0, 0, true);
    Pop_GWorld();
    DisposeRgn(rgn);
    EXPECT_EQ(Doc_Pixel(3, 10), (3 * 7 + 10 * 13) % 250);
    EXPECT_EQ(Doc_Pixel(3, 11), Tile_Value(3, 3, 8));
}

TEST_F(AtomTest, TooComplicatedPolygonAlertsOncePerStroke) {
    std::vector<Point> huge{{-20000, 0}, {20000, 0}, {0, 20000}};
    // The flag starts cleared, as for a new stroke. The first run alerts, and the second must stay
    // silent.
    t.too_complex = false;
    EXPECT_TRUE(EmptyRect(Run(Atom_SPolygon, huge, COLOR_FILL)));
    Run(Atom_SPolygon, huge, COLOR_FILL);
    EXPECT_EQ(alerts, std::vector<int16_t>{30});
    EXPECT_TRUE(Painted().empty());
}

TEST_F(AtomTest, GradientBandsCycleAndWrap) {
    g.dv.fill_gradient.nbands = 3;
    g.dv.fill_gradient.bands[0] = 10;
    g.dv.fill_gradient.bands[1] = 20;
    g.dv.fill_gradient.bands[2] = 30;
    g.dv.grad_bandx = 0;
    Push_GWorld(g.sp.doc_world);
    std::vector<int> seen;
    // The index moves on before the colour is set, so the first colour seen is that of band 1, and
    // the third step wraps to band 0.
    for (int i = 0; i < 4; ++i) {
        Inc_Gradient_Band();
        seen.push_back(theShadow->fore_colorx);
    }
    Pop_GWorld();
    EXPECT_EQ(seen, (std::vector<int>{20, 30, 10, 20}));
}

TEST_F(AtomTest, SelectionOutlineIsAboutOneScreenPixelWide) {
    for (uint8_t zoom : {2, 1}) {
        Push_GWorld(g.sp.doc_world);
        PixMap8_Fill(g.sp.doc_world->pix, 100);
        Pop_GWorld();
        g.dv.edit[1].zoom_factor = ZoomxToFactor[zoom];
        Run(Atom_FOval, {{10, 10}, {50, 10}, {50, 40}, {10, 40}}, SIZING_MARQUEE);
        // Row 25 is halfway down the oval, where its left edge reaches x = 10. The background is
        // 100, so white outline pixels count too.
        int width = 0;
        while (Doc_Pixel(10 + width, 25) != 100) ++width;
        EXPECT_EQ(width, ZoomxToFactor[zoom].den);
    }
}

TEST_F(AtomTest, CallerFaultsAreInternalErrors) {
    g.dv.fill_kind = COLOR_FILL;
    EXPECT_INTERNAL_ERROR(Run(Atom_SRect, {{1, 1}}, COLOR_FILL));
    EXPECT_INTERNAL_ERROR(Run(Atom_Line, {{1, 1}, {5, 1}, {5, 5}, {1, 5}}, PATTERN_FILL));
    // The corners are valid here and in the next line; the fill kind is what these atoms refuse.
    EXPECT_INTERNAL_ERROR(Run(Atom_FOval, {{1, 1}, {5, 1}, {5, 5}, {1, 5}}, STAMP_FILL));
    EXPECT_INTERNAL_ERROR(Run(Atom_SRect, {{1, 1}, {5, 1}, {5, 5}, {1, 5}}, TEXT_FILL));
    EXPECT_INTERNAL_ERROR(Run(Atom_Error, {{1, 1}}, COLOR_FILL));
    while (g_nstack > 0) Pop_GWorld();
    a_atom_rec p;
    EXPECT_INTERNAL_ERROR(Doc_Atom(nullptr, p));
    EXPECT_INTERNAL_ERROR(Do_Atom_1(Point{1, 1}, nullptr));
    // With no bands there is nothing to cycle through, so this must be reported instead of
    // wrapped.
    g.dv.fill_gradient.nbands = 0;
    EXPECT_INTERNAL_ERROR(Inc_Gradient_Band());
}

} // namespace
