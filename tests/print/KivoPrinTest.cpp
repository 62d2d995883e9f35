// The print settings stored after a BMP document.
#include "print/KivoPrin.h"

#include "files/ParsBMP.h"
#include "graphics/SysPix.h"
#include "support/PeerTools.h"

#include <gtest/gtest.h>

#include <cstring>

namespace morvel {
namespace {

using namespace test;

// Checks the fixed-size block that keeps a document's print settings: Print_Options_Write fills
// it, Write_BMP puts it after the pixels and Print_Options_Read finds it again from the file. The
// tests pin its bytes, take a whole document through writing and reading, and show that files with
// no usable block leave the caller's records unchanged. The sample uses unequal and partly
// negative numbers, so swapped fields or a lost sign are noticed.
a_print_info Sample_Info() {
    a_print_info info;
    info.print_options.border = 12;
    std::strcpy(info.print_options.caption, "Painted by Sam");
    info.print_options.color_ribbon = true;
    info.paper_bounds = Rect{-20, -30, 592, 762};
    info.print_bounds = Rect{0, 0, 552, 712};
    info.scaling = a_print_scaling{true, {4, 1}, {3, 5}};
    return info;
}

struct PrintTrailer : ::testing::Test {
    a_temp_dir dir;
    a_indexed_image img = Sample_Picture(33, 17, 256, 2);

    // Writes the picture as a BMP document, with the trailer of info and canv when given.
    void Write(const char *name, const a_print_info *info, const a_canvas_spec &canv) {
        // Declared outside the if because bytes only points into it and is still used by
        // Write_BMP. With no info bytes stays empty and the file is a plain BMP.
        uint8_t trailer[PRINT_TRAILER_BYTES];
        std::span<const uint8_t> bytes;
        if (info) {
            Print_Options_Write(*info, canv, trailer);
            bytes = trailer;
        }
        PixMap pix = To_PixMap(img);
        ASSERT_EQ(Write_BMP(FMT_BMP, dir.Spec(name), img.colors.data(), pix, bytes), BMP_OK);
        Dispose_PixMap(pix);
    }
};

TEST_F(PrintTrailer, TheLayoutIsFixed) {
    a_print_info info = Sample_Info();
    uint8_t t[PRINT_TRAILER_BYTES];
    // A filler other than zero, so a byte the writer skips cannot pass for a stored zero.
    std::memset(t, 0xCC, sizeof t);
    info.printer_mode = reinterpret_cast<Handle>(0x1234); // never stored
    Print_Options_Write(info, a_canvas_spec{3, 1205}, t);
    // Numbers are stored low byte first: 1205 is 0x04B5, hence 0xB5, 4. The caption follows at
    // offset 10 and takes 256 bytes, up to 265.
    EXPECT_EQ(Bytes(t, t + 10), Bytes({'A', 'R', 'T', 'K', 3, 0, 0xB5, 4, 12, 0}));
    EXPECT_EQ(std::string(reinterpret_cast<char *>(t + 10)), "Painted by Sam");
    EXPECT_EQ(t[10 + 255], 0);
    // One byte for the ribbon, eight two-byte edges (-20 is 0xFFEC, stored EC FF), one for use_72
    // and four two-byte ratio parts make 26 bytes. The last eight are zero although printer_mode
    // was set.
    EXPECT_EQ(Bytes(t + 266, t + 300),
              Bytes({1, 0xEC, 0xFF, 0xE2, 0xFF, 0x50, 2, 0xFA, 2, 0, 0, 0, 0, 0x28, 2, 0xC8, 2,
                     1, 4,    0,    1,    0,    3,    0, 5,    0, 0, 0, 0, 0, 0,    0, 0,    0}));
}

TEST_F(PrintTrailer, ADocumentKeepsItsSettingsAndStaysAPlainBitmap) {
    a_print_info info = Sample_Info();
    Write("doc.bmp", &info, a_canvas_spec{2, 1301});
    Bytes f = Read_File(dir.File("doc.bmp"));
    // Rows are padded to a multiple of four bytes, so 33 pixels take 36.
    ASSERT_EQ(f.size(), BMP_HEADER_BYTES + 36 * 17 + PRINT_TRAILER_BYTES);
    // The size in the BMP header leaves the trailer out, so by that field the document ends with
    // its pixels.
    EXPECT_EQ(Get_LE32(&f[2]), BMP_HEADER_BYTES + 36 * 17);

    a_print_info back;
    back.printer_name = reinterpret_cast<Handle>(0x99); // kept: handles are not read
    a_canvas_spec canv;
    ASSERT_TRUE(Print_Options_Read(dir.Spec("doc.bmp"), back, canv));
    EXPECT_EQ(canv.canvas_cat, 2);
    EXPECT_EQ(canv.canvas_id, 1301);
    EXPECT_EQ(back.print_options.border, 12);
    EXPECT_STREQ(back.print_options.caption, "Painted by Sam");
    EXPECT_TRUE(back.print_options.color_ribbon);
    EXPECT_EQ(back.paper_bounds, info.paper_bounds);
    EXPECT_EQ(back.print_bounds, info.print_bounds);
    EXPECT_TRUE(back.scaling.use_72);
    EXPECT_EQ(back.scaling.ratio_72.num, 4);
    EXPECT_EQ(back.scaling.ratio_fit.den, 5);
    EXPECT_EQ(back.printer_name, reinterpret_cast<Handle>(0x99));

    a_scan scan;
    a_file_format format;
    ASSERT_EQ(Scan_BMP(dir.Spec("doc.bmp"), scan, format), BMP_OK);
    EXPECT_EQ(Scan_Indices(scan), img.index);
    // ImageMagick decodes it too but reports the size mismatch as a failure.
    if (Have_Tool("bmptopnm")) {
        EXPECT_TRUE(
            Same_Image(Parse_PNM(Run_Tool("bmptopnm -quiet " + dir.File("doc.bmp"))), img.Rgb()));
    }
}

TEST_F(PrintTrailer, FilesWithoutAGoodTrailerLeaveTheSettingsAlone) {
    a_print_info zero_ratio = Sample_Info();
    // The rest of this trailer is good; a zero denominator alone has to make the read refuse it,
    // as no scale can be computed from it.
    zero_ratio.scaling.ratio_fit.den = 0;
    Write("plain.bmp", nullptr, {});
    Write("zero.bmp", &zero_ratio, {});
    Bytes other = Read_File(dir.File("plain.bmp"));
    other.insert(other.end(), {'A', 'R', 'T', 'X'});
    // Exactly as long as a real trailer, 4 bytes of mark plus the rest, so only the wrong mark can
    // give it away.
    other.resize(other.size() + PRINT_TRAILER_BYTES - 4, 1);
    Write_File(dir.File("other.bmp"), other);
    Write_File(dir.File("tiny.bmp"), {'B', 'M', 1});
    // tiny.bmp is shorter than a trailer and none.bmp is never created. The records are made anew
    // for each name, so a change is blamed on the right file.
    for (const char *name : {"plain.bmp", "zero.bmp", "other.bmp", "tiny.bmp", "none.bmp"}) {
        SCOPED_TRACE(name);
        a_print_info info = Sample_Info();
        a_canvas_spec canv{7, 8};
        EXPECT_FALSE(Print_Options_Read(dir.Spec(name), info, canv));
        EXPECT_EQ(info.print_options.border, 12);
        EXPECT_STREQ(info.print_options.caption, "Painted by Sam");
        EXPECT_EQ(canv.canvas_id, 8);
    }
}

} // namespace
} // namespace morvel
