/*
 * Runs programs on a private X display and looks at what they draw. An Xvfb object starts the
 * server, checks that it answers and points the environment at a scratch folder; Child then starts
 * a program on that display, and the pixel helpers capture the screen through shell commands. The
 * folder settings reach programs through this process's own environment, so the Xvfb object has to
 * be made before the Child and outlive it. Both classes stop and reap their process in the
 * destructor.
 */
#include "support/Xvfb.h"

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace morvel_test {

namespace {

// Starts one server; on success returns its pid and display number.
pid_t Start_Server(const char *geometry, int &number) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    // Xvfb inherits the pipe's write end under the same number, so that number goes on its command
    // line.
    std::string fd = std::to_string(fds[1]);
    const char *argv[] = {"Xvfb",   "-displayfd", fd.c_str(), "-screen", "0",
                          geometry, "-nolisten",  "tcp",      nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char **>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy closed, the read below ends when the server dies instead of waiting for ever.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return -1;
    }
    // Xvfb writes the display number it took, then a newline, once it is ready.
    std::string text;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') text += c;
    close(fds[0]);
    // No number means the server gave up; it is still waited for, so no zombie stays behind.
    if (text.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    number = std::atoi(text.c_str());
    return pid;
}

} // namespace

Xvfb::Xvfb(const char *geometry) {
    // Servers started at the same moment by parallel tests can lose their display to each
    // other; a server that does not answer is replaced.
    for (int attempt = 0; attempt < 5 && pid_ <= 0; ++attempt) {
        int number = 0;
        pid_t pid = Start_Server(geometry, number);
        if (pid <= 0) continue;
        std::string display = ":" + std::to_string(number);
        // A display number alone does not prove the server usable. A working one makes xdotool
        // print width and height, so the answer starts with a digit; without xdotool no server is
        // accepted.
        std::string size = Run_Shell(display, "xdotool getdisplaygeometry");
        if (size.empty() || !std::isdigit(static_cast<unsigned char>(size[0]))) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            continue;
        }
        // Set only after the check, as a positive pid_ ends the loop and makes ok() true.
        pid_ = pid;
        display_ = display;
    }
    char dir[] = "/tmp/morvel-run-XXXXXX";
    if (pid_ > 0 && mkdtemp(dir)) {
        runtime_dir_ = dir;
        setenv("XDG_RUNTIME_DIR", dir, 1);
        // The programs' preferences go there too, not into the user's own.
        setenv("XDG_CONFIG_HOME", dir, 1);
    }
}

Xvfb::~Xvfb() {
    if (!runtime_dir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(runtime_dir_, ignored);
    }
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Waits until the server has gone before the object does.
    waitpid(pid_, nullptr, 0);
}

// argv must end with a null pointer, and argv[0] must be a path, since posix_spawn does not search
// PATH. When the log or the program cannot be started, pid_ is -1 and ok() is false.
Child::Child(const std::string &display, const char *const argv[]) {
    char path[] = "/tmp/morvel-child-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) return;
    log_path_ = path;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Both streams share one file position, so errors and normal output follow each other in the
    // log instead of overwriting.
    posix_spawn_file_actions_adddup2(&actions, fd, 1);
    posix_spawn_file_actions_adddup2(&actions, fd, 2);
    setenv("DISPLAY", display.c_str(), 1);
    // The desktop libraries SDL loads at run time keep allocations to the end of the process;
    // leak checking of our own code is done by the unit tests.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, const_cast<char **>(argv), environ) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fd);
}

Child::~Child() {
    if (pid_ > 0) {
        // SIGKILL cannot be caught or ignored, so a hung program does not hold up the wait that
        // follows.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (!log_path_.empty()) unlink(log_path_.c_str());
}

int Child::Wait_Exit(int timeout_ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    int status = 0;
    // waitpid gives 0 while the program runs, so it is asked every 10 ms. On a timeout pid_ is
    // kept, which leaves the killing to the destructor.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The program is reaped and its pid may be given to another process, so the destructor must
    // not signal it.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Child::Log() const {
    std::string out;
    if (FILE *f = fopen(log_path_.c_str(), "r")) {
        char buf[256];
        while (size_t n = fread(buf, 1, sizeof buf, f)) out.append(buf, n);
        fclose(f);
    }
    return out;
}

std::string Run_Shell(const std::string &display, const std::string &command) {
    // In a pipeline the assignment reaches the first command and the redirection the last, so the
    // command that needs the display has to come first.
    std::string full = "DISPLAY=" + display + " " + command + " 2>/dev/null";
    std::string out;
    if (FILE *p = popen(full.c_str(), "r")) {
        char buf[256];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

std::string Pixel_Colour(const std::string &display, const std::string &file, int px, int py) {
    std::string source = file.empty() ? "import -window root" : "convert " + file;
    // Crops to one pixel, has it listed as text and picks out six upper-case hex digits, so
    // colours to compare with must be upper case too. When the capture fails the result is empty.
    return Run_Shell(display, source + " -crop 1x1+" + std::to_string(px) + "+" +
                                  std::to_string(py) +
                                  " -depth 8 txt:- | grep -o '#[0-9A-F]\\{6\\}'");
}

std::string Wait_For_Colour(const Xvfb &x, int px, int py, const std::string &colour, bool shows) {
    std::string seen = Pixel_Colour(x.display(), "", px, py);
    // Goes on while the match is not the wanted one: until the colour appears with shows true,
    // until it is gone with shows false. 100 pauses of 0.1 s make the 10 s; the captures take time
    // on top.
    for (int i = 0; i < 100 && (seen == colour) != shows; ++i) {
        usleep(100000);
        seen = Pixel_Colour(x.display(), "", px, py);
    }
    return seen;
}

std::string Built(const char *name) {
    // The environment variable wins over the path compiled in.
    const char *dir = std::getenv("MORVEL_BUILD_DIR");
    return std::string(dir ? dir : MORVEL_BUILD_DIR) + "/" + name;
}

} // namespace morvel_test
