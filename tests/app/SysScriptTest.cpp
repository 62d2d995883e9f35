// Event scripts: one event a line, timed by the waits.
#include "app/SysScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace morvel;

// The comment, the blank line and the waits make no event of their own, while a key makes two and
// typed text one for each character. That gives five mouse events, two key events and four of
// text, the 11 counted below.
TEST(Script, EachLineBecomesItsEventsAtTheTimeTheWaitsGive) {
    std::string text = "# a stroke\n"
                       "move 10 20\n"
                       "\n"
                       "press 10 20 shift\r\n"
                       "wait 3\n"
                       "move 30 -5 ctrl\n"
                       "release 30 -5\n"
                       "press 1 2 right\n"
                       "key 81 ctrl alt\n"
                       "wait 1\n"
                       "type  A\xC3\xA9 b\n";
    std::vector<a_host_event> ev;
    a_script_error err;
    ASSERT_TRUE(Script_Parse(text, 1000, ev, err)) << err.line << ": " << err.message;
    ASSERT_EQ(ev.size(), 11u);
    // The start time is 1000 and `wait 3` moves it to 1048, so a wait counts in steps of 16 ms,
    // and the later `wait 1` leads to 1064. Lines with no wait between them share one time. A
    // press that names no button is button 1.
    struct {
        a_host_event_kind kind;
        uint32_t when;
        int16_t h, v;
        uint8_t button;
        bool shift, ctrl;
    } expected[] = {
        {HOST_MOUSE_MOVE, 1000, 10, 20, 0, false, false},
        {HOST_MOUSE_DOWN, 1000, 10, 20, 1, true, false},
        {HOST_MOUSE_MOVE, 1048, 30, -5, 0, false, true},
        {HOST_MOUSE_UP, 1048, 30, -5, 1, false, false},
        {HOST_MOUSE_DOWN, 1048, 1, 2, 2, false, false},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ev[i].kind, expected[i].kind);
        EXPECT_EQ(ev[i].when_ms, expected[i].when);
        EXPECT_TRUE(ev[i].where == (Point{expected[i].h, expected[i].v}));
        EXPECT_EQ(ev[i].button, expected[i].button);
        EXPECT_EQ(ev[i].shift, expected[i].shift);
        EXPECT_EQ(ev[i].ctrl, expected[i].ctrl);
    }
    EXPECT_EQ(ev[5].kind, HOST_KEY_DOWN);
    EXPECT_EQ(ev[6].kind, HOST_KEY_UP);
    EXPECT_EQ(ev[5].virtcode, 81);
    EXPECT_TRUE(ev[5].ctrl && ev[5].alt);
    // Neither space after `type` is typed, but the one inside the text is kept, and the two UTF-8
    // bytes C3 A9 arrive as the single character code E9.
    std::vector<uint8_t> typed;
    for (size_t i = 7; i < ev.size(); ++i) {
        EXPECT_EQ(ev[i].kind, HOST_TEXT);
        EXPECT_EQ(ev[i].when_ms, 1064u);
        typed.push_back(ev[i].charcode);
    }
    EXPECT_EQ(typed, (std::vector<uint8_t>{'A', 0xE9, ' ', 'b'}));
}

TEST(Script, AWrongLineIsReportedByNumberAndNothingIsKept) {
    struct {
        const char *text;
        int32_t line;
    } cases[] = {
        {"jump 1 2", 1},
        {"move 1", 1},
        {"move 1 2 3", 1},
        {"move 1 2 right", 1},    // a move has no button
        {"release 1 2 shift", 1}, // nor has a release any keys
        {"press 1 99999", 1},
        {"key 0", 1},
        {"key 256", 1},
        {"key 12x", 1},
        {"wait -1", 1},
        {"wait 2 3", 1},
        {"wait 4000000\nwait 1", 2}, // the waits add up to too much
        {"move 1 2\n\ntype caf\xE2\x82\xAC", 3},
        {"type \xC3", 1},
    };
    for (const auto &c : cases) {
        std::vector<a_host_event> ev;
        a_script_error err;
        EXPECT_FALSE(Script_Parse(c.text, 0, ev, err)) << c.text;
        EXPECT_EQ(err.line, c.line) << c.text;
        EXPECT_FALSE(err.message.empty());
        EXPECT_TRUE(ev.empty());
    }
}
