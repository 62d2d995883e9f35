// Painting as the child does it: tools, colours and settings chosen through the panels' items,
// shapes and strokes dragged through the trackers, all of it recorded.
#pragma once

#include "HistoryFixture.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "paint/KivoFun2.h"
#include "paint/TrackFixture.h"
#include "panels/KivoBar.h"

#include <cstring>

namespace morvel::test {

using Picture = std::vector<uint8_t>;

// Every pixel of the document, row by row.
inline Picture Picture_Of(a_gworld_rec *world) {
    Picture out;
    const PixMap &pix = world->pix;
    for (int16_t y = pix.bounds.top; y < pix.bounds.bottom; ++y) {
        const uint8_t *row = PixMap_Row(pix, y);
        out.insert(out.end(), row, row + Rect_Width(pix.bounds));
    }
    return out;
}

inline Picture Doc_Picture() {
    return Picture_Of(g.sp.doc_world);
}

// The replayable settings of two states agree, but for the two that a restore keeps (the
// playback speed and the changed mark) and the views' origins, which follow the panel layout.
inline void Expect_Same_Settings(const a_stream_assignable &a, const a_stream_assignable &b) {
    auto same = [](const auto &x, const auto &y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    for (int s = 0; s < NSLIDERS; ++s)
        if (s != PLAYBACK_SPEED_SLIDER) EXPECT_EQ(a.sv.slider_vals[s], b.sv.slider_vals[s]) << s;
    EXPECT_TRUE(same(a.sv.toggle_vals, b.sv.toggle_vals));
    EXPECT_TRUE(same(a.sv.grid_vals, b.sv.grid_vals));
    EXPECT_TRUE(same(a.sv.bar_selection, b.sv.bar_selection));
    EXPECT_EQ(a.sv.warp_flipx, b.sv.warp_flipx);
    EXPECT_EQ(a.sv.warp_flipy, b.sv.warp_flipy);
    EXPECT_EQ(a.sv.text_style_selection, b.sv.text_style_selection);
    EXPECT_EQ(a.sv.symmetry_center, b.sv.symmetry_center);
    EXPECT_TRUE(same(a.sv.stencil_locked, b.sv.stencil_locked));
    EXPECT_EQ(a.sv.edit_focus, b.sv.edit_focus);
    EXPECT_EQ(a.sv.zoom_ix, b.sv.zoom_ix);
    EXPECT_STREQ(a.dv.text_string, b.dv.text_string);
    EXPECT_EQ(a.dv.tool_net, b.dv.tool_net);
    EXPECT_EQ(a.dv.subtool_selection, b.dv.subtool_selection);
    EXPECT_EQ(a.dv.curr_bar, b.dv.curr_bar);
    EXPECT_EQ(a.dv.curr_ring, b.dv.curr_ring);
    EXPECT_EQ(a.dv.fill_color, b.dv.fill_color);
    EXPECT_EQ(a.dv.fill_kind, b.dv.fill_kind);
    EXPECT_EQ(a.dv.fill_gradient.nbands, b.dv.fill_gradient.nbands);
    EXPECT_TRUE(same(a.dv.fill_gradient.bands, b.dv.fill_gradient.bands));
    EXPECT_EQ(a.dv.line_thickness, b.dv.line_thickness);
    EXPECT_TRUE(same(a.dv.bar_in_ring, b.dv.bar_in_ring));
    EXPECT_EQ(a.dv.dropper_jump, b.dv.dropper_jump);
    EXPECT_EQ(a.dv.grad_bandx, b.dv.grad_bandx);
    EXPECT_EQ(a.dv.spray_seed, b.dv.spray_seed);
    EXPECT_TRUE(same(a.dv.spray_seedU, b.dv.spray_seedU));
}

// While it lives, the eraser's atom paints a 3 x 3 dot whose colour follows the cell, so a
// stroke leaves its cells on the picture.
struct Dot_Eraser {
    a_tool_desc saved = gs.tool_desc[ERASER_TOOL];
    Dot_Eraser() {
        gs.tool_desc[ERASER_TOOL].atom_proc = [](a_atom_rec &p) {
            Point c = p.list->points[0];
            p.dirty = Rect{int16_t(c.h - 1), int16_t(c.v - 1), int16_t(c.h + 2), int16_t(c.v + 2)};
            ForeColor(INDEX_COLOR_CODE + (c.h * 3 + c.v) % 200);
            PaintRect(p.dirty);
        };
    }
    ~Dot_Eraser() { gs.tool_desc[ERASER_TOOL] = saved; }
    Dot_Eraser(const Dot_Eraser &) = delete;
    Dot_Eraser &operator=(const Dot_Eraser &) = delete;
};

class ReplayTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        if (HasFatalFailure()) return;
        Bar_Init();
        // The document as a child finds it: the settings the fixture wrote directly go.
        Open_Document(96, 64);
        SV_Finish();
    }

    // A drag from the first cell through the others to the last, with the tool in force (the
    // colour dropper's with control).
    void Drag(const std::vector<Point> &cells, a_shift_set shifts = 0, bool control = false) {
        Script_Drag(cells, shifts);
        a_mousestroke stroke;
        stroke.gmouse = script.steps[0].where;
        stroke.shiftkey = shifts & Shift_Bit(SHIFT_KEY);
        stroke.controlkey = control;
        Edit_MouseDown(stroke, 1);
        SV_Finish();
    }
    void Choose_Tool(a_tool tool) {
        Grid_Click(TOOL_GRID, tool);
        SV_Finish();
    }
    void Choose_Colour(uint8_t c) {
        Bar_JumpToID(false, PALETTE_BAR, c);
        SV_Finish();
    }
    // A solid rectangle between two cells, in a colour.
    void Rectangle(Point a, Point b, uint8_t colour) {
        Choose_Tool(RECT_TOOL);
        Choose_Colour(colour);
        Drag({a, b});
    }
};

} // namespace morvel::test
