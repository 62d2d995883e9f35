#include "files/ParsBMP.h"

#include "graphics/Fatal.h"
#include "graphics/SysPix.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace morvel {

namespace {

constexpr uint32_t FILE_HEADER_BYTES = 14;
constexpr uint32_t INFO_BYTES = 40;
constexpr uint32_t COMP_NONE = 0, COMP_RLE8 = 1, COMP_RLE4 = 2;

struct a_bmp_info {
    int32_t width = 0;
    int32_t height = 0;
    bool top_down = false; // rows stored from the top (negative height)
    uint16_t bits = 0;
    uint32_t compression = 0;
    uint32_t nclr = 0;     // colour entries stored
    uint32_t off_bits = 0; // where the pixels start in a file; 0 in memory
};

int16_t Read_Headers(bool isfile, a_byte_source &src, a_bmp_info &info) {
    uint8_t h[FILE_HEADER_BYTES + INFO_BYTES];
    uint8_t *bi = h + FILE_HEADER_BYTES;
    if (isfile ? !src.Read(h, sizeof h) : !src.Read(bi, INFO_BYTES)) return BMP_ERR_HEADER;
    if (isfile && (h[0] != 'B' || h[1] != 'M')) return BMP_ERR_SIGNATURE;
    if (Get_LE32(bi) != INFO_BYTES) return BMP_ERR_INFO_SIZE;
    info.off_bits = isfile ? Get_LE32(h + 10) : 0;
    int64_t width = int32_t(Get_LE32(bi + 4)), height = int32_t(Get_LE32(bi + 8));
    info.top_down = height < 0;
    if (height < 0) height = -height;
    info.bits = Get_LE16(bi + 14);
    info.compression = Get_LE32(bi + 16);
    uint32_t used = Get_LE32(bi + 32);
    if (info.bits != 1 && info.bits != 4 && info.bits != 8 && info.bits != 24) return BMP_ERR_DEPTH;
    info.nclr = used != 0 || info.bits == 24 ? used : 1u << info.bits;
    if (info.nclr > 256) return BMP_ERR_CTABLE;
    if (width <= 0 || width > MAX_PICTURE_WIDTH || height <= 0 || height > INT16_MAX)
        return BMP_ERR_SIZE;
    info.width = int32_t(width);
    info.height = int32_t(height);
    return BMP_OK;
}

// Entries are stored blue, green, red, reserved; entries the file does not give stay black.
// A 24-bit bitmap may store a table too; its pixels take the main palette's colours instead.
int16_t Read_Color_Table(a_byte_source &src, const a_bmp_info &info, a_picture_scan_rec &scan) {
    uint8_t table[4 * 256];
    if (!src.Read(table, 4 * info.nclr)) return BMP_ERR_CTABLE;
    if (info.bits == 24) {
        std::memcpy(scan.ctable, g_video.main_colors32, sizeof scan.ctable);
        return BMP_OK;
    }
    for (uint32_t i = 0; i < info.nclr; ++i)
        scan.ctable[i] = a_pixel32{table[4 * i + 2], table[4 * i + 1], table[4 * i], 0};
    return BMP_OK;
}

// Moves to the pixels when the file says they start further on. An offset that points back into
// the headers is taken to mean the pixels follow the table, as they do in memory.
bool Seek_Pixels(a_byte_source &src, const a_bmp_info &info) {
    uint64_t pos = src.Position();
    return info.off_bits <= pos || src.Skip(info.off_bits - pos);
}

uint8_t *Row_Of(const a_picture_scan_rec &scan, const a_bmp_info &info, int32_t stored_row) {
    int32_t y = info.top_down ? stored_row : info.height - 1 - stored_row;
    return PixMap_Row(scan.pixmap, int16_t(y));
}

void Unpack_Row(const uint8_t *in, uint8_t *out, const a_bmp_info &info, const uint8_t *inverse) {
    int32_t w = info.width;
    switch (info.bits) {
    case 1:
        for (int32_t x = 0; x < w; ++x) out[x] = (in[x >> 3] >> (7 - (x & 7))) & 1;
        break;
    case 4:
        for (int32_t x = 0; x < w; ++x) out[x] = x & 1 ? in[x >> 1] & 15 : in[x >> 1] >> 4;
        break;
    case 8:
        std::memcpy(out, in, size_t(w));
        break;
    default:
        Inverse_Map_BGR24(in, out, w, inverse);
        break;
    }
}

int16_t Read_Raw(a_byte_source &src, const a_bmp_info &info, a_picture_scan_rec &scan) {
    const uint8_t *inverse = nullptr;
    if (info.bits == 24 && !(inverse = Get_Inverse_Table())) return BMP_ERR_ROW;
    size_t rowlen = (size_t(info.width) * info.bits + 31) / 32 * 4;
    std::vector<uint8_t> row(rowlen);
    for (int32_t r = 0; r < info.height; ++r) {
        if (!src.Read(row.data(), rowlen)) return BMP_ERR_ROW;
        Unpack_Row(row.data(), Row_Of(scan, info, r), info, inverse);
        g_progproc(int16_t(r + 1), int16_t(info.height));
    }
    return BMP_OK;
}

// Literal pixel i: a byte each with RLE8; with RLE4 the nibbles of the bytes, high first.
inline uint8_t Rle_Pixel(const uint8_t *bytes, int32_t i, bool nibbles) {
    if (!nibbles) return bytes[i];
    uint8_t b = bytes[i >> 1];
    return i & 1 ? b & 15 : b >> 4;
}

// Records of two bytes: (n > 0, v) a run of n pixels; (0, 0) end of line; (0, 1) end of bitmap;
// (0, 2, dx, dy) a move; (0, n >= 3) n literal pixels padded to a whole number of records.
// Pixels outside the picture are dropped (writers encode the row padding too), but the data
// must reach its end record.
int16_t Read_RLE(a_byte_source &src, const a_bmp_info &info, a_picture_scan_rec &scan,
                 bool nibbles) {
    int32_t x = 0, y = 0; // kept within the picture's width and height
    uint8_t lit[256];
    auto row_at = [&]() { return y < info.height ? Row_Of(scan, info, y) : nullptr; };
    auto advance = [&](int32_t dx, int32_t dy) {
        x = std::min(x + dx, info.width);
        y = std::min(y + dy, info.height);
    };
    for (;;) {
        uint8_t n, v;
        if (!src.Get_Byte(n) || !src.Get_Byte(v)) return BMP_ERR_RLE;
        if (n > 0) {
            uint8_t even = nibbles ? v >> 4 : v, odd = nibbles ? v & 15 : v;
            if (uint8_t *row = row_at())
                for (int32_t i = 0; i < n && x + i < info.width; ++i)
                    row[x + i] = i & 1 ? odd : even;
            advance(n, 0);
        } else if (v == 0) {
            x = 0;
            advance(0, 1);
        } else if (v == 1) {
            return BMP_OK;
        } else if (v == 2) {
            uint8_t dx, dy;
            if (!src.Get_Byte(dx) || !src.Get_Byte(dy)) return BMP_ERR_RLE;
            advance(dx, dy);
        } else {
            size_t bytes = nibbles ? (v + 1u) / 2 : v;
            if (!src.Read(lit, bytes + (bytes & 1))) return BMP_ERR_RLE;
            if (uint8_t *row = row_at())
                for (int32_t i = 0; i < v && x + i < info.width; ++i)
                    row[x + i] = Rle_Pixel(lit, i, nibbles);
            advance(v, 0);
        }
    }
}

int16_t Read_Pixels(a_byte_source &src, const a_bmp_info &info, a_picture_scan_rec &scan) {
    if (!Seek_Pixels(src, info)) return BMP_ERR_ROW;
    // Uncompressed rows must all be there before the picture is made.
    size_t rowlen = (size_t(info.width) * info.bits + 31) / 32 * 4;
    if (info.compression == COMP_NONE && src.Remaining() < uint64_t(rowlen) * info.height)
        return BMP_ERR_ROW;
    if (!Scan_New_PixMap(scan, Rect{0, 0, int16_t(info.width), int16_t(info.height)}))
        return BMP_ERR_SIZE;
    g_progproc(PROGRESS_START, PROGRESS_START);
    int16_t err = info.compression == COMP_NONE
                      ? Read_Raw(src, info, scan)
                      : Read_RLE(src, info, scan, info.compression == COMP_RLE4);
    g_progproc(PROGRESS_END, PROGRESS_END);
    return err;
}

int16_t Read_Bitmap(bool isfile, a_byte_source &src, a_picture_scan_rec &scan) {
    a_bmp_info info;
    int16_t err = Read_Headers(isfile, src, info);
    if (err == BMP_OK) err = Read_Color_Table(src, info, scan);
    if (err != BMP_OK) return err;
    if (info.compression != COMP_NONE && info.compression != COMP_RLE8 &&
        info.compression != COMP_RLE4)
        return BMP_ERR_COMPRESSION;
    return Read_Pixels(src, info, scan);
}

} // namespace

int16_t Scan_BMP_2(bool isfile, a_byte_source &src, a_picture_scan_rec &scan) {
    return Scan_Picture(scan, [&] { return Read_Bitmap(isfile, src, scan); });
}

int16_t Scan_BMP(const FSSpec &path, a_picture_scan_rec &scan, a_file_format &format) {
    format = FMT_BMP;
    return Scan_Picture_File(path, scan, BMP_ERR_OPEN,
                             [&](a_byte_source &src) { return Scan_BMP_2(true, src, scan); });
}

int16_t Write_BMP_2(a_byte_sink &sink, const a_8_to_32_mapping colors, const PixMap &pix) {
    uint32_t w = uint32_t(Rect_Width(pix.bounds)), h = uint32_t(Rect_Height(pix.bounds));
    uint32_t rowlen = (w + 3) & ~3u;
    if (pix.pixelSize != 8 || uint32_t(pix.rowBytes & 0x3FFF) != rowlen || !pix.baseAddr)
        Internal_Error();
    uint32_t image = rowlen * h;
    uint8_t head[BMP_HEADER_BYTES] = {'B', 'M'};
    Put_LE32(head + 2, BMP_HEADER_BYTES + image);
    Put_LE32(head + 10, BMP_HEADER_BYTES);
    uint8_t *bi = head + FILE_HEADER_BYTES;
    Put_LE32(bi, INFO_BYTES);
    Put_LE32(bi + 4, w);
    Put_LE32(bi + 8, h);
    Put_LE16(bi + 12, 1);
    Put_LE16(bi + 14, uint16_t(pix.pixelSize));
    Put_LE32(bi + 20, image);
    Put_LE32(bi + 24, 2835);
    Put_LE32(bi + 28, 2835);
    uint8_t *table = bi + INFO_BYTES;
    for (int i = 0; i < 256; ++i) {
        table[4 * i] = colors[i].b;
        table[4 * i + 1] = colors[i].g;
        table[4 * i + 2] = colors[i].r;
    }
    // The map's rows are already the bitmap's: bottom row first, padded to 4 bytes.
    if (!sink.Write(head, sizeof head) || !sink.Write(pix.baseAddr, image) || !sink.Flush())
        return FILE_FAILED;
    return BMP_OK;
}

int16_t Write_BMP(a_file_format, const FSSpec &path, const a_8_to_32_mapping colors,
                  const PixMap &pix, std::span<const uint8_t> trailer) {
    return Write_File_Safely(path, [&](a_byte_sink &sink) {
        int16_t err = Write_BMP_2(sink, colors, pix);
        if (err == BMP_OK && !sink.Write(trailer.data(), trailer.size())) err = FILE_FAILED;
        return err;
    });
}

} // namespace morvel
