// Dragged shapes and border placement: the shape is redrawn from the undo copy as the pointer
// moves and left on the document on release.
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "history/KivoHist.h"
#include "paint/KivoBord.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoDraw.h"
#include "paint/KivoFunc.h"
#include "paint/KivoGrad.h"
#include "paint/KivoMarq.h"
#include "paint/KivoStat.h"
#include "paint/KivoTrac.h"
#include "paint/KivoUndo.h"
#include "sound/SysSound.h"

#include <cstdlib>

namespace morvel {

namespace {

constexpr int16_t NEVER = -32000;      // no corner yet: the first position always draws
constexpr int16_t SOUND_POLYGON = 170; // the ghost has traced a polygon

bool Shift_Held() {
    return Pointer().Shifts() & Shift_Bit(SHIFT_KEY);
}

Point Cell_Of(Point global, uint16_t vx) {
    Point cell;
    GlobalToCell(global, cell, vx);
    return cell;
}

// The rectangle r cut to the document; empty when nothing of it is inside.
Rect In_Doc(const Rect &r) {
    Rect cut;
    if (!SectRect(r, g_doc.doc_bounds, cut) || EmptyRect(cut)) return Rect{0, 0, 0, 0};
    return cut;
}

// Runs the tool's atom on the document with the stencil mask.
void Atom_On_Doc(a_tool toolx, a_atom_rec &p) {
    a_atom_proc atom = gs.tool_desc[toolx].atom_proc;
    if (!atom) Internal_Error();
    atom(p);
    if (g.sv.toggle_vals[STENCIL_TOGGLE]) Undo_PaintMask(g.sp.stencil_bitmap->pix, p.dirty);
}

// The last rubber band taken off and the shape drawn once more with fill, then repainted.
void Redraw_Final(a_tool toolx, a_atom_rec &p, a_fill_kind fill, const Rect &band) {
    Push_GWorld(g.sp.doc_world);
    Undo_PaintRect(In_Doc(band));
    p.fill = fill;
    Atom_On_Doc(toolx, p);
    Pop_GWorld();
    Rect both;
    UnionRect2(band, p.dirty, both);
    Doc_PaintRect(In_Doc(both));
}

// Grows a per-axis extent from the centre: the press cell is the middle of the shape.
void From_Centre(int16_t base, int16_t d, int16_t a, int16_t &net1, int16_t &net2) {
    if (d <= 0) {
        net1 = int16_t(base - a);
        net2 = int16_t(base + a + 1);
    } else {
        net1 = int16_t(base - (a - 1));
        net2 = int16_t(base + a);
    }
}

// A dragged shape's state between positions.
// The record of a finished shape: the drawing tool's, or the selection's by its kind and how
// it is taken.
void Record_Shape(a_tool toolx, bool selecting, Point c1, Point c2) {
    if (!selecting) {
        if (Is_Gradient_Anchored())
            History_Put(OP_IMPRINT4G, {Hist_Char(toolx), Hist_Point(c1), Hist_Point(c2),
                                       Hist_Point(t.grad_center), Hist_Int(t.grad_radius)});
        else
            History_Put(OP_IMPRINT4, {Hist_Char(toolx), Hist_Point(c1), Hist_Point(c2)});
        return;
    }
    bool copy = g.sv.grid_vals[MARQ_CUT_GRID] == COPY_SELECTION;
    a_history_op op;
    switch (g.sv.grid_vals[MARQ_KIND_GRID]) {
    case RECT_SELECTION:
        op = copy ? OP_COPY_RECT : OP_CUT_RECT;
        break;
    case OVAL_SELECTION:
        op = copy ? OP_COPY_OVAL : OP_CUT_OVAL;
        break;
    default:
        Internal_Error();
    }
    History_Put(op, {Hist_Point(c1), Hist_Point(c2)});
}

struct a_drag {
    a_tool toolx;
    a_atom_rec p;
    Point c1{NEVER, NEVER}, c2{NEVER, NEVER};
    bool constrain = false;
    Rect old_dirty{0, 0, 0, 0};
    bool empty = true;
    Point last{0, 0}; // the pointer's last cell

    // Constrains and redraws when the corners or the constraint changed.
    void Follow(bool shift, Point base, Point corner) {
        Point n1, n2;
        Rect new_dirty;
        Apply_Constraints(false, shift, toolx, base, corner, n1, n2, new_dirty);
        last = corner;
        if (n1 == c1 && n2 == c2 && shift == constrain) {
            // A selection's outline at rest is drawn again as its stripes march.
            if (!empty && p.fill == SIZING_MARQUEE && Marq_March())
                Imprint_Temporary(shift, toolx, n1, n2, p, old_dirty, new_dirty);
            return;
        }
        Imprint_Temporary(shift, toolx, n1, n2, p, old_dirty, new_dirty);
        if (Sound_Tool_Done()) Sound_Tool_NextNote();
        empty = false;
        c1 = n1;
        c2 = n2;
        constrain = shift;
    }
    // Draws once: a press without movement, or a border's final size.
    void Draw_Once(bool centbord, Point base, Point corner) {
        Point n1, n2;
        Rect new_dirty;
        Apply_Constraints(centbord, constrain, toolx, base, corner, n1, n2, new_dirty);
        Imprint_Temporary(constrain, toolx, n1, n2, p, old_dirty, new_dirty);
        c1 = n1;
        c2 = n2;
    }
};

} // namespace

bool Human_StillDown() {
    bool button = false;
    Pointer().Mouse(button);
    return button;
}

bool Human_GetGMouse(a_mousestroke &stroke) {
    bool button = false;
    Point where = Pointer().Mouse(button);
    if (!button) return false;
    stroke = a_mousestroke{};
    stroke.gmouse = where;
    stroke.shiftkey = Shift_Held();
    return true;
}

void Track_4(a_tool toolx, uint16_t vx, Point ganchor) {
    Track_4p(toolx, vx, ganchor, Human_StillDown, Human_GetGMouse);
}

void Track_4p(a_tool toolx, uint16_t vx, Point ganchor, a_stilldown_proc stilldown_proc,
              a_getstroke_proc getstroke_proc) {
    t.too_complex = false;
    Sound_Tool_Init(toolx);
    a_drag drag{toolx, {}};
    a_atom_rec &p = drag.p;
    New_PaintParm(p, 4);
    a_fill_kind kind = g.dv.fill_kind;
    // Fills that take long or hide the shape show its outline while it is dragged.
    p.flag = kind == STAMP_FILL || kind == CANVAS_FILL;
    bool selecting = g.sv.grid_vals[TOOL_GRID] == SELECT_TOOL;
    if (selecting) {
        p.fill = SIZING_MARQUEE;
        SetEmptyRgn(t.marq_rgn);
    }
    if (p.fill == GRADIENT_FILL) p.fill = COLOR_FILL;
    drag.constrain = Shift_Held();
    t.status_sizing = true;
    t.status_sizing_vx = vx;
    History_CopyToUndo();

    Point anchor = Cell_Of(ganchor, vx);
    a_mousestroke stroke;
    if (stilldown_proc())
        while (getstroke_proc(stroke))
            drag.Follow(stroke.shiftkey, anchor, Cell_Of(stroke.gmouse, vx));
    t.status_sizing = false;
    if (drag.empty)
        drag.Draw_Once(true, anchor, anchor);
    else if (kind == BORDER_FILL)
        drag.Draw_Once(true, anchor, drag.last);

    p.flag = false;
    if (selecting)
        Redraw_Final(toolx, p, DEFINING_MARQUEE, drag.old_dirty);
    else if (kind == GRADIENT_FILL || kind == STAMP_FILL || kind == CANVAS_FILL) {
        a_watch_cursor watch;
        Redraw_Final(toolx, p, kind, drag.old_dirty);
    }
    if (gs.controller == HUMAN) Record_Shape(toolx, selecting, drag.c1, drag.c2);
    Imprint(false, toolx, p);
    Sound_Tool_Stop();
    Dispose_PaintParm(p);
}

void Track_Border(Point ganchor) {
    Sound_Tool_Init(BORDER_TOOL);
    a_drag drag{BORDER_TOOL, {}};
    New_PaintParm(drag.p, 4);
    drag.p.fill = BORDER_FILL;
    Cursor_Arrow();
    History_CopyToUndo();
    t.status_sizing = true;
    Point anchor = Cell_Of(ganchor, 0);
    // The border follows the pointer until the button goes down again after it was let go.
    bool released = false;
    for (;;) {
        bool button = false;
        Point where = Pointer().Mouse(button);
        if (!button)
            released = true;
        else if (released)
            break;
        drag.Follow(Shift_Held(), anchor, Cell_Of(where, 0));
    }
    // The press that puts the border down is taken here, not passed on to start another.
    Pointer().Discard_Clicks();
    t.status_sizing = false;
    if (drag.empty) drag.Draw_Once(true, anchor, anchor);
    if (gs.controller == HUMAN)
        History_Put(OP_IMPRINT4,
                    {Hist_Char(g.dv.tool_net), Hist_Point(drag.c1), Hist_Point(drag.c2)});
    Sound_Tool_Stop();
    Dispose_PaintParm(drag.p);
}

namespace {
// One axis of a border's rectangle from net1 to net2 becomes the size the pieces fill, still
// from net1; a border larger than asked is centred on the base when centbord.
void Border_Snap_Axis(bool centbord, int16_t base, int16_t used, int16_t &net1, int16_t &net2) {
    int16_t size = int16_t(std::abs(net2 - net1));
    if (used == size) return;
    if (centbord && used > size) {
        net1 = int16_t(base - used / 2);
        net2 = int16_t(net1 + used);
        return;
    }
    net2 = int16_t(net2 < net1 ? net1 - used : net1 + used);
}

// Borders take sizes of whole pieces.
void Border_Snap(bool centbord, Point base, Point &net1, Point &net2) {
    Point used;
    Border_CalcSize(Point{int16_t(std::abs(net2.h - net1.h)), int16_t(std::abs(net2.v - net1.v))},
                    used);
    Border_Snap_Axis(centbord, base.h, used.h, net1.h, net2.h);
    Border_Snap_Axis(centbord, base.v, used.v, net1.v, net2.v);
}
} // namespace

void Apply_Constraints(bool centbord, bool constrain, a_tool toolx, Point base, Point corner,
                       Point &net1, Point &net2, Rect &dirty) {
    if (toolx == LINE_TOOL) {
        net1 = base;
        net2 = corner;
        if (constrain) Apply_Line_Constraint(net1, net2);
        SetRectFix(dirty, net1.h, net1.v, net2.h, net2.v);
        InsetRect(dirty, int16_t(-g.dv.line_thickness), int16_t(-g.dv.line_thickness));
    } else {
        if (corner.h == base.h) ++corner.h;
        if (corner.v == base.v) ++corner.v;
        Point d{int16_t(corner.h - base.h), int16_t(corner.v - base.v)};
        Point a{int16_t(std::abs(d.h)), int16_t(std::abs(d.v))};
        if (constrain) a.h = a.v = int16_t((a.h + a.v) / 2);
        if (gs.tool_desc[toolx].from_corner) {
            net1 = base;
            net2 = Point{int16_t(base.h + a.h * Sign(d.h)), int16_t(base.v + a.v * Sign(d.v))};
        } else {
            From_Centre(base.h, d.h, a.h, net1.h, net2.h);
            From_Centre(base.v, d.v, a.v, net1.v, net2.v);
        }
        if (g.dv.fill_kind == BORDER_FILL) Border_Snap(centbord, base, net1, net2);
        SetRectFix(dirty, net1.h, net1.v, net2.h, net2.v);
    }
    // One screen pixel of a reduced view covers several cells.
    int16_t grow = g.sv.zoom_ix == 0 ? 4 : g.sv.zoom_ix == 1 ? 2 : 0;
    InsetRect(dirty, int16_t(-grow), int16_t(-grow));
}

void Imprint_Temporary(bool, a_tool toolx, Point corner1, Point corner2, a_atom_rec &p,
                       Rect &old_dirty, const Rect &new_dirty) {
    Push_GWorld(g.sp.doc_world);
    Undo_PaintRect(In_Doc(old_dirty));
    Set_4_Points(p.list, corner1, corner2);
    Atom_On_Doc(toolx, p);
    Pop_GWorld();
    Rect both;
    UnionRect2(old_dirty, new_dirty, both);
    Doc_PaintRect(In_Doc(both));
    t.status_size =
        Point{int16_t(std::abs(corner2.h - corner1.h)), int16_t(std::abs(corner2.v - corner1.v))};
    // TODO: refresh the status line, once it exists.
    old_dirty = new_dirty;
}

void Set_4_Points(a_pointlist_rec *list, Point corner1, Point corner2) {
    if (!list || list->npoints != 4) Internal_Error();
    list->points[0] = corner1;
    list->points[1] = Point{corner2.h, corner1.v};
    list->points[2] = corner2;
    list->points[3] = Point{corner1.h, corner2.v};
}

void Imprint_4p(a_tool toolx, a_fill_kind fill, Point corner1, Point corner2) {
    a_atom_rec p;
    New_PaintParm(p, 4);
    p.fill = fill;
    Set_4_Points(p.list, corner1, corner2);
    History_CopyToUndo();
    Imprint(true, toolx, p);
    Dispose_PaintParm(p);
}

void Imprint_ListP(a_tool toolx, a_fill_kind fill, a_pointlist_rec *plist) {
    if (gs.controller == GHOST) {
        Ghost_TracePointlist(plist);
        Sound_Effect(SOUND_POLYGON);
    }
    a_atom_rec p;
    New_PaintParm(p, 0);
    p.fill = fill;
    p.list = plist;
    History_CopyToUndo();
    Imprint(true, toolx, p);
}

void Imprint_1p(a_tool toolx, a_fill_kind fill, Point point1) {
    if (gs.controller == GHOST) {
        Ghost_CursorToDoc(point1);
        Sound_Tool_Init(toolx);
    }
    a_atom_rec p;
    New_PaintParm(p, 1);
    p.fill = fill;
    p.list->points[0] = point1;
    History_CopyToUndo();
    Imprint(true, toolx, p);
    Dispose_PaintParm(p);
}

} // namespace morvel
