// IFF pictures: ILBM files of netpbm read as it decodes them, cycling ranges, our PBM files read
// back by it and by us, damaged files refused.
#include "files/ParsILBM.h"

#include "graphics/SysPix.h"
#include "support/PeerTools.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace morvel {
namespace {

using namespace test;

// Builds IFF files byte by byte and checks the ILBM reader against them, against netpbm's tools
// and against the output of Write_ILBM. BE32 makes the big-endian lengths that Chunk and Form put
// before their data, and BMHD, CMAP and CRNG make single chunks through Chunk. Form joins chunks
// in the order given, so a test can misplace, repeat or leave out one of them. Scan_Bytes reads
// such a file from memory, while Expect_Reads_As_Netpbm stores it first so that ilbmtoppm and our
// reader open the same bytes.
Bytes BE32(uint32_t v) {
    return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

// A chunk with its header and pad byte.
Bytes Chunk(const char *id, const Bytes &data) {
    // The length counts the data without the pad byte: 5 bytes of data store a length of 5 but
    // take 14 bytes in all, so the next chunk starts at an even offset.
    Bytes c(id, id + 4);
    Bytes len = BE32(uint32_t(data.size()));
    c.insert(c.end(), len.begin(), len.end());
    c.insert(c.end(), data.begin(), data.end());
    if (data.size() & 1) c.push_back(0);
    return c;
}

// The length covers the four type bytes and the chunks, but not "FORM" or the length itself. With
// no chunks the result is 12 bytes with a length of 4.
Bytes Form(const char *type, const std::vector<Bytes> &chunks) {
    Bytes body(type, type + 4);
    for (const Bytes &c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes f = {'F', 'O', 'R', 'M'};
    Bytes len = BE32(uint32_t(body.size()));
    f.insert(f.end(), len.begin(), len.end());
    f.insert(f.end(), body.begin(), body.end());
    return f;
}

// As the first chunk of a form its data starts at offset 20, which puts planes at byte 28, masking
// at 29 and comp at 30. Tests index files at these places.
Bytes BMHD(uint16_t w, uint16_t h, uint8_t planes, uint8_t masking = 0, uint8_t comp = 0) {
    return Chunk("BMHD", {uint8_t(w >> 8),
                          uint8_t(w),
                          uint8_t(h >> 8),
                          uint8_t(h),
                          0,
                          0,
                          0,
                          0,
                          planes,
                          masking,
                          comp,
                          0,
                          0,
                          0,
                          1,
                          1,
                          0,
                          0,
                          0,
                          0});
}

// Green and blue wrap at 256, so entry 100 is (100, 200, 44). Red is the index itself, which keeps
// the first 256 entries distinct.
Bytes CMAP(int n) {
    Bytes rgb;
    for (int i = 0; i < n; ++i) rgb.insert(rgb.end(), {uint8_t(i), uint8_t(2 * i), uint8_t(3 * i)});
    return Chunk("CMAP", rgb);
}

// Two unused bytes come first, then rate and flags, high byte first. Bit 1 of flags (value 2)
// marks a range that runs in reverse.
Bytes CRNG(uint16_t rate, uint16_t flags, uint8_t low, uint8_t high) {
    return Chunk("CRNG", {0, 0, uint8_t(rate >> 8), uint8_t(rate), uint8_t(flags >> 8),
                          uint8_t(flags), low, high});
}

// Takes the file from memory, and has the shape Expect_Refused needs for calling it on each
// damaged file.
int16_t Scan_Bytes(const Bytes &file, a_picture_scan_rec &scan) {
    a_mem_source src(file.data(), file.size());
    return Scan_ILBM_2(src, scan);
}

// Our reading of a file matches netpbm's, and entries past its CMAP are black.
void Expect_Reads_As_Netpbm(const a_temp_dir &dir, const Bytes &file, int ncmap) {
    // An ASSERT in here ends only this helper, so the calling test goes on after a failure.
    Write_File(dir.File("peer.lbm"), file);
    a_rgb_image peer = Parse_PNM(Run_Tool("ilbmtoppm -quiet " + dir.File("peer.lbm")));
    ASSERT_GT(peer.w, 0);
    a_scan scan;
    // Starts as a format the reader must not report, so the check below passes only if the scan
    // sets it.
    a_file_format format = FMT_HISTORY;
    ASSERT_EQ(Scan_ILBM(dir.Spec("peer.lbm"), scan, format), ILBM_OK);
    EXPECT_EQ(format, FMT_ILBM);
    EXPECT_TRUE(Same_Image(Scan_Colors(scan), peer));
    for (int i = ncmap; i < 256; ++i)
        EXPECT_EQ(scan.ctable[i].r | scan.ctable[i].g | scan.ctable[i].b, 0) << i;
}

struct ILBM : ::testing::Test {
    a_temp_dir dir;
    // ppmtoilbm's file of a picture of ncolors colours, or empty when the tool is missing.
    Bytes Netpbm_File(const a_indexed_image &img, const std::string &options) {
        Write_File(dir.File("in.ppm"), To_PPM(img.Rgb()));
        // The options go before the input name, and the shell's redirection overwrites out.lbm on
        // each call, so a test can call this in a loop.
        Run_Tool("ppmtoilbm -quiet " + options + " " + dir.File("in.ppm") + " > " +
                 dir.File("out.lbm"));
        return Read_File(dir.File("out.lbm"));
    }
};

TEST_F(ILBM, NetpbmFilesOfOneToEightPlanesReadAsItDecodesThem) {
    SKIP_WITHOUT_TOOL("ppmtoilbm");
    SKIP_WITHOUT_TOOL("ilbmtoppm");
    for (int planes = 1; planes <= 8; ++planes) {
        for (bool packed : {false, true}) {
            SCOPED_TRACE(std::to_string(planes) + (packed ? " planes, packed" : " planes"));
            // Fewer colours than the planes hold, so the CMAP is shorter than the planes allow.
            int ncolors = planes <= 2 ? 1 << planes : (1 << planes) - 3;
            // One and two planes use all their colours, because taking 3 away would leave -1 and
            // 1. Three planes get 5 colours and eight get 253.
            a_indexed_image img = Sample_Picture(37, 11, ncolors, uint32_t(planes));
            std::string opts =
                "-fixplanes " + std::to_string(planes) + (packed ? " -compress" : " -nocompress");
            Bytes file = Netpbm_File(img, opts);
            // The form header takes 12 bytes, the BMHD 28 and one more chunk header 8. Passing
            // this makes the two reads by index below valid, even if the tool gave an empty file.
            ASSERT_GT(file.size(), 48u);
            ASSERT_EQ(file[28], planes); // BMHD nplanes
            ASSERT_EQ(file[30], packed); // BMHD compression
            Expect_Reads_As_Netpbm(dir, file, ncolors);
        }
    }
}

// The mask is stored as one more plane after the colour planes of each row. A reader that did not
// step over it would take mask bits for the next row's first plane, and every row after the first
// would be wrong.
TEST_F(ILBM, AMaskPlaneIsPassedOver) {
    SKIP_WITHOUT_TOOL("ppmtoilbm");
    SKIP_WITHOUT_TOOL("pbmmake");
    a_indexed_image img = Sample_Picture(21, 6, 30, 4);
    Run_Tool("pbmmake -white 21 6 > " + dir.File("mask.pbm"));
    Bytes file =
        Netpbm_File(img, "-maxplanes 8 -maskfile " + dir.File("mask.pbm") + " -mmethod maskplane");
    // Shows that the tool really stored a mask plane; without one the comparison would pass and
    // prove nothing about masks.
    ASSERT_EQ(file[29], MASK_HASMASK);
    Expect_Reads_As_Netpbm(dir, file, 30);
}

// The file with more chunks put before its BODY.
Bytes Insert_Before_Body(const Bytes &file, const Bytes &chunks) {
    static const char *body = "BODY";
    // Finds the first four bytes that spell BODY without walking the chunks, so no earlier chunk
    // data may contain them. If they are absent, the new chunks land at the end.
    auto at = std::search(file.begin(), file.end(), body, body + 4);
    Bytes out(file.begin(), at);
    out.insert(out.end(), chunks.begin(), chunks.end());
    out.insert(out.end(), at, file.end());
    // The form has grown, so its length at offset 4 is written again, less the 8 bytes before the
    // type. With the old length the last chunk would run past the form.
    Bytes len = BE32(uint32_t(out.size() - 8));
    std::copy(len.begin(), len.end(), out.begin() + 4);
    return out;
}

TEST_F(ILBM, CyclingRangesAreReadInFileOrderAndOtherChunksPassedOver) {
    SKIP_WITHOUT_TOOL("ppmtoilbm");
    SKIP_WITHOUT_TOOL("ilbmtoppm");
    a_indexed_image img = Sample_Picture(30, 8, 40, 5);
    // The ranges stand on both sides of an ANNO chunk of 5 bytes. The second is found only if the
    // reader skips the pad byte as well as the data.
    Bytes extra = CRNG(0x1000, 1, 2, 5);
    for (const Bytes &c : {Chunk("ANNO", {'o', 'd', 'd', '!', '!'}), CRNG(0x2AAA, 3, 10, 20)})
        extra.insert(extra.end(), c.begin(), c.end());
    Bytes file = Insert_Before_Body(Netpbm_File(img, "-maxplanes 8 -compress"), extra);
    Expect_Reads_As_Netpbm(dir, file, 40);

    a_scan scan;
    ASSERT_EQ(Scan_Bytes(file, scan), ILBM_OK);
    ASSERT_EQ(scan.ncycle, 2);
    // Ranges count from 1, so the first CRNG of the file is in cycles[1] and the last in
    // cycles[ncycle].
    const a_pixt_cycle &a = scan.cycles[1], &b = scan.cycles[2];
    // Flags 1 reads as a forward range and flags 3 as a reversed one.
    EXPECT_EQ((std::vector<int>{a.palette_start, a.palette_stop, a.reverse, a.rate}),
              (std::vector<int>{2, 5, 0, 0x1000}));
    EXPECT_EQ((std::vector<int>{b.palette_start, b.palette_stop, b.reverse, b.rate}),
              (std::vector<int>{10, 20, 1, 0x2AAA}));
}

// Run-length rows as a writer may store them: repeats of two or more, literals otherwise.
Bytes Pack_Row(const uint8_t *p, size_t n) {
    // Headers follow the ByteRun1 scheme: 0 to 127 means that many literals plus one, and 129 to
    // 255 means 257 less the header copies of the next byte. For example 7 7 7 1 2 2 packs to 254
    // 7, 0 1, 255 2.
    Bytes out;
    for (size_t i = 0; i < n;) {
        size_t run = 1;
        while (i + run < n && run < 128 && p[i + run] == p[i]) ++run;
        // A run of 2 gives header 255 and the longest, 128, gives 129, so the header 128 is never
        // produced here.
        if (run >= 2) {
            out.insert(out.end(), {uint8_t(257 - run), p[i]});
            i += run;
            continue;
        }
        size_t lit = 1;
        // A literal stops before a byte that equals its successor, leaving the pair to the next
        // run. The last byte of the row has no successor and joins the literal.
        while (i + lit < n && lit < 128 && (i + lit + 1 >= n || p[i + lit] != p[i + lit + 1]))
            ++lit;
        out.push_back(uint8_t(lit - 1));
        out.insert(out.end(), p + i, p + i + lit);
        i += lit;
    }
    return out;
}

TEST_F(ILBM, PackedChunkyFilesReadAsNetpbmDecodesThem) {
    SKIP_WITHOUT_TOOL("ilbmtoppm");
    a_indexed_image img = Sample_Picture(40, 13, 256, 6);
    Bytes body;
    for (int32_t y = 0; y < img.h; ++y) {
        // Each row is packed by itself, so no run crosses into the next one. The width of 40 is
        // even, so the rows need no padding byte.
        Bytes row = Pack_Row(&img.index[size_t(y) * img.w], size_t(img.w));
        if (y == 3) row.insert(row.begin(), 128); // a header that does nothing
        body.insert(body.end(), row.begin(), row.end());
    }
    std::vector<uint8_t> rgb;
    for (const a_pixel32 &c : img.colors) rgb.insert(rgb.end(), {c.r, c.g, c.b});
    Bytes file =
        Form("PBM ", {BMHD(40, 13, 8, 0, COMP_RUN), Chunk("CMAP", rgb), Chunk("BODY", body)});
    Expect_Reads_As_Netpbm(dir, file, 256);
    a_scan scan;
    ASSERT_EQ(Scan_Bytes(file, scan), ILBM_OK);
    // Equal colours could hide a wrong index if two palette entries matched, so the indices are
    // compared too.
    EXPECT_EQ(Scan_Indices(scan), img.index);
}

TEST_F(ILBM, HandMadeBodiesExpand) {
    // In the four-plane case the second pixel has its bit set in planes 1 and 2, giving 2 + 4 = 6.
    // In the packed case 0xFF repeats 0xA0 twice for plane 0, and 1 copies the two bytes 0x60 and
    // 0 for plane 1. The bits 101 and 011 then make 1, 2, 3.
    const struct {
        const char *what;
        Bytes file;
        Bytes indices;
    } cases[] = {
        // Width 5: five pixels from each row of six bytes.
        {"chunky of odd width",
         Form("PBM ",
              {BMHD(5, 2, 8), CMAP(8), Chunk("BODY", {1, 2, 3, 4, 5, 99, 6, 7, 1, 2, 3, 99})}),
         {1, 2, 3, 4, 5, 6, 7, 1, 2, 3}},
        // Plane bits 1, 0, 1, 0 (planes 0 to 3) are index 5; rows of two bytes per plane.
        {"four planes",
         Form("ILBM", {BMHD(2, 1, 4), CMAP(16), Chunk("BODY", {0x80, 0, 0x40, 0, 0xC0, 0, 0, 0})}),
         {5, 6}},
        {"two planes packed",
         Form("ILBM",
              {BMHD(3, 1, 2, 0, COMP_RUN), CMAP(4), Chunk("BODY", {0xFF, 0xA0, 1, 0x60, 0})}),
         {1, 2, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        a_scan scan;
        ASSERT_EQ(Scan_Bytes(c.file, scan), ILBM_OK);
        EXPECT_EQ(Scan_Indices(scan), c.indices);
    }
}

TEST_F(ILBM, DamagedFilesAreRefusedWithoutAPicture) {
    // Eight bytes are exactly 2 x 4 chunky pixels, so the same chunk is whole for the good file
    // and two bytes short for a height of 5.
    const Bytes body = Chunk("BODY", Bytes(2 * 4, 1));
    auto pbm = [&](std::vector<Bytes> chunks) { return Form("PBM ", chunks); };
    Bytes good = pbm({BMHD(2, 4, 8), CMAP(4), body});
    Bytes long_form = good;
    // The good file has 76 bytes and a form length of 68, so adding 20 to the low byte gives 88
    // without a carry.
    long_form[7] += 20;
    std::vector<Bytes> many = {BMHD(2, 4, 8), CMAP(4)};
    // One range more than a scan can hold; each is valid by itself, so only their number is at
    // fault.
    for (int i = 0; i < MAX_SCAN_CYCLES + 1; ++i) many.push_back(CRNG(100, 0, 1, 2));
    many.push_back(body);
    Bytes short_form = good;
    // The form now ends 3 bytes before its BODY does, although the file still has all the bytes.
    Put_BE32(&short_form[4], uint32_t(good.size() - 8 - 3));
    Bytes negative = good;
    Put_BE32(&negative[12 + 4], 0xFFFFFFF0u); // the BMHD's length
    // Each case breaks one rule and names the error it must give. Some sizes need working out: a
    // width of 17 takes 4 bytes per plane row, so 3 planes of 4 rows need 48 bytes and get 8. The
    // run header 0xFD asks for 4 copies in a row of 2, and the literal header 3 asks for 4 bytes
    // where 2 are left.
    Expect_Refused(
        {
            {"cut in the header", Bytes(good.begin(), good.begin() + 10), ILBM_ERR_FORM},
            {"another form", Form("8SVX", {}), ILBM_ERR_FORM_TYPE},
            {"a form longer than the file", long_form, ILBM_ERR_CHUNK},
            {"a chunk longer than the form", short_form, ILBM_ERR_CHUNK},
            {"cut in the BODY", Bytes(good.begin(), good.end() - 3), ILBM_ERR_BODY},
            {"cut in a chunk header", Bytes(good.begin(), good.begin() + 16), ILBM_ERR_CHUNK},
            {"a negative chunk length", negative, ILBM_ERR_CHUNK},
            {"no planes", pbm({BMHD(2, 4, 0), CMAP(4), body}), ILBM_ERR_PLANES},
            {"nine planes", pbm({BMHD(2, 4, 9), CMAP(4), body}), ILBM_ERR_PLANES},
            {"width 0", pbm({BMHD(0, 4, 8), CMAP(4), body}), ILBM_ERR_BMHD},
            {"too wide", pbm({BMHD(MAX_ILBM_WIDTH + 1, 4, 8), CMAP(4), body}), ILBM_ERR_BMHD},
            {"too tall", pbm({BMHD(2, 40000, 8), CMAP(4), body}), ILBM_ERR_BMHD},
            {"a short BMHD", pbm({Chunk("BMHD", Bytes(12, 1)), CMAP(4), body}), ILBM_ERR_BMHD},
            {"BODY before BMHD", pbm({CMAP(4), body, BMHD(2, 4, 8)}), ILBM_ERR_BMHD},
            {"no CMAP", pbm({BMHD(2, 4, 8), body}), ILBM_ERR_CMAP},
            {"a CMAP of 257 colours", pbm({BMHD(2, 4, 8), CMAP(257), body}), ILBM_ERR_CMAP},
            {"a long CRNG", pbm({BMHD(2, 4, 8), CMAP(4), Chunk("CRNG", Bytes(10, 0)), body}),
             ILBM_ERR_CRNG},
            {"a backward CRNG", pbm({BMHD(2, 4, 8), CMAP(4), CRNG(100, 0, 9, 3), body}),
             ILBM_ERR_CRNG},
            {"31 CRNG", pbm(many), ILBM_ERR_CRNG},
            {"no BODY", pbm({BMHD(2, 4, 8), CMAP(4)}), ILBM_ERR_BODY},
            {"two BODY", pbm({BMHD(2, 4, 8), CMAP(4), body, body}), ILBM_ERR_BODY},
            {"a BODY too short", pbm({BMHD(2, 5, 8), CMAP(4), body}), ILBM_ERR_BODY},
            {"planes too short", Form("ILBM", {BMHD(17, 4, 3), CMAP(8), body}), ILBM_ERR_BODY},
            {"a run past the row",
             pbm({BMHD(2, 1, 8, 0, COMP_RUN), CMAP(4), Chunk("BODY", {0xFD, 1})}), ILBM_ERR_BODY},
            {"a literal cut short",
             pbm({BMHD(4, 1, 8, 0, COMP_RUN), CMAP(4), Chunk("BODY", {3, 1, 2})}), ILBM_ERR_BODY},
        },
        Scan_Bytes);
    a_scan scan;
    a_file_format format;
    EXPECT_EQ(Scan_ILBM(dir.Spec("none.lbm"), scan, format), ILBM_ERR_OPEN);
}

TEST_F(ILBM, WritesAChunkyFormWithItsRangesAndReadsItBack) {
    a_indexed_image img = Sample_Picture(41, 9, 256, 7);
    PixMap pix = To_PixMap(img);
    // Slot 0 is unused. The ranges sit in slots 1, 3 and 5 to show that gaps and the range of rate
    // 0 are closed up in the file.
    a_pixt_cycle cycles[MAX_SCAN_CYCLES + 1] = {};
    cycles[1] = a_pixt_cycle{20, 27, 0, 0, 4000};
    cycles[3] = a_pixt_cycle{30, 31, 1, 0, 0}; // rate 0: not written
    cycles[5] = a_pixt_cycle{100, 140, 1, 0, 9000};
    ASSERT_EQ(Write_ILBM(FMT_ILBM, dir.Spec("ours.lbm"), img.colors.data(), 0, cycles, pix),
              ILBM_OK);
    Dispose_PixMap(pix);

    Bytes f = Read_File(dir.File("ours.lbm"));
    const size_t body = 42 * 9;
    // The sum is the form header, BMHD, CMAP (8 + 768), two CRNG, the BODY header and the rows. A
    // width of 41 is padded to 42 bytes a row.
    ASSERT_EQ(f.size(), 12 + 28 + 776 + 2 * 16 + 8 + body);
    EXPECT_EQ(Get_BE32(&f[4]), f.size() - 8);
    EXPECT_EQ(std::string(f.begin() + 8, f.begin() + 16), "PBM BMHD");
    // From the chunk's length on: 41 x 9 at position 0, 0, with 8 planes, no mask, no compression,
    // aspect 1:1 and a page of 640 x 480.
    EXPECT_EQ(
        Bytes(f.begin() + 16, f.begin() + 40),
        Bytes({0, 0, 0, 20, 0, 41, 0, 9, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 1, 1, 2, 0x80, 1, 0xE0}));
    EXPECT_EQ(std::string(f.begin() + 40, f.begin() + 44), "CMAP");
    EXPECT_EQ(Get_BE32(&f[44]), 768u);
    // Rates 4000 and 9000 are 0x0FA0 and 0x2328, and the reversed range has flags 2.
    EXPECT_EQ(Bytes(f.begin() + 816, f.begin() + 848),
              Bytes({'C', 'R', 'N', 'G', 0, 0, 0, 8, 0, 0, 0x0F, 0xA0, 0, 0, 20,  27,
                     'C', 'R', 'N', 'G', 0, 0, 0, 8, 0, 0, 0x23, 0x28, 0, 2, 100, 140}));
    EXPECT_EQ(std::string(f.begin() + 848, f.begin() + 852), "BODY");
    EXPECT_EQ(Get_BE32(&f[852]), body);

    a_scan scan;
    a_file_format format;
    ASSERT_EQ(Scan_ILBM(dir.Spec("ours.lbm"), scan, format), ILBM_OK);
    EXPECT_EQ(Scan_Indices(scan), img.index);
    EXPECT_TRUE(Same_Image(Scan_Colors(scan), img.Rgb()));
    ASSERT_EQ(scan.ncycle, 2);
    EXPECT_EQ(scan.cycles[1].palette_start, 20);
    EXPECT_EQ(scan.cycles[1].rate, 4000);
    // The range written from slot 5 comes back as number 2, since the reader numbers ranges as it
    // meets them.
    EXPECT_EQ(scan.cycles[2].palette_stop, 140);
    EXPECT_EQ(scan.cycles[2].reverse, 1);
}

TEST_F(ILBM, NetpbmReadsWhatWeWrite) {
    SKIP_WITHOUT_TOOL("ilbmtoppm");
    // An even width: netpbm reads chunky rows without the padding byte odd widths have.
    a_indexed_image img = Sample_Picture(64, 21, 256, 8);
    PixMap pix = To_PixMap(img);
    a_pixt_cycle cycles[MAX_SCAN_CYCLES + 1] = {};
    cycles[2] = a_pixt_cycle{1, 9, 0, 0, 1000};
    ASSERT_EQ(Write_ILBM(FMT_ILBM, dir.Spec("ours.lbm"), img.colors.data(), 1, cycles, pix),
              ILBM_OK);
    Dispose_PixMap(pix);
    // The peer decodes the file to colours, so this checks the palette and the rows together, and
    // that the CRNG chunk does not disturb it.
    EXPECT_TRUE(
        Same_Image(Parse_PNM(Run_Tool("ilbmtoppm -quiet " + dir.File("ours.lbm"))), img.Rgb()));
}

} // namespace
} // namespace morvel
