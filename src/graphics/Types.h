// Shared value types of the graphics core: points, rectangles, colours, patterns and pixel maps.
#pragma once

#include <cstddef>
#include <cstdint>

namespace morvel {

// A movable block of memory owned by the allocator (SysMem); nil when absent.
using Handle = void **;
using Ptr = void *;

struct Point {
    int16_t h;
    int16_t v;
};

// Half-open rectangle: columns left .. right-1, rows top .. bottom-1.
struct Rect {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;

    Point topLeft() const { return Point{left, top}; }
    Point botRight() const { return Point{right, bottom}; }
};

inline Point MakePoint(int16_t h, int16_t v) {
    return Point{h, v};
}
inline Rect MakeRect(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    return Rect{left, top, right, bottom};
}
inline bool operator==(Point a, Point b) {
    return a.h == b.h && a.v == b.v;
}
inline bool operator==(const Rect &a, const Rect &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline int16_t Rect_Width(const Rect &r) {
    return int16_t(r.right - r.left);
}
inline int16_t Rect_Height(const Rect &r) {
    return int16_t(r.bottom - r.top);
}

// Packed colour; d is the same four bytes read as one little-endian word.
union RGB32 {
    struct {
        uint8_t r, g, b, a;
    };
    uint32_t d;
};

struct a_pixel32 {
    uint8_t r, g, b, a;
};
using a_8_to_32_mapping = a_pixel32[256];

struct a_pixel48 {
    uint16_t r, g, b;
};

// 16 bits a channel; an 8-bit channel c is stored as c * 257.
struct RGBColor {
    uint16_t red, green, blue;
    uint8_t red_lo() const { return uint8_t(red); }
    uint8_t red_hi() const { return uint8_t(red >> 8); }
    uint8_t green_lo() const { return uint8_t(green); }
    uint8_t green_hi() const { return uint8_t(green >> 8); }
    uint8_t blue_lo() const { return uint8_t(blue); }
    uint8_t blue_hi() const { return uint8_t(blue >> 8); }
};

struct ColorSpec {
    int16_t value;
    RGBColor rgb;
};

// A colour table (2056 bytes); a pixel map's pmTable is a handle to one. ctSize is the number of
// entries used, minus one.
struct ColorTable {
    int32_t ctSeed;
    int16_t ctFlags;
    int16_t ctSize;
    ColorSpec ctTable[256];
};

// Wide point used by polygons.
struct POINT {
    int32_t x, y;
};

// 8 x 8 one-bit pattern, one byte a row; bit 7 is the leftmost pixel, 0 = foreground.
struct Pattern {
    uint8_t pat[8];
};

// A gradient: nbands (2 .. 50) palette indices, first band first.
struct a_grad_rec {
    uint8_t nbands;
    uint8_t bands[50];
};

using a_8_to_8_mapping = uint8_t[256];
using a_8_to_1_mapping = bool[256];

// A region: an opaque set of pixels (SysRgn).
struct a_region_rec;
using RgnHandle = a_region_rec *;

// The pixel map record. Rows are stored bottom-up, each padded to a multiple of 4 bytes.
struct PixMap {
    uint8_t *baseAddr = nullptr;
    int16_t rowBytes = 0; // the top two bits are flags; accessors mask with 0x3FFF
    Rect bounds{0, 0, 0, 0};
    int16_t pmVersion = 0;
    int16_t packType = 0;
    int32_t packSize = 0;
    uint32_t hRes = 0;
    uint32_t vRes = 0;
    int16_t pixelType = 0;
    int16_t pixelSize = 0;
    int16_t cmpCount = 0;
    int16_t cmpSize = 0;
    int32_t planeBytes = 0;
    Handle pmTable = nullptr;
    int32_t pmReserved = 0;
};

} // namespace morvel
