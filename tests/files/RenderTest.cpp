// The command line's render mode, run as the program: every picture format read and written
// out in every format, the result read back; and refusals with one line and a failing status.
#include "files/ParsBMP.h"
#include "files/ParsGIF.h"
#include "files/ParsILBM.h"

#include "graphics/SysPix.h"
#include "support/PeerTools.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

namespace morvel {
namespace {

using namespace test;

// Runs the built program with --render through the shell and judges it by its exit status, its
// error output and the picture it leaves. RenderTest makes a sample picture, Input stores it with
// one of the writers, Render converts it, and the scanner listed for the target's suffix in
// FORMATS reads the result back. Render keeps the error text in a file named err in the test's
// folder, so that file counts among the folder's entries afterwards.
struct a_run {
    int status;
    std::string err;
};

// The paths are put in single quotes for the shell, so they must not contain one. A status of -1
// means the shell did not exit normally; otherwise it is the exit status the shell passes on.
a_run Render(const a_temp_dir &dir, const std::string &in, const std::string &out) {
    std::string morvel = std::string(MORVEL_BUILD_DIR) + "/morvel";
    std::string cmd = morvel + " --render '" + in + "' '" + out + "' 2>'" + dir.File("err") + "'";
    int raw = std::system(cmd.c_str());
    Bytes err = Read_File(dir.File("err"));
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(err.begin(), err.end())};
}

using a_scanner = int16_t (*)(const FSSpec &, a_picture_scan_rec &, a_file_format &);

struct a_format {
    const char *suffix;
    a_scanner scan;
};
const a_format FORMATS[] = {{".BMP", Scan_BMP}, {".GIF", Scan_GIF}, {".LBM", Scan_ILBM}};

// Slot 0 stays blank because ranges count from 1, leaving a single range over entries 16 to 31.
const a_pixt_cycle RANGES[MAX_SCAN_CYCLES + 1] = {{}, {16, 31, 0, 0, 3000}};

class RenderTest : public ::testing::Test {
protected:
    a_temp_dir dir;
    // Must be declared before pix, which is built from it when the fixture is constructed.
    a_indexed_image img = Sample_Picture(61, 43, 200, 5);
    PixMap pix = To_PixMap(img);
    void TearDown() override { Dispose_PixMap(pix); }

    // The sample picture written by the program's own writer for suffix.
    std::string Input(const char *suffix) {
        std::string path = dir.File(std::string("in") + suffix);
        FSSpec file = Make_FSSpec(path.c_str());
        // The writers take a whole 256-entry table.
        std::vector<a_pixel32> table(img.colors);
        // The sample has 200 colours; the 56 added entries are zero and no pixel uses them.
        table.resize(256);
        const a_pixel32 *colors = table.data();
        std::string s = suffix;
        // A suffix other than .BMP and .GIF falls through to the ILBM writer.
        int16_t err = s == ".BMP"   ? Write_BMP(FMT_BMP, file, colors, pix)
                      : s == ".GIF" ? Write_GIF(FMT_GIF_INT, file, colors, pix)
                                    : Write_ILBM(FMT_ILBM, file, colors, 1, RANGES, pix);
        EXPECT_EQ(err, 0);
        return path;
    }
};

TEST_F(RenderTest, EveryFormatIntoEveryFormatKeepsThePicture) {
    for (const a_format &from : FORMATS) {
        std::string in = Input(from.suffix);
        for (const a_format &to : FORMATS) {
            SCOPED_TRACE(std::string(from.suffix) + " to " + to.suffix);
            std::string out = dir.File(std::string("out") + to.suffix);
            a_run run = Render(dir, in, out);
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");
            a_scan scan;
            a_file_format fmt;
            ASSERT_EQ(to.scan(Make_FSSpec(out.c_str()), scan, fmt), 0);
            // Compares colours and not indices, so the check would hold even if a format numbered
            // its palette differently.
            EXPECT_TRUE(Same_Image(Scan_Colors(scan), img.Rgb()));
            if (to.scan == Scan_ILBM) {
                // Cycling ranges travel only between the formats that carry them.
                ASSERT_EQ(scan.ncycle, from.scan == Scan_ILBM ? 1 : 0);
                // 31 is the end of the range in RANGES, carried from one ILBM file to the other.
                if (scan.ncycle) EXPECT_EQ(scan.cycles[1].palette_stop, 31);
            }
        }
    }
}

TEST_F(RenderTest, ALowerCaseSuffixNamesTheFormatToo) {
    std::string out = dir.File("out.gif");
    ASSERT_EQ(Render(dir, Input(".BMP"), out).status, 0);
    a_scan scan;
    a_file_format fmt;
    EXPECT_EQ(Scan_GIF(Make_FSSpec(out.c_str()), scan, fmt), 0);
}

// The first three cases fail on the input (absent, cut in half, of no known format) and the last
// two on the output (no known format, no such folder).
TEST_F(RenderTest, FailuresEndWithOneLineAndNoOutput) {
    std::string bmp = Input(".BMP");
    Bytes cut = Read_File(bmp);
    cut.resize(cut.size() / 2);
    Write_File(dir.File("cut.BMP"), cut);
    Write_File(dir.File("notes.txt"), {'h', 'i'});
    const std::pair<std::string, std::string> cases[] = {
        {dir.File("missing.BMP"), dir.File("out.GIF")}, {dir.File("cut.BMP"), dir.File("out.GIF")},
        {dir.File("notes.txt"), dir.File("out.GIF")},   {bmp, dir.File("out.png")},
        {bmp, dir.File("no/such/folder/out.GIF")},
    };
    for (const auto &[in, out] : cases) {
        SCOPED_TRACE(in + " to " + out);
        a_run run = Render(dir, in, out);
        // Exactly 1 is expected, which tells a refusal from a crash or from the shell's 127 for a
        // program it cannot find.
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // A search from the end limited to position 0 finds the text only at the very start, so
        // this tests the prefix.
        EXPECT_EQ(run.err.rfind("morvel: ", 0), 0u) << run.err;
    }
    std::vector<std::string> left = dir.Entries();
    // No out file may remain, not even a partial one; err is there because Render put it there.
    EXPECT_EQ(left, (std::vector<std::string>{"cut.BMP", "err", "in.BMP", "notes.txt"}));
}

} // namespace
} // namespace morvel
