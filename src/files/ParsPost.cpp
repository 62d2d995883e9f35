/*
 * Makes a postcard by copying the companion program to a temporary file beside the target,
 * changing that copy, and renaming it over the target once the steps before have succeeded.
 * Write_Postcard_From handles the copy, the progress calls and the clean-up, while Replace_All
 * works on the open handle in a fixed order: ranges, palette, picture. The two small records may
 * go over their old data, but the picture is appended and its entry then pointed at it. Entries
 * count in units of 16 bytes, so appended data has to start on such a boundary. The ranges come
 * from the shared g_video, not from the arguments.
 */
#include "files/ParsPost.h"

#include "files/ByteStream.h"
#include "files/KivoForm.h"
#include "files/PictureScan.h"
#include "files/SysVol.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "resources/SysMem.h"
#include "resources/SysPixt.h"
#include "resources/TextUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace morvel {

namespace {

constexpr int16_t HOST_NAMES = 601, COMPANION_ITEM = 5;
// Two of these equal FILE_FAILED, so by its code a caller can single out only the failed open, -2.
constexpr int16_t COPY_FAILED = -1, OPEN_FAILED = -2, COMPRESS_FAILED = -1;
constexpr uint32_t UNIT = 16;
// 16-bit counts of 16-byte units reach this far.
constexpr uint32_t UNIT_LIMIT = 0xFFFF * UNIT;
constexpr uint8_t PIXT_CONFORMED_LZW = 0x18;
constexpr size_t PIXT_HEADER = 16, PALETTE_BYTES = 4 + 256 * 4;

FSSpec Companion_Path() {
    FSSpec folder, path;
    Get_Application_Path(folder);
    char name[256];
    GetIndString(name, sizeof name, HOST_NAMES, COMPANION_ITEM);
    Concat_Path(folder, name, path);
    return path;
}

void Progress(int16_t done, int16_t total) {
    if (g_progproc) g_progproc(done, total);
}

// Writes n bytes at pos.
int16_t Write_At(a_file_handle fd, uint32_t pos, const void *data, uint32_t n) {
    int16_t err = File_SetPos(fd, pos);
    return err != FILE_OK ? err : File_Write(fd, data, int32_t(n));
}

// Rounds the length up to whole units, so 100 bytes are recorded as 7 units. A position off a unit
// boundary or past 1048560, or a length of more units than 16 bits hold, is refused before the
// write, which leaves the old entry in place.
int16_t Write_Entry(a_file_handle fd, uint32_t entry, uint32_t pos, uint32_t length) {
    uint32_t units = (length + UNIT - 1) / UNIT;
    if (pos % UNIT != 0 || pos > UNIT_LIMIT || units > 0xFFFF) return FILE_FAILED;
    uint8_t e[4];
    Put_LE16(e, uint16_t(pos / UNIT));
    Put_LE16(e + 2, uint16_t(units));
    return Write_At(fd, entry, e, sizeof e);
}

// Pads, appends data and pads again; pos := where it went.
int16_t Append_Padded(a_file_handle fd, const uint8_t *data, uint32_t length, uint32_t &pos) {
    int16_t err = Win_File_Pad(fd, pos);
    if (err == FILE_OK) err = Write_At(fd, pos, data, length);
    uint32_t end = 0;
    // Write_Entry rounds the length up, so the last unit has to exist in full; without this
    // padding the entry could reach past the end of the file.
    if (err == FILE_OK) err = Win_File_Pad(fd, end);
    return err;
}

// The palette record: flag 0x300, 256 colours, then the colours as r, g, b, a.
std::vector<uint8_t> Palette_Record(const a_pixel32 *colors) {
    // The record takes 4 + 256 * 4 = 1028 bytes, and colors must point to 256 entries because the
    // loop reads them all.
    std::vector<uint8_t> rec(PALETTE_BYTES);
    Put_LE16(rec.data(), 0x300);
    Put_LE16(rec.data() + 2, 256);
    for (size_t i = 0; i < 256; ++i) {
        uint8_t *p = rec.data() + 4 + 4 * i;
        p[0] = colors[i].r, p[1] = colors[i].g, p[2] = colors[i].b, p[3] = colors[i].a;
    }
    return rec;
}

// Steps 4 to 6 of the export into the open copy; the first failing step's code.
int16_t Replace_All(a_file_handle fd, const a_pixel32 *colors, const PixMap &pix) {
    // A file too short to hold the three entries is not the companion program.
    if (File_GetEOF(fd) < POST_PALETTE_ENTRY + 4) return FILE_FAILED;
    // The ranges and the palette go first because Win_Replace_Res may append them; the picture's
    // position is taken only afterwards, from the length the file has by then.
    std::vector<uint8_t> cycl = Build_CYCL(true);
    int16_t err = Win_Replace_Res(fd, POST_CYCL_ENTRY, cycl.data(), uint32_t(cycl.size()));
    if (err != FILE_OK) return err;
    Progress(30, 100);
    std::vector<uint8_t> palette = Palette_Record(colors);
    err = Win_Replace_Res(fd, POST_PALETTE_ENTRY, palette.data(), uint32_t(palette.size()));
    if (err != FILE_OK) return err;
    Progress(40, 100);
    uint32_t pos = 0, size = 0, end = 0;
    // The padded length is where Write_Win_PIXT, which writes at the file's end, will put the
    // picture. Nothing may be appended between the two calls, or the entry would point at the
    // wrong bytes.
    if ((err = Win_File_Pad(fd, pos)) != FILE_OK) return err;
    if ((err = Write_Win_PIXT(fd, pix, size)) != FILE_OK) return err;
    if ((err = Win_File_Pad(fd, end)) != FILE_OK) return err;
    return Win_Move_Res(fd, POST_PIXT_ENTRY, pos, size);
}

} // namespace

bool Is_Win_Postcard_Avail() {
    // Being able to open it for reading is the whole test; File_Open also turns down a folder of
    // that name.
    a_file_handle fd = File_Open(Companion_Path(), FILE_READ);
    if (Is_Null_Fd(fd)) return false;
    File_Close(fd);
    return true;
}

void Post_Init() {
    can_win_postcard = Is_Win_Postcard_Avail();
}

std::vector<uint8_t> Build_CYCL(bool intel) {
    // The two bytes of the count are reserved here and filled after the loop, since slots with id
    // 0 are skipped. Three ranges give 2 + 3 * 6 = 20 bytes, and none gives a lone zero count.
    std::vector<uint8_t> res(2);
    uint16_t n = 0;
    auto put16 = [&](uint8_t *p, uint16_t v) { intel ? Put_LE16(p, v) : Put_BE16(p, v); };
    for (int slot = 1; slot < CYC_SLOTS; ++slot) {
        const a_active_cycle &c = g_video.cyc_list[slot];
        if (c.id == 0) continue;
        // Bytes 4 and 5 start as zero and receive the rate in the chosen byte order.
        uint8_t r[6] = {c.cycle.palette_start, c.cycle.palette_stop, c.cycle.reverse, c.cycle.pad};
        put16(r + 4, c.cycle.rate);
        res.insert(res.end(), r, r + 6);
        ++n;
    }
    put16(res.data(), n);
    return res;
}

int16_t Win_File_Pad(a_file_handle fd, uint32_t &length) {
    static const uint8_t zeros[256] = {};
    length = File_GetEOF(fd);
    int16_t err = File_SetPos(fd, length);
    // A length of 35 leaves a remainder of 3, so 13 zeros bring it to 48; an aligned file gets no
    // bytes. The length is advanced even when the write fails, so callers must check the result
    // before using it.
    while (err == FILE_OK && length % UNIT != 0) {
        uint32_t n = std::min<uint32_t>(UNIT - length % UNIT, sizeof zeros);
        err = File_Write(fd, zeros, int32_t(n));
        length += n;
    }
    return err;
}

int16_t Win_Replace_Res(a_file_handle fd, uint32_t entry, const uint8_t *data, uint32_t length) {
    uint8_t e[4];
    int32_t got = sizeof e;
    // File_Read2 also returns FILE_OK for a short read, so the count is checked as well; otherwise
    // an entry cut off by the file's end would be decoded from unset bytes.
    if (File_SetPos(fd, entry) != FILE_OK || File_Read2(fd, e, got) != FILE_OK || got != 4)
        return FILE_FAILED;
    // An entry holding 512 and 3 means data at 8192 with room for 48 bytes: 48 new bytes go over
    // it, 49 are appended. Overwriting leaves the entry alone, so it keeps the old length and old
    // bytes remain behind shorter data.
    uint32_t old_pos = uint32_t(Get_LE16(e)) * UNIT, room = uint32_t(Get_LE16(e + 2)) * UNIT;
    // Old data that is not wholly inside the file is no place to write over.
    if (length <= room && old_pos + room <= File_GetEOF(fd))
        return Write_At(fd, old_pos, data, length);
    uint32_t pos = 0;
    int16_t err = Append_Padded(fd, data, length, pos);
    return err != FILE_OK ? err : Write_Entry(fd, entry, pos, length);
}

int16_t Win_Move_Res(a_file_handle fd, uint32_t entry, uint32_t pos, uint32_t length) {
    return Write_Entry(fd, entry, pos, length);
}

int16_t Write_Win_PIXT(a_file_handle fd, const PixMap &pix, uint32_t &size) {
    int16_t w = Rect_Width(pix.bounds), h = Rect_Height(pix.bounds);
    // Rows are rounded up to a multiple of 4: a width of 5 gives 8 bytes, whose last 3 stay zero
    // from the vector's initialisation.
    int16_t row_bytes = int16_t((w + 3) & ~3);
    uint8_t head[PIXT_HEADER] = {};
    Put_LE16(head, uint16_t(row_bytes));
    Put_LE16(head + 6, uint16_t(w));
    Put_LE16(head + 8, uint16_t(h));
    head[10] = PIXT_CONFORMED_LZW;
    head[11] = 8;
    // The rows bottom-up, as the painting holds them, each row_bytes long.
    std::vector<uint8_t> rows(size_t(row_bytes) * size_t(h));
    for (int16_t k = 0; k < h; ++k)
        std::memcpy(rows.data() + size_t(k) * size_t(row_bytes),
                    PixMap_Row(pix, int16_t(pix.bounds.bottom - 1 - k)), size_t(w));
    Handle packed = nullptr;
    if (Compress_LZW(rows.data(), uint32_t(rows.size()), packed) != 0 || !packed)
        return COMPRESS_FAILED;
    Progress(70, 100);
    uint32_t packed_size = uint32_t(Handle_GetSize(packed));
    int16_t err = File_SetPos(fd, File_GetEOF(fd));
    if (err == FILE_OK) err = File_Write(fd, head, sizeof head);
    if (err == FILE_OK) err = File_Write(fd, Handle_Lock(packed), int32_t(packed_size));
    // Freed whether or not the writes succeeded; its size was read earlier because the total below
    // still needs it.
    Dispose_Handle(packed);
    size = uint32_t(PIXT_HEADER) + packed_size;
    Progress(90, 100);
    return err;
}

int16_t Write_Postcard_From(const FSSpec &companion, const FSSpec &path, const a_pixel32 *colors,
                            const PixMap &pix) {
    Progress(PROGRESS_START, PROGRESS_START);
    // Made beside path and put in its place only when whole, so a failure keeps what was there.
    std::string part_name = std::string(path.name) + ".part";
    FSSpec part = Make_FSSpec(part_name.c_str());
    // Make_FSSpec cuts long names, so the copy could land on a different file. The full length is
    // checked before copying: 250 bytes plus 5 for the suffix fit, 251 do not.
    int16_t err = part_name.size() < sizeof part.name ? Copy_File(companion, part) : COPY_FAILED;
    if (err != FILE_OK) {
        err = COPY_FAILED;
    } else {
        Progress(20, 100);
        a_file_handle fd = File_Open(part, FILE_READ_WRITE);
        if (Is_Null_Fd(fd)) {
            err = OPEN_FAILED;
        } else {
            err = Replace_All(fd, colors, pix);
            File_Close(fd);
        }
        // The copy is closed by now, and a POSIX rename within one folder swaps it in as a single
        // step. If that or an earlier step fails, the copy is deleted.
        if (err == FILE_OK && std::rename(part.name, path.name) != 0) err = FILE_FAILED;
        if (err != FILE_OK) File_Delete(part);
    }
    // Reached after failures too, so the PROGRESS_START call is matched whatever happened.
    Progress(PROGRESS_END, PROGRESS_END);
    return err;
}

int16_t Write_Win_Postcard(a_file_format, const FSSpec &path, const a_pixel32 *colors,
                           const PixMap &pix) {
    return Write_Postcard_From(Companion_Path(), path, colors, pix);
}

} // namespace morvel
