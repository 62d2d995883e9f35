// Device-independent bitmap headers that describe pixel maps to the display side.
#pragma once

#include "graphics/Types.h"

namespace morvel {

struct BITMAPINFOHEADER {
    uint32_t biSize = 0;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 0;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};

struct RGBQUAD {
    uint8_t rgbBlue = 0, rgbGreen = 0, rgbRed = 0, rgbReserved = 0;
};

struct a_rgb_dib_8 {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[256];
};

struct a_rgb_dib_1 {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[2];
};

// Fills the header from a pixel map: 8-bit maps get the main palette, 1-bit maps black and
// white. Any other depth is an internal error.
void Calc_RGB_DIB(const PixMap &pix, BITMAPINFOHEADER &header, RGBQUAD *colors);

} // namespace morvel
