// The variable-width LZW coder of GIF image data: codes of 3 to 12 bits, a clear code and an
// end code above the roots.
#pragma once

#include <cstddef>
#include <cstdint>

namespace morvel {

enum a_lzw_err : int16_t {
    LZW_OK = 0,
    LZW_ENDED = -2,    // the codes ran out before the end code
    LZW_DAMAGED = -3,  // no clear code first, a code beyond the table, or a bad root width
    LZW_TOO_MANY = -4, // more pixels than the output takes
};

// Where Expand takes its codes from.
struct a_lzw_code_source {
    // The next code of width bits, or -1 when there are no more.
    virtual int32_t Get_Code(uint16_t width) = 0;

protected:
    ~a_lzw_code_source() = default;
};

// Where Expand puts its pixels.
struct a_lzw_pixel_sink {
    // Takes n pixels; false when no more fit.
    virtual bool Put_Pixels(const uint8_t *pixels, size_t n) = 0;

protected:
    ~a_lzw_pixel_sink() = default;
};

// Where Compress takes its pixels from.
struct a_lzw_pixel_source {
    // Sets pixels to the next run of them and returns its length; 0 at the end.
    virtual size_t Get_Pixels(const uint8_t *&pixels) = 0;

protected:
    ~a_lzw_pixel_source() = default;
};

// Where Compress puts its codes.
struct a_lzw_code_sink {
    virtual void Put_Code(uint16_t code, uint16_t width) = 0;

protected:
    ~a_lzw_code_sink() = default;
};

// Decodes a stream of roots of codesize bits (1 to 8) into pixels, up to its end code. A full
// table is kept until the stream clears it.
int16_t Expand(uint8_t codesize, a_lzw_code_source &input, a_lzw_pixel_sink &output);
// Encodes pixels with 8-bit roots: clear code 256, end code 257, widths 9 to 12; a full table
// is cleared.
void Compress(a_lzw_pixel_source &input, a_lzw_code_sink &output);

} // namespace morvel
