// IFF pictures: reading interleaved "ILBM" forms of 1 to 8 planes and chunky "PBM " forms with
// their colour-cycling ranges, and writing 8-bit "PBM " forms.
#pragma once

#include "files/ByteStream.h"
#include "files/PictureScan.h"
#include "files/SysIO.h"

namespace morvel {

enum a_ilbm_err : int16_t {
    ILBM_OK = 0,
    ILBM_ERR_OPEN = 1,
    ILBM_ERR_FORM = 2,      // the FORM header is cut short
    ILBM_ERR_FORM_TYPE = 3, // neither "ILBM" nor "PBM "
    ILBM_ERR_CHUNK = 4,     // a chunk header cut short, or a chunk longer than its form
    ILBM_ERR_PLANES = 6,    // no plane or more than 8
    ILBM_ERR_BODY = 7,      // no BODY, or one cut short or not expanding to whole rows
    ILBM_ERR_BMHD = 8,      // the BMHD is cut short, missing before the BODY, or its size unusable
    ILBM_ERR_CMAP = 9,      // no CMAP, or one of more than 256 colours
    ILBM_ERR_CRNG = 10,     // a CRNG that is not 8 bytes, more than 30, or running backwards
};

enum a_masking : uint8_t { MASK_NONE = 0, MASK_HASMASK = 1, MASK_HASTRANS = 2, MASK_LASSO = 3 };
enum a_compression : uint8_t { COMP_NONE = 0, COMP_RUN = 1 };

constexpr int16_t MAX_ILBM_WIDTH = 3072;

// Reads the IFF picture at path; format := FMT_ILBM whatever the result.
int16_t Scan_ILBM(const FSSpec &path, a_picture_scan_rec &scan, a_file_format &format);
// The same from src; each CRNG chunk becomes one of scan.cycles, in file order. On an error the
// picture is freed.
int16_t Scan_ILBM_2(a_byte_source &src, a_picture_scan_rec &scan);

// Writes pix (8-bit) with colors and the ranges cycles[1] to cycles[30] whose rate is not 0 as a
// "PBM " form replacing path only once it is whole. ncycles and format are not used. The old
// file stays as it was on any failure.
int16_t Write_ILBM(a_file_format format, const FSSpec &path, const a_8_to_32_mapping colors,
                   int16_t ncycles, const a_pixt_cycle cycles[MAX_SCAN_CYCLES + 1],
                   const PixMap &pix);
// Writes the form to sink; a map that is not 8-bit is an internal error.
int16_t Write_ILBM_2(a_byte_sink &sink, const a_8_to_32_mapping colors,
                     const a_pixt_cycle cycles[MAX_SCAN_CYCLES + 1], const PixMap &pix);

} // namespace morvel
