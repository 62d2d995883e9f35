// Reading documents through the installed readers: pictures, their palettes, and history files.
#include "PaintFixture.h"

#include "files/ParsBMP.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "paint/DocReaders.h"

#include <cstring>
#include <filesystem>

using namespace morvel;
using namespace morvel::test;

namespace {

// What the test readers deliver.
struct a_fake_picture {
    // Bounds of the picture Fake_Reader makes. Left at the zero rectangle they give a picture
    // without pixels, so each test that expects a picture sets them.
    Rect bounds{0, 0, 0, 0};
    // Colours of the picture's 256 indices. SetUp copies the main palette here, so a test that
    // leaves them alone gets no remapping.
    a_8_to_32_mapping ctable{};
    int16_t ncycle = 0;
    // Anything but 0 makes Fake_Reader fail with this code before it allocates a pixmap.
    int16_t error = 0;
    a_canvas_spec canvas{0, 0}; // carried in the print trailer when canvas_id is not 0
    // The fake history document.
    Rect history_bounds{0, 0, 0, 0};
};
// The readers receive no test object, so a test passes them its values through this one. SetUp
// resets it, which keeps one test's settings out of the next.
a_fake_picture fake;

// The sum wraps at 256, so a pixel's value follows from its document coordinates alone: (5, 3) is
// 11, and (309, 206) is 721 - 512 = 209.
uint8_t Picture_Pixel(int x, int y) {
    return uint8_t(x + 2 * y);
}

// The format is set even when the read fails. On success the new pixmap is handed over in scan.
int16_t Fake_Reader(const FSSpec &, a_picture_scan_rec &scan, a_file_format &format) {
    format = FMT_GIF;
    if (fake.error) return fake.error;
    scan.pixmap = New_PixMap(fake.bounds, 8, nullptr);
    for (int16_t y = fake.bounds.top; y < fake.bounds.bottom; ++y)
        for (int16_t x = fake.bounds.left; x < fake.bounds.right; ++x)
            PixMap_Row(scan.pixmap, y)[x - fake.bounds.left] = Picture_Pixel(x, y);
    std::memcpy(scan.ctable, fake.ctable, sizeof scan.ctable);
    scan.ncycle = fake.ncycle;
    return 0;
}

bool Fake_Type(const FSSpec &path, OSType &type) {
    std::string name = path.name;
    // A name needs more than four characters to have a suffix, which also keeps substr's start
    // from going below zero.
    std::string suffix = name.size() > 4 ? name.substr(name.size() - 4) : "";
    const char *code = suffix == ".GIF" ? "GIFf" : suffix == ".MVL" ? "HIST" : "????";
    // Make_OSType takes an array of five characters, and choosing between the literals left only a
    // pointer. The cast holds because each code is four characters and a terminator.
    type = Make_OSType(*reinterpret_cast<const char(*)[5]>(code));
    return true;
}

bool Fake_Print_Options(const FSSpec &, a_print_info &, a_canvas_spec &canv) {
    // Returning false leaves canv as the caller had it, like a picture without a print trailer.
    if (fake.canvas.canvas_id == 0) return false;
    canv = fake.canvas;
    return true;
}

bool Fake_History(const FSSpec &) {
    // New_Doc_World takes no arguments, so the bounds and canvas are put into g_doc before it is
    // called.
    g_doc.doc_bounds = fake.history_bounds;
    g_doc.doc_canvas_spec = fake.canvas;
    g.sp.doc_world = New_Doc_World();
    PixMap8_Fill(g.sp.doc_world->pix, 77); // the last picture, which replay must not start from
    return true;
}

class DocReadTest : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        fake = a_fake_picture{};
        ASSERT_TRUE(Set_Main_Palette(128));
        // Must follow Set_Main_Palette, which chooses the colours copied here.
        for (int i = 0; i < 256; ++i) fake.ctable[i] = g_video.main_colors32[i];
        g_doc_readers = a_doc_readers{};
        g_doc_readers.file_type = Fake_Type;
        g_doc_readers.gif = Fake_Reader;
        g_doc_readers.history = Fake_History;
        g_doc_readers.print_options = Fake_Print_Options;
    }
    void TearDown() override {
        g_doc_readers = a_doc_readers{};
        // Reading a history leaves the controller at GHOST, which must not reach the next test.
        gs.controller = HUMAN;
        PaintTest::TearDown();
    }
    // Doc_Read takes its path from g_doc, so the name has to be stored there first.
    bool Read(const char *name) {
        std::strcpy(g_doc.doc_path.name, name);
        return Doc_Read(0);
    }
};

TEST_F(DocReadTest, PictureBecomesTheStartingPointOfItsHistory) {
    fake.bounds = Rect{0, 0, 40, 30};
    ASSERT_TRUE(Read("/pics/CAT.GIF"));
    EXPECT_TRUE(g_doc.doc_open);
    EXPECT_FALSE(g_doc.doc_new);
    EXPECT_FALSE(g_doc.doc_fullhistory);
    EXPECT_EQ(g_doc.doc_format, FMT_GIF);
    EXPECT_EQ(g_doc.doc_bounds, fake.bounds);
    ASSERT_NE(g_tos.sp.doc_world, nullptr);
    for (int16_t y = 0; y < 30; ++y)
        for (int16_t x = 0; x < 40; ++x) {
            // The picture must be both in the current world and in g_tos, the copy held as the
            // starting point.
            ASSERT_EQ(Pixel(g.sp.doc_world, x, y), Picture_Pixel(x, y)) << x << "," << y;
            ASSERT_EQ(Pixel(g_tos.sp.doc_world, x, y), Picture_Pixel(x, y)) << x << "," << y;
        }
    EXPECT_TRUE(alerts.empty());
}

TEST_F(DocReadTest, FilesThatCannotBeReadMakeNoDocument) {
    EXPECT_FALSE(Read("/pics/NOTES.TXT")); // a type no reader takes: no message
    EXPECT_TRUE(alerts.empty());
    fake.error = 3;
    EXPECT_FALSE(Read("/pics/BAD.GIF"));
    EXPECT_EQ(alerts, std::vector<int16_t>{10});
    EXPECT_FALSE(g_doc.doc_open);
    EXPECT_EQ(g.sp.doc_world, nullptr);
    g_doc_readers.file_type = nullptr;
    EXPECT_FALSE(Read("/pics/CAT.GIF"));
}

TEST_F(DocReadTest, BlackAtTheTopIndexIsExchangedWithIndexZero) {
    fake.bounds = Rect{0, 0, 256, 1}; // every index once
    for (bool black_at_255 : {true, false}) {
        SCOPED_TRACE(black_at_255);
        // Index 0 is white in both passes, so only the colour at 255 decides. With black there, a
        // pixel of 0 must become 255 and 255 become 0; with white, both stay.
        fake.ctable[0] = a_pixel32{255, 255, 255, 0};
        fake.ctable[255] = black_at_255 ? a_pixel32{0, 0, 0, 0} : a_pixel32{255, 255, 255, 0};
        ASSERT_TRUE(Read("/pics/A.GIF"));
        // Colours 1 .. 254 are palette 128's, so nothing else is remapped.
        for (int16_t x = 0; x < 256; ++x) {
            uint8_t p = Picture_Pixel(x, 0);
            uint8_t want = black_at_255 ? Swap_Index_0_255(p) : p;
            ASSERT_EQ(Pixel(g.sp.doc_world, x, 0), want) << x;
        }
        // The second pass must read into a closed document.
        Doc_Dispose();
    }
}

TEST_F(DocReadTest, ForeignPaletteIsRemappedUnlessItCycles) {
    fake.bounds = Rect{0, 0, 16, 16};
    // Entry i holds the colour of palette entry 255 - i.
    a_8_to_32_mapping reversed;
    for (int i = 0; i < 256; ++i) reversed[i] = g_video.main_colors32[255 - i];
    std::memcpy(fake.ctable, reversed, sizeof reversed);
    ASSERT_TRUE(Read("/pics/R.GIF"));
    for (int16_t y = 0; y < 16; ++y)
        for (int16_t x = 0; x < 16; ++x) {
            // Colours are compared instead of indices, since equal colours may sit at several
            // palette entries. Pixel (5, 3) has index 11, so it must show the colour of main entry
            // 255 - 11 = 244.
            const a_pixel32 &want = reversed[Picture_Pixel(x, y)];
            const a_pixel32 &got = g_video.main_colors32[Pixel(g.sp.doc_world, x, y)];
            ASSERT_TRUE(want.r == got.r && want.g == got.g && want.b == got.b) << x << "," << y;
        }
    Doc_Dispose();

    // The reversed colours are still in fake, so the cycle count is the only difference from the
    // first read. Pixel (5, 3) must now keep its index 11.
    fake.ncycle = 2;
    ASSERT_TRUE(Read("/pics/R.GIF"));
    EXPECT_EQ(Pixel(g.sp.doc_world, 5, 3), Picture_Pixel(5, 3));
}

TEST_F(DocReadTest, LargePictureIsTrimmedAroundItsCentre) {
    fake.bounds = Rect{0, 0, 3000, 2000};
    ASSERT_TRUE(Read("/pics/BIG.GIF"));
    // The kept area is 2382 by 1588, with 309 columns cut from each side and 206 rows from top and
    // bottom, so the centre stays at (1500, 1000).
    EXPECT_EQ(g_doc.doc_bounds, (Rect{309, 206, 2691, 1794}));
    // Right and bottom are exclusive, making (2690, 1793) the last pixel. The expected values use
    // the untrimmed coordinates: trimming must not move the picture to a zero origin.
    for (Point p : {Point{309, 206}, Point{2690, 1793}, Point{1500, 1000}})
        EXPECT_EQ(Pixel(g.sp.doc_world, p.h, p.v), Picture_Pixel(p.h, p.v));
}

TEST_F(DocReadTest, PictureSavedOnACanvasGetsItsCanvasBack) {
    fake.bounds = Rect{0, 0, 100, 80};
    fake.canvas = a_canvas_spec{4, CANVAS_THUMB};
    ASSERT_TRUE(Read("/pics/C.GIF"));
    ASSERT_NE(g_doc.doc_canvas, nullptr);
    EXPECT_EQ(Pixel(g_doc.doc_canvas, 10, 10), Canvas_Pixel(10, 10));
    Doc_Dispose();

    // Not installed: white, and nothing recorded for a later save.
    fake.canvas = a_canvas_spec{4, 555};
    ASSERT_TRUE(Read("/pics/C.GIF"));
    // A missing canvas costs one alert, but the read itself still succeeds.
    EXPECT_EQ(alerts, std::vector<int16_t>{19});
    EXPECT_EQ(g_doc.doc_canvas, nullptr);
    EXPECT_EQ(g_doc.doc_canvas_spec.canvas_id, 0);
    EXPECT_EQ(g_doc.doc_canvas_spec.canvas_cat, 0);
}

TEST_F(DocReadTest, HistoryReplaysFromTheBareCanvasWithItsNarration) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("docread-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Narration is looked up beside the history: PIC.MVL has its suffix replaced by .nar, while
    // PICTURE has it appended. An empty resource file is enough to be opened.
    for (const char *name : {"PIC.nar", "PICTURE.nar"})
        ASSERT_TRUE(a_res_builder{}.Write((dir / name).string()));
    fake.history_bounds = Rect{0, 0, 100, 80};
    fake.canvas = a_canvas_spec{4, CANVAS_THUMB};
    for (const char *name : {"PIC.MVL", "PICTURE"}) {
        SCOPED_TRACE(name);
        // PICTURE has no suffix to give it a type: it is a history by the test's say-so.
        g_doc_readers.file_type = [](const FSSpec &, OSType &type) {
            type = Make_OSType("HIST");
            return true;
        };
        ASSERT_TRUE(Read((dir / name).c_str()));
        EXPECT_GT(g_doc.doc_res_fd, 0);
        EXPECT_EQ(g_doc.doc_format, FMT_HISTORY);
        EXPECT_TRUE(g_doc.doc_fullhistory);
        EXPECT_FALSE(g_doc.doc_new);
        EXPECT_EQ(gs.controller, GHOST);
        EXPECT_EQ(g.sv.slider_vals[PLAYBACK_SPEED_SLIDER], 2);
        EXPECT_EQ(Pixel(g.sp.doc_world, 30, 20), Canvas_Pixel(30, 20));
        // Disposing closes the narration file; a restored document does not take it back.
        ASSERT_EQ(res_nstack, g_doc.doc_res_fd);
        // Saved while the narration is open, so the restore below could bring back a stale
        // descriptor if it were kept.
        Doc_Save();
        Doc_Dispose();
        EXPECT_EQ(res_nstack, 0);
        EXPECT_EQ(g_doc.doc_res_fd, -1);
        Doc_Restore();
        EXPECT_EQ(g_doc.doc_res_fd, -1);
        Doc_Dispose();
    }
    fs::remove_all(dir);
}

TEST_F(DocReadTest, SavedBitmapReadsBackThroughTheFileReaders) {
    namespace fs = std::filesystem;
    fs::path file = fs::temp_directory_path() / ("docread-" + std::to_string(getpid()) + ".BMP");
    // A bitmap in the file convention: black at 255, so the indices are exchanged on reading.
    PixMap pix = New_PixMap(Rect{0, 0, 33, 7}, 8, nullptr);
    for (int16_t y = 0; y < 7; ++y)
        for (int16_t x = 0; x < 33; ++x) PixMap_Row(pix, y)[x] = uint8_t(x * 8 + y);
    a_8_to_32_mapping colors;
    std::memcpy(colors, g_video.main_colors32, sizeof colors);
    // Exchanging these two entries makes the file's palette match the main one again once the
    // reader has swapped the indices, so no other index needs remapping.
    std::swap(colors[0], colors[255]);
    uint8_t trailer[PRINT_TRAILER_BYTES];
    // The canvas travels through the file's trailer here. fake.canvas stays empty, so the id
    // checked below can come only from the bytes written.
    Print_Options_Write(g_doc.doc_print, a_canvas_spec{4, CANVAS_THUMB}, trailer);
    ASSERT_EQ(Write_BMP(FMT_BMP, Make_FSSpec(file.c_str()), colors, pix, trailer), 0);
    g_doc_readers.bmp = Scan_BMP;
    g_doc_readers.print_options = Print_Options_Read;
    // Fake_Type has no code for .BMP. The type is four characters long, hence the trailing space.
    g_doc_readers.file_type = [](const FSSpec &, OSType &type) {
        type = Make_OSType("BMP ");
        return true;
    };
    ASSERT_TRUE(Read(file.c_str()));
    EXPECT_EQ(g_doc.doc_format, FMT_BMP);
    EXPECT_EQ(g_doc.doc_canvas_spec.canvas_id, CANVAS_THUMB);
    ASSERT_NE(g_doc.doc_canvas, nullptr);
    // Values wrap at x = 32, so (0, 0) and (32, 0) are both 0 and must come back as 255. No pixel
    // is written as 255, the highest being 31 * 8 + 6 = 254.
    for (int16_t y = 0; y < 7; ++y)
        for (int16_t x = 0; x < 33; ++x)
            ASSERT_EQ(Pixel(g.sp.doc_world, x, y), Swap_Index_0_255(uint8_t(x * 8 + y)))
                << x << "," << y;
    Dispose_PixMap(pix);
    fs::remove(file);
}

} // namespace
