// Cut, Copy and Paste of the edit menu through the clipboard the headless host keeps: what goes
// on it, and pictures of any colours coming back as the custom stamp.
#include "FrameFixture.h"

#include "app/KivoDisp.h"
#include "app/SysLoop.h"
#include "app/SysScrap.h"
#include "files/ByteStream.h"
#include "files/KivoForm.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "history/KivoHist.h"
#include "host/headless/HeadlessClipboard.h"
#include "paint/KivoDoc.h"
#include "paint/KivoFunc.h"
#include "paint/KivoStam.h"
#include "panels/KivoBar.h"
#include "panels/KivoDelt.h"

#include <array>

using namespace morvel;
using namespace morvel_test;

namespace {

using a_rgb = std::array<uint8_t, 3>;

// Colours the program's palette holds exactly: blue, a mid blue, white and black.
const a_rgb COLOURS[4] = {{0, 0, 255}, {35, 95, 215}, {255, 255, 255}, {0, 0, 0}};

std::vector<uint8_t> Info_Header(int w, int h, int bits, int colours) {
    std::vector<uint8_t> b(40, 0);
    Put_LE32(&b[0], 40);
    Put_LE32(&b[4], uint32_t(w));
    Put_LE32(&b[8], uint32_t(h));
    Put_LE16(&b[12], 1);
    Put_LE16(&b[14], uint16_t(bits));
    Put_LE32(&b[32], uint32_t(colours));
    return b;
}

// A 2 x 2 bitmap of the four colours in reading order, 24-bit.
std::vector<uint8_t> Dib_24() {
    std::vector<uint8_t> b = Info_Header(2, 2, 24, 0);
    for (int row : {1, 0}) { // bottom-up
        for (int x = 0; x < 2; ++x)
            for (int c = 2; c >= 0; --c) b.push_back(COLOURS[row * 2 + x][size_t(c)]);
        b.insert(b.end(), 2, 0); // rows padded to 4 bytes
    }
    return b;
}

// The same with a colour table of its own: entries 0 to 3 are the four colours.
std::vector<uint8_t> Dib_8_Own_Table() {
    std::vector<uint8_t> b = Info_Header(2, 2, 8, 4);
    for (const a_rgb &c : COLOURS) b.insert(b.end(), {c[2], c[1], c[0], 0});
    for (int row : {1, 0}) b.insert(b.end(), {uint8_t(row * 2), uint8_t(row * 2 + 1), 0, 0});
    return b;
}

class ScrapTest : public RunningFrameTest {
protected:
    void SetUp() override {
        RunningFrameTest::SetUp();
        if (HasFatalFailure()) return;
        g_headless_clipboard.Clear();
        g_doc.doc_bounds = Rect{0, 0, 200, 150};
        ASSERT_TRUE(Canvas_Selected(0, 0));
        Doc_New2();
        SV_Finish();
    }
    void TearDown() override {
        g_headless_clipboard.Clear();
        if (g_doc.doc_open) Doc_Dispose();
        RunningFrameTest::TearDown();
    }
    static uint8_t Pixel(const PixMap &pix, int x, int y) { return PixMap_Row(pix, int16_t(y))[x]; }
    static bool Bit(const PixMap &mask, int x, int y) {
        return (PixMap_Row(mask, int16_t(y))[x >> 3] >> (7 - (x & 7))) & 1;
    }
};

TEST_F(ScrapTest, PastedPicturesOfOtherColoursBecomeTheCustomStamp) {
    const struct {
        const char *what;
        std::vector<uint8_t> dib;
    } cases[] = {{"24-bit", Dib_24()}, {"8-bit with its own colours", Dib_8_Own_Table()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Grid_Click(TOOL_GRID, BRUSH_TOOL); // a ring without the stamp bar
        SV_Finish();
        ASSERT_TRUE(g_host_clipboard->Put_Bitmap(c.dib));
        DoMenuEvent(400, 5, false);
        SV_Finish();
        const PixMap &pix = g.sp.stamp_custom->pix, &mask = g.sp.stamp_customM->pix;
        ASSERT_EQ(pix.bounds, (Rect{0, 0, 2, 2}));
        ASSERT_EQ(mask.bounds, pix.bounds);
        for (int k = 0; k < 4; ++k) {
            int x = k % 2, y = k / 2;
            a_pixel32 got = g_video.main_colors32[Pixel(pix, x, y)];
            EXPECT_EQ((a_rgb{got.r, got.g, got.b}), COLOURS[k]) << k;
            // Only the transparent index is left out: matched colours may be an opaque white.
            EXPECT_EQ(Bit(mask, x, y), Pixel(pix, x, y) != 255) << k;
        }
        EXPECT_EQ(g.dv.tool_net, BRUSH_TOOL);
        // With the stamps' ring in force the stamp bar shows the custom stamp chosen.
        Grid_Click(TOOL_GRID, STAMP_TOOL);
        Bar_JumpToID(false, STAMP_BAR, 2);
        SV_Finish();
        DoMenuEvent(400, 5, false);
        SV_Finish();
        EXPECT_EQ(g.sv.bar_selection[STAMP_BAR], 0);
    }
}

TEST_F(ScrapTest, CopyAndCutPutTheCurrentStampAndLeaveThePainting) {
    Grid_Click(TOOL_GRID, BRUSH_TOOL);
    SV_Finish();
    PixMap *stamp = nullptr, *mask = nullptr;
    Get_Fill_Stamp(stamp, mask);
    PixMap want = New_Empty_PixMap(8, nullptr);
    PixMap_Copy(*stamp, want);
    std::vector<uint8_t> before(g.sp.doc_world->pix.baseAddr,
                                g.sp.doc_world->pix.baseAddr +
                                    PixMap_BlockSize(g.sp.doc_world->pix));
    for (int16_t item : {3, 4}) {
        SCOPED_TRACE(item == 3 ? "cut" : "copy");
        g_headless_clipboard.Clear();
        DoMenuEvent(400, item, false);
        std::vector<uint8_t> dib;
        ASSERT_TRUE(g_host_clipboard->Get_Bitmap(dib));
        ASSERT_GE(dib.size(), 40u + 1024u);
        EXPECT_EQ(Get_LE32(&dib[0]), 40u); // an information header, no file header
        EXPECT_EQ(Get_LE16(&dib[14]), 8u); // 8 bits a pixel
        EXPECT_TRUE(std::equal(before.begin(), before.end(), g.sp.doc_world->pix.baseAddr));
        // Read back, it is the stamp, pixel for pixel.
        PixMap pix = New_Empty_PixMap(8, nullptr), back_mask = New_Empty_PixMap(1, nullptr);
        ASSERT_TRUE(Copy_From_Scrap(pix, back_mask));
        ASSERT_EQ(Rect_Width(pix.bounds), Rect_Width(want.bounds));
        ASSERT_EQ(Rect_Height(pix.bounds), Rect_Height(want.bounds));
        for (int y = 0; y < Rect_Height(pix.bounds); ++y)
            for (int x = 0; x < Rect_Width(pix.bounds); ++x)
                ASSERT_EQ(Pixel(pix, x, y), Pixel(want, x, y)) << x << "," << y;
        Dispose_PixMap(pix);
        Dispose_PixMap(back_mask);
    }
    Dispose_PixMap(want);
}

// A press with the tool in force at a cell of the painting, through the loop.
void Press_At(Point cell) {
    Point view;
    CellToScreen(1, cell, view);
    const Rect &in = gs.edit[1].ginterior;
    auto h = int16_t(view.h + in.left), v = int16_t(view.v + in.top);
    g_headless_display.Push(Mouse(HOST_MOUSE_UP, h, v));
    NormProc(Mouse(HOST_MOUSE_DOWN, h, v));
}

std::vector<uint8_t> Painting() {
    const PixMap &pix = g.sp.doc_world->pix;
    return {pix.baseAddr, pix.baseAddr + PixMap_BlockSize(pix)};
}

// The stream cannot hold a pasted picture, so the history starts again at the paste: replayed,
// the stamps of it come back as they were, and the painting is no longer saved as history.
TEST_F(ScrapTest, StampsOfAPastedPictureReplayAsTheyWereStamped) {
    Grid_Click(TOOL_GRID, STAMP_TOOL);
    SV_Finish();
    ASSERT_TRUE(g_host_clipboard->Put_Bitmap(Dib_24()));
    DoMenuEvent(400, 5, false);
    SV_Finish();
    EXPECT_FALSE(Calc_Format_Enable() & Format_Bit(FMT_HISTORY));
    Press_At(Point{50, 50});
    Press_At(Point{120, 80});
    std::vector<uint8_t> stamped = Painting();
    History_Rewind();
    EXPECT_NE(Painting(), stamped);
    History_FastForward();
    SV_Finish();
    EXPECT_EQ(Painting(), stamped);
}

TEST_F(ScrapTest, NothingReadableOnTheClipboardPastesNothing) {
    ASSERT_TRUE(g_host_clipboard->Put_Bitmap(Dib_24()));
    DoMenuEvent(400, 5, false);
    const Rect pasted = g.sp.stamp_custom->pix.bounds;
    std::vector<uint8_t> cut_short = Dib_24();
    cut_short.resize(50);
    const std::vector<uint8_t> cases[] = {{}, cut_short, std::vector<uint8_t>(200, 0x41)};
    for (const std::vector<uint8_t> &bytes : cases) {
        g_headless_clipboard.Clear();
        if (!bytes.empty()) g_host_clipboard->Put_Bitmap(bytes);
        PixMap pix = New_Empty_PixMap(8, nullptr), mask = New_Empty_PixMap(1, nullptr);
        EXPECT_FALSE(Copy_From_Scrap(pix, mask)) << bytes.size();
        EXPECT_TRUE(Is_Null_PixMap(pix));
        DoMenuEvent(400, 5, false);
        EXPECT_EQ(g.sp.stamp_custom->pix.bounds, pasted);
    }
}

} // namespace
