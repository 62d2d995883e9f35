// Picture screens: the program's picture when it has one, a plain title picture otherwise; a
// click ends them and the screen comes back.
#include "app/KivoAbou.h"
#include "app/FrameFixture.h"
#include "app/SysLoop.h"
#include "app/SysModal.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "paint/PaintFixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel_test;

namespace {

uint8_t At(int16_t x, int16_t y) {
    return PixMap_Row(g_screen, y)[x];
}

class AboutTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        Screen_Init(800, 600);
    }
};

} // namespace

TEST_F(AboutTest, APictureOfTheProgramIsShownCentredUntilAClick) {
    test::Bytes resources = test::Program_Resources(
        {{{Make_OSType("PIXT"), 183, {}, {}}, test::Plain_Pixt(40, 30, 77)}});
    ASSERT_TRUE(Res_Init(resources));
    About_Open(183);
    EXPECT_EQ(At(380, 285), 77);
    EXPECT_EQ(At(419, 314), 77);
    EXPECT_EQ(At(379, 285), 255) << "no larger than the picture";
    EXPECT_EQ(At(420, 314), 255);
    Push(Key(VK_LEFT)); // a key does not end it
    Push(Mouse(HOST_MOUSE_DOWN, 10, 10));
    Push(Mouse(HOST_MOUSE_DOWN, 10, 10));
    About_Track();
    About_Close();
    EXPECT_EQ(At(400, 300), 255);
    EXPECT_EQ(g_modal_depth, 0);
    a_host_event e;
    EXPECT_TRUE(Get_Event(e, 0)) << "the second click stays for the program";
    EXPECT_FALSE(Get_Event(e, 0));
}

TEST_F(AboutTest, WithoutItsPictureTheTitleStandsInItsPlace) {
    About_Open(999); // the program's resources have no such picture
    // The panels' sand under a stripe of every ramp's full colour.
    EXPECT_EQ(At(150, 250), 101);
    EXPECT_EQ(At(141, 141), 13);
    EXPECT_EQ(At(650, 141), 13 + 6 * 35);
    int ink = 0;
    for (int16_t x = 150; x < 650; ++x) ink += At(x, 300) == 0;
    EXPECT_GT(ink, 20) << "the title is written across the middle";
    About_Close();
    EXPECT_EQ(At(400, 300), 255);
}
