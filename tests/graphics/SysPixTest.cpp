/*
 * Pins down how pixel maps lie in memory and what the whole-map operations do to that memory. Maps
 * are made at 1, 8 and 16 bits, changed through the dot accessors or the block operations, and
 * compared byte by byte, padding included. The accessors work on whichever map was last given to
 * their own Init call, so that call has to come before any dot is read or written.
 */
#include "graphics/SysPix.h"
#include "graphics/Asm32.h"
#include "support/Fixtures.h"

#include <vector>

using namespace morvel;

namespace {
// Frees its pixels at the end of the scope; bytes() copies the block in storage order, so the
// bottom row comes first.
struct OwnedMap {
    PixMap pix;
    OwnedMap(Rect r, int16_t depth) : pix(New_PixMap(r, depth, nullptr)) {}
    ~OwnedMap() { Dispose_PixMap(pix); }
    std::vector<uint8_t> bytes() const {
        return {pix.baseAddr, pix.baseAddr + PixMap_BlockSize(pix)};
    }
};
} // namespace

TEST(SysPix, RowBytesAndInitialFill) {
    // Rows are rounded up to whole groups of 4 bytes: 10 pixels of 8 bits take 12 bytes, 33 of 1
    // bit need 5 and take 8, and 3 of 16 bits need 6 and take 8. New 8-bit maps start at 255, the
    // other depths at 0.
    struct {
        int16_t w, h, depth, rowBytes;
        uint8_t fill;
    } cases[] = {{10, 3, 8, 12, 255},
                 {33, 2, 1, 8, 0},
                 {32, 1, 1, 4, 0},
                 {1, 1, 8, 4, 255},
                 {3, 2, 16, 8, 0}};
    for (auto c : cases) {
        OwnedMap m(Rect{5, -2, int16_t(5 + c.w), int16_t(-2 + c.h)}, c.depth);
        EXPECT_EQ(m.pix.rowBytes, c.rowBytes) << c.w << "x" << c.depth;
        EXPECT_EQ(PixMap_BlockSize(m.pix), c.rowBytes * c.h);
        for (uint8_t b : m.bytes()) ASSERT_EQ(b, c.fill);
        EXPECT_EQ(m.pix.hRes, 0x00480000u);
        EXPECT_EQ(m.pix.cmpCount, c.depth > 8 ? 3 : 1);
    }
}

TEST(SysPix, RowsAreStoredBottomUp) {
    OwnedMap m(Rect{2, 3, 12, 6}, 8);
    Asm32_PixA_Init(m.pix);
    Asm32_PixA_PutDot(2, 3, 7); // (left, top): first byte of the last stored row
    Asm32_PixA_PutDot(2, 5, 9); // (left, bottom-1): first byte of the block
    Asm32_PixA_PutDot(11, 4, 4);
    EXPECT_EQ(m.pix.baseAddr[2 * 12], 7);
    EXPECT_EQ(m.pix.baseAddr[0], 9);
    EXPECT_EQ(m.pix.baseAddr[12 + 9], 4);
    EXPECT_EQ(Asm32_PixA_GetDot(11, 4), 4);
    // With 3 rows of 12 bytes, the top row starts at 2 * 12 = 24.
    EXPECT_EQ(PixMap_Row(m.pix, 3), m.pix.baseAddr + 24);
}

TEST(SysPix, DotAccessorFamiliesAreIndependent) {
    OwnedMap a(Rect{0, 0, 4, 4}, 8), b(Rect{10, 10, 14, 14}, 8);
    OwnedMap bits(Rect{-3, 0, 20, 2}, 1), words(Rect{0, 0, 3, 2}, 16);
    Asm32_PixA_Init(a.pix);
    Asm32_PixB_Init(b.pix);
    Asm32_PixA_PutDot(1, 1, 11);
    Asm32_PixB_PutDot(11, 11, 22);
    // Setting up the B family must not redirect the A family, so both dots are read only after
    // both writes.
    EXPECT_EQ(Asm32_PixA_GetDot(1, 1), 11);
    EXPECT_EQ(Asm32_PixB_GetDot(11, 11), 22);

    Asm32_BitA_Init(bits.pix);
    Asm32_BitA_PutDot(-3, 0, 1); // column 0 is bit 7 of the first byte
    // Any nonzero value sets the bit: 5 is written and 1 is read back.
    Asm32_BitA_PutDot(6, 0, 5);  // column 9: bit 6 of the second byte
    EXPECT_EQ(PixMap_Row(bits.pix, 0)[0], 0x80);
    EXPECT_EQ(PixMap_Row(bits.pix, 0)[1], 0x40);
    EXPECT_EQ(Asm32_BitA_GetDot(6, 0), 1);
    Asm32_BitA_PutDot(6, 0, 0);
    EXPECT_EQ(PixMap_Row(bits.pix, 0)[1], 0x00);

    Asm32_Pix16_Init(words.pix);
    Asm32_Pix16_PutDot(2, 0, 0xBEEF);
    // A 16-bit pixel is stored low byte first; column 2 starts at byte 4.
    EXPECT_EQ(PixMap_Row(words.pix, 0)[4], 0xEF);
    EXPECT_EQ(PixMap_Row(words.pix, 0)[5], 0xBE);
    EXPECT_EQ(Asm32_Pix16_GetDot(2, 0), 0xBEEF);
}

TEST(SysPix, ResizeToEmptyKeepsDepthAndTable) {
    int dummy;
    // The table is only carried along and compared, so any distinct address will do.
    Handle table = reinterpret_cast<Handle>(&dummy);
    PixMap pix = New_PixMap(Rect{0, 0, 4, 4}, 1, table);
    // A width of zero makes the map empty whatever its height; depth and table must survive so
    // that the next resize can use them.
    PixMap_Resize(pix, Rect{0, 0, 0, 9});
    EXPECT_TRUE(Is_Null_PixMap(pix));
    EXPECT_EQ(pix.pixelSize, 1);
    EXPECT_EQ(pix.pmTable, table);
    PixMap_Resize(pix, Rect{0, 0, 40, 2});
    EXPECT_FALSE(Is_Null_PixMap(pix));
    EXPECT_EQ(pix.pixelSize, 1);
    EXPECT_EQ(pix.rowBytes, 8);
    Dispose_PixMap(pix);
    EXPECT_TRUE(Is_Null_PixMap(pix));
    EXPECT_EQ(pix.rowBytes, 8); // other fields keep their values
}

TEST(SysPix, WholeBlockOperationsIncludePadding) {
    OwnedMap m(Rect{0, 0, 5, 3}, 8); // 8 bytes a row, 3 of them padding
    PixMap8_Fill(m.pix, 0x12);
    for (uint8_t b : m.bytes()) ASSERT_EQ(b, 0x12);
    PixMap_Invert(m.pix);
    for (uint8_t b : m.bytes()) ASSERT_EQ(b, 0xED);
    PixMap copy = New_Empty_PixMap(8, nullptr);
    PixMap_Copy(m.pix, copy);
    // The copy started out empty, so PixMap_Copy has to give it a block of its own, 3 rows of 8
    // bytes.
    EXPECT_EQ(std::vector<uint8_t>(copy.baseAddr, copy.baseAddr + 24), m.bytes());
    PixMap_Zero(m.pix);
    for (uint8_t b : m.bytes()) ASSERT_EQ(b, 0);
    Dispose_PixMap(copy);
}

TEST(SysPix, FlipsKeepPaddingAndMiddleRow) {
    OwnedMap m(Rect{0, 0, 3, 3}, 8);
    for (int i = 0; i < 12; ++i) m.pix.baseAddr[i] = uint8_t(i);
    PixMap_FlipX(m.pix);
    // Three pixels of each four-byte row are reversed; the fourth byte is padding and stays.
    EXPECT_EQ(m.bytes(), (std::vector<uint8_t>{2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11}));
    PixMap_FlipY(m.pix);
    // Rows 0 and 2 trade their pixels but not their padding, so 3 and 11 stay where they were.
    EXPECT_EQ(m.bytes(), (std::vector<uint8_t>{10, 9, 8, 3, 6, 5, 4, 7, 2, 1, 0, 11}));

    OwnedMap one(Rect{0, 0, 4, 1}, 8);
    for (int i = 0; i < 4; ++i) one.pix.baseAddr[i] = uint8_t(i);
    PixMap_FlipY(one.pix);
    EXPECT_EQ(one.bytes(), (std::vector<uint8_t>{0, 1, 2, 3}));

    OwnedMap words(Rect{0, 0, 2, 1}, 16);
    for (int i = 0; i < 4; ++i) words.pix.baseAddr[i] = uint8_t(i + 1);
    PixMap_FlipX(words.pix); // bytes inside a pixel keep their order
    EXPECT_EQ(words.bytes(), (std::vector<uint8_t>{3, 4, 1, 2}));
}

TEST(SysPix, EmptinessLooksOnlyInsideTheWidth) {
    OwnedMap m(Rect{0, 0, 13, 2}, 1);
    EXPECT_TRUE(Is_PixMap1_Empty(m.pix));
    PixMap_Row(m.pix, 1)[1] = 0x07; // columns 13..15 are padding
    PixMap_Row(m.pix, 0)[3] = 0xFF;
    EXPECT_TRUE(Is_PixMap1_Empty(m.pix));
    PixMap_Row(m.pix, 1)[1] = 0x08; // column 12, the last inside the width
    EXPECT_FALSE(Is_PixMap1_Empty(m.pix));
}

TEST(SysPix, PatternFillAlignsToLeftEdgeAndRowNumbers) {
    OwnedMap m(Rect{3, -3, 20, 5}, 1);
    Pattern gray{{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}};
    PixMap1_FillPattern(m.pix, gray);
    Asm32_BitA_Init(m.pix);
    for (int16_t y = -3; y < 5; ++y)
        for (int16_t x = 3; x < 20; ++x) {
            // Rows follow the absolute y and not the distance from the top: the first row, -3, is
            // odd and takes 0xAA. Columns count from the left edge, so x = 3 takes bit 7.
            uint8_t byte = (y % 2 == 0) ? 0x55 : 0xAA;
            ASSERT_EQ(Asm32_BitA_GetDot(x, y), (byte >> (7 - (x - 3) % 8)) & 1) << x << "," << y;
        }
}

TEST(SysPix, BrokenPreconditionsAreInternalErrors) {
    OwnedMap bits(Rect{0, 0, 8, 8}, 1), bytes(Rect{0, 0, 8, 8}, 8);
    PixMap empty = New_Empty_PixMap(8, nullptr);
    EXPECT_INTERNAL_ERROR(PixMap_FlipX(bits.pix));
    EXPECT_INTERNAL_ERROR(Is_PixMap1_Empty(bytes.pix));
    EXPECT_INTERNAL_ERROR(PixMap_Zero(empty));
}
