// The shape atoms: lines, hollow and solid rectangles and ovals (plain and rotated) and solid
// polygons.
#include "app/M.h"
#include "graphics/Asm32.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/SysDraw.h"
#include "graphics/SysRgn.h"
#include "paint/KivoAtom.h"
#include "paint/KivoBord.h"
#include "paint/KivoDef.h"
#include "paint/KivoFunc.h"
#include "paint/KivoMarq.h"

namespace morvel {

namespace {

constexpr int16_t ALERT_TOO_COMPLEX = 30;
// The most points a polygon region is built from.
constexpr int32_t POLYGON_MAX_POINTS = 9999;
// Points of a rotated oval's outline: one per degree, the first repeated at the end.
constexpr uint16_t OVAL_POINTS = 361;
// Thicker rotated frames are filled as rings rather than drawn with the pen.
constexpr int16_t MAX_PEN_FRAME = 500;

bool Is_Plain(const Point *pt) {
    return pt[0].v == pt[1].v && pt[1].h == pt[2].h;
}

// The normalised rectangle of the first and third corners.
Rect Corner_Rect(const Point *pt) {
    Rect r;
    SetRectFix(r, pt[0].h, pt[0].v, pt[2].h, pt[2].v);
    return r;
}

int16_t Thickness() {
    return g.dv.line_thickness;
}

// Shows the "too complicated" alert once per stroke.
void Too_Complex() {
    if (!t.too_complex) OK_Alert(ALERT_TOO_COMPLEX, false);
    t.too_complex = true;
}

// The polygon region of a list; nil (after the alert) when it is too complicated to build.
RgnHandle Polygon_Of(const a_pointlist_rec *list) {
    RgnHandle rgn = nullptr;
    PolygonRgn(rgn, Min(int32_t(list->npoints), POLYGON_MAX_POINTS), list->points);
    if (!rgn) Too_Complex();
    return rgn;
}

// The oval region of the pixels PaintOval(r) paints. OvalRgn counts r's right and bottom edges
// in, which would let a filled oval spill one pixel past the rectangle the atom reports.
void Oval_Rgn(RgnHandle &rgn, const Rect &r) {
    OvalRgn(rgn, Rect{r.left, r.top, int16_t(r.right - 1), int16_t(r.bottom - 1)});
}

// outer minus (outer inset by T), for a pattern frame.
RgnHandle Ring_Rgn(const Rect &r, bool oval) {
    Rect inner = r;
    InsetRect(inner, Thickness(), Thickness());
    RgnHandle outer = NewRgn(), hole = NewRgn();
    if (oval) {
        Oval_Rgn(outer, r);
        if (!EmptyRect(inner)) Oval_Rgn(hole, inner);
    } else {
        RectRgn(outer, r);
        RectRgn(hole, inner);
    }
    DiffRgn(outer, hole, outer);
    DisposeRgn(hole);
    return outer;
}

// A plain hollow rectangle or oval.
void Frame_Plain(a_atom_rec &p, bool oval) {
    Rect r = Corner_Rect(Atom_Points(p, 4));
    p.dirty = r;
    switch (p.fill) {
    case COLOR_FILL:
        Set_Pen_Opacity();
        PenSize(Thickness(), Thickness());
        oval ? FrameOval(r) : FrameRect(r);
        break;
    case PATTERN_FILL: {
        RgnHandle ring = Ring_Rgn(r, oval);
        Draw_Rgn(p.fill, ring);
        DisposeRgn(ring);
        // Doc_Atom grows the repaint by the thickness, which covers the ring again.
        InsetRect(p.dirty, Thickness(), Thickness());
        break;
    }
    case BORDER_FILL: {
        if (oval) Internal_Error();
        Border_Draw(r);
        // A frame smaller than the two corners is drawn larger than asked.
        Point used;
        Border_CalcSize(Point{Rect_Width(r), Rect_Height(r)}, used);
        Rect drawn{r.left, r.top, int16_t(r.left + used.h), int16_t(r.top + used.v)};
        UnionRect(p.dirty, drawn, p.dirty);
        break;
    }
    case SIZING_MARQUEE:
        oval ? Draw_Marq_Oval(r) : Draw_Marq_Rect(r);
        break;
    case DEFINING_MARQUEE:
        if (oval)
            Oval_Rgn(t.marq_rgn, r);
        else
            RectRgn(t.marq_rgn, r);
        Marq_To_Stamp();
        break;
    default:
        Internal_Error();
    }
}

// The outline of a rotated rectangle or oval with the given half axes.
void Rotated_Outline(bool oval, Point center, int16_t a, int16_t b, int16_t angle,
                     a_pointlist_rec *&list) {
    if (oval)
        Calc_Rotated_Oval(center, a, b, angle, list);
    else
        Calc_Rotated_Rect(center, a, b, angle, list);
}

// The ring between the outline and the outline with axes shortened by T; nil when either
// polygon is too complicated.
RgnHandle Rotated_Ring(bool oval, Point center, int16_t a, int16_t b, int16_t angle) {
    a_pointlist_rec *outline = nullptr;
    Rotated_Outline(oval, center, a, b, angle, outline);
    RgnHandle ring = Polygon_Of(outline);
    Dispose_Pointlist(outline);
    if (!ring) return nullptr;
    int16_t d = Thickness();
    Rotated_Outline(oval, center, int16_t(a - d), int16_t(b - d), angle, outline);
    RgnHandle hole = Polygon_Of(outline);
    Dispose_Pointlist(outline);
    if (!hole) {
        DisposeRgn(ring);
        return nullptr;
    }
    DiffRgn(ring, hole, ring);
    DisposeRgn(hole);
    return ring;
}

// A rotated hollow rectangle or oval; drawn solid when the ring would fill it.
void Frame_Rotated(a_atom_rec &p, bool oval) {
    Point center;
    int16_t a, b, angle;
    Calc_Rotation_Parms(p, center, a, b, angle);
    int16_t d = Thickness();
    p.dirty = Rect{0, 0, 0, 0};
    if (a < 2 * d || b < 2 * d) {
        Atom_SRect(p);
        return;
    }
    if (p.fill == COLOR_FILL && d <= MAX_PEN_FRAME) {
        a_pointlist_rec *outline = nullptr;
        Rotated_Outline(oval, center, a, b, angle, outline);
        Set_Pen_Opacity();
        PenSize(d, d);
        Pointlist_Frame(outline, p.dirty);
        Dispose_Pointlist(outline);
        return;
    }
    RgnHandle ring = Rotated_Ring(oval, center, a, b, angle);
    if (!ring) return;
    Rgn_GetBounds(ring, p.dirty);
    Draw_Rgn(p.fill, ring);
    DisposeRgn(ring);
}

} // namespace

void Calc_Rotation_Parms(const a_atom_rec &p, Point &center, int16_t &axisA, int16_t &axisB,
                         int16_t &angle) {
    const Point *pt = Atom_Points(p, 4);
    center = Point{int16_t((pt[0].h + pt[2].h) / 2), int16_t((pt[0].v + pt[2].v) / 2)};
    axisA = int16_t(Point2PointDistance(pt[0], pt[1]) / 2);
    axisB = int16_t(Point2PointDistance(pt[1], pt[2]) / 2);
    angle = SegmentAngle(pt[0], pt[1]);
}

Point RotatePoint(Point center, int16_t x, int16_t y, int16_t angle) {
    int32_t sn = IntSin(angle), cs = IntCos(angle);
    return Point{int16_t(center.h + (x * cs + y * sn) / 16384),
                 int16_t(center.v + (y * cs - x * sn) / 16384)};
}

void Calc_Rotated_Rect(Point center, int16_t axisA, int16_t axisB, int16_t angle,
                       a_pointlist_rec *&list) {
    New_Pointlist(4, list);
    const int16_t corners[4][2] = {{int16_t(-axisA), axisB},
                                   {axisA, axisB},
                                   {axisA, int16_t(-axisB)},
                                   {int16_t(-axisA), int16_t(-axisB)}};
    for (int i = 0; i < 4; ++i)
        list->points[i] = RotatePoint(center, corners[i][0], corners[i][1], angle);
}

void Calc_Rotated_Oval(Point center, int16_t axisA, int16_t axisB, int16_t angle,
                       a_pointlist_rec *&list) {
    New_Pointlist(OVAL_POINTS, list);
    for (int16_t theta = 0; theta < int16_t(OVAL_POINTS); ++theta) {
        int16_t x = Asm32_Fraction(axisA, IntCos(theta), 16384);
        int16_t y = Asm32_Fraction(axisB, IntSin(theta), 16384);
        list->points[theta] = RotatePoint(center, x, y, angle);
    }
}

void Atom_Line(a_atom_rec &p) {
    const Point *pt = Atom_Points(p, 4);
    if (p.fill != COLOR_FILL) Internal_Error();
    int16_t d = Thickness();
    Set_Pen_Opacity();
    PenSize(d, d);
    MoveTo(pt[0].h, pt[0].v);
    LineTo(pt[2].h, pt[2].v);
    p.dirty = Corner_Rect(pt);
    InsetRect(p.dirty, int16_t(-d), int16_t(-d));
}

void Atom_SRect(a_atom_rec &p) {
    if (Is_Plain(Atom_Points(p, 4)))
        Atom_SRect_Plain(p);
    else
        Atom_SPolygon(p);
}

void Atom_SRect_Plain(a_atom_rec &p) {
    Rect r = Corner_Rect(Atom_Points(p, 4));
    Draw_Rect(p.fill, r);
    if (p.flag) Draw_Marq_Rect(r);
    p.dirty = r;
}

void Atom_SOval(a_atom_rec &p) {
    if (Is_Plain(Atom_Points(p, 4))) {
        Atom_SOval_Plain(p);
        return;
    }
    Point center;
    int16_t a, b, angle;
    Calc_Rotation_Parms(p, center, a, b, angle);
    if (a < 3 || b < 3) {
        Atom_SRect(p);
        return;
    }
    a_pointlist_rec *corners = p.list;
    Calc_Rotated_Oval(center, a, b, angle, p.list);
    Atom_SPolygon(p);
    Dispose_Pointlist(p.list);
    p.list = corners;
}

void Atom_SOval_Plain(a_atom_rec &p) {
    Rect r = Corner_Rect(Atom_Points(p, 4));
    if (p.fill == COLOR_FILL) {
        Set_Pen_Opacity();
        PaintOval(r);
    } else {
        RgnHandle rgn = nullptr;
        Oval_Rgn(rgn, r);
        Draw_Rgn(p.fill, rgn);
        DisposeRgn(rgn);
    }
    if (p.flag) Draw_Marq_Oval(r);
    p.dirty = r;
}

void Atom_SPolygon(a_atom_rec &p) {
    p.dirty = Rect{0, 0, 0, 0};
    if (!p.list) Internal_Error();
    RgnHandle rgn = Polygon_Of(p.list);
    if (!rgn) return;
    Rgn_GetBounds(rgn, p.dirty);
    if (!EmptyRect(p.dirty)) Draw_Rgn(p.fill, rgn);
    DisposeRgn(rgn);
}

void Atom_FRect(a_atom_rec &p) {
    if (Is_Plain(Atom_Points(p, 4)))
        Atom_FRect_Plain(p);
    else if (p.fill != BORDER_FILL)
        Atom_FRect_Rotated(p);
    else
        p.dirty = Rect{0, 0, 0, 0};
}

void Atom_FRect_Plain(a_atom_rec &p) {
    Frame_Plain(p, false);
}

void Atom_FRect_Rotated(a_atom_rec &p) {
    Frame_Rotated(p, false);
}

void Atom_FOval(a_atom_rec &p) {
    if (Is_Plain(Atom_Points(p, 4)))
        Atom_FOval_Plain(p);
    else
        Atom_FOval_Rotated(p);
}

void Atom_FOval_Plain(a_atom_rec &p) {
    Frame_Plain(p, true);
}

void Atom_FOval_Rotated(a_atom_rec &p) {
    Frame_Rotated(p, true);
}

} // namespace morvel
