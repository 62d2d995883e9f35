/*
 * Maps the file calls onto POSIX descriptors and works out file types and names from the path text
 * alone. Host errors come back as small status codes, not as errno. Reads and writes share the
 * descriptor's one position, so a caller moves it with File_SetPos before working elsewhere in the
 * file. Paths live in 256-byte buffers, which leaves 255 bytes and a final zero.
 */
#include "files/SysIO.h"

#include "files/ByteStream.h"
#include "graphics/Fatal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace morvel {

// Indexed by a_file_format, so the order must follow that enum; each entry holds four characters
// and a zero.
const char FILE_SUFFIXES[NFILE_FORMATS][5] = {
    ".MVL", ".PIC", ".BMP", ".LBM", ".GIF", ".GIF", ".MAC", ".EXE", "", "", ".TXT",
};

FSSpec Make_FSSpec(const char *path) {
    FSSpec file;
    // Copies at most 255 bytes; the last byte keeps the zero from FSSpec's initialiser, so a cut
    // path is still terminated.
    std::strncpy(file.name, path, sizeof file.name - 1);
    return file;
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
    // An interrupted close is let pass and not retried, as the descriptor may already be released
    // and its number reused.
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
    // A short read still gives FILE_OK, so callers that need an exact amount must compare the
    // count, as Win_Replace_Res does.
    nbytes = got > 0 ? int32_t(got) : 0;
    if (got < 0) return FILE_FAILED;
    return got == 0 ? FILE_EOF : FILE_OK;
}

uint32_t File_GetEOF(a_file_handle fd) {
    struct stat st;
    // A failed query looks like an empty file, which Replace_All then rejects as too short.
    if (::fstat(int(fd), &st) != 0 || st.st_size < 0) return 0;
    return st.st_size > off_t(UINT32_MAX) ? UINT32_MAX : uint32_t(st.st_size);
}

int16_t File_SetPos(a_file_handle fd, uint32_t pos) {
    return ::lseek(int(fd), off_t(pos), SEEK_SET) == off_t(pos) ? FILE_OK : FILE_FAILED;
}

uint32_t File_GetPos(a_file_handle fd) {
    off_t pos = ::lseek(int(fd), 0, SEEK_CUR);
    return pos < 0 ? 0 : pos > off_t(UINT32_MAX) ? UINT32_MAX : uint32_t(pos);
}

int16_t File_Read(a_file_handle fd, void *buf, int32_t nbytes) {
    return File_Read2(fd, buf, nbytes);
}

int16_t File_Write(a_file_handle fd, const void *buf, int32_t nbytes) {
    const char *p = static_cast<const char *>(buf);
    // The host may accept fewer bytes than asked, so the loop goes on from where it stopped; a
    // result of 0 counts as failure, so it cannot spin.
    for (int32_t left = nbytes; left > 0;) {
        ssize_t put = ::write(int(fd), p, size_t(left));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return FILE_FAILED;
        p += put;
        left -= int32_t(put);
    }
    return FILE_OK;
}

int16_t File_Create(bool overwrite, const FSSpec &path, OSType, OSType) {
    // Without overwrite, O_EXCL makes the open fail if the path exists, so a file already there is
    // not touched.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (overwrite ? O_TRUNC : O_EXCL);
    int fd = ::open(path.name, flags, 0666);
    if (fd < 0) return FILE_FAILED;
    File_Close(fd);
    return FILE_OK;
}

int16_t File_Delete(const FSSpec &path) {
    return ::unlink(path.name) == 0 ? FILE_OK : FILE_FAILED;
}

int16_t Copy_File(const FSSpec &src, const FSSpec &dst) {
    a_file_source in(src);
    if (!in.Is_Open()) return FILE_FAILED;
    return Write_File_Safely(dst, [&](a_byte_sink &out) {
        uint8_t buf[1 << 16];
        // Copies in pieces of up to 65536 bytes: 100000 bytes go as 65536 and then 34464. The
        // first failed read or write ends the copy with FILE_FAILED.
        while (uint64_t left = in.Remaining()) {
            size_t n = left < sizeof buf ? size_t(left) : sizeof buf;
            if (!in.Read(buf, n) || !out.Write(buf, n)) return FILE_FAILED;
        }
        return out.Flush() ? FILE_OK : FILE_FAILED;
    });
}

namespace {

constexpr OSType UNKNOWN_TYPE = Make_OSType("????");

struct a_suffix_type {
    const char *suffix;
    OSType type;
};
const a_suffix_type SUFFIX_TYPES[] = {
    {".BMP", Make_OSType("BMP ")},
    {".LBM", Make_OSType("ILBM")},
    {".GIF", Make_OSType("GIFf")},
    {".MVL", Make_OSType("HIST")},
};

// The index just past the folders of a path: where its file name starts.
size_t Name_Start(const char *path, size_t len) {
    while (len > 0 && path[len - 1] != '/') --len;
    return len;
}

} // namespace

bool File_GetInfo(const FSSpec &file, OSType &creator, OSType &type, uint16_t &flags) {
    creator = type = UNKNOWN_TYPE;
    flags = 0;
    size_t len = ::strnlen(file.name, sizeof file.name);
    // Four bytes or fewer would be nothing but a suffix, so such a path keeps the unknown type.
    if (len <= 4) return true;
    char suffix[5] = {};
    for (int i = 0; i < 4; ++i)
        suffix[i] = char(std::toupper(static_cast<unsigned char>(file.name[len - 4 + i])));
    for (const a_suffix_type &s : SUFFIX_TYPES)
        if (!std::strcmp(suffix, s.suffix)) type = s.type;
    return true;
}

bool File_Type(const FSSpec &file, OSType &type) {
    OSType creator;
    uint16_t flags;
    return File_GetInfo(file, creator, type, flags);
}

void Path_To_Name(const FSSpec &path, char name[256]) {
    // Stopping at 255 leaves room for the closing zero in name even when the path has no folder.
    size_t len = ::strnlen(path.name, sizeof path.name - 1);
    size_t start = Name_Start(path.name, len);
    std::memcpy(name, path.name + start, len - start);
    name[len - start] = 0;
}

FSSpec Name_To_Path(int16_t, const char *name) {
    return Make_FSSpec(name);
}

void ForceSuffix(char name[256], const char *suffix) {
    size_t len = ::strnlen(name, 255);
    size_t start = Name_Start(name, len);
    // The search stops where the file name starts, so a dot in a folder is not taken for a suffix:
    // "pics.old/cat.bmp" with ".GIF" becomes "pics.old/cat.GIF", and "pics.old/cat" gives the
    // same.
    for (size_t k = len; k > start; --k)
        if (name[k - 1] == '.') {
            len = k - 1;
            break;
        }
    size_t slen = std::strlen(suffix);
    if (len + slen > 255) {
        // With a four-byte suffix the cut falls at 251, so that 251 + 4 and the final zero fill
        // the 256 bytes exactly.
        len = 255 - slen;
        // Whole characters only: back over the continuation bytes of a cut one.
        while (len > start && (static_cast<unsigned char>(name[len]) & 0xC0) == 0x80) --len;
    }
    std::memcpy(name + len, suffix, slen + 1);
}

void ForceSuffixF(char name[256], a_file_format format) {
    // The format indexes FILE_SUFFIXES, so a value outside the table is stopped before the lookup.
    if (format < 0 || format >= NFILE_FORMATS) Internal_Error();
    ForceSuffix(name, FILE_SUFFIXES[format]);
}

void Enumerate_Local_Files(OSType, OSType ftype, const FSSpec &inpath,
                           const std::function<void(const FSSpec &file)> &fileproc) {
    DIR *dir = ::opendir(inpath.name);
    if (!dir) return;
    // The type's characters are packed from the high byte down, so "BMP " yields B, M and P; its
    // fourth character plays no part.
    const char want[3] = {char(ftype >> 24), char(ftype >> 16), char(ftype >> 8)};
    std::string folder = inpath.name;
    if (folder.empty() || folder.back() != '/') folder += '/';
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (!std::strcmp(name, ".") || !std::strcmp(name, "..")) continue;
        if (want[0] != '?') {
            // Searching from the second character keeps a name such as ".BMP" from counting as a
            // suffix. The last dot decides, and only three characters after it are compared, so
            // "a.b.BMPX" matches "BMP " too.
            const char *dot = std::strrchr(name + 1, '.');
            if (!dot || std::strncmp(dot + 1, want, 3) != 0) continue;
        }
        fileproc(Make_FSSpec((folder + name).c_str()));
    }
    ::closedir(dir);
}

} // namespace morvel
