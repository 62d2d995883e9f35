// Dissolves revealing a new picture on a target over time, on the headless clock.
#include "graphics/Dissolve.h"

#include "QuickdrawFixture.h"
#include "graphics/Draw.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "host/headless/HeadlessClock.h"
#include "support/Fixtures.h"

#include <set>
#include <utility>
#include <vector>

namespace morvel::test {
namespace {

constexpr Rect FRAME{0, 0, 64, 48};

// The new picture: every pixel other than the old one's BG.
uint8_t New_Pixel(int x, int y) {
    return uint8_t((x * 5 + y * 3) % 190);
}

// Cells drawn by the random dissolve, in order, with their pass.
std::vector<std::pair<Rect, uint16_t>> g_cells;
void Note_Cell(const Rect &r, uint16_t version, const a_off_area &source) {
    g_cells.push_back({r, version});
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE);
    Off_UpdateRect(source, r, r);
}

class DissolveTest : public Draw_World {
protected:
    a_off_area off;

    void SetUp() override {
        Use_World(FRAME);
        Off_Open(FRAME, off);
        ASSERT_NE(off.gworld, nullptr);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                PixMap_Row(off.gworld->pix, int16_t(y))[x] = New_Pixel(x, y);
        g_headless_clock.manual = true;
        g_headless_clock.now = 320000;
        g_cells.clear();
    }
    void TearDown() override {
        g_headless_clock.manual = false;
        Off_Close(off);
        Draw_World::TearDown();
    }

    void Start(a_dissolve kind, bool ascending, uint16_t style, a_dissolve_rec &d,
               int16_t duration = 60) {
        Dissolve_Init(duration, ascending, style, FRAME, kind, off, d);
        d.cell_proc = Note_Cell;
    }
    // One tick after ms more milliseconds.
    static void Tick_After(a_dissolve_rec &d, uint32_t ms) {
        g_headless_clock.now += ms;
        d.tick_proc(d);
    }
    int Revealed() const {
        int n = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) n += At(x, y) == New_Pixel(x, y);
        return n;
    }
};

// Every kind the clear effects use ends with the whole new picture shown, ascending or not,
// ticked a tick at a time; it reveals more as it goes, and finishes with its tick cleared.
TEST_F(DissolveTest, EveryKindEndsWithTheNewPicture) {
    struct a_case {
        a_dissolve kind;
        uint16_t style;
        bool ascending;
    };
    const a_case cases[] = {
        {BARNDOOR_DISSOLVE, 0, true},  {BARNDOOR_DISSOLVE, 1, false},
        {BLINDS_DISSOLVE, 6, false},   {BLINDS_DISSOLVE, 1007, true},
        {CIRCULAR_DISSOLVE, 0, true},  {CIRCULAR_DISSOLVE, 1, false},
        {RADAR_DISSOLVE, 1000, false}, {RADAR_DISSOLVE, 0, true},
        {WINDMILL_DISSOLVE, 5, false}, {WINDMILL_DISSOLVE, 4 + 100 * 30, true},
        {RANDOM_DISSOLVE, 2008, true}, {RANDOM_DISSOLVE, 1005, false},
        {TEAR_DISSOLVE, 0, true},
    };
    for (const a_case &c : cases) {
        Reset(BG);
        a_dissolve_rec d;
        Start(c.kind, c.ascending, c.style, d);
        ASSERT_TRUE(d.in_progress);
        EXPECT_EQ(Revealed(), 0) << int(c.kind) << " draws nothing at the start";
        int seen = 0, ticks = 0;
        bool grew = false;
        while (d.in_progress && ticks < 1000) {
            Tick_After(d, 16);
            ++ticks;
            int now = Revealed();
            grew = grew || (now > 0 && now < 64 * 48);
            if (c.kind != TEAR_DISSOLVE) {
                EXPECT_GE(now, seen) << int(c.kind) << " " << ticks;
            }
            seen = now;
        }
        EXPECT_EQ(ticks, 60) << int(c.kind);
        EXPECT_EQ(d.tick_proc, nullptr);
        EXPECT_EQ(Revealed(), 64 * 48) << int(c.kind) << " style " << c.style;
        EXPECT_TRUE(grew) << int(c.kind);
    }
}

// A tick late after the whole duration draws the whole effect in one slice and finishes.
TEST_F(DissolveTest, ALateTickCatchesUpInOneSlice) {
    for (a_dissolve kind : {BARNDOOR_DISSOLVE, CIRCULAR_DISSOLVE, RANDOM_DISSOLVE}) {
        Reset(BG);
        a_dissolve_rec d;
        Start(kind, true, kind == RANDOM_DISSOLVE ? 1008 : 0, d);
        Tick_After(d, 5000);
        EXPECT_FALSE(d.in_progress);
        EXPECT_EQ(d.extra, nullptr); // the random state is freed at the end
        EXPECT_EQ(Revealed(), 64 * 48) << int(kind);
    }
}

// A descending dissolve starts at the far end of its shape: barn doors close from the sides in.
TEST_F(DissolveTest, ADescendingDissolveStartsAtTheFarEnd) {
    a_dissolve_rec d;
    Start(BARNDOOR_DISSOLVE, false, 0, d);
    EXPECT_EQ(d.prevpart, 60);
    Tick_After(d, 10 * 16);
    EXPECT_EQ(At(0, 20), New_Pixel(0, 20));
    EXPECT_EQ(At(63, 20), New_Pixel(63, 20));
    EXPECT_EQ(At(32, 20), BG);
}

// A 3 x 3 grid of random cells: one pass draws every cell exactly once, cell (0, 0) last; the
// second pass does it again. A frame of one cell draws nothing at all.
TEST_F(DissolveTest, RandomCellsVisitEveryCellOncePerPass) {
    a_dissolve_rec d;
    Dissolve_Init(60, true, 2000 + 22, Rect{0, 0, 64, 48}, RANDOM_DISSOLVE, off, d);
    d.cell_proc = Note_Cell;
    ASSERT_NE(d.extra, nullptr);
    EXPECT_EQ(d.extra->mask, 0xCu);
    EXPECT_EQ(d.extra->tot_ncells, 16u);
    while (d.in_progress) Tick_After(d, 16);
    ASSERT_EQ(g_cells.size(), 18u);
    for (int pass = 0; pass < 2; ++pass) {
        std::set<std::pair<int, int>> cells;
        for (int k = 0; k < 9; ++k) {
            const auto &[r, version] = g_cells[size_t(pass * 9 + k)];
            EXPECT_EQ(version, pass + 1);
            cells.insert({r.left, r.top});
            EXPECT_LE(r.right, 64);
            EXPECT_LE(r.bottom, 48);
        }
        EXPECT_EQ(cells.size(), 9u);
        EXPECT_EQ(g_cells[size_t(pass * 9 + 8)].first, (Rect{0, 0, 22, 22}));
    }

    g_cells.clear();
    Dissolve_Init(60, true, 1000 + 64, FRAME, RANDOM_DISSOLVE, off, d);
    d.cell_proc = Note_Cell;
    EXPECT_EQ(d.extra->tot_ncells, 0u);
    while (d.in_progress) Tick_After(d, 16);
    EXPECT_TRUE(g_cells.empty());
}

// Kinds that nothing here starts, and durations that are not positive, are programming errors.
TEST_F(DissolveTest, UnknownKindsAndEmptyDurationsAreInternalErrors) {
    a_dissolve_rec d;
    EXPECT_INTERNAL_ERROR(Dissolve_Init(60, true, 0, FRAME, DITHER_DISSOLVE, off, d));
    EXPECT_INTERNAL_ERROR(Dissolve_Init(60, true, 0, FRAME, FOCUS_DISSOLVE, off, d));
    EXPECT_INTERNAL_ERROR(Dissolve_Init(0, true, 0, FRAME, BARNDOOR_DISSOLVE, off, d));
    EXPECT_INTERNAL_ERROR(Dissolve_Init(60, true, 1000, FRAME, RANDOM_DISSOLVE, off, d));
}

} // namespace
} // namespace morvel::test
