// A history document rendered by the program: replayed to its end on the program started
// without a window, its picture written out and read back.
#include "files/KivoForm.h"
#include "files/ParsBMP.h"
#include "files/ParsGIF.h"
#include "history/ReplayFixture.h"
#include "support/PeerTools.h"

#include <sys/wait.h>

#include <cstdlib>

namespace morvel {
namespace {

using namespace test;

class RenderHistoryTest : public ReplayTest {
protected:
    a_temp_dir dir;
};

TEST_F(RenderHistoryTest, TheReplayedPictureIsWrittenInEachFormat) {
    Rectangle({5, 5}, {30, 20}, 40);
    Rectangle({20, 10}, {60, 40}, 90);
    Picture painted = Doc_Picture();
    ASSERT_EQ(History_Write(dir.Spec("doc.MVL")), 0);
    for (const char *suffix : {".BMP", ".GIF", ".LBM"}) {
        SCOPED_TRACE(suffix);
        std::string out = dir.File(std::string("out") + suffix);
        std::string cmd = std::string(MORVEL_BUILD_DIR) + "/morvel --render '" +
                          dir.File("doc.MVL") + "' '" + out + "'";
        int raw = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
        a_scan scan;
        a_file_format fmt;
        OSType type;
        File_Type(Make_FSSpec(out.c_str()), type);
        ASSERT_EQ(Picture_Reader(type)(Make_FSSpec(out.c_str()), scan, fmt), 0);
        ASSERT_EQ(scan.pixmap.bounds, g_doc.doc_bounds);
        EXPECT_EQ(Scan_Indices(scan), painted);
    }
}

} // namespace
} // namespace morvel
