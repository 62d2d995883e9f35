// The shipped stamp packs, merged as the program merges them: their stamp sets, the pre-shrunk
// sheets of the stamp bar, the starting stamps of the canvas categories, and a pack built
// without the clip-art package.
#include "PaintFixture.h"

#include "graphics/SysPix.h"
#include "paint/KivoStam.h"
#include "panels/KivoBar.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include <unistd.h>

using namespace morvel;
using namespace morvel::test;

namespace {

// The stamp sheets the packs' own drawings make, by category; the clip art adds to them.
const std::map<int16_t, int> OWN_STAMPS{{1010, 8}, {2120, 8}, {2140, 8}, {2150, 8}, {2160, 8}};

class StampPacksTest : public PaintTest {
protected:
    const a_msheet_table &stamps = merged_stam[STAMP_STAMPSET];
    const a_msheet_table &small = merged_stam[PRESHRUNK_STAMPSET];

    void SetUp() override {
        PaintTest::SetUp();
        merged_stam[CANVAS_STAMPSET] = a_msheet_table{};
    }
    void TearDown() override {
        Stamp_Stop(); // unloads the sheet images and empties the sets
        merged_bord = a_mbord_table{};
        PaintTest::TearDown();
    }
    static void Load(const std::string &folder) {
        AddOn_Init();
        AddOn_LoadBasic(a_pack_folders{folder, ""}, false);
    }

    // Whether the stamp has visible pixels (a blank cell trims to one white pixel).
    static bool Visible(int16_t id) {
        PixMap pix = New_Empty_PixMap(8, nullptr);
        Stamp_Get(STAMP_STAMPSET, id, pix);
        bool seen = false;
        for (int16_t y = pix.bounds.top; y < pix.bounds.bottom && !seen; ++y)
            for (int16_t x = 0; x < Rect_Width(pix.bounds); ++x)
                if (PixMap_Row(pix, y)[x] != 255) seen = true;
        Dispose_PixMap(pix);
        return seen;
    }

    // Every stamp sheet has its half-size copy in the same file, with the same cells.
    void Expect_Preshrunk_Twins() const {
        ASSERT_EQ(small.nsheets, stamps.nsheets);
        for (uint16_t k = 1; k <= stamps.nsheets; ++k) {
            const a_msheet &s = stamps.sheets[k];
            a_msheet *twin = nullptr;
            Rect source;
            ASSERT_TRUE(Stamp_Get_Preshrunk(STAMP_STAMPSET, s.first_id, twin, source)) << k;
            EXPECT_EQ(twin->set, PRESHRUNK_STAMPSET) << s.pixt.id;
            EXPECT_EQ(twin->pixt.id, s.pixt.id + 1);
            EXPECT_EQ(twin->ncells, s.ncells) << s.pixt.id;
            EXPECT_EQ(twin->cellsize, (Point{48, 48})) << s.pixt.id;
            EXPECT_EQ(s.cellsize, (Point{96, 96})) << s.pixt.id;
            EXPECT_EQ(Rect_Width(twin->pixt.pixmap.bounds) * 2, s.ncells.h * 100 + 4) << s.pixt.id;
        }
    }
};

TEST_F(StampPacksTest, PacksHoldTheirStampSetsWithPreshrunkCopies) {
    Load(std::string(MORVEL_BUILD_DIR) + "/data");
    std::map<int16_t, int> per_category;
    int16_t expect_first = 1;
    for (uint16_t k = 1; k <= stamps.nsheets; ++k) {
        const a_msheet &s = stamps.sheets[k];
        per_category[s.category] += s.ncells.h * s.ncells.v;
        EXPECT_EQ(s.first_id, expect_first);
        expect_first = int16_t(expect_first + s.ncells.h * s.ncells.v);
    }
    EXPECT_EQ(stamps.total, expect_first - 1);
    for (auto [category, n] : OWN_STAMPS) EXPECT_GE(per_category[category], n) << category;
    // With the clip art installed, a few hundred stamps in twelve categories.
    if (std::filesystem::exists("/usr/share/openclipart/png")) {
        EXPECT_GT(stamps.total, 300);
        std::set<int16_t> cats;
        for (auto [category, n] : per_category) cats.insert(category);
        EXPECT_EQ(cats, (std::set<int16_t>{1010, 1020, 1030, 1040, 1050, 1060, 1070, 2120, 2130,
                                           2140, 2150, 2160}));
    }
    Expect_Preshrunk_Twins();
    for (int16_t id = 1; id <= stamps.total; ++id) EXPECT_TRUE(Visible(id)) << "stamp " << id;
}

// The animation pack: each of its stamps arms its animation, whose frames all lie inside the
// frames picture of the pack that holds the animations.
TEST_F(StampPacksTest, TheAnimatedStampsArmFramesInsideTheirPictures) {
    Load(std::string(MORVEL_BUILD_DIR) + "/data");
    ASSERT_EQ(merged_anix.nanix, 3);
    std::set<int16_t> classes;
    for (uint16_t k = 1; k <= merged_anix.nanix; ++k) {
        const a_anix_spec &a = merged_anix.anix[k];
        classes.insert(a.class_);
        EXPECT_EQ(Find_Anix(a.trigger_sheet, a.trigger_offset), k);
        bool triggered = false;
        for (uint16_t n = 1; n <= stamps.nsheets; ++n)
            triggered |= stamps.sheets[n].pixt.id == a.trigger_sheet &&
                         a.trigger_offset < stamps.sheets[n].ncells.h * stamps.sheets[n].ncells.v;
        EXPECT_TRUE(triggered) << k;
        a_pixt image;
        UseResFile(g_anix_fd);
        ASSERT_TRUE(Pixt_Load(a.pixtx, image)) << a.pixtx;
        ASSERT_TRUE(Pixt_Lock(image));
        ASSERT_GE(a.nframes, a.class_ == 1 ? 3 : 1);
        for (uint16_t f = a.first_frame; f < a.first_frame + a.nframes; ++f) {
            const a_anif_spec &r = merged_anif.anif[f];
            Rect box{r.bbox_x, r.bbox_y, int16_t(r.bbox_x + r.bbox_h),
                     int16_t(r.bbox_y + r.bbox_v)};
            Rect inside;
            EXPECT_TRUE(SectRect(box, image.pixmap.bounds, inside) && EqualRect(inside, box)) << f;
        }
        Pixt_Unlock(image);
        Pixt_Unload(image);
    }
    EXPECT_EQ(classes, (std::set<int16_t>{0, 1, 2}));
}

TEST_F(StampPacksTest, CanvasCategoriesStartOnTheirOwnStamps) {
    Load(std::string(MORVEL_BUILD_DIR) + "/data");
    // The sea starts on the fish, the countryside on the flower: the first stamps we draw there.
    for (int16_t category : {2120, 2140, 2150, 2160}) {
        int16_t id = Calc_Starting_Stamp(category);
        int16_t offset = -1;
        a_msheet *sheet = Stamp_Find_Sheet(STAMP_STAMPSET, id, offset);
        ASSERT_NE(sheet, nullptr) << category;
        EXPECT_EQ(sheet->category, category);
        EXPECT_EQ(sheet->subcategory, 1) << category;
        EXPECT_EQ(offset, 0) << category;
    }
    EXPECT_EQ(Calc_Starting_Stamp(2110), 1); // papers: no stamps of their own
}

TEST_F(StampPacksTest, WithoutTheClipArtThePackHoldsOurOwnStamps) {
    namespace fs = std::filesystem;
    fs::path out = fs::temp_directory_path() / ("stamps-" + std::to_string(::getpid()));
    fs::create_directories(out);
    std::string src = std::string(MORVEL_SOURCE_DIR) + "/packs";
    std::string command = "python3 " + src + "/stamps/clipart.py 1 " + src + "/stamps " +
                          (out / "no-clip-art").string() + " " + out.string() + " >/dev/null && " +
                          MORVEL_BUILD_DIR + "/tools/mvpack/mvpack --palette " + src +
                          "/palette/palette128.txt " + (out / "art-stamps-1.list").string() + " " +
                          (out / "art-stamps-1.MVA").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Load(out.string());
    EXPECT_EQ(stamps.total, 24);
    EXPECT_EQ(stamps.nsheets, 3);
    Expect_Preshrunk_Twins();
    for (int16_t id = 1; id <= stamps.total; ++id) EXPECT_TRUE(Visible(id)) << "stamp " << id;
    fs::remove_all(out);
}

} // namespace
