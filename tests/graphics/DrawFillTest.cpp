// Tiled images, stored images and the clip stack, drawn on graphics worlds and windows.
#include "graphics/Draw.h"

#include "graphics/Fast.h"
#include "graphics/PixFixture.h"
#include "graphics/QuickdrawFixture.h"
#include "resources/ResTestUtil.h"
#include "resources/Resources.h"
#include "resources/SysPixt.h"
#include "support/Fixtures.h"

using namespace morvel;
using namespace morvel::test;

namespace {

// An image whose pixel (c, r) is Code(c, r), with one white pixel at (1, 0).
struct Tile {
    Map pix;
    Tile(int16_t w, int16_t h)
        : pix({0, 0, w, h}, 8, [](int c, int r) { return c == 1 && r == 0 ? 255 : Code(c, r); }) {}
};

// What a tiled fill leaves at (x, y): the tile pixel its cell places there, unless outside the
// region or the tile, or white and not opaque.
int Tiled(const Region &rgn, const Tile &t, int x, int y, int sx, int sy, bool opaque, int bg) {
    if (!rgn.Contains(x, y)) return bg;
    int cw = Rect_Width(t.pix.pix.bounds) + sx, ch = Rect_Height(t.pix.pix.bounds) + sy;
    int c = ((x % cw) + cw) % cw - sx, r = ((y % ch) + ch) % ch - sy;
    if (c < 0 || r < 0) return bg;
    int v = t.pix.Get(c, r);
    return v == 255 && !opaque ? bg : v;
}

// A one-image resource file: PIXT 300, w x h, stored uncompressed in main-palette indices, pixel
// (x, y) = 10 + x + 16 y except a white first row.
struct Pixt_File {
    Bytes file;
    a_pixt image;
    Pixt_File(int16_t w, int16_t h) {
        int16_t rb = int16_t((w + 3) & ~3);
        Bytes b;
        for (int v : {int(rb), 0, 0, int(w), int(h)})
            b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)});
        b.insert(b.end(), {uint8_t(1 << PIXT_CONFORMED), 8, 0, 0, 0, 0});
        for (int y = h - 1; y >= 0; --y)
            for (int x = 0; x < rb; ++x) b.push_back(uint8_t(y == 0 ? 255 : 10 + x + 16 * y));
        file = Container({{"PIXT", 300, b}});
        EXPECT_TRUE(Res_Init(file));
        EXPECT_TRUE(Pixt_Load(300, image));
        image.mode = 17;
    }
    ~Pixt_File() {
        Pixt_Unload(image);
        Res_Init({});
    }
    static int At(int x, int y) { return y == 0 ? 255 : 10 + x + 16 * y; }
};

} // namespace

struct DrawFill : Draw_World {
    void SetUp() override { Use_World(Rect{0, 0, 32, 24}); }
};

TEST_F(DrawFill, TilesLineUpWithMultiplesOfTheirCell) {
    // An L-shaped region starting away from the cell grid, spacing (2, 1): cells of 6 x 4.
    Tile t(4, 3);
    Region rgn{{5, 3, 20, 12}, {5, 12, 9, 21}};
    for (bool opaque : {true, false}) {
        Reset(BG);
        PixMap_FillRgn(rgn.h, t.pix.pix, t.pix.pix.bounds, 0, 2, 1, opaque);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(At(x, y), Tiled(rgn, t, x, y, 2, 1, opaque, BG))
                    << x << "," << y << (opaque ? " opaque" : "");
    }
    EXPECT_INTERNAL_ERROR(PixMap_FillRgn(rgn.h, t.pix.pix, t.pix.pix.bounds, 1, 0, 0, true));
}

TEST_F(DrawFill, TilesAWindowThroughTheRegion) {
    Drop_World();
    Screen_Init(48, 40);
    a_window *win = New_Window(Rect{8, 4, 40, 36});
    SetPort(win);
    Tile t(5, 2);
    Region rgn{{3, 2, 17, 9}, {20, 20, 25, 30}};
    PixMap_FillRgn(rgn.h, t.pix.pix, t.pix.pix.bounds, 0, 0, 0, true);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(PixMap_Row(g_screen, int16_t(y + 4))[x + 8],
                      Tiled(rgn, t, x, y, 0, 0, true, 255))
                << x << "," << y;
    Dispose_Window(win);
    Screen_Stop();
}

TEST_F(DrawFill, FillRectTilesOnlyTheRectangle) {
    Tile t(4, 4);
    PixMap_FillRect(Rect{3, 2, 13, 9}, t.pix.pix, t.pix.pix.bounds);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            bool in = x >= 3 && x < 13 && y >= 2 && y < 9;
            ASSERT_EQ(At(x, y), in ? t.pix.Get(x % 4, y % 4) : BG) << x << "," << y;
        }
}

TEST_F(DrawFill, ClipCropsAndSwaps) {
    Map m({0, 0, 6, 5}, 8, Code);
    PixMap_Clip(m.pix, Rect{2, 1, 5, 3});
    EXPECT_EQ(m.pix.bounds, (Rect{2, 1, 5, 3}));
    EXPECT_EQ(m.Rows(),
              (Rows{{Code(2, 1), Code(3, 1), Code(4, 1)}, {Code(2, 2), Code(3, 2), Code(4, 2)}}));
    Map other({0, 0, 1, 1}, 8, Filled(9));
    PixMap_Swap(m.pix, other.pix);
    EXPECT_EQ(m.Rows(), (Rows{{9}}));
    EXPECT_EQ(other.pix.bounds, (Rect{2, 1, 5, 3}));
}

TEST_F(DrawFill, ClipStackSavesOneClip) {
    InitClip();
    ClipRect(Rect{0, 0, 20, 20});
    PushClip(Rect{2, 2, 4, 4});
    PaintRect(Rect{0, 0, 32, 24});
    EXPECT_EQ(Count(INK), 4);
    EXPECT_INTERNAL_ERROR(PushClip(Rect{0, 0, 1, 1}));
    PopClip();
    Reset(BG);
    PaintRect(Rect{0, 0, 32, 24});
    EXPECT_EQ(Count(INK), 400);
    EXPECT_INTERNAL_ERROR(PopClip());
}

TEST_F(DrawFill, StoredImagesDrawnWholeAndInPart) {
    Pixt_File f(6, 4);
    // Whole, in the image's own mode (white not drawn), with its corner at (10, 5).
    Pixt_Draw(f.image, 10, 5);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            bool in = x >= 10 && x < 16 && y >= 6 && y < 9;
            ASSERT_EQ(At(x, y), in ? Pixt_File::At(x - 10, y - 5) : BG) << x << "," << y;
        }
    // A part, opaque, through a clip of one column.
    Reset(BG);
    Region clip{{21, 0, 22, 24}};
    Pixt_DrawPartial(f.image, Rect{1, 0, 4, 3}, Rect{20, 10, 23, 13}, true, clip.h);
    EXPECT_EQ(Count(BG), 32 * 24 - 3);
    EXPECT_EQ(At(21, 10), 255);
    EXPECT_EQ(At(21, 11), Pixt_File::At(2, 1));
    // Into a map, scaled up two times, white kept out.
    Map dest({0, 0, 4, 4}, 8, Filled(3));
    Pixt_To_Pix(f.image, dest.pix, Rect{0, 0, 2, 2}, Rect{0, 0, 4, 4}, false, nullptr);
    int a = Pixt_File::At(0, 1), b = Pixt_File::At(1, 1);
    EXPECT_EQ(dest.Rows(), (Rows{{3, 3, 3, 3}, {3, 3, 3, 3}, {a, a, b, b}, {a, a, b, b}}));
    Rect box;
    Pixt_BoundingBox(f.image, Rect{0, 0, 6, 4}, box);
    EXPECT_EQ(box, (Rect{0, 1, 6, 4}));
}
