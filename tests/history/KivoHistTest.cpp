// Recording into the history stream: the bytes of records, positions and counters, coalescing,
// the undo snapshot, a full stream.
#include "HistoryFixture.h"

#include "graphics/SysPix.h"

using namespace morvel;
using namespace morvel::test;

namespace {

using Bytes = std::vector<uint8_t>;

TEST_F(HistoryTest, EmptyStreamHasNothingToUndoOrRedo) {
    EXPECT_FALSE(Can_Back_Paint());
    EXPECT_FALSE(Can_Fwd_Paint());
    a_history_info info = History_Get_Info();
    EXPECT_EQ(info.rstepx, 1);
    EXPECT_EQ(info.pstepx, 1);
    EXPECT_EQ(info.undone, 0);
    EXPECT_EQ(info.kbytes, 0);
}

TEST_F(HistoryTest, RecordsAreFramedWithTheirOperationAndLength) {
    History_Put(OP_IMPRINT1, {Hist_Char(BUCKET_TOOL), Hist_Point(Point{0x0102, -2})});
    EXPECT_EQ(Stream_Bytes(), (Bytes{19, BUCKET_TOOL, 0xFF, 0xFE, 0x01, 0x02, 19}));

    History_Stop();
    History_Init();
    History_Put(OP_SET_TEXT, {Hist_Char(1), Hist_Str("abc")});
    EXPECT_EQ(Stream_Bytes(), (Bytes{11, 0, 5, 1, 3, 97, 98, 99, 0, 5, 11}));

    History_Stop();
    History_Init();
    History_Put(OP_TRACK1_INIT, {Hist_Char(BRUSH_TOOL)});
    History_Put(OP_TRACK1_STOP);
    History_Put(OP_INTF_SLIDER, {Hist_Char(OPACITY_SLIDER), Hist_Int(-300)});
    EXPECT_EQ(Stream_Bytes(), (Bytes{15, BRUSH_TOOL, 15, 16, 1, 0, 0xFE, 0xD4, 1}));
    // Two records passed, one of them a paint record.
    EXPECT_EQ(g_stream.high.rstepx, 4);
    EXPECT_EQ(g_stream.high.pstepx, 2);
}

// Byte size of a polygon record of the given points, less the framing (op, L, L, op).
size_t PList_Bytes(const std::vector<Point> &points) {
    History_Stop();
    History_Init();
    a_pointlist_rec *list = Make_List(points);
    History_Put(OP_SPOLYGON, {Hist_PList(list)});
    Dispose_Pointlist(list);
    return Stream_Size() - 6u;
}

// Points that turn at every step, so compaction keeps them all.
std::vector<Point> Zigzag(int n, int16_t step) {
    std::vector<Point> pts;
    for (int k = 0; k < n; ++k) pts.push_back(Point{int16_t(k * step), int16_t(k % 2 * 3)});
    return pts;
}

TEST_F(HistoryTest, PointListsStoreSmallStepsAsDeltaGroups) {
    // The count, the first point, the flag and ten delta pairs.
    EXPECT_EQ(PList_Bytes(Zigzag(11, 5)), 27u);
    // One step of 129 pixels: ten full points instead.
    std::vector<Point> far = Zigzag(11, 5);
    for (size_t k = 6; k < far.size(); ++k) far[k].h = int16_t(far[k].h + 129 - 5);
    EXPECT_EQ(PList_Bytes(far), 47u);
    // A step of exactly +128 and -127 still fits.
    std::vector<Point> edge = Zigzag(11, 5);
    edge[3].h = int16_t(edge[2].h + 128);
    edge[4].h = int16_t(edge[3].h - 127);
    EXPECT_EQ(PList_Bytes(edge), 27u);
    // Fewer than ten points after the first are always full points.
    EXPECT_EQ(PList_Bytes(Zigzag(5, 5)), 2u + 4 + 1 + 16);
    // 21 points: one delta group, then a group of the ten left over.
    EXPECT_EQ(PList_Bytes(Zigzag(21, 5)), 2u + 4 + 21 + 21);
    // Points on a straight line are compacted away first.
    EXPECT_EQ(PList_Bytes({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {9, 0}}), 2u + 4 + 1 + 8);
}

TEST_F(HistoryTest, DeltaGroupsHoldEachStepPlus127) {
    std::vector<Point> pts{{0, 0}};
    for (int k = 1; k <= 10; ++k)
        pts.push_back(Point{int16_t(-127 + 2 * (k - 1)), int16_t(128 + 3 * ((k + 1) % 2))});
    EXPECT_EQ(PList_Bytes(pts), 27u);
    Bytes b = Stream_Bytes();
    // op, L(2), count(2), first point(4), flag, then h + 127 and v + 127 of the first step.
    EXPECT_EQ(b[9], 1);
    EXPECT_EQ(b[10], 0);
    EXPECT_EQ(b[11], 255);
    EXPECT_EQ(b[12], 2 + 127);
    EXPECT_EQ(b[13], 3 + 127);
}

struct a_coalesce_case {
    const char *what;
    std::vector<std::pair<a_history_op, std::vector<a_hist_arg>>> puts;
    std::vector<int> ops; // what stays
};

TEST_F(HistoryTest, ConsecutiveSettingsReplaceEachOther) {
    auto slider = [](a_slider_enum s, int16_t v) {
        return std::pair{OP_INTF_SLIDER, std::vector{Hist_Char(s), Hist_Int(v)}};
    };
    auto grid = [](a_grid_enum x, uint8_t v) {
        return std::pair{OP_INTF_ICONGRID, std::vector{Hist_Char(x), Hist_Char(v)}};
    };
    auto toggle = [](a_toggle_enum x) {
        return std::pair{OP_INTF_TOGGLE, std::vector{Hist_Char(x)}};
    };
    auto jump_bar = [](int16_t id, a_bar bar = PALETTE_BAR) {
        return std::pair{OP_JUMP_BAR, std::vector{Hist_Char(1), Hist_Char(bar), Hist_Int(id)}};
    };
    auto jump_border = std::pair{OP_JUMP_BORDER, std::vector{Hist_Int(3), Hist_Char(1)}};
    const a_coalesce_case cases[] = {
        {"same slider twice", {slider(OPACITY_SLIDER, 50), slider(OPACITY_SLIDER, 60)}, {1}},
        {"another slider between",
         {slider(OPACITY_SLIDER, 50), slider(STAMP_SIZE_SLIDER, 3), slider(OPACITY_SLIDER, 60)},
         {1, 1, 1}},
        {"same grid twice", {grid(TOOL_GRID, 6), grid(TOOL_GRID, 7)}, {2}},
        {"two grids", {grid(TOOL_GRID, 6), grid(FSRECT_GRID, 1)}, {2, 2}},
        {"toggle twice", {toggle(SYMMETRY_TOGGLE), toggle(SYMMETRY_TOGGLE)}, {}},
        {"toggle three times",
         {toggle(SYMMETRY_TOGGLE), toggle(SYMMETRY_TOGGLE), toggle(SYMMETRY_TOGGLE)},
         {3}},
        {"two toggles", {toggle(SYMMETRY_TOGGLE), toggle(STENCIL_TOGGLE)}, {3, 3}},
        {"jumps in one bar", {jump_bar(4), jump_bar(9)}, {5}},
        // A colour and then a font, or a border: replay needs both choices.
        {"jumps in other bars",
         {jump_bar(4), jump_bar(2, FONT_BAR), jump_border, jump_bar(9)},
         {5, 5, 7, 5}},
        // The same first byte in another operation.
        {"a slider after a grid", {grid(TOOL_GRID, 6), slider(BRUSH_SPACING_SLIDER, 6)}, {2, 1}},
    };
    for (const a_coalesce_case &c : cases) {
        History_Stop();
        History_Init();
        for (const auto &[op, args] : c.puts) {
            switch (args.size()) {
            case 1:
                History_Put(op, {args[0]});
                break;
            case 2:
                History_Put(op, {args[0], args[1]});
                break;
            default:
                History_Put(op, {args[0], args[1], args[2]});
                break;
            }
        }
        EXPECT_EQ(Stream_Ops(), c.ops) << c.what;
        EXPECT_EQ(g_stream.high.rstepx, 1 + c.ops.size()) << c.what;
    }
    // The later value stays.
    History_Stop();
    History_Init();
    History_Put(OP_INTF_SLIDER, {Hist_Char(OPACITY_SLIDER), Hist_Int(50)});
    History_Put(OP_INTF_SLIDER, {Hist_Char(OPACITY_SLIDER), Hist_Int(60)});
    EXPECT_EQ(Stream_Bytes(), (Bytes{1, OPACITY_SLIDER, 0, 60, 1}));
}

TEST_F(HistoryTest, PositionsStepBackOverEveryKindOfRecord) {
    a_pointlist_rec *list = Make_List(Zigzag(14, 3));
    History_Put(OP_NOP);
    History_Put(OP_SET_TEXT, {Hist_Char(0), Hist_Str("hello")});
    History_Put(OP_SPOLYGONG, {Hist_PList(list), Hist_Point(Point{5, 6}), Hist_Int(7)});
    History_Put(OP_IMPRINT4,
                {Hist_Char(SRECT_TOOL), Hist_Point(Point{1, 2}), Hist_Point(Point{9, 8})});
    History_Put(OP_STENCIL_REVERSE);
    Dispose_Pointlist(list);
    std::vector<a_stream_ptr> fwd;
    a_stream_ptr p{g_stream.buf, 1, 1};
    do fwd.push_back(p);
    while (StreamPtr_Fwd(p));
    ASSERT_EQ(fwd.size(), 6u);
    EXPECT_EQ(fwd.back().raw_ptr, g_stream.high.raw_ptr);
    EXPECT_EQ(fwd.back().rstepx, 6);
    EXPECT_EQ(fwd.back().pstepx, 3);
    for (size_t k = fwd.size() - 1; k > 0; --k) {
        ASSERT_TRUE(StreamPtr_Back(p));
        EXPECT_EQ(p.raw_ptr, fwd[k - 1].raw_ptr) << k;
        EXPECT_EQ(p.rstepx, fwd[k - 1].rstepx) << k;
        EXPECT_EQ(p.pstepx, fwd[k - 1].pstepx) << k;
    }
    EXPECT_FALSE(StreamPtr_Back(p));
}

TEST_F(HistoryTest, WrongOperandsAndStrokeNestingAreInternalErrors) {
    EXPECT_INTERNAL_ERROR(History_Put(OP_IMPRINT1, {Hist_Point(Point{1, 1}), Hist_Char(1)}));
    EXPECT_INTERNAL_ERROR(History_Put(OP_INTF_TOGGLE));
    EXPECT_INTERNAL_ERROR(History_Put(OP_TRACK1_STOP));
    History_Put(OP_TRACK1_INIT, {Hist_Char(BRUSH_TOOL)});
    EXPECT_INTERNAL_ERROR(History_Put(OP_TRACK1_INIT, {Hist_Char(BRUSH_TOOL)}));
    EXPECT_INTERNAL_ERROR(History_Init());
    // 16-bit operands may be given signed or unsigned.
    History_Put(OP_INTF_SLIDER, {Hist_Char(OPACITY_SLIDER), Hist_Card(40000)});
}

TEST_F(HistoryTest, PaintRecordsTakeTheUndoSnapshotAndMarkTheDocumentChanged) {
    EXPECT_FALSE(g.sv.doc_changed);
    PixMap_Row(g.sp.doc_world->pix, 3)[4] = 7; // painted since the document was made
    History_Put(OP_INTF_SLIDER, {Hist_Char(OPACITY_SLIDER), Hist_Int(50)});
    EXPECT_FALSE(g.sv.doc_changed);
    EXPECT_EQ(Pixel(g_undo.sp.doc_world, 4, 3), 255);
    g.sv.slider_vals[OPACITY_SLIDER] = 50;
    History_Put(OP_IMPRINT4,
                {Hist_Char(SRECT_TOOL), Hist_Point(Point{1, 2}), Hist_Point(Point{9, 8})});
    EXPECT_TRUE(g.sv.doc_changed);
    EXPECT_EQ(Pixel(g_undo.sp.doc_world, 4, 3), 7);
    EXPECT_EQ(g_undo.sv.slider_vals[OPACITY_SLIDER], 50);
    EXPECT_EQ(g_stream.undo.rstepx, 2);
    // A tracker takes it again before it paints; at the same point it is not taken again.
    PixMap_Row(g.sp.doc_world->pix, 3)[4] = 9;
    History_CopyToUndo();
    EXPECT_EQ(Pixel(g_undo.sp.doc_world, 4, 3), 9);
    PixMap_Row(g.sp.doc_world->pix, 3)[4] = 11;
    History_CopyToUndo();
    EXPECT_EQ(Pixel(g_undo.sp.doc_world, 4, 3), 9);
}

TEST_F(HistoryTest, SnapshotsShareThePixelObjectsOfTheirState) {
    History_Put(OP_SET_FOCUS, {Hist_Point(Point{3, 3})}); // away from the undo point
    a_pixobj_rec *stencil = g.sp.stencil_bitmap;
    EXPECT_EQ(g_undo.sp.stencil_bitmap, stencil);
    EXPECT_EQ(g_tos.sp.stencil_bitmap, stencil);
    EXPECT_EQ(stencil->nref, 3);
    // Changing the stencil copies it; the snapshots keep the old version.
    PixObj_Modify(g.sp.stencil_bitmap, gs.stencil_bitmap_table);
    PixMap_Row(g.sp.stencil_bitmap->pix, 0)[0] = 0x80;
    EXPECT_EQ(PixMap_Row(stencil->pix, 0)[0], 0);
    History_Put(OP_IMPRINT4,
                {Hist_Char(SRECT_TOOL), Hist_Point(Point{1, 2}), Hist_Point(Point{9, 8})});
    EXPECT_EQ(g_undo.sp.stencil_bitmap, g.sp.stencil_bitmap);
    EXPECT_EQ(stencil->nref, 1);
    StreamState_Restore(g_stream.tos, g_tos);
    EXPECT_EQ(g.sp.stencil_bitmap, stencil);
    EXPECT_EQ(PixMap_Row(g.sp.stencil_bitmap->pix, 0)[0], 0);
}

TEST_F(HistoryTest, RestoringKeepsThePlaybackSpeedAndTheChangedMark) {
    g.sv.slider_vals[OPACITY_SLIDER] = 33;
    g.sv.slider_vals[PLAYBACK_SPEED_SLIDER] = 3;
    g.sv.doc_changed = true;
    PixMap_Row(g.sp.doc_world->pix, 1)[1] = 5;
    StreamState_Restore(g_stream.tos, g_tos);
    EXPECT_EQ(g.sv.slider_vals[OPACITY_SLIDER], 100);
    EXPECT_EQ(g.sv.slider_vals[PLAYBACK_SPEED_SLIDER], 3);
    EXPECT_TRUE(g.sv.doc_changed);
    // A new document has no start picture: the canvas (white) comes back.
    EXPECT_EQ(Pixel(g.sp.doc_world, 1, 1), 255);
}

TEST_F(HistoryTest, ARecordAfterUndoneOnesCutsThemOff) {
    History_Put(OP_IMPRINT4,
                {Hist_Char(SRECT_TOOL), Hist_Point(Point{1, 2}), Hist_Point(Point{9, 8})});
    History_Put(OP_IMPRINT4,
                {Hist_Char(FRECT_TOOL), Hist_Point(Point{1, 2}), Hist_Point(Point{9, 8})});
    EXPECT_EQ(g_stream.undo.rstepx, 2);
    g_stream.curr = a_stream_ptr{g_stream.buf, 1, 1}; // both shapes undone
    History_Put(OP_SET_FOCUS, {Hist_Point(Point{3, 3})});
    EXPECT_EQ(Stream_Ops(), (std::vector<int>{OP_SET_FOCUS}));
    EXPECT_EQ(g_stream.high.pstepx, 1);
    // The undo snapshot lay beyond the new end.
    EXPECT_EQ(g_stream.undo.rstepx, 0);
}

TEST_F(HistoryTest, AReplacedRecordMakesTheUndoSnapshotAfterItStale) {
    History_Put(OP_INTF_SLIDER, {Hist_Char(OPACITY_SLIDER), Hist_Int(50)});
    g.sv.slider_vals[OPACITY_SLIDER] = 50;
    History_CopyToUndo(); // a tracker's undo point that recorded nothing after it
    EXPECT_EQ(g_stream.undo.rstepx, 2);
    // The next slider change replaces the first: the snapshot's value is not the new one.
    History_Put(OP_INTF_SLIDER, {Hist_Char(OPACITY_SLIDER), Hist_Int(60)});
    EXPECT_EQ(g_stream.high.rstepx, 2);
    EXPECT_EQ(g_stream.undo.rstepx, 0);
}

TEST_F(HistoryTest, AFlippedBackToggleAfterUndoneRecordsCutsThemOff) {
    History_Put(OP_INTF_TOGGLE, {Hist_Char(SYMMETRY_TOGGLE)});
    a_stream_ptr mark = g_stream.curr;
    History_Put(OP_IMPRINT4,
                {Hist_Char(SRECT_TOOL), Hist_Point(Point{1, 2}), Hist_Point(Point{9, 8})});
    g_stream.curr = mark; // the shape was undone
    History_Put(OP_INTF_TOGGLE, {Hist_Char(SYMMETRY_TOGGLE)});
    EXPECT_EQ(Stream_Ops(), std::vector<int>{});
    EXPECT_FALSE(Can_Fwd_Paint());
}

// Records of 11 bytes until one does not fit.
void Fill_Stream() {
    while (!g_stream.overrun)
        History_Put(OP_IMPRINT4,
                    {Hist_Char(SRECT_TOOL), Hist_Point(Point{1, 2}), Hist_Point(Point{9, 8})});
}

TEST_F(HistoryTest, AFullStreamStartsAgainFromThePresentPicture) {
    Fill_Stream();
    EXPECT_LE(Stream_Size(), HISTORY_FULL - 1);
    EXPECT_GT(Stream_Size(), HISTORY_FULL - 12);
    // Further records are ignored until the check.
    uint16_t size = Stream_Size();
    History_Put(OP_SET_FOCUS, {Hist_Point(Point{3, 3})});
    EXPECT_EQ(Stream_Size(), size);

    PixMap_Row(g.sp.doc_world->pix, 10)[20] = 42;
    g.sv.slider_vals[OPACITY_SLIDER] = 77;
    SV_Finish(); // the end of the event checks for an overrun
    EXPECT_FALSE(g_stream.overrun);
    EXPECT_FALSE(g_doc.doc_fullhistory);
    EXPECT_EQ(Stream_Size(), 0);
    EXPECT_FALSE(Can_Back_Paint());
    EXPECT_EQ(g_stream.undo.rstepx, HIGH_STEPX);
    ASSERT_NE(g_tos.sp.doc_world, nullptr);
    EXPECT_EQ(Pixel(g_tos.sp.doc_world, 20, 10), 42);
    EXPECT_EQ(g_tos.sv.slider_vals[OPACITY_SLIDER], 77);
    EXPECT_EQ(Pixel(g.sp.doc_world, 20, 10), 42);
}

TEST_F(HistoryTest, AFullStreamInsideAStrokeIsAnInternalError) {
    History_Put(OP_TRACK1_INIT, {Hist_Char(BRUSH_TOOL)});
    while (!g_stream.overrun) History_Put(OP_TRACK1_STEP, {Hist_Point(Point{1, 2}), Hist_Char(0)});
    EXPECT_INTERNAL_ERROR(History_CheckOverrun());
    // The stroke's end is counted even though it was not written.
    History_Put(OP_TRACK1_STOP);
    EXPECT_EQ(g_stream.nesting, 0);
    History_CheckOverrun();
    EXPECT_EQ(Stream_Size(), 0);
}

} // namespace
