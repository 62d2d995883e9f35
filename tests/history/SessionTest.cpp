// Sessions painted through the panels and the trackers, saved as native documents, opened again
// and replayed to the end, at once or by the ghost at every speed: the picture and the
// replayable settings come back bit for bit.
#include "ReplayFixture.h"

#include "files/KivoForm.h"
#include "paint/DocReaders.h"
#include "paint/KivoDoc.h"
#include "paint/KivoMarq.h"
#include "paint/KivoSten.h"
#include "support/PeerTools.h"

#include <functional>
#include <memory>

using namespace morvel;
using namespace morvel::test;

namespace {

class SessionTest : public ReplayTest {
protected:
    a_temp_dir dir;
    std::unique_ptr<Dot_Eraser> dots; // strokes leave their cells without the eraser's pictures

    void SetUp() override {
        ReplayTest::SetUp();
        dots = std::make_unique<Dot_Eraser>();
        g_doc_readers = a_doc_readers{};
        g_doc_readers.file_type = [](const FSSpec &, OSType &type) {
            type = Make_OSType("HIST");
            return true;
        };
        g_doc_readers.history = [](const FSSpec &path) {
            a_speed_control speed;
            return History_Read(path, speed);
        };
    }
    void TearDown() override {
        g_doc_readers = a_doc_readers{};
        gs.controller = HUMAN;
        dots.reset();
        ReplayTest::TearDown();
    }

    void Slider(a_slider_enum s, int16_t v) {
        Slider_SetVal(s, v);
        SV_Finish();
    }
    void Grid(a_grid_enum x, uint8_t v) {
        Grid_Click(x, v);
        SV_Finish();
    }
    void Button() {
        UndoRedo_Button();
        SV_Finish();
    }

    static constexpr int16_t FAST_FORWARD = -1;
    // Opens the saved file in place of the painting and replays it: at once and unseen, or by
    // the ghost at a playback speed, one idle call after the other.
    void Reopen_And_Replay(int16_t speed) {
        if (g_doc.doc_open) Doc_Dispose();
        SV_Finish();
        g_doc.doc_path = dir.Spec("session.MVL");
        ASSERT_TRUE(Doc_Read(0));
        SV_Finish();
        EXPECT_EQ(gs.controller, GHOST); // the document plays itself back
        script.steps.clear();            // nobody holds a key while it does
        script.next = 0;
        if (speed == FAST_FORWARD) {
            History_FastForward();
            gs.controller = HUMAN;
        } else {
            g.sv.slider_vals[PLAYBACK_SPEED_SLIDER] = speed;
            Set_Ghost_Mode();
            for (int calls = 0; gs.controller != HUMAN && calls < 100000; ++calls) {
                History_Tick();
                SV_Finish();
            }
            EXPECT_EQ(gs.controller, HUMAN);
        }
        SV_Finish();
    }
};

// A path of n cells, each next to the one before: rows of the document's inside swept left and
// right in turn, going down and up again.
std::vector<Point> Sweep(int n) {
    std::vector<Point> cells;
    for (int row = 0; cells.size() < size_t(n); ++row) {
        int bounce = row % 118; // rows 2 .. 61, then 60 .. 3
        auto y = int16_t(bounce < 60 ? 2 + bounce : 120 - bounce);
        for (int16_t k = 0; k < 90 && cells.size() < size_t(n); ++k)
            cells.push_back(Point{int16_t(row % 2 == 0 ? 3 + k : 92 - k), y});
    }
    return cells;
}

struct a_session {
    const char *what;
    std::function<void(SessionTest &)> paint;
};

// The sessions are friends of the fixture through these wrappers.
struct a_painter : SessionTest {
    static void Shapes(SessionTest &s) {
        auto &p = static_cast<a_painter &>(s);
        p.Rectangle({5, 5}, {40, 30}, 10);
        p.Grid(FSRECT_GRID, 1);
        p.Choose_Tool(LINE_TOOL); // the hollow rectangle is the tool in force once chosen again
        p.Choose_Tool(RECT_TOOL);
        p.Drag({{30, 10}, {50, 20}, {70, 50}});
        p.Slider(OPACITY_SLIDER, 40);
        p.Choose_Tool(OVAL_TOOL);
        p.Drag({{60, 40}, {90, 60}});
        p.Grid(FSOVAL_GRID, 1);
        p.Choose_Tool(LINE_TOOL);
        p.Choose_Tool(OVAL_TOOL);
        p.Drag({{20, 40}, {35, 55}}, Shift_Bit(SHIFT_KEY));
        p.Choose_Tool(LINE_TOOL);
        p.Drag({{1, 60}, {95, 2}});
    }
    static void Undo_And_Redo(SessionTest &s) {
        auto &p = static_cast<a_painter &>(s);
        p.Rectangle({5, 5}, {40, 30}, 10);
        p.Slider(OPACITY_SLIDER, 60);
        p.Rectangle({20, 20}, {80, 50}, 10);
        p.Button(); // undo
        p.Button(); // redo
        p.Button(); // undo again, then paint on: the undone shape is gone for good
        p.Choose_Tool(OVAL_TOOL);
        p.Drag({{50, 30}, {70, 45}});
        p.Button();
    }
    static void Strokes_And_Polygons(SessionTest &s) {
        auto &p = static_cast<a_painter &>(s);
        p.Choose_Tool(ERASER_TOOL);
        p.Drag({{10, 10}, {11, 10}, {14, 12}, {30, 30}, {30, 31}});
        Focus_Set(Point{40, 30});
        p.Slider(OPACITY_SLIDER, 30);
        p.Choose_Tool(SPOLYGON_TOOL);
        p.Drag({{50, 5}, {90, 10}, {80, 60}, {60, 50}, {55, 20}});
        p.Choose_Tool(ERASER_TOOL);
        p.Drag(Sweep(200));
    }
    // Each kind of selection, cut or copied, with or without the canvas, then stamped.
    static void Selections(SessionTest &s) {
        auto &p = static_cast<a_painter &>(s);
        p.Rectangle({5, 5}, {40, 30}, 10);
        p.Rectangle({30, 20}, {70, 50}, 80);
        const struct {
            a_marquee_method kind;
            a_marquee_howtaken how;
            a_marquee_opacity opacity;
            std::vector<Point> outline, stamps;
        } selections[] = {
            {RECT_SELECTION, CUT_SELECTION, OPAQUE_SELECTION, {{10, 10}, {35, 25}}, {{70, 50}}},
            {OVAL_SELECTION,
             COPY_SELECTION,
             TRANSPARENT_SELECTION,
             {{50, 35}, {62, 44}},
             {{20, 50}, {85, 15}}},
            {LASSO_SELECTION,
             CUT_SELECTION,
             TRANSPARENT_SELECTION,
             {{2, 2}, {60, 4}, {66, 40}, {30, 58}, {2, 2}},
             {{48, 32}}},
        };
        for (const auto &sel : selections) {
            p.Choose_Tool(SELECT_TOOL);
            p.Grid(MARQ_KIND_GRID, sel.kind);
            p.Grid(MARQ_CUT_GRID, sel.how);
            p.Grid(MARQ_TRANSP_GRID, sel.opacity);
            p.Drag(sel.outline);
            EXPECT_EQ(g.dv.tool_net, STAMP_TOOL);
            for (Point at : sel.stamps) p.Drag({at});
        }
    }
    static void Symmetry(SessionTest &s) {
        auto &p = static_cast<a_painter &>(s);
        p.Slider(SYMMETRY_COUNT_SLIDER, 5); // switches symmetry on
        p.Rectangle({5, 5}, {20, 15}, 10);
        p.Choose_Tool(ERASER_TOOL);
        p.Drag({{60, 10}, {61, 10}, {64, 12}, {70, 20}});
        p.Choose_Tool(SPRAY_TOOL); // the copies' dots come from one random sequence
        p.Drag({{20, 40}, {24, 44}, {30, 45}});
        Set_Symmetry_Center(Point{30, 20});
        p.Slider(SYMMETRY_COUNT_SLIDER, 3);
        p.Choose_Tool(OVAL_TOOL);
        p.Drag({{40, 30}, {50, 36}});
        Toggle_Click(SYMMETRY_TOGGLE);
        p.Rectangle({70, 40}, {90, 60}, 30);
    }
    static void Stencil(SessionTest &s) {
        auto &p = static_cast<a_painter &>(s);
        p.Rectangle({10, 10}, {40, 30}, 10);
        p.Choose_Tool(STENCIL_TOOL);
        p.Drag({{20, 20}});
        Stencil_Set_Element(false, nullptr, 40, true);
        p.Rectangle({0, 0}, {96, 64}, 20);
        Stencil_Reverse();
        p.Rectangle({30, 20}, {60, 50}, 30);
    }
    static void Dropper(SessionTest &s) {
        auto &p = static_cast<a_painter &>(s);
        p.Rectangle({10, 10}, {40, 30}, 10);
        p.Choose_Tool(OVAL_TOOL);
        p.Choose_Colour(50);
        p.Drag({{20, 20}}, 0, true); // the rectangle's colour
        p.Drag({{50, 30}, {70, 50}});
        p.Grid(TOOL_GRID, DROPPER_TOOL);
        p.Drag({{60, 40}}); // the oval's colour, and back to the oval
        p.Drag({{5, 40}, {30, 60}});
    }
    // The largest stream that fits: two clicks of 4 bytes and a stroke of 3 + 7 n + 1, every
    // cell a step at the smallest eraser.
    static void Full_Stream(SessionTest &s) {
        auto &p = static_cast<a_painter &>(s);
        constexpr int STEPS = (HISTORY_FULL - 1 - 12) / 7;
        p.Grid(ERASER_FIXED_GRID, 0);
        p.Choose_Tool(ERASER_TOOL);
        p.Drag(Sweep(STEPS));
        EXPECT_TRUE(g_doc.doc_fullhistory);
        EXPECT_EQ(Stream_Size(), 12 + 7 * STEPS);
        EXPECT_GT(Stream_Size() + 7, HISTORY_FULL - 1);
    }
};

TEST_F(SessionTest, SavedSessionsReplayToTheSamePictureAndSettings) {
    const a_session sessions[] = {
        {"shapes of every kind", a_painter::Shapes},
        {"undo and redo", a_painter::Undo_And_Redo},
        {"strokes, a polygon and settings", a_painter::Strokes_And_Polygons},
        {"selections stamped", a_painter::Selections},
        {"symmetric shapes and strokes", a_painter::Symmetry},
        {"a stencil protecting a colour, reversed", a_painter::Stencil},
        {"colours picked with the dropper", a_painter::Dropper},
        {"a stream filled to its last record", a_painter::Full_Stream},
    };
    for (const a_session &session : sessions) {
        SCOPED_TRACE(session.what);
        Open_Document(96, 64);
        SV_Finish();
        session.paint(*this);
        ASSERT_FALSE(g_stream.overrun);
        Picture painted = Doc_Picture();
        ASSERT_NE(painted, Picture(painted.size(), 255));
        a_stream_state before = g;
        a_history_info info = History_Get_Info();
        ASSERT_EQ(History_Write(dir.Spec("session.MVL")), 0);
        // At once, and by the ghost at every speed.
        for (int16_t speed : {FAST_FORWARD, int16_t(0), int16_t(1), int16_t(2), TOP_SPEED}) {
            SCOPED_TRACE(speed);
            Reopen_And_Replay(speed);
            EXPECT_EQ(Doc_Picture(), painted);
            Expect_Same_Settings(subset_assignable(g), subset_assignable(before));
            EXPECT_EQ(History_Get_Info().rstepx, info.rstepx);
            EXPECT_EQ(History_Get_Info().pstepx, info.pstepx);
            EXPECT_EQ(History_Get_Info().undone, 0);
        }
    }
}

TEST_F(SessionTest, PastAFullStreamTheHistoryStartsFromThePicture) {
    a_painter::Full_Stream(*this);
    Picture full = Doc_Picture();
    Choose_Tool(RECT_TOOL);         // its record does not fit
    EXPECT_FALSE(g_stream.overrun); // the event's end re-based the history
    EXPECT_EQ(Stream_Size(), 0);
    EXPECT_FALSE(g_doc.doc_fullhistory);
    EXPECT_FALSE(Can_Back_Paint());
    EXPECT_FALSE(Calc_Format_Enable() & Format_Bit(FMT_HISTORY));
    EXPECT_EQ(Doc_Picture(), full);
    // Painting goes on, and undo goes back as far as the new start.
    Drag({{50, 30}, {70, 45}});
    Picture more = Doc_Picture();
    ASSERT_NE(more, full);
    Button();
    EXPECT_EQ(Doc_Picture(), full);
    Button();
    EXPECT_EQ(Doc_Picture(), more);
    History_Rewind();
    EXPECT_EQ(Doc_Picture(), full);
    History_FastForward();
    EXPECT_EQ(Doc_Picture(), more);
}

} // namespace

// A painting made at one user level replays at another: the tools and bars it chose need not be
// the ones the panels of this level offer.
TEST_F(SessionTest, APaintingReplaysAtAnotherUserLevel) {
    for (auto [made, shown] : {std::pair{NORMAL_LEVEL, KIDS_LEVEL}, {KIDS_LEVEL, NORMAL_LEVEL}}) {
        SCOPED_TRACE(int(made));
        gs.pref.user_level = made;
        Open_Document(96, 64);
        SV_Finish();
        Rectangle({5, 5}, {40, 30}, 10);
        Choose_Tool(TEXT_TOOL); // words at the normal level, letters at the kids level
        Bar_JumpToID(false, made == NORMAL_LEVEL ? FONT_BAR : ALPHABET_BAR, 2);
        SV_Finish();
        Choose_Colour(30);
        Rectangle({50, 20}, {90, 60}, 40);
        Picture painted = Doc_Picture();
        ASSERT_EQ(History_Write(dir.Spec("session.MVL")), 0);
        gs.pref.user_level = shown;
        Reopen_And_Replay(FAST_FORWARD);
        EXPECT_EQ(Doc_Picture(), painted);
    }
    gs.pref.user_level = KIDS_LEVEL;
}
