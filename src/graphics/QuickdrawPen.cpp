// Quickdraw's pen: its state, the current point, lines, and window/screen coordinates.
#include "graphics/Fatal.h"
#include "graphics/QuickdrawPaint.h"
#include "graphics/SysWin.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace morvel {

namespace {
void Check_Mode(int16_t mode) {
    if (mode < 0 || mode > 8 || mode == 3) Internal_Error();
}
} // namespace

void PenSize(int16_t width, int16_t) {
    Current_Shadow().pen_width = width;
}

void PenMode(int16_t mode) {
    Check_Mode(mode);
    Current_Shadow().pen_mode = mode;
}

void PenPat(const Pattern &pat) {
    Current_Shadow().pen_pat = pat;
}

void PenNormal() {
    a_shadow_rec &s = Current_Shadow();
    s.pen_width = 1;
    s.pen_mode = 0;
    s.pen_pat = qd.black;
}

void GetPen(Point &pt) {
    int16_t w = Current_Shadow().pen_width;
    pt = Point{w, w};
}

void GetPenState(PenState &ps) {
    const a_shadow_rec &s = Current_Shadow();
    ps.pnLoc = Point{0, 0};
    ps.pnSize = Point{s.pen_width, s.pen_width};
    ps.pnMode = s.pen_mode;
    ps.pnPat = s.pen_pat;
}

void SetPenState(const PenState &ps) {
    Check_Mode(ps.pnMode);
    a_shadow_rec &s = Current_Shadow();
    s.pen_width = ps.pnSize.h;
    s.pen_mode = ps.pnMode;
    s.pen_pat = ps.pnPat;
}

bool Is_Solid_Black(const Pattern &pat) {
    for (uint8_t b : pat.pat)
        if (b) return false;
    return true;
}

void LocalToGlobal(Point &pt) {
    Current_Shadow();
    pt.h = int16_t(pt.h + theHDC->offset.h);
    pt.v = int16_t(pt.v + theHDC->offset.v);
}

void GlobalToLocal(Point &pt) {
    Current_Shadow();
    pt.h = int16_t(pt.h - theHDC->offset.h);
    pt.v = int16_t(pt.v - theHDC->offset.v);
}

namespace {

// Calls fn(k, x, y) for the steps k = 0 .. n of the line from `from` to `to`, n being the longer
// axis difference: that axis advances every step, the other when the error term runs out.
template <typename F> void Walk_Line(Point from, Point to, F &&fn) {
    int32_t dx = std::abs(to.h - from.h), dy = std::abs(to.v - from.v);
    int32_t sx = to.h < from.h ? -1 : 1, sy = to.v < from.v ? -1 : 1;
    int32_t n = std::max(dx, dy), minor = std::min(dx, dy);
    int32_t x = from.h, y = from.v, err = n / 2;
    for (int32_t k = 0;; ++k) {
        fn(k, x, y);
        if (k == n) return;
        err -= minor;
        bool side_step = err < 0;
        if (side_step) err += n;
        if (dx >= dy) {
            x += sx;
            if (side_step) y += sy;
        } else {
            y += sy;
            if (side_step) x += sx;
        }
    }
}

// A w x w square centred on every step; each row of their union is one run, painted once so that
// the exclusive-or mode shows every pixel of the line.
void Solid_Line(a_painter &painter, Point from, Point to, int32_t w, int32_t steps) {
    int32_t lead = w / 2;
    int32_t top = std::min(from.v, to.v) - lead;
    std::vector<std::pair<int32_t, int32_t>> runs(size_t(std::abs(to.v - from.v) + w),
                                                  {INT32_MAX, INT32_MIN});
    Walk_Line(from, to, [&](int32_t k, int32_t x, int32_t y) {
        if (k == steps) return;
        for (int32_t r = y - lead; r < y - lead + w; ++r) {
            auto &run = runs[size_t(r - top)];
            run.first = std::min(run.first, x - lead);
            run.second = std::max(run.second, x - lead + w);
        }
    });
    for (size_t i = 0; i < runs.size(); ++i)
        painter.Span(top + int32_t(i), runs[i].first, runs[i].second);
}

// Dots of the pen's size, one every 2 w steps.
void Dotted_Line(a_painter &painter, Point from, Point to, int32_t w, int32_t steps) {
    int32_t lead = w / 2;
    Walk_Line(from, to, [&](int32_t k, int32_t x, int32_t y) {
        if (k < steps && k % (2 * w) == 0)
            painter.Rect_Fill(x - lead, y - lead, x - lead + w, y - lead + w);
    });
}

void Draw_Line(const a_shadow_rec &s, Point from, Point to) {
    int32_t w = s.pen_width;
    int32_t n = std::max(std::abs(to.h - from.h), std::abs(to.v - from.v));
    // A one-pixel line leaves out its end point; wider ones cover it.
    int32_t steps = w == 1 ? n : n + 1;
    a_painter painter(qd.black, s.fore_colorx, s.back_colorx, s.pen_mode);
    if (Is_Solid_Black(s.pen_pat))
        Solid_Line(painter, from, to, w, steps);
    else
        Dotted_Line(painter, from, to, w, steps);
}

} // namespace

void MoveTo(int16_t h, int16_t v) {
    if (Current_Shadow().state != PAINTING) Accum_MoveTo(h, v);
    theHDC->pen_loc = Point{h, v};
}

void Move(int16_t dh, int16_t dv) {
    Current_Shadow();
    MoveTo(int16_t(theHDC->pen_loc.h + dh), int16_t(theHDC->pen_loc.v + dv));
}

void LineTo(int16_t h, int16_t v) {
    const a_shadow_rec &s = Current_Shadow();
    Point from = theHDC->pen_loc, to{h, v};
    if (s.state != PAINTING)
        Accum_LineTo(h, v);
    else if (from == to)
        PaintRect(Rect{h, v, int16_t(h + s.pen_width), int16_t(v + s.pen_width)});
    else if (s.pen_width > 0)
        Draw_Line(s, from, to);
    theHDC->pen_loc = to;
}

void Line(int16_t dh, int16_t dv) {
    Current_Shadow();
    LineTo(int16_t(theHDC->pen_loc.h + dh), int16_t(theHDC->pen_loc.v + dv));
}

} // namespace morvel
