/*
 * Moves bytes in order between callers and a store, which is a file or memory. A source hands out
 * bytes from a window between two pointers and asks its subclass to refill it when it runs dry,
 * while a sink gathers small writes in a buffer and passes them on through Put. The file sink
 * writes to a temporary file beside the target, and Commit flushes, syncs, closes and renames it,
 * in that order. Until that rename the target is not written to.
 */
#include "files/ByteStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace morvel {

namespace {
constexpr size_t WINDOW = 65536;
} // namespace

bool a_byte_source::Read(void *dst, size_t n) {
    auto *out = static_cast<uint8_t *>(dst);
    // Checked before any copying, so a request longer than the store consumes nothing.
    if (n > Remaining()) return false;
    while (n > 0) {
        if (cur_ == end_ && !Refill()) return false;
        size_t take = std::min(n, size_t(end_ - cur_));
        std::memcpy(out, cur_, take);
        cur_ += take, out += take, n -= take;
    }
    return true;
}

bool a_byte_source::Skip(uint64_t n) {
    if (n > Remaining()) return false;
    // A skip inside the window only moves the pointer. A memory source's window is its whole
    // store, so it never gets as far as Seek.
    if (n <= uint64_t(end_ - cur_)) {
        cur_ += n;
        return true;
    }
    return Seek(Position() + n);
}

a_mem_source::a_mem_source(const void *data, size_t size) : a_byte_source(size) {
    cur_ = static_cast<const uint8_t *>(data);
    end_ = cur_ + size;
    end_pos_ = size;
}

a_file_source::a_file_source(const FSSpec &path)
    : a_byte_source(0), fd_(File_Open(path, FILE_READ)) {
    // The size stays 0 when the open fails, so Remaining is 0 and a read of one byte or more is
    // refused.
    if (Is_Open()) size_ = File_GetEOF(fd_);
}

a_file_source::~a_file_source() {
    if (Is_Open()) File_Close(fd_);
}

bool a_file_source::Refill() {
    if (!Is_Open()) return false;
    buf_.resize(WINDOW);
    // The window is empty here, so Remaining counts what lies beyond it: a file of 100000 bytes
    // gives 65536, then 34464.
    int32_t got = int32_t(std::min<uint64_t>(WINDOW, Remaining()));
    if (got == 0 || File_Read2(fd_, buf_.data(), got) != FILE_OK) return false;
    cur_ = buf_.data();
    end_ = cur_ + got;
    end_pos_ += uint64_t(got);
    return true;
}

bool a_file_source::Seek(uint64_t pos) {
    // With the window empty, Position equals end_pos_, and the next read refills from the new
    // place.
    cur_ = end_ = nullptr;
    end_pos_ = pos;
    return Is_Open() && File_SetPos(fd_, uint32_t(pos)) == FILE_OK;
}

a_byte_sink::a_byte_sink() : buf_(WINDOW) {}

bool a_byte_sink::Write(const void *src, size_t n) {
    const auto *in = static_cast<const uint8_t *>(src);
    if (n == 0) return !failed_;
    if (n >= buf_.size()) {
        // Large blocks go straight to the store.
        if (!Flush()) return false;
        failed_ = !Put(in, n);
        if (!failed_) stored_ += n;
        return !failed_;
    }
    // With 65000 bytes buffered, 536 are free, so a write of 1000 flushes first and then starts
    // the buffer afresh.
    if (n > buf_.size() - used_ && !Flush()) return false;
    std::memcpy(buf_.data() + used_, in, n);
    used_ += n;
    return !failed_;
}

bool a_byte_sink::Flush() {
    if (failed_) return false;
    if (used_ > 0) {
        failed_ = !Put(buf_.data(), used_);
        stored_ += used_;
        used_ = 0;
    }
    return !failed_;
}

bool a_mem_sink::Put(const uint8_t *p, size_t n) {
    bytes_.insert(bytes_.end(), p, p + n);
    return true;
}

namespace {

// The new file's name: hidden, beside the target, unique to this process.
std::string Temp_Name(const std::string &target, unsigned attempt) {
    size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // For "pics/a.bmp", process 42 and attempt 0 this gives "pics/.a.bmp.42-0.tmp". The base is
    // cut to 200 bytes to leave room for the additions within usual name limits.
    return folder + "." + base.substr(0, 200) + "." + std::to_string(::getpid()) + "-" +
           std::to_string(attempt) + ".tmp";
}

std::string Folder_Of(const std::string &target) {
    size_t slash = target.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : target.substr(0, slash);
}

// Makes the rename itself durable; a folder that cannot be synced leaves the file in place.
void Sync_Folder(const std::string &folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

a_file_sink::a_file_sink(const FSSpec &target) : target_(target.name) {
    if (target_.empty()) return;
    // Shared by all sinks of the process, so two open on one target try different names.
    static unsigned counter = 0;
    for (int tries = 0; tries < 100 && fd_ < 0; ++tries) {
        temp_ = Temp_Name(target_, counter++);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // O_EXCL refuses a name already taken, and only that failure is worth another name.
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        // Forgetting the name keeps Discard from removing a file this sink did not create.
        temp_.clear();
        return;
    }
    // The replacement keeps the permissions of the file it replaces.
    struct stat st;
    if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd_, st.st_mode & 07777);
}

a_file_sink::~a_file_sink() {
    Discard();
}

// Harmless to repeat: after a successful Commit both members are already reset, so the destructor
// removes nothing.
void a_file_sink::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool a_file_sink::Put(const uint8_t *p, size_t n) {
    while (n > 0) {
        if (fd_ < 0) return false;
        ssize_t done = ::write(fd_, p, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        // write may take fewer bytes than asked, so the loop goes on with the rest.
        p += done, n -= size_t(done);
    }
    return true;
}

int16_t a_file_sink::Commit() {
    bool ok = Is_Open() && Flush() && ::fsync(fd_) == 0;
    if (ok) {
        ok = ::close(fd_) == 0;
        // Reset even when close fails, so that Discard does not close the same number twice.
        fd_ = -1;
    }
    if (!ok || ::rename(temp_.c_str(), target_.c_str()) != 0) {
        Discard();
        return FILE_FAILED;
    }
    temp_.clear();
    Sync_Folder(Folder_Of(target_));
    return FILE_OK;
}

} // namespace morvel
