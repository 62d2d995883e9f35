// The warp panel's actions and the stamp bar's choice of an animated stamp.
#include "PanelFixture.h"

#include "paint/KivoStam.h"
#include "panels/KivoDelt.h"

namespace morvel::test {
namespace {

class StampCtrlTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        if (HasFatalFailure()) return;
        New_White(96, 64);
        // Drops the marks left by creating the document, so a mark seen later was made by the test
        // itself.
        SV_Finish();
    }
    void TearDown() override {
        // The table is global. Emptying it keeps the entries of one test from being found by the
        // next.
        merged_anix = a_manix_table{};
        PanelTest::TearDown();
    }
    // Gives direct access to the stored value, without the clamping and the callback of
    // Slider_SetVal.
    static int16_t &Slider(a_slider_enum x) { return g.sv.slider_vals[x]; }
};

TEST_F(StampCtrlTest, TurnsStayWithinAHalfTurnEachWay) {
    // A result beyond 180 either way is brought back by a full turn: 170 + 45 = 215 becomes -145,
    // and -180 - 45 = -225 becomes 135.
    struct {
        int16_t from;
        void (*turn)();
        int16_t to;
    } cases[] = {
        {170, Stamp_Rotate45_CW, -145}, {-170, Stamp_Rotate45_CCW, 145},
        {180, Stamp_Rotate90, -90},     {-180, Stamp_Rotate45_CCW, 135},
        {0, Stamp_Rotate45_CCW, -45},   {100, Stamp_Rotate90, -170},
    };
    for (const auto &c : cases) {
        Slider(STAMP_ROTATE_SLIDER) = c.from;
        c.turn();
        EXPECT_EQ(Slider(STAMP_ROTATE_SLIDER), c.to) << c.from;
    }
}

TEST_F(StampCtrlTest, SizeButtonsKeysFlipsAndDefaults) {
    Stamp_Plus2();
    EXPECT_EQ(Slider(STAMP_SIZE_SLIDER), 11);
    Stamp_Minus2();
    Stamp_Minus2();
    EXPECT_EQ(Slider(STAMP_SIZE_SLIDER), 9);
    a_keystroke key;
    // Both characters enlarge the stamp. Only the direction of the change is checked, not its
    // size.
    for (uint8_t c : {'+', '='}) {
        key.charcode = c;
        int16_t before = Slider(STAMP_SIZE_SLIDER);
        EXPECT_TRUE(Stamp_Size_KeyFilter(key));
        EXPECT_GT(Slider(STAMP_SIZE_SLIDER), before);
    }
    key.charcode = '-';
    int16_t before = Slider(STAMP_SIZE_SLIDER);
    EXPECT_TRUE(Stamp_Size_KeyFilter(key));
    EXPECT_LT(Slider(STAMP_SIZE_SLIDER), before);
    // A key that is not for the size is refused, so that it can go to another filter.
    key.charcode = 'x';
    EXPECT_FALSE(Stamp_Size_KeyFilter(key));

    Stamp_FlipX();
    Stamp_FlipY();
    Stamp_FlipY();
    EXPECT_TRUE(g.sv.warp_flipx);
    EXPECT_FALSE(g.sv.warp_flipy);
    g.sv.warp_smooth = g.sv.warp_flipy = true;
    // The loop relies on the warp sliders following each other in the enum. The spray radius is
    // set away from its default too, to show that the reset stops at that range.
    for (int x = OPACITY_SLIDER; x <= STAMP_STRETCH_SLIDER; ++x) Slider(a_slider_enum(x)) = 1;
    Slider(SPRAY_RADIUS_SLIDER) = 7; // not a warp control
    Warp_Slider_Default();
    EXPECT_FALSE(g.sv.warp_flipx || g.sv.warp_flipy || g.sv.warp_smooth);
    for (int x = OPACITY_SLIDER; x <= STAMP_STRETCH_SLIDER; ++x)
        EXPECT_EQ(Slider(a_slider_enum(x)), SLIDER_RANGES[x].defaultval) << x;
    EXPECT_EQ(Slider(SPRAY_RADIUS_SLIDER), 7);
    EXPECT_TRUE(Is_Warp_Null());
}

TEST_F(StampCtrlTest, AnimatedStampIsArmedAndTheStripRebuiltOnlyWhenTheKindChanges) {
    // Index 0 stands for no animation, so two entries need three records, and a failed search
    // returns 0.
    merged_anix.anix.assign(3, a_anix_spec{});
    merged_anix.nanix = 2;
    merged_anix.anix[1].trigger_sheet = 900;
    merged_anix.anix[1].trigger_offset = 2;
    merged_anix.anix[2].trigger_sheet = 900;
    merged_anix.anix[2].trigger_offset = 5;
    EXPECT_EQ(Find_Anix(900, 5), 2);
    EXPECT_EQ(Find_Anix(901, 2), 0);

    gs.controller = STEALTH; // no sound
    // Preset so that the check below proves that the selection arms the stamp again.
    g.dv.stamp_anix_spent = true;
    Stamp_Select_Anix(900, 2);
    EXPECT_EQ(g.dv.stamp_anix, 1);
    EXPECT_FALSE(g.dv.stamp_anix_spent);
    EXPECT_TRUE(SV_Is_Changed(SV_CONFIG_BSIDE));
    // SV_Finish keeps refreshes pending under STEALTH, so control goes back to HUMAN to have the
    // strip's mark cleared.
    gs.controller = HUMAN;
    SV_Finish();
    EXPECT_FALSE(SV_Is_Changed(SV_CONFIG_BSIDE));
    gs.controller = STEALTH;
    Stamp_Select_Anix(900, 5); // another animation: the strip stays
    EXPECT_EQ(g.dv.stamp_anix, 2);
    EXPECT_FALSE(SV_Is_Changed(SV_CONFIG_BSIDE));
    // No entry has this offset. Going from 2 to 0 changes between animated and plain, as 0 to 1
    // did, so the strip is due again; 1 to 2 was not such a change.
    Stamp_Select_Anix(900, 3); // none
    EXPECT_EQ(g.dv.stamp_anix, 0);
    EXPECT_TRUE(SV_Is_Changed(SV_CONFIG_BSIDE));
    gs.controller = HUMAN;
}

} // namespace
} // namespace morvel::test
