// BMP pictures: reading 1-, 4-, 8- and 24-bit bitmaps (uncompressed, RLE8, RLE4) from a file or
// from memory, and writing 8-bit uncompressed bitmaps.
#pragma once

#include "files/ByteStream.h"
#include "files/PictureScan.h"
#include "files/SysIO.h"

#include <span>

namespace morvel {

enum a_bmp_err : int16_t {
    BMP_OK = 0,
    BMP_ERR_OPEN = -1,
    BMP_ERR_HEADER = 2,      // the headers are cut short
    BMP_ERR_SIGNATURE = 3,   // no "BM"
    BMP_ERR_INFO_SIZE = 4,   // the information header is not 40 bytes
    BMP_ERR_CTABLE = 7,      // the colour table is cut short or has more than 256 entries
    BMP_ERR_COMPRESSION = 9, // neither none, RLE8 nor RLE4
    BMP_ERR_ROW = -41,       // the pixel rows are cut short
    BMP_ERR_DEPTH = -49,     // not 1, 4, 8 or 24 bits a pixel
    BMP_ERR_SIZE = -50,      // a width or height the picture cannot have
    BMP_ERR_RLE = -51,       // compressed data leaves the picture or ends before its end record
};

// Headers and 256-colour table of the bitmaps written here: where their pixels start.
constexpr uint32_t BMP_HEADER_BYTES = 1078;

// Reads the bitmap file at path; format := FMT_BMP whatever the result.
int16_t Scan_BMP(const FSSpec &path, a_picture_scan_rec &scan, a_file_format &format);
// Reads a bitmap from src: with isfile, the file header comes first; without it (a bitmap in
// memory) reading starts at the information header and the pixels follow the colour table.
// 24-bit pixels are mapped onto the main palette and take its colours. On an error the picture
// is freed.
int16_t Scan_BMP_2(bool isfile, a_byte_source &src, a_picture_scan_rec &scan);

// Writes pix (8-bit) with colors as an uncompressed bitmap file replacing path only once it is
// whole; trailer (the document's print settings) is stored after the bitmap, beyond its stated
// size. FILE_FAILED when the file cannot be made or written; the old file then stays as it was.
// format is accepted for the writers' common form and not used.
int16_t Write_BMP(a_file_format format, const FSSpec &path, const a_8_to_32_mapping colors,
                  const PixMap &pix, std::span<const uint8_t> trailer = {});
// Writes the bitmap to sink. A map that is not 8-bit or whose rows are not the bitmap's rows is
// an internal error.
int16_t Write_BMP_2(a_byte_sink &sink, const a_8_to_32_mapping colors, const PixMap &pix);

} // namespace morvel
