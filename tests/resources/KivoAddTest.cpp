/*
 * Builds resource bytes by hand, feeds them to the table readers and the pack loader, and compares
 * the merged global tables with values worked out in advance. The first two tests call the readers
 * directly on byte arrays; the others use a fixture that puts the program's resources in slot 0
 * and packs in a temporary folder or in memory. Start has to come first, because it sets up slot 0
 * and the pack loader; Load then merges a whole folder, while Open with AddOn_LoadRes takes packs
 * one at a time. The merged tables are globals that outlive a test, so the fixture resets what the
 * tests depend on.
 */
#include "resources/KivoAdd.h"

#include "resources/ResTestUtil.h"
#include "resources/Resources.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <list>

using namespace morvel;
using namespace morvel::test;

namespace {

// Little-endian 16-bit words.
Bytes Words(std::initializer_list<int32_t> words) {
    // The parameters are 32 bits wide so that both signed values and unsigned ones up to 0xFFFF
    // can be listed without a narrowing error; the low 16 bits are kept. For example -1 becomes FF
    // FF and 0x0300 becomes 00 03.
    Bytes out;
    for (int32_t w : words) {
        out.push_back(uint8_t(w));
        out.push_back(uint8_t(w >> 8));
    }
    return out;
}

Bytes Cat(Bytes a, const Bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One sheet record in the order the tests write it: {1, 2110, 3, 4, 2, 100} is set 1, category
// 2110, subcategory 3, 4 columns by 2 rows, picture 100.
struct a_test_sheet {
    uint8_t set;
    int16_t category, subcategory, columns, rows, pixt_id;
    int16_t cell_width = 32;
};

Bytes Stam(std::initializer_list<a_test_sheet> sheets) {
    // The sheet count is the second word, at byte offset 2. Each record is two bytes plus nine
    // words, 20 bytes in all, which must agree with the record size in the STAM row of the count
    // test. The constant 2 near the end is the border width that the merge test reads back.
    Bytes out = Words({0, int32_t(sheets.size())});
    for (const a_test_sheet &s : sheets) {
        out.push_back(s.set);
        out.push_back(0);
        out = Cat(out, Words({s.category, s.subcategory, 0, s.cell_width, 32, s.columns, s.rows, 2,
                              s.pixt_id}));
    }
    return out;
}

// Borders of the given sheet ids; each border's pieces are marked with its class.
Bytes Bord(std::initializer_list<std::pair<int16_t, uint16_t>> bords) {
    // A four-byte header with the count in its second word, then 14 words (28 bytes) per border.
    // After the id and class come three rectangles: the first runs from 0,0 to cls,cls, and the
    // second is the {1,1,2,2} later expected as side_piece.
    Bytes out = Words({1, int32_t(bords.size())});
    for (auto [id, cls] : bords)
        out = Cat(out, Words({id, cls, 0, 0, cls, cls, 1, 1, 2, 2, 3, 3, 4, 4}));
    return out;
}

// Nine words, 18 bytes. Of the fixed values, 131 is the one read back later, as sound2.
Bytes Anix_Record(int16_t pixtx, uint16_t first_frame, uint16_t nframes) {
    return Words({500, 3, 7, 130, 131, pixtx, first_frame, nframes, 6});
}

Bytes Anix(int16_t pixtx, uint16_t first_frame, uint16_t nframes) {
    return Cat(Words({1}), Anix_Record(pixtx, first_frame, nframes));
}

// Frame f carries its own number in the first and last word, so a test can tell that entry 4
// really came from record 4 by finding 4 in both bbox_x and dy.
Bytes Anif(int16_t frames) {
    Bytes out = Words({frames});
    for (int16_t f = 1; f <= frames; ++f) out = Cat(out, Words({f, 0, 10, 10, 0, f}));
    return out;
}

void Write_File(const std::filesystem::path &path, const Bytes &bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before a later Load reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<int16_t> Sheet_Ids(a_stamp_set set) {
    // The sheets are numbered from 1, so entry 0 is skipped. An empty set has nsheets 0 and the
    // loop does not touch its empty vector.
    std::vector<int16_t> ids;
    for (size_t k = 1; k <= merged_stam[set].nsheets; ++k)
        ids.push_back(merged_stam[set].sheets[k].pixt.id);
    return ids;
}

// A program file in slot 0 and a folder of packs.
class KivoAddTest : public ::testing::Test {
protected:
    std::filesystem::path folder;
    // Held by the fixture so that slot 0's bytes last until TearDown has emptied the slots.
    Bytes program;
    // A list leaves earlier elements where they are when another pack is added, so what was opened
    // before stays valid.
    std::list<Bytes> open_packs;

    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a string literal.
        char name[] = "/tmp/kivoadd-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        // Some tests expect no animations at all, or count just their own, so results left by an
        // earlier test in the same process must be cleared here.
        merged_anix = {};
        merged_anif = {};
        g_anix_fd = 0;
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the slots are emptied while program
        // and open_packs still exist.
        Res_Init({});
        std::filesystem::remove_all(folder);
    }
    void Start(Bytes own) {
        // The bytes move into the fixture before Res_Init sees them. A failed assertion below
        // returns from Start only, not from the test that called it.
        program = std::move(own);
        ASSERT_TRUE(Res_Init(program));
        AddOn_Init();
    }
    // Opens a pack from memory; the bytes live as long as the test.
    int16_t Open(std::initializer_list<a_test_res> resources) {
        // Returns the slot number. Start has filled slot 0, so the first pack opened after it is
        // expected in slot 1.
        return ResFile_Open_Memory(open_packs.emplace_back(Container(resources)));
    }
    void Pack(const char *name, std::initializer_list<a_test_res> resources) {
        Write_File(folder / name, Container(resources));
    }
    void Load(bool leave_out_own = false) {
        AddOn_LoadBasic(a_pack_folders{folder.string(), ""}, leave_out_own);
    }
};

} // namespace

// Each reader takes exactly the records its count announces, and refuses a count that runs past
// the resource or beyond the table's maximum.
TEST(TableReaders, RefuseCountsThatDoNotFit) {
    struct a_case {
        const char *table;
        size_t count_offset, record_size, max;
        std::function<bool(std::span<const uint8_t>)> read;
    };
    // STAM, BORD and GRAD have one word before their count, the others start with it. For GRAD the
    // two-byte records are the offsets, as only the count is read here.
    const a_case cases[] = {
        {"STAM", 2, 20, 1000,
         [](auto r) {
             std::vector<a_sheet> v;
             return Stam_Read(r, v);
         }},
        {"BORD", 2, 28, 2000,
         [](auto r) {
             std::vector<a_bord_spec> v;
             return Bord_Read(r, v);
         }},
        {"ANIX", 0, 18, 1000,
         [](auto r) {
             std::vector<a_anix_spec> v;
             return Anix_Read(r, v);
         }},
        {"ANIF", 0, 12, 2500,
         [](auto r) {
             std::vector<a_anif_spec> v;
             return Anif_Read(r, v);
         }},
        {"PALL", 0, 2, 100,
         [](auto r) {
             std::vector<int16_t> v;
             return Pall_Read(r, v);
         }},
        {"GRAD", 2, 2, 400, [](auto r) { return Grad_Count(r) >= 0; }},
        {"PAT#", 0, 8, 100,
         [](auto r) {
             Pattern p;
             return Patl_Read(r, 1, p);
         }},
    };
    for (const a_case &c : cases) {
        SCOPED_TRACE(c.table);
        // Makes a zero-filled resource whose announced count and real number of records can
        // differ. For STAM, sized(3, 3) is 4 + 3 * 20 = 64 bytes.
        auto sized = [&](size_t count, size_t records) {
            Bytes res(c.count_offset + 2 + records * c.record_size, 0);
            res[c.count_offset] = uint8_t(count);
            res[c.count_offset + 1] = uint8_t(count >> 8);
            return res;
        };
        EXPECT_TRUE(c.read(sized(3, 3)));
        EXPECT_TRUE(c.read(sized(3, 4))); // spare room after the records is allowed
        Bytes short_one = sized(3, 3);
        short_one.pop_back();
        EXPECT_FALSE(c.read(short_one));
        // All the announced records are present, so only the table's maximum can cause the
        // refusal.
        EXPECT_FALSE(c.read(sized(c.max + 1, c.max + 1)));
        // The word reads as 65535 or, if taken as signed, as -1; neither may be accepted.
        EXPECT_FALSE(c.read(sized(0xFFFF, 3)));
        // One byte too short to hold the count itself.
        EXPECT_FALSE(c.read(Bytes(c.count_offset + 1, 0)));
    }
}

TEST(TableReaders, RefuseDamagedRecordsAndSizes) {
    std::vector<a_sheet> sheets;
    // The column count is -1. A damaged record must leave no sheets in the output.
    EXPECT_FALSE(Stam_Read(Stam({{1, 10, 1, -1, 1, 200}}), sheets));
    EXPECT_TRUE(sheets.empty());

    // GRAD: two offsets, then records of 2 and 3 bands.
    Bytes grad = Cat(Words({0, 2, 8, 11}), Bytes{2, 10, 20, 3, 30, 40, 50});
    // Four header bytes and two offsets put the first record at 8; it takes 1 + 2 bytes, so the
    // second starts at 11. Record 2 is therefore {3, 30, 40, 50} and its last band is 50. Records
    // are numbered from 1.
    a_grad_rec g{};
    ASSERT_TRUE(Grad_Read(grad, 2, g));
    EXPECT_EQ(g.nbands, 3);
    EXPECT_EQ(g.bands[2], 50);
    EXPECT_FALSE(Grad_Read(grad, 0, g));
    EXPECT_FALSE(Grad_Read(grad, 3, g));
    // Record 2 still announces three bands but only two bytes are left for them.
    Bytes truncated(grad.begin(), grad.end() - 1);
    EXPECT_FALSE(Grad_Read(truncated, 2, g));
    // Band counts of 1 and 51 are both out of range. The resource is grown to 60 bytes so that
    // even 51 bands would fit, which leaves the count as the only reason to refuse.
    for (uint8_t bad_count : {uint8_t(1), uint8_t(51)}) {
        Bytes bad = grad;
        bad[8] = bad_count;
        bad.resize(8 + 1 + 51, 0);
        EXPECT_FALSE(Grad_Read(bad, 1, g));
    }
    Bytes far = grad;
    far[4] = 200; // offset past the end
    EXPECT_FALSE(Grad_Read(far, 1, g));

    Pattern p;
    Bytes pats = Cat(Words({1}), Bytes{1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_TRUE(Patl_Read(pats, 1, p));
    EXPECT_EQ(p.pat[7], 8);
    EXPECT_FALSE(Patl_Read(pats, 0, p));
    EXPECT_FALSE(Patl_Read(pats, 2, p));

    int16_t colors[PALX_NCATS];
    EXPECT_FALSE(Palx_Read(Bytes(39, 0), colors));
    EXPECT_TRUE(Palx_Read(Bytes(40, 0), colors));
    // A palette is a four-byte header plus 256 entries of four bytes, 1028 in all, so 1027 is one
    // byte short.
    a_8_to_32_mapping palette;
    EXPECT_FALSE(Pltt_Read(Bytes(1027, 0), palette));
    EXPECT_TRUE(Pltt_Read(Bytes(1028, 0), palette));
}

TEST_F(KivoAddTest, MergesSheetsSortedAndNumbered) {
    Start(Container({{"STAM", 128, Stam({{2, 5, 0, 1, 1, 900}})}}));
    // Loaded in name order: a, b. Equal keys but for the file keep a first.
    Pack("a.MVA", {{"STAM", 128, Stam({{1, 2110, 3, 4, 2, 100}, {1, 2110, 7, 1, 1, 101}})}});
    Pack("b.MVA", {{"STAM", 128, Stam({{1, 2110, 7, 1, 1, 200}, {1, 2100, 9, 10, 1, 201}})}});
    Load();
    // Sheets sort by category, then subcategory, then load order: 201 has category 2110's lower
    // neighbour 2100, 100 has subcategory 3, and 101 and 200 tie on 2110/7, so the one from a.MVA
    // comes first.
    EXPECT_EQ(Sheet_Ids(STAMP_STAMPSET), (std::vector<int16_t>{201, 100, 101, 200}));
    const a_msheet_table &stamps = merged_stam[STAMP_STAMPSET];
    // Cell ids run on through the sorted sheets by columns times rows: 10 * 1 cells take 1 to 10,
    // 4 * 2 take 11 to 18, and the two single cells take 19 and 20.
    EXPECT_EQ(stamps.sheets[1].first_id, 1);
    EXPECT_EQ(stamps.sheets[2].first_id, 11);
    EXPECT_EQ(stamps.sheets[3].first_id, 19);
    EXPECT_EQ(stamps.sheets[4].first_id, 20);
    EXPECT_EQ(stamps.total, 20);
    EXPECT_LT(stamps.sheets[3].pixt_fd, stamps.sheets[4].pixt_fd);
    EXPECT_EQ(stamps.sheets[3].cellsize, (Point{32, 32}));
    EXPECT_EQ(stamps.sheets[3].border, 2);
    // Merging records which picture a sheet uses and in which slot, but does not load its pixels.
    EXPECT_EQ(stamps.sheets[1].pixt.bits, nullptr);
    EXPECT_EQ(Sheet_Ids(CLEAR_STAMPSET), (std::vector<int16_t>{900}));
    EXPECT_EQ(merged_stam[CLEAR_STAMPSET].sheets[1].pixt_fd, 0);
    EXPECT_EQ(merged_stam[CANVAS_STAMPSET].nsheets, 0);
    EXPECT_TRUE(merged_stam[CANVAS_STAMPSET].sheets.empty());
    // The per-pack tables are only needed during the merge; AddOn_LoadBasic leaves the list empty.
    EXPECT_TRUE(g_packs.empty());
}

TEST_F(KivoAddTest, CategoriesCompareAsUnsignedNumbers) {
    Start(Container({}));
    // As an unsigned word -1 is 65535, so sheet 10 sorts after sheet 11, whose category is 1.
    Pack("a.MVA", {{"STAM", 128, Stam({{1, -1, 0, 1, 1, 10}, {1, 1, 0, 1, 1, 11}})}});
    Load();
    EXPECT_EQ(Sheet_Ids(STAMP_STAMPSET), (std::vector<int16_t>{11, 10}));
}

TEST_F(KivoAddTest, TakesOnlyFilesNamedWithTheUpperCaseSuffix) {
    Start(Container({}));
    // The rejected files are valid containers holding sheet 10, so taking any of them by mistake
    // would show up in the merged ids.
    const Bytes stam = Stam({{1, 1, 0, 1, 1, 10}});
    Pack("lower.mva", {{"STAM", 128, stam}});
    Pack("double.MVA.bak", {{"STAM", 128, stam}});
    Pack("long.MVAA", {{"STAM", 128, stam}});
    Pack("taken.MVA", {{"STAM", 128, Stam({{1, 1, 0, 1, 1, 20}})}});
    // The name qualifies but the content does not open; the load has to skip it and go on.
    Write_File(folder / "damaged.MVA", Text("not a container"));
    Load();
    EXPECT_EQ(Sheet_Ids(STAMP_STAMPSET), (std::vector<int16_t>{20}));
}

TEST_F(KivoAddTest, LeavingOutTheOwnFileDropsItsSheetsAndBorders) {
    Start(Container({{"STAM", 128, Stam({{2, 1, 0, 1, 1, 900}, {3, 1, 0, 1, 1, 300}})},
                     {"BORD", 128, Bord({{300, 1}})},
                     {"GRAD", 128, Cat(Words({0, 1, 6}), Bytes{2, 10, 20})}}));
    Pack("a.MVA", {{"STAM", 128, Stam({{1, 1, 0, 1, 1, 10}})}});
    Load(true);
    EXPECT_EQ(merged_stam[CLEAR_STAMPSET].nsheets, 0);
    EXPECT_EQ(merged_stam[BORDER_STAMPSET].nsheets, 0);
    EXPECT_EQ(merged_bord.nbords, 0);
    EXPECT_EQ(Sheet_Ids(STAMP_STAMPSET), (std::vector<int16_t>{10}));
    // Gradients come from the program's file whatever is left out.
    EXPECT_EQ(merged_grad.ngrads, 1);
}

TEST_F(KivoAddTest, MergesBordersWithTheirSheetCategoryAndPosition) {
    Start(Container({{"STAM", 128, Stam({{3, 7, 0, 1, 1, 300}, {3, 5, 0, 1, 1, 301}})},
                     {"BORD", 128, Bord({{300, 1}, {300, 2}, {301, 3}})}}));
    Pack("a.MVA",
         {{"STAM", 128, Stam({{3, 2, 0, 1, 1, 301}})}, {"BORD", 128, Bord({{301, 4}, {301, 5}})}});
    Load();
    // The category comes from the sheet in the border's own pack, so sheet 301 gives 5 for the
    // program's border and 2 for those of a.MVA. The subcategory is the border's place in its own
    // BORD, so the program's third border gets 3. The offset counts borders naming the same sheet
    // id over all packs: class 3 takes position 1 of sheet 301, and classes 4 and 5 take 2 and 3.
    ASSERT_EQ(merged_bord.nbords, 5);
    struct a_want {
        int16_t category, subcategory, offset;
        uint16_t cls;
    };
    // The position in a sheet runs on across the pack boundary (both packs name sheet 301).
    const a_want want[] = {{2, 1, 2, 4}, {2, 2, 3, 5}, {5, 3, 1, 3}, {7, 1, 1, 1}, {7, 2, 2, 2}};
    for (size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const a_mbord &m = merged_bord.bords[k + 1];
        EXPECT_EQ(m.category, want[k].category);
        EXPECT_EQ(m.subcategory, want[k].subcategory);
        EXPECT_EQ(m.offset, want[k].offset);
        EXPECT_EQ(m.bord.class_, want[k].cls);
        EXPECT_EQ(m.bord.side_piece, (Rect{1, 1, 2, 2}));
    }
}

TEST_F(KivoAddTest, BordersWithoutTheirSheetAreAMissingResource) {
    // A pack without a STAM, and one whose STAM lacks the border's sheet.
    for (bool with_stam : {false, true}) {
        Start(Container({}));
        if (with_stam)
            Pack("a.MVA",
                 {{"BORD", 128, Bord({{300, 1}})}, {"STAM", 128, Stam({{3, 1, 0, 1, 1, 301}})}});
        else
            Pack("a.MVA", {{"BORD", 128, Bord({{300, 1}})}});
        try {
            Load();
            ADD_FAILURE() << "no missing-resource error";
        } catch (const a_fatal_error &e) {
            // The error's detail is the id of the sheet that could not be found, not the number of
            // the border.
            EXPECT_EQ(e.kind, a_fatal_error::RESOURCE);
            EXPECT_EQ(e.detail, 300);
        }
        Res_Init({});
    }
}

TEST_F(KivoAddTest, SetsAndBordersBeyondTheMergedTablesAreInternalErrors) {
    // One pack may hold 1000 sheets and 2000 borders, but a merged set holds 700 sheets and the
    // merged borders 1000.
    const Bytes sheet = Cat(Bytes{1, 0}, Words({1, 0, 0, 32, 32, 1, 1, 0, 300}));
    const Bytes border = Words({300, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0});
    for (size_t sheets : {700, 701}) {
        for (size_t bords : {1000, 1001}) {
            SCOPED_TRACE(std::to_string(sheets) + " sheets, " + std::to_string(bords) + " borders");
            Start(Container({}));
            Bytes stam = Words({0, int32_t(sheets)}), bord = Words({1, int32_t(bords)});
            for (size_t k = 0; k < sheets; ++k) stam = Cat(stam, sheet);
            for (size_t k = 0; k < bords; ++k) bord = Cat(bord, border);
            Pack("a.MVA", {{"STAM", 128, stam}, {"BORD", 128, bord}});
            // The four combinations test each limit alone and both together; only 700 sheets with
            // 1000 borders may load.
            if (sheets > 700 || bords > 1000) {
                EXPECT_INTERNAL_ERROR(Load());
            } else {
                Load();
                // Each sheet has a single cell, so the total equals the number of sheets; the
                // borders all name one sheet, so the last one's position is 1000.
                EXPECT_EQ(merged_stam[STAMP_STAMPSET].total, 700);
                EXPECT_EQ(merged_bord.bords[1000].offset, 1000);
            }
            Res_Init({});
        }
    }
}

TEST_F(KivoAddTest, AnimationPackAddsAnEmptyEntryAndReplacesTheAnimations) {
    Start(Container({}));
    ASSERT_EQ(Open({{"ANIX", 128, Anix(20000, 1, 2)}, {"ANIF", 128, Anif(2)}}), 1);
    Bytes anim = Container(
        {{"ANIX", 128, Cat(Cat(Words({2}), Anix_Record(20005, 2, 3)), Anix_Record(20006, 1, 1))},
         {"ANIF", 128, Anif(4)},
         {"PIXT", 20005, Text("frames")}});
    ASSERT_EQ(ResFile_Open_Memory(anim), 2);
    // Both packs have animations. The second load replaces the first pack's tables as a whole
    // instead of adding to them, and g_anix_fd follows to slot 2.
    AddOn_LoadRes(1);
    AddOn_LoadRes(2);
    ASSERT_EQ(g_packs.size(), 2u);
    EXPECT_FALSE(g_packs[1].has_stam);
    EXPECT_TRUE(g_packs[1].stam.empty());
    EXPECT_TRUE(g_packs[1].bord.empty());
    EXPECT_EQ(g_anix_fd, 2);
    ASSERT_EQ(merged_anix.nanix, 2);
    EXPECT_EQ(merged_anix.anix[1].pixtx, 20005);
    // Frames 2 to 4 end exactly at the last of the four table entries, the largest range that
    // still fits.
    EXPECT_EQ(merged_anix.anix[1].first_frame, 2);
    EXPECT_EQ(merged_anix.anix[1].sound2, 131);
    EXPECT_EQ(merged_anix.anix[2].pixtx, 20006);
    ASSERT_EQ(merged_anif.nanif, 4);
    EXPECT_EQ(merged_anif.anif[4].bbox_x, 4);
    EXPECT_EQ(merged_anif.anif[4].dy, 4);
}

TEST_F(KivoAddTest, AnimationsWhoseFramesAreNotInTheFrameTableAreNotUsed) {
    Start(Container({}));
    // Three frames from 3 on would need entry 5 of a table of four. The animations are dropped,
    // while the frame table itself stays loaded.
    ASSERT_EQ(Open({{"ANIX", 128, Anix(20005, 3, 3)}, {"ANIF", 128, Anif(4)}}), 1);
    AddOn_LoadRes(1);
    EXPECT_EQ(merged_anix.nanix, 0);
    EXPECT_EQ(merged_anif.nanif, 4);
}

TEST_F(KivoAddTest, PacksBeyondTheListOnlyContributeAnimations) {
    Start(Container({}));
    const Bytes pack = Container({{"STAM", 128, Stam({{1, 1, 0, 1, 1, 10}})},
                                  {"ANIX", 128, Anix(20000, 1, 1)},
                                  {"ANIF", 128, Anif(1)}});
    // Fills the list to its limit so that the pack opened next finds no room for its sheets.
    for (size_t k = 0; k < MAX_PACKS; ++k) g_packs.push_back(a_addon_pack{});
    ASSERT_EQ(ResFile_Open_Memory(pack), 1);
    AddOn_LoadRes(1);
    EXPECT_EQ(g_packs.size(), MAX_PACKS);
    // The last entry is still the empty one put there above, so the new pack's sheets did not
    // overwrite it.
    EXPECT_TRUE(g_packs.back().stam.empty());
    EXPECT_EQ(merged_anix.nanix, 1);
    EXPECT_EQ(g_anix_fd, 1);
}

TEST_F(KivoAddTest, GradientsComeFromTheProgramFile) {
    Start(Container({{"GRAD", 128, Cat(Words({0, 2, 8, 11}), Bytes{2, 10, 20, 3, 30, 40, 50})}}));
    ASSERT_EQ(Open({{"GRAD", 128, Cat(Words({0, 1, 6}), Bytes{2, 1, 2})}}), 1);
    AddOn_LoadGrad(0);
    EXPECT_EQ(merged_grad.ngrads, 2);
    // Makes the pack current. Its GRAD holds one gradient, so finding number 2 with three bands
    // shows that the lookup goes to the program's file whatever file is current.
    UseResFile(1);
    a_grad_rec g{};
    Gradient_Get(2, g);
    EXPECT_EQ(g.nbands, 3);
    EXPECT_EQ((std::vector<int>{g.bands[0], g.bands[1], g.bands[2]}),
              (std::vector<int>{30, 40, 50}));
    for (int16_t bad : {int16_t(0), int16_t(3)}) {
        try {
            Gradient_Get(bad, g);
            ADD_FAILURE() << "gradient " << bad << " was found";
        } catch (const a_fatal_error &e) {
            EXPECT_EQ(e.kind, a_fatal_error::RESOURCE);
            EXPECT_EQ(e.detail, bad);
        }
    }
}

TEST_F(KivoAddTest, PatternsAreSearchedFromTheCurrentFileDown) {
    Start(Container({{"PAT#", 0,
                      Cat(Words({2}), Bytes{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 1, 2, 3,
                                            4, 5, 6, 7, 8})}}));
    // This pack has no PAT#, so the search must go on down to slot 0.
    ASSERT_EQ(Open({{"STR#", 1, Text("")}}), 1);
    Pattern p{};
    GetIndPattern(p, 0, 1);
    EXPECT_EQ(p.pat[0], 0x88);
    EXPECT_EQ(p.pat[1], 0x22);
    GetIndPattern(p, 0, 2);
    EXPECT_EQ(p.pat[7], 8);
    const std::pair<int16_t, int16_t> missing[] = {{0, 3}, {0, 0}, {5, 1}};
    for (auto [list, index] : missing) {
        try {
            GetIndPattern(p, list, index);
            ADD_FAILURE() << "pattern " << list << "/" << index << " was found";
        } catch (const a_fatal_error &e) {
            EXPECT_EQ(e.kind, a_fatal_error::RESOURCE);
            // A missing list is reported by its list number, here 5; an index outside an existing
            // list by the index, here 3 or 0.
            EXPECT_EQ(e.detail, list == 0 ? index : list);
        }
    }
}

TEST_F(KivoAddTest, FindsTheFirstListedPaletteWithTheSameColours) {
    // Red rises and blue falls with the index, so palettes made here differ only in green, the
    // shade. The fourth byte of each entry is 4 where the compared table has 0, and a match must
    // still be found.
    auto pltt = [](uint8_t shade) {
        Bytes b = Words({0x0300, 256});
        for (int i = 0; i < 256; ++i) b.insert(b.end(), {uint8_t(i), shade, uint8_t(255 - i), 4});
        return b;
    };
    Start(Container({{"PALL", 128, Words({3, 130, 129, 128})},
                     {"PLTT", 128, pltt(7)},
                     {"PLTT", 129, pltt(9)},
                     {"PLTT", 130, pltt(1)}}));
    a_8_to_32_mapping table;
    for (int i = 0; i < 256; ++i) table[i] = a_pixel32{uint8_t(i), 9, uint8_t(255 - i), 0};
    table[0] = table[255] = a_pixel32{1, 2, 3, 0}; // the ends are not compared
    // The list order is 130, 129, 128, and only 129 has green 9.
    EXPECT_EQ(Find_Palette(table), 129);
    // One differing colour in the middle is enough to rule a palette out; with no match left the
    // result is 0.
    table[128].g = 8;
    EXPECT_EQ(Find_Palette(table), 0);

    // The list names palette 131 but the file has only 128. That is an error carrying the missing
    // id, not a plain "no match".
    Start(Container({{"PALL", 128, Words({1, 131})}, {"PLTT", 128, pltt(7)}}));
    try {
        Find_Palette(table);
        ADD_FAILURE() << "a listed palette was missing without an error";
    } catch (const a_fatal_error &e) {
        EXPECT_EQ(e.detail, 131);
    }
}

TEST_F(KivoAddTest, FindsThePackFolders) {
    // The sixth string of list 601 is the folder name used when none is given. A relative name is
    // placed under the data home, an absolute path is taken as it stands.
    Start(Container({{"STR#", 601, Str_List({"a", "b", "c", "d", "e", "Art"})}}));
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(AddOn_Folders("").addon, "/data/home/morvel/Art");
    EXPECT_EQ(AddOn_Folders("More Art").addon, "/data/home/morvel/More Art");
    EXPECT_EQ(AddOn_Folders("/media/art").addon, "/media/art");
    // The test programs have no data folder beside them, so the installed one is used.
    std::string program = AddOn_Folders("").program;
    // Only the last 13 characters, the length of "/share/morvel", are compared, since the prefix
    // depends on the installation.
    EXPECT_EQ(program.substr(program.size() - 13), "/share/morvel");
    // The environment belongs to the whole process, so the variable must not remain set for later
    // tests.
    unsetenv("XDG_DATA_HOME");
}
