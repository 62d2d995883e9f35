#include "files/SysIO.h"

#include "graphics/Fatal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace morvel {

FSSpec Make_FSSpec(const char *path) {
    FSSpec spec;
    std::strncpy(spec.name, path, sizeof spec.name - 1);
    return spec;
}

a_file_handle File_Open(const FSSpec &path, a_file_perm perm) {
    int flags = perm == FILE_READ ? O_RDONLY : perm == FILE_WRITE ? O_WRONLY : O_RDWR;
    int fd;
    do {
        fd = ::open(path.name, flags | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return NULL_FD;
    struct stat st;
    // Folders open on this host; they are not files.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return NULL_FD;
    }
    return fd;
}

void File_Close(a_file_handle fd) {
    if (::close(int(fd)) != 0 && errno != EINTR) Internal_Error();
}

int16_t File_Read2(a_file_handle fd, void *buf, int32_t &nbytes) {
    if (nbytes <= 0) {
        nbytes = 0;
        return FILE_OK;
    }
    ssize_t got;
    do {
        got = ::read(int(fd), buf, size_t(nbytes));
    } while (got < 0 && errno == EINTR);
    nbytes = got > 0 ? int32_t(got) : 0;
    if (got < 0) return FILE_FAILED;
    return got == 0 ? FILE_EOF : FILE_OK;
}

uint32_t File_GetEOF(a_file_handle fd) {
    struct stat st;
    if (::fstat(int(fd), &st) != 0 || st.st_size < 0) return 0;
    return st.st_size > off_t(UINT32_MAX) ? UINT32_MAX : uint32_t(st.st_size);
}

int16_t File_SetPos(a_file_handle fd, uint32_t pos) {
    return ::lseek(int(fd), off_t(pos), SEEK_SET) == off_t(pos) ? FILE_OK : FILE_FAILED;
}

} // namespace morvel
