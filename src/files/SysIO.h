// The file layer: file specifications, the file formats and byte-stream files on POSIX paths.
#pragma once

#include "resources/ResContainer.h"

#include <cstdint>
#include <functional>

namespace morvel {

// A file named by its whole path; vRefNum and parID are always 0 on this host.
struct FSSpec {
    int16_t vRefNum = 0;
    int32_t parID = 0;
    char name[256] = {};
};

// The file at path; a path longer than 255 bytes is cut.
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

constexpr int NFILE_FORMATS = 11;
// The suffix of each format, dot included; empty for formats no file is named after.
extern const char FILE_SUFFIXES[NFILE_FORMATS][5];

// A set of formats: bit n for value n.
using a_format_set = uint16_t;
constexpr a_format_set Format_Bit(a_file_format f) {
    return a_format_set(1u << f);
}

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
// The position from the start of the file.
uint32_t File_GetPos(a_file_handle fd);
// As File_Read2 without the count: FILE_OK also when fewer bytes than asked were read.
int16_t File_Read(a_file_handle fd, void *buf, int32_t nbytes);
// FILE_OK when all nbytes were written, else FILE_FAILED.
int16_t File_Write(a_file_handle fd, const void *buf, int32_t nbytes);
// Creates an empty file (replacing an existing one only with overwrite); creator and filetype
// are not kept on this host. FILE_OK or FILE_FAILED.
int16_t File_Create(bool overwrite, const FSSpec &path, OSType creator, OSType filetype);
int16_t File_Delete(const FSSpec &path);
// Copies src over dst (replaced only once the copy is whole); FILE_OK or FILE_FAILED.
int16_t Copy_File(const FSSpec &src, const FSSpec &dst);

// The type of a file by its name's suffix alone (".BMP" "BMP ", ".LBM" "ILBM", ".GIF" "GIFf",
// ".MVL" "HIST", in any case; "????" otherwise); creator "????", no flags. Always true.
bool File_GetInfo(const FSSpec &file, OSType &creator, OSType &type, uint16_t &flags);
// File_GetInfo's type alone, in the form the document readers take.
bool File_Type(const FSSpec &file, OSType &type);

// The file name: the characters after the path's last '/'.
void Path_To_Name(const FSSpec &path, char name[256]);
// The file called name; vol is meaningless on this host and ignored.
FSSpec Name_To_Path(int16_t vol, const char *name);

// Cuts the file name (not its folders) at its last '.', if it has one, and appends suffix. The
// name is shortened rather than the suffix cut when the whole would not fit.
void ForceSuffix(char name[256], const char *suffix);
// ForceSuffix with the format's suffix.
void ForceSuffixF(char name[256], a_file_format format);

// Calls fileproc with the full path of each entry of the folder (folders included) that matches
// ftype: every entry when ftype starts with '?', else those whose name has a '.' after its first
// character followed by ftype's first three characters, case kept. Host listing order.
void Enumerate_Local_Files(OSType creator, OSType ftype, const FSSpec &inpath,
                           const std::function<void(const FSSpec &file)> &fileproc);

// ---- The open and save screens -----------------------------------------------------------

// The folder both screens show: the child's paintings folder, or the folder of the document the
// program was started with.
extern char boot_directory[256];
// True until the open screen has been shown.
extern bool g_first_get;
// At start-up: boot_directory := the paintings folder, g_first_get := true. The screens make
// the folder they show when it is missing.
void SysIO_Init();

// The save screen's choice of format: in, the format to preselect; out, the one chosen.
struct a_put_hook_rec {
    a_file_format format = FMT_BMP;
    a_format_set formats_enabled = 0;
    int16_t popup_ix = 0; // not used on this host
};

// The open screen: the paintings of boot_directory as large thumbnails. True, with path the
// file chosen, when one was; false (path empty) when the child cancelled.
bool Ask_Get_Path(FSSpec &path, const char *prompt);
// The save screen: a name field starting with defname, and the choice among the enabled
// formats, data.format preselected (a format that is not enabled is an internal error unless
// one comes before it). True when the child confirmed: path := boot_directory + the name with
// the chosen format's suffix forced, data.format := the format chosen. Replacing a file that
// is there is asked first.
bool Ask_Put_Path(FSSpec &path, a_put_hook_rec &data, const char *defname, const char *prompt);

} // namespace morvel
