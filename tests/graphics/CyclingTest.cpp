// Colour cycling: ranges, polling steps, ramping down and the enable stack.
#include "graphics/SysVideo.h"
#include "graphics/SysWin.h"
#include "host/headless/HeadlessClock.h"

#include "support/Fixtures.h"

#include <vector>

namespace morvel {
namespace {

// Entry i of the installed palette is (i, 255 - i, 7), so a shown colour names its entry.
struct Cycling : ::testing::Test {
    void SetUp() override {
        Init_Video();
        for (int i = 0; i < 256; ++i) {
            // Red holds the entry's own number, which is what lets Shown report an order of
            // entries instead of raw colours.
            g_video.main_colors32[i] = a_pixel32{uint8_t(i), uint8_t(255 - i), 7, 4};
            g_video.main_colors32g[i] = g_video.main_colors32[i];
        }
        Cycle_Init(true);
        g_headless_clock.manual = true;
        g_headless_clock.now = 0;
        Screen_Init(16, 16);
    }
    void TearDown() override {
        Screen_Stop();
        // The clock is global, so manual mode must be switched off again or it would stay on for
        // whatever runs next in the same process.
        g_headless_clock.manual = false;
        Init_Video();
    }

    // Ticks once in the next 55 ms clock tick.
    void Tick() {
        // The step is exactly one clock tick long, so each call here counts as a new poll; a
        // smaller advance could land in the same tick and do nothing.
        g_headless_clock.now += 55;
        Cycle_Tick();
    }
    static std::vector<int> Shown(int first, int last) {
        std::vector<int> v;
        for (int i = first; i <= last; ++i) v.push_back(g_video.main_colors32g[i].r);
        return v;
    }
    // Asking also takes the pending area, so a second call gives false until something marks the
    // screen again. Calls that ignore the result are there to drop earlier changes.
    static bool Screen_Changed() {
        Rect r;
        return Screen_Take_Dirty(r);
    }
};

a_pixt_cycle Range(uint8_t start, uint8_t stop, uint8_t reverse, uint16_t rate) {
    return a_pixt_cycle{start, stop, reverse, 0, rate};
}

// Forward moves the last entry's colour to the front, so 10 11 12 13 shows as 13 10 11 12; any
// nonzero reverse, 9 as well as 1, moves the first to the back. Two steps of a four-entry range
// look the same either way, so only after_one tells the directions apart.
TEST_F(Cycling, OneStepRotatesTheRangeForwardOrBack) {
    struct Case {
        uint8_t reverse;
        std::vector<int> after_one, after_two;
    } cases[] = {
        {0, {13, 10, 11, 12}, {12, 13, 10, 11}},
        {1, {11, 12, 13, 10}, {12, 13, 10, 11}},
        {9, {11, 12, 13, 10}, {12, 13, 10, 11}},
    };
    for (const Case &c : cases) {
        Cycle_Init(true);
        Cycle_Add(5, Range(10, 13, c.reverse, 5000));
        Cycle_Speed(5, 100);
        Screen_Changed();
        Tick();
        EXPECT_EQ(Shown(10, 13), c.after_one) << int(c.reverse);
        EXPECT_TRUE(Screen_Changed());
        Tick();
        // Entries 9 and 14 are read too, to show that the rotation stays inside its inclusive
        // bounds.
        EXPECT_EQ(Shown(9, 14), (std::vector<int>{9, c.after_two[0], c.after_two[1], c.after_two[2],
                                                  c.after_two[3], 14}));
        EXPECT_EQ(g_video.main_colors32[10].r, 10); // the installed colours stay as they are
    }
}

// The interval is 98304000 / (rate * percent), rounded down, and each poll adds 200 to the count.
// Rate 4891 at 100 percent gives 200 and steps on every poll; 4890 gives 201 and needs two. Rate
// 1966 gives 500, so three polls. At 0 percent the range steps on every poll.
TEST_F(Cycling, RangesStepAfterTheirInterval) {
    struct Case {
        uint16_t rate, percent;
        int polls_per_step;
    } cases[] = {
        {4891, 100, 1}, {4890, 100, 2}, {1966, 100, 3}, {1966, 50, 5},
        {1966, 200, 2}, {1, 100, 4916}, {1, 0, 1},
    };
    for (const Case &c : cases) {
        Cycle_Init(true);
        Cycle_Add(7, Range(20, 21, 0, c.rate));
        Cycle_Speed(7, c.percent);
        std::vector<int> step_polls;
        for (int poll = 1; poll <= 2 * c.polls_per_step; ++poll) {
            // A two-entry range swaps on each step, so entry 20 changes every time and no step can
            // be missed.
            uint8_t before = g_video.cyc_shuffle[20];
            Tick();
            if (g_video.cyc_shuffle[20] != before) step_polls.push_back(poll);
        }
        // The second step comes a full period after the first because the count restarts at zero.
        // If the spare 100 of 600 against 500 were carried over, rate 1966 would step at polls 3
        // and 5, not 3 and 6.
        EXPECT_EQ(step_polls, (std::vector<int>{c.polls_per_step, 2 * c.polls_per_step}))
            << "rate " << c.rate << " at " << c.percent << "%";
    }
}

TEST_F(Cycling, AtMostOneStepPerClockTick) {
    Cycle_Add(5, Range(10, 13, 0, 5000));
    Cycle_Speed(5, 0);
    // 110 and 164 both divide by 55 to 2, and 165 gives 3. The three calls in tick 2 therefore
    // make one step between them.
    g_headless_clock.now = 110;
    Cycle_Tick();
    Cycle_Tick();
    g_headless_clock.now = 164; // still the same 55 ms tick
    Cycle_Tick();
    EXPECT_EQ(Shown(10, 13), (std::vector<int>{13, 10, 11, 12}));
    g_headless_clock.now = 165;
    Cycle_Tick();
    EXPECT_EQ(Shown(10, 13), (std::vector<int>{12, 13, 10, 11}));
}

TEST_F(Cycling, SwitchingOffRampsDownToTheUnrotatedColours) {
    Cycle_Add(5, Range(10, 13, 0, 5000));
    Cycle_Add(6, Range(30, 31, 0, 1966));
    Cycle_Speed(5, 100);
    Cycle_Speed(6, 100);
    Tick();
    Tick();
    EXPECT_EQ(g_video.cyc_list[28].count, 400u); // range 6 is part-way to its step
    // Switching off only changes the state; the colours are put back by the next tick, which also
    // clears the part-way counts and moves on to stopped.
    Cycle_Set_Enable(false);
    EXPECT_EQ(g_video.cyc_state, CYC_RAMPDOWN);
    Screen_Changed();
    Tick();
    EXPECT_EQ(g_video.cyc_state, CYC_STOPPED);
    EXPECT_EQ(Shown(10, 13), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_EQ(g_video.cyc_shuffle[11], 11);
    EXPECT_EQ(g_video.cyc_list[28].count, 0u);
    EXPECT_TRUE(Screen_Changed());
    Tick(); // stopped: nothing moves
    EXPECT_EQ(Shown(10, 13), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_FALSE(Screen_Changed());

    Cycle_Set_Enable(false); // only a running state ramps down
    EXPECT_EQ(g_video.cyc_state, CYC_STOPPED);
    Cycle_Set_Enable(true);
    Tick();
    // Cycling resumes from the unrotated order, so this is a first step again and not a third.
    EXPECT_EQ(Shown(10, 13), (std::vector<int>{13, 10, 11, 12}));
}

TEST_F(Cycling, WithoutAHardwarePaletteTicksDoNothing) {
    Cycle_Add(5, Range(10, 13, 0, 5000));
    Cycle_Speed(5, 0);
    nsyspal = 64000;
    for (a_cyc_state state : {CYC_RUNNING, CYC_RAMPDOWN}) {
        // The state is set directly so that the ramp-down case is reached without a tick having
        // run; even that state has to stay pending.
        g_video.cyc_state = state;
        Tick();
        EXPECT_EQ(g_video.cyc_state, state);
        EXPECT_EQ(Shown(10, 13), (std::vector<int>{10, 11, 12, 13}));
        EXPECT_EQ(g_video.cyc_list[29].count, 0u);
    }
}

TEST_F(Cycling, EnableStackSavesAndRestoresTheState) {
    // Unlike Cycle_Set_Enable(false), a push of false stops at once, with no ramp-down in between.
    Cycle_Push_Enable(false);
    EXPECT_EQ(g_video.cyc_state, CYC_STOPPED);
    Cycle_Push_Enable(true);
    EXPECT_EQ(g_video.cyc_state, CYC_RUNNING);
    Cycle_Push_Enable(false);
    EXPECT_INTERNAL_ERROR(Cycle_Push_Enable(true)); // a fourth level
    // The saved states, outermost first, are running, stopped, running. This call turns the first
    // into stopped, so the pops give running, stopped, stopped.
    Cycle_Set_Enable(false); // while pushed: only the outermost saved state changes
    EXPECT_EQ(g_video.cyc_state, CYC_STOPPED);
    Cycle_Pop_Enable();
    EXPECT_EQ(g_video.cyc_state, CYC_RUNNING);
    Cycle_Pop_Enable();
    EXPECT_EQ(g_video.cyc_state, CYC_STOPPED);
    Cycle_Pop_Enable();
    EXPECT_EQ(g_video.cyc_state, CYC_STOPPED); // the request made while pushed
    EXPECT_EQ(g_nsave, 0);
    EXPECT_INTERNAL_ERROR(Cycle_Pop_Enable());
}

TEST_F(Cycling, AddingSpeedingAndDeletingRanges) {
    Cycle_Add(5, Range(10, 13, 0, 100));
    Cycle_Add(5, Range(10, 20, 1, 900)); // same owner and first entry: kept once
    Cycle_Add(5, Range(40, 41, 0, 0));   // rate 0: ignored
    Cycle_Add(0, Range(40, 41, 0, 50));  // owner 0 marks a free slot: ignored
    Cycle_Add(6, Range(10, 13, 0, 300));
    EXPECT_EQ(g_video.cyc_list[29].id, 5); // the highest free slot first
    EXPECT_EQ(g_video.cyc_list[29].cycle.palette_stop, 13);
    EXPECT_EQ(g_video.cyc_list[28].id, 6);
    EXPECT_EQ(g_video.cyc_list[27].id, 0);

    Cycle_Speed(6, 100);
    EXPECT_EQ(g_video.cyc_list[28].interval, 98304000u / 30000u);
    // A range has interval 0 until Cycle_Speed is called for its owner, and setting owner 6 leaves
    // owner 5 alone.
    EXPECT_EQ(g_video.cyc_list[29].interval, 0u);
    EXPECT_INTERNAL_ERROR(Cycle_Speed(8, 100));
    EXPECT_INTERNAL_ERROR(Cycle_Speed(0, 100)); // free slots are nobody's (and have rate 0)

    Cycle_Del(5);
    EXPECT_EQ(g_video.cyc_list[29].id, 0);
    EXPECT_EQ(g_video.cyc_list[28].id, 6);
    // Id 100 takes slot 29, freed above; slot 28 is still held by owner 6, so 101 to 127 fill
    // slots 27 down to 1. Slot 0 is not handed out even when the rest are full.
    for (int16_t id = 100; id < 130; ++id) Cycle_Add(id, Range(50, 51, 0, 10));
    EXPECT_EQ(g_video.cyc_list[29].id, 100);
    EXPECT_EQ(g_video.cyc_list[1].id, 127); // 28 free slots: ids 128 and 129 are dropped
    EXPECT_EQ(g_video.cyc_list[0].id, 0);
    EXPECT_INTERNAL_ERROR(Cycle_Speed(128, 100));
    // An id of -1 clears the slots of every owner.
    Cycle_Del(-1);
    for (const a_active_cycle &slot : g_video.cyc_list) EXPECT_EQ(slot.id, 0);
}

TEST_F(Cycling, CycleResourceBytes) {
    // A little-endian 16-bit count comes first, then six bytes per range: start, stop, reverse, a
    // zero, and the rate low byte first, so 0x88 0x13 is 5000.
    const uint8_t two[] = {2, 0, 10, 13, 0, 0, 0x88, 0x13, 30, 33, 1, 0, 0xE8, 0x03};
    Cycle_Read_Ranges(4, two, sizeof two);
    EXPECT_EQ(g_video.cyc_list[29].cycle.rate, 5000);
    EXPECT_EQ(g_video.cyc_list[28].cycle.reverse, 1);
    EXPECT_EQ(g_video.cyc_list[28].interval, 98304000u / 100000u); // at 100 percent

    const uint8_t rate0[] = {1, 0, 60, 63, 0, 0, 0, 0};
    const uint8_t too_many[] = {31, 0, 70, 73, 0, 0, 1, 0};
    // Each of these is refused whole: a zero rate, a count of 31, data one byte short of its
    // second range, and a count cut in half. Slot 27 is the next free one, so it would show even
    // the intact first range of the short data being added.
    for (auto bytes : {std::vector<uint8_t>(rate0, rate0 + sizeof rate0),
                       std::vector<uint8_t>(too_many, too_many + sizeof too_many),
                       std::vector<uint8_t>(two, two + sizeof two - 1), std::vector<uint8_t>{1}}) {
        Cycle_Read_Ranges(9, bytes.data(), bytes.size());
        EXPECT_EQ(g_video.cyc_list[27].id, 0) << bytes.size();
    }
}

} // namespace
} // namespace morvel
