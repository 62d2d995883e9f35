/*
 * Directs drawing either into a window, which is a rectangle of the one shared screen map, or into
 * a separate graphics world. The target is four pointers (context, port, world and drawing state)
 * that are saved and restored together. Repainting and presenting are separate: a window gathers
 * an update region that DoUpdate turns into drawing, while the screen gathers one dirty rectangle
 * that Screen_Present passes to the host.
 */
#include "graphics/SysWin.h"

#include "graphics/Fatal.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysPix.h"
#include "graphics/SysRgn.h"
#include "graphics/SysVideo.h"
#include "host/HostDisplay.h"

#include <algorithm>
#include <new>
#include <vector>

namespace morvel {

a_host_dc *theHDC = nullptr;
a_gworld_rec *theGWorld = nullptr;
a_shadow_rec *theShadow = nullptr;
a_gstack_entry g_stack[3];
int16_t g_nstack = 0;
PixMap g_screen;

namespace {
Rect g_dirty{0, 0, 0, 0};
std::vector<a_window *> g_windows; // open windows, oldest first

bool Rect_Is_Empty(const Rect &r) {
    return r.left >= r.right || r.top >= r.bottom;
}

Rect Rect_Union(const Rect &a, const Rect &b) {
    // An empty rectangle must not count as a point: {0,0,0,0} joined with {50,60,70,80} gives the
    // latter, not {0,0,70,80}.
    if (Rect_Is_Empty(a)) return b;
    if (Rect_Is_Empty(b)) return a;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}
} // namespace

void Screen_Init(int16_t width, int16_t height) {
    Dispose_PixMap(g_screen);
    g_screen = New_PixMap(Rect{0, 0, width, height}, 8, nullptr);
    g_dirty = g_screen.bounds;
}

void Screen_Stop() {
    Dispose_PixMap(g_screen);
}

void Screen_Invalidate(const Rect &r) {
    Rect s = g_screen.bounds;
    Rect c{std::max(r.left, s.left), std::max(r.top, s.top), std::min(r.right, s.right),
           std::min(r.bottom, s.bottom)};
    if (!Rect_Is_Empty(c)) g_dirty = Rect_Union(g_dirty, c);
}

bool Screen_Take_Dirty(Rect &r) {
    r = g_dirty;
    g_dirty = Rect{0, 0, 0, 0};
    return !Rect_Is_Empty(r);
}

void Screen_Present() {
    Rect dirty;
    // Without a host the test ends before the dirty rectangle is taken, so changes keep gathering.
    if (g_host_display && Screen_Take_Dirty(dirty))
        g_host_display->Present(g_screen, dirty, g_video.main_colors32g);
}

namespace {
void Set_Frame(a_window *win, Rect frame) {
    win->frame = frame;
    // Frame {100,50,300,200} gives offset (100,50) and area {0,0,200,150}, so local (10,10) lands
    // on screen pixel (110,60).
    win->dc.offset = frame.topLeft();
    win->dc.area = Rect{0, 0, Rect_Width(frame), Rect_Height(frame)};
}
} // namespace

a_window *New_Window(Rect frame) {
    a_window *win = new a_window;
    Set_Frame(win, frame);
    win->dc.pix = &g_screen;
    win->dc.win = win;
    New_Shadow(win);
    g_windows.push_back(win);
    return win;
}

void Dispose_Window(a_window *&win) {
    if (!win) return;
    // NoPort flushes and clears the current target while its storage still exists. The window must
    // be an open one from New_Window, since the erase below relies on finding it.
    if (qd.thePort == win) NoPort();
    g_windows.erase(std::find(g_windows.begin(), g_windows.end(), win));
    DisposeRgn(win->update_rgn);
    Dispose_Shadow(win);
    DisposeRgn(win->dc.clip);
    delete win;
    win = nullptr;
}

void Move_Window(a_window *win, Rect frame) {
    if (win->frame == frame) return;
    Set_Frame(win, frame);
    Invalidate_Window(win);
}

a_window *Find_Window(Point where) {
    for (auto it = g_windows.rbegin(); it != g_windows.rend(); ++it)
        if ((*it)->visible && PtInRect(where, (*it)->frame)) return *it;
    return nullptr;
}

void Invalidate_Window(a_window *win) {
    if (!win->update_rgn) win->update_rgn = NewRgn();
    if (win->update_rgn) RectRgn(win->update_rgn, win->dc.area);
}

void InvalRect(const Rect &r) {
    a_window *win = qd.thePort;
    if (!win) return; // a graphics world is never repainted by the host
    RgnHandle add = NewRgn();
    if (!add) return;
    Rect c;
    SectRect(r, win->dc.area, c);
    RectRgn(add, c);
    // A non-null update_rgn by itself means that a repaint is due, so an empty region is not
    // stored as a new one. A region that is stored belongs to the window from then on.
    if (win->update_rgn) {
        UnionRgn(win->update_rgn, add, win->update_rgn);
        DisposeRgn(add);
    } else if (EmptyRgn(add)) {
        DisposeRgn(add);
    } else {
        win->update_rgn = add;
    }
}

void Immediate_Window_Update(a_window *win) {
    if (win->update_rgn) DoUpdate(win);
}

namespace {
bool Covers_Area(RgnHandle rgn, const Rect &area) {
    Rect box;
    Rgn_GetBounds(rgn, box);
    // The box alone is not enough: an L-shaped region can have the same bounds as the area yet
    // leave part of it out.
    return Is_Rgn_Rectangular(rgn) && box == area;
}
} // namespace

void DoUpdate(a_window *update_window) {
    a_window *win = update_window;
    a_gstate saved;
    Get_GState(saved);
    SetPort(win);
    // Drawing is cut to the pending repaint; a repaint of the whole window needs no clip.
    RgnHandle pending = win->update_rgn, outer_clip = win->dc.clip;
    // Detached before update_proc runs, so that an InvalRect made while drawing starts a new
    // region for the next round instead of being lost with this one.
    win->update_rgn = nullptr;
    if (pending && !Covers_Area(pending, win->dc.area)) {
        if (outer_clip) SectRgn(pending, outer_clip, pending);
        win->dc.clip = pending;
    } else {
        DisposeRgn(pending);
    }
    // The window must survive its update_proc, because its clip is put back afterwards. Without a
    // proc the pending repaint is simply used up.
    if (win->info && win->info->update_proc) win->info->update_proc(win);
    if (win->dc.clip != outer_clip) DisposeRgn(win->dc.clip);
    win->dc.clip = outer_clip;
    Set_GState(saved);
}

a_window *Next_Update_Window() {
    // Oldest first, so when overlapping windows both wait, the newer one draws last and ends on
    // top.
    for (a_window *win : g_windows)
        if (win->update_rgn) return win;
    return nullptr;
}

int16_t New_GWorld(Rect nbounds, int16_t ndepth, Handle, a_gworld_rec *&gworld) {
    if (ndepth != 1 && ndepth != 8) {
        Internal_Error();
        return -1;
    }
    return New_Compat_GWorld(nbounds, ndepth, gworld);
}

int16_t New_Compat_GWorld(Rect nbounds, int16_t ndepth, a_gworld_rec *&gworld) {
    gworld = new (std::nothrow) a_gworld_rec;
    if (!gworld) {
        Out_Of_Memory(int32_t(sizeof(a_gworld_rec)));
        return -1;
    }
    // Same record as New_PixMap, with the world owning the block; its pixels start black.
    PixMap pix = New_PixMap(nbounds, ndepth, nullptr);
    if (!pix.baseAddr && PixMap_BlockSize(pix) > 0) Internal_Error();
    if (ndepth == 8 && pix.baseAddr) PixMap_Zero(pix);
    gworld->pix = pix;
    gworld->hdl = pix.baseAddr;
    Calc_RGB_DIB(gworld->pix, gworld->header.bmiHeader, gworld->header.bmiColors);
    a_host_dc *dc = new a_host_dc;
    // This must point to the world's own copy, as the local pix ends with this call. The offset
    // stays 0 because a world's local coordinates are its pixel-map coordinates, whatever origin
    // nbounds has.
    dc->pix = &gworld->pix;
    dc->offset = Point{0, 0};
    dc->area = nbounds;
    dc->pen_loc = nbounds.topLeft();
    Reset_Shadow(gworld->shadow, nullptr, dc, true);
    return 0;
}

void Dispose_GWorld(a_gworld_rec *&gworld) {
    if (!gworld) return;
    if (theGWorld == gworld) {
        theGWorld = nullptr;
        theHDC = nullptr;
        theShadow = nullptr;
    }
    // Flushing comes first, while the context and the pixels still exist. hdl needs no release of
    // its own, being the same block as pix.baseAddr.
    Flush_Shadow(gworld->shadow);
    DisposeRgn(gworld->shadow.hdc->clip);
    delete gworld->shadow.hdc;
    Dispose_PixMap(gworld->pix);
    delete gworld;
    gworld = nullptr;
}

PixMap *Get_GWorld_PixMap(a_gworld_rec *gworld) {
    return &gworld->pix;
}

void Copy_GWorld(a_gworld_rec *src, a_gworld_rec *dst) {
    if (!src || !dst || !(src->pix.bounds == dst->pix.bounds) ||
        src->pix.pixelSize != dst->pix.pixelSize)
        Internal_Error();
    std::copy_n(src->pix.baseAddr, PixMap_BlockSize(src->pix), dst->pix.baseAddr);
}

void Get_GWorld(a_gworld_rec *&gworld) {
    gworld = theGWorld;
}

void Set_GWorld(a_gworld_rec *gworld) {
    theGWorld = gworld;
    theHDC = gworld->shadow.hdc;
    theShadow = &gworld->shadow;
    qd.thePort = nullptr;
}

void Get_GState(a_gstate &state) {
    state.hdc = theHDC;
    state.hwnd = qd.thePort;
    state.gworld = theGWorld;
    state.shadow = theShadow;
}

void Set_GState(const a_gstate &state) {
    // Four pointers are put back, not the contents of the drawing state they refer to, so those
    // objects must still exist.
    theHDC = state.hdc;
    qd.thePort = state.hwnd;
    theGWorld = state.gworld;
    theShadow = state.shadow;
}

void Push_GWorld(a_gworld_rec *gworld) {
    // Entry 0 is unused, which leaves two levels: after pushing A and then B, the first pop
    // returns to A and the second to the caller's target.
    if (!gworld || g_nstack >= 2) Internal_Error();
    ++g_nstack;
    Get_GState(g_stack[g_nstack].prevstate);
    g_stack[g_nstack].curr_world = gworld;
    Set_GWorld(gworld);
}

void Pop_GWorld() {
    if (g_nstack == 0) Internal_Error();
    Set_GState(g_stack[g_nstack].prevstate);
    --g_nstack;
}

void NoPort() {
    if (theShadow && !theShadow->hdc_private) Flush_Shadow(*theShadow);
    qd.thePort = nullptr;
    theHDC = nullptr;
    theShadow = nullptr;
}

void GetPortBounds(Rect &bounds) {
    if (qd.thePort)
        bounds = qd.thePort->dc.area;
    else if (theGWorld)
        bounds = theGWorld->pix.bounds;
    else
        Internal_Error();
}

bool IsRectVisible(const Rect &r) {
    if (!theHDC) return false;
    const Rect &a = theHDC->area;
    // Touching edges do not count: with area {0,0,200,150}, a rectangle starting at column 200
    // fails, as 200 < 200 is false. The clip region is not consulted.
    return std::max(r.left, a.left) < std::min(r.right, a.right) &&
           std::max(r.top, a.top) < std::min(r.bottom, a.bottom);
}

void Get_GWorld_Pixel(a_gworld_rec *port, int16_t x, int16_t y, uint8_t &pixel) {
    const Rect &b = port->pix.bounds;
    pixel = 255;
    if (x < b.left || x >= b.right || y < b.top || y >= b.bottom) return;
    if (theShadow) {
        ForeColor(BLACK_COLOR_CODE);
        BackColor(WHITE_COLOR_CODE);
    }
    PixMap one = New_PixMap(Rect{0, 0, 1, 1}, 8, nullptr);
    // The bounds test above keeps x + 1 and y + 1 within 16 bits. Copying to a 1 x 1 map avoids
    // handling row order and depth here; if that map has no memory, pixel stays 255.
    Port_To_Pix(port, one, Rect{x, y, int16_t(x + 1), int16_t(y + 1)}, one.bounds, 0, nullptr);
    if (one.baseAddr) pixel = one.baseAddr[0];
    Dispose_PixMap(one);
}

} // namespace morvel
