// GIF pictures: files of outside tools read as giflib decodes them, our files read by the tools,
// damaged files refused.
#include "files/ParsGIF.h"

#include "graphics/SysPix.h"
#include "support/PeerTools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>

namespace morvel {
namespace {

using namespace test;

// An image as giflib's dump shows it: its place, the colours in force and its indices.
struct a_gif_image {
    // Width 0 stands for no image found: Dump_GIF leaves it so when the dump has none, and the
    // comparison stops there.
    int32_t left = 0, top = 0, w = 0, h = 0;
    bool interlaced = false;
    // An empty map means the file has no table at that level. A non-empty image map is used in
    // place of the screen map.
    std::vector<a_pixel32> screen_map, image_map;
    Bytes index; // top row first
};

// Writes one table in gifbuild's notation, closed by an "end" line. Read_Map parses the same
// notation back from a dump.
std::string Map_Text(const char *name, const std::vector<a_pixel32> &map) {
    std::ostringstream t;
    t << name << " map\n";
    for (size_t i = 0; i < map.size(); ++i)
        t << "\trgb " << int(map[i].r) << " " << int(map[i].g) << " " << int(map[i].b) << " is "
          << i << "\n";
    t << "end\n";
    return t.str();
}

// The description gifbuild compiles: a screen, extensions, then the images.
std::string Gif_Text(const std::vector<a_pixel32> &screen_map, const std::string &extensions,
                     const std::vector<a_gif_image> &images) {
    // The screen is fixed at 200 x 100, so the images given must fit in it. The one placed at (10,
    // 20) with 100 x 50 pixels ends at (110, 70).
    std::ostringstream t;
    t << "screen width 200\nscreen height 100\nscreen background 0\n";
    if (!screen_map.empty()) t << Map_Text("screen", screen_map);
    t << extensions;
    for (size_t k = 0; k < images.size(); ++k) {
        const a_gif_image &im = images[k];
        t << "image # " << k + 1 << "\nimage left " << im.left << "\nimage top " << im.top << "\n";
        if (im.interlaced) t << "image interlaced\n";
        if (!im.image_map.empty()) t << Map_Text("image", im.image_map);
        // Pixels are written as two hex digits whatever the table size, so index 10 is "0a" and
        // one form serves both 2 and 200 colours.
        t << "image bits " << im.w << " by " << im.h << " hex\n";
        for (int32_t y = 0; y < im.h; ++y) {
            for (int32_t x = 0; x < im.w; ++x) {
                // Two digits and the closing null: an index is one byte, so "ff" is the longest
                // text.
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02x", im.index[size_t(y) * im.w + x]);
                t << hex;
            }
            t << "\n";
        }
    }
    return t.str();
}

// Called just after the heading line of a table has been read. It consumes lines up to and
// including "end", so the caller's loop goes on with the line after the table. A stream that ends
// early gives the entries read so far.
std::vector<a_pixel32> Read_Map(std::istringstream &in) {
    std::vector<a_pixel32> map;
    for (std::string line; std::getline(in, line) && line != "end";) {
        // Entries come in index order; the index itself is written in the pixels' notation.
        int r, g, b;
        // Three converted numbers mark an entry; other lines are passed over. The fourth byte is
        // 0, as the later comparison expects.
        if (std::sscanf(line.c_str(), " rgb %d %d %d is", &r, &g, &b) == 3)
            map.push_back(a_pixel32{uint8_t(r), uint8_t(g), uint8_t(b), 0});
    }
    return map;
}

// giflib's decoding of the file's first image (gifbuild -d). Pixels are dumped as one character
// each for tables of up to 64 colours, as two hex digits otherwise.
a_gif_image Dump_GIF(const std::string &path) {
    Bytes out = Run_Tool("gifbuild -d " + path);
    std::istringstream in(std::string(out.begin(), out.end()));
    // The position of a character is the pixel's value: '0' is 0, 'a' is 10, 'A' is 36, '!' is 62
    // and the double quote is 63.
    static const std::string CHARS =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!\"";
    a_gif_image im;
    bool in_image = false;
    for (std::string line; std::getline(in, line);) {
        // The screen map is looked for before the in_image test because it stands ahead of the
        // first image, where other lines are ignored.
        if (line == "screen map") im.screen_map = Read_Map(in);
        // The second image heading ends the reading, so the fields keep the values of the first
        // image.
        if (line.rfind("image # ", 0) == 0) {
            if (in_image) break;
            in_image = true;
        }
        if (!in_image) continue;
        // These scans run on every line of the image. One that does not match converts nothing and
        // leaves its field as it was.
        std::sscanf(line.c_str(), "image left %d", &im.left);
        std::sscanf(line.c_str(), "image top %d", &im.top);
        if (line == "image interlaced") im.interlaced = true;
        if (line == "image map") im.image_map = Read_Map(in);
        // Both numbers convert only on the line that announces the pixels, so w and h are set
        // before the rows below are read.
        if (std::sscanf(line.c_str(), "image bits %d by %d", &im.w, &im.h) == 2) {
            bool hex = line.find("hex") != std::string::npos;
            // Each row is a line of its own, read into the same variable as the outer loop uses,
            // which then resumes after the last row. With hex, pixel x is at characters 2x and 2x
            // + 1; a row that is too short throws instead of giving wrong indices.
            for (int32_t y = 0; y < im.h && std::getline(in, line); ++y)
                for (int32_t x = 0; x < im.w; ++x)
                    im.index.push_back(hex ? uint8_t(std::stoi(line.substr(2 * x, 2), nullptr, 16))
                                           : uint8_t(CHARS.find(line.at(size_t(x)))));
        }
    }
    return im;
}

// Our reading of a file matches giflib's: place, indices and colours, the rest black.
void Expect_Reads_As_Giflib(const a_temp_dir &dir, const std::string &name) {
    a_gif_image peer = Dump_GIF(dir.File(name));
    ASSERT_GT(peer.w, 0);
    a_scan scan;
    // Starts as a format that neither outcome below equals, so the check proves that the reader
    // set it.
    a_file_format format = FMT_HISTORY;
    ASSERT_EQ(Scan_GIF(dir.Spec(name), scan, format), GIF_OK);
    EXPECT_EQ(format, peer.interlaced ? FMT_GIF_INT : FMT_GIF);
    EXPECT_EQ(scan.ncycle, 0);
    // Right and bottom are one past the last pixel: 100 x 50 at (10, 20) gives 10, 20, 110, 70.
    // The image keeps its place on the screen instead of being moved to the origin.
    EXPECT_EQ(scan.pixmap.bounds, (Rect{int16_t(peer.left), int16_t(peer.top),
                                        int16_t(peer.left + peer.w), int16_t(peer.top + peer.h)}));
    EXPECT_EQ(Scan_Indices(scan), peer.index);
    const std::vector<a_pixel32> &map = peer.image_map.empty() ? peer.screen_map : peer.image_map;
    // All 256 entries are checked, so colours left over beyond a short table would show up.
    for (size_t i = 0; i < 256; ++i) {
        a_pixel32 want = i < map.size() ? map[i] : a_pixel32{0, 0, 0, 0};
        EXPECT_TRUE(scan.ctable[i].r == want.r && scan.ctable[i].g == want.g &&
                    scan.ctable[i].b == want.b && scan.ctable[i].a == 0)
            << "entry " << i;
    }
}

// Only the palette is wanted; the 2 x 1 picture is the smallest carrier for it and its pixels are
// dropped.
std::vector<a_pixel32> Colors(int n, int seed) {
    return Sample_Picture(2, 1, n, uint32_t(seed)).colors;
}

// Only the indices are kept, at (0, 0) and without a table. The caller supplies a table of at
// least ncolors entries, or some pixels would have no colour.
a_gif_image Image(int32_t w, int32_t h, int ncolors, uint32_t seed) {
    a_indexed_image img = Sample_Picture(w, h, ncolors, seed);
    a_gif_image im;
    im.w = w, im.h = h, im.index = img.index;
    return im;
}

struct GIF : ::testing::Test {
    a_temp_dir dir;
};

TEST_F(GIF, GiflibFilesReadAsItDecodesThem) {
    SKIP_WITHOUT_TOOL("gifbuild");
    const std::string comment = "comment\nmade for a test\nend\n";
    // Index 1 is declared transparent, yet the comparison expects its pixels and its table entry
    // unchanged.
    const std::string transparent = "graphics control\n\tdisposal mode 0\n\tuser input flag off\n"
                                    "\tdelay 0\n\ttransparent index 1\nend\n";
    a_gif_image placed = Image(100, 50, 4, 2);
    placed.left = 10, placed.top = 20, placed.interlaced = true;
    placed.image_map = Colors(4, 9);
    // Interlacing stores every eighth row from 0, then from 4, then every fourth from 2, then the
    // odd rows. With three rows the second pass is empty and the stored order is 0, 2, 1.
    a_gif_image three_rows = Image(9, 3, 2, 3);
    three_rows.interlaced = true;
    const struct {
        const char *what;
        std::string text;
    } cases[] = {
        {"a local table at (10, 20), interlaced, after a comment and a transparency",
         Gif_Text(Colors(16, 1), comment + transparent, {placed})},
        {"a global table of 16 colours", Gif_Text(Colors(16, 4), "", {Image(40, 30, 16, 5)})},
        {"an interlaced image of three rows", Gif_Text(Colors(2, 6), "", {three_rows})},
        {"a second image, not read", Gif_Text(Colors(8, 7), "", {Image(5, 4, 8, 8), placed})},
        {"200 colours", Gif_Text(Colors(200, 8), "", {Image(64, 48, 200, 9)})},
        {"one pixel", Gif_Text(Colors(2, 10), "", {Image(1, 1, 2, 11)})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Write_File(dir.File("in.txt"), Bytes(c.text.begin(), c.text.end()));
        Run_Tool("gifbuild " + dir.File("in.txt") + " > " + dir.File("out.gif"));
        Expect_Reads_As_Giflib(dir, "out.gif");
    }
}

TEST_F(GIF, FilesOfOtherToolsReadAsGiflibDecodesThem) {
    SKIP_WITHOUT_TOOL("gifbuild");
    // A hundred colours fit in one GIF table, so a tool has no need to reduce them.
    a_indexed_image img = Sample_Picture(45, 33, 100, 4);
    Write_File(dir.File("in.ppm"), To_PPM(img.Rgb()));
    const a_pixel32 &t = img.colors[7];
    char transparent[64];
    std::snprintf(transparent, sizeof transparent,
                  "pamtogif -quiet -transparent rgb:%02x/%02x/%02x", t.r, t.g, t.b);
    const struct {
        const char *tool;
        std::string cmd;
    } cases[] = {
        {"convert", "convert IN GIF:OUT"},
        {"convert", "convert IN -interlace GIF GIF:OUT"},
        {"pamtogif", "pamtogif -quiet IN > OUT"},
        {"pamtogif", "pamtogif -quiet -interlace IN > OUT"},
        {"pamtogif", std::string(transparent) + " IN > OUT"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cmd);
        if (!Have_Tool(c.tool)) {
            std::printf("'%s' is not installed: case skipped\n", c.tool);
            continue;
        }
        // A copy, as the placeholders are replaced in place. The search is case-sensitive, so
        // "-interlace" is not taken for IN.
        std::string cmd = c.cmd;
        cmd.replace(cmd.find("IN"), 2, dir.File("in.ppm"));
        cmd.replace(cmd.find("OUT"), 3, dir.File("out.gif"));
        Run_Tool(cmd);
        Expect_Reads_As_Giflib(dir, "out.gif");
        // The tools keep every colour, so the picture is the one they were given.
        a_scan scan;
        a_file_format format;
        ASSERT_EQ(Scan_GIF(dir.Spec("out.gif"), scan, format), GIF_OK);
        // Colours are compared, not indices, because a tool may number its table in another order
        // than the picture does.
        EXPECT_TRUE(Same_Image(Scan_Colors(scan), img.Rgb()));
    }
}

// A GIF of one w x h image at (0, 0) with a 4-colour global table, codes packed into one
// sub-block. Codes are (code, width) pairs.
Bytes GIF_Bytes(int w, int h, uint8_t codesize, const std::vector<std::pair<int, int>> &codes) {
    // The screen size gets only the low byte of w and h, so both must stay below 256. 0x81
    // announces a global table of four entries. The table fills offsets 13 to 24, after this
    // 13-byte header.
    Bytes f = {'G', 'I', 'F', '8', '9', 'a', uint8_t(w), 0, uint8_t(h), 0, 0x81, 0, 0};
    for (int i = 0; i < 4; ++i) f.insert(f.end(), {uint8_t(60 * i), uint8_t(i), 9});
    // The separator is at offset 25, left at 26, top at 28, width at 30, height at 32, flags at 34
    // and the code size at 35. The sub-block's length follows at 36 and its data at 37. The
    // damaged files are patched by these offsets.
    f.insert(f.end(), {',', 0, 0, 0, 0, uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8), 0,
                       codesize});
    Bytes data;
    uint32_t bits = 0;
    int n = 0;
    for (auto [code, width] : codes) {
        // Codes are packed from the low bit up. (4, 3), (0, 3), (1, 3) make 4 + 64 = 0x44 with one
        // bit carried over; (2, 3), (3, 4) complete 0x34, and (5, 4) leaves 0x05 as a partly
        // filled last byte.
        bits |= uint32_t(code) << n;
        for (n += width; n >= 8; n -= 8, bits >>= 8) data.push_back(uint8_t(bits));
    }
    if (n > 0) data.push_back(uint8_t(bits));
    // The length is a single byte, so the codes must pack into at most 255 bytes.
    f.push_back(uint8_t(data.size()));
    f.insert(f.end(), data.begin(), data.end());
    f.insert(f.end(), {0, ';'});
    return f;
}

// Has the form Expect_Refused calls: bytes in, error code out. The format found is dropped.
int16_t Scan_Bytes(const Bytes &file, a_picture_scan_rec &scan) {
    a_mem_source src(file.data(), file.size());
    a_file_format format = FMT_HISTORY;
    return Scan_GIF_2(src, scan, format);
}

TEST_F(GIF, HandMadeCodesDecode) {
    // 2 x 2 with 2-bit roots: clear 4, end 5; the width grows to 4 bits once entry 7 is made.
    a_scan scan;
    // The first free entry is 6. Code 0 follows the clear and makes none, 1 makes entry 6 and 2
    // makes entry 7, which uses up the 3-bit codes; hence 3 and the end code take 4 bits.
    ASSERT_EQ(
        Scan_Bytes(GIF_Bytes(2, 2, 2, {{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}, {5, 4}}), scan),
        GIF_OK);
    EXPECT_EQ(Scan_Indices(scan), Bytes({0, 1, 2, 3}));
    // A code that is being defined (the previous string and its first byte), then a clear
    // in the middle.
    a_scan again;
    // The first 6 gives 1, 1 and the second 2, 2. An entry 6 surviving the clear would give 1, 1
    // again.
    ASSERT_EQ(
        Scan_Bytes(GIF_Bytes(3, 2, 2, {{4, 3}, {1, 3}, {6, 3}, {4, 3}, {2, 3}, {6, 3}, {5, 3}}),
                   again),
        GIF_OK);
    EXPECT_EQ(Scan_Indices(again), Bytes({1, 1, 1, 2, 2, 2}));
}

TEST_F(GIF, DamagedFilesAreRefusedWithoutAPicture) {
    // Packs into three bytes, so the whole file is 42 bytes: data at 37 to 39, then the terminator
    // and the trailer.
    const std::vector<std::pair<int, int>> good = {{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}, {5, 4}};
    const Bytes file = GIF_Bytes(2, 2, 2, good);
    auto cut = [&](size_t n) { return Bytes(file.begin(), file.begin() + n); };
    auto patch = [&](size_t at, uint8_t v) {
        Bytes f = file;
        f[at] = v;
        return f;
    };
    Bytes far = GIF_Bytes(2, 2, 2, good);
    // Each value fits in 16 signed bits, but the right edge, 32000 + 1000 = 33000, exceeds 32767.
    Put_LE16(&far[25 + 1], 32000); // image left
    Put_LE16(&far[25 + 5], 1000);  // image width
    // 4000 x 4000 stays inside the coordinate range, so the size is not what gets it refused:
    // three bytes of codes cannot fill 16 million pixels.
    Bytes huge = GIF_Bytes(2, 2, 2, good);
    Put_LE16(&huge[25 + 5], 4000);
    Put_LE16(&huge[25 + 7], 4000);
    Bytes short_block = file;
    short_block[36] = 1; // the sub-block ends after one byte and the terminator follows
    // Drops the second and third data bytes, keeping 0x44 and the last two bytes of the file.
    short_block.erase(short_block.begin() + 38, short_block.end() - 2);
    // Cuts and patches follow the offsets of GIF_Bytes: 25 is the separator, 30 the low byte of
    // the width, 35 the code size. Among the code cases, 7 comes when 6 is the next entry to be
    // made, and 6 right after a clear has no previous string to build on. The pixel counts are off
    // by one either way: three or five for a 2 x 2 image.
    Expect_Refused(
        {
            {"another kind of file", Bytes({'B', 'M', 'P', 'X', 'Y', 'Z', 0, 0, 0, 0, 0, 0, 0}),
             GIF_ERR_SIGNATURE},
            {"cut in the header", cut(10), GIF_ERR_ENDED},
            {"cut in the table", cut(20), GIF_ERR_ENDED},
            {"cut before the image", cut(25), GIF_ERR_ENDED},
            {"cut in the descriptor", cut(30), GIF_ERR_ENDED},
            {"cut in the codes", cut(38), GIF_ERR_ENDED},
            {"a sub-block ends the codes early", short_block, GIF_ERR_ENDED},
            {"an unknown block", patch(25, 'X'), GIF_ERR_BLOCK},
            {"the trailer before any image", patch(25, ';'), GIF_ERR_BLOCK},
            {"width 0", patch(30, 0), GIF_ERR_SIZE},
            {"beyond the 16-bit plane", far, GIF_ERR_SIZE},
            {"more pixels than the data can hold", huge, GIF_ERR_ENDED},
            {"code size 0", patch(35, 0), GIF_ERR_CODES},
            {"code size 9", patch(35, 9), GIF_ERR_CODES},
            {"code size 12", patch(35, 12), GIF_ERR_CODES},
            {"no clear first", GIF_Bytes(2, 2, 2, {{0, 3}, {1, 3}, {2, 3}, {3, 4}, {5, 4}}),
             GIF_ERR_CODES},
            {"a code beyond the table", GIF_Bytes(2, 2, 2, {{4, 3}, {0, 3}, {7, 3}, {5, 3}}),
             GIF_ERR_CODES},
            {"a string code right after a clear", GIF_Bytes(2, 2, 2, {{4, 3}, {6, 3}, {5, 3}}),
             GIF_ERR_CODES},
            {"too few pixels", GIF_Bytes(2, 2, 2, {{4, 3}, {0, 3}, {1, 3}, {5, 3}}), GIF_ERR_CODES},
            {"too many pixels",
             GIF_Bytes(2, 2, 2, {{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}, {3, 4}, {5, 4}}),
             GIF_ERR_CODES},
            {"no end code", GIF_Bytes(2, 2, 2, {{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}}),
             GIF_ERR_ENDED},
        },
        Scan_Bytes);
    a_scan scan;
    a_file_format format;
    // This goes through the file-opening call, since bytes in memory cannot show a failure to
    // open.
    EXPECT_EQ(Scan_GIF(dir.Spec("none.gif"), scan, format), GIF_ERR_OPEN);
}

TEST_F(GIF, WritesOneImageWithTheWholePalette) {
    a_indexed_image img = Sample_Picture(640, 480, 256, 5);
    PixMap pix = To_PixMap(img);
    a_mem_sink sink;
    ASSERT_EQ(Write_GIF_2(sink, FMT_GIF, img.colors.data(), pix), GIF_OK);
    Dispose_PixMap(pix);
    const Bytes &f = sink.Bytes();
    // The checks below index up to offset 792: 13 header bytes, 768 of table and 11 for the
    // descriptor and code size.
    ASSERT_GT(f.size(), 800u);
    // The size is low byte first: 0x80, 2 is 640 and 0xE0, 1 is 480. The low three bits of 0xF7
    // are 7, meaning 2 to the power 8 = 256 entries.
    EXPECT_EQ(Bytes(f.begin(), f.begin() + 13),
              Bytes({'G', 'I', 'F', '8', '7', 'a', 0x80, 2, 0xE0, 1, 0xF7, 0xFF, 0}));
    for (int i = 0; i < 256; ++i) {
        const a_pixel32 &c = img.colors[i];
        ASSERT_EQ(Bytes(&f[13 + 3 * i], &f[16 + 3 * i]), Bytes({c.r, c.g, c.b})) << i;
    }
    EXPECT_EQ(Bytes(f.begin() + 781, f.begin() + 792),
              Bytes({',', 0, 0, 0, 0, 0x80, 2, 0xE0, 1, 0, 8}));
    // Sub-blocks of 255 bytes but the last, then the terminator and the trailer.
    size_t at = 792;
    while (at < f.size() && f[at] == 255) at += 256;
    // Keeps the length byte and the two closing bytes within the data before they are read.
    ASSERT_LT(at + 2, f.size());
    EXPECT_GT(f[at], 0);
    // Steps over the length byte and the data it counts; exactly two bytes must then remain.
    at += 1 + f[at];
    EXPECT_EQ(Bytes(f.begin() + at, f.end()), Bytes({0, ';'}));
}

TEST_F(GIF, OutsideToolsReadWhatWeWrite) {
    SKIP_WITHOUT_TOOL("gifbuild");
    a_indexed_image img = Sample_Picture(61, 29, 256, 6);
    PixMap pix = To_PixMap(img);
    // One map serves both formats and is disposed of after the loop; each pass overwrites the same
    // file.
    for (a_file_format format : {FMT_GIF, FMT_GIF_INT}) {
        SCOPED_TRACE(format == FMT_GIF ? "plain" : "interlaced");
        ASSERT_EQ(Write_GIF(format, dir.Spec("ours.gif"), img.colors.data(), pix), GIF_OK);
        a_gif_image peer = Dump_GIF(dir.File("ours.gif"));
        EXPECT_EQ(peer.interlaced, format == FMT_GIF_INT);
        // The dump lists rows from the top for either format, so an interlaced file must give the
        // same indices as a plain one.
        EXPECT_EQ(peer.index, img.index);
        // Must hold before the loop, which indexes all 256 entries.
        ASSERT_EQ(peer.screen_map.size(), 256u);
        for (int i = 0; i < 256; ++i)
            EXPECT_TRUE(peer.screen_map[i].r == img.colors[i].r &&
                        peer.screen_map[i].g == img.colors[i].g &&
                        peer.screen_map[i].b == img.colors[i].b);
        // A second decoder checks the colours where it is installed; its absence does not skip the
        // test.
        if (Have_Tool("giftopnm")) {
            EXPECT_TRUE(Same_Image(Parse_PNM(Run_Tool("giftopnm -quiet " + dir.File("ours.gif"))),
                                   img.Rgb()));
        }
        a_scan scan;
        a_file_format read_as = FMT_HISTORY;
        ASSERT_EQ(Scan_GIF(dir.Spec("ours.gif"), scan, read_as), GIF_OK);
        EXPECT_EQ(read_as, format);
        EXPECT_EQ(Scan_Indices(scan), img.index);
    }
    Dispose_PixMap(pix);
}

} // namespace
} // namespace morvel
