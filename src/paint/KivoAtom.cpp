#include "paint/KivoAtom.h"

#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/SysWin.h"
#include "paint/KivoDef.h"
#include "paint/KivoDraw.h"
#include "paint/KivoFunc.h"
#include "paint/KivoStam.h"
#include "paint/KivoSten.h"
#include "paint/KivoUndo.h"
#include "paint/SysTrack.h"
#include "panels/KivoBar.h"

#include <cstdio>

namespace morvel {

void Not_Built(const char *piece) {
    std::fprintf(stderr, "not built yet: %s\n", piece);
    Internal_Error();
}

void New_PaintParm(a_atom_rec &parm, uint16_t npoints) {
    parm.list = nullptr;
    parm.fill = g.dv.fill_kind;
    parm.flag = false;
    parm.dirty = Rect{0, 0, 0, 0};
    if (npoints > 0) New_Pointlist(npoints, parm.list);
}

void Dispose_PaintParm(a_atom_rec &parm) {
    Dispose_Pointlist(parm.list);
}

const Point *Atom_Points(const a_atom_rec &p, uint16_t npoints) {
    if (!p.list || p.list->npoints != npoints) Internal_Error();
    return p.list->points;
}

void Imprint(bool drawfirst, a_tool toolx, a_atom_rec base) {
    if (toolx >= NTOOLS) Internal_Error();
    a_atom_proc atom = gs.tool_desc[toolx].atom_proc;
    // Borders and selections are never repeated.
    bool repeat = base.fill != BORDER_FILL && base.fill != DEFINING_MARQUEE;
    if (g.sv.toggle_vals[SYMMETRY_TOGGLE] && repeat)
        Gen_Symmetry(drawfirst, CYCLIC_SYMMETRY, atom, base);
    else if (drawfirst)
        Doc_Atom(atom, base);
}

void Doc_Atom(a_atom_proc atomproc, a_atom_rec &p) {
    if (!atomproc) Internal_Error();
    Push_GWorld(g.sp.doc_world);
    atomproc(p);
    if (g.sv.toggle_vals[STENCIL_TOGGLE]) Undo_PaintMask(g.sp.stencil_bitmap->pix, p.dirty);
    Pop_GWorld();
    if (EmptyRect(p.dirty)) return;
    // Wide pens reach beyond the rectangle an atom reports.
    int16_t grow = Max(g.dv.line_thickness, 1);
    Rect shown = p.dirty;
    InsetRect(shown, int16_t(-grow), int16_t(-grow));
    Doc_PaintRect(shown);
}

namespace {

// Runs the atom on a record of the given points.
void Do_Atom(std::initializer_list<Point> points, a_atom_proc atomproc) {
    if (!atomproc) Internal_Error();
    a_atom_rec parm;
    New_PaintParm(parm, uint16_t(points.size()));
    uint16_t i = 0;
    for (Point pt : points) parm.list->points[i++] = pt;
    atomproc(parm);
    Dispose_PaintParm(parm);
}

} // namespace

void Do_Atom_1(Point p1, a_atom_proc atomproc) {
    Do_Atom({p1}, atomproc);
}

void Do_Atom_2(Point p1, Point p2, a_atom_proc atomproc) {
    Do_Atom({p1, p2}, atomproc);
}

void Do_Atom_4(const Rect &r, a_atom_proc atomproc) {
    Do_Atom({r.topLeft(), Point{r.right, r.top}, r.botRight(), Point{r.left, r.bottom}}, atomproc);
}

void Gen_Symmetry(bool drawfirst, a_symmetry_kind kind, a_atom_proc atomproc,
                  const a_atom_rec &source) {
    const int16_t ncycle = g.sv.slider_vals[SYMMETRY_COUNT_SLIDER];
    const uint16_t npoints = source.list->npoints;
    a_atom_rec dest = source;
    dest.list = nullptr;
    New_Pointlist(npoints, dest.list);
    for (int16_t cyclex = drawfirst ? 0 : 1; cyclex < ncycle; ++cyclex) {
        Calc_Symmetry_Init(kind, cyclex, ncycle);
        // Copy 0 is the imprint itself: the rounding of a turn by 0 would move points left of
        // or above the centre by a cell, and a shape drawn by its tracker and then replayed here
        // must land on the same cells.
        for (uint16_t i = 0; i < npoints; ++i)
            if (cyclex == 0)
                dest.list->points[i] = source.list->points[i];
            else
                Calc_Symmetry_Map(source.list->points[i], dest.list->points[i]);
        Doc_Atom(atomproc, dest);
        Calc_Symmetry_Stop();
    }
    Dispose_Pointlist(dest.list);
}

void Atom_Error(a_atom_rec &) {
    Internal_Error();
}

void Atom_Stamp(a_atom_rec &p) {
    const Point *pt = Atom_Points(p, 1);
    PixMap *stamp = nullptr, *mask = nullptr;
    Get_Fill_Stamp(stamp, mask);
    Calc_Stamp(*stamp, pt[0], p.dirty);
    Atom_Stamp2(*stamp, *mask, p.dirty);
}

void Atom_Stamp2(const PixMap &stamp, const PixMap &mask, const Rect &bounds) {
    Draw_Stamp3(stamp, mask, bounds, nullptr);
}

namespace {

// The atoms that only read the picture change nothing; whether their point lies on the picture,
// and the colour there.
bool Colour_At_Point(a_atom_rec &p, Point &pt, uint8_t &colour) {
    p.dirty = Rect{0, 0, 0, 0};
    pt = Atom_Points(p, 1)[0];
    if (!PtInRect(pt, g_doc.doc_bounds)) return false;
    Get_GWorld_Pixel(g.sp.doc_world, pt.h, pt.v, colour);
    return true;
}

} // namespace

void Atom_Eyedropper(a_atom_rec &p) {
    Point pt;
    uint8_t colour = 0;
    if (!Colour_At_Point(p, pt, colour)) return;
    // The ghost's pick is quiet: its own glide already showed where it picked.
    const a_controller was = gs.controller;
    if (was == GHOST) gs.controller = STEALTH;
    Bar_JumpToID(false, PALETTE_BAR, colour);
    gs.controller = was;
    t.eyedropper_hit = true;
}

void Atom_Stencil(a_atom_rec &p) {
    Point pt;
    uint8_t colour = 0;
    if (!Colour_At_Point(p, pt, colour)) return;
    const a_shift_set keys = Pointer().Shifts();
    bool val = (keys & Shift_Bit(SHIFT_KEY))    ? true
               : (keys & Shift_Bit(OPTION_KEY)) ? false
                                                : t.stencil_add;
    Stencil_Set_Element(true, &pt, colour, val);
}

} // namespace morvel
