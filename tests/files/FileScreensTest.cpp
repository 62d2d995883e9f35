// The open and save screens driven by queued keys and presses: what they give back, the files
// they list and the thumbnails they make while open.
#include "ScreenFixture.h"

#include "files/ParsBMP.h"
#include "files/SysIOPaintings.h"
#include "graphics/SysPix.h"
#include "history/KivoHist.h"

#include <sys/time.h>

namespace morvel {
namespace {

using namespace test;

// Where the screens stand on the 800 x 600 program area.
constexpr Point OPEN_ORIGIN{20, 20}, SAVE_ORIGIN{100, 110};
// Turns a place within a screen into one on the program area: (200, 200) on the save screen is
// (300, 310). The sums are ints, so they need the casts to go into the int16_t fields inside
// braces.
Point At(Point origin, int16_t h, int16_t v) {
    return Point{int16_t(origin.h + h), int16_t(origin.v + v)};
}

// Fixture for the file screens. Tests fill the folder dir with small pictures, queue keys and
// presses, and then call a screen, which takes its input from that queue.
class FileScreens : public ScreenTest {
protected:
    // A w x h picture of one colour, its file's time set to when (seconds).
    void Picture(const std::string &name, int16_t w, int16_t h, uint8_t index, long when) {
        PixMap pix = New_PixMap(Rect{0, 0, w, h}, 8, nullptr);
        PixMap8_Fill(pix, index);
        ASSERT_EQ(Write_BMP(FMT_BMP, dir.Spec(name), g_video.main_colors32, pix), 0);
        Dispose_PixMap(pix);
        // Access and modification time are both set by hand. Files written one after another could
        // otherwise carry nearly the same time, and the newest-first order would not be certain.
        timeval times[2] = {{when, 0}, {when, 0}};
        ::utimes(dir.File(name).c_str(), times);
    }
    // The main-palette index a picture's colour index shows as.
    static uint8_t Shown(uint8_t index) {
        // A picture read back is matched to the main palette by colour, so its index goes through
        // the same mapping instead of being expected unchanged.
        a_8_to_8_mapping remap;
        Calc_Remap(g_video.main_colors32, remap);
        return remap[index];
    }
    std::string Name(const FSSpec &path) {
        // Drops the folder and the slash after it, hence the + 1.
        return std::string(path.name).substr(dir.Path().size() + 1);
    }
};

TEST_F(FileScreens, PaintingsAreTheReadableFilesNewestFirst) {
    Picture("old.bmp", 8, 8, 3, 1000);
    Picture("NEW.BMP", 8, 8, 3, 3000);
    Picture("caf\xc3\xa9.bmp", 8, 8, 3, 2000);
    Write_File(dir.File("notes.txt"), {1});
    // One byte is no valid document, yet the file is listed: the suffix decides, and the contents
    // are not looked at until a thumbnail is made.
    Write_File(dir.File("lesson.MVL"), {1});
    timeval times[2] = {{500, 0}, {500, 0}};
    ::utimes(dir.File("lesson.MVL").c_str(), times);
    std::filesystem::create_directory(dir.File("folder.bmp"));
    std::vector<a_painting> list = List_Paintings(Make_FSSpec(dir.Path().c_str()));
    // Three pictures and the lesson remain. notes.txt has no readable type, and folder.bmp is left
    // out because it is a folder. By time the order is 3000, 2000, 1000, 500.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[3].label, "lesson");
    EXPECT_EQ(Name(list[0].path), "NEW.BMP");
    EXPECT_EQ(list[0].label, "NEW");
    EXPECT_EQ(list[1].label, "caf\xe9"); // shown in the program's character set
    EXPECT_EQ(list[2].label, "old");
    // Listing makes no thumbnails; they come later, one Make_Thumbnail call per painting.
    for (a_painting &p : list) EXPECT_FALSE(p.made);
}

TEST_F(FileScreens, ThumbnailsKeepTheShapeInTheMainPalettesColours) {
    Picture("wide.bmp", 320, 100, 40, 1000);
    Picture("tiny.bmp", 20, 10, 41, 1000);
    Write_File(dir.File("bad.bmp"), {'B', 'M', 1, 2});
    // 320 x 100 is halved to fit a width of 160, which gives 160 x 50 with the shape kept. 20 x 10
    // already fits and is not enlarged.
    const std::pair<const char *, Rect> cases[] = {{"wide.bmp", Rect{0, 0, 160, 50}},
                                                   {"tiny.bmp", Rect{0, 0, 20, 10}}};
    for (const auto &[name, bounds] : cases) {
        a_painting p{dir.Spec(name), name};
        Make_Thumbnail(p);
        EXPECT_TRUE(p.made);
        ASSERT_EQ(p.thumb.bounds, bounds) << name;
        // The first letter of the name tells which of the two fill colours to expect.
        EXPECT_EQ(PixMap_Row(p.thumb, 0)[0], Shown(name[0] == 'w' ? 40 : 41));
        Dispose_PixMap(p.thumb);
    }
    // A native document shows its preview.
    New_White(64, 48);
    PixMap8_Fill(g.sp.doc_world->pix, 77);
    ASSERT_EQ(History_Write(dir.Spec("doc.MVL")), 0);
    a_painting doc{dir.Spec("doc.MVL"), "doc"};
    Make_Thumbnail(doc);
    ASSERT_FALSE(Is_Null_PixMap(doc.thumb));
    // The preview comes back with the document's own index, 77, so no remapping is applied to the
    // expected value here.
    EXPECT_EQ(PixMap_Row(doc.thumb, 0)[0], 77);
    Dispose_PixMap(doc.thumb);
    a_painting bad{dir.Spec("bad.bmp"), "bad"};
    Make_Thumbnail(bad);
    // made means that the thumbnail was tried, not that there is one. A file that cannot be read
    // ends up with made set and a null thumb, so users of thumb must check it.
    EXPECT_TRUE(bad.made);
    EXPECT_TRUE(Is_Null_PixMap(bad.thumb));
}

TEST_F(FileScreens, OpenTakesTheChosenPaintingByKeyOrPress) {
    Picture("a.bmp", 8, 8, 3, 3000);
    Picture("b.bmp", 8, 8, 3, 2000);
    Picture("c.bmp", 8, 8, 3, 1000);
    struct a_case {
        const char *what;
        void (*queue)();
        const char *chosen;
    };
    // The list runs a, b, c from newest to oldest, with the first one chosen at the start. Right,
    // Right, Left therefore goes b, c, b. A press on a cell chooses it, and a second press on the
    // chosen cell opens it.
    const a_case cases[] = {
        {"Return", [] { Key(VK_RETURN); }, "a.bmp"},
        {"Right, Right, Left, Return",
         [] { Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_LEFT), Key(VK_RETURN); }, "b.bmp"},
        {"End and the Open button", [] { Key(VK_END), Click(At(OPEN_ORIGIN, 650, 520)); }, "c.bmp"},
        {"a press on the third and another on it",
         [] { Click(At(OPEN_ORIGIN, 450, 130)), Click(At(OPEN_ORIGIN, 450, 130)); }, "c.bmp"},
    };
    for (const a_case &c : cases) {
        SCOPED_TRACE(c.what);
        // Input is queued before the call, since Ask_Get_Path does not return until the screen has
        // been answered.
        c.queue();
        FSSpec path;
        ASSERT_TRUE(Ask_Get_Path(path, ""));
        EXPECT_EQ(Name(path), c.chosen);
    }
    EXPECT_FALSE(g_first_get);
}

TEST_F(FileScreens, OpenCancelledByEscapeOrTheCancelButton) {
    Picture("a.bmp", 8, 8, 3, 3000);
    // The plus signs turn the lambdas into plain function pointers. Each lambda has a type of its
    // own, and the list needs one common type.
    for (auto cancel : {+[] { Key(VK_ESCAPE); }, +[] { Click(At(OPEN_ORIGIN, 100, 520)); }}) {
        cancel();
        // The path starts with text in it to show that cancelling clears it.
        FSSpec path = Make_FSSpec("left over");
        EXPECT_FALSE(Ask_Get_Path(path, ""));
        EXPECT_STREQ(path.name, "");
    }
    // An empty folder offers nothing to open.
    std::filesystem::remove(dir.File("a.bmp"));
    // Return finds nothing to open and leaves the screen up, so it takes the Escape after it to
    // close it.
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    FSSpec path;
    EXPECT_FALSE(Ask_Get_Path(path, ""));
}

// The thumbnail of the first painting shows on the screen once the screen has been idle, and
// the screen was up before any was made.
TEST_F(FileScreens, ThumbnailsAppearWhileTheScreenWaits) {
    Picture("a.bmp", 320, 212, 57, 3000);
    // Static so that the lambda below can use them without capturing anything; they are set to 0
    // separately so that a repeated run starts afresh.
    static uint8_t before, after;
    before = after = 0;
    g_headless_display.drained = [] {
        // The middle of the first cell's thumbnail box.
        uint8_t pixel = PixMap_Row(g_screen, 20 + 64 + 59)[20 + 20 + 90];
        // The first call comes before any thumbnail is drawn and records the empty box. By the
        // twentieth the thumbnail must be there, and the Escape queued then is what lets
        // Ask_Get_Path return.
        if (++drains == 1) before = pixel;
        if (drains == 20) {
            after = pixel;
            Key(VK_ESCAPE);
        }
    };
    FSSpec path;
    Ask_Get_Path(path, "");
    EXPECT_NE(before, Shown(57));
    EXPECT_EQ(after, Shown(57));
}

// Builds the record that goes into the save screen with the formats offered and the one chosen at
// first, and comes back with the format the user settled on.
a_put_hook_rec Offer(a_format_set formats, a_file_format preselected) {
    a_put_hook_rec data;
    data.formats_enabled = formats;
    data.format = preselected;
    return data;
}

const a_format_set LESSON_AND_BMP = a_format_set(Format_Bit(FMT_HISTORY) | Format_Bit(FMT_BMP));

TEST_F(FileScreens, SaveNamesTheFileInThePaintingsFolderWithTheFormatsSuffix) {
    struct a_case {
        const char *what, *defname;
        void (*queue)();
        const char *file;
        a_file_format format;
    };
    // The first letter typed replaces the whole name given, and so does a first Backspace. DOGG/
    // loses its slash on entry and one G to Backspace, which leaves DOG. The chosen format sets
    // the suffix even against a typed one: CAT.BMP with Lesson becomes CAT.MVL. Typed Latin-1
    // letters are stored as UTF-8, \xe9 as \xc3\xa9.
    const a_case cases[] = {
        {"the name as it is", "Untitled", [] { Key(VK_RETURN); }, "Untitled.BMP", FMT_BMP},
        {"the suffix of the old name dropped", "CAT.GIF", [] { Key(VK_RETURN); }, "CAT.BMP",
         FMT_BMP},
        {"typed over the name given, rubbed out, a slash refused", "Untitled",
         [] { Type("DOGG/"), Key(VK_BACK), Key(VK_RETURN); }, "DOG.BMP", FMT_BMP},
        {"the name given rubbed out whole", "Untitled",
         [] { Key(VK_BACK), Type("ANT"), Key(VK_RETURN); }, "ANT.BMP", FMT_BMP},
        {"CAT.BMP typed with Lesson chosen", "",
         [] { Key(VK_UP), Type("CAT.BMP"), Key(VK_RETURN); }, "CAT.MVL", FMT_HISTORY},
        {"the Lesson button and the Save button", "x",
         [] { Click(At(SAVE_ORIGIN, 200, 200)), Click(At(SAVE_ORIGIN, 470, 330)); }, "x.MVL",
         FMT_HISTORY},
        {"a Latin-1 letter", "", [] { Type("\xe9t\xe9"), Key(VK_RETURN); }, "\xc3\xa9t\xc3\xa9.BMP",
         FMT_BMP},
    };
    for (const a_case &c : cases) {
        SCOPED_TRACE(c.what);
        c.queue();
        // Made anew for each case, because the screen writes the chosen format back into it.
        a_put_hook_rec data = Offer(LESSON_AND_BMP, FMT_BMP);
        FSSpec path;
        ASSERT_TRUE(Ask_Put_Path(path, data, c.defname, "Save as"));
        EXPECT_EQ(Name(path), c.file);
        EXPECT_EQ(data.format, c.format);
    }
}

TEST_F(FileScreens, SaveCancelledOrRefusedWithoutAName) {
    // In the third case the first Backspace wipes "ab" whole and the second meets an empty name.
    // Return is then refused, and Escape has to end the screen.
    for (auto queue : {+[] { Key(VK_ESCAPE); }, +[] { Click(At(SAVE_ORIGIN, 130, 330)); },
                       +[] { Key(VK_BACK), Key(VK_BACK), Key(VK_RETURN), Key(VK_ESCAPE); }}) {
        queue();
        a_put_hook_rec data = Offer(LESSON_AND_BMP, FMT_BMP);
        FSSpec path;
        EXPECT_FALSE(Ask_Put_Path(path, data, "ab", "Save as"));
        EXPECT_EQ(data.format, FMT_BMP);
    }
}

TEST_F(FileScreens, ReplacingAPaintingIsAskedFirst) {
    // This name is already taken, so saving CAT as BMP has to raise the replace question.
    Write_File(dir.File("CAT.BMP"), {1});
    // No (Escape) keeps the screen open; Yes (Return) goes ahead.
    Key(VK_RETURN), Key(VK_ESCAPE), Key(VK_RETURN), Key(VK_RETURN);
    a_put_hook_rec data = Offer(Format_Bit(FMT_BMP), FMT_BMP);
    FSSpec path;
    ASSERT_TRUE(Ask_Put_Path(path, data, "CAT", "Save as"));
    EXPECT_EQ(Name(path), "CAT.BMP");
    EXPECT_EQ(drains, 0); // every key was taken by a screen
}

TEST_F(FileScreens, APreselectedFormatNotOfferedTakesTheOneBeforeItOrFails) {
    Key(VK_RETURN);
    // GIF is not among the formats offered, so the choice moves back to BMP, the nearest offered
    // one before it. In the second half only BMP is offered and nothing stands before FMT_HISTORY,
    // which is an internal error.
    a_put_hook_rec data = Offer(LESSON_AND_BMP, FMT_GIF);
    FSSpec path;
    ASSERT_TRUE(Ask_Put_Path(path, data, "x", ""));
    EXPECT_EQ(data.format, FMT_BMP);
    data = Offer(Format_Bit(FMT_BMP), FMT_HISTORY);
    EXPECT_INTERNAL_ERROR(Ask_Put_Path(path, data, "x", ""));
}

} // namespace
} // namespace morvel
