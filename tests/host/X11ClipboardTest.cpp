// The desktop's picture clipboard: the conversions between bitmaps, BMP files and PNG pictures,
// and pictures going to and coming from another program (xclip) through a private X server.
#include "host/sdl/X11Clipboard.h"
#include "support/Xvfb.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <unistd.h>

using namespace morvel;
using namespace morvel_test;

namespace {

void Put32(std::vector<uint8_t> &b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}
uint32_t Get32(const std::vector<uint8_t> &b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

// A 3 x 2 8-bit bitmap whose colour k is (k, 2k, 3k), pixel (x, y) of colour 10 y + x + 1.
std::vector<uint8_t> Dib8() {
    std::vector<uint8_t> b(40 + 1024, 0);
    Put32(b, 0, 40);
    Put32(b, 4, 3);
    Put32(b, 8, 2);
    b[12] = 1;
    b[14] = 8;
    for (int k = 0; k < 256; ++k) {
        b[40 + 4 * size_t(k)] = uint8_t(3 * k); // blue, green, red
        b[41 + 4 * size_t(k)] = uint8_t(2 * k);
        b[42 + 4 * size_t(k)] = uint8_t(k);
    }
    for (int y : {1, 0}) // bottom-up, rows of 4 bytes
        b.insert(b.end(), {uint8_t(10 * y + 1), uint8_t(10 * y + 2), uint8_t(10 * y + 3), 0});
    return b;
}

// The colour of pixel (x, y) of a 24-bit bottom-up bitmap, as red, green, blue.
std::array<int, 3> Pixel24(const std::vector<uint8_t> &dib, int x, int y) {
    uint32_t w = Get32(dib, 4), h = Get32(dib, 8);
    size_t row = (w * 3 + 3) / 4 * 4;
    size_t at = 40 + row * (h - 1 - uint32_t(y)) + 3 * size_t(x);
    return {dib[at + 2], dib[at + 1], dib[at]};
}

std::vector<uint8_t> Read_File(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write_File(const std::string &path, const std::vector<uint8_t> &bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(ClipboardPictures, BitmapsGoToFilesAndPicturesAndBack) {
    const std::vector<uint8_t> dib = Dib8();
    std::vector<uint8_t> file = Dib_To_Bmp_File(dib), back;
    EXPECT_EQ(Get32(file, 2), file.size());
    EXPECT_EQ(Get32(file, 10), 14u + 40u + 1024u); // where the pixels start
    ASSERT_TRUE(Bmp_File_To_Dib(file, back));
    EXPECT_EQ(back, dib);

    std::vector<uint8_t> png, dib24;
    ASSERT_TRUE(Dib8_To_Png(dib, png));
    ASSERT_TRUE(Png_To_Dib(png, dib24));
    EXPECT_EQ(Get32(dib24, 4), 3u);
    EXPECT_EQ(Get32(dib24, 8), 2u);
    EXPECT_EQ(dib24[14], 24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            int k = 10 * y + x + 1;
            EXPECT_EQ(Pixel24(dib24, x, y), (std::array<int, 3>{k, 2 * k, 3 * k})) << x << y;
        }
}

TEST(ClipboardPictures, WhatIsNoPictureIsRefused) {
    std::vector<uint8_t> png, out;
    ASSERT_TRUE(Dib8_To_Png(Dib8(), png));
    std::vector<uint8_t> cut(png.begin(), png.begin() + long(png.size() / 2));
    const std::vector<uint8_t> not_bmp{'P', 'K', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_FALSE(Png_To_Dib(cut, out));
    EXPECT_FALSE(Png_To_Dib(not_bmp, out));
    EXPECT_FALSE(Bmp_File_To_Dib(not_bmp, out));
    EXPECT_FALSE(Bmp_File_To_Dib(std::vector<uint8_t>{'B', 'M'}, out));
    // Files the reader of bitmaps in memory would misread: a later header, pixels further on.
    std::vector<uint8_t> later = Dib_To_Bmp_File(Dib8()), further = later;
    Put32(later, 14, 124);
    Put32(further, 10, Get32(further, 10) + 16);
    EXPECT_FALSE(Bmp_File_To_Dib(later, out));
    EXPECT_FALSE(Bmp_File_To_Dib(further, out));
    std::vector<uint8_t> deep = Dib8();
    deep[14] = 24; // not an 8-bit bitmap
    EXPECT_FALSE(Dib8_To_Png(deep, out));
}

class DesktopClipboard : public ::testing::Test {
protected:
    std::unique_ptr<Xvfb> x;
    std::string dir;
    X11Clipboard clip;

    void SetUp() override {
        x = std::make_unique<Xvfb>();
        if (!x->ok()) GTEST_SKIP() << "Xvfb is not installed";
        if (Run_Shell(x->display(), "command -v xclip").empty())
            GTEST_SKIP() << "xclip is not installed";
        setenv("DISPLAY", x->display().c_str(), 1);
        char tmp[] = "/tmp/morvel-clip-XXXXXX";
        ASSERT_NE(mkdtemp(tmp), nullptr);
        dir = tmp;
    }
    void TearDown() override {
        clip.Close();
        unsetenv("DISPLAY");
        if (!dir.empty()) Run_Shell("", "rm -rf " + dir);
    }
    // Another program asks for the clipboard as target; this one answers it meanwhile.
    std::vector<uint8_t> Taken_By_Xclip(const std::string &target) {
        std::string out = dir + "/taken", done = dir + "/done";
        unlink(done.c_str());
        Run_Shell(x->display(), "sh -c 'timeout 10 xclip -selection clipboard -t " + target +
                                    " -o > " + out + "; touch " + done + "' >/dev/null 2>&1 &");
        for (int k = 0; k < 500 && access(done.c_str(), F_OK) != 0; ++k) {
            clip.Serve();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return Read_File(out);
    }
    // Another program puts a file on the clipboard as target.
    void Given_By_Xclip(const std::string &target, const std::vector<uint8_t> &bytes) {
        std::string in = dir + "/given";
        Write_File(in, bytes);
        Run_Shell(x->display(), "timeout 20 xclip -selection clipboard -t " + target + " -i " + in +
                                    " >/dev/null 2>&1");
        // xclip serves from a copy of itself, which takes the clipboard a moment later.
        for (int k = 0; k < 200; ++k) {
            if (Run_Shell(x->display(), "xclip -selection clipboard -t TARGETS -o") ==
                "TARGETS\n" + target)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "xclip did not take the clipboard for " << target;
    }
};

TEST_F(DesktopClipboard, OtherProgramsTakeThePictureAsBmpOrPng) {
    const std::vector<uint8_t> dib = Dib8();
    ASSERT_TRUE(clip.Put_Bitmap(dib));
    std::vector<uint8_t> listed = Taken_By_Xclip("TARGETS");
    std::string targets(listed.begin(), listed.end());
    EXPECT_NE(targets.find("image/bmp"), std::string::npos) << targets;
    EXPECT_NE(targets.find("image/png"), std::string::npos) << targets;
    EXPECT_EQ(Taken_By_Xclip("image/bmp"), Dib_To_Bmp_File(dib));
    std::vector<uint8_t> png = Taken_By_Xclip("image/png"), dib24;
    ASSERT_TRUE(Png_To_Dib(png, dib24));
    EXPECT_EQ(Pixel24(dib24, 2, 1), (std::array<int, 3>{13, 26, 39}));
    // The picture put last is what this program reads back, without asking the server.
    std::vector<uint8_t> back;
    ASSERT_TRUE(clip.Get_Bitmap(back));
    EXPECT_EQ(back, dib);
}

TEST_F(DesktopClipboard, PicturesOfOtherProgramsArePasted) {
    const std::vector<uint8_t> dib = Dib8();
    Given_By_Xclip("image/bmp", Dib_To_Bmp_File(dib));
    std::vector<uint8_t> got;
    ASSERT_TRUE(clip.Get_Bitmap(got));
    EXPECT_EQ(got, dib);

    std::vector<uint8_t> png;
    ASSERT_TRUE(Dib8_To_Png(dib, png));
    Given_By_Xclip("image/png", png);
    ASSERT_TRUE(clip.Get_Bitmap(got));
    EXPECT_EQ(got[14], 24);
    EXPECT_EQ(Pixel24(got, 0, 0), (std::array<int, 3>{1, 2, 3}));

    // Text on the clipboard is no picture.
    Given_By_Xclip("UTF8_STRING", {'h', 'i'});
    EXPECT_FALSE(clip.Get_Bitmap(got));
}

} // namespace
