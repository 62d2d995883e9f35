// The file layer: file specifications, the file formats and byte-stream files on POSIX paths.
#pragma once

#include <cstdint>

namespace morvel {

// A file named by its whole path; vRefNum and parID are always 0 on this host.
struct FSSpec {
    int16_t vRefNum = 0;
    int32_t parID = 0;
    char name[256] = {};
};

// The specification of the file at path; a path longer than 255 bytes is cut.
FSSpec Make_FSSpec(const char *path);

// Formats of documents and pictures. Values are stored in preferences and never change.
enum a_file_format : int16_t {
    FMT_HISTORY = 0,
    FMT_PICT = 1,
    FMT_BMP = 2,
    FMT_ILBM = 3,
    FMT_GIF_INT = 4,
    FMT_GIF = 5,
    FMT_MAC_POSTCARD = 6,
    FMT_WIN_POSTCARD = 7,
    FMT_BMP2 = 8,
    FMT_LABLO = 9,
    FMT_TEXT = 10,
};

// The host's file handle; NULL_FD when there is none.
using a_file_handle = intptr_t;
constexpr a_file_handle NULL_FD = -1;

enum a_file_perm : uint8_t { FILE_READ = 1, FILE_WRITE = 2, FILE_READ_WRITE = 3 };

// File status codes.
constexpr int16_t FILE_OK = 0;
constexpr int16_t FILE_FAILED = -1;
constexpr int16_t FILE_EOF = -255;

inline bool Is_Null_Fd(a_file_handle fd) {
    return fd == NULL_FD;
}
// Opens an existing file; NULL_FD on failure.
a_file_handle File_Open(const FSSpec &path, a_file_perm perm);
// Closes the file; a failing close is an internal error.
void File_Close(a_file_handle fd);
// Reads up to nbytes; nbytes := the count read (0 on failure or at the end). FILE_OK, FILE_EOF
// when nothing at all was read, FILE_FAILED when the host read failed. nbytes 0 reads nothing.
int16_t File_Read2(a_file_handle fd, void *buf, int32_t &nbytes);
// The file's length; the position does not move.
uint32_t File_GetEOF(a_file_handle fd);
// Moves the position to pos bytes from the start; FILE_OK or FILE_FAILED.
int16_t File_SetPos(a_file_handle fd, uint32_t pos);

} // namespace morvel
