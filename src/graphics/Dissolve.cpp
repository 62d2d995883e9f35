/*
 * Reveals an offscreen picture on the current window by drawing, at each tick, the part of a shape
 * that lies between two progress values. Dissolve_Init chooses a calc procedure for the kind and
 * installs Timed_Tick, which turns elapsed ticks into progress and hands the old and new values to
 * that procedure, smaller first. The geometric kinds rebuild their shapes from those two numbers.
 * The tear also needs the old picture still on the window, because it scrolls those pixels. The
 * random kind keeps its place between ticks in data.extra, made by Random_Init at the start and
 * deleted through Finish.
 */
#include "graphics/Dissolve.h"

#include "graphics/Asm32.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysRgn.h"
#include "host/HostClock.h"

#include <algorithm>
#include <new>
#include <vector>

namespace morvel {

namespace {

constexpr int16_t TORN_EDGE = 2; // width of the line along a torn edge

// The feedback masks by register width: each makes the register visit every value from 1 to
// 2^bits - 1 once before it comes back to 1.
constexpr uint32_t FEEDBACK_MASK[33] = {
    0,         0,          0x3,        0x6,        0xC,        0x14,      0x30,
    0x60,      0xB8,       0x110,      0x240,      0x500,      0xCA0,     0x1B00,
    0x3500,    0x6000,     0xB400,     0x12000,    0x20400,    0x72000,   0x90000,
    0x140000,  0x300000,   0x420000,   0xD80000,   0x1200000,  0x3880000, 0x7200000,
    0x9000000, 0x14000000, 0x32800000, 0x48000000, 0xA3000000,
};

// Halves truncate, so an odd extent puts the middle left of or above the true centre: 0 to 5 gives
// 2.
Point Mid(const Rect &r) {
    return Point{int16_t((r.left + r.right) / 2), int16_t((r.top + r.bottom) / 2)};
}

// p x a / den in 32 bits: the part of a at progress p.
int16_t Part(int16_t p, int16_t a, int16_t den) {
    // Equal p gives an equal result, so one slice starts exactly where the last ended, and p = den
    // gives all of a. With a = 10 and den = 3 the steps are 3, 6 and 10.
    return int16_t(int32_t(p) * a / den);
}

RgnHandle Rect_Region(const Rect &r) {
    RgnHandle rgn = NewRgn();
    if (rgn) RectRgn(rgn, r);
    return rgn;
}

// Copies the part of the new picture inside rgn and the frame to the current window, its
// indices unchanged, span by span: the cost follows the region's area, not its bounds.
void Copy_Rgn(const a_dissolve_rec &data, RgnHandle rgn) {
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE);
    Rgn_Walk(rgn, nullptr, data.frame,
             [&](int16_t top, int16_t bottom, const a_rgn_span *spans, int32_t n) {
                 for (int32_t i = 0; i < n; ++i) {
                     Rect r{spans[i].left, top, spans[i].right, bottom};
                     Off_UpdateRect(data.offarea, r, r);
                 }
             });
}

// The clip matters to the tear, whose gaps run past the frame's sides once a strip has moved more
// than half the width.
void Copy_Rect(const a_dissolve_rec &data, const Rect &r) {
    Rect clipped;
    if (!SectRect(r, data.frame, clipped) || EmptyRect(clipped)) return;
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE);
    Off_UpdateRect(data.offarea, clipped, clipped);
}

// Copies band(num2) minus band(num1), the shapes built by band.
template <typename F>
void Copy_Slice(const a_dissolve_rec &data, int16_t num1, int16_t num2, F band) {
    // band(num1) must lie within band(num2) for the difference to be the whole change. Shapes that
    // grow with progress, and Timed_Tick's ordering of the two numbers, ensure this in both
    // directions.
    RgnHandle outer = band(num2), inner = band(num1);
    RgnHandle slice = NewRgn();
    if (outer && inner && slice) {
        DiffRgn(outer, inner, slice);
        Copy_Rgn(data, slice);
    }
    DisposeRgn(outer);
    DisposeRgn(inner);
    DisposeRgn(slice);
}

// The point at distance radius and angle degrees from origin; clockwise when down is true.
POINT On_Circle(Point origin, int16_t radius, int16_t degrees, bool down) {
    // The sine and cosine are scaled by 16384, so the product is formed in 32 bits before
    // dividing. Window v grows downwards, hence the subtraction for anticlockwise angles.
    int32_t dx = int32_t(radius) * IntCos(degrees) / 16384;
    int32_t dy = int32_t(radius) * IntSin(degrees) / 16384;
    return POINT{origin.h + dx, down ? origin.v + dy : origin.v - dy};
}

// The caller disposes of the region.
RgnHandle Polygon_Region(const std::vector<POINT> &points) {
    RgnHandle rgn = nullptr;
    PolygonRgn(rgn, int32_t(points.size()), points.data());
    return rgn;
}

// ---- the kinds --------------------------------------------------------------------------------

void Barndoor_Calc(int16_t num1, int16_t num2, int16_t den, a_dissolve_rec &data) {
    const Rect &f = data.frame;
    Point mid = Mid(f);
    Copy_Slice(data, num1, num2, [&](int16_t p) {
        Rect band = f;
        if (data.style == 0) {
            // Half the width is rounded up to make up for the truncated middle. For a frame from 0
            // to 5 the middle is 2 and the half is 3, so the full band is -1 to 5; a half of 2
            // would miss the last column. Copy_Rgn cuts off the excess.
            int16_t d = Part(p, int16_t((Rect_Width(f) + 1) / 2), den);
            band.left = int16_t(mid.h - d), band.right = int16_t(mid.h + d);
        } else {
            int16_t d = Part(p, int16_t((Rect_Height(f) + 1) / 2), den);
            band.top = int16_t(mid.v - d), band.bottom = int16_t(mid.v + d);
        }
        return Rect_Region(band);
    });
}

void Blinds_Calc(int16_t num1, int16_t num2, int16_t den, a_dissolve_rec &data) {
    const Rect &f = data.frame;
    int16_t s = int16_t(data.style % 1000);
    // The strip size is a divisor below, so 0 cannot go on.
    if (s < 1) Internal_Error();
    bool across = data.style >= 1000; // strips side by side
    int16_t extent = across ? Rect_Width(f) : Rect_Height(f);
    int16_t a = Part(num1, s, den), b = Part(num2, s, den);
    // The count is rounded up so that a partial last strip is also revealed: an extent of 50 with
    // strips of 16 gives 4.
    for (int16_t k = 0; k < (extent + s - 1) / s; ++k) {
        int16_t start = int16_t((across ? f.left : f.top) + k * s);
        Rect band = across ? Rect{int16_t(start + a), f.top, int16_t(start + b), f.bottom}
                           : Rect{f.left, int16_t(start + a), f.right, int16_t(start + b)};
        // The area's own dirty region gathers the strips so that one update copies them together.
        // Whatever was already dirty goes with them, and the region is empty afterwards.
        Off_InvalRect2(band, data.offarea);
    }
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE);
    Off_UpdateDirty(data.offarea);
}

void Circular_Calc(int16_t num1, int16_t num2, int16_t den, a_dissolve_rec &data) {
    const Rect &f = data.frame;
    Point mid = Mid(f);
    // These are diameters, not radii. A 100 x 50 frame gives a 144 x 72 ellipse, just large enough
    // to contain the corners.
    Point full{int16_t(int32_t(Rect_Width(f)) * SQRT2_NUM / SQRT2_DEN),
               int16_t(int32_t(Rect_Height(f)) * SQRT2_NUM / SQRT2_DEN)};
    int16_t round = std::max(full.h, full.v);
    Copy_Slice(data, num1, num2, [&](int16_t p) {
        Point size = data.style == 1 ? Point{Part(p, full.h, den), Part(p, full.v, den)}
                                     : Point{Part(p, round, den), Part(p, round, den)};
        RgnHandle rgn = nullptr;
        // At progress 0 this must be an empty region, not nil: Copy_Slice draws nothing when
        // either shape is nil, so the first slice would be lost.
        if (size.h == 0 || size.v == 0) return NewRgn();
        int16_t left = int16_t(mid.h - size.h / 2), top = int16_t(mid.v - size.v / 2);
        OvalRgn(rgn, Rect{left, top, int16_t(left + size.h), int16_t(top + size.v)});
        return rgn;
    });
}

void Radar_Calc(int16_t num1, int16_t num2, int16_t den, a_dissolve_rec &data) {
    const Rect &f = data.frame;
    bool full = data.style / 1000 != 0;
    int16_t base = int16_t(data.style % 1000);
    int16_t sweep = full ? 360 : 180;
    Point origin = full ? Mid(f) : Point{Mid(f).h, f.bottom};
    // The half sweep starts on the bottom edge, so it has to reach the frame's full height; the
    // full sweep starts in the centre and needs only half.
    int16_t reach = full ? std::max<int16_t>(Rect_Width(f) / 2, Rect_Height(f) / 2)
                         : std::max<int16_t>(Rect_Width(f) / 2, Rect_Height(f));
    int16_t radius = int16_t(int32_t(reach) * SQRT_2_NUM / SQRT_2_DEN);
    int16_t a1 = int16_t(Part(num1, sweep, den) + base),
            a2 = int16_t(Part(num2, sweep, den) + base);
    std::vector<POINT> pie{POINT{origin.h, origin.v}};
    // Chord points run from a1 to exactly a2, the last step being shortened: 10 to 100 degrees
    // gives 10, 55 and 100. The point is added before the test, so a2 itself is included.
    for (int16_t a = a1;; a = std::min<int16_t>(int16_t(a + ANGLE_STEP), a2)) {
        pie.push_back(On_Circle(origin, radius, a, false));
        if (a == a2) break;
    }
    RgnHandle rgn = Polygon_Region(pie);
    Copy_Rgn(data, rgn);
    DisposeRgn(rgn);
}

void Windmill_Calc(int16_t num1, int16_t num2, int16_t den, a_dissolve_rec &data) {
    const Rect &f = data.frame;
    Point mid = Mid(f);
    int16_t n = int16_t(data.style % 100), offset = int16_t(data.style / 100);
    int16_t radius = int16_t(int32_t(std::max(Rect_Width(f), Rect_Height(f))) * 3 / 4);
    // The spoke count divides here, so style % 100 must not be 0. Rounding the angle up lets the
    // spokes close the circle: 7 spokes get 52 degrees each, 364 in all.
    int16_t s = int16_t((n - 1 + 360) / n);
    RgnHandle all = NewRgn();
    for (int16_t i = 1; i <= n && all; ++i) {
        int16_t base = int16_t((i - 1) * s + offset);
        int16_t a1 = int16_t(Part(num1, s, den) + base), a2 = int16_t(Part(num2, s, den) + base);
        RgnHandle spoke = Polygon_Region({POINT{mid.h, mid.v}, On_Circle(mid, radius, a1, true),
                                          On_Circle(mid, radius, a2, true)});
        if (spoke) UnionRgn(all, spoke, all);
        DisposeRgn(spoke);
    }
    Copy_Rgn(data, all);
    DisposeRgn(all);
}

// The strip from y of the old picture on the window: its left part scrolled left and its right
// part scrolled right by x2 - x1, the gaps filled from the new picture; a torn edge is drawn
// along a part that starts moving.
void Tear_Strip(const a_dissolve_rec &data, int16_t y, int16_t x1, int16_t x2) {
    const Rect &f = data.frame;
    int16_t mid = Mid(f).h, d = int16_t(x2 - x1), bottom = int16_t(y + STRIP_V);
    int16_t left_edge = int16_t(mid - x1), right_edge = int16_t(mid + x1);
    // Each side is scrolled before its gap is filled; the other order would carry the new pixels
    // away with the old. With the middle at 100, x1 = 10 and x2 = 14, the part left of 90 moves 4
    // left and columns 86 to 90 are filled, then likewise from 110 on the right.
    ScrollRect(Rect{f.left, y, left_edge, bottom}, int16_t(-d), 0, nullptr);
    Copy_Rect(data, Rect{int16_t(left_edge - d), y, left_edge, bottom});
    ScrollRect(Rect{right_edge, y, f.right, bottom}, d, 0, nullptr);
    Copy_Rect(data, Rect{right_edge, y, int16_t(right_edge + d), bottom});
    // The edge is drawn only while the strip starts from rest. After that it is part of the
    // window's pixels, and later scrolls carry it along.
    if (x1 != 0) return;
    // Two pixels wide, just inside each moved part.
    for (int16_t h : {int16_t(left_edge - d - TORN_EDGE), int16_t(right_edge + d)})
        PaintRect(Rect{h, y, int16_t(h + TORN_EDGE), bottom});
}

void Tear_Calc(int16_t num1, int16_t num2, int16_t den, a_dissolve_rec &data) {
    const Rect &f = data.frame;
    PenNormal();
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE);
    // Twice the distance the top strip travels. The height is included because each 8-pixel strip
    // lags 4 behind the one above, about half the height by the bottom. For 640 x 480 the top
    // strip ends at 560 and the last, 59 strips down, at 324, past the 320 it needs.
    int32_t total = int32_t(Rect_Width(f) / 2) * 2 + Rect_Height(f);
    int16_t x1 = int16_t(total * num1 / den / 2), x2 = int16_t(total * num2 / den / 2);
    if (x1 == x2) return;
    for (int16_t y = f.top; y < f.bottom && x2 >= 0; y = int16_t(y + STRIP_V)) {
        Tear_Strip(data, y, x1, x2);
        x2 = int16_t(x2 - DELTA_DX);
        // A strip's earlier position stops at 0, so one that starts moving during this tick is
        // scrolled from rest. The loop ends at the first strip whose x2 is negative, as those
        // below have not started either.
        x1 = std::max<int16_t>(int16_t(x1 - DELTA_DX), 0);
    }
}

// ---- random cells -------------------------------------------------------------------------------

// The number of bits needed to write n.
int16_t Bit_Width(int32_t n) {
    int16_t bits = 0;
    for (; n > 0; n >>= 1) ++bits;
    return bits;
}

// Serves both ends of the run: true builds the state, false deletes it. If the allocation fails,
// extra stays nil and Random_Calc draws nothing while the dissolve runs out its time.
void Random_Init(bool initflag, a_dissolve_rec &data) {
    if (!initflag) {
        delete data.extra;
        data.extra = nullptr;
        return;
    }
    if (data.style % 1000 < 1) Internal_Error();
    a_random_rec *r = new (std::nothrow) a_random_rec;
    if (!r) {
        Out_Of_Memory(int32_t(sizeof(a_random_rec)));
        return;
    }
    r->nversions = uint16_t(data.style / 1000);
    r->cellsize = int16_t(data.style % 1000);
    r->ncells = Point{int16_t((Rect_Width(data.frame) + r->cellsize - 1) / r->cellsize),
                      int16_t((Rect_Height(data.frame) + r->cellsize - 1) / r->cellsize)};
    // One cell a pass is left out of the count, because Random_Calc draws cell (0, 0) separately.
    // A 10 x 8 grid in one pass counts 79. A style below 1000 means no passes, so nothing is
    // drawn.
    r->tot_ncells = (uint32_t(r->ncells.h) * uint32_t(r->ncells.v) - 1) * r->nversions;
    int16_t cb = Bit_Width(r->ncells.h), rb = Bit_Width(r->ncells.v);
    // The width selects the feedback mask: below 2 bits the table has no usable mask, and above 32
    // it has no entry.
    if (cb + rb < 2 || cb + rb > 32) {
        delete r;
        Internal_Error();
    }
    // The register holds the row above the column. With 10 columns and 8 rows each part takes 4
    // bits, so the value 0x25 is row 2, column 5.
    r->rowshift = cb;
    r->colmask = (uint32_t(1) << cb) - 1;
    r->mask = FEEDBACK_MASK[cb + rb];
    data.extra = r;
}

void Random_Cell(const a_dissolve_rec &data, uint32_t column, uint32_t row) {
    const a_random_rec &r = *data.extra;
    int16_t left = int16_t(data.frame.left + int32_t(column) * r.cellsize);
    int16_t top = int16_t(data.frame.top + int32_t(row) * r.cellsize);
    Rect cell{left, top, int16_t(left + r.cellsize), int16_t(top + r.cellsize)}, clipped;
    SectRect(cell, data.frame, clipped);
    if (data.cell_proc) data.cell_proc(clipped, r.version, data.offarea);
}

void Random_Calc(int16_t, int16_t num2, int16_t den, a_dissolve_rec &data) {
    if (!data.extra) return;
    a_random_rec &r = *data.extra;
    // The target comes from num2 and r.done alone, with the product in 64 bits. With 79 cells and
    // den = 60, progress 20 gives 26 and progress 30 gives 39, so 13 cells are drawn.
    uint32_t endix = uint32_t(uint64_t(r.tot_ncells) * uint32_t(num2) / uint32_t(den));
    uint32_t remaining = endix > r.done ? endix - r.done : 0;
    while (remaining > 0) {
        uint32_t row = r.seq >> r.rowshift, column = r.seq & r.colmask;
        // Values outside the grid are passed over without using up the count, so a tick may step
        // the register more often than it draws.
        if (row < uint32_t(r.ncells.v) && column < uint32_t(r.ncells.h)) {
            Random_Cell(data, column, row);
            --remaining;
        }
        r.seq = r.seq & 1 ? (r.seq >> 1) ^ r.mask : r.seq >> 1;
        // The value before 1 is always 2, which is row 0, column 2 in a grid of three or more
        // columns. There the last counted cell of a pass is thus followed at once by this wrap,
        // and cell (0, 0) is drawn before the loop can end.
        if (r.seq == 1) {
            // The register never gives 0: cell (0, 0) ends each pass.
            Random_Cell(data, 0, 0);
            ++r.version;
        }
    }
    r.done = endix;
}

// ---- ticks ------------------------------------------------------------------------------------

int32_t Elapsed(const a_dissolve_rec &data) {
    return std::max<int32_t>(int32_t(Host_Ticks()) - data.starttime, 0);
}

// Clears tick_proc, so the owner must test in_progress before calling the next tick.
void Finish(a_dissolve_rec &data) {
    if (data.init_proc) data.init_proc(false, data);
    data.in_progress = false;
    data.tick_proc = nullptr;
}

void Timed_Tick(a_dissolve_rec &data) {
    // Limited to the duration before narrowing, so a very late tick neither overflows 16 bits nor
    // passes the end.
    int16_t currpart = int16_t(std::min<int32_t>(Elapsed(data), data.duration));
    // Tested before the direction is applied, since a descending run ends at 0. With a duration of
    // 60, 45 elapsed ticks give a progress of 15 when descending.
    bool done = currpart == data.duration;
    if (!data.ascending) currpart = int16_t(data.duration - currpart);
    if (currpart != data.prevpart) {
        data.calc_proc(std::min(data.prevpart, currpart), std::max(data.prevpart, currpart),
                       data.duration, data);
        data.prevpart = currpart;
    }
    // Comes after the last drawing, because Random_Calc still needs the state that Finish deletes.
    if (done) Finish(data);
}

a_dissolve_calc_proc Calc_Of(a_dissolve kind) {
    switch (kind) {
    case RANDOM_DISSOLVE:
        return Random_Calc;
    case TEAR_DISSOLVE:
        return Tear_Calc;
    case BLINDS_DISSOLVE:
        return Blinds_Calc;
    case BARNDOOR_DISSOLVE:
        return Barndoor_Calc;
    case CIRCULAR_DISSOLVE:
        return Circular_Calc;
    case RADAR_DISSOLVE:
        return Radar_Calc;
    case WINDMILL_DISSOLVE:
        return Windmill_Calc;
    default:
        Internal_Error(); // DITHER_DISSOLVE, and the kinds nothing starts
    }
}

} // namespace

void Dissolve_Init(int16_t duration, bool ascending, uint16_t style, const Rect &frame,
                   a_dissolve kind, const a_off_area &offarea, a_dissolve_rec &data) {
    // The duration is the denominator of every progress fraction, so it cannot be 0.
    if (duration <= 0) Internal_Error();
    data.init_proc = kind == RANDOM_DISSOLVE ? Random_Init : nullptr;
    data.calc_proc = Calc_Of(kind);
    // Neither kind can run backwards: the tear scrolls the old picture outwards, and the random
    // register only steps forwards.
    if (kind == RANDOM_DISSOLVE || kind == TEAR_DISSOLVE) ascending = true;
    data.starttime = int32_t(Host_Ticks());
    data.duration = duration;
    data.in_progress = true;
    data.ascending = ascending;
    data.style = style;
    data.frame = frame;
    data.prevpart = ascending ? 0 : duration;
    // Copies the handles, not the pixels, so the owner must keep the area open until the dissolve
    // ends.
    data.offarea = offarea;
    data.extra = nullptr;
    data.tick_proc = Timed_Tick;
    // Must come last: Random_Init reads style and frame, and clearing extra after it would lose
    // the new state.
    if (data.init_proc) data.init_proc(true, data);
}

} // namespace morvel
