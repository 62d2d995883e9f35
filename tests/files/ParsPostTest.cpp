// The postcard export into a stand-in for the companion program: a file of the right length
// whose three entries point at room of their own.
#include "files/ParsPost.h"

#include "files/ByteStream.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "resources/SysMem.h"
#include "resources/SysPixt.h"
#include "support/PeerTools.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace morvel {
namespace {

using namespace test;

// A companion of 0x245 bytes (not a whole number of units) with the picture's room at 0x200
// (two units), the ranges' at 0x220 (one unit) and the palette's at 0x230 (palette_units).
Bytes Companion(uint16_t palette_units) {
    Bytes f(0x245, 0xEE);
    auto entry = [&](size_t at, uint16_t unit, uint16_t units) {
        Put_LE16(&f[at], unit);
        Put_LE16(&f[at + 2], units);
    };
    entry(POST_PIXT_ENTRY, 0x20, 2);
    entry(POST_CYCL_ENTRY, 0x22, 1);
    entry(POST_PALETTE_ENTRY, 0x23, palette_units);
    if (palette_units > 1) f.resize(0x230 + 16 * size_t(palette_units), 0xEE);
    return f;
}

struct Postcard : ::testing::Test {
    a_temp_dir dir;
    a_indexed_image img = Sample_Picture(37, 23, 200, 3);
    PixMap pix{};
    std::vector<a_pixel32> colors = img.colors;
    std::vector<int16_t> progress;

    void SetUp() override {
        pix = To_PixMap(img);
        colors.resize(256);
        for (a_active_cycle &c : g_video.cyc_list) c = a_active_cycle{};
        static std::vector<int16_t> *seen;
        seen = &progress;
        g_progproc = [](int16_t done, int16_t) { seen->push_back(done); };
    }
    void TearDown() override {
        g_progproc = nullptr;
        for (a_active_cycle &c : g_video.cyc_list) c = a_active_cycle{};
        Dispose_PixMap(pix);
    }
    int16_t Export(const Bytes &companion) {
        Write_File(dir.File("Velimo.exe"), companion);
        return Write_Postcard_From(dir.Spec("Velimo.exe"), dir.Spec("Card.EXE"), colors.data(),
                                   pix);
    }
    static uint32_t Unit(const Bytes &f, uint32_t entry) { return Get_LE16(&f[entry]) * 16u; }
    static uint32_t Units(const Bytes &f, uint32_t entry) { return Get_LE16(&f[entry + 2]); }
};

TEST_F(Postcard, ThePaintingItsPaletteAndNoRangesGoWhereTheEntriesSay) {
    Bytes companion = Companion(1);
    ASSERT_EQ(Export(companion), 0);
    Bytes f = Read_File(dir.File("Card.EXE"));
    EXPECT_EQ(f.size() % 16, 0u);
    // The rest of the companion is as it was.
    EXPECT_TRUE(std::equal(companion.begin(), companion.begin() + 0xDA, f.begin()));
    // No cycling: a count of 0 over the old ranges, the entry as it was.
    EXPECT_EQ(Unit(f, POST_CYCL_ENTRY), 0x220u);
    EXPECT_EQ(Units(f, POST_CYCL_ENTRY), 1u);
    EXPECT_EQ(Get_LE16(&f[0x220]), 0);
    EXPECT_EQ(f[0x222], 0xEE);
    // 1028 bytes do not fit one unit: appended after the padded end, the entry rewritten.
    uint32_t pal = Unit(f, POST_PALETTE_ENTRY);
    EXPECT_EQ(pal, 0x250u);
    EXPECT_EQ(Units(f, POST_PALETTE_ENTRY), 65u);
    EXPECT_EQ(Get_LE16(&f[pal]), 0x300);
    EXPECT_EQ(Get_LE16(&f[pal + 2]), 256);
    for (int i : {0, 7, 199})
        EXPECT_EQ(0, std::memcmp(&f[pal + 4 + 4 * i], &colors[size_t(i)], 4)) << i;
    EXPECT_EQ(Get_LE16(&f[0x230]), 0xEEEE); // the old palette's room is left alone
    // The picture after the palette: a conformed LZW PIXT whose rows are the painting's.
    uint32_t pic = Unit(f, POST_PIXT_ENTRY);
    EXPECT_EQ(pic, (pal + 1028 + 15) / 16 * 16);
    const uint8_t *h = &f[pic];
    EXPECT_EQ(Get_LE16(h), 40); // 37 rounded up to 4
    EXPECT_EQ(Get_LE16(h + 2), 0);
    EXPECT_EQ(Get_LE16(h + 4), 0);
    EXPECT_EQ(Get_LE16(h + 6), 37);
    EXPECT_EQ(Get_LE16(h + 8), 23);
    EXPECT_EQ(h[10], 0x18);
    EXPECT_EQ(h[11], 8);
    EXPECT_EQ(Get_LE16(h + 12), 0);
    EXPECT_EQ(Get_LE16(h + 14), 0);
    uint32_t packed = Units(f, POST_PIXT_ENTRY) * 16 - 16;
    ASSERT_LE(pic + 16 + packed, f.size());
    Handle rows = nullptr;
    ASSERT_EQ(Expand_LZW(h + 16, packed, rows), 0);
    ASSERT_EQ(Handle_GetSize(rows), 40 * 23);
    auto *p = static_cast<const uint8_t *>(Handle_Lock(rows));
    for (int y = 0; y < 23; ++y) // bottom-up
        EXPECT_EQ(0, std::memcmp(p + 40 * (22 - y), &img.index[size_t(37 * y)], 37)) << y;
    Dispose_Handle(rows);
    EXPECT_EQ(progress, (std::vector<int16_t>{-1, 20, 30, 40, 70, 90, -2}));
}

TEST_F(Postcard, RangesAndAPaletteWithRoomAreWrittenInPlace) {
    a_pixt_cycle cycle{10, 20, 1, 0, 0x1234};
    g_video.cyc_list[3] = a_active_cycle{7, 0, 0, cycle};
    g_video.cyc_list[5] = a_active_cycle{9, 0, 0, a_pixt_cycle{30, 40, 0, 0, 5}};
    Bytes cycl = Build_CYCL(true);
    EXPECT_EQ(cycl, (Bytes{2, 0, 10, 20, 1, 0, 0x34, 0x12, 30, 40, 0, 0, 5, 0}));
    EXPECT_EQ(Build_CYCL(false)[1], 2);

    ASSERT_EQ(Export(Companion(65)), 0);
    Bytes f = Read_File(dir.File("Card.EXE"));
    EXPECT_EQ(Unit(f, POST_CYCL_ENTRY), 0x220u);
    EXPECT_TRUE(std::equal(cycl.begin(), cycl.end(), f.begin() + 0x220));
    EXPECT_EQ(Unit(f, POST_PALETTE_ENTRY), 0x230u);
    EXPECT_EQ(Units(f, POST_PALETTE_ENTRY), 65u);
    EXPECT_EQ(Get_LE16(&f[0x230]), 0x300);
    EXPECT_EQ(Unit(f, POST_PIXT_ENTRY), 0x230u + 65 * 16);
    EXPECT_EQ(f.size() % 16, 0u);
}

TEST_F(Postcard, AFailedExportLeavesWhatWasThere) {
    Write_File(dir.File("Card.EXE"), Bytes{1, 2, 3});
    // No companion: the copy fails.
    EXPECT_EQ(Write_Postcard_From(dir.Spec("none.exe"), dir.Spec("Card.EXE"), colors.data(), pix),
              -1);
    EXPECT_EQ(Read_File(dir.File("Card.EXE")), (Bytes{1, 2, 3}));
    // A companion too short to hold its entries.
    EXPECT_NE(Export(Bytes(0x100, 0)), 0);
    EXPECT_EQ(Read_File(dir.File("Card.EXE")), (Bytes{1, 2, 3}));
    // Entries pointing far beyond the file are not written over there: the data is appended.
    Bytes wild = Companion(1);
    Put_LE16(&wild[POST_CYCL_ENTRY], 0xFFF0);
    ASSERT_EQ(Export(wild), 0);
    Bytes f = Read_File(dir.File("Card.EXE"));
    EXPECT_LT(Unit(f, POST_CYCL_ENTRY), f.size());
    EXPECT_LT(f.size(), 0x2000u);
    // Nothing but the card is left in the folder.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"Card.EXE", "Velimo.exe"}));
}

} // namespace
} // namespace morvel
