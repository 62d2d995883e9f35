// The real program in a real window with its menu bar on: a menu pulled down with the pointer,
// and a copy reaching another program through the desktop's clipboard.
#include "support/Xvfb.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace morvel_test;

namespace {

// The program area's top-left corner on a 1024 x 768 screen.
constexpr int AREA_H = 112, AREA_V = 84;
const std::string SAND = "#EBDCC6"; // the panels' colour

std::string At(int h, int v) {
    return std::to_string(AREA_H + h) + " " + std::to_string(AREA_V + v);
}

TEST(MenubarWindow, AMenuPullsDownAndCopiesReachOtherPrograms) {
    Xvfb x("1024x768x24");
    if (!x.ok()) GTEST_SKIP() << "Xvfb is not installed";
    if (Run_Shell(x.display(), "command -v xclip").empty()) GTEST_SKIP() << "xclip is missing";
    // The preferences of this server's programs: the menu bar shown, at the normal level.
    std::filesystem::path config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::create_directories(config / "morvel");
    std::ofstream(config / "morvel" / "MorvelP.INI")
        << "[Pintarra]\nversion=1\nsound=0\nprint=1\nmenu=1\nlevel=2\n";
    std::string picture = (config / "circle.bmp").string();
    Run_Shell(x.display(), "convert -size 200x150 xc:white -fill red -draw 'circle 100,75 130,75' "
                           "-type palette BMP3:" +
                               picture);
    std::string morvel = Built("morvel");
    const char *argv[] = {morvel.c_str(), picture.c_str(), nullptr};
    Child run(x.display(), argv);
    ASSERT_TRUE(run.ok());
    ASSERT_FALSE(
        Run_Shell(x.display(), "timeout 30 xdotool search --sync --name '^Morvel$'").empty())
        << run.Log();
    // Under the program's own menu, at the left of the bar, the panels show until it drops.
    ASSERT_EQ(Wait_For_Colour(x, AREA_H + 40, AREA_V + 40, SAND), SAND) << run.Log();
    Run_Shell(x.display(), "xdotool mousemove " + At(20, 10) + " mousedown 1");
    EXPECT_EQ(Wait_For_Colour(x, AREA_H + 40, AREA_V + 40, "#FFFFFF"), "#FFFFFF");
    // Let go away from it: nothing is chosen and the panels show again.
    Run_Shell(x.display(), "xdotool mousemove " + At(500, 400) + " mouseup 1");
    EXPECT_EQ(Wait_For_Colour(x, AREA_H + 40, AREA_V + 40, SAND), SAND);

    // Ctrl+C puts the current stamp on the clipboard; another program reads it as a bitmap.
    Run_Shell(x.display(), "xdotool key ctrl+c");
    std::string kind;
    for (int k = 0; k < 50 && kind.find("BMP") == std::string::npos; ++k) {
        kind = Run_Shell(x.display(), "timeout 5 xclip -selection clipboard -t image/bmp -o | "
                                      "identify -format %m -");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_NE(kind.find("BMP"), std::string::npos) << kind << run.Log();
    std::string png = Run_Shell(x.display(), "timeout 5 xclip -selection clipboard -t image/png "
                                             "-o | identify -format %m -");
    EXPECT_EQ(png, "PNG");
}

} // namespace
