// The native document: its bytes, its preview, the refusal of damaged files and safe saving.
#include "HistoryFixture.h"

#include "files/ByteStream.h"
#include "files/KivoForm.h"
#include "graphics/SysPix.h"
#include "support/PeerTools.h"

#include <functional>

using namespace morvel;
using namespace morvel::test;

namespace {

// Writes the open document to memory. Saving also cuts off undone records, so a call can change
// the stream as well as read it.
Bytes Document_Bytes() {
    a_mem_sink sink;
    EXPECT_EQ(History_Write_To(sink), FILE_OK);
    return sink.Bytes();
}

// Reads a document from memory and drops the speed it reports. On success the reader leaves a
// world and a stream behind, which the tests release themselves.
bool Read_Bytes(const Bytes &b) {
    a_mem_source src(b.data(), b.size());
    a_speed_control speed = 0;
    return History_Read_From(src, speed);
}

// Numbers in the document are stored high byte first.
uint16_t BE16(const Bytes &b, size_t at) {
    return uint16_t(b[at] << 8 | b[at + 1]);
}

void Put_BE(Bytes &b, size_t at, uint16_t v) {
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
}

// Tests start from the white 64 x 48 document of the base fixture, or replace it through
// New_Picture, whose pixels give away their position (modulo 256). Stream_At skips the 28 header
// bytes, the preview, whose height and width stand at 24 and 26, and the two counters and length
// in the last 6 bytes before the records.
class DocFileTest : public HistoryTest {
protected:
    // A document of w x h with its picture painted 7x + 3y, and no records.
    void New_Picture(int16_t w, int16_t h) {
        // The open document is closed first so that its world and history are not left behind.
        if (g_doc.doc_open) Doc_Dispose();
        New_White(w, h);
        for (int16_t y = 0; y < h; ++y)
            for (int16_t x = 0; x < w; ++x)
                PixMap_Row(g.sp.doc_world->pix, y)[x] = uint8_t(7 * x + 3 * y);
    }
    // Where the stream starts in a document of this picture size.
    static size_t Stream_At(const Bytes &doc) { return 28u + BE16(doc, 24) * BE16(doc, 26) + 6; }
};

TEST_F(DocFileTest, AnEmptyStreamIsAHeaderAPreviewAndNoRecords) {
    New_Picture(20, 10);
    g_doc.doc_canvas_spec = a_canvas_spec{4, -3};
    Bytes doc = Document_Bytes();
    ASSERT_EQ(doc.size(), 28u + 200 + 6);
    // Height comes before width, both for the picture (10 at byte 12, 20 at 14) and for the
    // preview (at 24 and 26). The canvas pair 4, -3 sits between them at 16 and 18.
    const Bytes header{0xED, 0xED, 0, 1, 0,    0,    0, 3, 0, 0, 0, 0,  0, 10,
                       0,    20,   0, 4, 0xFF, 0xFD, 0, 0, 0, 0, 0, 10, 0, 20};
    EXPECT_EQ(Bytes(doc.begin(), doc.begin() + 28), header);
    // Counters 1, 1 and length 0.
    EXPECT_EQ(Bytes(doc.end() - 6, doc.end()), (Bytes{0, 1, 0, 1, 0, 0}));
    // The preview, top row first, black and white exchanged.
    EXPECT_EQ(doc[28], 255); // pixel (0, 0) is 0
    EXPECT_EQ(doc[28 + 1], 7);
    // Preview rows are packed without padding, so row 2, column 5 is at 20 * 2 + 5.
    EXPECT_EQ(doc[28 + 20 * 2 + 5], 3 * 2 + 7 * 5);
}

TEST_F(DocFileTest, PreviewsAreScaledToAHundredPixelsOnTheLongerSide) {
    struct {
        // Pictures of 100 pixels or less are not enlarged, and the shorter side is rounded down: 7
        // * 100 / 101 is 6.
        int16_t w, h, pw, ph;
    } cases[] = {{300, 150, 100, 50}, {80, 60, 80, 60}, {150, 300, 50, 100}, {101, 7, 100, 6}};
    for (auto c : cases) {
        New_Picture(c.w, c.h);
        Bytes doc = Document_Bytes();
        EXPECT_EQ(BE16(doc, 24), c.ph) << c.w << "x" << c.h;
        EXPECT_EQ(BE16(doc, 26), c.pw) << c.w << "x" << c.h;
        EXPECT_EQ(doc.size(), 28u + size_t(c.pw) * c.ph + 6);
    }
    // The scaled preview takes the nearest pixel: row 1 of 300 x 150 is picture row 3.
    New_Picture(300, 150);
    Bytes doc = Document_Bytes();
    // The step is 300 / 100 = 3, so preview column 2 shows picture column 6. The expected value is
    // exchanged as in the file.
    EXPECT_EQ(doc[28 + 100 * 1 + 2], Swap_Index_0_255(uint8_t(7 * 6 + 3 * 3)));
}

TEST_F(DocFileTest, ThePreviewReadsBackWithThePictureSize) {
    a_temp_dir dir;
    New_Picture(300, 150);
    ASSERT_EQ(History_Write(dir.Spec("pic.MVL")), 0);
    Point size{0, 0};
    PixMap preview;
    ASSERT_TRUE(History_Read_Preview(dir.Spec("pic.MVL"), size, preview));
    // The size is that of the full picture, taken from the header, while the map holds only the
    // reduced one.
    EXPECT_EQ(size, (Point{300, 150}));
    EXPECT_EQ(preview.bounds, (Rect{0, 0, 100, 50}));
    EXPECT_EQ(PixMap_Row(preview, 1)[2], uint8_t(7 * 6 + 3 * 3));
    // Black was stored as 255; reading has to undo the exchange.
    EXPECT_EQ(PixMap_Row(preview, 0)[0], 0);
    Dispose_PixMap(preview);
    // Neither a missing file nor a foreign one has a preview.
    EXPECT_FALSE(History_Read_Preview(dir.Spec("none.MVL"), size, preview));
    Write_File(dir.File("foreign.MVL"), Bytes(300, 0));
    EXPECT_FALSE(History_Read_Preview(dir.Spec("foreign.MVL"), size, preview));
}

TEST_F(DocFileTest, ADocumentReadsBackIntoTheStream) {
    History_Put(OP_INTF_SLIDER, {Hist_Char(OPACITY_SLIDER), Hist_Int(50)});
    History_Put(OP_IMPRINT4,
                {Hist_Char(SRECT_TOOL), Hist_Point(Point{1, 2}), Hist_Point(Point{9, 8})});
    g_doc.doc_canvas_spec = a_canvas_spec{7, 0};
    Bytes records = Stream_Bytes();
    Bytes doc = Document_Bytes();
    // The stream must come back from the bytes alone, so the document that produced it is closed
    // first.
    Doc_Dispose();
    ASSERT_TRUE(Read_Bytes(doc));
    EXPECT_EQ(g_doc.doc_bounds, (Rect{0, 0, 64, 48}));
    EXPECT_EQ(g_doc.doc_canvas_spec.canvas_cat, 7);
    ASSERT_NE(g.sp.doc_world, nullptr);
    EXPECT_EQ(Stream_Bytes(), records);
    // The position is at the start although the records reach to high: they are loaded but not yet
    // played.
    EXPECT_EQ(g_stream.curr.raw_ptr, g_stream.buf);
    // Counters start at 1. Both records count as steps, giving 3, but the slider setting is not a
    // painting step, giving 2.
    EXPECT_EQ(g_stream.high.rstepx, 3);
    EXPECT_EQ(g_stream.high.pstepx, 2);
    Dispose_GWorld(g.sp.doc_world);
    History_Stop();
}

TEST_F(DocFileTest, SavingAfterUndoDropsTheUndoneRecords) {
    History_Put(OP_IMPRINT4,
                {Hist_Char(SRECT_TOOL), Hist_Point(Point{1, 2}), Hist_Point(Point{9, 8})});
    a_stream_ptr after_first = g_stream.curr;
    History_Put(OP_IMPRINT4,
                {Hist_Char(FRECT_TOOL), Hist_Point(Point{1, 2}), Hist_Point(Point{9, 8})});
    // Undo only moves the current position back; the second record stays in the stream and can
    // still be redone.
    History_Back_Paint();
    EXPECT_EQ(g_stream.curr.raw_ptr, after_first.raw_ptr);
    EXPECT_TRUE(Can_Fwd_Paint());
    Bytes doc = Document_Bytes();
    // Saving cuts the stream at the current position, so redo is gone in the open document too.
    EXPECT_FALSE(Can_Fwd_Paint());
    // An operation byte, a tool byte, two points of 4 bytes each and the operation byte again make
    // 11.
    EXPECT_EQ(BE16(doc, Stream_At(doc) - 2), 11); // one rectangle of 11 bytes
    EXPECT_EQ(BE16(doc, Stream_At(doc) - 6), 2);
    EXPECT_EQ(BE16(doc, Stream_At(doc) - 4), 2);
}

// A document of one stroke, one polygon and one shape, and ways to damage its stream.
struct a_damage {
    const char *what;
    // Gets the whole document and the offset of its first record. A change that would upset the
    // length or the counters by accident corrects them, so that the intended damage is what is
    // left to find.
    std::function<void(Bytes &doc, size_t stream)> apply;
};

TEST_F(DocFileTest, DamagedDocumentsAreRefusedAndChangeNothing) {
    New_Picture(20, 10);
    History_Put(OP_TRACK1_INIT, {Hist_Char(STAMP_TOOL)});
    History_Put(OP_TRACK1_STEP, {Hist_Point(Point{3, 4}), Hist_Char(1)});
    History_Put(OP_TRACK1_STOP);
    a_pointlist_rec *list = Make_List({{0, 0}, {9, 0}, {9, 9}, {2, 7}, {0, 4}});
    History_Put(OP_SPOLYGON, {Hist_PList(list)});
    Dispose_Pointlist(list);
    History_Put(OP_IMPRINT4,
                {Hist_Char(SRECT_TOOL), Hist_Point(Point{1, 2}), Hist_Point(Point{9, 8})});
    const Bytes good = Document_Bytes();
    const size_t s = Stream_At(good); // 3, 7, 1 | 22 ... | 20 ...
    // The stroke takes 3 bytes to start, 7 for its step and 1 to stop. The polygon follows with
    // its point count at poly + 3, and its closing length begins 3 bytes before the shape.
    const size_t poly = s + 3 + 7 + 1, shape = poly + 6 + 23;
    ASSERT_EQ(good[poly], OP_SPOLYGON);
    ASSERT_EQ(good[shape], OP_IMPRINT4);
    const a_damage damages[] = {
        {"signature", [](Bytes &d, size_t) { d[0] = 0xEE; }},
        {"version 2", [](Bytes &d, size_t) { d[3] = 2; }},
        {"header cut short", [](Bytes &d, size_t) { d.resize(20); }},
        {"stream cut short", [](Bytes &d, size_t) { d.pop_back(); }},
        {"length 60001",
         [](Bytes &d, size_t st) {
             Put_BE(d, st - 2, 60001);
             // The data is extended to match, so the document is not simply cut short.
             d.resize(st + 60001, 0);
         }},
        {"an operation above 34", [&](Bytes &d, size_t) { d[shape] = d[shape + 10] = 35; }},
        {"an overrun record",
         [&](Bytes &d, size_t st) {
             // The one-byte record is added to the length and to both counters, which keeps them
             // consistent.
             d.insert(d.begin() + long(shape), OP_OVERRUN);
             Put_BE(d, st - 2, uint16_t(BE16(d, st - 2) + 1));
             Put_BE(d, st - 6, uint16_t(BE16(d, st - 6) + 1));
             Put_BE(d, st - 4, uint16_t(BE16(d, st - 4) + 1));
         }},
        {"a record past the end",
         [&](Bytes &d, size_t st) {
             // Data and length shrink together, so only the last record, now without its closing
             // byte, is wrong.
             d.pop_back();
             Put_BE(d, st - 2, uint16_t(BE16(d, st - 2) - 1));
         }},
        {"trailing operation byte", [&](Bytes &d, size_t) { d[shape + 10] = OP_IMPRINT1; }},
        {"trailing length", [&](Bytes &d, size_t) { d[shape - 3] ^= 1; }},
        {"record count", [](Bytes &d, size_t st) { d[st - 5] += 1; }},
        {"paint count", [](Bytes &d, size_t st) { d[st - 3] -= 1; }},
        {"a point count past its record", [&](Bytes &d, size_t) { d[poly + 4] = 6; }},
        {"a point list of 10001 points", [&](Bytes &d, size_t) { Put_BE(d, poly + 3, 10001); }},
        {"a step outside a stroke",
         [&](Bytes &d, size_t st) {
             // Both operation bytes change, keeping the record well formed. A toggle is not a
             // painting step, so the paint count drops by one, and the step that follows has no
             // stroke to belong to.
             d[s] = d[s + 2] = OP_INTF_TOGGLE; // the stroke's start becomes a toggle
             d[s + 1] = SYMMETRY_TOGGLE;
             d[st - 3] -= 1;
         }},
        {"a stroke left open", [&](Bytes &d, size_t) { d[s + 10] = OP_NOP; }},
        {"a tool no tracker records", [&](Bytes &d, size_t) { d[shape + 1] = SELECT_TOOL; }},
        {"a tool beyond the table", [&](Bytes &d, size_t) { d[s + 1] = NTOOLS; }},
        {"an empty picture", [](Bytes &d, size_t) { d[15] = 0; }},
    };
    // Before anything is damaged, the document reads.
    Doc_Dispose();
    // Without this check, a reader that refused everything would pass the loop below.
    ASSERT_TRUE(Read_Bytes(good));
    Dispose_GWorld(g.sp.doc_world);
    History_Stop();
    New_Picture(20, 10);
    // The open document gets a record of its own, unlike those in the damaged data, so a partly
    // loaded stream would show.
    History_Put(OP_SET_FOCUS, {Hist_Point(Point{1, 1})});
    const Bytes kept = Stream_Bytes();
    a_gworld_rec *world = g.sp.doc_world;
    for (const a_damage &d : damages) {
        Bytes bad = good;
        d.apply(bad, s);
        alerts.clear();
        EXPECT_FALSE(Read_Bytes(bad)) << d.what;
        // Exactly one alert is shown for each refusal; the list is cleared before every read.
        EXPECT_EQ(alerts, std::vector<int16_t>{10}) << d.what;
        // The open document is untouched.
        EXPECT_EQ(g.sp.doc_world, world) << d.what;
        EXPECT_EQ(g_doc.doc_bounds, (Rect{0, 0, 20, 10})) << d.what;
        EXPECT_EQ(Stream_Bytes(), kept) << d.what;
    }
}

TEST_F(DocFileTest, AlertsAreLeftToTheDemonstrationsThemselves) {
    // In this context both a document that is too short and a missing file fail quietly, with only
    // the result to tell.
    gs.context = a_context::DEMO;
    EXPECT_FALSE(Read_Bytes(Bytes(10, 0)));
    EXPECT_TRUE(alerts.empty());
    a_speed_control speed;
    EXPECT_FALSE(History_Read(Make_FSSpec("/nonexistent/ScriptA1.MVL"), speed));
    EXPECT_TRUE(alerts.empty());
}

TEST_F(DocFileTest, AFailedSaveLeavesThePreviousDocumentAsItWas) {
    a_temp_dir dir;
    History_Put(OP_IMPRINT4,
                {Hist_Char(SRECT_TOOL), Hist_Point(Point{1, 2}), Hist_Point(Point{9, 8})});
    ASSERT_EQ(History_Write(dir.Spec("pic.MVL")), 0);
    const Bytes before = Read_File(dir.File("pic.MVL"));
    EXPECT_EQ(before, Document_Bytes());
    for (int k = 0; k < 300; ++k)
        History_Put(OP_IMPRINT4, {Hist_Char(SRECT_TOOL), Hist_Point(Point{1, 2}),
                                  Hist_Point(Point{9, int16_t(k)})});
    {
        // Header, preview (64 * 48 = 3072 bytes) and counters fit in the limit, but the 301
        // records of 11 bytes do not. The limit ends with the block, so later saves are not
        // affected by it.
        a_file_size_limit full(5000); // the disk fills halfway through the stream
        EXPECT_NE(History_Write(dir.Spec("pic.MVL")), 0);
    }
    EXPECT_EQ(Read_File(dir.File("pic.MVL")), before);
    // No partly written file may stay beside the document.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"pic.MVL"});
    // A folder that cannot be written to.
    EXPECT_NE(History_Write(Make_FSSpec((dir.Path() + "/none/pic.MVL").c_str())), 0);
    // Once there is room the new document replaces the old one.
    ASSERT_EQ(History_Write(dir.Spec("pic.MVL")), 0);
    EXPECT_EQ(Read_File(dir.File("pic.MVL")), Document_Bytes());
}

} // namespace

namespace {

TEST_F(DocFileTest, TheFuzzSeedsAreDocumentsTheReaderTakes) {
    // The reader brings its own world and stream, so the fixture's document is closed first and
    // each seed's is released before the next.
    Doc_Dispose();
    for (const char *name : {"empty", "shapes", "stroke", "polygons", "settings"}) {
        std::string path = std::string(MORVEL_SOURCE_DIR) + "/fuzz/corpus/History/" + name + ".MVL";
        a_speed_control speed;
        EXPECT_TRUE(History_Read(Make_FSSpec(path.c_str()), speed)) << name;
        Dispose_GWorld(g.sp.doc_world);
        History_Stop();
    }
    EXPECT_TRUE(alerts.empty());
}

} // namespace

namespace {

TEST_F(DocFileTest, SavingInTheNativeFormatWritesTheHistory) {
    a_temp_dir dir;
    New_Picture(30, 20);
    History_Put(OP_IMPRINT4,
                {Hist_Char(SRECT_TOOL), Hist_Point(Point{1, 2}), Hist_Point(Point{9, 8})});
    // Recording an operation marks the document as changed; only a successful save clears the
    // mark.
    EXPECT_TRUE(g.sv.doc_changed);
    g_doc.doc_path = dir.Spec("saved.MVL");
    ASSERT_TRUE(Doc_Write(FMT_HISTORY));
    EXPECT_FALSE(g.sv.doc_changed);
    EXPECT_EQ(Read_File(dir.File("saved.MVL")), Document_Bytes());
}

} // namespace
