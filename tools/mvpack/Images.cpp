/*
 * Decodes PNG or SVG sources into one common form, straight RGBA with the top row first, and turns
 * that form into palette-indexed PIXT data. Read_Image_Source picks the decoder by file extension
 * and also serves other resource types, while Compile_Image_Entry adds the options and hands over
 * to Compile_PIXT. Both decoders and Compile_PIXT apply the same size limit. Colour matching reads
 * the main palette in g_video, so that palette has to be set up before anything is compiled.
 */
#include "Images.h"

#include "graphics/QuickdrawColor.h"
#include "graphics/SysVideo.h"
#include "resources/SysMem.h"
#include "resources/SysPixt.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace morvel::mvpack {

namespace {

struct a_gobject_unref {
    void operator()(void *p) const { g_object_unref(p); }
};
struct a_surface_destroy {
    void operator()(cairo_surface_t *s) const { cairo_surface_destroy(s); }
};

// Compile_PIXT rounds the width up to a multiple of 4; 32764 stays as it is, but 32765 would
// become 32768 and no longer fit.
constexpr int32_t MAX_SIDE = 32764; // rowBytes is a signed 16-bit multiple of 4

// Takes 64-bit values so that callers can check a size before narrowing it to int32_t.
void Check_Size(int64_t w, int64_t h, const a_place &at) {
    if (w < 1 || h < 1 || w > MAX_SIDE || h > MAX_SIDE)
        Fail(at, "image size " + std::to_string(w) + " x " + std::to_string(h) +
                     " is outside 1 .. " + std::to_string(MAX_SIDE));
}

// Threshold matrix of ordered dithering, values 0 .. 63.
const uint8_t kBayer8[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                               {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                               {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                               {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

// Nearest main-palette entry of 8-bit channels, remembered per colour.
class a_matcher {
public:
    // Channels must be 0 to 255, or they would run into each other in the key. Multiplying by 257
    // spreads 8 bits over 16, so 255 becomes 65535 and 0 stays 0.
    uint8_t Match(uint32_t r, uint32_t g, uint32_t b) {
        uint32_t key = r << 16 | g << 8 | b;
        auto it = cache.find(key);
        if (it != cache.end()) return it->second;
        RGBColor rgb{uint16_t(r * 257), uint16_t(g * 257), uint16_t(b * 257)};
        return cache[key] = Color2Index(rgb);
    }
    // Tells whether the palette holds the colour itself and not just a near one; such pixels are
    // left undithered, so flat areas stay flat.
    bool Exact(uint8_t index, uint32_t r, uint32_t g, uint32_t b) const {
        const a_pixel32 &p = g_video.main_colors32[index];
        return p.r == r && p.g == g && p.b == b;
    }

private:
    std::unordered_map<uint32_t, uint8_t> cache;
};

uint32_t Clamp255(int32_t v) {
    return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Tests a palette entry, not the source pixel, so a near-white pixel that was matched to white
// counts too.
bool Is_White(const a_pixel32 &p) {
    return p.r == 255 && p.g == 255 && p.b == 255;
}

} // namespace

a_rgba_image Read_PNG(const std::vector<uint8_t> &file, const a_place &at) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    // libpng wants the structure zeroed and its version set before the read begins.
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size()))
        Fail(at, std::string("not a readable PNG: ") + png.message);
    // The size check below does not return for such an image, so the decoder's state is released
    // first.
    if (png.width > MAX_SIDE || png.height > MAX_SIDE) png_image_free(&png);
    Check_Size(png.width, png.height, at);
    png.format = PNG_FORMAT_RGBA;
    a_rgba_image image{int32_t(png.width), int32_t(png.height), {}};
    // The size macro works from png.format, which therefore has to be set before this.
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        std::string message = png.message;
        png_image_free(&png);
        Fail(at, "damaged PNG: " + message);
    }
    return image;
}

a_rgba_image Render_SVG(const std::string &path, const std::string &size, const a_place &at) {
    GError *error = nullptr;
    // Copies the message before freeing the error that owns it, so it may be called once per
    // error. The capture is by reference because the error is filled in later.
    auto take_message = [&error] {
        std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        return message;
    };
    std::unique_ptr<RsvgHandle, a_gobject_unref> svg(
        rsvg_handle_new_from_file(path.c_str(), &error));
    if (!svg) Fail(at, "not a readable SVG: " + take_message());
    int64_t w = 0, h = 0;
    if (!size.empty()) {
        long long sw = 0, sh = 0;
        char extra = 0;
        if (std::sscanf(size.c_str(), "%lldx%lld%c", &sw, &sh, &extra) != 2)
            Fail(at, "size=" + size + " is not WIDTHxHEIGHT");
        w = sw, h = sh;
    } else {
        double dw = 0, dh = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(svg.get(), &dw, &dh))
            Fail(at, "the SVG has no size in pixels; give size=WxH");
        // The cap keeps the conversion to an integer in range and leaves the refusal to
        // Check_Size. Adding 0.5 rounds: 23.5 gives 24, and 0.4 gives 0, which is refused.
        w = int64_t(std::min(dw, 1e9) + 0.5), h = int64_t(std::min(dh, 1e9) + 0.5);
    }
    Check_Size(w, h, at);
    std::unique_ptr<cairo_surface_t, a_surface_destroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w), int(h)));
    // Cairo reports failure through the surface's status, not through a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        Fail(at, "no memory to draw the SVG at " + std::to_string(w) + " x " + std::to_string(h));
    cairo_t *cr = cairo_create(surface.get());
    RsvgRectangle viewport{0, 0, double(w), double(h)};
    bool ok = rsvg_handle_render_document(svg.get(), cr, &viewport, &error);
    // Released before the result is tested, so both outcomes free it.
    cairo_destroy(cr);
    if (!ok) Fail(at, "the SVG cannot be drawn: " + take_message());
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(surface.get());
    a_rgba_image image{int32_t(w), int32_t(h), std::vector<uint8_t>(size_t(w * h * 4))};
    const uint8_t *data = cairo_image_surface_get_data(surface.get());
    // A row may be longer than width * 4 bytes, so rows are stepped by the stride.
    int stride = cairo_image_surface_get_stride(surface.get());
    for (int32_t y = 0; y < image.height; ++y) {
        auto row = reinterpret_cast<const uint32_t *>(data + size_t(y) * size_t(stride));
        for (int32_t x = 0; x < image.width; ++x) {
            // Cairo keeps premultiplied native-endian ARGB words.
            uint32_t px = row[x], a = px >> 24;
            uint8_t *out = &image.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            for (int c = 0; c < 3; ++c) {
                // Shifts of 16, 8 and 0 pick red, green and blue in turn.
                uint32_t v = (px >> (16 - 8 * c)) & 0xFF;
                // Undoes the premultiplication, rounding to nearest: v = 64 at a = 128 gives
                // (16320 + 64) / 128 = 128. Alpha 0 would divide by zero and becomes black.
                out[c] = uint8_t(a ? (v * 255 + a / 2) / a : 0);
            }
            out[3] = uint8_t(a);
        }
    }
    return image;
}

std::vector<uint8_t> Compile_PIXT(const a_rgba_image &image, const a_pixt_options &options,
                                  const a_place &at) {
    Check_Size(image.width, image.height, at);
    // Rows are padded to a multiple of 4 bytes: a width of 5 takes 8, and the 3 spare bytes stay
    // 0.
    const int32_t row_bytes = (image.width + 3) & ~3;
    std::vector<uint8_t> pixels(size_t(row_bytes) * size_t(image.height), 0);
    a_matcher matcher;
    for (int32_t y = 0; y < image.height; ++y) {
        // Source row 0 goes to the last stored row, which makes the result bottom-up.
        uint8_t *dst = &pixels[size_t(image.height - 1 - y) * size_t(row_bytes)];
        for (int32_t x = 0; x < image.width; ++x) {
            const uint8_t *p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
            // Without the transparent option alpha is ignored, so an empty SVG pixel is matched as
            // black.
            if (options.transparent && p[3] < 128) {
                dst[x] = 255;
                continue;
            }
            uint8_t index = matcher.Match(p[0], p[1], p[2]);
            if (options.dither && !matcher.Exact(index, p[0], p[1], p[2])) {
                // Offsets run from (0 - 32) / 2 = -16 to (63 - 32) / 2 = 15, which can leave the
                // channel range; hence the clamping before the second match. The matrix repeats
                // every 8 pixels both ways.
                int32_t offset = (int32_t(kBayer8[y & 7][x & 7]) - 32) / 2;
                index = matcher.Match(Clamp255(p[0] + offset), Clamp255(p[1] + offset),
                                      Clamp255(p[2] + offset));
            }
            // 255 is the white that is not drawn in transparent images, and plain white
            // (paper) in opaque ones; the other white, 226, stays visible.
            if (Is_White(g_video.main_colors32[index])) index = options.transparent ? 226 : 255;
            dst[x] = index;
        }
    }
    a_bytes out;
    out.u16(uint32_t(row_bytes));
    out.u16(0), out.u16(0), out.u16(uint32_t(image.width)), out.u16(uint32_t(image.height));
    uint8_t flags = 1 << PIXT_CONFORMED;
    if (options.transparent) flags |= 1 << PIXT_TRANSPARENT;
    if (options.lzw) flags |= 1 << PIXT_LZW;
    out.u8(flags);
    out.u8(8);  // pixelSize
    out.u16(0); // palette
    out.u16(0); // nmapping
    if (!options.lzw) {
        out.bytes(pixels.data(), pixels.size());
        return out.data;
    }
    Handle packed = nullptr;
    if (Compress_LZW(pixels.data(), uint32_t(pixels.size()), packed) != CODEC_OK)
        Fail(at, "out of memory compressing the image");
    out.bytes(Handle_Lock(packed), size_t(Handle_GetSize(packed)));
    // The handle filled by Compress_LZW is ours to dispose of, and only once its bytes have been
    // written out.
    Dispose_Handle(packed);
    return out.data;
}

a_rgba_image Read_Image_Source(const a_list_entry &e) {
    // The comparison is case-sensitive: "A.PNG" is refused.
    bool svg = e.source.size() > 4 && e.source.compare(e.source.size() - 4, 4, ".svg") == 0;
    bool png = e.source.size() > 4 && e.source.compare(e.source.size() - 4, 4, ".png") == 0;
    if (!svg && !png) Fail(e.at, "a " + e.type + " comes from a .png or .svg file");
    auto size = e.options.find("size");
    if (size != e.options.end() && !svg) Fail(e.at, "size= applies to SVG sources only");
    // Decoding errors of a PNG name the image file itself, while a failure to read the file, like
    // the SVG errors, points to the list entry.
    a_place file{e.source, 0};
    return svg ? Render_SVG(e.source, size == e.options.end() ? "" : size->second, e.at)
               : Read_PNG(Read_File_Bytes(e.source, e.at), file);
}

std::vector<uint8_t> Compile_Image_Entry(const a_list_entry &e) {
    Expect_Options(e, {"dither", "transparent", "compress", "size"});
    a_rgba_image image = Read_Image_Source(e);
    a_pixt_options options;
    options.dither = Option_Choice(e, "dither", {"none", "ordered"}, "none") == "ordered";
    options.lzw = Option_Choice(e, "compress", {"lzw", "none"}, "lzw") == "lzw";
    std::string transparent = Option_Choice(e, "transparent", {"auto", "yes", "no"}, "auto");
    options.transparent = transparent == "yes";
    // Looks at the alpha bytes (3, 7, 11 ...) and stops at the first below 128, the same threshold
    // Compile_PIXT uses. An image whose lowest alpha is 200 is thus compiled as opaque.
    if (transparent == "auto")
        for (size_t i = 3; i < image.rgba.size() && !options.transparent; i += 4)
            options.transparent = image.rgba[i] < 128;
    return Compile_PIXT(image, options, e.at);
}

} // namespace morvel::mvpack
