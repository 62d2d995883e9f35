// A press in the edit area: the effective tool and its tracker.
#include "graphics/Fast.h"
#include "graphics/SysRgn.h"
#include "paint/KivoBrus.h"
#include "paint/KivoDef.h"
#include "paint/KivoDoc.h"
#include "paint/KivoFun2.h"
#include "paint/KivoFunc.h"
#include "paint/KivoMarq.h"
#include "paint/KivoStam.h"
#include "paint/KivoTrac.h"

namespace morvel {

namespace {

constexpr int16_t TEXT_SPACING = 40;

// Stamps and text snap to a grid of the fill stamp's size anchored at the press.
void Grid_At_Stamp(Point cell) {
    PixMap *stamp = nullptr, *mask = nullptr;
    Get_Fill_Stamp(stamp, mask);
    RectSize(stamp->bounds, t.grid_interval);
    t.grid_origin = cell;
}

int16_t Slider(a_slider_enum s) {
    return g.sv.slider_vals[s];
}

void Track_Brush(uint16_t vx, Point cell) {
    // A square brush that paints as plain line segments takes the line atom.
    bool plain = Slider(BRUSH_SPACING_SLIDER) == 1 &&
                 Slider(OPACITY_SLIDER) == SLIDER_RANGES[OPACITY_SLIDER].maxval &&
                 g.dv.fill_kind == COLOR_FILL && Is_Rgn_Rectangular(Get_Brush_Rgn());
    if (plain)
        Track_1(1, 0, false, false, vx, cell, BRUSHLINE_TOOL);
    else
        Track_1(1, Slider(BRUSH_SPACING_SLIDER), false, false, vx, cell, BRUSH_TOOL);
}

void Track_Select(uint16_t vx, Point ganchor) {
    switch (g.sv.grid_vals[MARQ_KIND_GRID]) {
    case OVAL_SELECTION:
        Track_4(FOVAL_TOOL, vx, ganchor);
        break;
    case LASSO_SELECTION: {
        Point cell;
        GlobalToCell(ganchor, cell, vx);
        Get_Custom_Brush(vx, cell);
        break;
    }
    default:
        Track_4(FRECT_TOOL, vx, ganchor);
        break;
    }
    // A finished selection turns into stamping with it.
    if (!EmptyRgn(t.marq_rgn)) Grid_Click(TOOL_GRID, STAMP_TOOL);
}

// A press with the stencil tool protects the colour under it, or frees it when it is
// protected already; dragging does the same to every colour passed over.
void Track_Stencil(uint16_t vx, Point cell) {
    uint8_t colour = 0;
    if (PtInRect(cell, g_doc.doc_bounds)) Get_GWorld_Pixel(g.sp.doc_world, cell.h, cell.v, colour);
    t.stencil_add = !g.sv.stencil_locked[colour];
    Track_1(1, 0, false, false, vx, cell, STENCIL_TOOL);
}

} // namespace

a_tool Effective_Tool(const a_mousestroke &stroke) {
    a_tool tool = g.dv.tool_net;
    if (stroke.optionkey && tool != STENCIL_TOOL) return GRABBER_TOOL;
    if (stroke.controlkey && gs.tool_desc[tool].dropper) return DROPPER_TOOL;
    return tool;
}

void Edit_MouseDown(const a_mousestroke &stroke, uint16_t vx) {
    Point cell;
    GlobalToCell(stroke.gmouse, cell, vx);
    if (gs.pref.user_level == BABY_LEVEL) {
        Baby_Smash(Baby_Clamp(cell));
        return;
    }
    a_tool tool = Effective_Tool(stroke);
    switch (tool) {
    case SPOLYGON_TOOL:
        Track_Polygon(vx, cell);
        break;
    case LINE_TOOL:
    case SOVAL_TOOL:
    case SRECT_TOOL:
    case FOVAL_TOOL:
    case FRECT_TOOL:
        Track_4(tool, vx, stroke.gmouse);
        break;
    case SPRAY_TOOL:
        Track_1(g.dv.fill_kind == STAMP_FILL ? 5 : 1, 0, true, false, vx, cell, SPRAY_TOOL);
        break;
    case BUCKET_TOOL:
        Track_Bucket(vx, cell);
        break;
    case BRUSH_TOOL:
        Track_Brush(vx, cell);
        break;
    case ERASER_TOOL: {
        int16_t size = EraserxToSize[g.sv.grid_vals[ERASER_FIXED_GRID]];
        Track_1(1, Max(int16_t(size / 3), 1), false, false, vx, cell, ERASER_TOOL);
        break;
    }
    case BORDER_TOOL:
        Track_Border(stroke.gmouse);
        break;
    case TEXT_TOOL:
    case ALPHABET_TOOL:
        Grid_At_Stamp(cell);
        Track_1(1, TEXT_SPACING, false, true, vx, cell, tool);
        break;
    case SELECT_TOOL:
        Track_Select(vx, stroke.gmouse);
        break;
    case STAMP_TOOL:
        if (g.dv.stamp_anix != 0) return Track_Magic(cell, 0, 0);
        Grid_At_Stamp(cell);
        Track_1(1, Slider(STAMP_SPACING_SLIDER), false, true, vx, cell, STAMP_TOOL);
        break;
    case DROPPER_TOOL:
        Track_1(1, 0, false, false, vx, cell, DROPPER_TOOL);
        break;
    case STENCIL_TOOL:
        Track_Stencil(vx, cell);
        break;
    case GRABBER_TOOL:
        Track_Grabber(vx);
        break;
    default: // tools without a tracker
        break;
    }
}

} // namespace morvel
