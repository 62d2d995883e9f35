// The document commands: the save-changes question and its answers, Save and Save As through
// the save screen, opening, closing, quitting and printing from the command line.
#include "ScreenFixture.h"

#include "app/KivoDisp.h"
#include "app/M.h"
#include "files/KivoFile.h"
#include "files/KivoForm.h"
#include "files/ParsBMP.h"
#include "files/ParsGIF.h"
#include "graphics/SysPix.h"

#include <vector>

namespace morvel {
namespace {

using namespace test;

// The questions asked of the yes/no screen, and the answers it gives.
struct a_asked {
    int16_t sound;
    bool cancel;
};
std::vector<a_asked> asked;
std::vector<a_ask_yesno> answers;

a_ask_yesno Fake_YesNo(int16_t sound, bool cancel) {
    asked.push_back({sound, cancel});
    a_ask_yesno a = answers.empty() ? ASK_CANCEL : answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    return a;
}

int printed = 0;

class DocCommands : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Files_Init();
        std::strcpy(boot_directory, dir.Path().c_str());
        asked.clear();
        answers.clear();
        g_ask_yesno = Fake_YesNo;
        g_doneflag = false;
        printed = 0;
    }
    void TearDown() override {
        g_ask_yesno = nullptr;
        g_print_doc = nullptr;
        g_doc_readers = a_doc_readers{};
        ScreenTest::TearDown();
    }
    // A new painting with a changed pixel.
    void New_Painting() {
        New_White(30, 20);
        Paint(9);
    }
    void Paint(uint8_t index) {
        PixMap_Row(g.sp.doc_world->pix, 5)[5] = index;
        g.sv.doc_changed = true;
    }
    // A GIF picture in the folder.
    FSSpec Gif(const char *name) {
        PixMap pix = New_PixMap(Rect{0, 0, 12, 10}, 8, nullptr);
        PixMap8_Fill(pix, 3);
        EXPECT_EQ(Write_GIF(FMT_GIF, dir.Spec(name), g_video.main_colors32, pix), 0);
        Dispose_PixMap(pix);
        return dir.Spec(name);
    }
    static uint8_t Pixel_In_File(const FSSpec &path, int16_t x, int16_t y) {
        a_scan scan;
        a_file_format fmt;
        OSType type;
        File_Type(path, type);
        EXPECT_EQ(Picture_Reader(type)(path, scan, fmt), 0);
        return Is_Null_PixMap(scan.pixmap) ? 0 : PixMap_Row(scan.pixmap, y)[x];
    }
};

TEST_F(DocCommands, SavingANewPaintingAsksForANameAndOffersBmpFirst) {
    New_Painting();
    Type("SUN");
    Key(VK_RETURN);
    ASSERT_TRUE(Do_File_Save());
    EXPECT_EQ(std::string(g_doc.doc_path.name), dir.File("SUN.BMP"));
    EXPECT_EQ(g_doc.doc_format, FMT_BMP);
    EXPECT_FALSE(g_doc.doc_new);
    EXPECT_FALSE(g.sv.doc_changed);
    EXPECT_EQ(Pixel_In_File(g_doc.doc_path, 5, 5), 9);
    // Saved once, it is saved again where it is, without a screen.
    Paint(11);
    drains = 0;
    ASSERT_TRUE(Do_File_Save());
    EXPECT_EQ(drains, 0);
    EXPECT_EQ(Pixel_In_File(g_doc.doc_path, 5, 5), 11);
}

TEST_F(DocCommands, AnOpenedGifIsSavedBackAsAGifAndSaveAsOffersOnlyBmp) {
    Do_File_Open3(Gif("FISH.GIF"));
    ASSERT_TRUE(g_doc.doc_open);
    EXPECT_EQ(Calc_Format_Enable(), Format_Bit(FMT_BMP));
    Paint(12);
    drains = 0;
    ASSERT_TRUE(Do_File_Save());
    EXPECT_EQ(drains, 0);
    EXPECT_EQ(Pixel_In_File(dir.Spec("FISH.GIF"), 5, 5), 12);
    // Save As preselects the one format offered; Up has nothing else to choose.
    Key(VK_UP);
    Key(VK_RETURN);
    ASSERT_TRUE(Do_File_SaveAs());
    EXPECT_EQ(std::string(g_doc.doc_path.name), dir.File("FISH.BMP"));
    EXPECT_EQ(g_doc.doc_format, FMT_BMP);
}

TEST_F(DocCommands, TheFileMenuSavesOpensAndCloses) {
    DoMenuEvent(300, 4, false); // Close without a painting: nothing
    New_Painting();
    Type("SKY");
    Key(VK_RETURN);
    DoMenuEvent(300, 5, false); // Save of a painting never saved: Save As
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"SKY.BMP"});
    DoMenuEvent(300, 4, false);
    EXPECT_FALSE(g_doc.doc_open);
    Key(VK_RETURN);
    DoMenuEvent(300, 2, false); // Open: the open screen
    EXPECT_STREQ(g_doc.doc_path.name, dir.Spec("SKY.BMP").name);
}

TEST_F(DocCommands, SaveAsCancelledChangesNothing) {
    New_Painting();
    Key(VK_ESCAPE);
    EXPECT_FALSE(Do_File_SaveAs());
    EXPECT_TRUE(g_doc.doc_new);
    EXPECT_TRUE(g.sv.doc_changed);
    EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(DocCommands, CancellingTheQuestionOnOpenKeepsThePaintingAndShowsNoScreen) {
    New_Painting();
    answers = {ASK_CANCEL};
    Do_File_Open(FSSpec{}, false);
    EXPECT_TRUE(g_doc.doc_open);
    EXPECT_EQ(drains, 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].sound, 6014);
    EXPECT_TRUE(asked[0].cancel);
}

TEST_F(DocCommands, OpenAfterDontSaveTakesTheChosenFile) {
    New_Painting();
    FSSpec fish = Gif("FISH.GIF");
    answers = {ASK_NO};
    Key(VK_RETURN); // the open screen: the newest painting
    Do_File_Open(FSSpec{}, false);
    ASSERT_TRUE(g_doc.doc_open);
    EXPECT_STREQ(g_doc.doc_path.name, fish.name);
    EXPECT_EQ(g_doc.doc_format, FMT_GIF);
    // An unchanged painting is not asked about, and a path given opens without a screen.
    asked.clear();
    drains = 0;
    Do_File_Open(fish, false);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(drains, 0);
    EXPECT_TRUE(g_doc.doc_open);
}

TEST_F(DocCommands, CloseFollowsTheAnswer) {
    struct a_case {
        a_ask_yesno answer;
        bool changed, closed;
    };
    const a_case cases[] = {
        {ASK_CANCEL, true, false},
        {ASK_NO, true, true},
        {ASK_YES, true, true},
        {ASK_CANCEL, false, true}, // unchanged: nothing asked
    };
    for (const a_case &c : cases) {
        SCOPED_TRACE(int(c.answer) * 10 + c.changed);
        Do_File_Open3(Gif("FISH.GIF"));
        ASSERT_TRUE(g_doc.doc_open);
        if (c.changed) Paint(20);
        asked.clear();
        answers = {c.answer};
        Do_File_Close();
        EXPECT_EQ(g_doc.doc_open, !c.closed);
        EXPECT_EQ(asked.size(), c.changed ? 1u : 0u);
        EXPECT_EQ(Pixel_In_File(dir.Spec("FISH.GIF"), 5, 5), c.answer == ASK_YES ? 20 : 3);
        if (g_doc.doc_open) Doc_Dispose();
    }
    EXPECT_INTERNAL_ERROR(Do_File_Close());
}

TEST_F(DocCommands, AFailedSaveKeepsThePaintingOpenOnClose) {
    Do_File_Open3(Gif("FISH.GIF"));
    Paint(20);
    std::filesystem::remove(dir.File("FISH.GIF"));
    std::filesystem::remove(dir.Path()); // nowhere to save to
    answers = {ASK_YES};
    Do_File_Close();
    EXPECT_TRUE(g_doc.doc_open);
    EXPECT_TRUE(g.sv.doc_changed);
    EXPECT_EQ(alerts, std::vector<int16_t>{15});
    std::filesystem::create_directory(dir.Path());
}

TEST_F(DocCommands, QuitAsksAccordingToTheChanges) {
    // Unchanged: the two-choice question; no keeps the program running.
    Do_File_Open3(Gif("FISH.GIF"));
    answers = {ASK_NO};
    EXPECT_FALSE(Do_File_Quit());
    EXPECT_FALSE(g_doneflag);
    EXPECT_TRUE(g_doc.doc_open);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].sound, 6013);
    EXPECT_FALSE(asked[0].cancel);
    // Changed, cancel: nothing happens; don't save: it quits without writing.
    Paint(20);
    answers = {ASK_CANCEL, ASK_NO};
    EXPECT_FALSE(Do_File_Quit());
    EXPECT_TRUE(g_doc.doc_open);
    EXPECT_TRUE(Do_File_Quit());
    EXPECT_TRUE(g_doneflag);
    EXPECT_FALSE(g_doc.doc_open);
    EXPECT_EQ(Pixel_In_File(dir.Spec("FISH.GIF"), 5, 5), 3);
    // Nothing open: it quits at once.
    g_doneflag = false;
    asked.clear();
    EXPECT_TRUE(Do_File_Quit());
    EXPECT_TRUE(g_doneflag);
    EXPECT_TRUE(asked.empty());
}

TEST_F(DocCommands, QuitWithANewPaintingSavedOrNot) {
    New_Painting();
    answers = {ASK_YES};
    Key(VK_ESCAPE); // the save screen cancelled: no quitting
    EXPECT_FALSE(Do_File_Quit());
    EXPECT_TRUE(g_doc.doc_open);
    answers = {ASK_YES};
    Type("MOON");
    Key(VK_RETURN);
    EXPECT_TRUE(Do_File_Quit());
    EXPECT_TRUE(g_doneflag);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"MOON.BMP"});
}

TEST_F(DocCommands, WithNoAnswersInstalledTheYesNoScreenAsks) {
    g_ask_yesno = nullptr;
    // The screen stands centred: 380 x 251 on the 800 x 600 area; the yes face at (66, 54).
    Click(Point{210 + 100, 174 + 100});
    EXPECT_EQ(Confirm_Msg(3), ASK_YES);
    Key(VK_ESCAPE);
    EXPECT_EQ(Confirm_Msg(3), ASK_CANCEL);
}

TEST_F(DocCommands, PrintingAFileReadsPrintsAndClosesIt) {
    g_print_doc = [] {
        ++printed;
        EXPECT_TRUE(g_doc.doc_open);
        return printed == 1; // the first page prints, the second finds the printer off
    };
    EXPECT_TRUE(Do_File_Print(Gif("FISH.GIF")));
    EXPECT_EQ(printed, 1);
    EXPECT_FALSE(g_doc.doc_open);
    EXPECT_FALSE(Do_File_Print(Gif("FISH.GIF")));
    EXPECT_EQ(printed, 2);
    EXPECT_FALSE(g_doc.doc_open);
    EXPECT_FALSE(Do_File_Print(dir.Spec("none.GIF")));
    New_Painting();
    EXPECT_FALSE(Do_File_Print(dir.Spec("FISH.GIF"))); // not while a painting is open
    EXPECT_EQ(printed, 2);
}

} // namespace
} // namespace morvel
