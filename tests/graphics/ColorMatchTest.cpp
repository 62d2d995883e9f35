// Nearest-colour matching onto the main palette: single colours and the inverse table.
#include "graphics/Palettes.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysVideo.h"

#include "graphics/DrawUtilColor.h"
#include "graphics/SysWin.h"

#include "graphics/PaletteText.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

// The tests write straight into the shared g_video, so it is set up anew on both sides of a test
// and no palette leaks into the next one.
struct ColorMatch : ::testing::Test {
    void SetUp() override { Init_Video(); }
    void TearDown() override { Init_Video(); }
};

// Multiplying by 257 repeats the byte in both halves of the channel: 128 becomes 0x8080.
RGBColor Wide(uint8_t r, uint8_t g, uint8_t b) {
    return RGBColor{uint16_t(r * 257), uint16_t(g * 257), uint16_t(b * 257)};
}

// Every entry the same grey, so any match is a tie unless an entry is set apart.
void Fill(a_8_to_32_mapping colors, a_pixel32 c) {
    for (int i = 0; i < 256; ++i) colors[i] = c;
}

TEST(Palette128Source, HoldsTheFixedColoursFlagsAndOneExtraWhite) {
    std::vector<uint8_t> bytes = test::Palette128_Bytes();
    ASSERT_EQ(bytes.size(), PLTT_BYTES);
    // The entries follow a 4-byte header and take 4 bytes each: red, green, blue, flags. Entry 255
    // starts at byte 1024.
    auto entry = [&](int i) { return &bytes[4 + 4 * i]; };
    const int fixed[20][4] = {
        {0, 0, 0, 0},         {1, 128, 0, 0},     {2, 0, 128, 0},       {3, 128, 128, 0},
        {4, 0, 0, 128},       {5, 128, 0, 128},   {6, 0, 128, 128},     {7, 192, 192, 192},
        {8, 192, 220, 192},   {9, 166, 202, 240}, {246, 255, 251, 240}, {247, 160, 160, 164},
        {248, 128, 128, 128}, {249, 255, 0, 0},   {250, 0, 255, 0},     {251, 255, 255, 0},
        {252, 0, 0, 255},     {253, 255, 0, 255}, {254, 0, 255, 255},   {255, 255, 255, 255}};
    for (const auto &f : fixed) {
        const uint8_t *e = entry(f[0]);
        EXPECT_EQ(e[0], f[1]) << "entry " << f[0];
        EXPECT_EQ(e[1], f[2]) << "entry " << f[0];
        EXPECT_EQ(e[2], f[3]) << "entry " << f[0];
    }
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(entry(i)[3], (i == 0 || i == 255) ? PC_NONE : PC_NOCOLLAPSE) << "entry " << i;
        bool white = entry(i)[0] == 255 && entry(i)[1] == 255 && entry(i)[2] == 255;
        // The second white at 226 matters to the matching tests: since the lower index wins a tie,
        // white maps to 226 and not to 255.
        EXPECT_EQ(white, i == 226 || i == 255) << "entry " << i;
    }
}

TEST_F(ColorMatch, NearestEntryOfPalette128) {
    test::Use_Palette128();
    struct Case {
        RGBColor rgb;
        uint8_t index;
    } cases[] = {
        {Wide(255, 255, 255), 226}, // 226 and 255 are both white: the lower wins
        {Wide(0, 0, 0), 0},
        {Wide(128, 0, 0), 1},
        {Wide(0, 255, 255), 254},
        {RGBColor{0xFFFF, 0x00FF, 0x00FF}, 249}, // only the high byte counts
    };
    for (const Case &c : cases)
        EXPECT_EQ(Color2Index(c.rgb), c.index) << c.rgb.red << " " << c.rgb.green;
}

TEST_F(ColorMatch, TiesGoToTheLowestIndexAndReservedEntriesAreSkipped) {
    a_8_to_32_mapping colors;
    Fill(colors, a_pixel32{100, 100, 100, PC_NOCOLLAPSE});
    colors[40] = a_pixel32{10, 20, 30, PC_RESERVED}; // exact, but reserved for animation
    colors[90] = a_pixel32{12, 20, 30, PC_NONE};     // distance 4
    colors[70] = a_pixel32{10, 22, 30, PC_NONE};     // distance 4, lower index
    colors[80] = a_pixel32{10, 20, 31, PC_NONE};     // distance 1: nearest
    // Distance is the sum of squared channel differences: entry 90 is off by 2 in red, which makes
    // 4, while the grey filler is at 8100 + 6400 + 4900 = 19400.
    test::Use_Main_Colors(colors, 1);
    EXPECT_EQ(Color2Index(Wide(10, 20, 30)), 80);
    // Changing the live palette takes effect on the next Color2Index call, without a new palette
    // id. With 80 out of play, 70 and 90 tie at 4 and the lower index wins.
    g_video.main_colors32[80].a = PC_RESERVED;
    EXPECT_EQ(Color2Index(Wide(10, 20, 30)), 70);
    EXPECT_EQ(Color2Index(Wide(100, 100, 100)), 0); // all 250 grey entries tie
    for (a_pixel32 &c : g_video.main_colors32) c.a = PC_RESERVED;
    // With no entry left to choose from, the result falls back to 0.
    EXPECT_EQ(Color2Index(Wide(10, 20, 30)), 0);
}

TEST_F(ColorMatch, InverseTableOfPalette128) {
    test::Use_Palette128();
    const uint8_t *table = Get_Inverse_Table();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table[0], 0);
    // The table is indexed by 5 bits per channel, 32768 keys in all. The last key has all three
    // channels at 31, which is white.
    EXPECT_EQ(table[32767], 226);
    EXPECT_EQ(table[Inverse_Key(0, 0, 255)], 252);
    EXPECT_EQ(table[Inverse_Key(128, 0, 0)], 1);
}

TEST_F(ColorMatch, InverseTableMatchesIn5BitChannels) {
    a_8_to_32_mapping colors;
    Fill(colors, a_pixel32{255, 255, 255, PC_NONE});
    colors[3] = a_pixel32{8, 8, 8, PC_RESERVED}; // skipped
    colors[5] = a_pixel32{15, 15, 15, PC_NONE};  // (1, 1, 1) in 5 bits
    colors[9] = a_pixel32{8, 8, 8, PC_NONE};     // also (1, 1, 1): the earlier entry wins
    colors[7] = a_pixel32{0, 0, 40, PC_NONE};    // (0, 0, 5)
    test::Use_Main_Colors(colors, 7);
    const uint8_t *table = Get_Inverse_Table();
    EXPECT_EQ(table[Inverse_Key(8, 8, 8)], 5);
    EXPECT_EQ(table[Inverse_Key(0, 0, 0)], 5); // 3 against 25 for entry 7
    // Blue 32 is 4 in 5 bits. Entry 7 at (0, 0, 5) is 1 away, entry 5 at (1, 1, 1) is 1 + 1 + 9 =
    // 11 away.
    EXPECT_EQ(table[Inverse_Key(0, 0, 32)], 7);
    EXPECT_EQ(table[Inverse_Key(255, 255, 255)], 0); // the first white
}

TEST_F(ColorMatch, InverseTableUsesOnlyUnreservedEntries) {
    a_8_to_32_mapping colors;
    Fill(colors, a_pixel32{255, 255, 255, PC_RESERVED});
    test::Use_Main_Colors(colors, 9);
    const uint8_t *table = Get_Inverse_Table();
    for (int v = 0; v < 32768; v += 1111) EXPECT_EQ(table[v], 0) << v;
    // Steps of 1111 end at 32219, so the last key is checked on its own.
    EXPECT_EQ(table[32767], 0);

    g_video.main_colors32[77] = a_pixel32{200, 0, 0, PC_NONE};
    g_video.main_colors32[78] = a_pixel32{0, 0, 200, PC_NOCOLLAPSE};
    // The table is cached by palette id, so without a new id the two colours just set would not be
    // seen.
    g_video.main_palette_ix = 10;
    table = Get_Inverse_Table();
    // In 5 bits the entries are (25, 0, 0) and (0, 0, 25). White is 36 + 961 + 961 from either
    // one, and black is 625 from either, so 77 wins both ties by order.
    EXPECT_EQ(table[Inverse_Key(255, 255, 255)], 77); // equally far from both: the earlier
    EXPECT_EQ(table[Inverse_Key(0, 0, 0)], 77);
    EXPECT_EQ(table[Inverse_Key(0, 0, 255)], 78);
    EXPECT_EQ(table[Inverse_Key(100, 0, 0)], 77);
}

TEST_F(ColorMatch, InverseTableIsRebuiltOnlyWhenThePaletteIdChanges) {
    a_8_to_32_mapping colors;
    Fill(colors, a_pixel32{0, 0, 0, PC_NONE});
    colors[200] = a_pixel32{255, 0, 0, PC_NONE};
    test::Use_Main_Colors(colors, 128);
    EXPECT_EQ(Get_Inverse_Table()[Inverse_Key(255, 0, 0)], 200);

    g_video.main_colors32[200] = a_pixel32{0, 0, 0, PC_NONE};
    g_video.main_colors32[100] = a_pixel32{255, 0, 0, PC_NONE};
    // Entry 200 is black by now, yet the old answer stands because the colours were changed behind
    // the table's back. Code that edits main_colors32 must also change main_palette_ix to get a
    // new table.
    EXPECT_EQ(Get_Inverse_Table()[Inverse_Key(255, 0, 0)], 200); // same id: kept

    g_video.main_palette_ix = 129;
    EXPECT_EQ(Get_Inverse_Table()[Inverse_Key(255, 0, 0)], 100);
    EXPECT_EQ(inverse_id, 129);
}

TEST_F(ColorMatch, TrueColourRowsMapThroughTheTable) {
    test::Use_Palette128();
    // Bytes come blue first, so the third pixel, 0, 0, 255, is red and maps to 249, and the fourth
    // is blue and maps to 252.
    const uint8_t bgr[] = {255, 255, 255, 0, 0, 0, 0, 0, 255, 255, 0, 0};
    uint8_t out[4] = {};
    Inverse_Map_BGR24(bgr, out, 4, Get_Inverse_Table());
    EXPECT_EQ(out[0], 226);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 249);
    EXPECT_EQ(out[3], 252);
}

TEST_F(ColorMatch, ColourCodesSetIndexAndHostForm) {
    a_gworld_rec *world = nullptr;
    ASSERT_EQ(New_GWorld(Rect{0, 0, 4, 4}, 8, nullptr, world), 0);
    Set_GWorld(world);
    struct Case {
        int32_t code;
        uint8_t index;
    } cases[] = {{1, 0}, {0, 255}, {300, 0}, {301, 1}, {555, 255}};
    // Code 1 selects index 0 and code 0 selects 255. Codes from 300 to 555 name an index directly
    // as code - 300, so 301 is index 1; the values just outside that range are refused below.
    for (const Case &c : cases) {
        ForeColor(c.code);
        BackColor(c.code);
        EXPECT_EQ(theShadow->fore_colorx, c.index) << c.code;
        EXPECT_EQ(theShadow->back_colorx, c.index) << c.code;
        EXPECT_EQ(theShadow->fore_color.d, 0x10FF0000u | c.index) << c.code;
    }
    for (int32_t bad : {2, 299, 556, -1}) {
        EXPECT_INTERNAL_ERROR(ForeColor(bad));
        EXPECT_INTERNAL_ERROR(BackColor(bad));
    }

    Screen_Init(8, 8);
    a_window *win = New_Window(Rect{0, 0, 8, 8});
    SetPort(win);
    PmBackColor(42);
    PmForeColor(7);
    EXPECT_EQ(theShadow->back_colorx, 42);
    // In a window port the index 42, 0x2A, is joined to 0x01000000, where the offscreen world
    // above used 0x10FF0000. The same index thus has a different host form in each kind of port.
    EXPECT_EQ(theShadow->back_color.d, 0x0100002Au); // an entry of the logical palette
    EXPECT_EQ(theShadow->fore_colorx, 7);
    EXPECT_INTERNAL_ERROR(PmForeColor(256));
    // Setting a colour needs a current port, so the next call must fail. Leaving the port here
    // also means the window is no longer current when it is disposed.
    NoPort();
    EXPECT_INTERNAL_ERROR(ForeColor(1));
    Dispose_Window(win);
    Screen_Stop();
    Dispose_GWorld(world);
}

TEST_F(ColorMatch, SettersMatchColoursOntoThePalette) {
    test::Use_Palette128();
    a_gworld_rec *world = nullptr;
    ASSERT_EQ(New_GWorld(Rect{0, 0, 4, 4}, 8, nullptr, world), 0);
    Set_GWorld(world);
    SetForeColor(255, 255, 255);
    // The squared distance to entry 4 is 1 + 4 + 4 = 9.
    SetBackColor(1, 2, 126); // nearest: (0, 0, 128)
    EXPECT_EQ(theShadow->fore_colorx, 226);
    EXPECT_EQ(theShadow->back_colorx, 4);
    RGBForeColor(Wide(255, 0, 0));
    RGBBackColor(Wide(0, 0, 0));
    EXPECT_EQ(theShadow->fore_colorx, 249);
    EXPECT_EQ(theShadow->back_colorx, 0);
    NoPort();
    Dispose_GWorld(world);
}

TEST(ColorChannels, WidenByRepeatingTheByteAndNarrowToTheHighByte) {
    RGBColor wide{};
    RGB32_To_RGB48(wide, a_pixel32{1, 128, 255, 9});
    EXPECT_EQ(wide.red, 0x0101);
    EXPECT_EQ(wide.green, 0x8080);
    EXPECT_EQ(wide.blue, 0xFFFF);
    a_pixel32 narrow{7, 7, 7, 7};
    // The low byte is cut off, not rounded: 0x12FF gives 0x12. The pixel starts with 7 in all four
    // channels, so the zero alpha checked below was written by the call.
    RGB48_To_RGB32(narrow, RGBColor{0x12FF, 0x3400, 0xFF01});
    EXPECT_EQ(narrow.r, 0x12);
    EXPECT_EQ(narrow.g, 0x34);
    EXPECT_EQ(narrow.b, 0xFF);
    EXPECT_EQ(narrow.a, 0);
}

} // namespace
} // namespace morvel
