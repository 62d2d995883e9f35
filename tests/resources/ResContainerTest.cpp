/*
 * Checks the container format from both ends: the builder's bytes must parse back to the same
 * resources, and damaged bytes must be refused without leaving entries behind. Sample makes a
 * small file with a known table order, which lets the damage cases patch a chosen field through
 * Entry, Put32 and Get32. Those cases also go through ResFile_Open_Memory, so they depend on the
 * global file stack being at 0 when they start. The last test writes a container to disk and looks
 * at both the bytes and the folder around them.
 */
#include "resources/ResContainer.h"
#include "resources/ResTestUtil.h"
#include "resources/Resources.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace morvel;
using namespace morvel::test;

namespace {

// Stores the low byte first, the order of the file's number fields, so 4 becomes 04 00 00 00.
// There is no bounds check: the four bytes from `at` must exist.
void Put32(Bytes &b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
uint32_t Get32(const Bytes &b, size_t at) {
    // The top byte is made unsigned before the shift, so a value of 0x80 or more is not moved into
    // the sign bit of an int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

// Two numbered resources and one named: "PIXT" 5, "WAVE" 7 and "PAT#" "0", in that table order
// (types sort: PAT#, PIXT, WAVE).
Bytes Sample() {
    // The resources are given out of table order and one type is in lower case, so the sample also
    // depends on the builder's sorting and case folding.
    return Container(
        {{"PIXT", 5, Text("pixels")}, {"wave", 7, Text("sound!")}, {"PAT#", 0, Text("pat")}});
}

// Offsets of the fields of entry i of the table.
constexpr size_t Entry(size_t i) {
    // The header takes 16 bytes and an entry 20, so entry 1 starts at 36. Within an entry the
    // tests below use +0 for the type, +4 for the id, +6 for the name length, +8 for the name
    // offset, +12 for the data offset and +16 for the data size.
    return 16 + 20 * i;
}

} // namespace

TEST(ResContainer, FindsByTypeIdAndDecimalName) {
    Bytes file = Sample();
    a_res_container c;
    ASSERT_TRUE(c.Parse(file));
    ASSERT_EQ(c.Entries().size(), 3u);

    const a_res_entry *pixt = c.Find(Make_OSType("PIXT"), 5);
    ASSERT_NE(pixt, nullptr);
    EXPECT_EQ(std::string(pixt->data.begin(), pixt->data.end()), "pixels");
    // Types are stored upper case and matched without regard to case.
    ASSERT_NE(c.Find(Make_OSType("wave"), 7), nullptr);
    ASSERT_NE(c.Find(Make_OSType("WaVe"), 7), nullptr);
    EXPECT_EQ(c.Find(Make_OSType("WAVE"), 7)->type, Make_OSType("WAVE"));
    // An id of 0 or less is the resource named by the id in decimal.
    const a_res_entry *pat = c.Find(Make_OSType("PAT#"), 0);
    ASSERT_NE(pat, nullptr);
    EXPECT_EQ(pat->name, "0");
    // Comparing pointers shows that the lookup by id 0 and the lookup by name reach the same
    // entry, not two with equal contents.
    EXPECT_EQ(c.Find_Named(Make_OSType("pat#"), "0"), pat);

    EXPECT_EQ(c.Find(Make_OSType("PIXT"), 6), nullptr);
    EXPECT_EQ(c.Find(Make_OSType("PIXX"), 5), nullptr);
    // Looks for a resource named "-1". The one named "0" must not answer for other ids below 1.
    EXPECT_EQ(c.Find(Make_OSType("PAT#"), -1), nullptr);
}

TEST(ResContainer, NegativeIdsAndEmptyResources) {
    // The negative id is stored as the name "-12". The empty list must still be found: a null
    // result means that a resource is absent, while an entry with no data is valid.
    Bytes file = Container({{"PAT#", -12, Text("neg")}, {"STR#", 200, {}}});
    a_res_container c;
    ASSERT_TRUE(c.Parse(file));
    ASSERT_NE(c.Find_Named(Make_OSType("PAT#"), "-12"), nullptr);
    EXPECT_EQ(c.Find(Make_OSType("PAT#"), -12)->data.size(), 3u);
    ASSERT_NE(c.Find(Make_OSType("STR#"), 200), nullptr);
    EXPECT_TRUE(c.Find(Make_OSType("STR#"), 200)->data.empty());
}

TEST(ResContainer, BuilderRefusesDuplicatesAndBadNames) {
    a_res_builder b;
    EXPECT_TRUE(b.Add(Make_OSType("PIXT"), 1, Text("a")));
    EXPECT_FALSE(b.Add(Make_OSType("pixt"), 1, Text("b"))); // same type once folded
    EXPECT_TRUE(b.Add(Make_OSType("PIXT"), 0, Text("c")));
    // Id 0 was stored just above under the name "0", so this is the same key given the other way.
    EXPECT_FALSE(b.Add_Named(Make_OSType("PIXT"), "0", Text("d")));
    EXPECT_FALSE(b.Add_Named(Make_OSType("PIXT"), "", Text("e")));
    EXPECT_FALSE(b.Add_Named(Make_OSType("PIXT"), std::string(256, 'x'), Text("f")));
    // Names of 1 to 255 characters are accepted; the two refused above are just outside that
    // range.
    EXPECT_TRUE(b.Add_Named(Make_OSType("PIXT"), std::string(255, 'x'), Text("g")));
    EXPECT_FALSE(b.Add(Type_Of("PI\nT"), 1, Text("h")));
    a_res_container c;
    Bytes file = b.Bytes();
    ASSERT_TRUE(c.Parse(file));
    // Three of the Adds succeeded: id 1, id 0 and the name of 255 characters. The refused ones
    // must leave nothing in the output.
    EXPECT_EQ(c.Entries().size(), 3u);
}

// Every damaged variant of a good file is refused as a whole.
TEST(ResContainer, DamagedFilesAreRefused) {
    // Header fields the cases patch: the magic at 0, the version at 4, a reserved field at 6, the
    // entry count at 8 and the file size at 12.
    const Bytes good = Sample();
    // Entry 0 is PAT# "0" (named), entry 1 PIXT 5, entry 2 WAVE 7.
    struct {
        const char *what;
        // Edits a copy of the good file in place. A case should break one rule only, or a refusal
        // does not show which check caught it.
        std::function<void(Bytes &)> damage;
    } cases[] = {
        {"empty file", [](Bytes &b) { b.clear(); }},
        {"header only part", [](Bytes &b) { b.resize(15); }},
        {"truncated by one byte", [](Bytes &b) { b.pop_back(); }},
        {"truncated inside the table", [](Bytes &b) { b.resize(Entry(2) + 5); }},
        {"extra byte at the end", [](Bytes &b) { b.push_back(0); }},
        {"bad magic", [](Bytes &b) { b[0] = 'X'; }},
        {"unknown version", [](Bytes &b) { b[4] = 2; }},
        {"reserved field set", [](Bytes &b) { b[6] = 1; }},
        {"declared size too large", [](Bytes &b) { Put32(b, 12, uint32_t(b.size() + 1)); }},
        {"count one too many", [](Bytes &b) { Put32(b, 8, 4); }},
        {"huge count", [](Bytes &b) { Put32(b, 8, 0xFFFFFFFF); }},
        {"count filling the file", [](Bytes &b) { Put32(b, 8, uint32_t((b.size() - 16) / 20)); }},
        {"data starts past the end",
         [](Bytes &b) { Put32(b, Entry(1) + 12, uint32_t(b.size() + 1)); }},
        {"data runs past the end", [](Bytes &b) { Put32(b, Entry(1) + 16, 0x7FFFFFFF); }},
        {"data offset + size wraps 32 bits",
         [](Bytes &b) {
             // Offset and size add up to 0x100000010, which is 0x10 once cut to 32 bits. A check
             // done in 32 bits would take that end as lying inside the file.
             Put32(b, Entry(1) + 12, 0xFFFFFFF0);
             Put32(b, Entry(1) + 16, 0x20);
         }},
        {"data overlaps another's",
         [](Bytes &b) { Put32(b, Entry(2) + 12, Get32(b, Entry(1) + 12) + 2); }},
        {"data inside the table", [](Bytes &b) { Put32(b, Entry(1) + 12, 20); }},
        {"name past the end", [](Bytes &b) { Put32(b, Entry(0) + 8, uint32_t(b.size())); }},
        {"name overlaps data", [](Bytes &b) { Put32(b, Entry(0) + 8, Get32(b, Entry(1) + 12)); }},
        {"name too long",
         [](Bytes &b) {
             // Low byte 0 and high byte 1 make a name length of 256, one more than the limit.
             b[Entry(0) + 6] = 0;
             b[Entry(0) + 7] = 1;
         }},
        {"named with an id", [](Bytes &b) { b[Entry(0) + 4] = 3; }},
        {"numbered with id 0",
         [](Bytes &b) {
             // Both bytes of the id become 0. Ids of 0 or less are looked up by name, so a
             // numbered entry must have an id above 0.
             b[Entry(1) + 4] = 0;
             b[Entry(1) + 5] = 0;
         }},
        {"numbered with a negative id", [](Bytes &b) { b[Entry(1) + 5] = 0x80; }},
        {"numbered with a name offset", [](Bytes &b) { Put32(b, Entry(1) + 8, 100); }},
        {"control character in a type", [](Bytes &b) { b[Entry(1) + 2] = 0; }},
        {"duplicate key after case folding",
         [](Bytes &b) {
             // WAVE 7 becomes pixt 5, the same resource as PIXT 5.
             b[Entry(2) + 0] = 'p', b[Entry(2) + 1] = 'i', b[Entry(2) + 2] = 'x',
                          b[Entry(2) + 3] = 't';
             // The id's high byte is already 0, so changing the low byte from 7 to 5 is enough.
             b[Entry(2) + 4] = 5;
         }},
    };
    a_res_container ok;
    // The untouched file has to parse first; otherwise the refusals below would prove nothing
    // about the damage.
    ASSERT_TRUE(ok.Parse(good));
    for (const auto &c : cases) {
        Bytes bad = good;
        c.damage(bad);
        a_res_container parsed;
        EXPECT_FALSE(parsed.Parse(bad)) << c.what;
        EXPECT_TRUE(parsed.Entries().empty()) << c.what;
        EXPECT_EQ(ResFile_Open_Memory(bad), -1) << c.what;
    }
    // A refused file must not take a slot, so the stack is as low as before.
    EXPECT_EQ(res_nstack, 0);
}

TEST(ResContainer, WriteReplacesTheFileWhole) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that happen at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("res-write-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path target = dir / "pack.MVA";
    { std::ofstream(target) << "old contents"; }

    a_res_builder b;
    ASSERT_TRUE(b.Add(Make_OSType("STR#"), 200, Str_List({"Hello"})));
    ASSERT_TRUE(b.Write(target.string()));
    std::ifstream in(target, std::ios::binary);
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    Bytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, b.Bytes());
    // Nothing but the target is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // Writing does not create missing folders. It returns false, and the count below shows that
    // nothing new was left in the existing one.
    EXPECT_FALSE(b.Write((dir / "missing" / "pack.MVA").string()));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}
