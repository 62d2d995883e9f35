// The atoms of the spray can and the bucket.
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysPix.h"
#include "paint/KivoAtom.h"
#include "paint/KivoDef.h"
#include "paint/KivoFunc.h"
#include "paint/KivoSpra.h"
#include "paint/KivoStam.h"

namespace morvel {

void Atom_Spray(a_atom_rec &p) {
    const Point center = Atom_Points(p, 1)[0];
    // Runs before the switch, so the method is read after the set-up.
    Spray_Init();
    switch (g_spray.method) {
    case POINTLIST_SPRAY:
        Atom_Spray_Pointlist(center, p.dirty);
        break;
    case BITMAP_SPRAY:
        Atom_Spray_Bitmap(center, p.dirty);
        break;
    case STAMP_SPRAY:
        Atom_Spray_Stamp(center, p.dirty);
        break;
    case NULL_SPRAY:
        Internal_Error();
    }
}

void Atom_Spray_Bitmap(Point center, Rect &dirty) {
    PixMap *bits = nullptr;
    int16_t radius = 0;
    Spray_GetBitMap(bits, radius);
    ForeColor(INDEX_COLOR_CODE + g.dv.fill_color);
    BackColor(WHITE_COLOR_CODE);
    dirty = bits->bounds;
    // The radius is taken off so that the bitmap is centred: with a centre at 100 and a radius of
    // 8, bounds starting at 0 start at 92.
    OffsetRect(dirty, int16_t(center.h - radius), int16_t(center.v - radius));
    // Set bits paint the fill colour; clear bits leave the picture.
    Pix_To_Port(*bits, nullptr, bits->bounds, dirty, 1, nullptr);
}

void Atom_Spray_Pointlist(Point center, Rect &dirty) {
    Set_Pen_Opacity();
    a_pointlist_rec *list = nullptr;
    int16_t radius = 0;
    Spray_GetPointlist(list, radius, dirty);
    for (int32_t i = list->npoints - 1; i >= 0; --i) {
        // Stepped before the dot is painted, so a gradient fill moves on dot by dot.
        if (g.dv.fill_kind == GRADIENT_FILL) Inc_Gradient_Band();
        const int16_t h = int16_t(center.h + list->points[i].h);
        const int16_t v = int16_t(center.v + list->points[i].v);
        PaintRect(Rect{h, v, int16_t(h + 1), int16_t(v + 1)});
    }
    // The list's points and its box are relative to the centre, so the box is shifted to match the
    // dots just painted.
    OffsetRect(dirty, center.h, center.v);
}

void Atom_Spray_Stamp(Point center, Rect &dirty) {
    PixMap *stamp = nullptr, *mask = nullptr;
    int16_t radius = 0;
    Spray_GetStamp(stamp, mask, radius);
    // The stamp lands up to twice the radius away.
    int16_t reach;
    // A radius of 5 gives a reach of 10, and 40 gives 80.
    Interpolate(radius, 5, 40, 10, 80, reach);
    Point jitter;
    RandomPoint(g.dv.spray_seed, 3, reach, jitter);
    const Point target{int16_t(center.h + jitter.h), int16_t(center.v + jitter.v)};
    // Must come before the drawing, which uses dirty as its destination.
    Calc_Stamp(*stamp, target, dirty);
    Draw_Stamp3(*stamp, *mask, dirty, nullptr);
}

void Atom_Bucket(a_atom_rec &p) {
    const Point pt = Atom_Points(p, 1)[0];
    // Emptied first, so both early returns report nothing painted.
    p.dirty = Rect{0, 0, 0, 0};
    if (!PtInRect(pt, g_doc.doc_bounds)) return;
    // The mask shares the document's bounds, so the clicked point needs no conversion.
    PixMap mask = New_PixMap(g_doc.doc_bounds, 1, nullptr);
    if (!mask.baseAddr) return;
    SeedFill(nullptr, mask, pt.h, pt.v, p.dirty);
    Draw_Mask(p.fill, mask, p.dirty);
    Dispose_PixMap(mask);
}

} // namespace morvel
