// PNG and SVG images into PIXT resources mapped onto the main palette.
#pragma once

#include "ListFile.h"

namespace morvel::mvpack {

// An image as decoded: straight (not premultiplied) red, green, blue, alpha, top row first.
struct a_rgba_image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;
};

a_rgba_image Read_PNG(const std::vector<uint8_t> &file, const a_place &at);
// Renders an SVG at its own size in pixels, or at `size` ("WxH") when given.
a_rgba_image Render_SVG(const std::string &path, const std::string &size, const a_place &at);

struct a_pixt_options {
    bool dither = false;      // ordered (8 x 8 threshold) dithering of colours not in the palette
    bool transparent = false; // alpha below 128 becomes index 255; opaque white becomes 226
    bool lzw = true;          // LZW-compress the pixel data
};

// Maps the image onto the main palette (g_video.main_colors32, matched with Color2Index) and
// returns the PIXT resource: conformed, 8 bits a pixel, rows bottom-up.
std::vector<uint8_t> Compile_PIXT(const a_rgba_image &image, const a_pixt_options &options,
                                  const a_place &at);

// The entry's source image (.png, or .svg drawn at its own size or at the size= option).
a_rgba_image Read_Image_Source(const a_list_entry &e);

// Reads the entry's source (.png or .svg) and its options (dither=none|ordered,
// transparent=auto|yes|no, compress=lzw|none, size=WxH for SVG) and compiles it.
std::vector<uint8_t> Compile_Image_Entry(const a_list_entry &e);

} // namespace morvel::mvpack
