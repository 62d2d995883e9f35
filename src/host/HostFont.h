// The host's fonts: installed families, faces of a family at a pixel size, and strings
// rasterised into 1-bit masks. Characters are single bytes of the program's 8-bit character set
// (Latin-1); the engine never sees outlines or anti-aliased pixels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvel {

enum a_host_charset : uint8_t {
    HOST_CHARSET_WESTERN = 0,
    HOST_CHARSET_JAPANESE = 128,
    HOST_CHARSET_OTHER = 1,
};

struct HostFontFamily {
    std::string name;
    a_host_charset charset = HOST_CHARSET_WESTERN;
    bool fixed_pitch = false;
};

// Style bits a face is opened with.
enum : uint8_t { HOST_FONT_BOLD = 1, HOST_FONT_ITALIC = 2, HOST_FONT_UNDERLINE = 4 };

struct HostFontMetrics {
    int16_t ascent = 0;  // pixels above the baseline
    int16_t descent = 0; // pixels below it
    int16_t widMax = 0;  // advance of the widest character
};

// A rasterised string. Pixel (x, y) of the mask lies at (pen.h + left + x, baseline + top + y).
struct HostGlyphMask {
    int16_t left = 0;
    int16_t top = 0; // negative: the first row is above the baseline
    int16_t width = 0;
    int16_t height = 0;
    int32_t advance = 0;       // how far the pen moves
    std::vector<uint8_t> bits; // rows top-down, (width + 7) / 8 bytes each, bit 7 leftmost; 1 = ink
    bool Ink(int16_t x, int16_t y) const {
        return (bits[size_t(y) * size_t((width + 7) / 8) + size_t(x / 8)] >> (7 - x % 8)) & 1;
    }
};

// One face of a family at one size. Deleting it releases it.
struct HostFace {
    virtual ~HostFace() = default;
    virtual HostFontMetrics Metrics() = 0;
    // The advance of the whole string, the same as Render's.
    virtual int32_t Width(std::string_view text) = 0;
    virtual void Render(std::string_view text, HostGlyphMask &mask) = 0;
};

struct HostFont {
    virtual ~HostFont() = default;
    // The installed families, sorted by name.
    virtual std::vector<HostFontFamily> Families() = 0;
    // The best face of the family (an empty name: the default family) at `pixel_size` pixels
    // per em with the given style bits; nil when the host has no usable face at all.
    virtual HostFace *Open(const std::string &family, int16_t pixel_size, uint8_t style) = 0;
};

// Installed by the host backend at start-up.
inline HostFont *g_host_font = nullptr;

} // namespace morvel
