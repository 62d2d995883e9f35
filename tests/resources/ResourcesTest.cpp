/*
 * Exercises the stack of open resource files and the lookups that run over it. The program's file
 * sits in slot 0 and packs take the slots above; a newly opened file becomes current, and a search
 * runs from the current slot down to 0. The stack is global, so the fixture loads a small program
 * before a test and replaces it with nothing afterwards. Later tests cover files on disk, string
 * lists including damaged ones, and the misuse that must end in an error.
 */
#include "resources/Resources.h"
#include "resources/ResTestUtil.h"
#include "resources/ResUtil.h"
#include "resources/SysMem.h"
#include "resources/TextUtils.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

using namespace morvel;
using namespace morvel::test;

namespace {

// The data has no terminator, so the length comes from Res_Size. The bytes are copied into the
// string, which lets tests compare contents after the stack has changed.
std::string Data_Of(Handle h) {
    const uint8_t *p = LockResource(h);
    return std::string(p, p + Res_Size(h));
}

// The program's resources in slot 0; packs are opened from memory into the higher slots.
class ResourcesTest : public ::testing::Test {
protected:
    // PIXT 128 is also in the pack with other contents, so the text that comes back tells which
    // file answered. List 400 has six items so that the last one can be asked for by number.
    Bytes program = Container({
        {"STR#", 200, Str_List({"Open", "Save"})},
        {"STR#", 400, Str_List({"a1", "a2", "a3", "a4", "a5", "Sorry, data is missing."})},
        {"PIXT", 128, Text("program picture")},
        {"PAT#", 0, Text("program patterns")},
    });
    Bytes pack = Container({{"PIXT", 128, Text("pack picture")}, {"STAM", 1000, Text("stamps")}});
    Bytes other = Container({{"GRAD", 1, Text("gradients")}});

    void SetUp() override { ASSERT_TRUE(Res_Init(program)); }
    void TearDown() override { Res_Init({}); }
};

} // namespace

TEST_F(ResourcesTest, StartsWithTheProgramFileCurrent) {
    EXPECT_EQ(res_nstack, 0);
    EXPECT_EQ(CurResFile(), 0);
    EXPECT_EQ(g_startup_resfile, 0);
    EXPECT_EQ(Data_Of(Get1Resource(Make_OSType("PIXT"), 128)), "program picture");
}

TEST_F(ResourcesTest, SearchOrderRunsFromTheCurrentFileDown) {
    // The order of opening decides the slots: `other` goes to 1 and the pack to 2, which puts the
    // pack first in the search.
    ASSERT_EQ(ResFile_Open_Memory(other), 1);
    ASSERT_EQ(ResFile_Open_Memory(pack), 2);
    EXPECT_EQ(CurResFile(), 2);
    EXPECT_EQ(res_nstack, 2);

    // The program's list is found below the pack, but not in the pack alone.
    Handle list = GetResource(Make_OSType("STR#"), 200);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list, Get_Res(0, Make_OSType("STR#"), 200));
    EXPECT_EQ(Get1Resource(Make_OSType("STR#"), 200), nullptr);
    EXPECT_FALSE(Res_Exists1(Make_OSType("STR#"), 200));
    // The current file wins over the lower ones.
    EXPECT_EQ(Data_Of(GetResource(Make_OSType("PIXT"), 128)), "pack picture");
    // Slot 2 has no GRAD, so the search goes on to slot 1. The lower case type is matched as well.
    EXPECT_EQ(Data_Of(GetResource(Make_OSType("grad"), 1)), "gradients");

    // With slot 1 current, slot 2 is above the search.
    UseResFile(1);
    EXPECT_EQ(GetResource(Make_OSType("STAM"), 1000), nullptr);
    // Slot 1 has no PIXT, so the program's picture is found although the pack in slot 2 has one
    // with the same id.
    EXPECT_EQ(Data_Of(GetResource(Make_OSType("PIXT"), 128)), "program picture");
    UseResFile(0);
    EXPECT_EQ(Data_Of(GetResource(Make_OSType("pat#"), 0)), "program patterns");
    EXPECT_EQ(Res_Size(GetResource(Make_OSType("PAT#"), 0)), 16);
    // The same resource comes back as the same handle.
    EXPECT_EQ(GetResource(Make_OSType("PAT#"), 0), Get1Resource(Make_OSType("PAT#"), 0));
}

TEST_F(ResourcesTest, ClosingLowersTheStackOnlyFromTheTop) {
    for (int16_t slot = 1; slot <= 3; ++slot) ASSERT_EQ(ResFile_Open_Memory(pack), slot);
    // Makes a lower slot current, so that closing slot 3 can be seen to leave the current file
    // alone.
    UseResFile(1);
    CloseResFile(3);
    EXPECT_EQ(res_nstack, 2);
    EXPECT_EQ(CurResFile(), 1);
    // Slot 2 is still open above this one, so the stack keeps its height and slot 1 becomes a gap.
    CloseResFile(1);
    EXPECT_EQ(res_nstack, 2);
    EXPECT_EQ(CurResFile(), 0); // the closed file was current
    EXPECT_EQ(Get_Res(1, Make_OSType("STAM"), 1000), nullptr);
    // The freed slot is taken again first.
    EXPECT_EQ(ResFile_Open_Memory(other), 1);
    // Slot 0 and negative numbers are ignored, and the program's list is still found at the end of
    // this test. Closing a slot above the top of the stack is an error instead, as shown below.
    CloseResFile(0);
    CloseResFile(-1);
    EXPECT_EQ(res_nstack, 2);

    EXPECT_INTERNAL_ERROR(CloseResFile(3));
    EXPECT_INTERNAL_ERROR(UseResFile(3));
    EXPECT_INTERNAL_ERROR(UseResFile(-1));
    // The last slot is 39, so 40 is past the end. An empty slot inside the range, such as slot 1
    // after its file was closed, gives null without an error.
    EXPECT_INTERNAL_ERROR(Get_Res(40, Make_OSType("STAM"), 1000));
    EXPECT_INTERNAL_ERROR(Get_Res(-1, Make_OSType("STAM"), 1000));

    // Empties all slots above 0 at once and makes the program's file current again.
    Unload_Libraries();
    EXPECT_EQ(res_nstack, 0);
    EXPECT_EQ(CurResFile(), 0);
    EXPECT_EQ(GetResource(Make_OSType("GRAD"), 1), nullptr);
    EXPECT_NE(GetResource(Make_OSType("STR#"), 200), nullptr);
}

TEST_F(ResourcesTest, AFortiethFileFindsNoSlot) {
    // Slot 0 holds the program, so 39 packs fill the 40 slots. The open after that returns -1 and
    // must leave both the height and the current file unchanged. The same bytes may be opened many
    // times.
    for (int16_t slot = 1; slot <= 39; ++slot) ASSERT_EQ(ResFile_Open_Memory(pack), slot);
    EXPECT_EQ(ResFile_Open_Memory(pack), -1);
    EXPECT_EQ(res_nstack, 39);
    EXPECT_EQ(CurResFile(), 39);
}

TEST_F(ResourcesTest, OpensFilesByPath) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("res-open-" + std::to_string(getpid()));
    fs::create_directories(dir);
    a_res_builder b;
    ASSERT_TRUE(b.Add(Make_OSType("WAVE"), 130, Text("click")));
    ASSERT_TRUE(b.Write((dir / "sounds.MVA").string()));
    Bytes damaged = b.Bytes();
    // One byte short of the size the header declares, so the whole file is refused.
    damaged.pop_back();
    // A container without resources is still a valid file, and opens in slot 2 below.
    a_res_builder().Write((dir / "empty.MVA").string());
    {
        // The stream is a temporary, so it is closed and its bytes are on disk when the statement
        // ends, before the file is opened for reading.
        std::ofstream((dir / "damaged.MVA"), std::ios::binary)
            .write((const char *)damaged.data(), damaged.size());
    }

    EXPECT_EQ(ResFile_Open((dir / "missing.MVA").c_str(), 1), -1);
    EXPECT_EQ(ResFile_Open((dir / "damaged.MVA").c_str(), 1), -1);
    EXPECT_EQ(ResFile_Open(dir.c_str(), 1), -1); // a folder
    EXPECT_EQ(res_nstack, 0);
    int16_t ref = HOpenResFile(0, 0, (dir / "sounds.MVA").c_str(), 1);
    ASSERT_EQ(ref, 1);
    EXPECT_EQ(Data_Of(Get1Resource(Make_OSType("WAVE"), 130)), "click");
    EXPECT_EQ(ResFile_Open((dir / "empty.MVA").c_str(), 1), 2);
    ResFile_Close(2);
    ResFile_Close(ref);
    EXPECT_EQ(res_nstack, 0);

    // The program's file read from a path replaces slot 0 and resets the stack.
    ASSERT_EQ(ResFile_Open_Memory(pack), 1);
    // The program's old list and the open pack are both gone after this call; only the file's own
    // resources can be found.
    ASSERT_TRUE(Res_Init_File((dir / "sounds.MVA").c_str()));
    EXPECT_EQ(res_nstack, 0);
    EXPECT_NE(GetResource(Make_OSType("WAVE"), 130), nullptr);
    EXPECT_EQ(GetResource(Make_OSType("STR#"), 200), nullptr);
    EXPECT_FALSE(Res_Init_File((dir / "damaged.MVA").c_str()));
    // A failed start does not keep the previous program: the resource found just before is no
    // longer there.
    EXPECT_EQ(GetResource(Make_OSType("WAVE"), 130), nullptr);
    fs::remove_all(dir);
}

TEST_F(ResourcesTest, StringListItems) {
    char text[256];
    struct {
        int16_t list, item;
        const char *want;
    } cases[] = {{400, 6, "Sorry, data is missing."},
                 {400, 1, "a1"},
                 {400, 7, ""},
                 {400, 0, ""},
                 {400, -1, ""},
                 {200, 2, "Save"},
                 {201, 1, ""}};
    for (auto c : cases) {
        // Filling the buffer first shows that a missing item really writes an empty string, and
        // that no text of the case before is taken for a result.
        std::memset(text, 'x', sizeof text);
        GetIndString(text, sizeof text, c.list, c.item);
        EXPECT_STREQ(text, c.want) << c.list << "/" << c.item;
    }

    // A pack current: the full search reaches the program's list, the current-only one does not.
    ASSERT_EQ(ResFile_Open_Memory(pack), 1);
    GetIndString(text, sizeof text, 200, 1);
    EXPECT_STREQ(text, "Open");
    // Searches the current file only. The pack has no lists, so the text is empty.
    Get1IndString(text, sizeof text, 200, 1);
    EXPECT_STREQ(text, "");

    // An item that does not fit the caller's text is a programming error.
    char small[4];
    GetIndString(small, sizeof small, 400, 1);
    EXPECT_STREQ(small, "a1");
    // The item has 23 characters and needs 24 bytes with its terminator, while "a1" needs 3 and
    // fits in 4. A text that is too long is refused, not cut short.
    EXPECT_INTERNAL_ERROR(GetIndString(small, sizeof small, 400, 6));
}

TEST_F(ResourcesTest, DamagedStringListsGiveEmptyItems) {
    Bytes lying = Str_List({"one"});
    lying[0] = 3; // claims three items, holds one
    Bytes cut = Str_List({"one", "two"});
    cut.pop_back(); // the last item's characters run past the end
    // The third list is a single byte, too short even for its count. Items in front of the damage
    // must still be readable, and those behind it come back empty.
    Bytes lists = Container({{"STR#", 1, lying}, {"STR#", 2, cut}, {"STR#", 3, {7}}});
    ASSERT_EQ(ResFile_Open_Memory(lists), 1);
    char text[256];
    struct {
        int16_t list, item;
        const char *want;
    } cases[] = {{1, 1, "one"}, {1, 2, ""}, {1, 3, ""}, {2, 1, "one"}, {2, 2, ""}, {3, 1, ""}};
    for (auto c : cases) {
        // Searching the current file only keeps the program's own lists out of the result.
        Get1IndString(text, sizeof text, c.list, c.item);
        EXPECT_STREQ(text, c.want) << c.list << "/" << c.item;
    }
}

TEST_F(ResourcesTest, MissingResourceAndTraces) {
    try {
        // The call must leave by an exception that carries the id asked for.
        Res_NoLoad(Make_OSType("PIXT"), 1234);
        ADD_FAILURE() << "Res_NoLoad returned";
    } catch (const a_fatal_error &e) {
        EXPECT_EQ(e.kind, a_fatal_error::RESOURCE);
        EXPECT_EQ(e.detail, 1234);
    }
    EXPECT_STREQ(ID(-32768), "-32768");
    EXPECT_STREQ(ID(0), "0");
    EXPECT_INTERNAL_ERROR(ReleaseResource(nullptr));
    // Resource data belongs to its file, not to the allocator.
    Handle res = GetResource(Make_OSType("PIXT"), 128);
    EXPECT_INTERNAL_ERROR(Dispose_Handle(res));
    EXPECT_INTERNAL_ERROR(Handle_SetSize(res, 4));

    testing::internal::CaptureStderr();
    DumpResFile("start-up");
    // This check comes before a pack is opened, because the dump accepts only a stack with nothing
    // above slot 0.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "start-up OK\n");
    ASSERT_EQ(ResFile_Open_Memory(pack), 1);
    EXPECT_INTERNAL_ERROR(DumpResFile("pack"));
}
