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

// The 40-byte header followed by palette indices instead of colours.
struct a_pal_dib_8 {
    BITMAPINFOHEADER bmiHeader;
    uint16_t bmiColors[256];
};

struct a_pal_dib_1 {
    BITMAPINFOHEADER bmiHeader;
    uint16_t bmiColors[2];
};

// The fixed records that describe a pixel map to the display side.
extern a_rgb_dib_8 g_rgb8_dib;
extern a_pal_dib_8 g_pal8_dib;
extern a_rgb_dib_1 g_rgb1_dib;
extern a_pal_dib_1 g_pal1_dib;

// Fills the header from a pixel map: 8-bit maps get the main palette, 1-bit maps black and
// white. Any other depth is an internal error.
void Calc_RGB_DIB(const PixMap &pix, BITMAPINFOHEADER &header, RGBQUAD *colors);
// The same header with palette indices: 0 to 255 for an 8-bit map; for a 1-bit map the current
// drawing state's background index for 0 bits and its foreground index for 1 bits.
void Calc_Pal_DIB(const PixMap &pix, BITMAPINFOHEADER &header, uint16_t *indices);
// Fill the colour record (g_rgb8_dib or g_rgb1_dib) or the index record (g_pal8_dib or
// g_pal1_dib) that fits the map's depth and point info at it. Depths other than 1 and 8 are an
// internal error.
void Get_RGB_DIB(const PixMap &pix, BITMAPINFOHEADER *&info);
void Get_Pal_DIB(const PixMap &pix, BITMAPINFOHEADER *&info);

} // namespace morvel
