// The text entry screen through the headless host: typing and editing in its field, OK taking
// the words and the justification, cancel, Escape and closing the window taking nothing, and what
// the screen shows while it is open.
#include "panels/KivoAsk.h"
#include "app/FrameFixture.h"
#include "app/SysLoop.h"
#include "graphics/SysPix.h"
#include "panels/KivoDelt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace morvel;
using namespace morvel_test;

namespace {

// The screen (456 x 301) centred on the 800 x 600 program area.
constexpr int16_t LEFT = (800 - 456) / 2, TOP = (600 - 301) / 2;

// x and y count from the top-left corner of the entry screen, which stands at (172, 149), so
// Click(40, 270) presses at (212, 419).
a_host_event Click(int16_t x, int16_t y) {
    return Mouse(HOST_MOUSE_DOWN, int16_t(LEFT + x), int16_t(TOP + y));
}
const a_host_event CANCEL = Click(40, 270), OK = Click(388, 260);
const a_host_event JUST_LEFT_BUTTON = Click(388, 86), JUST_RIGHT_BUTTON = Click(388, 190);

// Gives one text event per character. Return is pushed as a key event instead, since the field
// turns that key into a carriage return.
std::vector<a_host_event> Typed(const std::string &s) {
    std::vector<a_host_event> events;
    for (char c : s) {
        a_host_event e = Host_Event(HOST_TEXT);
        e.charcode = uint8_t(c);
        events.push_back(e);
    }
    return events;
}

// Takes the same screen-relative coordinates as Click and reads the pixel from the composed
// screen, so it sees what is really displayed.
int Screen_Pixel(int x, int y) {
    return PixMap_Row(g_screen, int16_t(TOP + y))[LEFT + x];
}

class AskTextTest : public FrameTest {
protected:
    // Goes into Ask_Text as the starting words and comes back as the result, so a test sets it
    // before Run and reads it after.
    std::string text;

    void SetUp() override {
        FrameTest::SetUp();
        SV_Init();
        Screen_Init(800, 600);
    }
    void TearDown() override {
        a_host_event kept;
        // Events left in the queue, such as a close kept for the main loop, are taken out here so
        // that they don't reach the next test.
        while (Get_Event(kept, 0)) {
        }
        FrameTest::TearDown();
    }
    // Queues all the batches in order before the screen opens. The script therefore has to end
    // with something that closes the screen, unless steps supply the input later. Batches only
    // group the events for the reader.
    bool Run(const std::vector<std::vector<a_host_event>> &batches) {
        for (const auto &batch : batches)
            for (const a_host_event &e : batch) Push(e);
        bool confirmed = Ask_Text(true, false, 184, "Type in text:", text);
        // Holds for OK and for cancel alike: the screen's record is gone once Ask_Text returns.
        EXPECT_EQ(g_askt, nullptr);
        return confirmed;
    }
};

TEST_F(AskTextTest, OkTakesTheWordsTypedAfterTheTextGiven) {
    text = "Sun";
    g.dv.text_just = JUST_CENTER;
    EXPECT_TRUE(Run({Typed("ny"), {Key(VK_RETURN)}, Typed("day"), {OK}}));
    EXPECT_EQ(text, "Sunny\rday");
    EXPECT_EQ(g.dv.text_just, JUST_CENTER);
}

TEST_F(AskTextTest, CancelEscapeAndClosingTakeNothing) {
    // Closing comes last because its event outlives the screen and would still be waiting when
    // another Run began.
    const std::vector<a_host_event> ways[] = {{CANCEL}, {Key(VK_ESCAPE)}, {Host_Event(HOST_CLOSE)}};
    for (const auto &way : ways) {
        text = "Sun";
        g.dv.text_just = JUST_CENTER;
        // The right button is pressed before each way out, so finding JUST_CENTER afterwards shows
        // that the choice is held back until OK.
        EXPECT_FALSE(Run({Typed("ny"), {JUST_RIGHT_BUTTON}, way}));
        EXPECT_EQ(text, "Sun");
        EXPECT_EQ(g.dv.text_just, JUST_CENTER);
    }
    // The close is kept for the main loop, which asks whether to quit.
    a_host_event kept;
    ASSERT_TRUE(Get_Event(kept, 0));
    EXPECT_EQ(kept.kind, HOST_CLOSE);
}

TEST_F(AskTextTest, TheJustificationButtonsChooseAndOkKeepsTheChoice) {
    text = "a";
    g.dv.text_just = JUST_CENTER;
    // Of two buttons pressed in a row the later one counts. The second Run then starts from the
    // JUST_RIGHT this one leaves.
    EXPECT_TRUE(Run({{JUST_LEFT_BUTTON, JUST_RIGHT_BUTTON, OK}}));
    EXPECT_EQ(g.dv.text_just, JUST_RIGHT);
    EXPECT_TRUE(Run({{JUST_LEFT_BUTTON, OK}}));
    EXPECT_EQ(g.dv.text_just, JUST_LEFT);
}

TEST_F(AskTextTest, KeysEditWhereTheCaretIs) {
    struct a_case {
        std::vector<a_host_event> keys;
        std::string want;
    };
    // Each case starts from "abc" with the caret at the end. In the second, two Lefts and three
    // Rights end behind the c, as the third Right has nowhere to go, and Backspace removes the c.
    // The fourth and last show Backspace and Left doing nothing at the start of the text.
    const a_case cases[] = {
        {{Key(VK_LEFT), Key(VK_BACK)}, "ac"},
        {{Key(VK_LEFT), Key(VK_LEFT), Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_BACK)},
         "ab"},
        {{Key(VK_HOME), Typed("X")[0]}, "Xabc"},
        {{Key(VK_HOME), Key(VK_BACK), Key(VK_LEFT), Key(VK_END), Typed("!")[0]}, "abc!"},
        {{Key(VK_RETURN), Key(VK_UP), Typed("Z")[0]}, "Zabc\r"}, // up to the row's start
        {{Key(VK_BACK), Key(VK_BACK), Key(VK_BACK), Key(VK_BACK)}, ""},
    };
    // Left justification lines up the starts of both rows, so the caret on the empty row made by
    // Return stands under the start of "abc".
    g.dv.text_just = JUST_LEFT;
    for (const a_case &c : cases) {
        text.clear();
        EXPECT_TRUE(Run({Typed("abc"), c.keys, {OK}}));
        EXPECT_EQ(text, c.want) << int(&c - cases);
    }
}

TEST_F(AskTextTest, AFullFieldTakesNoMoreAndAPressInItMovesTheCaret) {
    text = std::string(254, 'i');
    // The field holds 255 characters: j is the last to fit, k and the Return are dropped, and OK
    // still closes the screen.
    EXPECT_TRUE(Run({Typed("jk"), {Key(VK_RETURN), OK}}));
    EXPECT_EQ(text, std::string(254, 'i') + "j");
    // A press at the field's top-left corner puts the caret before the first character.
    text = "moon";
    EXPECT_TRUE(Run({{Click(96, 67)}, Typed("A"), {OK}}));
    EXPECT_EQ(text, "Amoon");
}

TEST_F(AskTextTest, TheScreenShowsTheWordsAndTheChosenJustification) {
    text = "";
    g.dv.text_just = JUST_RIGHT;
    // These values fail the checks below if the steps never run: -1 is not greater than -1 + 100.
    int field_ink_before = -1, field_ink_after = -1;
    bool right_lit = false, left_plain = false;
    // Counts the pixels of value 0 in the field, 226 x 144 from (95, 66).
    auto field_ink = [] {
        int n = 0;
        for (int y = 66; y < 210; ++y)
            for (int x = 95; x < 321; ++x) n += Screen_Pixel(x, y) == 0;
        return n;
    };
    // Whether the button shows its highlighted picture (from row 304 of the screen's picture).
    auto shows = [](int16_t partix, bool hilite) {
        Rect src, dst;
        AskT_Get_Info(partix, src, dst);
        // The plain button is part of the background picture at the very place where it is shown,
        // so source and destination coincide.
        if (!hilite) src = dst;
        PixMap &pic = g_askt->back_pixt.pixmap;
        if (!Pixt_Lock(g_askt->back_pixt)) return false;
        bool same = true;
        for (int y = 0; y < Rect_Height(dst); ++y)
            for (int x = 0; x < Rect_Width(dst); ++x)
                same &= Screen_Pixel(dst.left + x, dst.top + y) ==
                        PixMap_Row(pic, int16_t(src.top + y))[src.left + x - pic.bounds.left];
        Pixt_Unlock(g_askt->back_pixt);
        return same;
    };
    // The pixels exist only while Ask_Text is running, so they are read in steps: the first looks
    // at the empty field and types, the second looks again and presses OK.
    Start_Steps();
    Then([&] {
        field_ink_before = field_ink();
        right_lit = shows(ASKT_RIGHT, true);
        left_plain = shows(ASKT_LEFT, false);
        for (const a_host_event &e : Typed("Hello")) Push(e);
    });
    Then([&] {
        field_ink_after = field_ink();
        Push(OK);
    });
    EXPECT_TRUE(Run({}));
    // The steps hold references to this test's locals, and TearDown reads events once more after
    // those are gone.
    g_headless_display.drained = nullptr;
    EXPECT_TRUE(right_lit);
    EXPECT_TRUE(left_plain);
    EXPECT_LT(field_ink_before, 60) << "an empty field shows the caret only";
    EXPECT_GT(field_ink_after, field_ink_before + 100);
    EXPECT_EQ(text, "Hello");
}

} // namespace
