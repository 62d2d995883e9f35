/*
 * Works out the memory budgets, converts between document cells and view pixels, and turns points
 * for symmetric copies. Calc_Max_Doc must run before Calc_Max_Custom, which starts from the
 * gs.total_avail it sets. The conversions pass through Map_Point, which takes the zoom factor and
 * origin from g.dv.edit, so their results hold until either changes. For a symmetric copy,
 * Calc_Symmetry_Init stores the turn in g_symmap, Calc_Symmetry_Map applies it to points, and
 * Calc_Symmetry_Stop puts the gradient settings back.
 */
#include "paint/KivoFunc.h"

#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysRgn.h"
#include "graphics/SysWin.h"
#include "paint/KivoDef.h"
#include "paint/KivoText.h"
#include "resources/SysPixt.h"

#include <cstdlib>

namespace morvel {

namespace {

// The pen mode of drawing below full opacity.
constexpr int16_t BLEND_PEN_MODE = 8;

// a - b, stopping at 0.
uint32_t Less(uint32_t a, uint32_t b) {
    // The operands are unsigned: 500 less 800 would otherwise wrap to a huge budget.
    return a > b ? a - b : 0;
}

// The next size down of a text that does not fit.
int16_t Smaller_Size(int16_t size) {
    switch (size) {
    case 24:
        return 18;
    case 18:
        return 14;
    case 14:
        return 12;
    case 12:
        return 11;
    case 11:
        return 10;
    default:
        // Sizes outside the list drop by 4 until they meet it or the caller stops: 30 goes 26, 22,
        // 18 and on down the list, while 13 goes straight to 9.
        return int16_t(size - 4);
    }
}

uint32_t Screen_Area() {
    return uint32_t(RectArea(g_screen.bounds));
}

} // namespace

bool Is_Doc_Changed() {
    return g_doc.doc_open && gs.pref.user_level >= KIDS_LEVEL && g.sv.doc_changed;
}

void Trim_To_Area(Rect &r, int32_t limit) {
    int64_t w = Rect_Width(r), h = Rect_Height(r);
    // A rectangle that fits is left as it is; an empty one is too, which also keeps zero out of
    // the divisions below.
    if (w * h <= limit || w <= 0 || h <= 0) return;
    // limit x w and limit x h pass 32 bits for any picture large enough to be trimmed.
    auto w2 = int16_t(LongSqrt(int32_t(int64_t(limit) * w / h)));
    // With limit 300000, a 1000 x 1200 rectangle becomes 500 x 600: the roots of 250000 and
    // 360000. The left edge then moves in by 250 and the top by 300, which keeps the centre.
    auto h2 = int16_t(LongSqrt(int32_t(int64_t(limit) * h / w)));
    r.left = int16_t(r.left + (w - w2) / 2);
    r.top = int16_t(r.top + (h - h2) / 2);
    r.right = int16_t(r.left + w2);
    r.bottom = int16_t(r.top + h2);
}

void Trim_Doc_Bounds(bool, Rect &bounds) {
    Trim_To_Area(bounds, int32_t(gs.doc_limit));
}

void Calc_Max_Doc() {
    gs.total_avail = TOTAL_MEMORY;
    // On a 640 x 480 screen this is (10000000 - 1200000 - 307200) x 10 / 22 = 3860363 pixels. The
    // factor 2.2 matches what Calc_Max_Custom charges for a document without a canvas.
    gs.doc_limit = Less(Less(gs.total_avail, 1200000), Screen_Area()) * 10 / 22;
    if (gs.doc_limit < 270000) gs.doc_limit = 270000;
    Calc_Max();
}

void Calc_Max_Custom() {
    uint32_t area = uint32_t(RectArea(g_doc.doc_bounds));
    uint32_t doc = g_doc.doc_canvas ? area * 32 / 10 : area * 22 / 10;
    // On a 640 x 480 screen, a document of 2000000 pixels with a canvas costs 6400000, which
    // leaves 2352800 and a limit of 784266. The result is then held between 100000 and 1440000, so
    // a large document still leaves room for a small stamp.
    uint32_t limit = Less(Less(Less(Less(gs.total_avail, 800000), 140000), Screen_Area()), doc) / 3;
    gs.custom_limit = limit < 100000 ? 100000 : limit > 1440000 ? 1440000 : limit;
}

namespace {

const a_edit_rec &Edit_View(uint16_t vx) {
    // Views are numbered from 1, so slot 0 of g.dv.edit is refused as well as anything above 2.
    if (vx < 1 || vx > 2) Internal_Error();
    return g.dv.edit[vx];
}

int16_t Screen_To_Cell1(int16_t screen, int16_t o, const a_ratio &z) {
    // At 2/1 with origin 10, pixel 5 lies in cell 7. Cell_To_Screen1 sends cell 7 to pixel 4, the
    // first of the two pixels it covers.
    return int16_t((int32_t(screen) + o) * z.den / z.num);
}

int16_t Cell_To_Screen1(int16_t cell, int16_t o, const a_ratio &z) {
    return int16_t(int32_t(cell) * z.num / z.den - o);
}

using a_axis_map = int16_t (*)(int16_t value, int16_t o, const a_ratio &z);

Point Map_Point(uint16_t vx, Point p, a_axis_map map) {
    const a_edit_rec &e = Edit_View(vx);
    return Point{map(p.h, e.origin.h, e.zoom_factor), map(p.v, e.origin.v, e.zoom_factor)};
}

Rect Map_Corners(uint16_t vx, const Rect &r, a_axis_map map) {
    // The bottom right corner is mapped as a plain point, so an exclusive edge in cells becomes an
    // exclusive edge in pixels: 0 to 10 at 2/1 with origin 0 gives 0 to 20.
    Point a = Map_Point(vx, r.topLeft(), map), b = Map_Point(vx, r.botRight(), map);
    return Rect{a.h, a.v, b.h, b.v};
}

} // namespace

void GlobalToCell(Point global, Point &cell, uint16_t vx) {
    if (vx == 0) vx = CalcView(global);
    const Rect &interior = gs.edit[vx].ginterior;
    // Taking off the interior's corner turns the screen point into the view's own coordinates,
    // which ScreenToCell expects.
    ScreenToCell(vx, Point{int16_t(global.h - interior.left), int16_t(global.v - interior.top)},
                 cell);
}

uint16_t CalcView(Point global) {
    return g.dv.edit_n < 2 || !PtInRect(global, gs.edit[2].ginterior) ? 1 : 2;
}

void ScreenToCell(uint16_t vx, Point screen, Point &cell) {
    cell = Map_Point(vx, screen, Screen_To_Cell1);
}

void ScreenToCellRect(uint16_t vx, const Rect &screenrect, Rect &cellrect) {
    cellrect = Map_Corners(vx, screenrect, Screen_To_Cell1);
    // At 2/1 with origin 0, pixels 1 to 5 map to cells 0 to 2, yet pixel 4 shows cell 2, which
    // that exclusive edge leaves out. Growing to -1 to 3 takes it in.
    InsetRect(cellrect, -1, -1);
}

void CellToScreen(uint16_t vx, Point cell, Point &screen) {
    screen = Map_Point(vx, cell, Cell_To_Screen1);
}

void CellToScreenRect(uint16_t vx, const Rect &cellrect, Rect &screenrect) {
    screenrect = Map_Corners(vx, cellrect, Cell_To_Screen1);
}

void CellToScreenRgn(uint16_t vx, RgnHandle cellrgn, RgnHandle screenrgn) {
    const a_edit_rec &e = Edit_View(vx);
    Rgn_Scale(e.zoom_factor, cellrgn, screenrgn);
    // The origin is in zoomed pixels, so the shift has to follow the scaling.
    OffsetRgn(screenrgn, int16_t(-e.origin.h), int16_t(-e.origin.v));
}

void CellToScreenZ(Point cell, Point &screen) {
    const a_ratio &z = g.dv.edit[1].zoom_factor;
    // Must pick the same view as Echo_Window in KivoGrad.cpp, since the gradient echoed in that
    // window is placed by this mapping.
    CellToScreen(z.num == z.den ? 1 : 2, cell, screen);
}

void Set_Pen_Opacity() {
    ForeColor(INDEX_COLOR_CODE + g.dv.fill_color);
    PenPat(qd.black);
    int16_t opacity = g.sv.slider_vals[OPACITY_SLIDER];
    // Shapes drawn in the blend mode paint as copies; the blend value serves the stamp copies.
    PenMode(opacity >= SLIDER_RANGES[OPACITY_SLIDER].maxval ? 0 : BLEND_PEN_MODE);
    Set_Blend_Value(opacity);
}

void Apply_Line_Constraint(Point corner1, Point &corner2) {
    int16_t dh = int16_t(corner2.h - corner1.h), dv = int16_t(corner2.v - corner1.v);
    // Diagonals move by the mean of the two distances: from (0, 0), a north-east end at (10, 6)
    // becomes (8, 8).
    auto d = int16_t((std::abs(dh) + std::abs(dv)) / 2);
    auto at = [&](int sh, int sv) {
        return Point{int16_t(corner1.h + sh * d), int16_t(corner1.v + sv * d)};
    };
    // Octants take increasing v as north.
    switch (CalcOctant(corner1, corner2)) {
    case OCTANT_E:
    case OCTANT_W:
        corner2.v = corner1.v;
        break;
    case OCTANT_N:
    case OCTANT_S:
        corner2.h = corner1.h;
        break;
    case OCTANT_NE:
        corner2 = at(1, 1);
        break;
    case OCTANT_NW:
        corner2 = at(-1, 1);
        break;
    case OCTANT_SW:
        corner2 = at(-1, -1);
        break;
    case OCTANT_SE:
        corner2 = at(1, -1);
        break;
    }
}

void Draw_String_Fit(const Rect &box, std::string_view text, const a_fontspec &font, bool center) {
    // The program's own faces are the host's default family.
    int16_t size = font.fontSize;
    Select_Host_Font("", size, font.fontStyle);
    while (size > 10 && StringWidth(text) > Rect_Width(box)) {
        size = Smaller_Size(size);
        // The new size is selected before the loop measures again, because StringWidth goes by the
        // current font. Text still too wide at 10 points or less is drawn at that size and runs
        // past the box.
        Select_Host_Font("", size, font.fontStyle);
    }
    FontInfo info;
    GetFontInfo(info);
    int16_t h = center ? int16_t((box.left + box.right - StringWidth(text)) / 2) : box.left;
    // In a box from 0 to 20, an ascent of 9 and a descent of 3 put the baseline at (20 - 12) / 2 +
    // 9 = 13.
    MoveTo(h, int16_t((box.top + box.bottom - (info.ascent + info.descent)) / 2 + info.ascent));
    DrawString(text);
}

a_symmap_rec g_symmap;

namespace {

// input turned by the sine and cosine sn, cs about the centre, and reflected when mirror.
Point Turn_About_Center(Point input, int16_t sn, int16_t cs, bool mirror) {
    const Point ctr = g.sv.symmetry_center;
    int32_t dh = int16_t(input.h - ctr.h), dv = int16_t(input.v - ctr.v);
    int32_t rh = (dh * cs + dv * sn + 8192) / 16384;
    // The 8192 is half the sine scale and rounds the division. With centre (100, 100), input (110,
    // 100), sn 16384 and cs 0, rv is -155648 / 16384, truncated to -9, so the point lands on (100,
    // 91).
    int32_t rv = (dv * cs - dh * sn + 8192) / 16384;
    return Point{int16_t(mirror ? ctr.h - rh : ctr.h + rh), int16_t(ctr.v + rv)};
}

} // namespace

void Calc_Cyclic(int16_t angle, Point input, Point &output) {
    output = Turn_About_Center(input, IntSin(angle), IntCos(angle), false);
}

void Calc_Mirror(int16_t angle, Point input, Point &output) {
    output = Turn_About_Center(input, IntSin(angle), IntCos(angle), true);
}

void Calc_Symmetry_Init(a_symmetry_kind kind, int16_t cyclex, int16_t ncycle) {
    if (ncycle < 1) Internal_Error();
    // Computed afresh from the copy's number, so truncation does not add up: of 7 copies, number 1
    // turns by 51 degrees and number 6 by 308, not 306.
    auto angle = int16_t(int32_t(cyclex) * 360 / ncycle);
    g_symmap.sin = IntSin(angle);
    g_symmap.cos = IntCos(angle);
    g_symmap.kind = kind;
    if (g.dv.fill_kind != GRADIENT_FILL) return;
    // Saved because Draw_Gradient overwrites t.grad_center for the copy it fills.
    // Calc_Symmetry_Stop must run before the next Init, or the turned angle would be saved as the
    // original.
    g_symmap.save_grad_center = t.grad_center;
    g_symmap.save_grad_angle = g.sv.slider_vals[GRAD_ANGLE_SLIDER];
    g_symmap.save_grad_fwd = g.sv.toggle_vals[GRAD_REVERSE_TOGGLE];
    g.sv.slider_vals[GRAD_ANGLE_SLIDER] = int16_t(g_symmap.save_grad_angle - angle);
}

void Calc_Symmetry_Map(Point input, Point &output) {
    output = Turn_About_Center(input, g_symmap.sin, g_symmap.cos, g_symmap.kind == MIRROR_SYMMETRY);
}

void Calc_Symmetry_Stop() {
    // The same test as in Calc_Symmetry_Init, so the fill kind must not change between the two
    // calls; otherwise stale settings are restored or the turned angle stays.
    if (g.dv.fill_kind != GRADIENT_FILL) return;
    t.grad_center = g_symmap.save_grad_center;
    g.sv.slider_vals[GRAD_ANGLE_SLIDER] = g_symmap.save_grad_angle;
    g.sv.toggle_vals[GRAD_REVERSE_TOGGLE] = g_symmap.save_grad_fwd;
}

} // namespace morvel
