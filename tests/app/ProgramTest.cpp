// The real program: one running copy under a private X server, and sessions run from an event
// script without a window.
#include "support/Xvfb.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace morvel_test;

namespace {

std::string Wait_For_Window(const Xvfb &x) {
    return Run_Shell(x.display(), "timeout 30 xdotool search --sync --name '^Morvel$'");
}

// A scratch folder for a test's files, removed afterwards.
class Scratch {
public:
    // The programs run keep their preferences here.
    Scratch() {
        char name[] = "/tmp/morvel-program-XXXXXX";
        if (mkdtemp(name)) dir_ = name;
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    }
    ~Scratch() {
        if (!dir_.empty()) Run_Shell("", "rm -rf " + dir_);
    }
    std::string Path(const std::string &name) const { return dir_ + "/" + name; }
    std::string Write(const std::string &name, const std::string &text) const {
        std::ofstream(Path(name)) << text;
        return Path(name);
    }

private:
    std::string dir_;
};

// Runs the program on a script without a window; its exit status and what it printed.
int Run_Script(const Scratch &s, const std::string &script, bool dump, std::string &log) {
    std::string morvel = Built("morvel");
    std::string events = s.Write("events.txt", script), screen = s.Path("screen.bmp");
    const char *argv_dump[] = {morvel.c_str(), "--script",     events.c_str(),
                               "--dump",       screen.c_str(), nullptr};
    const char *argv_plain[] = {morvel.c_str(), "--script", events.c_str(), nullptr};
    Child run("", dump ? argv_dump : argv_plain);
    int status = run.Wait_Exit(30000);
    log = run.Log();
    return status;
}

} // namespace

TEST(Program, ASecondStartHandsItsPaintingToTheRunningCopyAndEnds) {
    Xvfb x;
    if (!x.ok()) GTEST_SKIP() << "Xvfb is not installed";
    std::string morvel = Built("morvel");
    const char *first_argv[] = {morvel.c_str(), nullptr};
    Child first(x.display(), first_argv);
    std::string id = Wait_For_Window(x);
    ASSERT_FALSE(id.empty()) << "no window appeared: " << first.Log();

    const char *bare_argv[] = {morvel.c_str(), nullptr};
    Child bare(x.display(), bare_argv);
    EXPECT_EQ(bare.Wait_Exit(10000), 0) << bare.Log();

    const char *second_argv[] = {morvel.c_str(), "/home/child/cat.bmp", nullptr};
    Child second(x.display(), second_argv);
    EXPECT_EQ(second.Wait_Exit(10000), 0) << second.Log();
    // The running copy takes the path once its splash is over, within a pass of its loop.
    std::string said;
    for (int i = 0; i < 400 && said.find("cat.bmp") == std::string::npos; ++i) {
        usleep(50000);
        said = first.Log();
    }
    EXPECT_NE(said.find("asked to open /home/child/cat.bmp"), std::string::npos) << said;
    EXPECT_EQ(Run_Shell(x.display(), "xdotool search --name '^Morvel$' | wc -l"), "1");
    // There is no such painting: the alert that says so is taken away with Return.
    Run_Shell(x.display(), "xdotool windowfocus --sync " + id + " key Return");

    Run_Shell(x.display(), Built("xclose") + " " + id);
    EXPECT_EQ(first.Wait_Exit(10000), 0) << first.Log();
}

TEST(Program, AScriptedSessionEndsWhenItsEventsRunOutAndLeavesTheScreen) {
    Scratch s;
    std::string log;
    ASSERT_EQ(Run_Script(s, "move 400 300\nwait 30\npress 400 300\nrelease 400 300\n", true, log),
              0)
        << log;
    std::string screen = s.Path("screen.bmp");
    EXPECT_EQ(Run_Shell("", "identify -format '%w %h' " + screen), "800 600");
}

TEST(Program, AScriptedQuitCommandEndsTheProgramThroughItsMenuPath) {
    Scratch s;
    std::string log;
    // With a painting open (the blank paper chosen on the start map), Ctrl+Q is the quit
    // command: it asks first, and yes ends the program before the script runs out.
    const char *script = "wait 5\npress 573 119\nrelease 573 119\nwait 10\npress 208 187\n"
                         "release 208 187\nwait 10\nkey 81 ctrl\nwait 10\npress 316 278\n"
                         "release 316 278\nwait 100\n";
    EXPECT_EQ(Run_Script(s, script, true, log), 0) << log;
    EXPECT_NE(access(s.Path("screen.bmp").c_str(), F_OK), 0) << "ended before the script did";
}

TEST(Program, AScriptThatCannotBeReadIsReportedByLine) {
    Scratch s;
    std::string log;
    EXPECT_EQ(Run_Script(s, "wait 1\nhop 2 3\n", false, log), 1);
    EXPECT_NE(log.find("events.txt:2: unknown event 'hop'"), std::string::npos) << log;
}
