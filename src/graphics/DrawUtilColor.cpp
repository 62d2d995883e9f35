/*
 * Converts colours between 8-bit and 16-bit channels and sets the drawing colours from 8-bit
 * channels, with Widen as the one place where channels grow.
 */
#include "graphics/DrawUtilColor.h"

#include "graphics/QuickdrawColor.h"

namespace morvel {

namespace {
// Multiplying by 257 repeats the byte in both halves, so 0x80 becomes 0x8080 and 255 reaches the
// full 65535.
RGBColor Widen(uint8_t red, uint8_t green, uint8_t blue) {
    return RGBColor{uint16_t(red * 257), uint16_t(green * 257), uint16_t(blue * 257)};
}
} // namespace

void RGB32_To_RGB48(RGBColor &rgb, const a_pixel32 &rgba) {
    rgb = Widen(rgba.r, rgba.g, rgba.b);
}

void RGB48_To_RGB32(a_pixel32 &rgba, const RGBColor &rgb) {
    rgba = a_pixel32{rgb.red_hi(), rgb.green_hi(), rgb.blue_hi(), 0};
}

void SetForeColor(uint8_t red, uint8_t green, uint8_t blue) {
    RGBForeColor(Widen(red, green, blue));
}

void SetBackColor(uint8_t red, uint8_t green, uint8_t blue) {
    RGBBackColor(Widen(red, green, blue));
}

} // namespace morvel
