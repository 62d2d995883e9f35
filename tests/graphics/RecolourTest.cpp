// Index remapping and the conversions between 8-bit maps and 1-bit masks.
#include "graphics/DrawUtil.h"
#include "graphics/MAsm2.h"
#include "graphics/SysPix.h"

#include "graphics/PixFixture.h"
#include "support/Fixtures.h"

using namespace morvel;
using namespace morvel::test;

TEST(Recolour, IndexRemappingCoversTheWholeBlock) {
    // Width 3 leaves a byte of padding a row, which the remapping changes too.
    Map m({2, 1, 5, 3}, 8, [](int x, int y) { return x + 10 * y; });
    a_8_to_8_mapping map;
    // The map mirrors the indices. The first pixel, at (2, 1), holds 2 + 10 = 12 and becomes 243.
    for (int i = 0; i < 256; ++i) map[i] = uint8_t(255 - i);
    m.pix.baseAddr[3] = 7; // padding of the first stored row
    PixMap8_To_8(m.pix, map);
    EXPECT_EQ(m.Rows(), (Rows{{243, 242, 241}, {233, 232, 231}}));
    // 7 became 248, so whole stored rows are remapped, not just the visible columns.
    EXPECT_EQ(m.pix.baseAddr[3], 248);
    Map mask({0, 0, 8, 1}, 1);
    EXPECT_INTERNAL_ERROR(PixMap8_To_8(mask.pix, map));
}

TEST(Recolour, SwapExchangesBlackAndWhiteInPixelsAndColours) {
    const int row[4] = {0, 255, 1, 254};
    Map m({0, 0, 4, 1}, 8, [&](int x, int) { return row[x]; });
    a_8_to_32_mapping colours{};
    colours[0] = a_pixel32{0, 0, 0, 0};
    colours[255] = a_pixel32{255, 255, 255, 0};
    colours[1] = a_pixel32{1, 2, 3, 0};
    // Pixels and colour entries are exchanged together, so the picture looks the same: a pixel
    // that was 0 is now 255, and entry 255 now holds black. Indices 1 and 254 stay as they are.
    Swap_0_255(m.pix, colours);
    EXPECT_EQ(m.Rows(), (Rows{{255, 0, 1, 254}}));
    EXPECT_EQ(colours[0].r, 255);
    EXPECT_EQ(colours[255].r, 0);
    EXPECT_EQ(colours[1].g, 2);
}

TEST(Recolour, MaskFromIndicesAndBack) {
    // 10 wide: the mask's row spans two bytes and a partial third.
    Map pix({-3, 0, 7, 2}, 8, [](int x, int y) { return (x + y) % 3; });
    Map mask({-3, 0, 7, 2}, 1, Filled(1)); // cleared first
    // Only index 1 maps to a set bit. Where x + y is negative the C++ remainder is zero or
    // negative, as -2 % 3 is -2, so those pixels do not count as 1.
    a_8_to_1_mapping on{};
    on[1] = true;
    bool some_off = true, some_on = false;
    PixMap8_To_1(on, pix.pix, mask.pix, some_off, some_on);
    EXPECT_TRUE(some_off);
    EXPECT_TRUE(some_on);
    EXPECT_EQ(mask.Rows(),
              Map({-3, 0, 7, 2}, 1, [](int x, int y) { return int((x + y) % 3 == 1); }).Rows());

    a_8_to_1_mapping all;
    for (bool &b : all) b = true;
    // some_off is still true from the first call and has to come back false, so both flags are set
    // afresh by each conversion.
    PixMap8_To_1(all, pix.pix, mask.pix, some_off, some_on);
    EXPECT_FALSE(some_off);
    EXPECT_TRUE(some_on);

    Map back({-3, 0, 7, 2}, 8);
    // Rebuilds the mixed mask, since the conversion before left only 1 bits. Clear bits then
    // become 200 and set bits 9.
    PixMap8_To_1(on, pix.pix, mask.pix, some_off, some_on);
    PixMap1_To_8(mask.pix, back.pix, 200, 9);
    EXPECT_EQ(back.Rows(), Map({-3, 0, 7, 2}, 8, [](int x, int y) {
                               return (x + y) % 3 == 1 ? 9 : 200;
                           }).Rows());

    // The size is the same 10 x 2 but the bounds start elsewhere, and the conversions require
    // equal bounds.
    Map other({0, 0, 10, 2}, 1);
    EXPECT_INTERNAL_ERROR(PixMap8_To_1(on, pix.pix, other.pix, some_off, some_on));
    EXPECT_INTERNAL_ERROR(PixMap1_To_8(other.pix, back.pix, 0, 1));
    EXPECT_INTERNAL_ERROR(PixMap1_To_8(pix.pix, back.pix, 0, 1));
}
