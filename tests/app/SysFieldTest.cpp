// Text fields: rows broken at returns and at the last space that fits, a word wider than the
// field cut where it must, and the rows a single-line field keeps whole.
#include "app/SysField.h"

#include "graphics/Quickdraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace morvel;

namespace {

class FieldTest : public ::testing::Test {
protected:
    a_gworld_rec *world = nullptr;
    a_text_field f;

    void SetUp() override {
        ASSERT_EQ(New_GWorld(Rect{0, 0, 400, 200}, 8, nullptr, world), 0);
        Push_GWorld(world);
        f.font_size = 20;
        Select_Host_Font("", f.font_size, 0);
    }
    void TearDown() override {
        Pop_GWorld();
        Dispose_GWorld(world);
    }
    // The rows' drawn text.
    std::vector<std::string> Rows(const std::string &text, int16_t inner_width) {
        f.box = Rect{0, 0, int16_t(inner_width + 12), 150};
        f.text = text;
        std::vector<std::string> out;
        for (const a_field_row &r : Field_Rows(f))
            out.push_back(text.substr(r.start, r.end - r.start));
        return out;
    }
};

TEST_F(FieldTest, RowsBreakAtReturnsAndAtTheLastSpaceThatFits) {
    int16_t two_words = StringWidth("one two");
    using V = std::vector<std::string>;
    EXPECT_EQ(Rows("one two three", two_words), (V{"one two", "three"}));
    EXPECT_EQ(Rows("one two three", int16_t(two_words - 1)), (V{"one", "two", "three"}));
    EXPECT_EQ(Rows("ab\r\rc\r", 300), (V{"ab", "", "c", ""}));
    // A word wider than the field goes on in the next row.
    int16_t four = StringWidth("wwww");
    V long_word = Rows("wwwwwwwwww", four);
    EXPECT_EQ(long_word, (V{"wwww", "wwww", "ww"}));
    f.multiple_line = false;
    EXPECT_EQ(Rows("one two three", two_words), (V{"one two three"}));
}

TEST_F(FieldTest, UpshiftTypesCapitalsAndTheFieldKeepsItsLength) {
    f.box = Rect{0, 0, 300, 150};
    f.upshift = true;
    f.max_length = 3;
    Field_Set(f, "a\nb");
    EXPECT_EQ(f.text, "ab") << "line feeds are not kept";
    a_keystroke k;
    k.charcode = 'x';
    EXPECT_TRUE(Field_Key(f, k));
    EXPECT_FALSE(Field_Key(f, k)) << "full";
    EXPECT_EQ(f.text, "abX");
    k = a_keystroke{};
    k.charcode = 7; // a control character types nothing
    f.max_length = 10;
    EXPECT_FALSE(Field_Key(f, k));
    EXPECT_EQ(f.text, "abX");
}

} // namespace
