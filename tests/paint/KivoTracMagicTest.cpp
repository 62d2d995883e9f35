// Animated stamps played into the document: five 10 x 10 frames side by side in one image, frame
// k of colour 10 + k, and three animations over them (in place, crawl, jump).
#include "PaintFixture.h"

#include "paint/KivoTrac.h"
#include "paint/SysTrack.h"

using namespace morvel;
using namespace morvel::test;

namespace {

constexpr int16_t FRAMES = 710;
enum : uint16_t { IN_PLACE = 1, CRAWL = 2, JUMP = 3 };

uint8_t Frame_Colour(int k) {
    return uint8_t(10 + k);
}

// The button held for as long as the test wants.
struct a_held_button : a_pointer_source {
    Point Mouse(bool &button) override {
        button = true;
        return Point{0, 0};
    }
    a_shift_set Shifts() override { return 0; }
    void Discard_Clicks() override {}
};

class MagicTest : public PaintTest {
protected:
    void SetUp() override {
        extra_resources.push_back(
            {{Make_OSType("PIXT"), FRAMES, {}, {}},
             Pixt_Of(50, 10, [](int x, int) { return Frame_Colour(1 + x / 10); })});
        PaintTest::SetUp();
        merged_anif.anif.assign(6, a_anif_spec{});
        merged_anif.nanif = 5;
        for (int16_t k = 1; k <= 5; ++k)
            merged_anif.anif[size_t(k)] = a_anif_spec{int16_t(10 * (k - 1)), 0, 10, 10, 0, 0};
        merged_anix.anix.assign(4, a_anix_spec{});
        merged_anix.nanix = 3;
        merged_anix.anix[IN_PLACE] = a_anix_spec{0, 0, 0, 0, 0, FRAMES, 1, 3, 0};
        merged_anix.anix[CRAWL] = a_anix_spec{0, 0, 1, 0, 0, FRAMES, 1, 4, 0};
        merged_anix.anix[JUMP] = a_anix_spec{0, 0, 2, 0, 0, FRAMES, 1, 2, 0};
        g_anix_fd = g_startup_resfile;
        New_White(100, 60);
        gs.controller = STEALTH;
    }
    void TearDown() override {
        gs.controller = HUMAN;
        g_pointer_source = nullptr;
        merged_anix = a_manix_table{};
        merged_anif = a_manif_table{};
        PaintTest::TearDown();
    }
    static void Arm(uint16_t anix) {
        g.dv.stamp_anix = anix;
        g.dv.stamp_anix_spent = false;
    }
    static uint8_t Doc(int x, int y) { return Pixel(g.sp.doc_world, int16_t(x), int16_t(y)); }
    // The colour of every cell of row y from x0 up to x1, run by run.
    static std::vector<std::pair<int, uint8_t>> Runs(int y, int x0, int x1) {
        std::vector<std::pair<int, uint8_t>> runs;
        for (int x = x0; x < x1; ++x)
            if (runs.empty() || runs.back().second != Doc(x, y)) runs.push_back({x, Doc(x, y)});
        return runs;
    }
};

// The frames follow each other in place, each erasing the one before; the last stays. The
// armed animation plays once: the next click does nothing.
TEST_F(MagicTest, InPlaceLeavesTheLastFrameAndPlaysOncePerChoice) {
    Arm(IN_PLACE);
    Track_Magic(Point{40, 30}, 0, 0);
    EXPECT_EQ(Runs(30, 0, 100),
              (std::vector<std::pair<int, uint8_t>>{{0, 255}, {35, Frame_Colour(3)}, {45, 255}}));
    EXPECT_TRUE(g.dv.stamp_anix_spent);
    Track_Magic(Point{70, 30}, 0, 0);
    EXPECT_EQ(Doc(70, 30), 255);
}

// A replayed crawl draws the recorded number of steps: the head, a body segment each step and
// the tail cycling through its frames at the end.
TEST_F(MagicTest, AReplayedCrawlDrawsItsRecordedSteps) {
    Arm(CRAWL);
    Track_Magic(Point{20, 30}, 3, 0);
    EXPECT_EQ(Runs(30, 0, 100), (std::vector<std::pair<int, uint8_t>>{{0, 255},
                                                                      {15, Frame_Colour(1)},
                                                                      {25, Frame_Colour(2)},
                                                                      {55, Frame_Colour(3)},
                                                                      {65, 255}}));
}

// The child's crawl goes on while the button is held, until a body segment crosses the right
// edge of the picture.
TEST_F(MagicTest, ACrawlStopsAtThePicturesRightEdge) {
    a_held_button held;
    g_pointer_source = &held;
    gs.controller = HUMAN;
    Arm(CRAWL);
    Track_Magic(Point{60, 30}, 0, 0);
    EXPECT_EQ(Runs(30, 0, 100), (std::vector<std::pair<int, uint8_t>>{
                                    {0, 255}, {55, Frame_Colour(1)}, {65, Frame_Colour(2)}}));
}

// A replayed jump plays at the start, leaves nothing there and ends with frame 1 at the
// recorded offset.
TEST_F(MagicTest, AReplayedJumpLandsAtItsRecordedOffset) {
    Arm(JUMP);
    Track_Magic(Point{30, 20}, 40, 25);
    EXPECT_EQ(Doc(30, 20), 255);
    EXPECT_EQ(Doc(70, 45), Frame_Colour(1));
    EXPECT_EQ(Runs(45, 0, 100),
              (std::vector<std::pair<int, uint8_t>>{{0, 255}, {65, Frame_Colour(1)}, {75, 255}}));
}

TEST_F(MagicTest, MirrorAndFlipRectangles) {
    Rect r{10, 2, 14, 6};
    FlipX_Rect(r, 50);
    EXPECT_EQ(r, (Rect{36, 2, 40, 6}));
    MirrorX_Rect(r, 30);
    EXPECT_EQ(r, (Rect{20, 2, 24, 6}));
}

TEST_F(MagicTest, AnUnknownClassIsAnInternalError) {
    merged_anix.anix[IN_PLACE].class_ = 3;
    Arm(IN_PLACE);
    EXPECT_INTERNAL_ERROR(Track_Magic(Point{40, 30}, 0, 0));
}

} // namespace
