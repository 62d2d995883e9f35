// The real program in a real window, under a private X server.
#include "support/Xvfb.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace morvel_test;

TEST(Window, OpensCentredScaledAndClosesCleanly) {
    Xvfb x("1024x768x24");
    if (!x.ok()) GTEST_SKIP() << "Xvfb is not installed";
    std::string morvel = Built("morvel");
    const char *argv[] = {morvel.c_str(), nullptr};
    Child morvel_run(x.display(), argv);
    ASSERT_TRUE(morvel_run.ok());

    // With --sync, xdotool waits until a window of exactly this name exists. The 30 s timeout ends
    // the wait if none comes, which leaves id empty for the next check.
    std::string id = Run_Shell(x.display(), "timeout 30 xdotool search --sync --name '^Morvel$'");
    ASSERT_FALSE(id.empty()) << "no window appeared: " << morvel_run.Log();

    // 800 x 600 fits 1024 x 768 only at scale 1: centred, on black.
    std::string geometry = Run_Shell(x.display(), "xdotool getwindowgeometry " + id);
    EXPECT_NE(geometry.find("800x600"), std::string::npos) << geometry;
    // The program's pictures inside the area, black around it.
    EXPECT_NE(Wait_For_Colour(x, 150, 120, "#000000", false), "#000000");
    // Centred, the window starts at (1024 - 800) / 2 = 112 across, so column 100 is 12 pixels to
    // its left, at half the screen's height.
    EXPECT_EQ(Pixel_Colour(x.display(), "", 100, 384), "#000000");

    Run_Shell(x.display(), Built("xclose") + " " + id);
    EXPECT_EQ(morvel_run.Wait_Exit(10000), 0) << morvel_run.Log();
}

TEST(Window, ScalesByTheLargestWholeFactor) {
    // 1700 / 800 is 2.125 and 1300 / 600 about 2.17, so twice the size is the largest whole factor
    // that fits; three times would need 2400 x 1800.
    Xvfb x("1700x1300x24");
    if (!x.ok()) GTEST_SKIP() << "Xvfb is not installed";
    std::string morvel = Built("morvel");
    const char *argv[] = {morvel.c_str(), nullptr};
    Child morvel_run(x.display(), argv);
    std::string id = Run_Shell(x.display(), "timeout 30 xdotool search --sync --name '^Morvel$'");
    ASSERT_FALSE(id.empty()) << "no window appeared: " << morvel_run.Log();
    std::string geometry = Run_Shell(x.display(), "xdotool getwindowgeometry " + id);
    EXPECT_NE(geometry.find("1600x1200"), std::string::npos) << geometry;
    Run_Shell(x.display(), Built("xclose") + " " + id);
    // A zero status is wanted, so a crash on the way out fails as well as a program that stays
    // open.
    EXPECT_EQ(morvel_run.Wait_Exit(10000), 0) << morvel_run.Log();
}
