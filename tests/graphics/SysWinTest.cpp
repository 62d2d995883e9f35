/*
 * Exercises the drawing targets, shared pixel objects and window repaints. A target is either a
 * window or an offscreen world, and the tests read the globals that name it before and after each
 * switch. Repaints go through a region of pending damage: invalidating adds to it, an update calls
 * the window's procedure clipped to it, and then empties it. Window tests bracket their work with
 * Screen_Init and Screen_Stop.
 */
#include "graphics/SysWin.h"
#include "graphics/PixObj.h"
#include "graphics/SysPix.h"
#include "graphics/SysRgn.h"
#include "support/Fixtures.h"

using namespace morvel;

TEST(SysWin, PushPopRestoresAWindowTargetExactly) {
    Screen_Init(64, 48);
    a_window *win = New_Window(Rect{10, 10, 40, 30});
    SetPort(win);
    theShadow->pen_width = 5;
    a_gworld_rec *a = nullptr, *b = nullptr;
    ASSERT_EQ(New_GWorld(Rect{0, 0, 8, 8}, 8, nullptr, a), 0);
    ASSERT_EQ(New_GWorld(Rect{0, 0, 8, 8}, 1, nullptr, b), 0);

    Push_GWorld(a);
    EXPECT_EQ(theGWorld, a);
    EXPECT_EQ(qd.thePort, nullptr);
    Push_GWorld(b);
    // Two saved targets are the limit. The refused push must leave the stack alone, which the two
    // pops below confirm.
    EXPECT_INTERNAL_ERROR(Push_GWorld(a)); // a third push
    Pop_GWorld();
    EXPECT_EQ(theGWorld, a);
    Pop_GWorld();
    EXPECT_EQ(qd.thePort, win);
    // The same state record must return, not a fresh one, or the pen width set above would be
    // lost.
    EXPECT_EQ(theShadow, win->shadow);
    EXPECT_EQ(theShadow->pen_width, 5);
    EXPECT_INTERNAL_ERROR(Pop_GWorld());

    Rect bounds;
    GetPortBounds(bounds);
    // Bounds are in the window's own coordinates: 40 - 10 by 30 - 10, starting at 0, 0.
    EXPECT_EQ(bounds, (Rect{0, 0, 30, 20}));
    NoPort();
    EXPECT_INTERNAL_ERROR(GetPortBounds(bounds));
    Dispose_GWorld(a);
    Dispose_GWorld(b);
    EXPECT_EQ(a, nullptr);
    Dispose_Window(win);
    Screen_Stop();
}

TEST(SysWin, GWorldDepthsAndPixels) {
    a_gworld_rec *w = nullptr;
    EXPECT_INTERNAL_ERROR(New_GWorld(Rect{0, 0, 4, 4}, 16, nullptr, w));
    ASSERT_EQ(New_GWorld(Rect{2, 2, 6, 5}, 8, nullptr, w), 0);
    // A positive height in a bitmap header means rows stored bottom up, matching the pixel maps.
    EXPECT_EQ(w->header.bmiHeader.biHeight, 3);
    EXPECT_EQ(w->header.bmiHeader.biBitCount, 8);
    PixMap_Row(w->pix, 4)[3] = 77;
    uint8_t px = 0;
    Get_GWorld_Pixel(w, 5, 4, px);
    EXPECT_EQ(px, 77);
    // Right and bottom edges are exclusive, so 6 and 5 already lie outside; outside pixels read as
    // 255.
    for (Point p : {Point{6, 3}, Point{3, 5}, Point{1, 3}}) {
        Get_GWorld_Pixel(w, p.h, p.v, px);
        EXPECT_EQ(px, 255) << p.h << "," << p.v;
    }
    Dispose_GWorld(w);
}

TEST(PixObj, CopyOnWriteSharesUntilWritten) {
    a_pixobj_table table;
    a_pixobj_rec *obj = nullptr;
    New_PixObj(table, obj, Rect{0, 0, 4, 4}, 8, nullptr);
    uint32_t first = obj->seq;
    PixObj_Modify(obj, table); // sole user: changed in place
    EXPECT_EQ(obj, &table[0]);
    EXPECT_GT(obj->seq, first);

    obj->pix.baseAddr[0] = 9;
    PixObj_AddRef(obj);
    a_pixobj_rec *writer = obj;
    // With two users the writer gets a copy in the next free slot, and the old object loses one
    // reference.
    PixObj_Modify(writer, table);
    EXPECT_EQ(table[0].nref, 1);
    EXPECT_EQ(writer, &table[1]);
    EXPECT_EQ(writer->nref, 1);
    EXPECT_GT(writer->seq, table[0].seq);
    EXPECT_EQ(writer->pix.baseAddr[0], 9);
    EXPECT_NE(writer->pix.baseAddr, table[0].pix.baseAddr);

    PixObj_AddRef(writer);
    PixObj_AddRef(writer);
    a_pixobj_rec *w2 = writer, *w3 = writer;
    PixObj_Modify(w2, table);
    EXPECT_EQ(w2, &table[2]);
    // Slot 1 still has two users, so w3 needs a copy too, but all three slots are taken.
    EXPECT_INTERNAL_ERROR(PixObj_Modify(w3, table)); // no free slot
    Dispose_PixObj(table);
    for (auto &slot : table) EXPECT_EQ(slot.nref, 0);
}

namespace {

struct a_update_seen {
    a_window *port = nullptr;
    bool clipped = false;
    Rect clip_box{0, 0, 0, 0};
    int calls = 0;
} g_seen;

// Records the state during the call, since the update puts the target and clip back afterwards.
void Note_Update(a_window *) {
    g_seen.port = qd.thePort;
    g_seen.clipped = theHDC->clip != nullptr;
    if (theHDC->clip) Rgn_GetBounds(theHDC->clip, g_seen.clip_box);
    ++g_seen.calls;
}

} // namespace

TEST(SysWin, RepaintsRunOnlyWhenPendingClippedToWhatIsPending) {
    Screen_Init(64, 48);
    a_window *win = New_Window(Rect{10, 20, 42, 44});
    a_window *other = New_Window(Rect{0, 0, 8, 8});
    a_win_info_rec info;
    info.update_proc = Note_Update;
    win->info = &info;
    g_seen = a_update_seen{};

    Immediate_Window_Update(win);
    EXPECT_EQ(g_seen.calls, 0);
    EXPECT_EQ(Next_Update_Window(), nullptr);

    SetPort(win);
    // What remains is 0, 0, 4, 3; joined with the second rectangle it gives the box 0, 0, 24, 12
    // expected below.
    InvalRect(Rect{-5, -5, 4, 3}); // cut to the window
    InvalRect(Rect{20, 10, 24, 12});
    // Another window becomes current so that the update has to switch targets and switch back.
    SetPort(other);
    EXPECT_EQ(Next_Update_Window(), win);
    Immediate_Window_Update(win);
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(g_seen.port, win);
    EXPECT_TRUE(g_seen.clipped);
    EXPECT_EQ(g_seen.clip_box, (Rect{0, 0, 24, 12}));
    EXPECT_EQ(qd.thePort, other); // the caller's target is back
    EXPECT_EQ(win->dc.clip, nullptr);
    EXPECT_EQ(Next_Update_Window(), nullptr);

    // A repaint of the whole window draws unclipped; one without a procedure only clears it.
    Invalidate_Window(win);
    Invalidate_Window(other);
    EXPECT_EQ(Next_Update_Window(), win);
    DoUpdate(win);
    EXPECT_EQ(g_seen.calls, 2);
    EXPECT_FALSE(g_seen.clipped);
    EXPECT_EQ(Next_Update_Window(), other);
    DoUpdate(other);
    EXPECT_EQ(g_seen.calls, 2);
    EXPECT_EQ(Next_Update_Window(), nullptr);

    Dispose_Window(other);
    Dispose_Window(win);
    Screen_Stop();
}

TEST(SysWin, MovingAWindowRepaintsItWhereItNowIs) {
    Screen_Init(64, 48);
    a_window *win = New_Window(Rect{0, 0, 0, 0});
    // Moving an empty window to an empty place leaves nothing to repaint.
    Move_Window(win, Rect{0, 0, 0, 0});
    EXPECT_EQ(Next_Update_Window(), nullptr);
    Move_Window(win, Rect{4, 6, 20, 16});
    EXPECT_EQ(win->dc.offset, (Point{4, 6}));
    EXPECT_EQ(win->dc.area, (Rect{0, 0, 16, 10}));
    ASSERT_EQ(Next_Update_Window(), win);
    Rect pending;
    Rgn_GetBounds(win->update_rgn, pending);
    // The whole area is pending, in window coordinates and not at the screen position 4, 6.
    EXPECT_EQ(pending, win->dc.area);
    Dispose_Window(win);
    Screen_Stop();
}
