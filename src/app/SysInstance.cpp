/*
 * Decides at startup whether this process is the user's one running copy, and carries document
 * paths from later starts to it. Instance_Claim tries for an exclusive lock; the winner listens on
 * a Unix socket beside the lock file, and a loser may send it one newline-ended path. The running
 * copy collects such paths through Instance_Take_Path. The descriptors and the socket's name are
 * globals that Instance_Claim fills, so it has to be called before the other two.
 */
#include "app/SysInstance.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace morvel {

namespace {

// Longest path handed over; a longer message is dropped.
constexpr size_t MAX_HANDED_PATH = 4096;
// How long the running copy waits for the path after a second start connects.
constexpr int READ_TIMEOUT_MS = 500;

// The lock lasts as long as this descriptor is open, so it is kept here until Instance_Release
// closes it.
int g_lock_fd = -1;
int g_listen_fd = -1;
std::string g_socket_path;

std::string Runtime_Stem() {
    const char *dir = std::getenv("XDG_RUNTIME_DIR");
    if (dir && dir[0] == '/') return std::string(dir) + "/morvel";
    return "/tmp/morvel-" + std::to_string(getuid());
}

bool Socket_Address(const std::string &path, sockaddr_un &addr) {
    addr = sockaddr_un{};
    addr.sun_family = AF_UNIX;
    // A path that does not fit with its closing zero is refused, since a cut one would name
    // another socket.
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Whether the other end of a connection runs as this user.
bool Same_User(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
}

void Listen() {
    sockaddr_un addr;
    if (!Socket_Address(g_socket_path, addr)) return;
    // Non-blocking, so that accept4 in Instance_Take_Path returns at once when nobody has
    // connected.
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    // Holding the lock, any socket left here is a dead copy's.
    unlink(g_socket_path.c_str());
    // bind creates the socket file, and this mask leaves it open to its owner alone.
    mode_t old = umask(077);
    bool ok = bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 && listen(fd, 8) == 0;
    umask(old);
    if (!ok) {
        close(fd);
        return;
    }
    g_listen_fd = fd;
}

bool Hand_Over(const std::string &path) {
    sockaddr_un addr;
    if (!Socket_Address(g_socket_path, addr)) return false;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    std::string message = path + "\n";
    bool ok = connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 && Same_User(fd);
    // send may take only part of the message; MSG_NOSIGNAL turns a closed peer into an error
    // instead of a SIGPIPE.
    for (size_t at = 0; ok && at < message.size();) {
        ssize_t n = send(fd, message.data() + at, message.size() - at, MSG_NOSIGNAL);
        ok = n > 0;
        at += ok ? size_t(n) : 0;
    }
    close(fd);
    return ok;
}

// One line of at most MAX_HANDED_PATH bytes from a connection; false for anything else.
bool Read_Path(int fd, std::string &path) {
    std::string text;
    char buf[512];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, READ_TIMEOUT_MS) <= 0) return false;
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return false;
        text.append(buf, size_t(n));
        size_t end = text.find('\n');
        if (end != std::string::npos) {
            path = text.substr(0, end);
            return !path.empty() && path.size() <= MAX_HANDED_PATH &&
                   path.find('\0') == std::string::npos;
        }
        // 4096 bytes without a newline may still be a longest path; one more cannot.
        if (text.size() > MAX_HANDED_PATH) return false;
    }
}

// The running copy may have another working directory: "a.doc" given in /home goes over as
// /home/a.doc.
std::string Absolute(const char *path) {
    if (path[0] == '/') return path;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return path;
    return std::string(cwd) + "/" + path;
}

} // namespace

a_instance_claim Instance_Claim(const char *document) {
    std::string stem = Runtime_Stem();
    g_socket_path = stem + ".sock";
    int fd = open((stem + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    struct stat st {};
    // A lock that cannot be had, or one another user planted, does not keep the program from
    // running.
    if (fd < 0 || fstat(fd, &st) != 0 || st.st_uid != getuid()) {
        if (fd >= 0) close(fd);
        return INSTANCE_FIRST;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        g_lock_fd = fd;
        Listen();
        return INSTANCE_FIRST;
    }
    close(fd);
    if (document && document[0] && Hand_Over(Absolute(document))) return INSTANCE_HANDED;
    return INSTANCE_RUNNING;
}

// A refused connection is closed and the next one tried; path counts only when the result is true.
bool Instance_Take_Path(std::string &path) {
    if (g_listen_fd < 0) return false;
    for (;;) {
        int fd = accept4(g_listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return false;
        bool ok = Same_User(fd) && Read_Path(fd, path);
        close(fd);
        if (ok) return true;
    }
}

// The socket goes before the lock: once the lock is free, a new first copy may have bound its own
// socket under the same name.
void Instance_Release() {
    if (g_listen_fd >= 0) {
        close(g_listen_fd);
        unlink(g_socket_path.c_str());
        g_listen_fd = -1;
    }
    if (g_lock_fd >= 0) close(g_lock_fd);
    g_lock_fd = -1;
}

} // namespace morvel
