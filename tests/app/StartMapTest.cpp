// The whole program from its first screen: the start map after the splash, a canvas chosen on
// it, back to the map, and quitting from it; in sessions run from an event script and in the
// real window under a private X server.
#include "graphics/SysPix.h"
#include "resources/KivoAdd.h"
#include "resources/Resources.h"
#include "resources/SysPixt.h"
#include "support/Xvfb.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

using namespace morvel;
using namespace morvel_test;

namespace {

// The map, the chooser and the question are centred on the 800 x 600 program area.
constexpr int MAP_LEFT = 80, MAP_TOP = 60, YESNO_LEFT = 210, YESNO_TOP = 174;

// The colour ("#RRGGBB") of pixel (x, y) of PIXT id of the program's resources.
std::string Picture_Colour(int16_t id, int16_t x, int16_t y) {
    if (!Res_Init_File(MORVEL_BUILD_DIR "/data/morvel.res")) return "no resources";
    std::span<const uint8_t> pltt;
    a_8_to_32_mapping colours{};
    a_pixt image;
    std::string out = "no picture";
    if (AddOn_Get_Bytes(g_startup_resfile, Make_OSType("PLTT"), 128, pltt) &&
        Pltt_Read(pltt, colours) && Pixt_Load(id, image) && Pixt_Lock(image)) {
        const a_pixel32 &c = colours[PixMap_Row(image.pixmap, y)[x]];
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c.r, c.g, c.b);
        out = hex;
        Pixt_Unlock(image);
    }
    Pixt_Unload(image);
    Res_Init({});
    return out;
}

// Points of the map, and a point of the choosers' backgrounds that nothing is drawn over, where
// the eight backgrounds and the map all differ.
struct a_probe {
    int16_t x, y;
};
const a_probe MAP_PROBES[] = {{5, 200}, {250, 20}, {300, 300}, {630, 300}};
const a_probe BACK_PROBE{20, 300};

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/morvel-startmap-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override { Run_Shell("", "rm -rf " + dir); }

    // Runs the program on a script, the screen written to screen.bmp when the script runs out;
    // the exit status.
    int Run(const std::string &script) {
        std::string events = dir + "/events.txt";
        std::ofstream(events) << script;
        std::string morvel = Built("morvel"), screen = Dump();
        const char *argv[] = {morvel.c_str(), "--script",     events.c_str(),
                              "--dump",       screen.c_str(), nullptr};
        Child run("", argv);
        int status = run.Wait_Exit(30000);
        log = run.Log();
        return status;
    }
    std::string Dump() const { return dir + "/screen.bmp"; }
    // The colour of pixel (x, y) of the written screen.
    std::string Dumped(int x, int y) const { return Pixel_Colour("", Dump(), x, y); }
    // How many pixels of the written screen have the colour.
    int Dumped_Count(const std::string &colour) const {
        std::string n = Run_Shell("", "convert " + Dump() + " -fill black +opaque '" + colour +
                                          "' -fill white -opaque '" + colour +
                                          "' -format '%[fx:round(mean*w*h)]' info:");
        return n.empty() ? -1 : std::stoi(n);
    }
    void Expect_Map() const {
        for (const a_probe &p : MAP_PROBES)
            EXPECT_EQ(Dumped(MAP_LEFT + p.x, MAP_TOP + p.y), Picture_Colour(181, p.x, p.y))
                << p.x << "," << p.y;
    }

    std::string dir, log;
};

// A press and release at (x, y) of the program area.
std::string Click_At(int x, int y) {
    std::string at = std::to_string(x) + " " + std::to_string(y);
    return "press " + at + "\nrelease " + at + "\nwait 10\n";
}
// The same at (x, y) of the map's or the chooser's window.
std::string Click(int x, int y) {
    return Click_At(MAP_LEFT + x, MAP_TOP + y);
}

// The places' centres and the chooser's cells, in the window.
const std::string PAPERS = Click(493, 59), COLOURING = Click(536, 455), QUIT = Click(611, 461);
const std::string FIRST_CANVAS = Click(256, 127);
const std::string YES = Click_At(YESNO_LEFT + 106, YESNO_TOP + 104);
// The map opens at the first rest of the main loop, and the screen is written when the events
// run out: scripts start after a pause and end with a move after one.
const std::string START = "wait 5\n", END = "wait 30\nmove 790 590\n";

TEST_F(Session, TheStartMapFollowsTheSplash) {
    ASSERT_EQ(Run(START + END), 0) << log;
    Expect_Map();
}

TEST_F(Session, ACanvasChosenOnTheMapIsThePaintingShown) {
    ASSERT_EQ(Run(START + PAPERS + FIRST_CANVAS + END), 0) << log;
    // The first paper is cream: the edit view shows a large area of it.
    EXPECT_GT(Dumped_Count("#F4EBDF"), 100000) << log;
}

// Escape and the cancel button each leave the chooser for the map again.
TEST_F(Session, LeavingTheChooserShowsTheMapAgain) {
    ASSERT_EQ(Run(START + PAPERS + "key 27\n" + END), 0) << log;
    Expect_Map();
    ASSERT_EQ(Run(START + COLOURING + Click(320, 434) + END), 0) << log;
    Expect_Map();
}

// The quit place asks first; yes ends the program before its script is over.
TEST_F(Session, TheQuitPlaceEndsTheProgramOnYes) {
    ASSERT_EQ(Run(START + QUIT + YES + END), 0) << log;
    EXPECT_NE(access(Dump().c_str(), F_OK), 0) << "ended before the script did";
}

// The real window: each canvas place opens its chooser and Escape comes back to the map; a
// canvas chosen is the painting shown; closing the window ends the program.
TEST(StartMapWindow, PlacesOpenTheirChoosersAndACanvasIsPainted) {
    Xvfb x("1024x768x24");
    if (!x.ok()) GTEST_SKIP() << "Xvfb is not installed";
    std::string morvel = Built("morvel");
    const char *argv[] = {morvel.c_str(), nullptr};
    Child run(x.display(), argv);
    std::string id = Run_Shell(x.display(), "timeout 30 xdotool search --sync --name '^Morvel$'");
    ASSERT_FALSE(id.empty()) << run.Log();
    // The 800 x 600 area is centred on the 1024 x 768 screen.
    const int left = 112 + MAP_LEFT, top = 84 + MAP_TOP;
    auto wait_for = [&](int px, int py, const std::string &colour) {
        return Wait_For_Colour(x, px, py, colour);
    };
    auto click = [&](int wx, int wy) {
        Run_Shell(x.display(), "xdotool mousemove " + std::to_string(left + wx) + " " +
                                   std::to_string(top + wy) + " click 1");
    };
    const a_probe map_probe = MAP_PROBES[0];
    const std::string map_colour = Picture_Colour(181, map_probe.x, map_probe.y);
    ASSERT_EQ(wait_for(left + map_probe.x, top + map_probe.y, map_colour), map_colour) << run.Log();

    struct a_place {
        int16_t x, y, back;
    } places[] = {{45, 89, 191},   {157, 121, 192}, {493, 59, 193},  {111, 301, 194},
                  {439, 267, 195}, {269, 406, 196}, {552, 176, 197}, {536, 455, 198}};
    for (const a_place &p : places) {
        click(p.x, p.y);
        std::string want = Picture_Colour(p.back, BACK_PROBE.x, BACK_PROBE.y);
        EXPECT_EQ(wait_for(left + BACK_PROBE.x, top + BACK_PROBE.y, want), want)
            << "chooser " << p.back;
        Run_Shell(x.display(), "xdotool key Escape");
        EXPECT_EQ(wait_for(left + map_probe.x, top + map_probe.y, map_colour), map_colour)
            << "back from chooser " << p.back;
    }
    click(493, 59);
    usleep(300000);
    click(256, 127);
    // The cream paper fills the middle of the edit view.
    EXPECT_EQ(wait_for(512, 384, "#F4EBDF"), "#F4EBDF");

    Run_Shell(x.display(), Built("xclose") + " " + id);
    // With the painting open the close asks first: yes.
    usleep(500000);
    click(YESNO_LEFT - MAP_LEFT + 106, YESNO_TOP - MAP_TOP + 104);
    EXPECT_EQ(run.Wait_Exit(10000), 0) << run.Log();
}

} // namespace
