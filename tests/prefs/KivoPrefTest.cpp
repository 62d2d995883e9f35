// The preferences file: what is written, what any file on disk reads back as, and that a failed
// write keeps the earlier file.
#include "prefs/KivoPref.h"

#include "files/ByteStream.h"
#include "paint/KivoDef.h"
#include "resources/ResTestUtil.h"
#include "resources/Resources.h"
#include "support/PeerTools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace morvel {
namespace {

using namespace test;

// Checks Prefs_Read and Prefs_Write, which exchange settings through the global gs.pref and an
// INI-style text file. SetUp points XDG_CONFIG_HOME at a scratch folder and loads a resource
// holding the file's name; both have to be in place before a file can be read or written. The
// tests then write a record or raw text, read it back and compare field by field, or block the
// path and look at what is left on disk. This string is the exact text written for default
// settings, so the order of its keys counts.
const std::string KIDS_DEFAULTS = "[Pintarra]\nversion=1\nlanguage=0\nsound=1\nprint=1\nmenu=0\n"
                                  "level=1\naddons=\n";

// No argument sets version, so it keeps the record's initial value. strncpy gets one byte less
// than the array holds and adds no terminator to a longer name, so the last byte has to be zero
// from the start.
a_pref_rec Pref(int16_t language, bool sound, bool print, bool menu, a_user_level level,
                const char *addons) {
    a_pref_rec p;
    p.language_offset = language;
    p.sound_option = sound;
    p.print_option = print;
    p.menu_option = menu;
    p.user_level = level;
    std::strncpy(p.addon_folder, addons, sizeof p.addon_folder - 1);
    return p;
}

// Compares the folder as a string, so bytes after its terminator do not matter. EXPECT checks let
// one run report every field that differs.
void Expect_Pref(const a_pref_rec &got, const a_pref_rec &want) {
    EXPECT_EQ(got.version, want.version);
    EXPECT_EQ(got.language_offset, want.language_offset);
    EXPECT_EQ(got.sound_option, want.sound_option);
    EXPECT_EQ(got.print_option, want.print_option);
    EXPECT_EQ(got.menu_option, want.menu_option);
    EXPECT_EQ(got.user_level, want.user_level);
    EXPECT_STREQ(got.addon_folder, want.addon_folder);
}

struct KivoPrefTest : ::testing::Test {
    a_temp_dir dir;
    // The one string is the file name that File() expects inside the morvel folder.
    Bytes own = Container({{"STR#", 601, Str_List({"MorvelP.INI"})}});

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
        ASSERT_TRUE(Res_Init(own));
    }
    void TearDown() override {
        Res_Init({});
        unsetenv("XDG_CONFIG_HOME");
    }
    std::string File() const { return dir.File("morvel/MorvelP.INI"); }
    std::string Text() const {
        Bytes b = Read_File(File());
        return std::string(b.begin(), b.end());
    }
    // Makes the folder as well, because tests call this before any Prefs_Write could have made it.
    void Put_Text(const std::string &text) {
        std::filesystem::create_directories(dir.File("morvel"));
        Write_File(File(), Bytes(text.begin(), text.end()));
    }
    // gs.pref read from a file holding text.
    a_pref_rec Read_Text(const std::string &text, bool &new_pref) {
        Put_Text(text);
        // These values differ from those of a file holding only the version in every field, so a
        // field the read passes over keeps its stale value and is noticed.
        gs.pref = Pref(7, false, false, false, NORMAL_LEVEL, "stale");
        EXPECT_TRUE(Prefs_Read(new_pref));
        return gs.pref;
    }
};

TEST_F(KivoPrefTest, NoFileGivesTheDefaultsAndTheFirstWriteHoldsEveryKey) {
    // Each value differs from the default, so a missing file has to reset the whole record.
    gs.pref = Pref(3, false, false, true, NORMAL_LEVEL, "old");
    bool new_pref = false;
    EXPECT_TRUE(Prefs_Read(new_pref));
    EXPECT_TRUE(new_pref);
    Expect_Pref(gs.pref, a_pref_rec{});

    // The folder does not exist yet: writing makes it.
    EXPECT_TRUE(Prefs_Write());
    EXPECT_EQ(Text(), KIDS_DEFAULTS);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"morvel"});
    Prefs_Close();
}

TEST_F(KivoPrefTest, EveryFieldSurvivesAWriteAndARead) {
    // The longest folder that comes back whole; the longer ones in the damaged files below are cut
    // to 63.
    std::string long_folder(63, 'f');
    const a_pref_rec cases[] = {
        Pref(ARABIC, false, false, true, NORMAL_LEVEL, "/media/more art"),
        Pref(ENGLISH, true, false, false, KIDS_LEVEL, ""),
        Pref(5, false, true, true, KIDS_LEVEL, long_folder.c_str()),
        a_pref_rec{},
    };
    for (const a_pref_rec &c : cases) {
        SCOPED_TRACE(c.addon_folder);
        gs.pref = c;
        ASSERT_TRUE(Prefs_Write());
        // The three options are inverted and BABY_LEVEL is used by no case, so these fields match
        // only if the read sets them. new_pref likewise starts as the opposite of what is
        // expected.
        gs.pref = Pref(1, !c.sound_option, !c.print_option, !c.menu_option, BABY_LEVEL, "x");
        bool new_pref = true;
        Prefs_Read(new_pref);
        EXPECT_FALSE(new_pref);
        Expect_Pref(gs.pref, c);
    }
}

TEST_F(KivoPrefTest, TheBabyLevelComesBackAsNormal) {
    gs.pref = Pref(0, true, true, false, BABY_LEVEL, "");
    ASSERT_TRUE(Prefs_Write());
    EXPECT_EQ(gs.pref.user_level, BABY_LEVEL); // the live choice is left alone
    // The baby level is written with the number that reads back as NORMAL_LEVEL, so the change
    // happens in the file and not in gs.pref.
    EXPECT_NE(Text().find("\nlevel=2\n"), std::string::npos) << Text();
    bool new_pref;
    Prefs_Read(new_pref);
    EXPECT_EQ(gs.pref.user_level, NORMAL_LEVEL);
}

TEST_F(KivoPrefTest, DamagedAndOddFilesReadSafely) {
    const std::string head = "[Pintarra]\nversion=1\n";
    // A good section with its other keys missing is not the same as no file: menu then reads as
    // on, while the defaults have it off.
    const a_pref_rec only_version = Pref(0, true, true, true, KIDS_LEVEL, "");
    // new_pref is expected true when no [Pintarra] section with version=1 is found; the whole
    // record is then the default. In a good section a bad value costs just its own key.
    struct a_case {
        const char *name;
        std::string text;
        bool new_pref;
        a_pref_rec want;
    };
    // Leading digits count and the rest is ignored: "2nd" gives 2 and "+4x" gives 4. Numbers must
    // be checked before they are narrowed: 258 cut to eight bits would be 2, a valid level, but
    // the kids level is expected. The binary case passes explicit lengths, 9 and 17, so that its
    // zero bytes stay in the text.
    const a_case cases[] = {
        {"empty", "", true, a_pref_rec{}},
        {"only the version", head, false, only_version},
        {"keys outside the section", "version=1\nmenu=0\n", true, a_pref_rec{}},
        {"another section", "[Other]\nversion=1\n", true, a_pref_rec{}},
        {"section left again", head + "[Other]\nmenu=0\nlevel=2\n", false, only_version},
        {"other version", "[Pintarra]\nversion=2\nlevel=2\nmenu=0\n", true, a_pref_rec{}},
        {"any case, blanks, no final newline",
         "  [ pintarra ]\r\n VERSION = 1 \r\nMenu\t=\t0\r\naddons = Art Two \r\nsound=0", false,
         Pref(0, false, true, false, KIDS_LEVEL, "Art Two")},
        {"level 0", head + "level=0\n", false, Pref(0, true, true, true, NORMAL_LEVEL, "")},
        {"values out of range", head + "language=20\nlevel=3\n", false, only_version},
        {"negative and wrapping values", head + "language=-1\nlevel=258\n", false, only_version},
        {"numbers too long for any width", head + "language=65536\nlevel=99999999999999999999999\n",
         false, only_version},
        {"values that are not numbers", head + "sound=off\nprint=\nmenu=x1\nlevel=two\n", false,
         only_version},
        {"numbers at the start of a value", head + "sound=0 (off)\nlevel=2nd\nlanguage=+4x\n",
         false, Pref(4, false, true, true, NORMAL_LEVEL, "")},
        {"first of duplicate keys", head + "menu=0\nmenu=1\nlevel=2\nlevel=1\n", false,
         Pref(0, true, true, false, NORMAL_LEVEL, "")},
        {"lines without '='", head + "menu 0\nlevel\n=2\n", false, only_version},
        {"comments", head + ";menu=0\n", false, only_version},
        {"folder longer than 63", head + "addons=" + std::string(80, 'a') + "b\n", false,
         Pref(0, true, true, true, KIDS_LEVEL, std::string(63, 'a').c_str())},
        {"binary junk",
         std::string("\xff\xfe\0[\n\x01=\x02\n", 9) + head +
             std::string("sound=\0 0\nmenu=0\0", 17),
         false, Pref(0, true, true, false, KIDS_LEVEL, "")},
        {"huge line before the keys", std::string(200000, 'x') + "\n" + head + "menu=0\n", false,
         Pref(0, true, true, false, KIDS_LEVEL, "")},
        {"huge value", head + "addons=" + std::string(200000, 'z') + "\nmenu=0\n", false,
         Pref(0, true, true, false, KIDS_LEVEL, std::string(63, 'z').c_str())},
    };
    for (const a_case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected answer, so a read that never sets it fails.
        bool new_pref = !c.new_pref;
        a_pref_rec got = Read_Text(c.text, new_pref);
        EXPECT_EQ(new_pref, c.new_pref);
        Expect_Pref(got, c.want);
    }
}

TEST_F(KivoPrefTest, AFolderInTheWayIsNotAFile) {
    // Makes a folder at the file's own path. Reading treats that as no file and gives the
    // defaults; writing has to report failure.
    std::filesystem::create_directories(File());
    bool new_pref = false;
    gs.pref.menu_option = true;
    Prefs_Read(new_pref);
    EXPECT_TRUE(new_pref);
    Expect_Pref(gs.pref, a_pref_rec{});
    EXPECT_FALSE(Prefs_Write());
}

TEST_F(KivoPrefTest, AFailedWriteKeepsTheEarlierFile) {
    // The last line is one the program would not write, so finding it again proves these are the
    // old bytes and not a fresh file with equal settings.
    const std::string old = "[Pintarra]\nversion=1\nmenu=0\nsomething of the user's\n";
    Put_Text(old);
    gs.pref = Pref(ARABIC, false, false, true, NORMAL_LEVEL, "/media/a folder of packs");
    {
        // The first two lines alone take 11 + 10 = 21 bytes, so no complete file fits in 20. The
        // limit is lifted at the end of the block, before the folder is examined.
        a_file_size_limit full(20);
        EXPECT_FALSE(Prefs_Write());
    }
    EXPECT_EQ(Text(), old);
    // No stray temporary file is left beside it.
    int entries = 0;
    for (const auto &e : std::filesystem::directory_iterator(dir.File("morvel"))) {
        EXPECT_EQ(e.path().filename(), "MorvelP.INI");
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(KivoPrefTest, AFolderThatCannotBeMadeIsReported) {
    // A plain file stands where the configuration folder should be, so no morvel folder can be
    // made under it. The file itself has to keep its content.
    Write_File(dir.File("config"), Bytes{'x'});
    setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);
    EXPECT_FALSE(Prefs_Write());
    EXPECT_EQ(Read_File(dir.File("config")), Bytes{'x'});
}

TEST_F(KivoPrefTest, WithoutTheFileNameNothingIsReadOrWritten) {
    // Dropping the resources takes the file name away. A valid file is still put in place, so
    // new_pref comes out true for want of the name and not for want of a file.
    Res_Init({});
    Put_Text(KIDS_DEFAULTS);
    bool new_pref = false;
    Prefs_Read(new_pref);
    EXPECT_TRUE(new_pref);
    EXPECT_FALSE(Prefs_Write());
}

} // namespace
} // namespace morvel
