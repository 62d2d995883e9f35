/*
 * Describes a 1-bit or 8-bit pixel map as a bitmap header followed by a table of colours or
 * palette indices. The Get functions choose one of four shared records by the map's depth, have
 * the matching Calc function fill it and hand back a pointer to its header. The next Get call of
 * the same kind and depth overwrites that record, so a caller must be done with it by then.
 */
#include "graphics/SysMS.h"

#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/SysVideo.h"
#include "graphics/SysWin.h"

namespace morvel {

a_rgb_dib_8 g_rgb8_dib;
a_pal_dib_8 g_pal8_dib;
a_rgb_dib_1 g_rgb1_dib;
a_pal_dib_1 g_pal1_dib;

namespace {
void Fill_Header(const PixMap &pix, BITMAPINFOHEADER &header) {
    if (pix.pixelSize != 1 && pix.pixelSize != 8) Internal_Error();
    // Fields not set below stay zero, which in a DIB means uncompressed pixels and a colour table
    // of full size.
    header = BITMAPINFOHEADER{};
    header.biSize = 40;
    header.biWidth = Rect_Width(pix.bounds);
    // A positive height declares the rows bottom-up, the order PixMap_Row relies on.
    header.biHeight = Rect_Height(pix.bounds);
    header.biPlanes = 1;
    header.biBitCount = uint16_t(pix.pixelSize);
}
} // namespace

void Calc_RGB_DIB(const PixMap &pix, BITMAPINFOHEADER &header, RGBQUAD *colors) {
    Fill_Header(pix, header);
    if (pix.pixelSize == 8) {
        for (int i = 0; i < 256; ++i) {
            // The colours are copied, so a record filled earlier does not follow later palette
            // changes.
            const a_pixel32 &c = g_video.main_colors32[i];
            colors[i] = RGBQUAD{c.b, c.g, c.r, 0};
        }
    } else {
        colors[0] = RGBQUAD{0, 0, 0, 0};
        colors[1] = RGBQUAD{255, 255, 255, 0};
    }
}

void Calc_Pal_DIB(const PixMap &pix, BITMAPINFOHEADER &header, uint16_t *indices) {
    Fill_Header(pix, header);
    if (pix.pixelSize == 8) {
        for (uint16_t i = 0; i < 256; ++i) indices[i] = i;
    } else {
        // Only 1-bit maps need a current drawing state, because their two indices come from it.
        if (!theShadow) Internal_Error();
        indices[0] = theShadow->back_colorx;
        indices[1] = theShadow->fore_colorx;
    }
}

void Get_RGB_DIB(const PixMap &pix, BITMAPINFOHEADER *&info) {
    if (pix.pixelSize == 8) {
        Calc_RGB_DIB(pix, g_rgb8_dib.bmiHeader, g_rgb8_dib.bmiColors);
        info = &g_rgb8_dib.bmiHeader;
    } else {
        // Every depth but 8 comes this way; the check in Fill_Header catches those other than 1.
        Calc_RGB_DIB(pix, g_rgb1_dib.bmiHeader, g_rgb1_dib.bmiColors);
        info = &g_rgb1_dib.bmiHeader;
    }
}

void Get_Pal_DIB(const PixMap &pix, BITMAPINFOHEADER *&info) {
    if (pix.pixelSize == 8) {
        Calc_Pal_DIB(pix, g_pal8_dib.bmiHeader, g_pal8_dib.bmiColors);
        info = &g_pal8_dib.bmiHeader;
    } else {
        Calc_Pal_DIB(pix, g_pal1_dib.bmiHeader, g_pal1_dib.bmiColors);
        info = &g_pal1_dib.bmiHeader;
    }
}

} // namespace morvel
