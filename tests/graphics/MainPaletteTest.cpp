// Loading palettes from resources and installing the main palette.
#include "graphics/Palettes.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysVideo.h"
#include "graphics/SysWin.h"
#include "resources/ResContainer.h"
#include "resources/Resources.h"

#include "graphics/PaletteText.h"
#include "support/Fixtures.h"

#include <vector>

namespace morvel {
namespace {

using Bytes = std::vector<uint8_t>;

// Entries follow a four-byte header, four bytes each in the order red, green, blue, flag; entry 3
// starts at byte 16.
void Set_Entry(Bytes &pltt, int i, a_pixel32 c) {
    uint8_t *e = &pltt[4 + 4 * i];
    e[0] = c.r, e[1] = c.g, e[2] = c.b, e[3] = c.a;
}

// The flag byte counts too, so a colour installed with the wrong flag fails.
bool Same(const a_pixel32 &a, const a_pixel32 &b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The program's resources hold palette 128; a pack holds palette 129 (entries 3, 100 and 250
// changed, with their flags) and its cycling ranges.
struct MainPalette : ::testing::Test {
    // Has to stay declared before p129, which is initialised from it.
    Bytes p128 = test::Palette128_Bytes();
    Bytes p129 = p128;
    Bytes program, pack;
    a_window *win = nullptr;

    void SetUp() override {
        // Palette128_Bytes returns an empty vector when the text cannot be read, and the edits
        // below would then write outside it.
        ASSERT_EQ(p128.size(), PLTT_BYTES);
        Set_Entry(p129, 3, a_pixel32{1, 2, 3, PC_NONE});
        Set_Entry(p129, 100, a_pixel32{9, 9, 9, PC_NOCOLLAPSE});
        Set_Entry(p129, 250, a_pixel32{7, 7, 7, PC_NONE});
        // A second palette 128 that differs in entry 100, so a test can tell which file the
        // palette was loaded from.
        Bytes other128 = p128;
        Set_Entry(other128, 100, a_pixel32{1, 1, 1, PC_NONE});
        // The range runs from 20 to 23, and its last two bytes are 0x1388 with the low byte first,
        // which is 5000.
        const Bytes cycl = {1, 0, 20, 23, 0, 0, 0x88, 0x13};
        // Palette 131 lacks its final byte, which makes it too short to load.
        program = Build({{"PLTT", 128, p128}, {"PLTT", 131, Bytes(p128.begin(), p128.end() - 1)}});
        pack = Build({{"PLTT", 129, p129}, {"CYCL", 129, cycl}, {"PLTT", 128, other128}});
        ASSERT_TRUE(Res_Init(program));
        Init_Video();
        Screen_Init(16, 16);
        win = New_Window(Rect{0, 0, 16, 16});
        main_hwnd = win;
        Cycle_Init(true);
    }
    void TearDown() override {
        // Cleared before the window goes, so the global never points at a disposed window.
        main_hwnd = nullptr;
        Dispose_Window(win);
        Screen_Stop();
        Init_Video();
        Res_Init({});
    }

    struct a_item {
        const char *type;
        int16_t id;
        Bytes data;
    };
    static Bytes Build(std::initializer_list<a_item> items) {
        a_res_builder b;
        for (const a_item &r : items) {
            // The first character lands in the top byte: "PLTT" becomes 0x504C5454.
            OSType t = OSType(r.type[0]) << 24 | OSType(r.type[1]) << 16 | OSType(r.type[2]) << 8 |
                       OSType(r.type[3]);
            EXPECT_TRUE(b.Add(t, r.id, r.data));
        }
        return b.Bytes();
    }
    void Open_Pack() {
        g_last_resfile = ResFile_Open_Memory(pack);
        ASSERT_EQ(g_last_resfile, 1);
    }
    a_pixel32 Entry_Of(const Bytes &pltt, int i) {
        const uint8_t *e = &pltt[4 + 4 * i];
        return a_pixel32{e[0], e[1], e[2], e[3]};
    }
    static bool Screen_Changed() {
        Rect r;
        return Screen_Take_Dirty(r);
    }
};

TEST_F(MainPalette, FirstInstallShowsPalette128) {
    // Takes whatever the setup left marked, so that the check after the install sees only what the
    // install changed.
    Screen_Changed();
    ASSERT_TRUE(Set_Main_Palette(128));
    for (int i = 0; i < 256; ++i) {
        EXPECT_TRUE(Same(g_video.main_colors32[i], Entry_Of(p128, i))) << i;
        EXPECT_TRUE(Same(g_video.main_colors32g[i], Entry_Of(p128, i))) << i;
    }
    EXPECT_TRUE(Screen_Changed());
    EXPECT_EQ(g_video.main_palette_ix, 128);
    EXPECT_EQ(g_video.main_ctable, nullptr);
    EXPECT_EQ(Get_Main_CTable(), nullptr);
    EXPECT_EQ(g_video.cyc_state, CYC_RUNNING); // switched off only while installing
    EXPECT_EQ(g_nsave, 0);
    EXPECT_EQ(Color2Index(RGBColor{0xFFFF, 0xFFFF, 0xFFFF}), 226);
    // 32767 has all fifteen key bits set, which is white, so the table must agree with
    // Color2Index.
    EXPECT_EQ(Get_Inverse_Table()[32767], 226);
}

TEST_F(MainPalette, LaterInstallsKeepTheFixedEntriesOnAPaletteDisplay) {
    ASSERT_TRUE(Set_Main_Palette(128));
    // Confirms that the grey is not yet at 100; otherwise the check after the second install could
    // pass with a stale table.
    EXPECT_NE(Get_Inverse_Table()[Inverse_Key(9, 9, 9)], 100);
    Open_Pack();
    ASSERT_TRUE(Set_Main_Palette(129));
    EXPECT_EQ(g_video.main_palette_ix, 129);
    for (int i = 0; i < 256; ++i) {
        // The ten entries at each end stay as the first install left them. Palette 129's changes
        // to 3 and 250 are therefore dropped, while its change to 100 shows.
        const Bytes &from = (i >= 10 && i <= 245) ? p129 : p128;
        EXPECT_TRUE(Same(g_video.main_colors32[i], Entry_Of(from, i))) << i;
    }
    EXPECT_EQ(Get_Inverse_Table()[Inverse_Key(9, 9, 9)], 100); // rebuilt for the new id
    EXPECT_EQ(Color2Index(RGBColor{0x0909, 0x0909, 0x0909}), 100);
}

TEST_F(MainPalette, OnATrueColourDisplayEveryEntryIsThePalettes) {
    // Set after the fixture's Init_Video and before the first install, so both installs run as on
    // a true colour display and entries 3 and 250 are replaced as well.
    nsyspal = 64000;
    ASSERT_TRUE(Set_Main_Palette(128));
    Open_Pack();
    ASSERT_TRUE(Set_Main_Palette(129));
    for (int i = 0; i < 256; ++i)
        EXPECT_TRUE(Same(g_video.main_colors32[i], Entry_Of(p129, i))) << i;
}

TEST_F(MainPalette, TheFirstPaletteGetsTheDisplaysFixedColours) {
    Open_Pack();
    ASSERT_TRUE(Set_Main_Palette(129));
    // Palette 129 itself holds 1, 2, 3 here; even with no earlier palette installed, the display's
    // colour wins at both ends.
    EXPECT_TRUE(Same(g_video.main_colors32[3], a_pixel32{128, 128, 0, PC_NONE}));
    EXPECT_TRUE(Same(g_video.main_colors32[250], a_pixel32{0, 255, 0, PC_NONE}));
    EXPECT_TRUE(Same(g_video.main_colors32[100], a_pixel32{9, 9, 9, PC_NOCOLLAPSE}));
}

TEST_F(MainPalette, Palette128ComesFromTheProgramsOwnFile) {
    Open_Pack(); // current, and holding a different palette 128
    ASSERT_TRUE(Set_Main_Palette(128));
    EXPECT_TRUE(Same(g_video.main_colors32[100], Entry_Of(p128, 100)));
    // The install leaves the program's file current, although the pack was current before the
    // call.
    EXPECT_EQ(CurResFile(), g_startup_resfile);
}

TEST_F(MainPalette, AMissingOrShortPaletteChangesNothing) {
    ASSERT_TRUE(Set_Main_Palette(128));
    Cycle_Add(7, a_pixt_cycle{40, 43, 0, 0, 5000});
    // Any non-null value serves as a marker. A failed install still clears this field, while the
    // id, the colours and the cycling ranges stay.
    g_video.main_ctable = reinterpret_cast<Handle>(&win);
    for (int16_t id : {130, 131}) {
        EXPECT_FALSE(Set_Main_Palette(id)) << id;
        EXPECT_EQ(g_video.main_palette_ix, 128);
        EXPECT_EQ(g_video.main_ctable, nullptr);
        EXPECT_EQ(g_video.cyc_list[29].id, 7); // the ranges stay
    }
    UseResFile(0);
    EXPECT_EQ(GetNewPalette(131), nullptr); // 1027 bytes
    EXPECT_EQ(GetNewPalette(130), nullptr);
    for (int i = 0; i < 256; ++i)
        EXPECT_TRUE(Same(g_video.main_colors32[i], Entry_Of(p128, i))) << i;
}

TEST_F(MainPalette, InstallingReplacesTheCyclingRanges) {
    ASSERT_TRUE(Set_Main_Palette(128));
    Cycle_Add(7, a_pixt_cycle{40, 43, 0, 0, 5000});
    Cycle_Speed(7, 0);
    // Marks the shuffle as if cycling had moved a colour; the install has to bring it back to the
    // identity.
    g_video.cyc_shuffle[40] = 43;
    Open_Pack();
    ASSERT_TRUE(Set_Main_Palette(129));
    // Slots fill from the end of the list, so the new range takes 29 in place of range 7, and 28
    // stays free.
    EXPECT_EQ(g_video.cyc_list[29].id, 129);
    EXPECT_EQ(g_video.cyc_list[29].cycle.palette_start, 20);
    // Integer division gives 196; the divisor is the range's 5000 times 100.
    EXPECT_EQ(g_video.cyc_list[29].interval, 98304000u / 500000u);
    EXPECT_EQ(g_video.cyc_list[28].id, 0);
    EXPECT_EQ(g_video.cyc_shuffle[40], 40);
    EXPECT_TRUE(Same(g_video.main_colors32g[40], Entry_Of(p129, 40)));
}

TEST_F(MainPalette, ReactivatingKeepsTheCycledColours) {
    ASSERT_TRUE(Set_Main_Palette(128));
    Cycle_Add(7, a_pixt_cycle{40, 43, 0, 0, 5000});
    g_video.cyc_shuffle[40] = 43;
    g_video.cyc_shuffle[43] = 40;
    ActivatePalette(win);
    // The shown colours are read through cyc_shuffle, so index 40 shows entry 43 after
    // reactivation, while 41, which was not shuffled, shows its own.
    EXPECT_TRUE(Same(g_video.main_colors32g[40], Entry_Of(p128, 43)));
    EXPECT_TRUE(Same(g_video.main_colors32g[41], Entry_Of(p128, 41)));
    EXPECT_INTERNAL_ERROR(ActivatePalette(nullptr));
}

TEST(PaletteBytes, TwoHundredFiftySixEntriesWhateverTheCount) {
    Init_Video();
    Bytes bytes(PLTT_BYTES + 8, 0);
    // The count in the header is ignored: entry 200 is still read below. The eight surplus bytes
    // at the end do no harm either, but one byte too few gives a null handle.
    bytes[1] = 3, bytes[2] = 16; // count 16
    Set_Entry(bytes, 200, a_pixel32{5, 6, 7, PC_RESERVED});
    Set_Entry(bytes, 0, a_pixel32{5, 6, 7, PC_RESERVED});
    PaletteHandle p = Palette_From_PLTT(bytes.data(), bytes.size());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Same(p->entries[200], a_pixel32{5, 6, 7, PC_RESERVED}));
    // At a fixed index only the colour is replaced, here by black; the flag from the resource is
    // kept.
    EXPECT_TRUE(Same(p->entries[0], a_pixel32{0, 0, 0, PC_RESERVED})); // a fixed colour
    EXPECT_EQ(Palette_From_PLTT(bytes.data(), PLTT_BYTES - 1), nullptr);
    EXPECT_EQ(Palette_From_PLTT(nullptr, 0), nullptr);

    PaletteHandle q = Palette_From_PLTT(bytes.data(), bytes.size());
    q->entries[10] = a_pixel32{1, 1, 1, 1};
    // Copies two entries from q to p, starting at 10 in the source and 20 in the destination, so
    // entry 22 is already outside the copy.
    CopyPalette(q, p, 10, 20, 2);
    EXPECT_TRUE(Same(p->entries[20], a_pixel32{1, 1, 1, 1}));
    EXPECT_TRUE(Same(p->entries[22], a_pixel32{0, 0, 0, 0}));
    // 250 + 7 passes the 256 entries, and the next call starts below zero; both are refused.
    EXPECT_INTERNAL_ERROR(CopyPalette(q, p, 250, 0, 7));
    EXPECT_INTERNAL_ERROR(CopyPalette(q, p, 0, -1, 2));
    DisposePalette(p);
    DisposePalette(q);
    DisposePalette(nullptr);
}

} // namespace
} // namespace morvel
