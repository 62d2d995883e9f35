// A private X server for window tests, and helpers to run programs against it.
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
};

// Starts a program with DISPLAY set; returns its pid.
pid_t Spawn(const std::string &display, const char *const argv[]);
// Waits up to timeout_ms for the process to end; returns its exit status, or -1 when it did not
// end (it is then killed) or ended by a signal.
int Wait_Exit(pid_t pid, int timeout_ms);
// Runs a shell command with DISPLAY set and returns what it printed (trimmed).
std::string Run_Shell(const std::string &display, const std::string &command);
// Path of a program built in the build tree.
std::string Built(const char *name);

} // namespace morvel_test
