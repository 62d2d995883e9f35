// GIF pictures: reading the first image of a GIF87a or GIF89a file, writing one image with the
// whole 256-colour palette, plain or interlaced.
#pragma once

#include "files/ByteStream.h"
#include "files/PictureScan.h"
#include "files/SysIO.h"

namespace morvel {

enum a_gif_err : int16_t {
    GIF_OK = 0,
    GIF_ERR_OPEN = -1,
    GIF_ERR_SIGNATURE = -2, // not one byte of "GIF87a" in place
    GIF_ERR_BLOCK = -22,    // neither an extension nor an image where a block starts
    GIF_ERR_ENDED = -23,    // the file ends early
    GIF_ERR_SIZE = -24,     // an image position or size the picture cannot have
    GIF_ERR_CODES = -25,    // damaged image data, or too few or too many pixels
    // Writer codes: the part being written when a write failed.
    GIF_ERR_WRITE_HEADER = -1,
    GIF_ERR_WRITE_CTABLE = -2,
    GIF_ERR_WRITE_SEPARATOR = -3,
    GIF_ERR_WRITE_DESCRIPTOR = -4,
    GIF_ERR_WRITE_CODESIZE = -5,
    GIF_ERR_WRITE_DATA = -6,
};

// Reads the first image of the file at path. The picture keeps the image's position as its
// bounds, and its colours: the local table when there is one, else the global one; entries
// beyond the table are black. format := FMT_GIF_INT for an interlaced image, else FMT_GIF.
int16_t Scan_GIF(const FSSpec &path, a_picture_scan_rec &scan, a_file_format &format);
// The same from src. On an error the picture is freed and format is unchanged.
int16_t Scan_GIF_2(a_byte_source &src, a_picture_scan_rec &scan, a_file_format &format);

// Writes pix (8-bit) with colors as a GIF87a file replacing path only once it is whole;
// interlaced when format is FMT_GIF_INT. The old file stays as it was on any failure.
int16_t Write_GIF(a_file_format format, const FSSpec &path, const a_8_to_32_mapping colors,
                  const PixMap &pix);
// Writes the GIF to sink; a map that is not 8-bit is an internal error.
int16_t Write_GIF_2(a_byte_sink &sink, a_file_format format, const a_8_to_32_mapping colors,
                    const PixMap &pix);

} // namespace morvel
