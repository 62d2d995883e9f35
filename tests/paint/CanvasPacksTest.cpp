// The shipped canvas packs, merged as the program merges them, and documents made on them.
#include "PaintFixture.h"

#include "graphics/SysPix.h"
#include "history/KivoHist.h"
#include "paint/DocReaders.h"
#include "resources/SysPixt.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>

using namespace morvel;
using namespace morvel::test;

namespace {

// The packs in the build's data folder, merged over the program's own file.
class CanvasPacksTest : public PaintTest {
protected:
    const a_msheet_table &canvases = merged_stam[CANVAS_STAMPSET];

    void SetUp() override {
        PaintTest::SetUp();
        merged_stam[CANVAS_STAMPSET] = a_msheet_table{};
        AddOn_Init();
        AddOn_LoadBasic(a_pack_folders{std::string(MORVEL_BUILD_DIR) + "/data", ""}, false);
    }
    void TearDown() override {
        for (a_msheet_table &set : merged_stam) set = a_msheet_table{};
        merged_bord = a_mbord_table{};
        PaintTest::TearDown();
    }

    // The pixels of PIXT id in file fd, rows top first; empty when it cannot be loaded.
    static std::vector<uint8_t> Image(int16_t fd, int16_t id, Rect &bounds) {
        UseResFile(fd);
        a_pixt image;
        std::vector<uint8_t> out;
        if (!Pixt_Load(id, image) || !Pixt_Lock(image)) return out;
        bounds = image.pixmap.bounds;
        for (int16_t y = bounds.top; y < bounds.bottom; ++y) {
            const uint8_t *row = PixMap_Row(image.pixmap, y);
            out.insert(out.end(), row, row + Rect_Width(bounds));
        }
        Pixt_Unlock(image);
        Pixt_Unload(image);
        return out;
    }
};

constexpr int16_t THUMB_W = 112, THUMB_H = 84, FULL_W = 640, FULL_H = 480;

TEST_F(CanvasPacksTest, EveryCategoryHoldsItsCanvases) {
    std::map<int16_t, int> per_category;
    for (uint16_t k = 1; k <= canvases.nsheets; ++k) {
        const a_msheet &sheet = canvases.sheets[k];
        ++per_category[sheet.category];
        // One canvas a sheet, numbered one after another.
        EXPECT_EQ(sheet.cellsize, (Point{0, 0})) << k;
        EXPECT_EQ(sheet.ncells, (Point{1, 1})) << k;
        EXPECT_EQ(sheet.first_id, k) << k;
    }
    std::map<int16_t, int> want;
    for (int16_t cat = 2110; cat <= 2170; cat += 10) want[cat] = 6;
    want[2180] = 36;
    EXPECT_EQ(per_category, want);
    EXPECT_EQ(canvases.total, 78);
}

// Each thumbnail is found with its full picture, which is the document's size and is the
// picture a new document starts as; the thumbnail shows that picture and no other.
TEST_F(CanvasPacksTest, EveryCanvasStartsADocumentOnItsFullPicture) {
    std::vector<std::vector<uint8_t>> thumbs, fulls;
    for (uint16_t k = 1; k <= canvases.nsheets; ++k) {
        const a_msheet &sheet = canvases.sheets[k];
        Rect bounds{};
        thumbs.push_back(Image(sheet.pixt_fd, sheet.pixt.id, bounds));
        ASSERT_EQ(bounds, (Rect{0, 0, THUMB_W, THUMB_H})) << "thumbnail " << sheet.pixt.id;

        int16_t full_fd = 0, full_id = 0;
        ASSERT_TRUE(
            Canvas_Find_Full(a_canvas_spec{sheet.category, sheet.pixt.id}, full_fd, full_id));
        EXPECT_EQ(full_fd, sheet.pixt_fd);
        EXPECT_EQ(full_id, sheet.pixt.id + 1);
        fulls.push_back(Image(full_fd, full_id, bounds));
        ASSERT_EQ(bounds, (Rect{0, 0, FULL_W, FULL_H})) << "picture " << full_id;

        ASSERT_TRUE(Canvas_Selected(int16_t(k), 0));
        Doc_New2();
        EXPECT_EQ(g_doc.doc_bounds, (Rect{0, 0, FULL_W, FULL_H}));
        EXPECT_EQ(g_doc.doc_canvas_spec.canvas_cat, sheet.category);
        EXPECT_EQ(g_doc.doc_canvas_spec.canvas_id, sheet.pixt.id);
        ASSERT_NE(g_doc.doc_canvas, nullptr);
        for (int16_t y = 0; y < FULL_H; y += 7)
            for (int16_t x = 0; x < FULL_W; x += 5)
                ASSERT_EQ(Pixel(g.sp.doc_world, x, y), fulls.back()[size_t(y * FULL_W + x)])
                    << "canvas " << k << " at " << x << "," << y;
        Doc_Dispose();
    }
    // A thumbnail agrees pixel for pixel with the middle of the block of its own picture it
    // stands for more often than with any other picture.
    auto agreement = [&](size_t t, size_t f) {
        int same = 0;
        for (int y = 0; y < THUMB_H; ++y)
            for (int x = 0; x < THUMB_W; ++x)
                same += thumbs[t][size_t(y * THUMB_W + x)] ==
                        fulls[f][size_t(((2 * y + 1) * FULL_H / (2 * THUMB_H)) * FULL_W +
                                        (2 * x + 1) * FULL_W / (2 * THUMB_W))];
        return same;
    };
    for (size_t t = 0; t < thumbs.size(); ++t) {
        int own = agreement(t, t);
        for (size_t f = 0; f < fulls.size(); ++f) {
            if (f == t) continue;
            EXPECT_GT(own, agreement(t, f)) << "thumbnail " << t + 1 << ", picture " << f + 1;
        }
    }
}

// A history document made on a canvas names it, and reading the document back starts the replay
// from that canvas's picture again.
TEST_F(CanvasPacksTest, HistoryDocumentsStartAgainFromTheirCanvas) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("canvas-packs-" + std::to_string(getpid()));
    fs::create_directories(dir);
    g_doc_readers.file_type = [](const FSSpec &, OSType &type) {
        type = Make_OSType("HIST");
        return true;
    };
    g_doc_readers.history = [](const FSSpec &path) {
        a_speed_control speed = 0;
        return History_Read(path, speed);
    };
    for (uint16_t k = 1; k <= canvases.nsheets; ++k) {
        const a_msheet &sheet = canvases.sheets[k];
        ASSERT_TRUE(Canvas_Selected(int16_t(k), 0));
        Doc_New2();
        std::vector<uint8_t> made(g.sp.doc_world->pix.rowBytes * size_t(FULL_H));
        std::memcpy(made.data(), g.sp.doc_world->pix.baseAddr, made.size());
        FSSpec path{};
        std::snprintf(path.name, sizeof path.name, "%s/%u.MVL", dir.c_str(), unsigned(k));
        ASSERT_EQ(History_Write(path), 0) << k;
        Doc_Dispose();

        g_doc.doc_path = path;
        ASSERT_TRUE(Doc_Read(0)) << k;
        EXPECT_EQ(g_doc.doc_canvas_spec.canvas_cat, sheet.category) << k;
        EXPECT_EQ(g_doc.doc_canvas_spec.canvas_id, sheet.pixt.id) << k;
        EXPECT_EQ(g_doc.doc_bounds, (Rect{0, 0, FULL_W, FULL_H})) << k;
        EXPECT_EQ(std::memcmp(made.data(), g.sp.doc_world->pix.baseAddr, made.size()), 0) << k;
        Doc_Dispose();
        gs.controller = HUMAN;
    }
    EXPECT_TRUE(alerts.empty());
    g_doc_readers = a_doc_readers{};
    fs::remove_all(dir);
}

// A colouring page is black lines on white paper only, with no grey rim along the lines, so the
// bucket fills each part right up to its line.
TEST_F(CanvasPacksTest, ColouringPagesAreBlackOnWhite) {
    for (uint16_t k = 1; k <= canvases.nsheets; ++k) {
        const a_msheet &sheet = canvases.sheets[k];
        if (sheet.category != 2180) continue;
        Rect bounds{};
        std::vector<uint8_t> page = Image(sheet.pixt_fd, int16_t(sheet.pixt.id + 1), bounds);
        std::map<uint8_t, size_t> counts;
        for (uint8_t p : page) ++counts[p];
        EXPECT_EQ(counts.size(), 2u) << "page " << sheet.pixt.id + 1;
        EXPECT_GT(counts[255], counts[0]) << "page " << sheet.pixt.id + 1;
    }
}

} // namespace
