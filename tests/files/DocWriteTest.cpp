// Saving the document: the formats offered, each writer reached with the document's pixels and
// colours, and a failed save that keeps the earlier file and the document's changed state.
#include "files/KivoForm.h"
#include "files/ParsBMP.h"
#include "files/ParsGIF.h"
#include "files/ParsILBM.h"

#include "graphics/SysPix.h"
#include "history/KivoHist.h"
#include "paint/PaintFixture.h"
#include "support/PeerTools.h"

#include <cstring>

namespace morvel {
namespace {

using namespace test;

// Starts each test from a small painted document marked as changed, in a temporary folder of its
// own, with the main palette loaded because the colours written are compared with it. At 37 by 21
// the rows need padding in some formats: a BMP row of 37 bytes takes 40.
class DocWriteTest : public PaintTest {
protected:
    a_temp_dir dir;

    void SetUp() override {
        PaintTest::SetUp();
        ASSERT_TRUE(Set_Main_Palette(128));
        New_White(37, 21);
        for (int16_t y = 0; y < 21; ++y)
            for (int16_t x = 0; x < 37; ++x) PixMap_Row(g.sp.doc_world->pix, y)[x] = Painted(x, y);
        g.sv.doc_changed = true;
    }
    // Wraps at 256: cell (36, 20) gives 252 + 60 = 312, stored as 56. Neighbours differ by 7
    // across and 3 down, so a row that is shifted or out of order shows up.
    static uint8_t Painted(int x, int y) { return uint8_t(x * 7 + y * 3); }
    void Target(const char *name) { g_doc.doc_path = dir.Spec(name); }
};

TEST_F(DocWriteTest, EachFormatWritesTheDocumentsPixelsAndMainColours) {
    struct a_case {
        a_file_format format;
        int16_t (*scan)(const FSSpec &, a_picture_scan_rec &, a_file_format &);
        a_file_format read_as;
    };
    const a_case cases[] = {{FMT_BMP, Scan_BMP, FMT_BMP},
                            {FMT_GIF, Scan_GIF, FMT_GIF},
                            {FMT_GIF_INT, Scan_GIF, FMT_GIF_INT},
                            {FMT_ILBM, Scan_ILBM, FMT_ILBM}};
    for (const a_case &c : cases) {
        SCOPED_TRACE(c.format);
        // All the formats are saved under the same name without an extension, so the argument of
        // Doc_Write alone decides what is written. Each round also replaces the file of the one
        // before.
        Target("painting");
        g.sv.doc_changed = g_doc.doc_new = true;
        ASSERT_TRUE(Doc_Write(c.format));
        EXPECT_FALSE(g.sv.doc_changed);
        EXPECT_FALSE(g_doc.doc_new);
        a_scan scan;
        // FMT_TEXT is not an answer any case expects, so a scan that leaves `fmt` alone fails. It
        // matters for the two GIF cases, where one scanner has to tell the interlaced file from
        // the plain one.
        a_file_format fmt = FMT_TEXT;
        ASSERT_EQ(c.scan(g_doc.doc_path, scan, fmt), 0);
        EXPECT_EQ(fmt, c.read_as);
        ASSERT_EQ(scan.pixmap.bounds, (Rect{0, 0, 37, 21}));
        for (int16_t y = 0; y < 21; ++y)
            for (int16_t x = 0; x < 37; ++x)
                ASSERT_EQ(PixMap_Row(scan.pixmap, y)[x], Painted(x, y)) << x << "," << y;
        for (int i = 0; i < 256; ++i) {
            const a_pixel32 &a = scan.ctable[i], &b = g_video.main_colors32[i];
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "colour " << i;
        }
    }
    EXPECT_TRUE(alerts.empty());
}

TEST_F(DocWriteTest, ABitmapCarriesThePrintSettingsAndCanvas) {
    Target("painting.bmp");
    g_doc.doc_canvas_spec = a_canvas_spec{4, 300};
    g_doc.doc_print.print_options.border = 17;
    std::strcpy(g_doc.doc_print.print_options.caption, "Lena");
    ASSERT_TRUE(Doc_Write(FMT_BMP));
    // Fresh records, apart from the document's own, so the values checked can only have come out
    // of the file.
    a_print_info info;
    a_canvas_spec canv;
    ASSERT_TRUE(Print_Options_Read(g_doc.doc_path, info, canv));
    EXPECT_EQ(info.print_options.border, 17);
    EXPECT_STREQ(info.print_options.caption, "Lena");
    EXPECT_EQ(canv.canvas_cat, 4);
    EXPECT_EQ(canv.canvas_id, 300);
}

TEST_F(DocWriteTest, CyclingRangesOnTheDisplayGoIntoAnIlbm) {
    Target("painting.lbm");
    Cycle_Del(-1);
    Cycle_Add(5, a_pixt_cycle{10, 20, 1, 0, 4000});
    ASSERT_TRUE(Doc_Write(FMT_ILBM));
    // Done before the scan, so that the range found is the one stored in the file and not the one
    // on the display.
    Cycle_Del(-1);
    a_scan scan;
    a_file_format fmt;
    ASSERT_EQ(Scan_ILBM(g_doc.doc_path, scan, fmt), 0);
    // Asserted before the entry is read. The ranges are counted from 1, so the only one is
    // cycles[1].
    ASSERT_EQ(scan.ncycle, 1);
    EXPECT_EQ(scan.cycles[1].palette_start, 10);
    EXPECT_EQ(scan.cycles[1].palette_stop, 20);
    EXPECT_EQ(scan.cycles[1].reverse, 1);
    EXPECT_EQ(scan.cycles[1].rate, 4000);
}

TEST_F(DocWriteTest, AFailedSaveKeepsTheEarlierFileAndTheDocumentChanged) {
    for (a_file_format format : {FMT_BMP, FMT_GIF, FMT_ILBM}) {
        SCOPED_TRACE(format);
        // A table of 256 colours at three bytes each is 768 bytes, so none of the three formats
        // fits under the limit of 600. The earlier file is written before the limit is set, and so
        // may be longer.
        const Bytes earlier(700, 0x33);
        Write_File(dir.File("painting"), earlier);
        Target("painting");
        g.sv.doc_changed = g_doc.doc_new = true;
        alerts.clear();
        // The block ends the limit before the files are looked at; `written` is declared outside
        // it to outlive it.
        bool written;
        {
            a_file_size_limit full(600); // the disk fills up halfway through the picture
            written = Doc_Write(format);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(alerts, std::vector<int16_t>{15});
        EXPECT_EQ(Read_File(dir.File("painting")), earlier);
        // The earlier file must be the only entry, so a failed save may leave no partial or
        // temporary file beside it.
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"painting"});
        EXPECT_TRUE(g.sv.doc_changed);
        EXPECT_TRUE(g_doc.doc_new);
    }
    // Here the folder itself is missing, so the save cannot even create a file, yet it is reported
    // by the same single alert.
    Target("missing/painting");
    alerts.clear();
    EXPECT_FALSE(Doc_Write(FMT_BMP));
    EXPECT_EQ(alerts, std::vector<int16_t>{15});
}

TEST_F(DocWriteTest, AHistoryIsWrittenAsTheNativeDocument) {
    Target("painting.MVL");
    ASSERT_TRUE(Doc_Write(FMT_HISTORY));
    EXPECT_FALSE(g.sv.doc_changed);
    Point full;
    PixMap preview;
    ASSERT_TRUE(History_Read_Preview(g_doc.doc_path, full, preview));
    EXPECT_EQ(full, (Point{37, 21}));
    Dispose_PixMap(preview);
}

// Asking for one of these formats is a mistake in the program, so it raises an error, where a disk
// failure returns false and shows an alert.
TEST_F(DocWriteTest, AFormatWithoutAWriterIsAnInternalError) {
    Target("painting");
    EXPECT_INTERNAL_ERROR(Doc_Write(FMT_PICT));
    EXPECT_INTERNAL_ERROR(Doc_Write(FMT_TEXT));
}

TEST_F(DocWriteTest, FormatsOfferedByLevelHistoryAndPostcard) {
    const a_format_set HIST = Format_Bit(FMT_HISTORY), BMP = Format_Bit(FMT_BMP),
                       CARD = Format_Bit(FMT_WIN_POSTCARD);
    struct a_case {
        uint8_t level;
        bool fullhistory, postcard;
        a_format_set offered;
    };
    // In these rows BMP is offered throughout and the history follows `fullhistory` at each level.
    // The postcard needs both level 3 and `can_win_postcard`: the first two rows have the flag
    // without the level, the fourth the level without the flag.
    const a_case cases[] = {
        {KIDS_LEVEL, true, true, a_format_set(HIST | BMP)},  {NORMAL_LEVEL, false, true, BMP},
        {3, true, true, a_format_set(HIST | BMP | CARD)},    {3, false, false, BMP},
        {BABY_LEVEL, true, false, a_format_set(HIST | BMP)},
    };
    for (const a_case &c : cases) {
        gs.pref.user_level = a_user_level(c.level);
        g_doc.doc_fullhistory = c.fullhistory;
        can_win_postcard = c.postcard;
        EXPECT_EQ(Calc_Format_Enable(), c.offered) << int(c.level) << c.fullhistory << c.postcard;
    }
    // A global that outlives the test, so it is put back whatever the last row of the table holds.
    can_win_postcard = false;
}

} // namespace
} // namespace morvel
