// Strokes as the mouse drives them: a script of pointer states fed to the trackers through the
// pointer source, on an open white document shown in edit view 1.
#pragma once

#include "ViewFixture.h"

#include "host/headless/HeadlessClock.h"
#include "paint/KivoFunc.h"
#include "paint/KivoStam.h"
#include "paint/KivoTrac.h"

#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace morvel::test {

// One state of the pointer and keys, as the trackers read it.
struct a_step {
    Point where; // screen
    bool button = true;
    a_shift_set shifts = 0;
};

// Each read of the pointer takes the next step; past the end the button is up where the last
// step left the pointer. A tracker still reading long after that has lost its way: the script
// throws (not an internal error) so the test fails rather than hangs.
struct a_script : a_pointer_source {
    std::vector<a_step> steps;
    size_t next = 0;
    size_t overrun = 0;
    int discards = 0;
    uint32_t ticks_per_step = 0; // the headless clock advances this much per read

    Point Mouse(bool &button) override {
        g_headless_clock.now += ticks_per_step * 16;
        if (next < steps.size()) {
            const a_step &s = steps[next++];
            button = s.button;
            return s.where;
        }
        if (++overrun > 10000) throw std::logic_error("the tracker reads past its script");
        button = false;
        return steps.empty() ? Point{0, 0} : steps.back().where;
    }
    a_shift_set Shifts() override { return Current().shifts; }
    void Discard_Clicks() override { ++discards; }

    const a_step &Current() const {
        static const a_step none{};
        if (steps.empty()) return none;
        return steps[next == 0 ? 0 : next - 1 < steps.size() ? next - 1 : steps.size() - 1];
    }
};

// Cells in reading order.
struct a_cell_order {
    bool operator()(Point a, Point b) const { return std::pair(a.v, a.h) < std::pair(b.v, b.h); }
};
using Cells = std::set<Point, a_cell_order>;

// Compares two sets of cells, naming the first cell found in only one of them.
inline testing::AssertionResult Same_Cells(const Cells &got, const Cells &want) {
    for (Point c : want)
        if (!got.count(c))
            return testing::AssertionFailure() << got.size() << " cells, " << want.size()
                                               << " wanted; missing " << c.h << "," << c.v;
    for (Point c : got)
        if (!want.count(c))
            return testing::AssertionFailure() << got.size() << " cells, " << want.size()
                                               << " wanted; extra " << c.h << "," << c.v;
    return testing::AssertionSuccess();
}

class TrackTest : public ViewTest {
protected:
    static constexpr uint8_t INK = 40;
    a_script script;

    void SetUp() override {
        ViewTest::SetUp();
        if (HasFatalFailure()) return;
        g_pointer_source = &script;
        g_headless_clock.manual = true;
        g_headless_clock.now = 0;
        g.dv.fill_kind = COLOR_FILL;
        g.dv.fill_color = INK;
        g.dv.line_thickness = 1;
    }
    void TearDown() override {
        g_pointer_source = nullptr;
        g_headless_clock.manual = false;
        ViewTest::TearDown();
    }

    // View 1 at a zoom index, showing cell focus at its centre.
    static void Zoom_On(uint8_t zoom_ix, Point focus) {
        View_Set_Zoom(zoom_ix);
        View_Set_Focus(focus);
    }
    // The screen point over a cell of view 1.
    static Point Screen_Of(Point cell) {
        Point view;
        CellToScreen(1, cell, view);
        const Rect &in = gs.edit[1].ginterior;
        return Point{int16_t(view.h + in.left), int16_t(view.v + in.top)};
    }
    // The pointer pressed at the first cell, moved through the others and let go at the last.
    void Script_Drag(const std::vector<Point> &cells, a_shift_set shifts = 0) {
        script.steps.clear();
        script.next = 0;
        for (Point c : cells) script.steps.push_back(a_step{Screen_Of(c), true, shifts});
        script.steps.push_back(a_step{Screen_Of(cells.back()), false, shifts});
    }
    // The same, through a press in view 1 with the tool in force.
    void Press_And_Drag(a_tool tool, const std::vector<Point> &cells, a_shift_set shifts = 0) {
        g.dv.tool_net = tool;
        Script_Drag(cells, shifts);
        a_mousestroke stroke;
        stroke.gmouse = script.steps[0].where;
        stroke.shiftkey = shifts & Shift_Bit(SHIFT_KEY);
        Edit_MouseDown(stroke, 1);
    }

    // The document's cells that are not white.
    static Cells Painted() {
        Cells out;
        const Rect &b = g_doc.doc_bounds;
        for (int16_t y = b.top; y < b.bottom; ++y)
            for (int16_t x = b.left; x < b.right; ++x)
                if (Doc_Pixel(x, y) != 255) out.insert(Point{x, y});
        return out;
    }
    static Cells Cells_Of(const Rect &r) {
        Cells out;
        for (int16_t y = r.top; y < r.bottom; ++y)
            for (int16_t x = r.left; x < r.right; ++x) out.insert(Point{x, y});
        return out;
    }
    static Rect Bounds(const Cells &cells) {
        Rect r{0, 0, 0, 0};
        for (Point c : cells) UnionRect2(r, Rect{c.h, c.v, int16_t(c.h + 1), int16_t(c.v + 1)}, r);
        return r;
    }
};

} // namespace morvel::test
