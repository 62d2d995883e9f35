// The real program in a real window, under a private X server.
#include "support/Xvfb.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace morvel_test;

namespace {

// The colour of one pixel of the X screen, as ImageMagick prints it ("#RRGGBB").
std::string Pixel(const Xvfb &x, int px, int py) {
    return Run_Shell(x.display(), "import -window root -crop 1x1+" + std::to_string(px) + "+" +
                                      std::to_string(py) +
                                      " -depth 8 txt:- | grep -o '#[0-9A-F]\\{6\\}'");
}

// Waits up to 10 s for a pixel to show something other than a colour: the window can be mapped
// before its first frame is presented.
std::string Wait_For_Pixel_Not(const Xvfb &x, int px, int py, const std::string &colour) {
    std::string seen = colour;
    for (int i = 0; i < 100 && seen == colour; ++i) {
        seen = Pixel(x, px, py);
        if (seen == colour) usleep(100000);
    }
    return seen;
}

} // namespace

TEST(Window, OpensCentredScaledAndClosesCleanly) {
    Xvfb x("1024x768x24");
    if (!x.ok()) GTEST_SKIP() << "Xvfb is not installed";
    std::string morvel = Built("morvel");
    const char *argv[] = {morvel.c_str(), nullptr};
    Child morvel_run(x.display(), argv);
    ASSERT_TRUE(morvel_run.ok());

    std::string id = Run_Shell(x.display(), "timeout 30 xdotool search --sync --name '^Morvel$'");
    ASSERT_FALSE(id.empty()) << "no window appeared: " << morvel_run.Log();

    // 800 x 600 fits 1024 x 768 only at scale 1: centred, on black.
    std::string geometry = Run_Shell(x.display(), "xdotool getwindowgeometry " + id);
    EXPECT_NE(geometry.find("800x600"), std::string::npos) << geometry;
    // The program's pictures inside the area, black around it.
    EXPECT_NE(Wait_For_Pixel_Not(x, 150, 120, "#000000"), "#000000");
    EXPECT_EQ(Pixel(x, 100, 384), "#000000");

    Run_Shell(x.display(), Built("xclose") + " " + id);
    EXPECT_EQ(morvel_run.Wait_Exit(10000), 0) << morvel_run.Log();
}

TEST(Window, ScalesByTheLargestWholeFactor) {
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
    EXPECT_EQ(morvel_run.Wait_Exit(10000), 0) << morvel_run.Log();
}
