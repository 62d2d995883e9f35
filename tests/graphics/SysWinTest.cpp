#include "graphics/SysWin.h"
#include "graphics/PixObj.h"
#include "graphics/SysPix.h"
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
    EXPECT_INTERNAL_ERROR(Push_GWorld(a)); // a third push
    Pop_GWorld();
    EXPECT_EQ(theGWorld, a);
    Pop_GWorld();
    EXPECT_EQ(qd.thePort, win);
    EXPECT_EQ(theShadow, win->shadow);
    EXPECT_EQ(theShadow->pen_width, 5);
    EXPECT_INTERNAL_ERROR(Pop_GWorld());

    Rect bounds;
    GetPortBounds(bounds);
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
    EXPECT_EQ(w->header.bmiHeader.biHeight, 3);
    EXPECT_EQ(w->header.bmiHeader.biBitCount, 8);
    PixMap_Row(w->pix, 4)[3] = 77;
    uint8_t px = 0;
    Get_GWorld_Pixel(w, 5, 4, px);
    EXPECT_EQ(px, 77);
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
    EXPECT_INTERNAL_ERROR(PixObj_Modify(w3, table)); // no free slot
    Dispose_PixObj(table);
    for (auto &slot : table) EXPECT_EQ(slot.nref, 0);
}
