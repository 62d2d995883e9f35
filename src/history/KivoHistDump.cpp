// The stream printed on the trace console, one line per record, for diagnosis.
#include "history/KivoHistGet.h"
#include "paint/KivoDef.h"

#include <cstdio>
#include <string>

namespace morvel {

namespace {

// The tables of names are indexed by the stored number, so an entry has to stand at the position
// of its value. An entry left out at the end would be a null pointer, which Name cannot turn into
// a string.
const char *const SLIDER_NAMES[NSLIDERS] = {
    "OPACITY_SLIDER",        "STAMP_SIZE_SLIDER",     "STAMP_ROTATE_SLIDER",
    "STAMP_SPACING_SLIDER",  "STAMP_DARKNESS_SLIDER", "STAMP_COLORSHIFT_SLIDER",
    "STAMP_SKEWX_SLIDER",    "STAMP_BENDX_SLIDER",    "STAMP_BENDY_SLIDER",
    "STAMP_STRETCH_SLIDER",  "BRUSH_SPACING_SLIDER",  "CORNER_RADIUS_SLIDER",
    "GRAD_TWIST_SLIDER",     "GRAD_ANGLE_SLIDER",     "SPRAY_RADIUS_SLIDER",
    "SYMMETRY_COUNT_SLIDER", "TEXT_SIZE_SLIDER",      "TEXT_VSPACING_SLIDER",
    "PLAYBACK_SPEED_SLIDER", "STAMP_SPACINGF_SLIDER",
};

// Describe prints a tool's name in place of "TOOL_GRID", but the entry is needed to keep the names
// after it at their positions.
const char *const GRID_NAMES[NGRIDS] = {
    "LEVEL_GRID",      "FSOVAL_GRID",       "FSRECT_GRID",       "ERASER_FIXED_GRID",
    "TEXT_STYLE_GRID", "GRAD_KIND_GRID",    "SPRAY_KIND_GRID",   "MARQ_KIND_GRID",
    "MARQ_CUT_GRID",   "MARQ_TRANSP_GRID",  "TOOL_GRID",         "LINE_THICKNESS_GRID",
    "BRUSH_KIND_GRID", "BRUSH_SQUARE_GRID", "BRUSH_CIRCLE_GRID", "BRUSH_FUNNY_GRID",
    "TAGS1_GRID",      "TAGS2_GRID",        "TAGS3_GRID",        "TAGS4_GRID",
    "TAGS5_GRID",      "TAGS6_GRID",        "TAGS7_GRID",
};

const char *const TOGGLE_NAMES[NTOGGLES] = {"GRAD_REVERSE_TOGGLE", "SYMMETRY_TOGGLE",
                                            "STENCIL_TOGGLE"};

const char *const ONESHOT_NAMES[NONESHOTS] = {
    "NEWCANV_BUTTON",
    "PROJECT_BUTTON",
    "MAP_BUTTON",
    "SAVE_BUTTON",
    "BAR_PREV_BUTTON",
    "BAR_INDEX_BUTTON",
    "BAR_NEXT_BUTTON",
    "HELP_BUTTON",
    "UNDOREDO_BUTTON",
    "CLIPBOARD_BUTTON",
    "EXIT_BUTTON",
    "PRINT_BUTTON",
    "SPACING_LESS_BUTTON",
    "SPACING_MORE_BUTTON",
    "WARP0_ROTATECCW_BUTTON",
    "WARP0_ROTATECW_BUTTON",
    "RADIUS_LESS_BUTTON",
    "RADIUS_MORE_BUTTON",
    "TEXTSIZE_LESS_BUTTON",
    "TEXTSIZE_MORE_BUTTON",
    "WARP0_SMALLER_BUTTON",
    "WARP0_BIGGER_BUTTON",
    "WARP0_FLIPX_BUTTON",
    "WARP0_FLIPY_BUTTON",
    "ZAP_BUTTON",
    "TEXT_ENTRY_BUTTON",
    "SYMMETRY_LESS_BUTTON",
    "SYMMETRY_MORE_BUTTON",
    "STENCIL_BUTTON",
    "STENCIL_REVERSE_BUTTON",
};

const char *const TOOL_NAMES[NTOOLS] = {
    "SPOLYGON_TOOL",   "LINE_TOOL",       "OVAL_TOOL",       "RECT_TOOL",    "SPRAY_TOOL",
    "BUCKET_TOOL",     "BRUSH_TOOL",      "ERASER_TOOL",     "BORDER_TOOL",  "TEXT_TOOL",
    "SELECT_TOOL",     "STAMP_TOOL",      "SOVAL_TOOL",      "SRECT_TOOL",   "FOVAL_TOOL",
    "FRECT_TOOL",      "ALPHABET_TOOL",   "DROPPER_TOOL",    "ZOOM_TOOL",    "RECORDER_TOOL",
    "SYMMETRY_TOOL",   "GRABBER_TOOL",    "NULL_TOOL",       "STENCIL_TOOL", "BRUSHLINE_TOOL",
    "ERASERLINE_TOOL", "FROUNDRECT_TOOL", "SROUNDRECT_TOOL",
};

// The name of table entry k, or its number when it lies beyond the table.
template <size_t N> std::string Name(const char *const (&names)[N], int32_t k) {
    // The sign is tested before the conversion to size_t. A number equal to N is already beyond
    // the table and is printed as digits.
    return k >= 0 && size_t(k) < N ? names[k] : std::to_string(k);
}

std::string Describe(const a_record_frame &frame, const a_hist_operands &a) {
    switch (frame.op) {
    case OP_INTF_SLIDER:
        return "SLIDER " + Name(SLIDER_NAMES, a.num[0]) + ", v=" + std::to_string(a.num[1]);
    case OP_INTF_ICONGRID:
        // The value stored for the tool grid is itself a tool, so its name says enough and the
        // grid is left out.
        if (a.num[0] == TOOL_GRID) return Name(TOOL_NAMES, a.num[1]);
        return Name(GRID_NAMES, a.num[0]) + ", v=" + std::to_string(a.num[1]);
    case OP_INTF_TOGGLE:
        return Name(TOGGLE_NAMES, a.num[0]);
    case OP_INTF_ONESHOT:
        return Name(ONESHOT_NAMES, a.num[0]);
    default:
        break;
    }
    // The other operations show the table's length and not their operands: OP_ZAP gives "OP_ZAP,
    // len=2", and a polygon gives "len=VARIABLE" whatever its size.
    const a_op_desc &desc = OP_DESC[frame.op];
    std::string len = desc.op_len == OP_LEN_VARIABLE ? "VARIABLE" : std::to_string(desc.op_len);
    return std::string(desc.name) + ", len=" + len;
}

} // namespace

void History_Dump() {
    std::string out = "\n=== HISTORY ===\n\n";
    // tos has to be a record boundary at or before high. Without a document both addresses are
    // null, and just the heading and the end line are printed.
    for (a_stream_ptr p = g_stream.tos; p.raw_ptr != g_stream.high.raw_ptr;) {
        a_record_frame frame;
        a_hist_operands operands;
        // A record that cannot be decoded ends the listing quietly, before StreamPtr_Fwd could
        // raise an internal error on a bad frame.
        if (!Record_Frame(p.raw_ptr, size_t(g_stream.high.raw_ptr - p.raw_ptr), frame) ||
            !History_Get_Operands(frame, operands))
            break;
        // The counters are those before the record, so a paint record shows in the next line's
        // brackets. A slider change followed by OP_ZAP gives 1 [1] and 2 [1], and a third record
        // would show 3 [2].
        out += std::to_string(p.rstepx) + " [" + std::to_string(p.pstepx) + "] " +
               Describe(frame, operands) + "\n";
        StreamPtr_Fwd(p);
    }
    out += "=== EOS ===\n";
    std::fputs(out.c_str(), stderr);
}

} // namespace morvel
