// BMP pictures: files of outside tools read to the colours those tools decode, our files read by
// them, damaged files refused.
#include "files/ParsBMP.h"

#include "graphics/PaletteText.h"
#include "graphics/SysPix.h"
#include "support/Fixtures.h"
#include "support/PeerTools.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace morvel {
namespace {

using namespace test;

// A bitmap file built field by field: headers, the colour table, gap bytes, then data.
struct a_bmp_layout {
    int32_t w = 5, h = 4;
    uint16_t bits = 8;
    uint32_t compression = 0;
    uint32_t clr_used = 0;
    uint32_t ntable = 256;
    uint32_t gap = 0;
    Bytes data;
};

Bytes Make_BMP(const a_bmp_layout &l) {
    uint32_t off = 54 + 4 * l.ntable + l.gap;
    Bytes f(off, 0);
    f[0] = 'B', f[1] = 'M';
    Put_LE32(&f[2], uint32_t(off + l.data.size()));
    Put_LE32(&f[10], off);
    Put_LE32(&f[14], 40);
    Put_LE32(&f[18], uint32_t(l.w));
    Put_LE32(&f[22], uint32_t(l.h));
    Put_LE16(&f[26], 1);
    Put_LE16(&f[28], l.bits);
    Put_LE32(&f[30], l.compression);
    Put_LE32(&f[46], l.clr_used);
    for (uint32_t i = 0; i < l.ntable; ++i) {
        f[54 + 4 * i] = uint8_t(i);           // blue
        f[54 + 4 * i + 1] = uint8_t(255 - i); // green
        f[54 + 4 * i + 2] = uint8_t(i * 3);   // red
    }
    f.insert(f.end(), l.data.begin(), l.data.end());
    return f;
}

// Uncompressed 8-bit rows of w pixels, value (x + 10 y), bottom row first.
Bytes Raw_Rows(int32_t w, int32_t h) {
    size_t rowlen = (size_t(w) + 3) & ~size_t(3);
    Bytes d(rowlen * h, 0);
    for (int32_t r = 0; r < h; ++r)
        for (int32_t x = 0; x < w; ++x) d[r * rowlen + x] = uint8_t(x + 10 * (h - 1 - r));
    return d;
}

int16_t Scan_Bytes(const Bytes &file, a_picture_scan_rec &scan) {
    a_mem_source src(file.data(), file.size());
    return Scan_BMP_2(true, src, scan);
}

struct BMP : ::testing::Test {
    a_temp_dir dir;
    void SetUp() override { Use_Palette128(); }
};

// Header fields of a file made by a tool, to check that a case tests what it claims.
uint16_t Bits_Of(const Bytes &f) {
    return f.size() >= 30 ? Get_LE16(&f[28]) : 0;
}
uint32_t Compression_Of(const Bytes &f) {
    return f.size() >= 34 ? Get_LE32(&f[30]) : 0;
}

// The same bitmap stored top row first: rows reversed and the height negated.
Bytes Top_Down(const Bytes &f) {
    uint32_t off = Get_LE32(&f[10]);
    int32_t w = int32_t(Get_LE32(&f[18])), h = int32_t(Get_LE32(&f[22]));
    size_t rowlen = (size_t(w) * Bits_Of(f) + 31) / 32 * 4;
    Bytes out(f.begin(), f.begin() + off);
    for (int32_t r = h - 1; r >= 0; --r)
        out.insert(out.end(), f.begin() + off + r * rowlen, f.begin() + off + (r + 1) * rowlen);
    Put_LE32(&out[22], uint32_t(-h));
    return out;
}

// The same bitmap with n bytes between the colour table and the pixels.
Bytes With_Gap(const Bytes &f, uint32_t n) {
    uint32_t off = Get_LE32(&f[10]);
    Bytes out(f.begin(), f.begin() + off);
    out.insert(out.end(), n, 0xEE);
    out.insert(out.end(), f.begin() + off, f.end());
    Put_LE32(&out[10], off + n);
    Put_LE32(&out[2], uint32_t(out.size()));
    return out;
}

// What we should see for the peer's decoding: true-colour pixels take the main palette's
// nearest entry, indexed ones their own colours.
a_rgb_image Expected(const a_rgb_image &peer, uint16_t bits) {
    if (bits != 24) return peer;
    a_rgb_image out = peer;
    const uint8_t *table = Get_Inverse_Table();
    for (size_t i = 0; i < out.rgb.size(); i += 3) {
        const a_pixel32 &c =
            g_video
                .main_colors32[table[Inverse_Key(peer.rgb[i], peer.rgb[i + 1], peer.rgb[i + 2])]];
        out.rgb[i] = c.r, out.rgb[i + 1] = c.g, out.rgb[i + 2] = c.b;
    }
    return out;
}

struct a_peer_case {
    const char *tool;
    const char *cmd; // IN and OUT stand for the files
    int ncolors;     // 0: true colour
    uint16_t bits;
    uint32_t compression;
};

std::string Expand_Cmd(std::string cmd, const std::string &in, const std::string &out) {
    cmd.replace(cmd.find("IN"), 2, in);
    cmd.replace(cmd.find("OUT"), 3, out);
    return cmd;
}

// Reads one variant of a file and compares it with the peer's decoding of that variant.
void Expect_Reads_As_Peer(const a_temp_dir &dir, const Bytes &file, uint16_t bits,
                          const std::string &what) {
    SCOPED_TRACE(what);
    std::string path = dir.File("variant.bmp");
    Write_File(path, file);
    a_rgb_image peer = Parse_PNM(Run_Tool("convert " + path + " -depth 8 ppm:-"));
    ASSERT_GT(peer.w, 0);
    a_scan scan;
    a_file_format format = FMT_HISTORY;
    ASSERT_EQ(Scan_BMP(dir.Spec("variant.bmp"), scan, format), BMP_OK);
    EXPECT_EQ(format, FMT_BMP);
    EXPECT_TRUE(Same_Image(Scan_Colors(scan), Expected(peer, bits)));
    if (bits == 24) {
        EXPECT_EQ(std::memcmp(scan.ctable, g_video.main_colors32, sizeof scan.ctable), 0);
    } else {
        // Entries the file does not give are black.
        for (int i = 1 << bits; i < 256; ++i)
            EXPECT_EQ(scan.ctable[i].r | scan.ctable[i].g | scan.ctable[i].b, 0) << i;
    }
}

TEST_F(BMP, FilesOfOutsideToolsReadAsTheyDecodeThem) {
    SKIP_WITHOUT_TOOL("convert");
    const a_peer_case cases[] = {
        {"ppmtobmp", "ppmtobmp -quiet -windows -bpp 1 IN > OUT", 2, 1, 0},
        {"ppmtobmp", "ppmtobmp -quiet -windows -bpp 4 IN > OUT", 16, 4, 0},
        {"ppmtobmp", "ppmtobmp -quiet -windows -bpp 8 IN > OUT", 200, 8, 0},
        {"ppmtobmp", "ppmtobmp -quiet -windows -bpp 24 IN > OUT", 0, 24, 0},
        {"convert", "convert IN -type Palette -compress None BMP3:OUT", 90, 8, 0},
        {"convert", "convert IN -type Palette -compress RLE BMP3:OUT", 150, 8, 1},
        {"convert", "convert IN -type TrueColor BMP3:OUT", 0, 24, 0},
    };
    for (const a_peer_case &c : cases) {
        SCOPED_TRACE(c.cmd);
        if (!Have_Tool(c.tool)) {
            std::printf("'%s' is not installed: case skipped\n", c.tool);
            continue;
        }
        // An odd width, so every depth has row padding.
        a_rgb_image src =
            c.ncolors ? Sample_Picture(37, 23, c.ncolors).Rgb() : Sample_True_Color(37, 23);
        Write_File(dir.File("in.ppm"), To_PPM(src));
        Run_Tool(Expand_Cmd(c.cmd, dir.File("in.ppm"), dir.File("out.bmp")));
        Bytes file = Read_File(dir.File("out.bmp"));
        ASSERT_EQ(Bits_Of(file), c.bits);
        ASSERT_EQ(Compression_Of(file), c.compression);

        Expect_Reads_As_Peer(dir, file, c.bits, "as written");
        Expect_Reads_As_Peer(dir, With_Gap(file, 18), c.bits, "pixels after a gap");
        if (c.compression == 0) Expect_Reads_As_Peer(dir, Top_Down(file), c.bits, "top-down");

        // The clipboard's form: no file header, pixels right after the table.
        a_scan from_file, from_mem;
        ASSERT_EQ(Scan_Bytes(file, from_file), BMP_OK);
        a_mem_source mem(file.data() + 14, file.size() - 14);
        ASSERT_EQ(Scan_BMP_2(false, mem, from_mem), BMP_OK);
        EXPECT_EQ(Scan_Indices(from_mem), Scan_Indices(from_file));
        EXPECT_EQ(std::memcmp(from_mem.ctable, from_file.ctable, sizeof from_mem.ctable), 0);
    }
}

// RLE4 records as a writer may use them: runs of one or two alternating nibbles, literals of
// odd and even counts padded to whole records, one end of line a row.
Bytes RLE4_Rows(const a_indexed_image &img) {
    Bytes d;
    for (int32_t r = img.h - 1; r >= 0; --r) {
        const uint8_t *p = &img.index[size_t(r) * img.w];
        for (int32_t i = 0; i < img.w;) {
            // A run of one colour, or of two alternating ones.
            int32_t alt = i + 2;
            while (alt < img.w && alt - i < 255 && p[alt] == p[alt - 2]) ++alt;
            if (alt - i >= 4) {
                d.insert(d.end(), {uint8_t(alt - i), uint8_t(p[i] << 4 | p[i + 1])});
                i = alt;
                continue;
            }
            int32_t k = std::min(img.w - i, 3 + (i % 7));
            if (k < 3) {
                d.insert(d.end(), {uint8_t(k), uint8_t(p[i] << 4 | (k > 1 ? p[i + 1] : 0))});
            } else {
                d.insert(d.end(), {0, uint8_t(k)});
                size_t start = d.size();
                for (int32_t n = 0; n < k; n += 2)
                    d.push_back(uint8_t(p[i + n] << 4 | (n + 1 < k ? p[i + n + 1] : 0)));
                if ((d.size() - start) & 1) d.push_back(0);
            }
            i += k;
        }
        d.insert(d.end(), {0, uint8_t(r == 0 ? 1 : 0)});
    }
    return d;
}

TEST_F(BMP, RLE4ReadsAsAPeerDecodesIt) {
    SKIP_WITHOUT_TOOL("convert");
    a_indexed_image img = Sample_Picture(41, 9, 16, 7);
    // A stretch of two alternating colours, stored as one run.
    for (int x = 0; x < 12; ++x) img.index[x] = uint8_t(x & 1 ? 3 : 12);
    a_bmp_layout l{img.w, img.h, 4, 2, 0, 16, 0, RLE4_Rows(img)};
    Bytes file = Make_BMP(l);
    Expect_Reads_As_Peer(dir, file, 4, "RLE4");
    // Our own table, so the pixels can be checked by index as well.
    a_scan scan;
    ASSERT_EQ(Scan_Bytes(file, scan), BMP_OK);
    EXPECT_EQ(Scan_Indices(scan), img.index);
}

TEST_F(BMP, RLE8PixelsSkippedStayWhiteAndThoseOutsideAreDropped) {
    const struct {
        const char *what;
        Bytes data;
        Bytes indices; // top row first, 4 x 3
    } cases[] = {
        // Bottom row: two pixels of 5; a move of (1, 1) to column 3 of the row above; a 7.
        {"a move",
         {2, 5, 0, 2, 1, 1, 1, 7, 0, 1},
         {255, 255, 255, 255, 255, 255, 255, 7, 5, 5, 255, 255}},
        // Runs into the row padding, as writers store it, and rows above the top.
        {"runs past the edges",
         {6, 1, 0, 0, 0, 5, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 3, 9, 0, 1},
         {255, 255, 255, 255, 2, 3, 4, 5, 1, 1, 1, 1}},
        {"moves past the edges",
         {0, 2, 9, 0, 2, 8, 0, 0, 4, 8, 0, 2, 1, 7, 1, 9, 0, 1},
         {255, 255, 255, 255, 8, 8, 8, 8, 255, 255, 255, 255}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        a_scan scan;
        ASSERT_EQ(Scan_Bytes(Make_BMP({4, 3, 8, 1, 0, 256, 0, c.data}), scan), BMP_OK);
        EXPECT_EQ(Scan_Indices(scan), c.indices);
    }
}

TEST_F(BMP, IndicesAreThoseOfTheFileAndItsTableIsKept) {
    // A 1-bit picture whose table is (white, black): white pixels are index 0.
    a_bmp_layout l{3, 2, 1, 0, 2, 2, 0, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}};
    Bytes file = Make_BMP(l);
    std::memset(&file[54], 255, 3); // entry 0 white, entry 1 black
    std::memset(&file[58], 0, 3);
    a_scan scan;
    ASSERT_EQ(Scan_Bytes(file, scan), BMP_OK);
    EXPECT_EQ(Scan_Indices(scan), Bytes({0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(scan.ctable[0].r & scan.ctable[0].g & scan.ctable[0].b, 255);
    EXPECT_EQ(scan.ctable[1].r | scan.ctable[1].g | scan.ctable[1].b, 0);
}

TEST_F(BMP, ProgressCoversEveryRow) {
    static std::vector<std::pair<int, int>> calls;
    calls.clear();
    a_prog_proc saved = g_progproc;
    g_progproc = [](int16_t done, int16_t total) { calls.emplace_back(done, total); };
    a_scan scan;
    int16_t err = Scan_Bytes(Make_BMP({5, 3, 8, 0, 0, 256, 0, Raw_Rows(5, 3)}), scan);
    g_progproc = saved;
    ASSERT_EQ(err, BMP_OK);
    EXPECT_EQ(calls,
              (std::vector<std::pair<int, int>>{{-1, -1}, {1, 3}, {2, 3}, {3, 3}, {-2, -2}}));
    EXPECT_EQ(Scan_Indices(scan), Bytes({0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24}));
}

TEST_F(BMP, DamagedFilesAreRefusedWithoutAPicture) {
    const a_bmp_layout good{5, 4, 8, 0, 0, 256, 0, Raw_Rows(5, 4)};
    auto with = [&](std::function<void(a_bmp_layout &)> change) {
        a_bmp_layout l = good;
        change(l);
        return Make_BMP(l);
    };
    auto rle = [&](Bytes data) {
        return with([&](a_bmp_layout &l) { l.compression = 1, l.data = data; });
    };
    Bytes cut = Make_BMP(good);
    cut.pop_back();
    Bytes far = Make_BMP(good);
    Put_LE32(&far[10], 100000);
    Bytes no_bm = Make_BMP(good);
    no_bm[1] = 'X';
    Bytes core = Make_BMP(good);
    Put_LE32(&core[14], 12);
    Expect_Refused(
        {
            {"headers cut short", Bytes(cut.begin(), cut.begin() + 40), BMP_ERR_HEADER},
            {"no signature", no_bm, BMP_ERR_SIGNATURE},
            {"a 12-byte header", core, BMP_ERR_INFO_SIZE},
            {"300 colours", with([](a_bmp_layout &l) { l.clr_used = 300; }), BMP_ERR_CTABLE},
            {"table cut short", Bytes(cut.begin(), cut.begin() + 300), BMP_ERR_CTABLE},
            {"bit fields", with([](a_bmp_layout &l) { l.compression = 3; }), BMP_ERR_COMPRESSION},
            {"rows cut short", cut, BMP_ERR_ROW},
            {"pixels beyond the end", far, BMP_ERR_ROW},
            {"16 bits", with([](a_bmp_layout &l) { l.bits = 16; }), BMP_ERR_DEPTH},
            {"width 0", with([](a_bmp_layout &l) { l.w = 0; }), BMP_ERR_SIZE},
            {"too wide", with([](a_bmp_layout &l) { l.w = MAX_PICTURE_WIDTH + 1; }), BMP_ERR_SIZE},
            {"height 0", with([](a_bmp_layout &l) { l.h = 0; }), BMP_ERR_SIZE},
            {"too tall top-down", with([](a_bmp_layout &l) { l.h = -40000; }), BMP_ERR_SIZE},
            {"no end record", rle({5, 1, 0, 0, 5, 2}), BMP_ERR_RLE},
            {"move cut short", rle({0, 2, 1}), BMP_ERR_RLE},
            {"literal cut short", rle({0, 5, 1, 2}), BMP_ERR_RLE},
        },
        Scan_Bytes);
}

TEST_F(BMP, MissingFileIsRefused) {
    a_scan scan;
    a_file_format format = FMT_HISTORY;
    EXPECT_EQ(Scan_BMP(dir.Spec("none.bmp"), scan, format), BMP_ERR_OPEN);
    EXPECT_EQ(format, FMT_BMP);
    EXPECT_TRUE(Is_Null_PixMap(scan.pixmap));
}

TEST_F(BMP, WritesUncompressedRowsPaddedToFourBytes) {
    a_indexed_image img = Sample_Picture(101, 7, 256);
    PixMap pix = To_PixMap(img);
    a_mem_sink sink;
    ASSERT_EQ(Write_BMP_2(sink, img.colors.data(), pix), BMP_OK);
    const Bytes &f = sink.Bytes();
    ASSERT_EQ(f.size(), 1078u + 104 * 7);
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    EXPECT_EQ(Get_LE32(&f[2]), 1078u + 104 * 7);
    EXPECT_EQ(Get_LE32(&f[6]), 0u);
    EXPECT_EQ(Get_LE32(&f[10]), 1078u);
    EXPECT_EQ(Get_LE32(&f[14]), 40u);
    EXPECT_EQ(Get_LE32(&f[18]), 101u);
    EXPECT_EQ(Get_LE32(&f[22]), 7u);
    EXPECT_EQ(Get_LE16(&f[26]), 1);
    EXPECT_EQ(Get_LE16(&f[28]), 8);
    EXPECT_EQ(Get_LE32(&f[30]), 0u);
    EXPECT_EQ(Get_LE32(&f[34]), 104u * 7);
    EXPECT_EQ(Get_LE32(&f[38]), 2835u);
    EXPECT_EQ(Get_LE32(&f[42]), 2835u);
    EXPECT_EQ(Get_LE32(&f[46]), 0u);
    EXPECT_EQ(Get_LE32(&f[50]), 0u);
    const a_pixel32 &c = img.colors[200];
    EXPECT_EQ(Bytes(&f[54 + 800], &f[54 + 804]), Bytes({c.b, c.g, c.r, 0}));
    // The bottom row comes first.
    EXPECT_EQ(Bytes(&f[1078], &f[1078 + 101]), Bytes(&img.index[6 * 101], &img.index[7 * 101]));
    Dispose_PixMap(pix);
}

TEST_F(BMP, OutsideToolsReadWhatWeWrite) {
    a_indexed_image img = Sample_Picture(53, 31, 256, 3);
    PixMap pix = To_PixMap(img);
    ASSERT_EQ(Write_BMP(FMT_BMP, dir.Spec("ours.bmp"), img.colors.data(), pix), BMP_OK);
    Dispose_PixMap(pix);

    a_scan scan;
    a_file_format format;
    ASSERT_EQ(Scan_BMP(dir.Spec("ours.bmp"), scan, format), BMP_OK);
    EXPECT_EQ(Scan_Indices(scan), img.index);
    EXPECT_TRUE(Same_Image(Scan_Colors(scan), img.Rgb()));

    int peers = 0;
    for (const char *cmd : {"convert FILE -depth 8 ppm:-", "bmptopnm -quiet FILE"}) {
        std::string c = cmd;
        if (!Have_Tool(c.substr(0, c.find(' ')))) continue;
        SCOPED_TRACE(cmd);
        c.replace(c.find("FILE"), 4, dir.File("ours.bmp"));
        EXPECT_TRUE(Same_Image(Parse_PNM(Run_Tool(c)), img.Rgb()));
        ++peers;
    }
    if (peers == 0) GTEST_SKIP() << "neither convert nor bmptopnm is installed";
}

TEST_F(BMP, WritingAMapOfAnotherDepthIsAnInternalError) {
    PixMap pix = New_PixMap(Rect{0, 0, 8, 8}, 1, nullptr);
    a_mem_sink sink;
    a_8_to_32_mapping colors{};
    EXPECT_INTERNAL_ERROR(Write_BMP_2(sink, colors, pix));
    Dispose_PixMap(pix);
}

} // namespace
} // namespace morvel
