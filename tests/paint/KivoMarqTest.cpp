// Selections dragged with the selection tool become the custom stamp: what they take, what a cut
// leaves behind, and what is left out with the canvas.
#include "history/ReplayFixture.h"

#include "graphics/SysPix.h"
#include "paint/KivoMarq.h"

#include <map>
#include <set>

using namespace morvel;
using namespace morvel::test;

namespace {

constexpr uint8_t RED = 10;

bool Mask_Bit(const PixMap &mask, int16_t x, int16_t y) {
    int dx = x - mask.bounds.left;
    return (PixMap_Row(mask, y)[dx >> 3] >> (7 - (dx & 7))) & 1;
}

uint8_t Pix_At(const PixMap &pix, int16_t x, int16_t y) {
    return PixMap_Row(pix, y)[x - pix.bounds.left];
}

const PixMap &Custom() {
    return g.sp.stamp_custom->pix;
}
const PixMap &CustomM() {
    return g.sp.stamp_customM->pix;
}

class SelectionTest : public ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        alerts.clear();
    }
    void TearDown() override {
        g.sv.toggle_vals[STENCIL_TOGGLE] = false;
        ReplayTest::TearDown();
    }

    void Settings(a_marquee_method kind, a_marquee_howtaken how, a_marquee_opacity opacity) {
        Grid_Click(MARQ_KIND_GRID, kind);
        Grid_Click(MARQ_CUT_GRID, how);
        Grid_Click(MARQ_TRANSP_GRID, opacity);
        SV_Finish();
    }
    void Select(a_marquee_method kind, a_marquee_howtaken how, a_marquee_opacity opacity,
                const std::vector<Point> &cells) {
        Choose_Tool(SELECT_TOOL);
        Settings(kind, how, opacity);
        Drag(cells);
    }
    static void Fill(const Rect &r, uint8_t c) {
        for (int16_t y = r.top; y < r.bottom; ++y)
            for (int16_t x = r.left; x < r.right; ++x) Set_Doc_Pixel(x, y, c);
    }
    // The custom stamp's pixels where its mask is set, in document positions.
    static std::map<std::pair<int, int>, uint8_t> Piece() {
        std::map<std::pair<int, int>, uint8_t> out;
        const Rect &b = CustomM().bounds;
        EXPECT_EQ(Custom().bounds, b);
        for (int16_t y = b.top; y < b.bottom; ++y)
            for (int16_t x = b.left; x < b.right; ++x) {
                if (Mask_Bit(CustomM(), x, y))
                    out[{x, y}] = Pix_At(Custom(), x, y);
                else
                    EXPECT_EQ(Pix_At(Custom(), x, y), 255) << x << "," << y;
            }
        return out;
    }
    static void Expect_Selected() {
        EXPECT_EQ(g.sv.grid_vals[TOOL_GRID], STAMP_TOOL);
        EXPECT_EQ(g.sv.bar_selection[STAMP_BAR], 0);
        EXPECT_FALSE(EmptyRgn(t.marq_rgn));
    }
    static void Expect_Nothing_Selected() {
        EXPECT_EQ(g.sv.grid_vals[TOOL_GRID], SELECT_TOOL);
        EXPECT_TRUE(EmptyRgn(t.marq_rgn));
        EXPECT_EQ(Custom().bounds, (Rect{0, 0, 10, 10}));
        EXPECT_EQ(CustomM().bounds, (Rect{0, 0, 10, 10}));
        EXPECT_TRUE(Is_PixMap1_Empty(CustomM()));
    }
};

// A red block on white, taken without the canvas by a larger rectangle: the stamp holds the block
// only, trimmed on the left by whole bytes of the mask, and prints the block alone.
TEST_F(SelectionTest, CopyWithoutTheCanvasTakesOnlyWhatIsPainted) {
    const Rect block{18, 12, 31, 26}; // 13 pixels right of the selection's left edge
    Fill(block, RED);
    Picture before = Doc_Picture();
    Select(RECT_SELECTION, COPY_SELECTION, TRANSPARENT_SELECTION, {{5, 5}, {30, 20}, {50, 40}});
    Expect_Selected();
    EXPECT_EQ(Doc_Picture(), before);
    EXPECT_EQ(CustomM().bounds, (Rect{13, 12, 31, 26}));
    auto piece = Piece();
    EXPECT_EQ(piece.size(), size_t(13 * 14));
    for (const auto &[at, c] : piece) {
        EXPECT_EQ(c, RED);
        EXPECT_TRUE(PtInRect(Point{int16_t(at.first), int16_t(at.second)}, block));
    }
    // Stamping it on a green ground changes exactly the block's count of pixels, to red.
    Fill(Rect{50, 20, 96, 64}, 50);
    Picture ground = Doc_Picture();
    Drag({{72, 42}});
    Picture stamped = Doc_Picture();
    size_t changed = 0;
    for (size_t k = 0; k < stamped.size(); ++k)
        if (stamped[k] != ground[k]) {
            ++changed;
            EXPECT_EQ(stamped[k], RED);
        }
    EXPECT_EQ(changed, piece.size());
}

// A cut dragged past the document's corner takes the part inside it, whole, and leaves white.
TEST_F(SelectionTest, CutTakesThePartInsideTheDocumentAndLeavesTheCanvas) {
    Fill_Document_Pattern();
    Picture before = Doc_Picture();
    Select(RECT_SELECTION, CUT_SELECTION, OPAQUE_SELECTION, {{80, 50}, {95, 63}, {140, 120}});
    Expect_Selected();
    const Rect got = CustomM().bounds;
    EXPECT_EQ(got.left, 80);
    EXPECT_EQ(got.top, 50);
    EXPECT_EQ(got.right, 96);
    EXPECT_EQ(got.bottom, 64);
    auto piece = Piece();
    EXPECT_EQ(piece.size(), size_t(16 * 14));
    for (int16_t y = 0; y < 64; ++y)
        for (int16_t x = 0; x < 96; ++x) {
            uint8_t was = before[size_t(y * 96 + x)];
            if (PtInRect(Point{x, y}, got)) {
                EXPECT_EQ(Doc_Pixel(x, y), 255) << x << "," << y;
                EXPECT_EQ((piece[{x, y}]), was) << x << "," << y;
            } else {
                EXPECT_EQ(Doc_Pixel(x, y), was) << x << "," << y;
            }
        }
}

// On a canvas picture what was never painted over is left out; painted pixels stay, white ones
// too.
TEST_F(SelectionTest, CopyWithoutTheCanvasLeavesOutTheUntouchedPicture) {
    Doc_Dispose();
    ASSERT_TRUE(Canvas_Selected(1, 0));
    Doc_New2();
    Place_View(1, VIEW1_FRAME);
    Recalc_Edit_Origin();
    SV_Finish();
    Set_Doc_Pixel(20, 20, 255);
    Set_Doc_Pixel(30, 25, RED);
    Select(RECT_SELECTION, COPY_SELECTION, TRANSPARENT_SELECTION, {{10, 10}, {40, 40}});
    Expect_Selected();
    auto piece = Piece();
    std::map<std::pair<int, int>, uint8_t> want{{{20, 20}, 255}, {{30, 25}, RED}};
    EXPECT_EQ(piece, want);
    EXPECT_EQ(CustomM().bounds.left, 18); // 20 less (20 - 10) mod 8
}

// With the stencil on, the protected pixels are neither taken nor erased.
TEST_F(SelectionTest, StencilledPixelsAreNeitherTakenNorCut) {
    Fill_Document_Pattern();
    Picture before = Doc_Picture();
    PixMap &stencil = g.sp.stencil_bitmap->pix;
    PixMap_Zero(stencil);
    for (int16_t y = 0; y < 64; ++y) PixMap_Row(stencil, y)[1] = 0xFF; // columns 8 .. 15
    g.sv.toggle_vals[STENCIL_TOGGLE] = true;
    Select(RECT_SELECTION, CUT_SELECTION, OPAQUE_SELECTION, {{4, 4}, {20, 10}});
    Expect_Selected();
    auto piece = Piece();
    for (int16_t y = 4; y < 10; ++y)
        for (int16_t x = 4; x < 20; ++x) {
            bool guarded = x >= 8 && x < 16;
            uint8_t was = before[size_t(y * 96 + x)];
            EXPECT_EQ(piece.count({x, y}), guarded ? 0u : 1u) << x << "," << y;
            EXPECT_EQ(Doc_Pixel(x, y), guarded ? was : 255) << x << "," << y;
        }
}

// Selections that hold nothing select nothing and say nothing; the undo point keeps the custom
// stamp it shares.
TEST_F(SelectionTest, EmptySelectionsResetTheCustomStamp) {
    Fill(Rect{30, 30, 40, 40}, RED);
    struct a_case {
        const char *what;
        a_marquee_opacity opacity;
        bool stencil_all;
        std::vector<Point> cells;
    } cases[] = {
        {"only canvas, taken without it", TRANSPARENT_SELECTION, false, {{2, 2}, {20, 20}}},
        {"wholly stencilled", OPAQUE_SELECTION, true, {{2, 2}, {20, 20}}},
    };
    for (const a_case &c : cases) {
        SCOPED_TRACE(c.what);
        Select(RECT_SELECTION, COPY_SELECTION, OPAQUE_SELECTION, {{28, 28}, {42, 42}});
        Expect_Selected();
        const Rect taken = CustomM().bounds;
        g.sv.toggle_vals[STENCIL_TOGGLE] = c.stencil_all;
        if (c.stencil_all) PixMap_Invert(g.sp.stencil_bitmap->pix);
        Picture before = Doc_Picture();
        Select(RECT_SELECTION, CUT_SELECTION, c.opacity, c.cells);
        Expect_Nothing_Selected();
        EXPECT_EQ(Doc_Picture(), before);
        EXPECT_EQ(g_undo.sp.stamp_customM->pix.bounds, taken);
        EXPECT_TRUE(alerts.empty());
        g.sv.toggle_vals[STENCIL_TOGGLE] = false;
    }
}

// A selection larger than the custom stamp budget is refused with a message.
TEST_F(SelectionTest, TooLargeASelectionIsRefused) {
    Fill_Document_Pattern();
    Picture before = Doc_Picture();
    gs.custom_limit = 399;
    Select(RECT_SELECTION, CUT_SELECTION, OPAQUE_SELECTION, {{0, 0}, {20, 20}});
    Expect_Nothing_Selected();
    EXPECT_EQ(alerts, std::vector<int16_t>{16});
    EXPECT_EQ(Doc_Picture(), before);
}

// An oval and a lasso take their own shapes, and the lasso's trace leaves the picture.
TEST_F(SelectionTest, OvalAndLassoTakeTheirShapes) {
    Fill_Document_Pattern();
    Picture before = Doc_Picture();
    // An oval is dragged out from its centre.
    Select(OVAL_SELECTION, COPY_SELECTION, OPAQUE_SELECTION, {{25, 25}, {35, 35}});
    Expect_Selected();
    auto oval = Piece();
    EXPECT_EQ(CustomM().bounds, (Rect{16, 16, 35, 35}));
    EXPECT_FALSE(oval.count({16, 16})); // a corner of the box is outside the oval
    EXPECT_TRUE(oval.count({25, 25}));
    EXPECT_TRUE(oval.count({16, 25}));
    EXPECT_LT(oval.size(), size_t(20 * 20));

    Select(LASSO_SELECTION, COPY_SELECTION, OPAQUE_SELECTION,
           {{40, 10}, {70, 10}, {70, 40}, {40, 10}});
    Expect_Selected();
    EXPECT_EQ(Doc_Picture(), before);
    auto lasso = Piece();
    EXPECT_TRUE(lasso.count({65, 15}));  // inside the triangle
    EXPECT_FALSE(lasso.count({45, 35})); // beyond its diagonal
    for (const auto &[at, c] : lasso) EXPECT_EQ(c, before[size_t(at.second * 96 + at.first)]);
}

// While the pointer rests, the outline of a rectangle being dragged keeps moving its stripes;
// the picture is as it was once the selection is made.
TEST_F(SelectionTest, TheOutlineMarchesWhileThePointerRests) {
    // Each read of the pointer notes the outline's top edge as it stands in the picture.
    struct a_watching_script : a_script {
        std::set<std::vector<uint8_t>> edges;
        Point Mouse(bool &button) override {
            std::vector<uint8_t> edge;
            for (int16_t x = 10; x < 40; ++x) edge.push_back(uint8_t(Doc_Pixel(x, 10)));
            edges.insert(edge);
            return a_script::Mouse(button);
        }
    } watching;
    Fill_Document_Pattern();
    Picture before = Doc_Picture();
    Choose_Tool(SELECT_TOOL);
    Settings(RECT_SELECTION, COPY_SELECTION, OPAQUE_SELECTION);
    Script_Drag({{10, 10}, {40, 30}});
    watching.steps = script.steps;
    watching.steps.insert(watching.steps.end() - 1, 40, watching.steps[1]); // resting
    watching.ticks_per_step = 1;
    g_pointer_source = &watching;
    a_mousestroke stroke;
    stroke.gmouse = watching.steps[0].where;
    Edit_MouseDown(stroke, 1);
    g_pointer_source = &script;
    SV_Finish();
    // The picture itself, the outline before it was drawn, and at least two of its steps.
    EXPECT_GE(watching.edges.size(), 3u);
    EXPECT_EQ(Doc_Picture(), before);
}

// The current stamp made custom is a private copy: the undo point keeps what it held.
TEST_F(SelectionTest, CopyToCustomTakesTheCurrentStamp) {
    History_CopyToUndo();
    a_pixobj_rec *shared = g.sp.stamp_custom;
    Choose_Tool(BRUSH_TOOL);
    PixMap *stamp = nullptr, *mask = nullptr;
    Get_Fill_Stamp(stamp, mask);
    Copy_To_Custom();
    EXPECT_NE(g.sp.stamp_custom, shared);
    EXPECT_EQ(g_undo.sp.stamp_custom, shared);
    ASSERT_EQ(Custom().bounds, stamp->bounds);
    ASSERT_EQ(CustomM().bounds, mask->bounds);
    for (int16_t y = stamp->bounds.top; y < stamp->bounds.bottom; ++y)
        for (int16_t x = stamp->bounds.left; x < stamp->bounds.right; ++x) {
            EXPECT_EQ(Pix_At(Custom(), x, y), Pix_At(*stamp, x, y));
            EXPECT_EQ(Mask_Bit(CustomM(), x, y), Mask_Bit(*mask, x, y));
        }
}

} // namespace
