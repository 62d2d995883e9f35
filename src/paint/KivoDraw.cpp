#include "paint/KivoDraw.h"

#include "graphics/Asm32.h"
#include "graphics/DrawUtilColor.h"
#include "graphics/Fast.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysDraw.h"
#include "graphics/SysRgn.h"
#include "graphics/SysWin.h"
#include "paint/KivoDef.h"
#include "paint/KivoFunc.h"

#include <algorithm>

namespace morvel {

namespace {

// Where a fold of the printed card falls; the same stipple as the symmetry guides.
constexpr Pattern FOLD_PATTERN{{0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}};
// A reduced view repaints whole blocks of this many cells, so a partial repaint samples the
// same cells as a full one.
constexpr int16_t REDUCED_GRID = 4;

int32_t Misc_Color(a_palx_cat cat) {
    return INDEX_COLOR_CODE + MiscColors[cat];
}

// Copies without colouring the pixels: black on white is the identity for 8-bit sources.
void Plain_Colors() {
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE);
}

bool Page_View() {
    return gs.fold_toggle && gs.tool_show;
}

// Runs draw with view vx's window as the target; the caller's target and the window's drawing
// state come back afterwards.
template <typename F> void With_View_Port(uint16_t vx, F &&draw) {
    With_Window_Port(gs.edit[vx].window, draw);
}

void Widen_To_Grid(Rect &r) {
    const Rect &doc = g_doc.doc_bounds;
    auto up = [](int16_t v, int16_t limit) {
        int16_t rem = int16_t(v % REDUCED_GRID);
        return rem == 0 ? v : std::min(int16_t(v + REDUCED_GRID - rem), limit);
    };
    r.left = int16_t(r.left - r.left % REDUCED_GRID);
    r.top = int16_t(r.top - r.top % REDUCED_GRID);
    r.right = up(r.right, doc.right);
    r.bottom = up(r.bottom, doc.bottom);
}

// A region of the rectangle; released with the object.
struct a_rect_rgn {
    RgnHandle rgn;
    explicit a_rect_rgn(const Rect &r) : rgn(NewRgn()) {
        if (rgn) RectRgn(rgn, r);
    }
    a_rect_rgn() : rgn(NewRgn()) {}
    ~a_rect_rgn() { DisposeRgn(rgn); }
    a_rect_rgn(const a_rect_rgn &) = delete;
    a_rect_rgn &operator=(const a_rect_rgn &) = delete;
};

// Fills the bounding box of rgn less the document's rectangle d with the pasteboard pattern, in
// four bands; while a playback hides the tools the picture stands on black instead.
void Draw_PasteBoard(RgnHandle rgn, const Rect &d) {
    if (!gs.tool_show) {
        ForeColor(BLACK_COLOR_CODE);
        PaintRgn(rgn);
        return;
    }
    BackColor(Misc_Color(PALX_PASTE_BACK));
    ForeColor(Misc_Color(PALX_PASTE_FORE));
    Rect b;
    Rgn_GetBounds(rgn, b);
    const Pattern &pat = gs.pasteboard_pat;
    int16_t mid_top = std::max(b.top, d.top), mid_bottom = std::min(b.bottom, d.bottom);
    FillRect(Rect{b.left, b.top, b.right, std::min(b.bottom, d.top)}, pat);
    FillRect(Rect{b.left, mid_top, std::min(b.right, d.left), mid_bottom}, pat);
    FillRect(Rect{std::max(b.left, d.right), mid_top, b.right, mid_bottom}, pat);
    FillRect(Rect{b.left, std::max(b.top, d.bottom), b.right, b.bottom}, pat);
}

// Paints what lies outside the document within src: the pasteboard, and with the page view on
// the white paper, its unprintable margins hatched and its frame.
void Outside_PaintRect2(uint16_t vx, const Rect &src) {
    Rect dirty_scr, doc_scr, paper_scr, printable_scr;
    CellToScreenRect(vx, src, dirty_scr);
    CellToScreenRect(vx, g_doc.doc_bounds, doc_scr);
    CellToScreenRect(vx, g_doc.doc_print.paper_bounds, paper_scr);
    CellToScreenRect(vx, g_doc.doc_print.print_bounds, printable_scr);
    a_rect_rgn dirty(dirty_scr), doc(doc_scr), paper(paper_scr), printable(printable_scr);
    a_rect_rgn part;
    if (!dirty.rgn || !doc.rgn || !paper.rgn || !printable.rgn || !part.rgn) return;
    PenNormal();
    DiffRgn(dirty.rgn, doc.rgn, part.rgn);
    if (!Page_View()) {
        if (!EmptyRgn(part.rgn)) Draw_PasteBoard(part.rgn, doc_scr);
        return;
    }
    DiffRgn(part.rgn, paper.rgn, part.rgn);
    if (!EmptyRgn(part.rgn)) Draw_PasteBoard(part.rgn, doc_scr);
    SectRgn(paper.rgn, dirty.rgn, paper.rgn); // from here on: the paper within the change
    DiffRgn(paper.rgn, doc.rgn, part.rgn);
    if (!EmptyRgn(part.rgn)) {
        BackColor(WHITE_COLOR_CODE);
        EraseRgn(part.rgn);
    }
    DiffRgn(paper.rgn, printable.rgn, part.rgn);
    if (!EmptyRgn(part.rgn)) {
        ForeColor(Misc_Color(PALX_OVERLAY));
        PaintRgn_Hashed(part.rgn);
    }
    ForeColor(Misc_Color(PALX_FRAME));
    FrameRect(paper_scr);
}

// The frame just outside the picture that marks the print border: as wide as the border on
// screen, or a dotted line when the border is 0.
void Draw_Border(uint16_t vx) {
    int16_t border = g_doc.doc_print.print_options.border;
    int16_t pen = 1;
    PenNormal();
    if (border > 0) {
        Rect b;
        CellToScreenRect(vx, Rect{0, 0, border, border}, b);
        pen = std::max<int16_t>(1, Rect_Width(b));
    } else {
        PenPat(gs.marq_pattern);
    }
    PenSize(pen, pen);
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE); // the gaps of a dotted frame
    Rect frame;
    CellToScreenRect(vx, g_doc.doc_bounds, frame);
    InsetRect(frame, int16_t(-pen), int16_t(-pen));
    FrameRect(frame);
    PenPat(qd.black);
}

void Line_Cells(uint16_t vx, Point from, Point to) {
    Point a, b;
    CellToScreen(vx, from, a);
    CellToScreen(vx, to, b);
    MoveTo(a.h, a.v);
    LineTo(b.h, b.v);
}

// The lines through the middle of the paper where a card printed on the sheet is folded.
void Draw_Fold(uint16_t vx) {
    const Rect &paper = g_doc.doc_print.paper_bounds;
    int16_t mid_h = int16_t((paper.left + paper.right) / 2);
    int16_t mid_v = int16_t((paper.top + paper.bottom) / 2);
    ForeColor(Misc_Color(PALX_FRAME));
    BackColor(WHITE_COLOR_CODE);
    PenNormal();
    PenPat(FOLD_PATTERN);
    Line_Cells(vx, Point{mid_h, paper.top}, Point{mid_h, paper.bottom});
    Line_Cells(vx, Point{paper.left, mid_v}, Point{paper.right, mid_v});
    PenPat(qd.black);
}

// The overlays' clip goes to r (screen) while draw runs; the target's own clip comes back as it
// was, since a copy through SetClip would leave a rectangle where there was none.
template <typename F> void Clipped_To(const Rect &r, F &&draw) {
    RgnHandle outer = theHDC->clip;
    theHDC->clip = nullptr;
    ClipRect(r);
    draw();
    DisposeRgn(theHDC->clip);
    theHDC->clip = outer;
}

// The overlays over r (cells) of view vx, on the current target.
void Pass2_PaintRgn2(uint16_t vx, const Rect &r) {
    if (Page_View()) {
        Rect scr;
        CellToScreenRect(vx, r, scr);
        Clipped_To(scr, [&] {
            Draw_Border(vx);
            Draw_Fold(vx);
            Draw_Caption(vx);
        });
    }
    if (g.sv.toggle_vals[SYMMETRY_TOGGLE] && gs.tool_show) Draw_SymmetryLines(vx);
}

void Edit_PaintAll(uint16_t vx) {
    Rect port, cells;
    GetPortBounds(port);
    ScreenToCellRect(vx, port, cells);
    Doc_PaintRect2(vx, cells);
    Pass2_InvalRect(cells);
}

} // namespace

void Draw_SymmetryLines(uint16_t vx) {
    Rect doc;
    CellToScreenRect(vx, g_doc.doc_bounds, doc);
    Clipped_To(doc, [&] {
        ForeColor(Misc_Color(PALX_FRAME));
        BackColor(WHITE_COLOR_CODE);
        PenNormal();
        PenPat(FOLD_PATTERN);
        const Point center = g.sv.symmetry_center;
        const int16_t radius =
            std::max(Rect_Width(g_doc.doc_bounds), Rect_Height(g_doc.doc_bounds));
        const int16_t nspokes = std::max<int16_t>(g.sv.slider_vals[SYMMETRY_COUNT_SLIDER], 2);
        // The first spoke points straight up; the others divide the turn evenly.
        for (int16_t spoke = 1; spoke <= nspokes; ++spoke) {
            auto angle = int16_t(int32_t(spoke - 1) * -360 / nspokes - 90);
            Point end{int16_t(center.h + Asm32_Fraction(radius, IntCos(angle), 16384)),
                      int16_t(center.v + Asm32_Fraction(radius, IntSin(angle), 16384))};
            Line_Cells(vx, center, end);
        }
        PenPat(qd.black);
    });
}

void Doc_PaintRect(const Rect &src) {
    for (uint16_t vx = 1; vx <= g.dv.edit_n; ++vx)
        With_View_Port(vx, [&] { Doc_PaintRect2(vx, src); });
    Pass2_InvalRect(src);
}

void Doc_PaintRect2(uint16_t vx, const Rect &src) {
    if (gs.controller == STEALTH) {
        Rect scr;
        CellToScreenRect(vx, src, scr);
        InvalRect(scr);
        return;
    }
    Rect inner;
    if (SectRect(src, g_doc.doc_bounds, inner) && !EmptyRect(inner)) {
        const a_ratio &z = g.dv.edit[vx].zoom_factor;
        if (z.num < z.den) Widen_To_Grid(inner);
        Rect dest;
        CellToScreenRect(vx, inner, dest);
        Plain_Colors();
        Port_To_Port(g.sp.doc_world, nullptr, inner, dest, 0, nullptr);
    }
    Outside_PaintRect2(vx, src);
}

void Doc_PaintMask2(uint16_t vx, const PixMap &mask, const Rect &subset) {
    Rect r;
    if (!SectRect(subset, mask.bounds, r) || EmptyRect(r)) return;
    Rect dest;
    CellToScreenRect(vx, r, dest);
    if (gs.controller == STEALTH) {
        InvalRect(dest);
        return;
    }
    Plain_Colors();
    Port_To_PortM(g.sp.doc_world, mask, nullptr, r, r, dest, nullptr);
    Outside_PaintRect2(vx, r);
}

void Pass2_InvalRect(const Rect &src) {
    if (EmptyRect(src)) return;
    if (EmptyRect(t.pass2_dirty))
        t.pass2_dirty = src;
    else
        UnionRect(t.pass2_dirty, src, t.pass2_dirty);
}

void Pass2_InvalRgn(RgnHandle rgn) {
    Rect box;
    Rgn_GetBounds(rgn, box);
    Pass2_InvalRect(box);
}

void Pass2_Update() {
    for (uint16_t vx = 1; vx <= g.dv.edit_n; ++vx)
        With_View_Port(vx, [&] { Pass2_PaintRgn2(vx, t.pass2_dirty); });
    t.pass2_dirty = Rect{0, 0, 0, 0};
}

void Edit1_PaintAll(const Rect *) {
    Edit_PaintAll(1);
}

void Edit2_PaintAll(const Rect *) {
    Edit_PaintAll(2);
}

void Edit_InvalAll() {
    for (uint16_t vx = 1; vx <= g.dv.edit_n; ++vx) Edit_InvalAll2(vx);
}

void Edit_InvalAll2(uint16_t vx) {
    Invalidate_Window(gs.edit[vx].window);
}

void Doc_Update() {
    for (uint16_t vx = 1; vx <= g.dv.edit_n; ++vx) Immediate_Window_Update(gs.edit[vx].window);
}

void Separator_Paint(const Rect *sbounds) {
    const Rect &s = *sbounds;
    PenNormal();
    SetForeColor(115, 115, 115);
    SetBackColor(215, 219, 239);
    FillRect(s, gs.separator_pat);
    ForeColor(BLACK_COLOR_CODE);
    MoveTo(s.left, s.top);
    LineTo(s.right, s.top);
    MoveTo(s.left, s.bottom);
    LineTo(s.right, s.bottom);
}

} // namespace morvel
