// The atoms of the brush, the eraser and the brush line.
#include "graphics/Fast.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysRgn.h"
#include "paint/KivoAtom.h"
#include "paint/KivoBrus.h"
#include "paint/KivoCanv.h"
#include "paint/KivoDef.h"
#include "paint/KivoFunc.h"

namespace morvel {

void Atom_Brush(a_atom_rec &p) {
    const Point pt = Atom_Points(p, 1)[0];
    RgnHandle r = Get_Brush_Rgn();
    Rect box;
    Rgn_GetBounds(r, box);
    SetRectCenter(p.dirty, pt.h, pt.v, RectH(box), RectV(box));
    // The cached region stays where this dab puts it.
    OffsetRgn(r, int16_t(p.dirty.left - box.left), int16_t(p.dirty.top - box.top));
    if (p.fill == GRADIENT_FILL) {
        // Each dab takes the gradient's next colour.
        Set_Pen_Opacity();
        Inc_Gradient_Band();
        PaintRgn(r);
    } else {
        Draw_Rgn(p.fill, r);
    }
}

void Atom_Eraser(a_atom_rec &p) {
    const Point pt = Atom_Points(p, 1)[0];
    const int16_t s = Eraser_Size();
    SetRectCenter(p.dirty, pt.h, pt.v, s, s);
    Canvas_PaintRect(p.dirty);
}

void Atom_BrushLine(a_atom_rec &p) {
    const Point *pt = Atom_Points(p, 2);
    Rect box;
    Rgn_GetBounds(Get_Brush_Rgn(), box);
    Point size;
    RectSize(box, size);
    // The stroke covers what dabs at its points would: a wide line is centred on its segment,
    // but a line of no length is the pen's square hanging right of and below its point, so
    // that one starts half the pen's size back.
    const Point half{int16_t(size.h / 2), int16_t(size.v / 2)};
    const Point c1{int16_t(pt[0].h - half.h), int16_t(pt[0].v - half.v)};
    const Point c2{int16_t(pt[1].h - half.h), int16_t(pt[1].v - half.v)};
    PenPat(qd.black);
    PenMode(0);
    PenSize(size.h, size.v);
    ForeColor(INDEX_COLOR_CODE + g.dv.fill_color);
    if (pt[0] == pt[1]) {
        MoveTo(c1.h, c1.v);
        LineTo(c1.h, c1.v);
    } else {
        MoveTo(pt[0].h, pt[0].v);
        LineTo(pt[1].h, pt[1].v);
    }
    SetRectFix(p.dirty, c1.h, c1.v, c2.h, c2.v);
    InsetRect(p.dirty, int16_t(-size.h), int16_t(-size.v));
}

} // namespace morvel
