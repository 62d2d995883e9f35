// The pixel writer behind Quickdraw's drawing calls: the current target resolved once per call,
// spans clipped to its visible part and combined with a pattern through a transfer mode.
#pragma once

#include "graphics/Quickdraw.h"

namespace morvel {

// A transfer the painter applies that no pen mode names: every index i becomes 255 - i.
constexpr int16_t INVERT_TRANSFER = -1;

// The current drawing state; an internal error with no target.
a_shadow_rec &Current_Shadow();
// The same, and an internal error unless it is painting (not accumulating a region or polygon).
a_shadow_rec &Painting_Shadow();

class a_painter {
public:
    // Paints into the current target with pat in fore (0 bits) and back (1 bits) through mode.
    a_painter(const Pattern &pat, uint8_t fore, uint8_t back, int16_t mode);
    // The pen: pen_pat, the target's colours and pen_mode.
    static a_painter Pen();
    // Marks the part of the screen that changed.
    ~a_painter();
    a_painter(const a_painter &) = delete;
    a_painter &operator=(const a_painter &) = delete;

    // Paints columns x0 .. x1 - 1 of row y, in the target's local coordinates.
    void Span(int32_t y, int32_t x0, int32_t x1);
    void Rect_Fill(int32_t left, int32_t top, int32_t right, int32_t bottom);

    // The part of the target that drawing may touch, in local coordinates.
    Rect Visible() const;
    // Reads or copies pixels x0 .. x1 - 1 of row y of Visible() as palette indices (a 1-bit map
    // reads as 0 and 255); copies ignore the pattern and the transfer and are clipped.
    void Get_Row(int32_t y, int32_t x0, int32_t x1, uint8_t *out) const;
    void Put_Row(int32_t y, int32_t x0, int32_t x1, const uint8_t *in);

private:
    // Calls fn(a, b) for each visible run of columns a .. b - 1 of [x0, x1) on row y.
    template <typename F> void Clipped(int32_t y, int32_t x0, int32_t x1, F &&fn);
    void Write(int32_t y, int32_t x0, int32_t x1);
    void Touch(int32_t y, int32_t x0, int32_t x1);

    using a_row8_fn = void (*)(uint8_t *p, int32_t n, const uint8_t *colors, int32_t phase);
    using a_row1_fn = void (*)(uint8_t *row, int32_t bit, int32_t n, const uint8_t *colors,
                               int32_t phase);
    a_row8_fn row8_;
    a_row1_fn row1_;
    PixMap *pix_ = nullptr;
    Point offset_{0, 0};
    Point origin_{0, 0}; // where the pattern's row 0, bit 7 falls
    int32_t vis_left_ = 0, vis_top_ = 0, vis_right_ = 0, vis_bottom_ = 0;
    RgnHandle clip_ = nullptr; // a clip that is more than its bounding rectangle, else nil
    Pattern pat_;
    uint8_t fore_;
    uint8_t back_;
    int16_t mode_;
    int32_t dirty_left_ = INT32_MAX, dirty_top_ = INT32_MAX;
    int32_t dirty_right_ = INT32_MIN, dirty_bottom_ = INT32_MIN;
};

// A convex shape cut into rows: a rectangle whose corners are quarters of an ow x oh ellipse
// (0 x 0 for a plain rectangle, the rectangle's own size for an oval).
struct a_shape {
    int32_t left, top, right, bottom;
    int32_t ow, oh;
    // The shape's columns a .. b - 1 on row y; false when the row is outside it.
    bool Row(int32_t y, int32_t &a, int32_t &b) const;
    bool Empty() const { return left >= right || top >= bottom; }
    // The shape inset by d on every side, its corners shrunk alike.
    a_shape Inset(int32_t d) const;
};

// Paints every row of the shape.
void Paint_Shape(a_painter &painter, const a_shape &shape);

} // namespace morvel
