// The postcard export: a copy of the companion postcard program in which three resources are
// replaced by the painting, its palette and its colour-cycling ranges, so that running the copy
// shows the picture. The companion's file keeps a 4-byte entry for each of the three (offset and
// length in units of 16 bytes from the start of the file) at fixed places; nothing else of it is
// read or changed.
#pragma once

#include "files/SysIO.h"
#include "graphics/Types.h"

#include <cstdint>
#include <vector>

namespace morvel {

// Where the companion program keeps the entries of the picture, the ranges and the palette.
constexpr uint32_t POST_PIXT_ENTRY = 0xDA, POST_CYCL_ENTRY = 0xEE, POST_PALETTE_ENTRY = 0x102;

// Whether the companion program ("Velimo.exe", item 5 of list 601, in the program's folder) can
// be read.
bool Is_Win_Postcard_Avail();
// At start-up: can_win_postcard := Is_Win_Postcard_Avail.
void Post_Init();

// The ranges cycling on the display as a CYCL resource: their count, then each range of 6 bytes,
// the 16-bit fields little-endian when intel; at most 30.
std::vector<uint8_t> Build_CYCL(bool intel);
// Pads the file with zero bytes to a multiple of 16; length := the new length. FILE_OK or the
// failing write's code.
int16_t Win_File_Pad(a_file_handle fd, uint32_t &length);
// Puts data in place of the resource whose entry is at entry: over the old data when that had
// room inside the file, else appended at a multiple of 16 with the entry rewritten. FILE_OK or
// the failing step's code; an entry outside the file, or data placed beyond what 16-bit units
// reach, is FILE_FAILED.
int16_t Win_Replace_Res(a_file_handle fd, uint32_t entry, const uint8_t *data, uint32_t length);
// Points the entry at length bytes already written at pos, a multiple of 16.
int16_t Win_Move_Res(a_file_handle fd, uint32_t entry, uint32_t pos, uint32_t length);
// Appends the painting as a conformed, LZW-compressed PIXT at the file's end; size := its length.
int16_t Write_Win_PIXT(a_file_handle fd, const PixMap &pix, uint32_t &size);

// Writes the postcard of pix with colors (256 entries) to path from the companion program in the
// program's folder: 0, else -1 when the copy (or the compression) fails, -2 when the copy cannot
// be opened, or the first failing write's code; a failed export leaves what was at path.
int16_t Write_Win_Postcard(a_file_format format, const FSSpec &path, const a_pixel32 *colors,
                           const PixMap &pix);
// The same from the companion program at companion.
int16_t Write_Postcard_From(const FSSpec &companion, const FSSpec &path, const a_pixel32 *colors,
                            const PixMap &pix);

} // namespace morvel
