// Helpers of the picture-format tests: outside tools run on files made in the test, their
// decoded pictures, sample pictures and a scratch folder.
#pragma once

#include "files/PictureScan.h"
#include "files/SysIO.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <cstdint>
#include <string>
#include <vector>

namespace morvel::test {

using Bytes = std::vector<uint8_t>;

// A true-colour picture: red, green, blue a pixel, top row first.
struct a_rgb_image {
    int32_t w = 0, h = 0;
    Bytes rgb;
    const uint8_t *At(int32_t x, int32_t y) const { return &rgb[3 * (size_t(y) * w + x)]; }
};

// A picture of palette indices with its colours.
struct a_indexed_image {
    int32_t w = 0, h = 0;
    Bytes index; // top row first
    std::vector<a_pixel32> colors;
    a_rgb_image Rgb() const;
};

bool Have_Tool(const std::string &name);
#define SKIP_WITHOUT_TOOL(tool)                                                                    \
    if (!morvel::test::Have_Tool(tool))                                                            \
    GTEST_SKIP() << "'" << tool << "' is not installed: peer test skipped"

// Runs a shell command and returns its standard output; a failing command fails the test.
Bytes Run_Tool(const std::string &cmd);
// Parses a binary portable anymap (P4, P5 or P6, maxval 255); empty on any fault.
a_rgb_image Parse_PNM(const Bytes &bytes);
// A P6 file of the picture.
Bytes To_PPM(const a_rgb_image &img);

Bytes Read_File(const std::string &path);
void Write_File(const std::string &path, const Bytes &bytes);

// A folder of its own under the system's temporary folder, removed with everything in it.
class a_temp_dir {
public:
    a_temp_dir();
    ~a_temp_dir();
    std::string File(const std::string &name) const { return path_ + "/" + name; }
    FSSpec Spec(const std::string &name) const { return Make_FSSpec(File(name).c_str()); }
    // Names of the entries in the folder, sorted.
    std::vector<std::string> Entries() const;
    const std::string &Path() const { return path_; }

private:
    std::string path_;
};

// Files may not grow beyond a limit while it is in force, as on a full disk.
struct a_file_size_limit {
    rlimit saved;
    explicit a_file_size_limit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit lim = saved;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~a_file_size_limit() { setrlimit(RLIMIT_FSIZE, &saved); }
};

// A deterministic picture of ncolors distinct colours (2 to 256) mixing runs and scattered
// pixels, so run-length and dictionary coders meet both.
a_indexed_image Sample_Picture(int32_t w, int32_t h, int ncolors, uint32_t seed = 1);
// Random true-colour pixels.
a_rgb_image Sample_True_Color(int32_t w, int32_t h, uint32_t seed = 1);

// The scanned picture's pixels through its colour table.
a_rgb_image Scan_Colors(const a_picture_scan_rec &scan);
// The scanned picture's indices, top row first.
Bytes Scan_Indices(const a_picture_scan_rec &scan);
// An 8-bit map holding the picture's indices (to be disposed by the caller).
PixMap To_PixMap(const a_indexed_image &img);

// A scanned picture that frees itself.
struct a_scan : a_picture_scan_rec {
    a_scan() { Scan_Init(*this); }
    ~a_scan() { Abort_Scan(*this); }
    a_scan(const a_scan &) = delete;
    a_scan &operator=(const a_scan &) = delete;
};

// A damaged file and the code its reader must refuse it with.
struct a_damaged_file {
    const char *what;
    Bytes file;
    int16_t err;
};
// Each file is refused by scan with its code, leaving no picture.
void Expect_Refused(const std::vector<a_damaged_file> &cases,
                    int16_t (*scan)(const Bytes &file, a_picture_scan_rec &scan));

// Same size and pixels; otherwise names the first pixel that differs.
::testing::AssertionResult Same_Image(const a_rgb_image &ours, const a_rgb_image &peer);

} // namespace morvel::test
