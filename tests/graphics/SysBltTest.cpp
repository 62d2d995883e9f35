// The transfer family: routing between pixel maps, graphics worlds and windows, the window side,
// masked transfers, opacity and the device-independent bitmap records.
#include "graphics/SysBlt.h"

#include "graphics/Palettes.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysVideo.h"

#include "graphics/PaletteText.h"
#include "graphics/PixFixture.h"
#include "support/Fixtures.h"

using namespace morvel;
using namespace morvel::test;

namespace {

// The column indexes the row directly, with no left bound subtracted as World::Get does, so
// callers pass screen coordinates counted from 0.
int Screen_At(int x, int y) {
    return PixMap_Row(g_screen, int16_t(y))[x];
}

// A world current on top of whatever was current, released with the fixture.
struct World {
    // Set by New_GWorld through a reference parameter and owned by this fixture until the
    // destructor disposes of it.
    a_gworld_rec *w = nullptr;
    // Creates the world and fills its entire pixel block. It does not push the world: a test that
    // needs it current calls Push_GWorld itself, and Pop_GWorld before the scope ends, so that a
    // world is no longer current when it is disposed of.
    World(Rect bounds, int16_t depth, int fill) {
        EXPECT_EQ(New_GWorld(bounds, depth, nullptr, w), 0);
        std::fill_n(w->pix.baseAddr, PixMap_BlockSize(w->pix), uint8_t(fill));
    }
    ~World() { Dispose_GWorld(w); }
    int Get(int x, int y) const { return PixMap_Row(w->pix, int16_t(y))[x - w->pix.bounds.left]; }
};

// A 64 x 48 white screen with one window at (10, 10, 40, 30) as the current target.
struct WindowTarget : ::testing::Test {
    a_window *win = nullptr;
    Rect dirty;
    void SetUp() override {
        Screen_Init(64, 48);
        // Empties the dirty area after the screen is set up, so that a test's first
        // Screen_Take_Dirty reports only later changes.
        Screen_Take_Dirty(dirty);
        win = New_Window(Rect{10, 10, 40, 30});
        SetPort(win);
    }
    void TearDown() override {
        Dispose_Window(win);
        NoPort();
        Screen_Stop();
    }
    // Checks the whole screen: want(x, y) of the window's local coordinates inside the window,
    // white outside it.
    template <typename F> void Expect_Window(F want) {
        // The window is 30 x 20, and its local (0, 0) is screen (10, 10). ASSERT_EQ leaves only
        // this helper on the first mismatch, so the calling test runs on and may report more
        // failures.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                bool inside = x >= 10 && x < 40 && y >= 10 && y < 30;
                ASSERT_EQ(Screen_At(x, y), inside ? want(x - 10, y - 10) : 255) << x << "," << y;
            }
    }
};

} // namespace

TEST_F(WindowTarget, PixelsGoToTheScreenAtTheFrameCutToTheWindow) {
    // The largest value is 39 + 3 * 29 + 1 = 127 and the smallest is 1, so no source pixel can be
    // mistaken for the white 255 of an untouched screen.
    auto picture = [](int x, int y) { return (x + 3 * y) % 200 + 1; };
    Map src({0, 0, 40, 30}, 8, picture);
    // Larger than the window on every side.
    Pix_To_Port(src.pix, nullptr, src.pix.bounds, Rect{-5, -5, 35, 25}, 0, nullptr);
    // The frame is as large as the source, so nothing is scaled. It starts at (-5, -5), which puts
    // source pixel (5, 5) at the window's local (0, 0).
    Expect_Window([&](int x, int y) { return picture(x + 5, y + 5); });
    ASSERT_TRUE(Screen_Take_Dirty(dirty));
    EXPECT_EQ(dirty, (Rect{10, 10, 40, 30}));

    // Exclusive or of the indices, through a scaling stretch from 2 x 1 to 5 x 1.
    Map two({0, 0, 2, 1}, 8, [](int x, int) { return x ? 0x0F : 0xF0; });
    Pix_To_Win(true, two.pix, theHDC, two.pix.bounds, Rect{2, 3, 7, 4}, 2, nullptr);
    // The stretch follows offset * 2 / 5 rounded down: offsets 0 to 4 read source pixels 0, 0, 0,
    // 1, 1. Local columns 2 to 4 are therefore combined with 0xF0 and columns 5 and 6 with 0x0F.
    Expect_Window([&](int x, int y) {
        int p = picture(x + 5, y + 5);
        if (y != 3 || x < 2 || x >= 7) return p;
        return p ^ (x < 5 ? 0xF0 : 0x0F);
    });
    ASSERT_TRUE(Screen_Take_Dirty(dirty));
    // Dirty areas are in screen coordinates: the frame (2, 3, 7, 4) moved by the window's origin
    // (10, 10).
    EXPECT_EQ(dirty, (Rect{12, 13, 17, 14}));
}

TEST_F(WindowTarget, TheContextClipOrTheGivenClipLimitsTheDrawing) {
    Map src({0, 0, 30, 20}, 8, Filled(9));
    Region own({{2, 2, 6, 6}, {20, 0, 30, 4}}), given({{0, 0, 3, 3}});
    // The context borrows the region's handle; own keeps ownership.
    win->dc.clip = own.h;
    Pix_To_Port(src.pix, nullptr, src.pix.bounds, src.pix.bounds, 0, nullptr);
    Expect_Window([&](int x, int y) { return own.Contains(x, y) ? 9 : 255; });
    ASSERT_TRUE(Screen_Take_Dirty(dirty));
    // The dirty area is the frame cut to the window, not the clip's extent. The clip alone would
    // span only (12, 10, 40, 16) on the screen.
    EXPECT_EQ(dirty, (Rect{10, 10, 40, 30})) << "what may have changed";

    // A given clip stands in for the context's for this call only.
    PixMap8_Fill(g_screen, 255);
    Map bits({0, 0, 30, 20}, 1, [](int x, int) { return x % 2; });
    ForeColor(INDEX_COLOR_CODE + 7);
    Pix_To_Port(bits.pix, nullptr, bits.pix.bounds, bits.pix.bounds, 1, given.h);
    // Mode 1 draws only the set bits and keeps the window under the clear ones. With the 3 x 3
    // clip only local column 1, rows 0 to 2, turns to 7.
    Expect_Window([&](int x, int y) { return given.Contains(x, y) && x % 2 ? 7 : 255; });
    EXPECT_EQ(win->dc.clip, own.h);
    // own is destroyed when the test body ends, before TearDown disposes of the window, so the
    // context must let go of the handle here.
    win->dc.clip = nullptr;
}

TEST_F(WindowTarget, OneBitSourcesShowTheDrawingColours) {
    ForeColor(INDEX_COLOR_CODE + 7);
    BackColor(INDEX_COLOR_CODE + 9);
    auto bit = [](int x, int y) { return (x + y) % 3 == 0; };
    Map bits({0, 0, 6, 2}, 1, bit);
    // With a palette device, set and clear bits become the foreground and background indices;
    // without one they become 255 and 0. Mode 3 removes the colour's bits from the window: on
    // white, 255 & ~7 is 248 for set bits and 255 & ~9 is 246 for clear ones.
    struct {
        bool palette_device;
        int16_t mode;
        int on, off; // -1: the window is kept
    } cases[] = {
        {true, 0, 7, 9}, {false, 0, 255, 0}, {true, 1, 7, -1}, {true, 3, 255 & ~7, 255 & ~9}};
    for (auto c : cases) {
        // Modes 1 and 3 depend on what is already in the window, so each case must start from
        // white.
        PixMap8_Fill(g_screen, 255);
        Pix_To_Win(c.palette_device, bits.pix, theHDC, bits.pix.bounds, Rect{1, 1, 7, 3}, c.mode,
                   nullptr);
        Expect_Window([&](int x, int y) {
            if (x < 1 || x >= 7 || y < 1 || y >= 3) return 255;
            int v = bit(x - 1, y - 1) ? c.on : c.off;
            return v < 0 ? 255 : v;
        });
        // A mode 1 transfer leaves the background index at 255, while the other modes keep the 9
        // that was set.
        EXPECT_EQ(theShadow->back_colorx, c.mode == 1 ? 255 : 9) << "mode " << c.mode;
        // The mode 3 case follows mode 1 and expects clear bits to act with index 9, so the
        // background has to be set again.
        BackColor(INDEX_COLOR_CODE + 9);
    }
}

TEST_F(WindowTarget, MaskedStampsStretchIntoTheWindow) {
    Map src({0, 0, 2, 2}, 8, [](int x, int y) { return Code(x, y); });
    Map mask({0, 0, 2, 2}, 1, [](int x, int y) { return !(x == 1 && y == 1); });
    // 2 x 2 to 3 x 3 is no whole multiple: the window side samples the nearest pixel.
    Pix_To_PortM(src.pix, mask.pix, nullptr, src.pix.bounds, mask.pix.bounds, Rect{0, 0, 3, 3},
                 nullptr);
    int a = Code(0, 0), b = Code(1, 0), c = Code(0, 1);
    // Rows come first, then columns. Offsets 0, 1, 2 sample source pixels 0, 0, 1 (offset * 2 / 3
    // rounded down), so the one clear mask bit at (1, 1) leaves just the corner (2, 2) white.
    Rows want{{a, a, b}, {a, a, b}, {c, c, 255}};
    Expect_Window([&](int x, int y) { return x < 3 && y < 3 ? want[y][x] : 255; });
    ASSERT_TRUE(Screen_Take_Dirty(dirty));
    EXPECT_EQ(dirty, (Rect{10, 10, 13, 13}));
}

TEST_F(WindowTarget, WorldsDrawIntoTheCurrentWindowButWindowsAreNoSource) {
    World w({0, 0, 4, 4}, 8, 42);
    // The world was never pushed, so the null destination still means the window. The frame
    // reaches two pixels past the right and bottom edges, and only its top left 2 x 2 pixels show.
    Port_To_Port(w.w, nullptr, Rect{0, 0, 4, 4}, Rect{28, 18, 32, 22}, 0, nullptr);
    Expect_Window([](int x, int y) { return x >= 28 && y >= 18 ? 42 : 255; });

    Map dst({0, 0, 4, 4}, 8);
    const Rect r{0, 0, 4, 4};
    // A null source stands for the current target, here a window, and reading from one is refused.
    // The same call succeeds when a world is current.
    EXPECT_INTERNAL_ERROR(Port_To_Pix(nullptr, dst.pix, r, r, 0, nullptr));
    EXPECT_INTERNAL_ERROR(Port_To_Port(nullptr, w.w, r, r, 0, nullptr));
    EXPECT_INTERNAL_ERROR(Port_To_PixM(nullptr, dst.pix, dst.pix, r, r, r));
    EXPECT_INTERNAL_ERROR(Win_To_Win(theHDC, theHDC, r, r, 0, nullptr));
    EXPECT_INTERNAL_ERROR(Win_To_Pix(theHDC, dst.pix, r, r, 0, nullptr));
    // The window side refuses mode 16, although a transfer into a world accepts it as a copy.
    EXPECT_INTERNAL_ERROR(Pix_To_Win(true, dst.pix, theHDC, r, r, 16, nullptr));
    EXPECT_INTERNAL_ERROR(Pix_To_Win(true, dst.pix, theHDC, r, r, 8, nullptr));
    // A clip is only taken for the current target.
    a_window *other = New_Window(Rect{0, 0, 8, 8});
    // other was never passed to SetPort, so its context is not the current one.
    EXPECT_INTERNAL_ERROR(Pix_To_Win(true, dst.pix, &other->dc, r, r, 0, SOME_CLIP));
    Dispose_Window(other);
}

TEST(SysBlt_Worlds, RoutingToTheCurrentWorld) {
    World w({0, 0, 4, 4}, 8, 200);
    Push_GWorld(w.w);
    Map src({0, 0, 4, 4}, 8, [](int x, int y) { return Code(x, y); });
    // Mode 16 is a copy, here a halving.
    Pix_To_Port(src.pix, nullptr, src.pix.bounds, Rect{0, 0, 2, 2}, 16, nullptr);
    // Halving keeps the last pixel of each pair: target pixel 1 covers source pixels 2 and 3 and
    // takes 3. The window side's stretch rounds down instead.
    EXPECT_EQ(w.Get(1, 1), Code(3, 3));
    Map back({0, 0, 4, 4}, 8);
    Port_To_Pix(nullptr, back.pix, Rect{0, 0, 2, 2}, Rect{2, 2, 4, 4}, 0, nullptr);
    EXPECT_EQ(back.Get(3, 3), Code(3, 3));
    // Pixels outside the target rectangle keep the 255 the map started with.
    EXPECT_EQ(back.Get(1, 1), 255);

    // A 1-bit source takes the current world's background and foreground indices.
    ForeColor(INDEX_COLOR_CODE + 7);
    BackColor(INDEX_COLOR_CODE + 9);
    Map bits({0, 0, 2, 1}, 1, [](int x, int) { return x; });
    // Neither map belongs to the world, yet the current world must supply the two colours: clear
    // bit 0 gives 9, set bit 1 gives 7.
    Pix_To_Pix(bits.pix, back.pix, bits.pix.bounds, Rect{0, 0, 2, 1}, 0, nullptr);
    EXPECT_EQ(back.Rows(Rect{0, 0, 2, 1}), (Rows{{9, 7}}));

    Map mask({0, 0, 4, 4}, 1, [](int x, int) { return x == 2; });
    Map dst({0, 0, 4, 4}, 8, Filled(5));
    Port_To_PixM(nullptr, mask.pix, dst.pix, Rect{0, 0, 4, 4}, mask.pix.bounds, dst.pix.bounds);
    // The mask lets only column 2 through. Row 3 of the world was not touched by the 2 x 2 drawing
    // above, so the pixel copied there is still 200.
    EXPECT_EQ(dst.Rows(Rect{0, 3, 4, 4}), (Rows{{5, 5, w.Get(2, 3), 5}}));
    Pop_GWorld();
}

TEST(SysBlt_Worlds, ClippedCopyBetweenWorldsScalesAndChangesOnlyTheClip) {
    World src({0, 0, 4, 3}, 8, 0), dst({0, 0, 8, 6}, 8, 200);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) PixMap_Row(src.w->pix, int16_t(y))[x] = uint8_t(Code(x, y));
    Region clip({{0, 0, 3, 3}, {5, 2, 8, 6}}), old({{0, 0, 1, 1}});
    // This older clip admits only pixel (0, 0). The copy below reaches both rectangles of its own
    // clip, which shows that the old one does not limit it.
    dst.w->shadow.hdc->clip = old.h;
    Push_GWorld(dst.w);
    Port_To_Port(src.w, nullptr, Rect{0, 0, 4, 3}, Rect{0, 0, 8, 6}, 0, clip.h);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(dst.Get(x, y), clip.Contains(x, y) ? Code(x / 2, y / 2) : 200)
                << x << "," << y;
    // The context's clip is cleared after the call, not put back to old. Drawing in a window with
    // a given clip, by contrast, leaves the context's own clip in place.
    EXPECT_EQ(dst.w->shadow.hdc->clip, nullptr);

    // The opacity blend takes a clip as well.
    Map stamp({0, 0, 8, 6}, 8, Filled(0)), mask({0, 0, 8, 6}, 1, Filled(1));
    CopyMask_Blend(100, stamp.pix, mask.pix, Rect{0, 0, 8, 6}, old.h);
    EXPECT_EQ(dst.Get(0, 0), 0);
    // Pixel (1, 0) lies outside the one-pixel clip and keeps the value of the doubled copy, Code(1
    // / 2, 0 / 2).
    EXPECT_EQ(dst.Get(1, 0), Code(0, 0));
    Pop_GWorld();
}

TEST(SysBlt_Worlds, ProgrammingErrors) {
    Map m8({0, 0, 4, 4}, 8), m1({0, 0, 4, 4}, 1), m16({0, 0, 4, 4}, 16);
    const Rect r{0, 0, 4, 4}, half{0, 0, 2, 2};
    // Must come before the push below, since a 1-bit source needs a current world for its colours.
    EXPECT_INTERNAL_ERROR(Pix_To_Pix(m1.pix, m8.pix, r, r, 0, nullptr)); // no world current
    World w({0, 0, 4, 4}, 8, 0), other({0, 0, 4, 4}, 8, 0);
    Push_GWorld(w.w);
    EXPECT_INTERNAL_ERROR(Pix_To_Pix(m8.pix, m1.pix, r, r, 0, nullptr));
    EXPECT_INTERNAL_ERROR(Pix_To_Pix(m1.pix, m8.pix, r, half, 0, nullptr)); // 1-bit scaled
    EXPECT_INTERNAL_ERROR(Pix_To_Pix(m1.pix, m16.pix, r, r, 0, nullptr));
    // Mode 2 is exclusive or on the window side; between pixel maps it is refused for 8-bit and
    // 1-bit sources alike.
    EXPECT_INTERNAL_ERROR(Pix_To_Pix(m8.pix, m8.pix, r, r, 2, nullptr));
    EXPECT_INTERNAL_ERROR(Pix_To_Pix(m1.pix, m8.pix, r, r, 2, nullptr));
    EXPECT_INTERNAL_ERROR(Pix_To_Pix(m8.pix, m8.pix, r, r, 0, SOME_CLIP));
    EXPECT_INTERNAL_ERROR(Pix_To_Port(m8.pix, w.w, r, r, 0, SOME_CLIP));
    EXPECT_INTERNAL_ERROR(Pix_To_PortM(m8.pix, m1.pix, w.w, r, r, r, SOME_CLIP));
    EXPECT_INTERNAL_ERROR(Port_To_PortM(w.w, m1.pix, w.w, r, r, r, SOME_CLIP));
    EXPECT_INTERNAL_ERROR(Pix_To_PixM(m8.pix, m8.pix, m8.pix, r, r, r)); // 8-bit mask
    EXPECT_INTERNAL_ERROR(Pix_To_PixM(m1.pix, m1.pix, m8.pix, r, r, r)); // 1-bit source
    EXPECT_INTERNAL_ERROR(Pix_To_Port_Deep(m8.pix, m8.pix, w.w, r, r, r, nullptr));
    // A clipped copy between worlds must go into the current one.
    EXPECT_INTERNAL_ERROR(Port_To_Port(w.w, other.w, r, r, 0, SOME_CLIP));
    Pop_GWorld();
    EXPECT_FALSE(Can_CopyDeepMask);
}

TEST(SysBlt_Opacity, BlendValueIsAFractionOf255) {
    World w({0, 0, 1, 1}, 8, 0);
    Push_GWorld(w.w);
    // The fraction is cut, not rounded: 50 * 255 / 100 is 127.5 and gives 127, and 6 * 255 / 100
    // is 15.3 and gives 15.
    for (auto [percent, stored] : {std::pair{50, 127}, {100, 255}, {0, 0}, {6, 15}}) {
        Set_Blend_Value(int16_t(percent));
        EXPECT_EQ(theShadow->opacity, stored) << percent;
    }
    Pop_GWorld();
}

namespace {
// A palette of few usable colours: black, red, blue, the red-blue mixes at 50% and 75%, the
// red-white mix at 50%, white.
struct BlendPalette : ::testing::Test {
    static constexpr int RED = 1, BLUE = 2, HALF = 3, THREE_QUARTERS = 4, PINK = 5;
    void SetUp() override {
        a_8_to_32_mapping colors;
        // Entries not set below are green and marked reserved, so a mix that landed on one would
        // differ from the expected index.
        for (auto &c : colors) c = a_pixel32{0, 255, 0, PC_RESERVED};
        colors[0] = {0, 0, 0, 0};
        colors[RED] = {200, 0, 0, 0};
        colors[BLUE] = {0, 0, 200, 0};
        // Half of red 200 and half of blue 200 give (100, 0, 100); three quarters of red and one
        // of blue give (150, 0, 50). Both are exact entries, so the tests can expect a definite
        // index.
        colors[HALF] = {100, 0, 100, 0};
        colors[THREE_QUARTERS] = {150, 0, 50, 0};
        colors[PINK] = {228, 128, 128, 0};
        colors[255] = {255, 255, 255, 0};
        test::Use_Main_Colors(colors, 999);
    }
    void TearDown() override { Init_Video(); }
};
} // namespace

TEST_F(BlendPalette, MaskedStampPixelsMixWithTheCanvas) {
    World w({0, 0, 5, 2}, 8, BLUE);
    Push_GWorld(w.w);
    // The stamp's bounds start at (10, 10) and the mask's at (0, 0): the two are matched by
    // offset, not by coordinates.
    Map stamp({10, 10, 14, 12}, 8, Filled(RED));
    Map mask({0, 0, 4, 2}, 1, [](int x, int y) { return !(x == 0 && y == 0); });
    for (auto [opacity, mixed] : {std::pair{50, HALF}, {75, THREE_QUARTERS}, {100, RED}}) {
        // Each round needs a plain blue canvas, or it would mix red with the previous round's
        // result.
        std::fill_n(w.w->pix.baseAddr, PixMap_BlockSize(w.w->pix), uint8_t(BLUE));
        CopyMask_Blend(int16_t(opacity), stamp.pix, mask.pix, Rect{1, 0, 5, 2}, nullptr);
        EXPECT_EQ(w.Get(0, 0), BLUE) << "left of the stamp";
        EXPECT_EQ(w.Get(1, 0), BLUE) << "under a clear mask bit";
        for (int x = 2; x < 5; ++x) EXPECT_EQ(w.Get(x, 0), mixed) << opacity << "% at " << x;
        for (int x = 1; x < 5; ++x) EXPECT_EQ(w.Get(x, 1), mixed) << opacity << "% at " << x;
    }
    // A stamp pixel equal to the canvas stays; half red on white rounds to (228, 128, 128).
    PixMap_Row(w.w->pix, 1)[4] = RED;
    PixMap_Row(w.w->pix, 1)[3] = 255;
    CopyMask_Blend(50, stamp.pix, mask.pix, Rect{1, 0, 5, 2}, nullptr);
    EXPECT_EQ(w.Get(4, 1), RED);
    EXPECT_EQ(w.Get(3, 1), PINK);
    // The target is 3 pixels wide and the stamp 4: blending does not scale, so the sizes must
    // agree.
    EXPECT_INTERNAL_ERROR(CopyMask_Blend(50, stamp.pix, mask.pix, Rect{1, 0, 4, 2}, nullptr));
    Pop_GWorld();
}

TEST_F(BlendPalette, BlendIntoTheCurrentWindow) {
    Screen_Init(16, 16);
    a_window *win = New_Window(Rect{4, 4, 12, 12});
    SetPort(win);
    PixMap8_Fill(g_screen, BLUE);
    Map stamp({0, 0, 2, 2}, 8, Filled(RED)), mask({0, 0, 2, 2}, 1, Filled(1));
    Rect dirty;
    // Drops anything marked dirty so far, so that the check below sees the blend alone.
    Screen_Take_Dirty(dirty);
    // Local columns -1 and 0 are screen columns 3 and 4. The window starts at 4, so one column of
    // two pixels is drawn and the dirty area is (4, 5, 5, 7).
    CopyMask_Blend(50, stamp.pix, mask.pix, Rect{-1, 1, 1, 3}, nullptr);
    EXPECT_EQ(Screen_At(4, 5), HALF);
    EXPECT_EQ(Screen_At(3, 5), BLUE) << "outside the window";
    ASSERT_TRUE(Screen_Take_Dirty(dirty));
    EXPECT_EQ(dirty, (Rect{4, 5, 5, 7}));
    Dispose_Window(win);
    Screen_Stop();
}

TEST(SysMS, DeviceIndependentRecordsByDepth) {
    World w({0, 0, 3, 2}, 8, 0);
    Push_GWorld(w.w);
    ForeColor(INDEX_COLOR_CODE + 7);
    BackColor(INDEX_COLOR_CODE + 9);
    Map m1({0, 0, 3, 2}, 1), m8({0, 0, 5, 4}, 8), m16({0, 0, 1, 1}, 16);
    BITMAPINFOHEADER *info = nullptr;
    Get_Pal_DIB(m1.pix, info);
    // The result points at a shared global record for the map's depth, not at a fresh one, so a
    // later call for the same depth reuses it.
    ASSERT_EQ(info, &g_pal1_dib.bmiHeader);
    EXPECT_EQ(info->biBitCount, 1);
    EXPECT_EQ(info->biWidth, 3);
    // The palette form stores indices in place of colours: entry 0 is the background and entry 1
    // the foreground. For 8-bit maps, entry i is simply i.
    EXPECT_EQ(g_pal1_dib.bmiColors[0], 9);
    EXPECT_EQ(g_pal1_dib.bmiColors[1], 7);
    Get_Pal_DIB(m8.pix, info);
    ASSERT_EQ(info, &g_pal8_dib.bmiHeader);
    EXPECT_EQ(info->biHeight, 4);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(g_pal8_dib.bmiColors[i], i);

    g_video.main_colors32[3] = {1, 2, 3, 0};
    Get_RGB_DIB(m8.pix, info);
    ASSERT_EQ(info, &g_rgb8_dib.bmiHeader);
    // The colours are carried over by component: the main colour (1, 2, 3) has red first, while
    // the record's entries are read by field name.
    EXPECT_EQ(g_rgb8_dib.bmiColors[3].rgbRed, 1);
    EXPECT_EQ(g_rgb8_dib.bmiColors[3].rgbBlue, 3);
    Get_RGB_DIB(m1.pix, info);
    ASSERT_EQ(info, &g_rgb1_dib.bmiHeader);
    EXPECT_EQ(g_rgb1_dib.bmiColors[1].rgbGreen, 255);
    EXPECT_INTERNAL_ERROR(Get_RGB_DIB(m16.pix, info));
    EXPECT_INTERNAL_ERROR(Get_Pal_DIB(m16.pix, info));
    Pop_GWorld();
    // Undoes the change to main colour 3, which is global and would otherwise reach later tests.
    Init_Video();
}

TEST(SysBlt_SeedFill, FillsOverTheCurrentWorld) {
    Map mask({0, 0, 4, 4}, 1);
    Rect bbox{1, 2, 3, 4};
    // The null world means the current one, so the call is refused until a world has been pushed.
    EXPECT_INTERNAL_ERROR(SeedFill(nullptr, mask.pix, 0, 0, bbox)); // no world current
    // Column 2 holds another colour, so the fill from (1, 1) stops at it.
    World w({0, 0, 4, 4}, 8, 7);
    for (int y = 0; y < 4; ++y) PixMap_Row(w.w->pix, int16_t(y))[2] = 9;
    Push_GWorld(w.w);
    SeedFill(nullptr, mask.pix, 1, 1, bbox);
    EXPECT_EQ(mask.Rows(), (Rows{{1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}}));
    // Right and bottom are exclusive: columns 0 and 1 and rows 0 to 3 give (0, 0, 2, 4), replacing
    // the values the box held before.
    EXPECT_EQ(bbox, (Rect{0, 0, 2, 4}));
    Pop_GWorld();
}
