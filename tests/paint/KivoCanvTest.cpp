// Documents on a canvas image, and putting the canvas back where paint is erased.
#include "PaintFixture.h"

#include "graphics/Quickdraw.h"
#include "graphics/SysPix.h"
#include "graphics/SysRgn.h"
#include "graphics/SysVideo.h"
#include "paint/KivoCanv.h"

using namespace morvel;
using namespace morvel::test;

namespace {

// The tests paint the document in one plain colour, let the canvas code restore a part, and then
// compare all pixels. The plain colour shows both what was missed and what was restored beyond the
// asked area.
class CanvasTest : public PaintTest {
protected:
    void Fill_Doc(uint8_t c) { PixMap8_Fill(g.sp.doc_world->pix, c); }

    // Every pixel of the document is the canvas where inside(x, y) and c elsewhere.
    template <typename F> void Expect_Canvas_Where(F inside, uint8_t c, bool white_canvas) {
        // Document coordinates are used as image coordinates without an offset. That holds for
        // documents made from a canvas, even trimmed ones, but not for the read documents further
        // down, which do their own comparison.
        const Rect &b = g_doc.doc_bounds;
        for (int16_t y = b.top; y < b.bottom; ++y)
            for (int16_t x = b.left; x < b.right; ++x) {
                uint8_t want = !inside(x, y) ? c : white_canvas ? 255 : Canvas_Pixel(x, y);
                // A mismatch leaves just this helper; the calling test goes on with its next step.
                ASSERT_EQ(Pixel(g.sp.doc_world, x, y), want) << x << "," << y;
            }
    }
};

TEST_F(CanvasTest, DocumentOnACanvasStartsAsItsImage) {
    // The selection has to succeed first, as Doc_New2 builds the document from what it chose.
    ASSERT_TRUE(Canvas_Selected(1, 0));
    Doc_New2();
    EXPECT_EQ(g_doc.doc_bounds, (Rect{0, 0, 100, 80}));
    EXPECT_EQ(g_doc.doc_canvas_spec.canvas_cat, 4);
    EXPECT_EQ(g_doc.doc_canvas_spec.canvas_id, CANVAS_THUMB);
    ASSERT_NE(g_doc.doc_canvas, nullptr);
    EXPECT_FALSE(Is_No_Canvas());
    // The whole document counts as inside, so the colour 0 is not used.
    Expect_Canvas_Where([](int, int) { return true; }, 0, false);
    EXPECT_EQ(Pixel(g_doc.doc_canvas, 99, 79), Canvas_Pixel(99, 79));
    // A canvas image counts 3.2 bytes a pixel against the custom stamps.
    EXPECT_EQ(gs.custom_limit, 1440000u);
}

TEST_F(CanvasTest, LargeCanvasIsTrimmedToItsCentre) {
    // The limit is in pixels, and 50 x 40 is exactly 2000. It must be set before the canvas is
    // chosen and the document made.
    gs.doc_limit = 2000;
    ASSERT_TRUE(Canvas_Selected(1, 0));
    Doc_New2();
    // 50 x 40 of 100 x 80, centred.
    EXPECT_EQ(g_doc.doc_bounds, (Rect{25, 20, 75, 60}));
    // The trimmed document keeps the image's coordinates: its first pixel is (25, 20), so no shift
    // is needed to compare.
    Expect_Canvas_Where([](int, int) { return true; }, 0, false);
}

TEST_F(CanvasTest, UnknownSheetMakesNoDocument) {
    EXPECT_FALSE(Canvas_Selected(2, 0));
    EXPECT_EQ(g.sp.doc_world, nullptr);
}

TEST_F(CanvasTest, CanvasIsPutBackInARectangleRegionOrMask) {
    for (bool white : {false, true}) {
        SCOPED_TRACE(white ? "white canvas" : "canvas image");
        if (white)
            New_White(100, 80);
        else {
            ASSERT_TRUE(Canvas_Selected(1, 0));
            Doc_New2();
        }
        // The canvas calls below paint into the current world, so the document stays pushed until
        // all three have been checked.
        Push_GWorld(g.sp.doc_world);

        Fill_Doc(5);
        Canvas_PaintRect(Rect{10, 20, 30, 25});
        Expect_Canvas_Where([](int x, int y) { return x >= 10 && x < 30 && y >= 20 && y < 25; }, 5,
                            white);

        // The colour is filled in again before each call, or canvas left by the one before would
        // hide a miss.
        Fill_Doc(5);
        RgnHandle oval = NewRgn();
        // The part left of x = 0 must be clipped without disturbing the pixels inside.
        OvalRgn(oval, Rect{-20, 10, 40, 70}); // partly outside the document
        Canvas_PaintRgn(oval);
        Expect_Canvas_Where(
            [&](int x, int y) { return Rgn_Contains(oval, int16_t(x), int16_t(y)); }, 5, white);
        DisposeRgn(oval);

        Fill_Doc(5);
        PixMap mask = New_PixMap(g_doc.doc_bounds, 1, nullptr);
        // Every third pixel of the whole document is set in the mask, also outside the rectangle
        // passed below. So (39, 0) has its bit set but must keep the 5, while (42, 0) gets the
        // canvas back.
        for (int16_t y = 0; y < 80; ++y)
            for (int16_t x = 0; x < 100; ++x)
                if ((x + y) % 3 == 0) PixMap_Row(mask, y)[x / 8] |= uint8_t(0x80 >> (x % 8));
        Canvas_PaintMask(mask, Rect{40, 0, 100, 50});
        Expect_Canvas_Where([](int x, int y) { return x >= 40 && y < 50 && (x + y) % 3 == 0; }, 5,
                            white);
        Dispose_PixMap(mask);

        Pop_GWorld();
        // The document is disposed after the pop, so its world is no longer current, and the next
        // round starts without one.
        Doc_Dispose();
    }
}

// The offset is half the difference in size: (100 - 60) / 2 = 20 across and (80 - 40) / 2 = 20
// down, and (100 - 120) / 2 = -10 for the larger document.
TEST_F(CanvasTest, CanvasOfAReadDocumentIsCentredInItsImage) {
    struct {
        Rect doc;
        int dx, dy; // image pixel = document pixel + (dx, dy)
    } cases[] = {
        {{0, 0, 60, 40}, 20, 20},     // smaller: the image's centre
        {{0, 0, 100, 80}, 0, 0},      // the same size
        {{0, 0, 120, 100}, -10, -10}, // larger: the image with a negative offset
    };
    for (const auto &c : cases) {
        // Read_Canvas works from the bounds and the canvas spec alone here, with no document made,
        // so both are set before the call.
        g_doc.doc_bounds = c.doc;
        g_doc.doc_canvas_spec = a_canvas_spec{4, CANVAS_THUMB};
        ASSERT_TRUE(Read_Canvas());
        EXPECT_EQ(g_video.main_palette_ix, 128); // the canvas's own palette is missing
        for (int16_t y = 0; y < c.doc.bottom; ++y)
            for (int16_t x = 0; x < c.doc.right; ++x) {
                int ix = x + c.dx, iy = y + c.dy;
                // The margin of a larger document has no image pixel behind it and is left out of
                // the comparison.
                if (ix < 0 || iy < 0 || ix >= 100 || iy >= 80) continue;
                ASSERT_EQ(Pixel(g_doc.doc_canvas, x, y), Canvas_Pixel(ix, iy)) << x << "," << y;
            }
        // Each successful read makes a new canvas world, so it is released before the next case.
        Dispose_GWorld(g_doc.doc_canvas);
    }
    // A missing palette falls back quietly, unlike a missing canvas image, which alerts.
    EXPECT_TRUE(alerts.empty());
}

TEST_F(CanvasTest, CanvasNoLongerInstalledFallsBackToWhite) {
    g_doc.doc_bounds = Rect{0, 0, 60, 40};
    g_doc.doc_canvas_spec = a_canvas_spec{4, 777};
    EXPECT_FALSE(Read_Canvas());
    EXPECT_EQ(alerts, std::vector<int16_t>{19});
    // The spec is cleared along with the failure, so the document no longer refers to the missing
    // image.
    EXPECT_EQ(g_doc.doc_canvas_spec.canvas_id, 0);
    EXPECT_EQ(g_doc.doc_canvas_spec.canvas_cat, 0);
    EXPECT_EQ(g_doc.doc_canvas, nullptr);

    // Under ghost control the alert is skipped and the same state results.
    alerts.clear();
    gs.controller = GHOST;
    // The failed read above zeroed the spec, so it is set again. This time the id exists but the
    // category does not match, which must fail as well.
    g_doc.doc_canvas_spec = a_canvas_spec{9, CANVAS_THUMB};
    EXPECT_FALSE(Read_Canvas());
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(g_doc.doc_canvas_spec.canvas_id, 0);
}

TEST_F(CanvasTest, RestoredCanvasDocumentGetsItsCanvasBack) {
    ASSERT_TRUE(Canvas_Selected(1, 0));
    Doc_New2();
    // A colour unlike the canvas separates the two results below: the painting must come back as 9
    // and the canvas as its image.
    Fill_Doc(9);
    Doc_Save();
    Doc_Dispose();
    EXPECT_EQ(g_doc.doc_canvas, nullptr);
    Doc_Restore();
    ASSERT_NE(g_doc.doc_canvas, nullptr);
    EXPECT_EQ(Pixel(g_doc.doc_canvas, 50, 50), Canvas_Pixel(50, 50));
    EXPECT_EQ(Pixel(g.sp.doc_world, 50, 50), 9);
}

} // namespace
