// Replay: undo and redo through the button, the grouping of settings with paint steps, jumps
// back by either snapshot, the silent replay to the end and the trace dump.
#include "ReplayFixture.h"

#include "host/headless/HeadlessAudio.h"
#include "sound/SoundFixture.h"

using namespace morvel;
using namespace morvel::test;

namespace {

// The undo button's sounds in a sound pack of their own, each told apart by its samples.
class ButtonTest : public ReplayTest {
protected:
    // Kept as a member because the sound file is opened on these bytes in memory, so they have to
    // outlast SetUp.
    std::vector<uint8_t> pack;
    void SetUp() override {
        ReplayTest::SetUp();
        a_res_builder b;
        for (int16_t id : {128, 137, 138, 139, 140, 153})
            EXPECT_TRUE(b.Add(Make_OSType("WAVE"), id, Wave(id)));
        pack = b.Bytes();
        g_headless_audio.Clear();
        g_host_audio = &g_headless_audio;
        g_enabled = true;
        g_sound_broken = false;
        Sound_Init(ResFile_Open_Memory(pack));
    }
    void TearDown() override {
        Sound_Stop();
        g_headless_audio.Clear();
        ReplayTest::TearDown();
    }
    // The id also fills the wave's last argument, which is what makes the samples differ. The ids
    // used here are all below 256, so the cast to a byte cannot make two of them alike.
    static std::vector<uint8_t> Wave(int16_t id) { return Wave_File(22050, 8, 8, uint8_t(id)); }
    // The effect played by the last press.
    int16_t Last_Sound() {
        // Silence gives 0 and a sound that matches none of the six gives -1. Neither is an id in
        // the pack, so a failed check also tells which of the two happened.
        if (g_headless_audio.played.empty()) return 0;
        for (int16_t id : {128, 137, 138, 139, 140, 153})
            if (g_headless_audio.played.back().samples == Samples_Of(Wave(id))) return id;
        return -1;
    }
    void Press() {
        // Emptied first, so that a press without a sound cannot be credited with the effect of the
        // press before.
        g_headless_audio.played.clear();
        UndoRedo_Button();
        SV_Finish();
    }
};

TEST_F(ButtonTest, TheButtonAlternatesBetweenBeforeAndAfterTheLastShape) {
    Rectangle({5, 5}, {30, 20}, 40);
    Picture one = Doc_Picture();
    Rectangle({20, 10}, {60, 40}, 90);
    Picture two = Doc_Picture();
    ASSERT_NE(one, two);
    for (int k = 0; k < 4; ++k) {
        Press();
        // Presses 0 and 2 undo, 1 and 3 redo. The fourth press therefore leaves the second shape
        // in place, which is why the count of undone steps is 0 after the loop.
        bool undone = k % 2 == 0;
        EXPECT_EQ(Doc_Picture(), undone ? one : two) << k;
        int16_t sound = Last_Sound();
        if (undone)
            EXPECT_TRUE(sound >= 137 && sound <= 140) << sound;
        else
            EXPECT_EQ(sound, 153);
    }
    EXPECT_EQ(History_Get_Info().undone, 0);
}

TEST_F(ButtonTest, WithNothingPaintedTheButtonIsRefused) {
    Choose_Tool(RECT_TOOL);
    Picture before = Doc_Picture();
    std::vector<uint8_t> records = Stream_Bytes();
    Press();
    EXPECT_EQ(Last_Sound(), 128);
    EXPECT_EQ(Doc_Picture(), before);
    EXPECT_EQ(Stream_Bytes(), records);
    // The current position still lies at the end of the records: the refused press neither stepped
    // back over the tool choice nor added anything.
    EXPECT_EQ(g_stream.curr.raw_ptr, g_stream.high.raw_ptr);
}

TEST_F(ReplayTest, UndoTakesTheSettingsAfterTheLastShapeWithIt) {
    Rectangle({5, 5}, {30, 20}, 40);
    Picture one = Doc_Picture();
    a_stream_ptr after_one = g_stream.curr;
    Rectangle({20, 10}, {60, 40}, 90);
    // This record lands behind the second shape's paint record. One step back must take both, or
    // the picture and the settings would belong to different moments.
    Slider_SetVal(OPACITY_SLIDER, 50);
    SV_Finish();
    ASSERT_EQ(g.sv.slider_vals[OPACITY_SLIDER], 50);
    History_Back_Paint();
    SV_Finish();
    EXPECT_EQ(Doc_Picture(), one);
    EXPECT_EQ(g.sv.slider_vals[OPACITY_SLIDER], 100);
    // The second shape's colour choice came before it and stays.
    EXPECT_EQ(g.sv.bar_selection[PALETTE_BAR], 90);
    EXPECT_EQ(History_Get_Info().undone, 1);
    // Undo stops just before the second paint record and not just after the first, because the
    // colour choice between them is still done.
    EXPECT_GT(g_stream.curr.rstepx, after_one.rstepx);
}

TEST_F(ReplayTest, RedoTakesOnePaintRecordAndTheSettingsUpToTheNext) {
    Rectangle({5, 5}, {30, 20}, 40);
    Picture one = Doc_Picture();
    Rectangle({20, 10}, {60, 40}, 90);
    Slider_SetVal(OPACITY_SLIDER, 50);
    Rectangle({2, 30}, {50, 60}, 120);
    History_Back_Paint(); // the third
    History_Back_Paint(); // the second, and the slider
    SV_Finish();
    EXPECT_EQ(Doc_Picture(), one);
    EXPECT_EQ(History_Get_Info().undone, 2);
    // From just before the second shape this passes its paint record, the slider, and the choices
    // made for the third shape, then halts at the third paint record. That is one paint step, so
    // the undone count drops from 2 to 1.
    History_Fwd_Paint();
    SV_Finish();
    EXPECT_EQ(History_Get_Info().undone, 1);
    EXPECT_EQ(g.sv.slider_vals[OPACITY_SLIDER], 50);
    // The third shape's choices came with the settings; the shape itself waits.
    EXPECT_EQ(g.sv.bar_selection[PALETTE_BAR], 120);
    // The current position points at the next record to replay, here the third rectangle itself.
    EXPECT_EQ(StreamPtr_Op(g_stream.curr), OP_IMPRINT4);
}

TEST_F(ReplayTest, AJumpBackFromTheStartGivesThePictureOfThatPoint) {
    Rectangle({5, 5}, {30, 20}, 40);
    a_stream_ptr after_one = g_stream.curr;
    Picture one = Doc_Picture();
    Rectangle({20, 10}, {60, 40}, 90);
    Rectangle({2, 30}, {50, 60}, 120);
    Picture three = Doc_Picture();
    // The undo snapshot belongs to another position, so it cannot simply be restored for this
    // target. The picture has to be rebuilt from the start snapshot by replaying the first shape.
    ASSERT_NE(after_one.rstepx, g_stream.undo.rstepx);
    History_Jump_Back(after_one);
    EXPECT_EQ(Doc_Picture(), one);
    EXPECT_EQ(g_stream.curr.raw_ptr, after_one.raw_ptr);
    EXPECT_EQ(g.sv.bar_selection[PALETTE_BAR], 40);
    // The replay inside the jump must hand control back; otherwise the next action would be taken
    // for the ghost's.
    EXPECT_EQ(gs.controller, HUMAN);
    // The silent replay to the end comes back to the last picture; the refreshes it kept waiting
    // run at the next SV_Finish outside it.
    History_FastForward();
    EXPECT_EQ(Doc_Picture(), three);
    EXPECT_TRUE(SV_Is_Changed(SV_CONFIG_BSIDE));
    SV_Finish();
    EXPECT_FALSE(SV_Is_Changed(SV_CONFIG_BSIDE));
    History_Rewind();
    // Position 1 is the one before the first record, so rewinding gives the blank canvas, where
    // each pixel is 255.
    EXPECT_EQ(g_stream.curr.rstepx, 1);
    EXPECT_EQ(Doc_Picture(), Picture(Doc_Picture().size(), 255));
}

TEST_F(ReplayTest, FreehandStrokesReplayCellByCell) {
    // Lives until the end of the test, so the replay draws with the same eraser as the drag did.
    Dot_Eraser dots;
    Choose_Tool(ERASER_TOOL);
    Drag({{10, 10}, {40, 12}, {60, 40}});
    Picture stroke = Doc_Picture();
    // Without this check an eraser that painted nothing would pass, since two white pictures are
    // equal as well.
    ASSERT_NE(stroke, Picture(stroke.size(), 255));
    EXPECT_EQ(g_stream.nesting, 0);
    History_Rewind();
    History_FastForward();
    EXPECT_EQ(Doc_Picture(), stroke);
    // The replay has to leave the stroke it entered; a nesting above 0 would make the stream count
    // as still inside a stroke.
    EXPECT_EQ(g_stream.nesting, 0);
}

TEST_F(ReplayTest, TheDumpNamesEveryRecord) {
    // A fresh document gives an empty stream, so the dump numbers the records below from 1.
    Doc_Dispose();
    New_White(20, 20);
    History_Put(OP_INTF_SLIDER, {Hist_Char(OPACITY_SLIDER), Hist_Int(-5)});
    History_Put(OP_INTF_ICONGRID, {Hist_Char(TOOL_GRID), Hist_Char(BRUSH_TOOL)});
    // Another grid than the record before. Two choices in the same grid would merge into one
    // record and the dump would be a line short.
    History_Put(OP_INTF_ICONGRID, {Hist_Char(FSRECT_GRID), Hist_Char(1)});
    History_Put(OP_INTF_TOGGLE, {Hist_Char(STENCIL_TOGGLE)});
    History_Put(OP_INTF_ONESHOT, {Hist_Char(ZAP_BUTTON)});
    History_Put(OP_SET_TEXT, {Hist_Char(1), Hist_Str("hi")});
    History_Put(OP_IMPRINT4,
                {Hist_Char(SRECT_TOOL), Hist_Point(Point{1, 2}), Hist_Point(Point{9, 8})});
    testing::internal::CaptureStderr();
    History_Dump();
    // A tool choice is printed by the tool's name alone, other grids by grid and value. The length
    // of 9 counts operands only: one byte for the tool and four for each of two points.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\n=== HISTORY ===\n\n"
                                                      "1 [1] SLIDER OPACITY_SLIDER, v=-5\n"
                                                      "2 [1] BRUSH_TOOL\n"
                                                      "3 [1] FSRECT_GRID, v=1\n"
                                                      "4 [1] STENCIL_TOGGLE\n"
                                                      "5 [1] ZAP_BUTTON\n"
                                                      "6 [1] OP_SET_TEXT, len=VARIABLE\n"
                                                      "7 [1] OP_IMPRINT4, len=9\n"
                                                      "=== EOS ===\n");
}

} // namespace
