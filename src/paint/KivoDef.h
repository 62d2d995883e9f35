// The painting engine's process-wide records and constant tables.
//
// The painting state g, the undo point g_undo and the start of the history g_tos share one type,
// a_stream_state: the special part sp (the document's pixel map and pixel objects, which the
// history copies by reference) followed by the assignable part sv + dv (settings and derived
// values, copied by value with one assignment of subset_assignable).
#pragma once

#include "files/SysIO.h"
#include "graphics/Asm.h"
#include "graphics/Draw.h"
#include "graphics/Fast.h"
#include "graphics/PixObj.h"
#include "graphics/SysWin.h"
#include "history/KivoPlay.h"
#include "paint/KivoAtom.h"
#include "paint/KivoCurs.h"
#include "paint/KivoSten.h"
#include "paint/KivoText.h"
#include "panels/KivoBar.h"
#include "panels/KivoIntf.h"
#include "prefs/KivoPref.h"
#include "print/KivoPrin.h"
#include "resources/KivoAdd.h"
#include "resources/SysPixt.h"

#include <cstdint>

namespace morvel {

// Tools, in the order of the tool descriptors: cell k of the tool grid is tool k. Stored in
// history documents, so the numbers never change.
enum a_tool : uint8_t {
    SPOLYGON_TOOL = 0,
    LINE_TOOL = 1,
    OVAL_TOOL = 2,
    RECT_TOOL = 3,
    SPRAY_TOOL = 4,
    BUCKET_TOOL = 5,
    BRUSH_TOOL = 6,
    ERASER_TOOL = 7,
    BORDER_TOOL = 8,
    TEXT_TOOL = 9,
    SELECT_TOOL = 10,
    STAMP_TOOL = 11,
    SOVAL_TOOL = 12,
    SRECT_TOOL = 13,
    FOVAL_TOOL = 14,
    FRECT_TOOL = 15,
    ALPHABET_TOOL = 16,
    DROPPER_TOOL = 17,
    ZOOM_TOOL = 18,
    RECORDER_TOOL = 19,
    SYMMETRY_TOOL = 20,
    GRABBER_TOOL = 21,
    NULL_TOOL = 22,
    STENCIL_TOOL = 23,
    BRUSHLINE_TOOL = 24,
    ERASERLINE_TOOL = 25,
    FROUNDRECT_TOOL = 26,
    SROUNDRECT_TOOL = 27,
};
constexpr int NTOOLS = 28;

// The group of item bars a tool offers.
enum a_ring_kind : uint8_t {
    EMPTY_RING = 0,
    LINE_RING = 1,
    FRAME_RING = 2,
    FOVAL_RING = 3,
    BRUSH_RING = 4,
    AREA_RING = 5,
    STAMP_RING = 6,
    TEXT_RING = 7,
    SPRAY_RING = 8,
    BORDER_RING = 9,
    STENCIL_RING = 10,
    ALPHABET_RING = 11,
};
constexpr int NRINGS = 12;

// Which settings panel goes with the tool and fill kind in force (derived, never stored).
enum a_subtool : uint8_t {
    LINE_SUBTOOL = 0,
    STENCIL_SUBTOOL = 1,
    BRUSH_SUBTOOL = 2,
    TEXT_SUBTOOL = 3,
    SPRAY_SUBTOOL = 4,
    MARQ_SUBTOOL = 5,
    ZOOM_SUBTOOL = 6,
    RECORDER_SUBTOOL = 7,
    SYMMETRY_SUBTOOL = 8,
    ERASER_SUBTOOL = 9,
    EMPTY_SUBTOOL = 10,
    WARP0_SUBTOOL = 11,
    WARP1_SUBTOOL = 12,
    GRAD_SUBTOOL = 13,
};

// ---- The painting state -------------------------------------------------------------------

struct a_stream_sp {
    a_gworld_rec *doc_world;      // the document's 8-bit picture
    a_pixobj_rec *stencil_bitmap; // 1-bit stencil mask
    a_pixobj_rec *stamp_custom;   // 8-bit custom stamp made from a selection
    a_pixobj_rec *stamp_customM;  // its 1-bit mask
};

// Settings chosen by the user and recorded in the history.
struct a_stream_sv {
    int16_t slider_vals[NSLIDERS];
    bool toggle_vals[NTOGGLES];
    uint8_t grid_vals[NGRIDS];
    int16_t bar_selection[NBARS]; // for PALETTE_BAR the colour index
    bool warp_flipx;
    bool warp_flipy;
    bool warp_smooth;
    a_font_style_set text_style_selection;
    Point symmetry_center;
    bool stencil_locked[256];
    bool doc_changed;
    Point edit_focus; // the document cell at the centre of the edit view
    uint8_t zoom_ix;  // into ZoomxToFactor
};

struct a_edit_rec {
    Point origin;
    a_ratio zoom_factor;
};

// Values derived from the settings and the tool in force.
struct a_stream_dv {
    char text_string[256];
    a_justification text_just;
    uint16_t edit_n;    // edit views in use
    a_edit_rec edit[3]; // views 1 and 2
    a_tool tool_net;    // the tool in force
    a_subtool subtool_selection;
    a_bar curr_bar;
    a_ring_kind curr_ring;
    a_stencil_content stencil_content;
    bool stencil_needcalc;
    uint32_t text_seq;
    a_tool dropper_jump; // the tool to return to after the colour dropper
    uint8_t fill_color;
    a_fill_kind fill_kind;
    a_grad_rec fill_gradient;
    int16_t line_thickness;
    a_bar bar_in_ring[NRINGS]; // the bar last shown with each ring
    uint16_t stamp_anix;       // animated stamp in use; 0 none
    bool stamp_anix_spent;
    uint16_t grad_bandx;
    uint16_t spray_seed;
    a_rand_rec spray_seedU; // the spray's own random sequence
};

struct a_stream_special {
    a_stream_sp sp;
};
struct a_stream_assignable {
    a_stream_sv sv;
    a_stream_dv dv;
};
// sp, sv and dv laid end to end.
struct a_stream_state : a_stream_special, a_stream_assignable {};

inline a_stream_special &subset_special(a_stream_state &s) {
    return s;
}
inline a_stream_assignable &subset_assignable(a_stream_state &s) {
    return s;
}
inline const a_stream_assignable &subset_assignable(const a_stream_state &s) {
    return s;
}

// ---- The document -------------------------------------------------------------------------

struct a_doc_rec {
    FSSpec doc_path;
    a_file_format doc_format = FMT_BMP;
    bool doc_open = false;
    bool doc_new = false;               // made since start-up, not read from a file
    bool doc_fullhistory = false;       // the history reaches back to the bare canvas
    Rect doc_bounds{0, 0, 0, 0};        // in cells; top-left normally (0, 0)
    a_gworld_rec *doc_canvas = nullptr; // the canvas image; nil for white
    a_canvas_spec doc_canvas_spec;      // canvas_id 0: white
    a_print_info doc_print;
    int16_t doc_res_fd = -1; // resource file of the narration, or -1
};

// ---- Transient interaction state, never recorded ------------------------------------------

struct a_status_line {
    char text[256] = {};
    bool centered = false;
    uint8_t back_color = 0;
    uint8_t fore_color = 0;
};
constexpr int NSTATUS_LINES = 5;

struct a_transient_rec {
    a_status_line status_lines[NSTATUS_LINES + 1]; // lines 1 .. 5
    bool status_tracking = false;
    bool status_sizing = false;
    uint16_t status_sizing_vx = 0;
    Point status_size{0, 0};
    RgnHandle marq_rgn = nullptr; // the current selection marquee
    bool eyedropper_hit = false;
    bool too_complex = false;
    bool stencil_add = false;
    Point grad_center{0, 0};
    int16_t grad_radius = 0;
    Point grid_interval{0, 0}; // spacing of the snapping grid of stamps and text
    Point grid_origin{0, 0};
    Rect pass2_dirty{0, 0, 0, 0}; // awaiting the edit view's second drawing pass
};

// ---- Static state, fixed from start-up to shut-down ---------------------------------------

// What a tool paints with and how it is tracked.
struct a_tool_desc {
    a_atom_proc atom_proc = nullptr;
    int16_t snd_drag1 = 0; // sound effects played while the tool works: one of snd_drag1 ..
    int16_t snd_drag2 = 0; // snd_drag2 picked at random
    a_ring_kind ring_kind = EMPTY_RING;
    bool dropper = false;  // the control key turns the tool into the colour dropper
    bool symmetry = false; // imprints are repeated by symmetry
    bool paints = false;
    bool from_corner = false;  // shapes are dragged from a corner rather than the centre
    bool single_point = false; // each imprint takes one point rather than a segment
};

// A scroll bar of the edit area.
struct a_scroll_ctrl {
    Rect bounds{0, 0, 0, 0};
    int16_t minval = 0;
    int16_t maxval = 0;
    int16_t value = 0;
};

struct a_edit_static_rec {
    a_window *window = nullptr;
    int32_t window_rec = 0;
    a_win_info_rec window_info;
    a_off_area offarea;
    Rect ginterior{0, 0, 0, 0}; // the view's interior in screen coordinates
};

// Tag grids list at most four bars.
struct a_tag_bars {
    uint8_t n = 0;
    a_bar bars[4] = {};
};

// The content tables merged from the packs (merged_stam ...) are kept by the resource layer
// (resources/KivoAdd.h), beneath the engine.
struct a_staticinfo_rec {
    a_window *guard_window = nullptr;
    int32_t guard_window_rec = 0;
    a_win_info_rec guard_window_info;
    a_window *outer_window = nullptr;
    int32_t outer_window_rec = 0;
    a_win_info_rec outer_window_info;
    a_window *toolA_window = nullptr;
    int32_t toolA_window_rec = 0;
    a_win_info_rec toolA_window_info;
    a_edit_static_rec edit[3]; // views 1 and 2
    a_pixobj_table stencil_bitmap_table;
    a_pixobj_table stamp_custom_table;
    a_pixobj_table stamp_customM_table;
    a_scroll_ctrl hscroll_ctrl;
    a_scroll_ctrl vscroll_ctrl;
    a_bar_row_desc bard[NBARS];
    a_bar_set ring_capability[NRINGS];
    a_tool_desc tool_desc[NTOOLS];
    a_tag_bars tags1_bars, tags2_bars, tags3_bars, tags4_bars, tags5_bars, tags6_bars, tags7_bars;
    a_fontspec font_14pt, font_18pt, font_24pt, font_24pt_E;
    Pattern marq_pattern{};
    a_pixt nodoc_pattern; // shown where there is no document
    Pattern pasteboard_pat{};
    Pattern separator_pat{};
    a_cursor_spec cursor_spec;
    bool cursor_dirty = false;
    a_cursor_desc cursor_desc[NCURSORS];
    int16_t menu_base = 0;
    a_user_level old_user_level = BABY_LEVEL;
    bool mytask = false;
    uint32_t total_avail = 0; // memory budgets, in bytes or pixels
    uint32_t doc_limit = 0;
    uint32_t custom_limit = 0;
    uint32_t sheet_cache = 0;
    a_pref_rec pref;
    bool fold_toggle = false;
    bool cycle_toggle = false;
    bool tool_show = false;
    a_context context = a_context::PAINTING;
    a_controller controller = HUMAN;
};

// ---- The records --------------------------------------------------------------------------

extern a_stream_state g;      // the current painting state
extern a_stream_state g_undo; // at the most recent undo point
extern a_stream_state g_tos;  // at the start of the history stream
extern a_transient_rec t;
extern a_doc_rec g_doc;
extern a_staticinfo_rec gs;

// The document set aside by Doc_Save.
extern a_doc_rec g_save_doc;
extern a_gworld_rec *g_save_buf;
extern a_user_level g_save_level;
extern bool g_save_changed;

// ---- Constant tables ----------------------------------------------------------------------

constexpr int NZOOMS = 9;
extern const a_ratio ZoomxToFactor[NZOOMS];
extern const int16_t EraserxToSize[10];
extern const int16_t IconToSizex[4];
extern const int16_t SliderToPoints[32];
extern const int16_t SliderToDarkness[21];
extern const int16_t SliderToScaling[20]; // 1 .. 19
extern const Point SliderToAspect[20];    // 1 .. 19
extern const int16_t LineThicknessTable[8];
// The interface colours, read from PALX 128 at start-up.
extern int16_t MiscColors[PALX_NCATS];

// Clears a state record: every field zero, every sp pointer nil.
void Null_StreamState(a_stream_state &state);
// Start-up of the module: the three states, t, g_doc and gs cleared.
void KivoDef_Init();

} // namespace morvel
