// The ghost: the real pointer glides to the controls and along the strokes that playback
// presses and paints, at the pace of the playback speed.
#include "app/SysLoop.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysRgn.h"
#include "graphics/SysWin.h"
#include "history/KivoPlay.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoFunc.h"
#include "paint/KivoTrac.h"
#include "paint/SysCurs.h"
#include "sound/SysSound.h"

#include <algorithm>

namespace morvel {

a_ghost_rec g_ghost;

namespace {

constexpr int32_t BLACK_CODE = 1;
constexpr int32_t WHITE_CODE = 0;
constexpr int16_t SND_TRACE = 141;

// Per speed: pixels a tick of glide covers, and the cells of a lasso between pointer positions.
constexpr int16_t GLIDE_PIXELS[TOP_SPEED] = {4, 7, 12};
constexpr int32_t TRACE_STEP[TOP_SPEED + 1] = {3, 6, 12, 1000};

int16_t Checked_Speed() {
    int16_t speed = Playback_Speed();
    if (speed < 0 || speed > TOP_SPEED) Internal_Error();
    return speed;
}

// The point e ticks into a glide of span ticks from a to b.
Point Glide_Point(Point a, Point b, int16_t e, int16_t span) {
    Point p;
    Interpolate(e, 0, span, a.h, b.h, p.h);
    Interpolate(e, 0, span, a.v, b.v, p.v);
    return p;
}

// Where cell shows in edit view vx, in the view's window's coordinates.
Point View_Point(uint16_t vx, Point cell) {
    Point p;
    CellToScreen(vx, cell, p);
    return p;
}

Point Global_Of(a_window *win, Point local) {
    With_Window_Port(win, [&] { LocalToGlobal(local); });
    return local;
}

// A point of edit view vx on the screen, as the trackers convert it back.
Point View_Global(uint16_t vx, Point local) {
    const Rect &in = gs.edit[vx].ginterior;
    return Point{int16_t(local.h + in.left), int16_t(local.v + in.top)};
}

Point Doc_Global(Point cell) {
    return View_Global(1, View_Point(1, cell));
}

// The pointer's shape follows the window it is over, as it would under the child's hand.
void Follow_Shape(Point where) {
    a_mousestroke stroke;
    stroke.when = int32_t(TickCount());
    stroke.gmouse = where;
    stroke.window = Find_Window(where);
    Cursor_Fix(stroke);
}

// The pointer moved, its shape following the window it is over when secondary, and the screen
// shows what was painted on the way.
void Pointer_Step(Point where, bool secondary) {
    Mouse_SetRawPos(where);
    if (secondary) Follow_Shape(where);
    Present_Screen();
    Mouse_WaitUpdate();
}

// The outline from p1 to p2 (cells) drawn in edit view vx, one pointer position every few cells;
// in view 1 the pointer follows.
void Trace_Segment(uint16_t vx, Point p1, Point p2) {
    a_window *win = gs.edit[vx].window;
    auto len = int16_t(std::min<int32_t>(Point2PointDistance(p1, p2), INT16_MAX));
    int32_t step = TRACE_STEP[Checked_Speed()];
    Point pen = View_Point(vx, p1);
    auto trace_to = [&](Point cell) {
        Point local = View_Point(vx, cell);
        With_Window_Port(win, [&] {
            PenPat(gs.marq_pattern);
            ForeColor(BLACK_CODE);
            BackColor(WHITE_CODE);
            PenSize(1, 1);
            MoveTo(pen.h, pen.v);
            LineTo(local.h, local.v);
        });
        pen = local;
        if (vx == 1) Pointer_Step(View_Global(1, local), false);
    };
    if (step < len)
        for (int32_t i = 2; i < len; i += step) trace_to(Glide_Point(p1, p2, int16_t(i), len));
    trace_to(p2);
}

} // namespace

int16_t DistanceToTicks(int32_t d) {
    int16_t speed = Checked_Speed();
    if (speed == TOP_SPEED) return 0;
    return int16_t(std::min<int32_t>(d / GLIDE_PIXELS[speed], INT16_MAX));
}

void Ghost_CursorToGlobal(Point target, bool secondary) {
    Point start;
    Mouse_GetRawPos(start);
    int32_t d = Point2PointDistance(target, start);
    if (d == 0) return;
    uint32_t t0 = TickCount();
    int16_t span = DistanceToTicks(d);
    for (;;) {
        auto e = int16_t(std::min<uint32_t>(TickCount() - t0, uint32_t(span)));
        Pointer_Step(Glide_Point(start, target, e, span), secondary);
        if (e >= span) return;
    }
}

void Ghost_CursorToRect(a_window *win, const Rect &r) {
    Point c;
    RectCenter(r, c);
    Ghost_CursorToGlobal(Global_Of(win, c), true);
}

void Ghost_CursorToDoc(Point cell) {
    Ghost_CursorToGlobal(Doc_Global(cell), true);
}

void Ghost_Track4(a_tool tool, const Rect &r) {
    Point start = r.topLeft();
    if (!gs.tool_desc[tool].from_corner) {
        // The press cell of a shape grown from its centre: its corners sum to twice the cell
        // plus one. Rounding down keeps that true left of and above the document's origin too.
        start.h = int16_t((r.left + r.right) >> 1);
        start.v = int16_t((r.top + r.bottom) >> 1);
    }
    g_ghost.start_point = Doc_Global(start);
    g_ghost.end_point = Doc_Global(r.botRight());
    Ghost_CursorToGlobal(g_ghost.start_point, true);
    g_ghost.start_time = int32_t(TickCount());
    g_ghost.targ_elapsed =
        DistanceToTicks(Point2PointDistance(g_ghost.start_point, g_ghost.end_point));
    g_ghost.done = false;
    Track_4p(tool, 1, g_ghost.start_point, Ghost_StillDown, Ghost_GetGMouse);
}

bool Ghost_GetGMouse(a_mousestroke &stroke) {
    if (g_ghost.done) return false;
    int32_t e = int32_t(TickCount()) - g_ghost.start_time;
    if (e >= g_ghost.targ_elapsed) {
        e = g_ghost.targ_elapsed;
        g_ghost.done = true;
    }
    stroke = a_mousestroke{};
    stroke.gmouse =
        Glide_Point(g_ghost.start_point, g_ghost.end_point, int16_t(e), g_ghost.targ_elapsed);
    Ghost_CursorToGlobal(stroke.gmouse, true);
    // Samples come at the pace of the pointer, also where it has not moved since the last one.
    Mouse_WaitUpdate();
    return true;
}

bool Ghost_StillDown() {
    return true;
}

void Ghost_TracePointlist(const a_pointlist_rec *list) {
    if (!list || list->npoints == 0) return;
    a_gstate saved;
    Get_GState(saved);
    Ghost_CursorToDoc(list->points[0]);
    for (uint16_t i = 1; i < list->npoints; ++i) {
        if (Sound_Done()) Sound_Effect(SND_TRACE);
        for (uint16_t vx = 1; vx <= g.dv.edit_n; ++vx)
            Trace_Segment(vx, list->points[i - 1], list->points[i]);
    }
    Set_GState(saved);
}

} // namespace morvel
