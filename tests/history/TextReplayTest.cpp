// Words and letters stamped as the child stamps them, recorded, and the history replayed from the
// start to the same picture.
#include "ReplayFixture.h"

#include "paint/KivoText.h"
#include "paint/SysFont.h"
#include "panels/KivoAsk.h"
#include "panels/KivoDelt.h"

using namespace morvel;
using namespace morvel::test;

namespace {

// The words the text entry screen is answered with.
std::string words;

class TextReplayTest : public ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        if (HasFatalFailure()) return;
        AddOn_Init();
        AddOn_LoadRes(g_startup_resfile);
        AddOn_Merge_STAM(ALPHABET_STAMPSET);
        g_packs.clear();
        Bar_Init();
        g_ask_text = [](std::string &text) {
            text = words;
            return true;
        };
    }
    // The history replayed from its start gives the picture and settings painted.
    static void Expect_Replayed() {
        Picture painted = Doc_Picture();
        int white = int(std::count(painted.begin(), painted.end(), 255));
        ASSERT_LT(white, int(painted.size()) - 200) << "something was painted";
        a_stream_assignable settings = subset_assignable(g);
        History_Rewind();
        SV_Finish();
        ASSERT_NE(Doc_Picture(), painted);
        History_FastForward();
        SV_Finish();
        EXPECT_EQ(Doc_Picture(), painted);
        Expect_Same_Settings(subset_assignable(g), settings);
    }
    static int16_t Family(const std::string &name) {
        for (int16_t k = 1; k <= gs.bard[FONT_BAR].last_id; ++k)
            if (Get_Font_Name(k) == name) return k;
        return 1;
    }
};

TEST_F(TextReplayTest, StampedWordsReplayToTheSamePicture) {
    gs.pref.user_level = NORMAL_LEVEL;
    words = "Hi\rthere";
    Choose_Tool(TEXT_TOOL); // the words are asked for as the tool is chosen
    ASSERT_STREQ(g.dv.text_string, "Hi\rthere");
    Bar_JumpToID(true, FONT_BAR, Family("DejaVu Serif"));
    Grid_Click(TEXT_STYLE_GRID, BOLD_FONT);
    SV_Finish();
    Drag({{48, 30}});
    Bar_JumpToID(true, FONT_BAR, Family(DEFAULT_FONT_FAMILY));
    Drag({{20, 50}});
    Expect_Replayed();
}

TEST_F(TextReplayTest, StampedLettersReplayToTheSamePicture) {
    gs.pref.user_level = KIDS_LEVEL;
    Choose_Tool(TEXT_TOOL);
    ASSERT_EQ(g.dv.tool_net, ALPHABET_TOOL);
    Bar_JumpToID(true, ALPHABET_BAR, 5);
    Drag({{30, 20}});
    Bar_JumpToID(true, ALPHABET_BAR, 30);
    Drag({{70, 40}});
    Expect_Replayed();
}

} // namespace
