// Quickdraw's pixel writer and its filled and framed shapes: rectangles, ovals, rounded
// rectangles, inversion and scrolling.
#include "graphics/QuickdrawPaint.h"

#include "graphics/Fatal.h"
#include "graphics/SysPix.h"
#include "graphics/SysRgn.h"
#include "graphics/SysWin.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace morvel {

namespace {

// Works on the bits of palette indices, not on colours. Mode 2 therefore undoes itself when
// applied twice: 0x0F ^ 0xF0 = 0xFF, then 0xFF ^ 0xF0 = 0x0F. A mode without a branch of its own
// stores p.
template <int M> uint8_t Combine(uint8_t d, uint8_t p) {
    if constexpr (M == 1)
        return uint8_t(d | p);
    else if constexpr (M == 2)
        return uint8_t(d ^ p);
    else if constexpr (M == 4)
        return uint8_t(~p);
    else if constexpr (M == 5)
        return uint8_t(~(d | p));
    else if constexpr (M == 6)
        return uint8_t(~(d ^ p));
    else if constexpr (M == 7)
        return uint8_t(d & p);
    else if constexpr (M == INVERT_TRANSFER)
        return uint8_t(~d);
    else
        return p;
}

// colors[k] is the pattern's colour for columns at (x - origin) mod 8 = k; phase is that of p[0].
template <int M> void Row8(uint8_t *p, int32_t n, const uint8_t *colors, int32_t phase) {
    uint8_t period[8]; // the colours from p[0] on
    for (int k = 0; k < 8; ++k) period[k] = colors[(phase + k) & 7];
    int32_t i = 0;
    if constexpr (M == 0)
        for (; i + 8 <= n; i += 8) std::memcpy(p + i, period, 8);
    // For mode 0 this is the tail of fewer than 8 columns; for the others it is the whole row. The
    // copy loop leaves i a multiple of 8, so period[i & 7] stays in step.
    for (; i < n; ++i) p[i] = Combine<M>(p[i], period[i & 7]);
}

// A 1-bit map holds white (1) and black (0): D reads as 255 or 0 and the result's top bit is
// stored, so the transfers act on it as on an 8-bit map.
template <int M>
void Row1(uint8_t *row, int32_t bit, int32_t n, const uint8_t *colors, int32_t phase) {
    for (int32_t i = 0; i < n; ++i, ++bit) {
        uint8_t &b = row[bit >> 3];
        uint8_t m = uint8_t(0x80 >> (bit & 7));
        uint8_t d = (b & m) ? 255 : 0;
        // Only the top bit of the result survives: in mode 0 a colour index of 200 sets the pixel
        // and 100 clears it. The other seven pixels of the byte are kept.
        b = (Combine<M>(d, colors[(phase + i) & 7]) & 0x80) ? uint8_t(b | m) : uint8_t(b & ~m);
    }
}

// The row writers of one mode for 8-bit and 1-bit maps. Picking them once per painter keeps the
// mode switch out of the pixel loops.
struct a_transfer {
    void (*row8)(uint8_t *, int32_t, const uint8_t *, int32_t);
    void (*row1)(uint8_t *, int32_t, int32_t, const uint8_t *, int32_t);
};

template <int M> a_transfer Transfer_Of() {
    return a_transfer{Row8<M>, Row1<M>};
}

// Turns a run-time mode into the matching template instances. 0 and 8 share one transfer; 3 and
// other values without a case end in an internal error.
a_transfer Transfer(int16_t mode) {
    switch (mode) {
    case 0:
    case 8:
        return Transfer_Of<0>();
    case 1:
        return Transfer_Of<1>();
    case 2:
        return Transfer_Of<2>();
    case 4:
        return Transfer_Of<4>();
    case 5:
        return Transfer_Of<5>();
    case 6:
        return Transfer_Of<6>();
    case 7:
        return Transfer_Of<7>();
    case INVERT_TRANSFER:
        return Transfer_Of<INVERT_TRANSFER>();
    default:
        Internal_Error();
    }
}

a_shape Round_Shape(const Rect &r, int32_t ow, int32_t oh) {
    return a_shape{r.left, r.top, r.right, r.bottom, ow, oh};
}

// The corner ellipse is as large as the rectangle, so its quarters meet. The sizes are taken in 32
// bits because a rectangle from -30000 to 30000 is wider than an int16_t can hold.
a_shape Oval_Shape(const Rect &r) {
    return Round_Shape(r, int32_t(r.right) - r.left, int32_t(r.bottom) - r.top);
}

// The inside frame pen_width thick: each row of the shape less the row of its inset.
void Frame_Shape(a_painter &painter, const a_shape &shape, int32_t width) {
    // Expects a width above 0 and less than half of either side, which Frame checks. Rows the
    // inset does not reach are painted whole, the others as two separate end pieces. A 10 x 10
    // rectangle with width 1 gets row 0 whole and row 1 as columns 0 and 9.
    a_shape inner = shape.Inset(width);
    for (int32_t y = shape.top; y < shape.bottom; ++y) {
        int32_t a, b, c, d;
        if (!shape.Row(y, a, b)) continue;
        if (inner.Row(y, c, d)) {
            painter.Span(y, a, c);
            painter.Span(y, d, b);
        } else {
            painter.Span(y, a, b);
        }
    }
}

// The region of the shape's pixels: one rectilinear contour down its left edges and back up its
// right edges, which holds exactly the pixels of each row.
RgnHandle Shape_Rgn(const a_shape &shape) {
    // Each row adds one vertical edge per side, and joining the points supplies the horizontal
    // steps. Row 0 with columns 2..4 and row 1 with 0..6 give (2,0) (2,1) (0,1) (0,2) on the left,
    // then (7,2) (7,1) (5,1) (5,0) back up the right.
    std::vector<POINT> left, right;
    for (int32_t y = shape.top; y < shape.bottom; ++y) {
        int32_t a, b;
        if (!shape.Row(y, a, b)) continue;
        left.insert(left.end(), {POINT{a, y}, POINT{a, y + 1}});
        right.insert(right.end(), {POINT{b, y}, POINT{b, y + 1}});
    }
    left.insert(left.end(), right.rbegin(), right.rend());
    RgnHandle rgn = NewRgn();
    int32_t count = int32_t(left.size());
    // A shape without rows skips the contour call and keeps the region as NewRgn made it. The
    // caller owns the result and must dispose of it.
    if (!rgn || (count > 0 && !Rgn_From_Contours(rgn, left.data(), &count, 1, WINDING_RULE)))
        Internal_Error();
    return rgn;
}

void Frame(const a_shape &shape) {
    a_shadow_rec &s = Current_Shadow();
    if (shape.Empty() || s.state == BUILDING_POLY) return;
    // While a region is being built, the outline goes into it and no pixel is touched, so the
    // pen's width plays no part.
    if (s.state == BUILDING_RGN) {
        RgnHandle rgn = Shape_Rgn(shape);
        Accum_Frame(rgn);
        DisposeRgn(rgn);
        return;
    }
    int32_t w = s.pen_width;
    a_painter painter = a_painter::Pen();
    // With a pen this thick the opposite sides meet and the frame is the full shape: a width of 10
    // with a pen of 5 is filled. A pen width of 0 or less draws nothing.
    if (2 * w >= shape.right - shape.left || 2 * w >= shape.bottom - shape.top)
        Paint_Shape(painter, shape);
    else if (w > 0)
        Frame_Shape(painter, shape, w);
}

void Paint_Rgn(a_painter &painter, RgnHandle rgn) {
    // Visible() only bounds the walk; Span still cuts each run to a clip that is not rectangular.
    Rgn_Walk_Rows(rgn, nullptr, painter.Visible(),
                  [&](int16_t y, int16_t left, int16_t right) { painter.Span(y, left, right); });
}

void Paint(const a_shape &shape) {
    // Called for its state check alone, before a painter is built.
    Painting_Shadow();
    a_painter painter = a_painter::Pen();
    Paint_Shape(painter, shape);
}

} // namespace

a_shadow_rec &Current_Shadow() {
    // Checks both globals, so code that has called this may use theHDC without testing it again.
    if (!theShadow || !theHDC) Internal_Error();
    return *theShadow;
}

a_shadow_rec &Painting_Shadow() {
    a_shadow_rec &s = Current_Shadow();
    if (s.state != PAINTING) Internal_Error();
    return s;
}

a_painter::a_painter(const Pattern &pat, uint8_t fore, uint8_t back, int16_t mode)
    : pat_(pat), fore_(fore), back_(back), mode_(mode) {
    Current_Shadow();
    // The mode is looked up before the early returns below, so a bad one is caught even when
    // nothing is visible. Those returns leave the visible box at zero size, which makes Clipped
    // reject every row.
    a_transfer t = Transfer(mode);
    row8_ = t.row8;
    row1_ = t.row1;
    const a_host_dc &dc = *theHDC;
    pix_ = dc.pix;
    if (!pix_ || !pix_->baseAddr) return; // nothing visible
    if (pix_->pixelSize != 8 && pix_->pixelSize != 1) Internal_Error();
    offset_ = dc.offset;
    // Patterns are anchored to the drawing area and not to the shape, so neighbouring shapes
    // painted with the same pattern join without a seam.
    origin_ = dc.area.topLeft();
    const Rect &b = pix_->bounds;
    // Adding offset_ turns local coordinates into those of the pixel map, so the map's bounds are
    // brought back by subtracting it. With a left bound of 0 and an offset of 40, the map starts
    // at local column -40.
    vis_left_ = std::max<int32_t>(dc.area.left, b.left - offset_.h);
    vis_top_ = std::max<int32_t>(dc.area.top, b.top - offset_.v);
    vis_right_ = std::min<int32_t>(dc.area.right, b.right - offset_.h);
    vis_bottom_ = std::min<int32_t>(dc.area.bottom, b.bottom - offset_.v);
    if (!dc.clip) return;
    if (EmptyRgn(dc.clip)) {
        vis_right_ = vis_left_; // clipped away entirely
        return;
    }
    Rect c = dc.clip->bbox;
    vis_left_ = std::max<int32_t>(vis_left_, c.left);
    vis_top_ = std::max<int32_t>(vis_top_, c.top);
    vis_right_ = std::min<int32_t>(vis_right_, c.right);
    vis_bottom_ = std::min<int32_t>(vis_bottom_, c.bottom);
    // A rectangular clip is already covered by the box above, so only other clips need the span
    // search. The pointer is borrowed: the clip must stay alive and unchanged while the painter
    // exists.
    if (!Is_Rgn_Rectangular(dc.clip)) clip_ = dc.clip;
}

a_painter a_painter::Pen() {
    const a_shadow_rec &s = Current_Shadow();
    return a_painter(s.pen_pat, s.fore_colorx, s.back_colorx, s.pen_mode);
}

a_painter::~a_painter() {
    // Changes are reported once, as one box around all written spans, when the painter goes out of
    // scope. Other pixel maps, and a painter that wrote nothing, report none.
    if (pix_ != &g_screen || dirty_left_ >= dirty_right_) return;
    Screen_Invalidate(Rect{int16_t(dirty_left_ + offset_.h), int16_t(dirty_top_ + offset_.v),
                           int16_t(dirty_right_ + offset_.h), int16_t(dirty_bottom_ + offset_.v)});
}

template <typename F> void a_painter::Clipped(int32_t y, int32_t x0, int32_t x1, F &&fn) {
    if (y < vis_top_ || y >= vis_bottom_) return;
    x0 = std::max(x0, vis_left_);
    x1 = std::min(x1, vis_right_);
    // Empty and inverted ranges end here, so callers may pass them. Solid_Line relies on this for
    // rows its line never filled, which still hold INT32_MAX and INT32_MIN.
    if (x0 >= x1) return;
    if (!clip_) {
        fn(x0, x1);
        return;
    }
    // The clip's spans on row y that meet [x0, x1).
    auto band = std::upper_bound(clip_->bands.begin(), clip_->bands.end(), y,
                                 [](int32_t row, const a_rgn_band &b) { return row < b.bottom; });
    // The search finds the first band ending below y, which needs bands in top-to-bottom order. If
    // that band starts lower than y, the row falls in a gap of the clip.
    if (band == clip_->bands.end() || band->top > y) return;
    const a_rgn_span *span = &clip_->spans[size_t(band->first)], *end = span + band->count;
    span = std::upper_bound(span, end, x0,
                            [](int32_t x, const a_rgn_span &sp) { return x < sp.right; });
    // Spans are half-open and run left to right. For [3, 8) against spans [0, 4) and [6, 10), fn
    // gets [3, 4) and then [6, 8).
    for (; span != end && span->left < x1; ++span)
        fn(std::max<int32_t>(x0, span->left), std::min<int32_t>(x1, span->right));
}

void a_painter::Span(int32_t y, int32_t x0, int32_t x1) {
    Clipped(y, x0, x1, [&](int32_t a, int32_t b) { Write(y, a, b); });
}

Rect a_painter::Visible() const {
    if (vis_left_ >= vis_right_ || vis_top_ >= vis_bottom_) return Rect{0, 0, 0, 0};
    return Rect{int16_t(vis_left_), int16_t(vis_top_), int16_t(vis_right_), int16_t(vis_bottom_)};
}

// Does no clipping: the row and columns must lie inside Visible(), or the read leaves the pixel
// map.
void a_painter::Get_Row(int32_t y, int32_t x0, int32_t x1, uint8_t *out) const {
    const uint8_t *row = PixMap_Row(*pix_, int16_t(y + offset_.v));
    int32_t col = x0 + offset_.h - pix_->bounds.left;
    for (int32_t i = 0; i < x1 - x0; ++i, ++col)
        out[i] = pix_->pixelSize == 8 ? row[col] : ((row[col >> 3] >> (7 - (col & 7))) & 1) * 255;
}

void a_painter::Put_Row(int32_t y, int32_t x0, int32_t x1, const uint8_t *in) {
    Clipped(y, x0, x1, [&](int32_t a, int32_t b) {
        uint8_t *row = PixMap_Row(*pix_, int16_t(y + offset_.v));
        int32_t col = a + offset_.h - pix_->bounds.left;
        for (int32_t x = a; x < b; ++x, ++col) {
            // x0 is still the caller's start, not the clipped one, so the source stays aligned
            // when the left part is cut off: with x0 = 10 and a = 13, reading begins at in[3].
            uint8_t v = in[x - x0];
            if (pix_->pixelSize == 8) {
                row[col] = v;
            } else {
                uint8_t m = uint8_t(0x80 >> (col & 7));
                row[col >> 3] =
                    (v & 0x80) ? uint8_t(row[col >> 3] | m) : uint8_t(row[col >> 3] & ~m);
            }
        }
        Touch(y, a, b);
    });
}

// Grows the half-open changed box, kept in local coordinates. It starts inverted, so the first
// span sets all four sides.
void a_painter::Touch(int32_t y, int32_t x0, int32_t x1) {
    dirty_left_ = std::min(dirty_left_, x0);
    dirty_right_ = std::max(dirty_right_, x1);
    dirty_top_ = std::min(dirty_top_, y);
    dirty_bottom_ = std::max(dirty_bottom_, y + 1);
}

void a_painter::Rect_Fill(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // Rows are limited to the visible ones first, so a huge rectangle costs no more than the
    // target's height.
    for (int32_t y = std::max(top, vis_top_); y < std::min(bottom, vis_bottom_); ++y)
        Span(y, left, right);
}

// Expects a range already cut by Clipped, because it writes without checking bounds.
void a_painter::Write(int32_t y, int32_t x0, int32_t x1) {
    uint8_t *row = PixMap_Row(*pix_, int16_t(y + offset_.v));
    // The mask also wraps rows above the origin properly: one row above it, -1 & 7 picks pattern
    // row 7.
    uint8_t bits = pat_.pat[(y - origin_.v) & 7];
    int32_t col = x0 + offset_.h - pix_->bounds.left;
    int32_t n = x1 - x0;
    bool uniform = fore_ == back_ || bits == 0 || bits == 0xFF;
    // One colour for the whole run allows a plain fill, but only in the copying modes, since modes
    // such as 1 and 2 must read the old pixels.
    if (uniform && pix_->pixelSize == 8 && (mode_ == 0 || mode_ == 8)) {
        std::memset(row + col, bits ? back_ : fore_, size_t(n));
    } else {
        uint8_t colors[8];
        for (int k = 0; k < 8; ++k) colors[k] = ((bits >> (7 - k)) & 1) ? back_ : fore_;
        int32_t phase = (x0 - origin_.h) & 7;
        if (pix_->pixelSize == 1)
            row1_(row, col, n, colors, phase);
        else
            row8_(row + col, n, colors, phase);
    }
    Touch(y, x0, x1);
}

bool a_shape::Row(int32_t y, int32_t &a, int32_t &b) const {
    if (y < top || y >= bottom || left >= right) return false;
    a = left;
    b = right;
    // Corners larger than the shape are cut to its size. Rows in the top and bottom ch / 2 follow
    // the ellipse and the rest are full width; with ch = 5 and a height of 5, row 2 is the full
    // one.
    int32_t cw = std::min(ow, right - left), ch = std::min(oh, bottom - top);
    if (cw <= 0 || ch <= 0) return true;
    int32_t corner_top;
    if (y < top + ch / 2)
        corner_top = top;
    else if (y >= bottom - ch / 2)
        corner_top = bottom - ch;
    else
        return true;
    // The corner ellipse's row, its right half moved to the right edge.
    if (!Oval_Row(left, corner_top, cw, ch, y, a, b)) return false;
    // The ellipse was placed at the left edge, so its right end moves by the straight part. For a
    // shape 20 wide with ow = 8, an ellipse row of 2..6 becomes 2..18.
    b += right - left - cw;
    return true;
}

// Each diameter loses d at both ends: 16 inset by 3 leaves 10, and 4 leaves 0, a square corner. An
// inset too large for the shape gives crossed edges, for which Row returns false.
a_shape a_shape::Inset(int32_t d) const {
    return a_shape{
        left + d, top + d, right - d, bottom - d, std::max(0, ow - 2 * d), std::max(0, oh - 2 * d)};
}

void Paint_Shape(a_painter &painter, const a_shape &shape) {
    for (int32_t y = shape.top; y < shape.bottom; ++y) {
        int32_t a, b;
        if (shape.Row(y, a, b)) painter.Span(y, a, b);
    }
}

void PaintRect(const Rect &r) {
    Paint(Round_Shape(r, 0, 0));
}

void PaintOval(const Rect &r) {
    Paint(Oval_Shape(r));
}

void PaintRoundRect(const Rect &r, int16_t ovalWidth, int16_t ovalHeight) {
    Paint(Round_Shape(r, ovalWidth, ovalHeight));
}

void EraseRect(const Rect &r) {
    FillRect(r, Painting_Shadow().back_pat);
}

void FillRect(const Rect &r, const Pattern &pat) {
    const a_shadow_rec &s = Painting_Shadow();
    a_painter(pat, s.fore_colorx, s.back_colorx, s.pen_mode)
        .Rect_Fill(r.left, r.top, r.right, r.bottom);
}

void InvertRect(const Rect &r) {
    Painting_Shadow();
    // The transfer ignores pattern and colours, so those arguments are fillers. Inverting the same
    // rectangle twice restores it.
    a_painter(qd.black, 0, 0, INVERT_TRANSFER).Rect_Fill(r.left, r.top, r.right, r.bottom);
}

void FrameRect(const Rect &r) {
    Frame(Round_Shape(r, 0, 0));
}

void FrameOval(const Rect &r) {
    Frame(Oval_Shape(r));
}

void FrameRoundRect(const Rect &r, int16_t ovalWidth, int16_t ovalHeight) {
    Frame(Round_Shape(r, ovalWidth, ovalHeight));
}

void PaintRgn(RgnHandle rgn) {
    Painting_Shadow();
    a_painter painter = a_painter::Pen();
    Paint_Rgn(painter, rgn);
}

void EraseRgn(RgnHandle rgn) {
    const a_shadow_rec &s = Painting_Shadow();
    a_painter painter(s.back_pat, s.fore_colorx, s.back_colorx, s.pen_mode);
    Paint_Rgn(painter, rgn);
}

void FrameRgn(RgnHandle rgn) {
    const a_shadow_rec &s = Current_Shadow();
    if (s.state != PAINTING) {
        Accum_Frame(rgn);
        return;
    }
    Rect box;
    Rgn_GetBounds(rgn, box);
    // A region this thin has no interior to leave out, so its box is painted directly.
    if (Rect_Width(box) < 2 || Rect_Height(box) < 2) {
        PaintRect(box);
        return;
    }
    // The ring between the region and its inset by the pen.
    RgnHandle ring = NewRgn();
    if (!ring) Internal_Error();
    // The inset is made on a copy so that the caller's region stays as it was; the difference then
    // replaces the copy.
    CopyRgn(rgn, ring);
    InsetRgn(ring, s.pen_width, s.pen_width);
    DiffRgn(rgn, ring, ring);
    PaintRgn(ring);
    DisposeRgn(ring);
}

void ScrollRect(const Rect &r, int16_t dh, int16_t dv, RgnHandle updateRgn) {
    Current_Shadow();
    // Used only for its visible box, its pixel access and its change report; Put_Row ignores the
    // pattern, colours and mode.
    a_painter painter(qd.black, 0, 0, 0);
    Rect src;
    if (!SectRect(r, painter.Visible(), src) || EmptyRect(src)) return;
    // The whole source first, so rows and columns may overlap in either direction.
    int32_t w = Rect_Width(src), h = Rect_Height(src);
    std::vector<uint8_t> buf(size_t(w) * size_t(h));
    for (int32_t y = 0; y < h; ++y)
        painter.Get_Row(src.top + y, src.left, src.right, &buf[size_t(y * w)]);
    // The destination columns that stay inside the source box. For columns 0..20, dh = 5 gives
    // 5..20 read from buffer column 0, and dh = -5 gives 0..15 read from column 5.
    int32_t x0 = std::max<int32_t>(src.left, src.left + dh),
            x1 = std::min<int32_t>(src.right, src.right + dh);
    for (int32_t y = 0; y < h; ++y) {
        int32_t to = src.top + y + dv;
        // Rows moved out of the box are dropped. Uncovered pixels are not erased here and keep
        // their old contents; updateRgn tells the caller where they are.
        if (to < src.top || to >= src.bottom || x0 >= x1) continue;
        painter.Put_Row(to, x0, x1, &buf[size_t(y * w) + size_t(x0 - dh - src.left)]);
    }
    if (!updateRgn) return;
    // What the move uncovered: r less r moved.
    RgnHandle moved = NewRgn();
    if (!moved) return;
    // Built from r and not from the clipped source, so the update region may reach beyond the
    // visible part. For r with columns 0..20 and dh = 5, it is columns 0..5.
    Rect shifted = r;
    OffsetRect(shifted, dh, dv);
    RectRgn(updateRgn, r);
    RectRgn(moved, shifted);
    DiffRgn(updateRgn, moved, updateRgn);
    DisposeRgn(moved);
}

void SetClip(RgnHandle rgn) {
    Current_Shadow();
    RgnHandle &clip = theHDC->clip;
    // The target owns its clip region, made on first use. The caller keeps rgn and may dispose of
    // it afterwards, as ClipRect does.
    if (!clip) clip = NewRgn();
    if (clip) CopyRgn(rgn, clip); // a clip that cannot be stored leaves the previous one
}

void GetClip(RgnHandle rgn) {
    Current_Shadow();
    Rect box = theHDC->area;
    // Only the bounding box is handed back, so saving and restoring a clip through GetClip and
    // SetClip turns a shaped clip into a rectangle. Without a clip the result is the whole drawing
    // area.
    if (theHDC->clip) Rgn_GetBounds(theHDC->clip, box);
    RectRgn(rgn, box);
}

void ClipRect(const Rect &r) {
    RgnHandle rgn = NewRgn();
    if (!rgn) return;
    RectRgn(rgn, r);
    SetClip(rgn);
    DisposeRgn(rgn);
}

} // namespace morvel
