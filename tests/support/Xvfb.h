// A private X server for window tests, and helpers to run programs against it. The server comes
// with a runtime folder of its own ($XDG_RUNTIME_DIR of the programs started, and their settings
// folder), so copies of the program in parallel tests do not take each other for a running copy
// and leave the user's preferences alone.
#pragma once

#include <string>
#include <sys/types.h>

namespace morvel_test {

class Xvfb {
public:
    // Starts Xvfb on a free display; ok() is false when Xvfb is not installed or fails.
    explicit Xvfb(const char *geometry = "1024x768x24");
    ~Xvfb();
    bool ok() const { return pid_ > 0; }
    const std::string &display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string runtime_dir_;
};

// A program started with DISPLAY set, its output kept in a log file. It is killed when the
// object goes out of scope, so a failed assertion leaves nothing running.
class Child {
public:
    Child(const std::string &display, const char *const argv[]);
    ~Child();
    bool ok() const { return pid_ > 0; }
    // Waits up to timeout_ms for the program to end; its exit status, or -1 when it did not end
    // (it is then killed) or ended by a signal.
    int Wait_Exit(int timeout_ms);
    // What the program printed so far.
    std::string Log() const;

private:
    pid_t pid_ = -1;
    std::string log_path_;
};
// Runs a shell command with DISPLAY set and returns what it printed (trimmed).
std::string Run_Shell(const std::string &display, const std::string &command);
// The colour ("#RRGGBB", as ImageMagick prints it) of pixel (px, py) of an image file, or of the
// X screen when file is empty.
std::string Pixel_Colour(const std::string &display, const std::string &file, int px, int py);
// Waits up to 10 s until pixel (px, py) of the X screen shows colour (or, when shows is false,
// anything else: a window can be mapped before its first frame is presented); the colour last
// seen.
std::string Wait_For_Colour(const Xvfb &x, int px, int py, const std::string &colour,
                            bool shows = true);
// Path of a program built in the build tree.
std::string Built(const char *name);

} // namespace morvel_test
