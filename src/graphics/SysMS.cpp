#include "graphics/SysMS.h"

#include "graphics/Fatal.h"
#include "graphics/SysVideo.h"

namespace morvel {

void Calc_RGB_DIB(const PixMap &pix, BITMAPINFOHEADER &header, RGBQUAD *colors) {
    if (pix.pixelSize != 1 && pix.pixelSize != 8) Internal_Error();
    header = BITMAPINFOHEADER{};
    header.biSize = 40;
    header.biWidth = Rect_Width(pix.bounds);
    header.biHeight = Rect_Height(pix.bounds);
    header.biPlanes = 1;
    header.biBitCount = uint16_t(pix.pixelSize);
    if (pix.pixelSize == 8) {
        for (int i = 0; i < 256; ++i) {
            const a_pixel32 &c = g_video.main_colors32[i];
            colors[i] = RGBQUAD{c.b, c.g, c.r, 0};
        }
    } else {
        colors[0] = RGBQUAD{0, 0, 0, 0};
        colors[1] = RGBQUAD{255, 255, 255, 0};
    }
}

} // namespace morvel
