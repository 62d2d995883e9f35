// Playback under the ghost: a saved session played by the idle clock at every speed, the ghost's
// glides, the playback keys, how playback ends in each context, and the demonstration chain.
#include "ReplayFixture.h"

#include "app/SysLoop.h"
#include "files/KivoFile.h"
#include "files/SysVol.h"
#include "host/headless/HeadlessAudio.h"
#include "host/headless/HeadlessDisplay.h"
#include "paint/DocReaders.h"
#include "paint/KivoDoc.h"
#include "paint/SysCurs.h"
#include "panels/KivoIntfNode.h"
#include "resources/ResContainer.h"
#include "sound/SoundFixture.h"
#include "sound/SysSound.h"
#include "support/PeerTools.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

using namespace morvel;
using namespace morvel::test;

namespace {

// The sounds the tests listen for: 128 when a key or press is refused, 167 when playback is
// stopped.
constexpr int16_t SND_REFUSED = 128, SND_STOPPED = 167;

// The headless display, noting where the pointer is moved to.
struct a_warp_recorder : HeadlessDisplay {
    std::vector<Point> warps;
    // Passed on to the shared headless display after being noted. The recorder has pointer state
    // of its own, and moving only that would leave the real one behind.
    bool Warp_Pointer(Point where) override {
        warps.push_back(where);
        return g_headless_display.Warp_Pointer(where);
    }
    // Read from the shared display too, so that a glide starts from where the pointer was last put
    // and not from the recorder's own state.
    Point Mouse_Position(bool &left, bool &right) override {
        return g_headless_display.Mouse_Position(left, right);
    }
};

Point Pointer_Now() {
    Point p;
    Mouse_GetRawPos(p);
    return p;
}

class PlaybackTest : public ReplayTest {
protected:
    a_temp_dir dir;
    // Held by pointer because it has to be made after the base SetUp and destroyed before the base
    // TearDown, which a plain member could not do.
    std::unique_ptr<Dot_Eraser> dots;
    std::vector<Bytes> sound_files; // resource files opened from memory live as long as the test

    void SetUp() override {
        ReplayTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. Without this check
        // the rest would run on a fixture that is half made.
        if (HasFatalFailure()) return;
        dots = std::make_unique<Dot_Eraser>();
        // Documents are read from the test's folder by their file name alone, so lessons and
        // demonstrations are found there too.
        static a_temp_dir *folder;
        // The readers below are lambdas without captures, so they reach the folder through a
        // static pointer. It is set anew for each test, since the folder of the test before is
        // gone.
        folder = &dir;
        g_doc_readers = a_doc_readers{};
        g_doc_readers.file_type = [](const FSSpec &path, OSType &type) {
            // The type is filled in even when the file is missing; the returned value alone tells
            // whether it exists.
            type = Make_OSType("HIST");
            return std::filesystem::exists(Local(*folder, path));
        };
        g_doc_readers.history = [](const FSSpec &path) {
            a_speed_control speed;
            // The path is cut to its file name and looked up in the test's folder, whichever
            // directory the caller asked for.
            return History_Read(Make_FSSpec(Local(*folder, path).c_str()), speed);
        };
        g_headless_audio.Clear();
        g_wave = a_wave_rec{};
        g_host_audio = &g_headless_audio;
        g_enabled = true;
        g_sound_broken = false;
        Sound_Init(Open_Waves({SND_REFUSED, SND_STOPPED, 130, 131, 132, 133, 141, 144, 145}));
    }
    void TearDown() override {
        Sound_Stop();
        g_headless_audio.Clear();
        g_doc_readers = a_doc_readers{};
        // Some tests end while the ghost is still playing or inside a lesson. Both are put back by
        // hand so that the base TearDown and the next test start from ordinary painting.
        gs.controller = HUMAN;
        gs.context = a_context::PAINTING;
        dots.reset();
        ReplayTest::TearDown();
    }

    static std::string Local(const a_temp_dir &d, const FSSpec &path) {
        // Only the last part of the path survives: a request for Lessons/Script2.MVL is answered
        // by Script2.MVL in the test's folder.
        return d.File(std::filesystem::path(path.name).filename().string());
    }

    // Waves of 160 samples at 8000 a second (20 ms), each a ramp of its own.
    int16_t Open_Waves(std::initializer_list<int16_t> ids, uint32_t nsamples = 160) {
        a_res_builder b;
        for (int16_t id : ids)
            EXPECT_TRUE(b.Add(Make_OSType("WAVE"), id, Wave_File(8000, 8, nsamples, uint8_t(id))));
        // When the outer vector grows, the inner ones are moved and their contents stay where they
        // are, so files opened earlier keep valid bytes.
        sound_files.push_back(b.Bytes());
        return ResFile_Open_Memory(sound_files.back());
    }
    // Looks through everything played since the list was last cleared, so a test clears it before
    // the action it checks. Only waves of the default 160 samples can match; the longer narration
    // clip cannot.
    static bool Played(int16_t id) {
        Bytes want = Samples_Of(Wave_File(8000, 8, 160, uint8_t(id)));
        for (const a_headless_sound &s : g_headless_audio.played)
            if (s.samples == want) return true;
        return false;
    }

    // A painting of strokes, shapes, a polygon, a fill and settings between them.
    void Paint_Session() {
        Rectangle({5, 5}, {40, 30}, 10);
        Choose_Tool(OVAL_TOOL);
        Choose_Colour(20);
        Drag({{60, 40}, {90, 60}});
        Grid_Click(FSOVAL_GRID, 1);
        SV_Finish();
        // A tool chosen and left again without painting, so the session also holds a choice that
        // no shape uses.
        Choose_Tool(LINE_TOOL);
        Choose_Tool(OVAL_TOOL);
        Drag({{20, 40}, {35, 55}});
        Choose_Tool(ERASER_TOOL);
        // Neighbouring points and long jumps are mixed, so the replayed stroke has to fill both
        // kinds of step the same way as the painted one.
        Drag({{10, 10}, {11, 10}, {14, 12}, {30, 30}, {30, 31}, {60, 20}});
        Slider_SetVal(OPACITY_SLIDER, 40);
        SV_Finish();
        Choose_Tool(SPOLYGON_TOOL);
        Drag({{50, 5}, {90, 10}, {80, 60}, {60, 50}, {55, 20}});
        Choose_Tool(LINE_TOOL);
        Drag({{1, 60}, {95, 2}});
    }

    // The write reports success as 0. On failure the assertion leaves only this helper and the
    // test goes on, so the later opening fails as well.
    void Save_As(const char *name) { ASSERT_EQ(History_Write(dir.Spec(name)), 0); }
    // Saves the painting, closes it and opens it again: the ghost takes over at speed 2.
    void Save_And_Reopen() {
        Save_As("session.MVL");
        Reopen();
    }
    // Closes the painting and opens the saved one.
    void Reopen() {
        if (g_doc.doc_open) Doc_Dispose();
        // The previous case may have ended with the ghost in charge. The switch to the child comes
        // before SV_Finish, so the pending refreshes do not run as part of a playback.
        gs.controller = HUMAN;
        SV_Finish();
        g_doc.doc_path = dir.Spec("session.MVL");
        // Reading by file is what starts the playback: after it the ghost is in control at
        // position 1 and nothing has been replayed yet.
        ASSERT_TRUE(Doc_Read(GO_BYFILE));
        SV_Finish();
        script.steps.clear(); // the keys are up while the ghost plays
        script.next = 0;
    }
    void Set_Speed(int16_t speed) {
        g.sv.slider_vals[PLAYBACK_SPEED_SLIDER] = speed;
        // Writing the slider value alone is not enough. This call picks the controller from it,
        // GHOST2 at the top speed and GHOST below, and shows or hides the tools to match. It also
        // starts the ghost on a stream that was just rewound.
        Set_Ghost_Mode();
        SV_Finish();
    }
    // Idle calls until the ghost hands over; their number.
    int Play_To_End(int limit = 5000) {
        int calls = 0;
        // The limit keeps a playback that never ends from hanging the test. Callers notice it
        // because the controller is then still not HUMAN.
        while (gs.controller != HUMAN && g_doc.doc_open && calls < limit) {
            History_Tick();
            // One SV_Finish after each tick, as at the end of an event, so that refreshes are
            // carried out between the replayed records.
            SV_Finish();
            ++calls;
        }
        return calls;
    }
    // The option flag stands for the Ctrl key in the test cases.
    static void Key(uint8_t virtcode, bool option = false, uint8_t charcode = 0) {
        a_keystroke key;
        key.virtcode = virtcode;
        key.charcode = charcode;
        key.optionkey = option;
        Do_Key(key);
    }
};

TEST_F(PlaybackTest, AGhostPlayingAtEverySpeedEndsWithThePaintedPixels) {
    Paint_Session();
    Picture painted = Doc_Picture();
    a_history_info info = History_Get_Info();
    Save_As("session.MVL");
    for (int16_t speed = 0; speed <= TOP_SPEED; ++speed) {
        SCOPED_TRACE(speed);
        Reopen();
        EXPECT_EQ(gs.controller, GHOST);
        // Holds in every round although the round before left another speed behind: opening a
        // document starts the ghost at 2.
        EXPECT_EQ(Playback_Speed(), 2);
        Set_Speed(speed);
        EXPECT_EQ(gs.controller, speed == TOP_SPEED ? GHOST2 : GHOST);
        EXPECT_EQ(gs.tool_show, speed != TOP_SPEED);
        // The headless clock moves only when something waits on it, so the time measured is the
        // ghost's own waiting and the top speed can be held to exactly 0.
        uint32_t start = g_headless_clock.now;
        EXPECT_GT(Play_To_End(), 1);
        EXPECT_EQ(gs.controller, HUMAN);
        ASSERT_TRUE(g_doc.doc_open); // a painting stays open for the child
        EXPECT_TRUE(gs.tool_show);
        EXPECT_EQ(Doc_Picture(), painted);
        // The same position as when the painting was finished: each record was replayed and none
        // was added.
        EXPECT_EQ(History_Get_Info().rstepx, info.rstepx);
        // The ghost takes its time at the slower speeds, and none at the top one.
        uint32_t took = g_headless_clock.now - start;
        if (speed == TOP_SPEED)
            EXPECT_EQ(took, 0u);
        else
            EXPECT_GT(took, 0u);
        // Nothing the ghost did was recorded.
        EXPECT_EQ(History_Get_Info().undone, 0);
        // Replaying paints on the canvas but is no change by the child, so closing the document
        // has nothing to save.
        EXPECT_FALSE(g.sv.doc_changed);
    }
}

TEST_F(PlaybackTest, EachIdleCallReplaysOneRecordOrUpToSixStrokeSteps) {
    History_Put(OP_TRACK1_INIT, {Hist_Char(ERASER_TOOL)});
    // With the start as record 1, the 27 steps are records 2 to 28 and the end is record 29, which
    // leaves the stream's end at position 30.
    for (int16_t k = 0; k < 27; ++k)
        History_Put(OP_TRACK1_STEP, {Hist_Point(Point{int16_t(5 + k), 9}), Hist_Char(0)});
    History_Put(OP_TRACK1_STOP);
    // The records were put in by hand and nothing has been painted yet. Rewinding puts the
    // position before the first of them, and Set_Speed then hands the stream to the ghost.
    History_Rewind();
    Set_Speed(2);
    std::vector<int> after;
    while (gs.controller != HUMAN && after.size() < 20) {
        // The position is noted after each tick, so the differences show how many records a call
        // took: 1, then 6 four times, then 3 + 1, then 0. The last call is the one that hands
        // control back.
        History_Tick();
        after.push_back(g_stream.curr.rstepx);
    }
    // The stroke's start alone; four calls of six steps; three steps and the stroke's end; the
    // call that finds nothing left.
    EXPECT_EQ(after, (std::vector<int>{2, 8, 14, 20, 26, 30, 30}));
    // The last step lies at h = 5 + 26 = 31, where the dot eraser is expected to leave (93 + 9) %
    // 200 = 102. It proves that the final, shorter group was painted too.
    EXPECT_EQ(Pixel(g.sp.doc_world, 31, 9), (31 * 3 + 9) % 200);
}

TEST_F(PlaybackTest, GlidesTakeTheirSpeedsTimeAndEndOnTheTarget) {
    struct a_case {
        int16_t speed;
        int16_t ticks; // over 400 pixels
    };
    for (a_case c : {a_case{0, 100}, a_case{1, 57}, a_case{2, 33}, a_case{3, 0}}) {
        SCOPED_TRACE(c.speed);
        // Comes before the distance is converted, because the number of ticks depends on the speed
        // in force: 400 pixels take 100 ticks at speed 0 and 33 at speed 2.
        Set_Speed(c.speed);
        EXPECT_EQ(DistanceToTicks(400), c.ticks);
        Mouse_SetRawPos(Point{100, 100});
        uint32_t start = Host_Ticks();
        Ghost_CursorToGlobal(Point{500, 100}, false);
        uint32_t took = Host_Ticks() - start;
        EXPECT_EQ(Pointer_Now(), (Point{500, 100}));
        EXPECT_GE(took, uint32_t(c.ticks));
        // One tick of slack, since a glide may begin partway through a tick.
        EXPECT_LE(took, uint32_t(c.ticks + 1));
        // Where the pointer already is, the ghost does not move and takes no time.
        start = g_headless_clock.now;
        // Measured on the clock itself and not in ticks, so even a wait shorter than one tick
        // would show.
        Ghost_CursorToGlobal(Point{500, 100}, true);
        EXPECT_EQ(g_headless_clock.now, start);
    }
}

TEST_F(PlaybackTest, TheGhostPressesAControlAtItsCentre) {
    // The spacing button has a node on the screen only while a tool that uses it is chosen; the
    // check below stops the test if it is not shown.
    Choose_Tool(BRUSH_TOOL);
    const a_node_rec *node = Shown_Node(g_oneshots[SPACING_MORE_BUTTON].basic);
    ASSERT_NE(node, nullptr);
    Point centre;
    RectCenter(node->nbounds, centre);
    // A node's bounds count from the corner of its owner's frame. The frame's left and top turn
    // the centre into screen coordinates, in which the pointer is read.
    centre.h = int16_t(centre.h + node->nowner->frame.left);
    centre.v = int16_t(centre.v + node->nowner->frame.top);
    // Starts away from the button, so that finding the pointer on its centre proves the ghost
    // moved it.
    Mouse_SetRawPos(Point{0, 0});
    // Set directly, without Set_Speed, so the ghost is in charge of this one click while no
    // playback runs.
    gs.controller = GHOST;
    g.sv.slider_vals[PLAYBACK_SPEED_SLIDER] = 1;
    OneShot_Click(SPACING_MORE_BUTTON);
    EXPECT_EQ(Pointer_Now(), centre);
    // A document cell: where edit view 1 shows it.
    Ghost_CursorToDoc(Point{30, 20});
    EXPECT_EQ(Pointer_Now(), Screen_Of(Point{30, 20}));
}

TEST_F(PlaybackTest, ALassoOutlineIsTracedInStepsOfTheSpeed) {
    a_pointlist_rec *list = Make_List({{10, 10}, {15, 10}});
    for (int16_t speed : {0, 2}) {
        SCOPED_TRACE(speed);
        Set_Speed(speed);
        // The pointer already rests on the first point of the outline, so no move to it is
        // expected among those recorded.
        Mouse_SetRawPos(Screen_Of(Point{10, 10}));
        a_warp_recorder recorder;
        g_host_display = &recorder;
        Ghost_TracePointlist(list);
        // Put back before the recorder goes out of scope at the end of the round; otherwise the
        // global pointer would refer to a destroyed display.
        g_host_display = &g_headless_display;
        const std::vector<Point> &seen = recorder.warps;
        std::vector<Point> want;
        // At speed 0 the edge from 10 to 15 is broken by a stop at 12. At speed 2 the ghost goes
        // to the end of the edge in one move. In both cases the last move is exactly on the point.
        if (speed == 0) want.push_back(Screen_Of(Point{12, 10}));
        want.push_back(Screen_Of(Point{15, 10}));
        EXPECT_EQ(seen, want);
    }
    Dispose_Pointlist(list);
}

TEST_F(PlaybackTest, TheArrowsChangeTheSpeedWithinItsLimits) {
    struct a_case {
        const char *what;
        a_context context;
        int16_t speed;
        uint8_t key;
        int16_t speed_after; // unchanged: refused with sound 128
    };
    const a_case cases[] = {
        {"up to the top speed hides the tools", a_context::PAINTING, 2, VK_UP, 3},
        {"up at the top speed", a_context::PAINTING, 3, VK_UP, 3},
        {"up in a lesson stays at 2", a_context::LESSON, 2, VK_UP, 2},
        {"up in a lesson below 2", a_context::LESSON, 1, VK_UP, 2},
        {"down from the top speed shows them", a_context::PAINTING, 3, VK_DOWN, 2},
        {"down at 0", a_context::PAINTING, 0, VK_DOWN, 0},
    };
    Paint_Session();
    Save_As("session.MVL");
    for (const a_case &c : cases) {
        SCOPED_TRACE(c.what);
        Reopen();
        // The context is set by hand on an ordinary painting. That is enough to bring in the
        // lesson's limit, which stops at 2 where a painting can go on to 3.
        gs.context = c.context;
        Set_Speed(c.speed);
        g_headless_audio.played.clear();
        Key(c.key);
        SV_Finish();
        EXPECT_EQ(Playback_Speed(), c.speed_after);
        // The refusal must sound exactly when the speed did not change, so a case fails both when
        // the sound is missing and when it comes with a successful change.
        EXPECT_EQ(Played(SND_REFUSED), c.speed_after == c.speed);
        EXPECT_EQ(gs.controller, c.speed_after == TOP_SPEED ? GHOST2 : GHOST);
        EXPECT_EQ(gs.tool_show, c.speed_after != TOP_SPEED);
        EXPECT_TRUE(g_doc.doc_open);
    }
}

TEST_F(PlaybackTest, TheTopSpeedFinishesTheStrokeInProgressSilently) {
    Choose_Tool(ERASER_TOOL);
    Drag(std::vector<Point>{{10, 10}, {20, 10}, {30, 12}, {40, 15}, {50, 20}, {60, 22}});
    Picture painted = Doc_Picture();
    Save_And_Reopen();
    while (g_stream.nesting == 0) History_Tick(); // into the stroke
    // From speed 2 this reaches the top speed. The stroke has to be finished within the key press
    // itself, because the checks below come before another tick.
    Key(VK_UP);
    EXPECT_EQ(g_stream.nesting, 0);
    // A copy, since stepping back moves the pointer it is given and the stream's own position must
    // stay for the rest of the playback.
    a_stream_ptr last = g_stream.curr;
    ASSERT_TRUE(StreamPtr_Back(last));
    // The record just before the position is the stroke's end, so the replay stopped at a record
    // boundary outside the stroke.
    EXPECT_EQ(StreamPtr_Op(last), OP_TRACK1_STOP);
    EXPECT_EQ(gs.controller, GHOST2);
    Play_To_End();
    EXPECT_EQ(Doc_Picture(), painted);
}

TEST_F(PlaybackTest, KeysAndPressesThatStopThePlayback) {
    struct a_case {
        const char *what;
        a_context context;
        uint8_t virtcode, charcode;
        bool option;
        bool stops;
    };
    const a_case cases[] = {
        {"Escape alone, painting", a_context::PAINTING, VK_ESCAPE, VK_ESCAPE, false, false},
        {"a letter, painting", a_context::PAINTING, 'A', 'a', false, false},
        {"Ctrl+Escape, painting", a_context::PAINTING, VK_ESCAPE, VK_ESCAPE, true, true},
        {"Ctrl+., painting", a_context::PAINTING, 0, '.', true, true},
        {"a letter, lesson", a_context::LESSON, 'A', 'a', false, true},
        {"a letter, demonstration", a_context::DEMO, 'A', 'a', false, true},
    };
    Paint_Session();
    Save_As("session.MVL");
    for (const a_case &c : cases) {
        SCOPED_TRACE(c.what);
        Reopen();
        gs.context = c.context;
        // One tick puts the playback under way, so the key interrupts a ghost that has already
        // replayed something.
        History_Tick();
        g_headless_audio.played.clear();
        Key(c.virtcode, c.option, c.charcode);
        SV_Finish();
        // Stopping also closes the document, in a painting as well as in a lesson or
        // demonstration. A key that does not stop leaves it open with the ghost still in charge.
        EXPECT_EQ(g_doc.doc_open, !c.stops);
        EXPECT_EQ(gs.controller, c.stops ? HUMAN : GHOST);
        EXPECT_EQ(Played(SND_STOPPED), c.stops);
    }
    // A press anywhere stops it too, and does not reach the panels.
    Reopen();
    History_Tick();
    DoMouseDown(gs.edit[1].window, 0, Screen_Of(Point{20, 20}), 0);
    EXPECT_FALSE(g_doc.doc_open);
    EXPECT_EQ(gs.controller, HUMAN);
    // The history went with the document: no stream buffer is left behind for the ghost to go on
    // reading.
    EXPECT_EQ(g_stream.buf, nullptr);
}

TEST_F(PlaybackTest, TheEndWaitsForTheLastNarrationToBeHeard) {
    Paint_Session();
    Save_And_Reopen();
    // The end position is one past the last record. With 29 records it is 30, and the clip must
    // carry number 29 to belong to the last one.
    uint16_t last = uint16_t(g_stream.high.rstepx - 1);
    // A clip of a second for the last record.
    g_doc.doc_res_fd = Open_Waves({int16_t(last)}, 8000);
    Narration_Init(g_doc.doc_res_fd);
    // The fastest speed at which the ghost is still shown; at the top speed the replay would be
    // silent.
    Set_Speed(TOP_SPEED - 1);
    while (g_stream.curr.rstepx < g_stream.high.rstepx) History_Tick();
    EXPECT_FALSE(Narration_Done());
    // There is no record left, yet this tick must not end the playback, because the clip of the
    // last record is still sounding.
    History_Tick();
    EXPECT_NE(gs.controller, HUMAN); // still listening
    // The clip has 8000 samples at 8000 a second, so 1100 ms carries the clock safely past its
    // end.
    g_headless_clock.now += 1100;
    History_Tick();
    EXPECT_EQ(gs.controller, HUMAN);
    // The clip file was given to the document by hand, so the narration is stopped and the
    // descriptor withdrawn before TearDown closes the document.
    Narration_Stop();
    g_doc.doc_res_fd = -1;
}

TEST_F(PlaybackTest, DemonstrationsPlayInTurnThenTheLessonsScreenFollows) {
    Paint_Session();
    // Three copies of one painting under the names the demonstrations are looked up by. A fourth
    // is left out on purpose, as that is how the chain finds its end.
    for (int k = 1; k <= 3; ++k) Save_As(("ScriptA" + std::to_string(k) + ".MVL").c_str());
    Doc_Dispose();
    SV_Finish();
    SV_Set_Enum(SV_CONTEXT, uint8_t(a_context::DEMO));
    Start_Demo();
    std::vector<int> played;
    for (int calls = 0; g_doc.doc_open && calls < 20000; ++calls) {
        // A changed number means the next demonstration has just been opened. It must begin at
        // position 1 at a visible speed, even though the one before was raised to the top speed to
        // shorten the test.
        if (played.empty() || played.back() != g_last_demo) {
            played.push_back(g_last_demo);
            EXPECT_EQ(gs.controller, GHOST);
            EXPECT_EQ(g_stream.curr.rstepx, 1);
            Set_Speed(TOP_SPEED);
        }
        History_Tick();
        SV_Finish();
    }
    EXPECT_EQ(played, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(gs.controller, HUMAN);
    EXPECT_EQ(gs.context, a_context::LESSON);
    EXPECT_TRUE(alerts.empty()); // the missing fourth ends the chain without a word
}

TEST_F(PlaybackTest, ALessonEndsClosedAndOneThatCannotBeReadSaysSo) {
    Paint_Session();
    Save_As("Script2.MVL");
    Doc_Dispose();
    SV_Finish();
    Do_Lesson(2);
    ASSERT_TRUE(g_doc.doc_open);
    EXPECT_EQ(gs.context, a_context::LESSON);
    EXPECT_EQ(gs.controller, GHOST);
    EXPECT_EQ(gs.pref.user_level, NORMAL_LEVEL);
    Play_To_End();
    // Unlike a painting, which stays open for the child when the ghost is done, a lesson is closed
    // at its end.
    EXPECT_FALSE(g_doc.doc_open);
    EXPECT_EQ(gs.controller, HUMAN);
    EXPECT_TRUE(alerts.empty());
    // No Script5.MVL was saved, so the reader reports the file as missing. The child gets one
    // alert and control, and no document is left open.
    Do_Lesson(5);
    EXPECT_FALSE(g_doc.doc_open);
    EXPECT_EQ(gs.controller, HUMAN);
    EXPECT_EQ(alerts, (std::vector<int16_t>{10}));
}

TEST_F(PlaybackTest, LessonAndDemonstrationFilesAreFoundByNumber) {
    char path[256];
    Lesson_Path(3, path, sizeof path);
    FSSpec app;
    Get_Application_Path(app);
    EXPECT_EQ(std::string(path), std::string(app.name) + "/Lessons/Script3.MVL");
    Demo_Path(12, path, sizeof path);
    // The number is written without padding, so 12 gives ScriptA12 and 3 gives Script3.
    EXPECT_EQ(std::string(path), std::string(app.name) + "/Demos/ScriptA12.MVL");
}

} // namespace

namespace {

// A press of the lessons screen at (h, v) of its 640 x 480 window, centred on the screen.
a_host_event Help_Press(int16_t h, int16_t v) {
    a_host_event e;
    e.kind = HOST_MOUSE_DOWN;
    e.button = 1;
    // The margins around the centred window: they fit a screen of 800 x 600, as (800 - 640) / 2 =
    // 80 and (600 - 480) / 2 = 60. A press at (35, 438) in the window is therefore sent as (115,
    // 498).
    e.where = Point{int16_t(h + 80), int16_t(v + 60)};
    e.when_ms = Host_Milliseconds();
    return e;
}

a_host_event Help_Key(uint8_t virtcode) {
    a_host_event e;
    e.kind = HOST_KEY_DOWN;
    e.virtcode = virtcode;
    e.when_ms = Host_Milliseconds();
    return e;
}

TEST_F(PlaybackTest, TheLessonsScreenChoosesByItsHotRectangles) {
    Paint_Session();
    for (const char *name : {"session.MVL", "Script2.MVL", "Script13.MVL", "ScriptA1.MVL"})
        Save_As(name);
    Picture painted = Doc_Picture();
    struct a_case {
        const char *what;
        std::vector<a_host_event> events;
        bool painting_back; // the painting put aside is open again
        int lesson;         // the lesson playing, or 0
        a_context context;
        bool refused; // sound 128 before the choice
    };
    const a_case cases[] = {
        {"the close button, at its grown edge",
         {Help_Press(35, 438)},
         true,
         0,
         a_context::PAINTING,
         false},
        {"Escape", {Help_Key(VK_ESCAPE)}, true, 0, a_context::PAINTING, false},
        {"a press beside every item, then a letter, then close",
         {Help_Press(200, 100), Help_Key('A'), Help_Press(60, 452)},
         true,
         0,
         a_context::PAINTING,
         true},
        {"lesson 2: the right column's first row",
         {Help_Press(348, 206)},
         false,
         2,
         a_context::LESSON,
         false},
        {"lesson 13: alone on the last row",
         {Help_Press(290, 470)},
         false,
         13,
         a_context::LESSON,
         false},
        {"the demonstrations", {Help_Press(300, 140)}, false, 0, a_context::DEMO, false},
    };
    for (const a_case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case ends by closing its document, so all but the first open the saved painting
        // again and run it to the end. That makes the canvas equal to the painted picture before
        // the lessons screen puts it aside.
        if (!g_doc.doc_open) {
            Reopen();
            History_FastForward();
        }
        // Reopening leaves the ghost in charge. The child has to be back in control in an ordinary
        // painting before asking for help.
        gs.controller = HUMAN;
        gs.context = a_context::PAINTING;
        SV_Finish();
        g_headless_audio.played.clear();
        // All events are queued beforehand, because Ask_Help returns only once a choice has been
        // made and nothing can be pushed while it waits.
        for (const a_host_event &e : c.events) g_headless_display.Push(e);
        // A screen still waiting once the presses are spent has missed them.
        g_headless_display.drained = [] { throw std::runtime_error("the screen is still up"); };
        Ask_Help();
        // Removed once the screen is down, since running out of events is no failure in the steps
        // that follow.
        g_headless_display.drained = nullptr;
        EXPECT_EQ(Played(SND_REFUSED), c.refused);
        EXPECT_EQ(gs.context, c.context);
        ASSERT_TRUE(g_doc.doc_open);
        if (c.painting_back) {
            EXPECT_EQ(gs.controller, HUMAN);
            EXPECT_EQ(Doc_Picture(), painted);
        } else {
            EXPECT_EQ(gs.controller, GHOST);
            EXPECT_EQ(g_stream.curr.rstepx, 1); // a document starting to play
        }
        std::string file = std::filesystem::path(g_doc.doc_path.name).filename().string();
        if (c.lesson) EXPECT_EQ(file, "Script" + std::to_string(c.lesson) + ".MVL");
        if (c.context == a_context::DEMO) EXPECT_EQ(g_last_demo, 1);
        // Before the closing, so that a painting still put aside behind a lesson or demonstration
        // does not carry over into the next case.
        Lessons_Put_Back(); // the painting put aside, when it still is
        Doc_Dispose();
    }
}

} // namespace

namespace {

// The records of a document that choose a tool, as their rstepx.
std::vector<int> Tool_Choices() {
    std::vector<int> out;
    // Walks a copy from the current position to the end, so the caller must be at the start of the
    // stream to get all choices. The byte after the operation is the first operand, here the grid,
    // which sorts out choices made in other grids.
    for (a_stream_ptr p = g_stream.curr; p.raw_ptr != g_stream.high.raw_ptr; StreamPtr_Fwd(p))
        if (StreamPtr_Op(p) == OP_INTF_ICONGRID && p.raw_ptr[1] == TOOL_GRID)
            out.push_back(p.rstepx);
    return out;
}

TEST_F(PlaybackTest, EachShippedLessonIsSpokenAsItsGhostChoosesATool) {
    std::string data = std::string(MORVEL_BUILD_DIR) + "/data/";
    for (const char *doc : {"Lessons/Script1", "Lessons/Script2", "Lessons/Script3",
                            "Lessons/Script4", "Demos/ScriptA1", "Demos/ScriptA2"}) {
        SCOPED_TRACE(doc);
        if (g_doc.doc_open) Doc_Dispose();
        a_speed_control speed;
        ASSERT_TRUE(History_Read(Make_FSSpec((data + doc + ".MVL").c_str()), speed));
        g_doc.doc_open = true; // so that Doc_Dispose frees what the read made
        int16_t fd = ResFile_Open((data + doc + ".nar").c_str(), 1);
        ASSERT_GT(fd, 0);
        Narration_Init(fd);
        std::vector<int> spoken;
        // Clips are numbered by the record they belong to. Records run from 1 to one below the end
        // position, hence the strict comparison.
        for (int step = 1; step < g_stream.high.rstepx; ++step)
            if (Is_Narration_Avail(int16_t(step))) spoken.push_back(step);
        std::vector<int> choices = Tool_Choices();
        // With no clips at all the loop below would check nothing and pass.
        EXPECT_FALSE(spoken.empty());
        // Every clip comes just before a tool is chosen; most choices have one.
        for (int step : spoken)
            EXPECT_NE(std::find(choices.begin(), choices.end(), step), choices.end()) << step;
        // The first tool choice is always spoken, so a lesson does not begin in silence; later
        // choices may go without a clip.
        EXPECT_EQ(spoken.front(), choices.front());
        // Before the file is closed, because the narration reads its clips from it.
        Narration_Stop();
        ResFile_Close(fd);
    }
}

} // namespace

namespace {

TEST_F(PlaybackTest, ClosingTheProgramDuringALessonOffersThePaintingPutAside) {
    Paint_Session();
    Save_As("Script2.MVL");
    Picture painted = Doc_Picture();
    // Saving a copy did not clear the mark. The test needs it set, or quitting would have nothing
    // to ask about.
    ASSERT_TRUE(g.sv.doc_changed);
    g_headless_display.Push(Help_Press(348, 206)); // lesson 2
    Ask_Help();
    ASSERT_EQ(gs.controller, GHOST);
    History_Tick();
    // Static so that a lambda without captures can count in it, and set to 0 separately because a
    // static is initialised only once.
    static int asked;
    asked = 0;
    g_ask_yesno = [](int16_t, bool) {
        ++asked;
        return ASK_CANCEL;
    };
    // Quitting has to end the lesson and bring the painting back before it asks, so that the
    // question and a cancel both concern the child's own work.
    Do_Quit();
    g_ask_yesno = nullptr;
    // The child was asked about the painting, cancelled, and has it back.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(g_doneflag);
    ASSERT_TRUE(g_doc.doc_open);
    EXPECT_EQ(gs.controller, HUMAN);
    EXPECT_EQ(gs.context, a_context::PAINTING);
    EXPECT_EQ(Doc_Picture(), painted);
    // The mark survives being put aside and brought back, so the next attempt to quit will ask
    // again.
    EXPECT_TRUE(g.sv.doc_changed);
}

} // namespace
