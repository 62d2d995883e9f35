#include "paint/KivoAtom.h"

#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/SysWin.h"
#include "paint/KivoDef.h"
#include "paint/KivoDraw.h"
#include "paint/KivoStam.h"
#include "paint/KivoUndo.h"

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

void Gen_Symmetry(bool, a_symmetry_kind, a_atom_proc, const a_atom_rec &) {
    Not_Built("symmetric copies");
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

} // namespace morvel
