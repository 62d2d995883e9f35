// The fill colour, the gradients of the program's table and the palette and gradient elements.
#include "PaintFixture.h"

#include "graphics/Draw.h"
#include "graphics/QuickdrawFixture.h"
#include "paint/KivoGrad.h"

using namespace morvel;
using namespace morvel::test;

namespace {

// The count doubles as the write index, so it ends equal to the number of bands. The caller must
// not pass more bands than the record holds.
a_grad_rec Gradient(std::initializer_list<uint8_t> bands) {
    a_grad_rec g{};
    for (uint8_t b : bands) g.bands[g.nbands++] = b;
    return g;
}

} // namespace

using FillKinds = PaintTest;

TEST_F(FillKinds, FillColourIsTheMiddleBandOrThePaletteColour) {
    // The palette choice differs from every band, so a fill colour taken from the wrong source
    // shows up.
    g.sv.bar_selection[PALETTE_BAR] = 77;
    g.dv.fill_kind = GRADIENT_FILL;
    const struct {
        a_grad_rec grad;
        uint8_t colour;
    } cases[] = {{Gradient({10, 20, 30, 40}), 30},
                 {Gradient({10, 20, 30, 40, 50}), 30},
                 {Gradient({10}), 10},
                 {Gradient({10, 20}), 20}};
    for (const auto &c : cases) {
        g.dv.fill_gradient = c.grad;
        // The middle band is bands[nbands / 2]: four and five bands both give index 2, one gives
        // 0, and two give 1, the later of the pair.
        Calc_Fill_Color();
        EXPECT_EQ(g.dv.fill_color, c.colour);
    }
    // Back on the palette the chosen colour rules at once; the gradient stays loaded.
    g.dv.fill_kind = COLOR_FILL;
    Palette_Select();
    EXPECT_EQ(g.dv.fill_color, 77);
    // Two bands are left from the last case of the loop above.
    EXPECT_EQ(g.dv.fill_gradient.nbands, 2);
}

TEST_F(FillKinds, GradientsComeFromTheProgramsTable) {
    AddOn_LoadGrad(g_startup_resfile);
    ASSERT_EQ(merged_grad.ngrads, 45);
    g.dv.fill_kind = GRADIENT_FILL;
    // Gradient numbers start at 1, so these are the first and last entries of the table.
    for (int16_t id : {int16_t(1), int16_t(merged_grad.ngrads)}) {
        g.sv.bar_selection[GRADIENT_BAR] = id;
        Gradient_Select();
        a_grad_rec want;
        Gradient_Get(id, want);
        ASSERT_GE(want.nbands, 2);
        EXPECT_EQ(g.dv.fill_gradient.nbands, want.nbands);
        EXPECT_EQ(
            std::vector<uint8_t>(g.dv.fill_gradient.bands, g.dv.fill_gradient.bands + want.nbands),
            std::vector<uint8_t>(want.bands, want.bands + want.nbands));
        // Selecting a gradient also sets the single fill colour, by the same middle-band rule.
        EXPECT_EQ(g.dv.fill_color, want.bands[want.nbands / 2]);
    }
    // One past the last entry must end in a fatal resource error and not load whatever lies there.
    g.sv.bar_selection[GRADIENT_BAR] = int16_t(merged_grad.ngrads + 1);
    try {
        Gradient_Select();
        ADD_FAILURE() << "a gradient past the table loaded";
    } catch (const a_fatal_error &e) {
        EXPECT_EQ(e.kind, a_fatal_error::RESOURCE);
    }
}

TEST_F(FillKinds, CircularAndSpiralGradientsAreAnchored) {
    for (uint8_t kind = 0; kind < 6; ++kind) {
        g.sv.grid_vals[GRAD_KIND_GRID] = kind;
        // The kind counts only while a gradient is the fill; with a plain colour the same grid
        // value anchors nothing.
        g.dv.fill_kind = GRADIENT_FILL;
        EXPECT_EQ(Is_Gradient_Anchored(), kind == CIRCULAR_DITHER || kind == SPIRAL_DITHER);
        g.dv.fill_kind = COLOR_FILL;
        EXPECT_FALSE(Is_Gradient_Anchored());
    }
}

// The elements are drawn into a 40 x 30 world with the program's resources loaded, since the
// gradient table is read from them.
struct BarElements : Draw_World {
    Bytes resources = Program_Resources({});
    void SetUp() override {
        ASSERT_TRUE(Res_Init(resources));
        Use_World(Rect{0, 0, 40, 30});
    }
    void TearDown() override {
        Draw_World::TearDown();
        // An empty set replaces the resources, so that they do not carry over into the next test.
        Res_Init({});
    }
};

TEST_F(BarElements, PaletteElementIsItsColour) {
    Palette_DrawElement(42, Rect{3, 4, 10, 8});
    // Right and bottom edges are exclusive: columns 3 to 9 and rows 4 to 7 make 28 pixels, and x =
    // 10 is still background.
    EXPECT_EQ(Count(42), 7 * 4);
    EXPECT_EQ(At(3, 4), 42);
    EXPECT_EQ(At(10, 4), BG);
}

TEST_F(BarElements, GradientElementRepeatsAFourRowStrip) {
    // 9 rows: two whole strips and one cut to a single row; every row of the element shows the
    // strip row it falls on, the gradient running left to right.
    const Rect r{5, 2, 35, 11};
    Gradient_DrawElement(3, r);
    a_grad_rec grad;
    Gradient_Get(3, grad);
    // The expected strip is as wide as the element, 35 - 5 = 30, because the bands are spread over
    // the whole width.
    PixMap strip = New_PixMap(Rect{0, 0, 30, 4}, 8, nullptr);
    Fill_Dither(LINEAR_DITHER, strip, nullptr, strip.bounds, nullptr, nullptr, true, grad, 0, 0,
                Point{0, 0}, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            // Rows count from the element's top: row 10 is 10 - 2 = 8, and 8 % 4 = 0, the strip's
            // first row again.
            int want = in ? PixMap_Row(strip, int16_t((y - r.top) % 4))[x - r.left] : BG;
            ASSERT_EQ(At(x, y), want) << x << "," << y;
        }
    EXPECT_EQ(At(r.left, r.top), grad.bands[0]);
    EXPECT_EQ(At(r.right - 1, r.top), grad.bands[grad.nbands - 1]);
    Dispose_PixMap(strip);
}
