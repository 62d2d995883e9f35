/*
 * Lets the picture tests check their results against outside programs. A test makes a sample
 * picture or scans a file, passes bytes to a tool through a scratch folder, turns the tool's
 * netpbm output back into pixels and compares the two sides. Pixels travel as three bytes each,
 * top row first, so pictures from an index table, a scan or a tool can be compared directly.
 * Trouble with a tool is recorded as a test failure while the helper still returns the bytes it
 * has.
 */
#include "support/PeerTools.h"

#include "graphics/SysPix.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace morvel::test {

// The entries of index must lie below colors.size(), since the lookup is not checked.
a_rgb_image a_indexed_image::Rgb() const {
    a_rgb_image out{w, h, Bytes(size_t(w) * h * 3)};
    for (size_t i = 0; i < index.size(); ++i) {
        const a_pixel32 &c = colors[index[i]];
        out.rgb[3 * i] = c.r, out.rgb[3 * i + 1] = c.g, out.rgb[3 * i + 2] = c.b;
    }
    return out;
}

bool Have_Tool(const std::string &name) {
    // The shell answers by its exit status. The name goes in unquoted, so it has to be a plain
    // word.
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

Bytes Run_Tool(const std::string &cmd) {
    Bytes out;
    FILE *p = ::popen(cmd.c_str(), "r");
    if (!p) {
        ADD_FAILURE() << "cannot run: " << cmd;
        return out;
    }
    uint8_t buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        out.insert(out.end(), buf, buf + n);
    // Closing before the end of the output could cut the tool off with a broken pipe. The result
    // is the raw wait status, not the exit code: on Linux a tool that exits with 1 is reported as
    // 256.
    int status = ::pclose(p);
    if (status != 0) ADD_FAILURE() << "command failed (" << status << "): " << cmd;
    return out;
}

namespace {

// Next header number of a portable anymap, passing over white space and comments.
bool PNM_Number(const Bytes &b, size_t &i, int32_t &v) {
    // A comment may be followed by more white space or another comment, so both are skipped until
    // neither is found.
    for (;;) {
        while (i < b.size() && std::isspace(b[i])) ++i;
        if (i < b.size() && b[i] == '#') {
            while (i < b.size() && b[i] != '\n') ++i;
            continue;
        }
        break;
    }
    if (i >= b.size() || !std::isdigit(b[i])) return false;
    // Leaves i on the first byte after the digits, which Parse_PNM relies on to step over one
    // separator.
    for (v = 0; i < b.size() && std::isdigit(b[i]); ++i) v = v * 10 + (b[i] - '0');
    return true;
}

} // namespace

a_rgb_image Parse_PNM(const Bytes &b) {
    a_rgb_image img;
    if (b.size() < 3 || b[0] != 'P' || (b[1] != '4' && b[1] != '5' && b[1] != '6')) return {};
    char kind = char(b[1]);
    size_t i = 2;
    // P4 has no maxval field, so the initial value stays and the check for 255 is left out.
    int32_t w, h, maxval = 1;
    if (!PNM_Number(b, i, w) || !PNM_Number(b, i, h)) return {};
    if (kind != '4' && (!PNM_Number(b, i, maxval) || maxval != 255)) return {};
    ++i; // the single white-space byte before the pixels
    img.w = w, img.h = h;
    img.rgb.resize(size_t(w) * h * 3);
    // P4 packs eight pixels to a byte and pads a row to a whole byte: 9 pixels take 2 bytes.
    size_t row4 = (size_t(w) + 7) / 8;
    size_t need = kind == '4' ? row4 * h : kind == '5' ? size_t(w) * h : size_t(w) * h * 3;
    // A file cut short gives the empty picture; bytes after the last row are ignored.
    if (b.size() < i + need) return {};
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint8_t *o = &img.rgb[3 * (size_t(y) * w + x)];
            if (kind == '6') {
                std::memcpy(o, &b[i + 3 * (size_t(y) * w + x)], 3);
            } else {
                // In P4 the leftmost pixel is the top bit and a set bit is black: x = 10 is found
                // in byte 1 of the row, shifted right by 5.
                uint8_t v = kind == '5' ? b[i + size_t(y) * w + x]
                            : (b[i + y * row4 + x / 8] >> (7 - x % 8)) & 1 ? 0
                                                                           : 255;
                o[0] = o[1] = o[2] = v;
            }
        }
    return img;
}

Bytes To_PPM(const a_rgb_image &img) {
    std::string head = "P6\n" + std::to_string(img.w) + " " + std::to_string(img.h) + "\n255\n";
    Bytes out(head.begin(), head.end());
    out.insert(out.end(), img.rgb.begin(), img.rgb.end());
    return out;
}

Bytes Read_File(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write_File(const std::string &path, const Bytes &bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) ADD_FAILURE() << "cannot write " << path;
}

a_temp_dir::a_temp_dir() {
    // mkdtemp replaces the six X in place, so this string itself becomes the folder's path.
    std::string tmpl = (std::filesystem::temp_directory_path() / "morvel-files-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "cannot make a scratch folder";
    path_ = tmpl;
}

a_temp_dir::~a_temp_dir() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> a_temp_dir::Entries() const {
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(path_))
        names.push_back(e.path().filename().string());
    // The directory iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

namespace {
uint32_t Next(uint32_t &seed) {
    // A linear congruential step modulo 2^32. The lowest bits of such a sequence repeat soon, so
    // eight are dropped: seed 1 becomes 1103527590 and yields 4310654.
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
}
} // namespace

a_indexed_image Sample_Picture(int32_t w, int32_t h, int ncolors, uint32_t seed) {
    a_indexed_image img{w, h, Bytes(size_t(w) * h), std::vector<a_pixel32>(size_t(ncolors))};
    // Red rises strictly from 0 to 255, which keeps up to 256 colours distinct even where green
    // and blue wrap; 4 colours get 0, 85, 170, 255. The division needs at least 2 colours.
    for (int k = 0; k < ncolors; ++k)
        img.colors[k] = a_pixel32{uint8_t(k * 255 / (ncolors - 1)), uint8_t(k * 97 + 40),
                                  uint8_t(k * 59 + 200), 0};
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint32_t r = Next(seed);
            // About one pixel in five is random; the others change slowly along a row. At x = 20,
            // y = 10 with 4 colours the sum is 2 + 3 + 4 = 9, so index 1.
            int v = r % 5 == 0 ? int(Next(seed) % ncolors) : (x / 7 + y / 3 + y * x / 50) % ncolors;
            img.index[size_t(y) * w + x] = uint8_t(v);
        }
    // Every colour appears, so tools keep the whole table.
    for (int k = 0; k < ncolors && k < w * h; ++k) img.index[k] = uint8_t(k);
    return img;
}

a_rgb_image Sample_True_Color(int32_t w, int32_t h, uint32_t seed) {
    a_rgb_image img{w, h, Bytes(size_t(w) * h * 3)};
    for (uint8_t &b : img.rgb) b = uint8_t(Next(seed));
    return img;
}

a_rgb_image Scan_Colors(const a_picture_scan_rec &scan) {
    const PixMap &pix = scan.pixmap;
    a_rgb_image out{Rect_Width(pix.bounds), Rect_Height(pix.bounds), {}};
    out.rgb.resize(size_t(out.w) * out.h * 3);
    Bytes idx = Scan_Indices(scan);
    for (size_t i = 0; i < idx.size(); ++i) {
        const a_pixel32 &c = scan.ctable[idx[i]];
        out.rgb[3 * i] = c.r, out.rgb[3 * i + 1] = c.g, out.rgb[3 * i + 2] = c.b;
    }
    return out;
}

Bytes Scan_Indices(const a_picture_scan_rec &scan) {
    const PixMap &pix = scan.pixmap;
    int32_t w = Rect_Width(pix.bounds), h = Rect_Height(pix.bounds);
    Bytes out(size_t(w) * h);
    // Goes row by row, since a map's rows may be spaced wider than its width; row numbers count
    // from bounds.top, which need not be 0.
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(&out[size_t(y) * w], PixMap_Row(pix, int16_t(pix.bounds.top + y)), size_t(w));
    return out;
}

PixMap To_PixMap(const a_indexed_image &img) {
    // The sides are narrowed to 16 bits, so neither may exceed 32767.
    PixMap pix = New_PixMap(Rect{0, 0, int16_t(img.w), int16_t(img.h)}, 8, nullptr);
    for (int32_t y = 0; y < img.h; ++y)
        std::memcpy(PixMap_Row(pix, int16_t(y)), &img.index[size_t(y) * img.w], size_t(img.w));
    return pix;
}

void Expect_Refused(const std::vector<a_damaged_file> &cases,
                    int16_t (*scan)(const Bytes &file, a_picture_scan_rec &scan)) {
    for (const a_damaged_file &c : cases) {
        SCOPED_TRACE(c.what);
        // A new a_scan for each case keeps the cases apart and frees a picture that a reader
        // accepted by mistake.
        a_scan picture;
        EXPECT_EQ(scan(c.file, picture), c.err);
        EXPECT_TRUE(Is_Null_PixMap(picture.pixmap));
    }
}

::testing::AssertionResult Same_Image(const a_rgb_image &ours, const a_rgb_image &peer) {
    // Sizes come first, as At would otherwise read outside the smaller picture.
    if (ours.w != peer.w || ours.h != peer.h)
        return ::testing::AssertionFailure() << "size " << ours.w << "x" << ours.h
                                             << " against the peer's " << peer.w << "x" << peer.h;
    for (int32_t y = 0; y < ours.h; ++y)
        for (int32_t x = 0; x < ours.w; ++x) {
            const uint8_t *a = ours.At(x, y), *b = peer.At(x, y);
            if (std::memcmp(a, b, 3) != 0)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << int(a[0]) << "," << int(a[1])
                       << "," << int(a[2]) << " against the peer's " << int(b[0]) << ","
                       << int(b[1]) << "," << int(b[2]);
        }
    return ::testing::AssertionSuccess();
}

} // namespace morvel::test
