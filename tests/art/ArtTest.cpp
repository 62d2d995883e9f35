// The program's own pictures in the built resource file: their sizes, the rectangles the panels,
// screens and start map cut from them, the pointers, and the sheets with their tables.
#include "../../tools/artsheet/ArtLayout.h"

#include "graphics/SysPix.h"
#include "resources/KivoAdd.h"
#include "resources/ResUtil.h"
#include "resources/Resources.h"
#include "resources/SysPixt.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace morvel;
using namespace morvel::art;

namespace {

// A picture copied out of its resource, one byte a pixel and with no padding between rows, so it
// stays usable after the resource is unloaded.
struct a_image {
    int16_t w = 0, h = 0;
    bool transparent = false;
    std::vector<uint8_t> px; // top row first
    // Takes x from 0 to w - 1 and y from 0 to h - 1. In a picture 64 wide, pixel (3, 2) is px[2 *
    // 64 + 3], or px[131].
    uint8_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
    // A box may touch the right and bottom edges: in a picture 640 wide, one 40 wide fits at x =
    // 600 and one 41 wide does not. An empty box is refused, so a layout entry without a size
    // fails too.
    bool Holds(int x, int y, int bw, int bh) const {
        return x >= 0 && y >= 0 && bw > 0 && bh > 0 && x + bw <= w && y + bh <= h;
    }
    // Whether the two boxes of this picture hold the same pixels.
    bool Same(int x0, int y0, int x1, int y1, int bw, int bh) const {
        for (int j = 0; j < bh; ++j)
            for (int i = 0; i < bw; ++i)
                if (at(x0 + i, y0 + j) != at(x1 + i, y1 + j)) return false;
        return true;
    }
    // Whether the box holds any pixel other than `colour`.
    bool Drawn(int x, int y, int bw, int bh, uint8_t colour) const {
        for (int j = 0; j < bh; ++j)
            for (int i = 0; i < bw; ++i)
                if (at(x + i, y + j) != colour) return true;
        return false;
    }
};

class ArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(Res_Init_File(MORVEL_BUILD_DIR "/data/morvel.res"));
    }
    static void TearDownTestSuite() { Res_Init({}); }

    // Loads a picture on first use and keeps it for the rest of the run. A std::map leaves its
    // elements in place when others are added, so a test can hold references to two pictures at
    // once. One that cannot be loaded is kept as 0 by 0, a size for which Holds refuses every box.
    static const a_image &Image(int16_t id) {
        static std::map<int16_t, a_image> loaded;
        auto it = loaded.find(id);
        if (it != loaded.end()) return it->second;
        a_image img;
        a_pixt pixt;
        if (Get1Resource(Make_OSType("PIXT"), id) && Pixt_Load(id, pixt) && Pixt_Lock(pixt)) {
            img.w = pixt.pixmap.bounds.right, img.h = pixt.pixmap.bounds.bottom;
            img.transparent = pixt.mode == 17;
            // The pixels are read only between lock and unlock. Taking just `w` bytes from each
            // row leaves out whatever padding the PixMap has at the row's end.
            for (int16_t y = 0; y < img.h; ++y) {
                const uint8_t *row = PixMap_Row(pixt.pixmap, y);
                img.px.insert(img.px.end(), row, row + img.w);
            }
            Pixt_Unlock(pixt);
            Pixt_Unload(pixt);
        }
        return loaded[id] = img;
    }
    // `type` needs four characters, since each is indexed. The result is a view, not a copy, and
    // it stays empty if the call does not fill it, so the tests check the size before they index
    // into fixed places.
    static std::span<const uint8_t> Bytes(const char *type, int16_t id) {
        std::span<const uint8_t> b;
        AddOn_Get_Bytes(0, Make_OSType({type[0], type[1], type[2], type[3], 0}), id, b);
        return b;
    }
    // The colour that counts as bare panel. Drawn takes any other pixel value in a box as a sign
    // that something was painted there.
    static uint8_t Panel_Colour() {
        int16_t colors[PALX_NCATS];
        Palx_Load(colors);
        return uint8_t(colors[PALX_DEAD]);
    }
};

} // namespace

TEST_F(ArtTest, EveryPictureIsThereAtItsSize) {
    const struct {
        int16_t id, w, h;
    } sizes[] = {
        {128, 64, 64},   {129, 64, 64},   {171, 640, 480}, {178, 456, 350}, {179, 640, 480},
        {180, 456, 350}, {181, 640, 480}, {182, 515, 320}, {183, 640, 480}, {184, 456, 350},
        {185, 436, 461}, {186, 184, 262}, {187, 392, 804}, {188, 640, 542}, {189, 436, 461},
        {191, 640, 480}, {192, 640, 480}, {193, 640, 480}, {194, 640, 480}, {195, 640, 480},
        {196, 640, 480}, {197, 640, 480}, {198, 640, 480},
    };
    for (const auto &s : sizes) {
        const a_image &img = Image(s.id);
        EXPECT_EQ(img.w, s.w) << "PIXT " << s.id;
        EXPECT_EQ(img.h, s.h) << "PIXT " << s.id;
    }
    // The backgrounds are opaque; the sheets and the icon are drawn over what lies below.
    EXPECT_FALSE(Image(187).transparent);
    EXPECT_FALSE(Image(181).transparent);
    EXPECT_TRUE(Image(128).transparent);
}

// Each grid and button: all its pictures inside the image, drawn (not bare panel), and pressed
// or chosen pictures that differ from the plain ones.
TEST_F(ArtTest, PanelItemsLieWhereThePanelsCutThem) {
    const uint8_t panel = Panel_Colour();
    // `verh` is the distance to the right from a cell's plain picture to its pressed or chosen
    // one. Where it is 0 the grid has no second picture: both rounds of the state loop then test
    // the same place, and the comparison further down is skipped.
    auto check_grid = [&](const a_image &img, const a_grid_layout &g) {
        SCOPED_TRACE(g.name);
        for (int state = 0; state < 2; ++state)
            EXPECT_TRUE(img.Holds(g.left + state * g.verh, g.top, g.width(), g.height()));
        for (int k = 0; k < g.cols * g.rows; ++k) {
            // `tblr` grids are numbered down the columns, the others along the rows. With 2 rows,
            // k = 3 is column 1, row 1 in the first kind; with 4 columns, k = 5 is column 1, row 1
            // in the second.
            int c = g.tblr ? k / g.rows : k % g.cols, r = g.tblr ? k % g.rows : k / g.cols;
            // Neighbouring cells share their border, so the step is the cell less the border:
            // cells 20 wide with a border of 1 start at 0, 19 and 38 from the left of the grid.
            int x = g.left + (g.cell_w - g.border) * c, y = g.top + (g.cell_h - g.border) * r;
            EXPECT_TRUE(img.Drawn(x, y, g.cell_w, g.cell_h, panel)) << "cell " << k;
            if (g.verh) {
                EXPECT_FALSE(img.Same(x, y, x + g.verh, y, g.cell_w, g.cell_h)) << "cell " << k;
            }
        }
    };
    check_grid(Image(TOOLS_PIXT), TOOL_GRID_LAYOUT);
    for (const a_grid_layout &g : GRID_LAYOUTS) check_grid(Image(ITEMS_PIXT), g);
    const a_image &items = Image(ITEMS_PIXT);
    // Unlike a grid, a one-shot button must have a `verh` other than 0. With 0 its box would be
    // compared with itself and the last check would fail.
    for (const a_oneshot_layout &o : ONESHOT_LAYOUTS) {
        SCOPED_TRACE(o.name);
        const a_box &r = o.rect;
        EXPECT_TRUE(items.Holds(r.left + o.verh, r.top, r.width, r.height));
        EXPECT_TRUE(items.Drawn(r.left, r.top, r.width, r.height, panel));
        EXPECT_FALSE(items.Same(r.left, r.top, r.left + o.verh, r.top, r.width, r.height));
    }
}

TEST_F(ArtTest, ScreenPartsAndTheirOtherPicturesFit) {
    for (const a_screen_layout &s : SCREEN_LAYOUTS) {
        SCOPED_TRACE(s.pixt);
        const a_image &img = Image(s.pixt);
        const bool faces = s.pixt == 185 || s.pixt == 189;
        for (int k = 0; k < s.nparts; ++k) {
            const a_screen_part &p = s.parts[k];
            SCOPED_TRACE(k);
            // The part itself has to lie in the shown area, while its other pictures need only lie
            // somewhere in the image, beyond that area if need be.
            EXPECT_TRUE(p.rect.left + p.rect.width <= s.shown_w &&
                        p.rect.top + p.rect.height <= s.shown_h);
            // A negative `other_left` marks a part with no second picture.
            if (p.other_left < 0) continue;
            // The first two parts of a screen with faces have FACE_FRAMES pictures side by side,
            // each part with its own step. Everything else has one, so `f` stays 0 and the value
            // of `step` does not matter there.
            int frames = faces && k < 2 ? FACE_FRAMES : 1;
            int step = k == 0 ? YES_FRAME_STEP : NO_FRAME_STEP;
            for (int f = 0; f < frames; ++f)
                EXPECT_TRUE(
                    img.Holds(p.other_left + f * step, p.other_top, p.rect.width, p.rect.height));
            if (faces && k < 2) { // the faces move
                EXPECT_FALSE(img.Same(p.other_left, p.other_top, p.other_left + step, p.other_top,
                                      p.rect.width, p.rect.height));
            } else if (!faces) { // a chosen or pressed part looks so
                EXPECT_FALSE(img.Same(p.rect.left, p.rect.top, p.other_left, p.other_top,
                                      p.rect.width, p.rect.height));
            }
        }
    }
}

TEST_F(ArtTest, TheMapAreasAreLitInTheirSheet) {
    const a_image &map = Image(MAP_PIXT), &sheet = Image(MAP_SHEET_PIXT);
    for (const a_map_area &a : MAP_AREAS) {
        const a_box &r = a.screen;
        SCOPED_TRACE(r.left);
        ASSERT_TRUE(map.Holds(r.left, r.top, r.width, r.height));
        ASSERT_TRUE(sheet.Holds(a.sheet_left, a.sheet_top, r.width, r.height));
        // Counts the pixels that change between the map and its sheet. An area of 100 by 50 has
        // 5000 pixels, so more than 500 and fewer than 5000 of them must differ.
        int differ = 0;
        for (int j = 0; j < r.height; ++j)
            for (int i = 0; i < r.width; ++i)
                differ +=
                    map.at(r.left + i, r.top + j) != sheet.at(a.sheet_left + i, a.sheet_top + j);
        // lit, yet the same place: a good part of the area changes, not all of it
        EXPECT_GT(differ, r.width * r.height / 10);
        EXPECT_LT(differ, r.width * r.height);
    }
}

// The drawn-pixel check reads rows of 4 bytes, 32 pixels with the leftmost in the high bit,
// starting at byte 128. A hot spot at h = 10, v = 3 falls in byte 128 + 12 + 1 = 141, under the
// bit 0x80 >> 2 = 0x20.
TEST_F(ArtTest, PointersHaveTheirHotSpots) {
    for (const a_cursor_layout &c : CURSOR_LAYOUTS) {
        SCOPED_TRACE(c.id);
        std::span<const uint8_t> b = Bytes("CURS", c.id);
        ASSERT_EQ(b.size(), size_t(CURSOR_BYTES));
        EXPECT_EQ(int16_t(b[256] | b[257] << 8), c.hot_h);
        EXPECT_EQ(int16_t(b[258] | b[259] << 8), c.hot_v);
        // the hot spot is a drawn pixel of the picture
        EXPECT_TRUE(b[128 + c.hot_v * 4 + c.hot_h / 8] & (0x80 >> (c.hot_h & 7)));
    }
    // Skips the first two bytes and reads the rest as 16-bit ids, low byte first. The bound on i +
    // 1 keeps an odd byte at the end from being read as half an id.
    auto ids = [&](int16_t acur) {
        std::span<const uint8_t> b = Bytes("ACUR", acur);
        std::vector<int> out;
        for (size_t i = 2; i + 1 < b.size(); i += 2) out.push_back(int16_t(b[i] | b[i + 1] << 8));
        return out;
    };
    EXPECT_EQ(ids(128), (std::vector<int>{300, 301, 302, 303}));
    EXPECT_EQ(ids(129), (std::vector<int>{200, 201}));
}

TEST_F(ArtTest, TheSheetsMakeTheStampSets) {
    std::vector<a_sheet> sheets;
    ASSERT_TRUE(Stam_Read(Bytes("STAM", 128), sheets));
    std::map<int, int> per_set, cells_per_set;
    std::set<int16_t> border_sheets;
    for (const a_sheet &s : sheets) {
        SCOPED_TRACE(s.pixt_id);
        ++per_set[s.set];
        const a_image &img = Image(s.pixt_id);
        EXPECT_TRUE(img.transparent);
        // A border sheet has no cells, so it must leave the loop before the cell arithmetic. Its
        // id is kept to check the border records against later.
        if (s.set == BORDER_STAMPSET) {
            EXPECT_EQ(s.cellsize.h, 0) << "a border sheet is one picture";
            border_sheets.insert(s.pixt_id);
            continue;
        }
        // A border comes before each cell as well as between them. With 5 columns of cells 32 wide
        // and a border of 1, the last starts at 33 * 4 + 1 = 133 and ends at 165, so the image
        // must be at least that wide.
        cells_per_set[s.set] += s.ncells.h * s.ncells.v;
        // the last cell, and so every cell, inside the image
        EXPECT_TRUE(img.Holds((s.cellsize.h + s.border) * (s.ncells.h - 1) + s.border,
                              (s.cellsize.v + s.border) * (s.ncells.v - 1) + s.border, s.cellsize.h,
                              s.cellsize.v));
    }
    EXPECT_EQ(per_set, (std::map<int, int>{{CLEAR_STAMPSET, 3},
                                           {BORDER_STAMPSET, 4},
                                           {PATTERN_STAMPSET, 4},
                                           {ALPHABET_STAMPSET, 1}}));
    EXPECT_EQ(cells_per_set[PATTERN_STAMPSET], 38);
    EXPECT_EQ(cells_per_set[ALPHABET_STAMPSET], 78);

    // Merged as the program merges them: the flames are clear stamps 11 to 18, the stand-in for a
    // missing stamp is clear stamp 20.
    AddOn_Init();
    // The folder does not exist, so no pack adds sheets or borders, and the totals below are those
    // of the program's own resources.
    AddOn_LoadBasic(a_pack_folders{"/nonexistent", ""}, false);
    const a_msheet_table &clear = merged_stam[CLEAR_STAMPSET];
    ASSERT_EQ(clear.nsheets, 3);
    EXPECT_EQ(clear.total, 20);
    // With `nsheets` at 3 the last sheet is sheets[3], so the index starts at 1. The second begins
    // at id 11 and has 8 cells, which puts the start of the third at 19 and its second cell at 20,
    // the total.
    EXPECT_EQ(clear.sheets[2].first_id, 11);
    EXPECT_EQ(clear.sheets[2].ncells.h * clear.sheets[2].ncells.v, 8);
    EXPECT_EQ(clear.sheets[3].first_id + 1, 20);
    EXPECT_EQ(merged_bord.nbords, 113);

    std::vector<a_bord_spec> bords;
    ASSERT_TRUE(Bord_Read(Bytes("BORD", 128), bords));
    ASSERT_EQ(bords.size(), 113u);
    for (const a_bord_spec &b : bords) {
        SCOPED_TRACE(b.corn_piece.top);
        ASSERT_EQ(border_sheets.count(b.id), 1u);
        const a_image &img = Image(b.id);
        // Right and bottom lie just past the piece, so their difference from left and top is its
        // size.
        const Rect &c = b.corn_piece, &s = b.side_piece, &l = b.sliv_piece;
        EXPECT_TRUE(img.Holds(c.left, c.top, c.right - c.left, c.bottom - c.top));
        EXPECT_TRUE(img.Holds(s.left, s.top, s.right - s.left, s.bottom - s.top));
        // square corners as thick as the sides, so that turned pieces join at every corner
        EXPECT_EQ(c.right - c.left, c.bottom - c.top);
        EXPECT_EQ(s.bottom - s.top, c.bottom - c.top);
        // The sliver is optional: a piece with no width means the border has none. One that is
        // there must be as thick as the corner.
        if (l.right > l.left) {
            EXPECT_TRUE(img.Holds(l.left, l.top, l.right - l.left, l.bottom - l.top));
            EXPECT_EQ(l.bottom - l.top, c.bottom - c.top);
        }
    }
}
