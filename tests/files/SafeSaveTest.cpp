// Saving never loses the earlier file: every writer replaces its target only once the new file
// is whole, and a failure leaves the old bytes and no stray file behind.
#include "files/ParsBMP.h"
#include "files/ParsGIF.h"
#include "files/ParsILBM.h"

#include "graphics/SysPix.h"
#include "support/PeerTools.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace morvel {
namespace {

using namespace test;

// Puts the BMP, GIF and ILBM writers through the same saves, good and failing, and looks at what
// is left in the folder. Each entry of WRITERS pairs a writer to a path with its writer to a sink,
// and both must be given the same format and ranges, because the sink's bytes serve as the
// expected content of the file. The file tests start from known old bytes, which must survive a
// failure and be replaced by a success. The last test uses sinks alone, to make a store fail at a
// chosen byte.
struct a_writer {
    const char *name;
    std::function<int16_t(const FSSpec &, const a_indexed_image &, const PixMap &)> to_file;
    std::function<int16_t(a_byte_sink &, const a_indexed_image &, const PixMap &)> to_sink;
};

// Every range has rate 0, and the ILBM writer leaves such ranges out.
const a_pixt_cycle NO_CYCLES[MAX_SCAN_CYCLES + 1] = {};

const a_writer WRITERS[] = {
    {"BMP",
     [](const FSSpec &p, const a_indexed_image &i, const PixMap &m) {
         return Write_BMP(FMT_BMP, p, i.colors.data(), m);
     },
     [](a_byte_sink &s, const a_indexed_image &i, const PixMap &m) {
         return Write_BMP_2(s, i.colors.data(), m);
     }},
    {"GIF",
     [](const FSSpec &p, const a_indexed_image &i, const PixMap &m) {
         return Write_GIF(FMT_GIF_INT, p, i.colors.data(), m);
     },
     [](a_byte_sink &s, const a_indexed_image &i, const PixMap &m) {
         return Write_GIF_2(s, FMT_GIF_INT, i.colors.data(), m);
     }},
    {"PBM",
     [](const FSSpec &p, const a_indexed_image &i, const PixMap &m) {
         return Write_ILBM(FMT_ILBM, p, i.colors.data(), 0, NO_CYCLES, m);
     },
     [](a_byte_sink &s, const a_indexed_image &i, const PixMap &m) {
         return Write_ILBM_2(s, i.colors.data(), NO_CYCLES, m);
     }},
};

struct SafeSave : ::testing::Test {
    a_temp_dir dir;
    // The picture has 60000 pixels in 256 colours so that its file outgrows the 20000-byte limit
    // of the halfway test. A smaller sample could fit, and the write would succeed. It must stay
    // declared before pix, which is built from it.
    a_indexed_image img = Sample_Picture(300, 200, 256, 9);
    PixMap pix = To_PixMap(img);
    const Bytes old = Bytes(5000, 0x5A);
    void TearDown() override { Dispose_PixMap(pix); }
};

TEST_F(SafeSave, AWriteThatFailsHalfwayLeavesTheOldFile) {
    for (const a_writer &w : WRITERS) {
        SCOPED_TRACE(w.name);
        Write_File(dir.File("picture"), old);
        int16_t err;
        {
            // The block ends the limit as soon as the write returns, before the checks and before
            // the next writer's turn.
            a_file_size_limit full(20000);
            err = w.to_file(dir.Spec("picture"), img, pix);
        }
        EXPECT_NE(err, 0);
        EXPECT_EQ(Read_File(dir.File("picture")), old);
        // A temporary file left by the failed write would show up here as a second entry.
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"picture"});
    }
}

TEST_F(SafeSave, ASuccessfulWriteReplacesTheFileAndKeepsItsPermissions) {
    for (const a_writer &w : WRITERS) {
        SCOPED_TRACE(w.name);
        Write_File(dir.File("picture"), old);
        // A mode unlike the usual 0644 shows whether the new file took over the old one's
        // permissions or got default ones.
        ASSERT_EQ(::chmod(dir.File("picture").c_str(), 0640), 0);
        ASSERT_EQ(w.to_file(dir.Spec("picture"), img, pix), 0);
        a_mem_sink sink;
        ASSERT_EQ(w.to_sink(sink, img, pix), 0);
        EXPECT_EQ(Read_File(dir.File("picture")), sink.Bytes());
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"picture"});
        struct stat st;
        ASSERT_EQ(::stat(dir.File("picture").c_str(), &st), 0);
        // The mask drops the file type bits that st_mode also holds.
        EXPECT_EQ(st.st_mode & 0777, 0640u);
    }
}

TEST_F(SafeSave, AFolderThatCannotTakeTheFileIsRefused) {
    for (const a_writer &w : WRITERS) {
        SCOPED_TRACE(w.name);
        EXPECT_NE(w.to_file(dir.Spec("missing/picture"), img, pix), 0);
        EXPECT_TRUE(dir.Entries().empty());
    }
    if (::geteuid() == 0) return; // permissions do not hold the superuser back
    ::mkdir(dir.File("locked").c_str(), 0755);
    // The file has to be created before the folder becomes read-only, since no entry can be added
    // afterwards.
    Write_File(dir.File("locked/picture"), old);
    ::chmod(dir.File("locked").c_str(), 0555);
    for (const a_writer &w : WRITERS) {
        SCOPED_TRACE(w.name);
        // Mode 0555 forbids adding or renaming entries, though the picture itself may still be
        // writable. The checks are EXPECT so that a failure still reaches the chmod after the
        // loop, which makes the folder writable again for cleaning up.
        EXPECT_NE(w.to_file(dir.Spec("locked/picture"), img, pix), 0);
        EXPECT_EQ(Read_File(dir.File("locked/picture")), old);
    }
    ::chmod(dir.File("locked").c_str(), 0755);
}

// A store that fails once it holds more than its room.
struct a_failing_sink final : a_byte_sink {
    size_t room, held = 0;
    explicit a_failing_sink(size_t n) : room(n) {}
    // Counts the bytes and drops them. Exactly room bytes are accepted, and since held keeps
    // growing, every Put after the first failure fails too.
    bool Put(const uint8_t *, size_t n) override { return (held += n) <= room; }
};

TEST_F(SafeSave, EveryWriterReportsAStoreThatFails) {
    for (const a_writer &w : WRITERS) {
        a_mem_sink whole;
        ASSERT_EQ(w.to_sink(whole, img, pix), 0);
        size_t size = whole.Bytes().size();
        // Room 0 fails the first byte stored and size - 1 only the last, so a writer that ignored
        // the result of its final Put would be caught.
        for (size_t room : {size_t(0), size_t(100), size / 2, size - 1}) {
            SCOPED_TRACE(std::string(w.name) + " failing after " + std::to_string(room));
            a_failing_sink sink(room);
            EXPECT_NE(w.to_sink(sink, img, pix), 0);
        }
    }
}

} // namespace
} // namespace morvel
