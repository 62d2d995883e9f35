/*
 * Builds and tears down the painting state in two layers: one that lasts for the whole run and one
 * that belongs to an open document. Static_Init fills gs and t, largely from the constant tables
 * here, and leaves g_doc empty. Init_SP later makes the document's pixel objects and worlds, then
 * applies the default settings. Order matters: Init_SV reads the document's bounds and the bars'
 * ranges, and Init_DV derives values from what Init_SV stored. Static_Stop and Stop_SP undo the
 * two layers.
 */
#include "paint/KivoStat.h"

#include "panels/KivoIntf.h"

#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/SysPix.h"
#include "history/KivoHist.h"
#include "paint/KivoBrus.h"
#include "paint/KivoDef.h"
#include "paint/KivoFunc.h"
#include "panels/KivoBar.h"
#include "panels/KivoDelt.h"
#include "resources/Resources.h"
#include "resources/SysMem.h"

#include <cstring>

namespace morvel {

// The tool is held twice, as a grid value set by Init_SV and as tool_net set by Init_DV. This
// keeps the two starting values in agreement.
static_assert(GRID_DEFAULTS[TOOL_GRID] == NULL_TOOL);

namespace {

// One row of TOOL_INIT. Init_Tool_Desc copies it field by field into gs.tool_desc, so a new field
// here needs a line there too.
struct a_tool_init {
    a_tool tool;
    a_atom_proc atom;
    int16_t snd1, snd2;
    a_ring_kind ring;
    bool dropper, symmetry, paints, from_corner, single_point;
};

// Rows may stand in any order, because each is stored under its own tool. There must be one for
// each tool, though: a row left out would be filled with zeros at the end of the array and
// overwrite the description of tool 0. The last two rows have a null atom, so nothing may call
// through it, while tools marked Atom_Error do have a procedure.
constexpr a_tool_init TOOL_INIT[NTOOLS] = {
    {SPOLYGON_TOOL, Atom_SPolygon, 0, 0, AREA_RING, true, true, true, false, true},
    {LINE_TOOL, Atom_Line, 141, 141, LINE_RING, true, true, true, true, true},
    {OVAL_TOOL, Atom_Line, 141, 141, LINE_RING, true, true, true, true, true},
    {RECT_TOOL, Atom_Line, 141, 141, LINE_RING, true, true, true, true, true},
    {SPRAY_TOOL, Atom_Spray, 168, 168, SPRAY_RING, true, true, true, false, true},
    {BUCKET_TOOL, Atom_Bucket, 135, 135, AREA_RING, true, true, true, false, true},
    {BRUSH_TOOL, Atom_Brush, 144, 144, BRUSH_RING, true, true, true, false, true},
    {ERASER_TOOL, Atom_Eraser, 145, 145, EMPTY_RING, false, true, true, false, true},
    {BORDER_TOOL, Atom_FRect, 177, 177, BORDER_RING, true, true, true, true, true},
    {TEXT_TOOL, Atom_Stamp, 207, 209, TEXT_RING, true, true, true, false, true},
    {SELECT_TOOL, Atom_Error, 0, 0, EMPTY_RING, false, false, false, false, true},
    {STAMP_TOOL, Atom_Stamp, 207, 209, STAMP_RING, false, true, true, false, true},
    {SOVAL_TOOL, Atom_SOval, 521, 533, AREA_RING, true, true, true, false, true},
    {SRECT_TOOL, Atom_SRect, 350, 362, AREA_RING, true, true, true, true, true},
    {FOVAL_TOOL, Atom_FOval, 400, 412, FOVAL_RING, true, true, true, false, true},
    {FRECT_TOOL, Atom_FRect, 337, 349, FRAME_RING, true, true, true, true, true},
    {ALPHABET_TOOL, Atom_Stamp, 207, 209, ALPHABET_RING, true, true, true, false, true},
    {DROPPER_TOOL, Atom_Eyedropper, 146, 146, LINE_RING, false, false, false, false, true},
    {ZOOM_TOOL, Atom_Error, 0, 0, EMPTY_RING, false, false, false, false, true},
    {RECORDER_TOOL, Atom_Error, 0, 0, EMPTY_RING, false, false, false, false, true},
    {SYMMETRY_TOOL, Atom_Error, 0, 0, EMPTY_RING, false, false, false, false, true},
    {GRABBER_TOOL, Atom_Error, 0, 0, EMPTY_RING, false, false, false, false, true},
    {NULL_TOOL, Atom_Error, 0, 0, EMPTY_RING, false, false, false, false, true},
    {STENCIL_TOOL, Atom_Stencil, 169, 169, STENCIL_RING, false, false, false, false, true},
    {BRUSHLINE_TOOL, Atom_BrushLine, 144, 144, ALPHABET_RING, true, true, true, false, false},
    {ERASERLINE_TOOL, Atom_BrushLine, 145, 145, ALPHABET_RING, true, true, true, false, false},
    {FROUNDRECT_TOOL, nullptr, 0, 0, EMPTY_RING, false, false, false, false, false},
    {SROUNDRECT_TOOL, nullptr, 0, 0, EMPTY_RING, false, false, false, false, false},
};

// The bars each ring may show, one bit per bar. Unlike TOOL_INIT, a row's position is its ring
// number, so the rows must follow the order of the ring enum.
constexpr a_bar_set RING_CAPABILITY[NRINGS] = {
    Bar_Bit(EMPTY_BAR),                                      // EMPTY_RING
    Bar_Bit(PALETTE_BAR),                                    // LINE_RING
    Bar_Bit(PALETTE_BAR),                                    // FRAME_RING
    Bar_Bit(PALETTE_BAR),                                    // FOVAL_RING
    a_bar_set(Bar_Bit(PALETTE_BAR) | Bar_Bit(GRADIENT_BAR)), // BRUSH_RING
    a_bar_set(Bar_Bit(STAMP_BAR) | Bar_Bit(PALETTE_BAR) | Bar_Bit(PATTERN_BAR) |
              Bar_Bit(GRADIENT_BAR)),                        // AREA_RING
    Bar_Bit(STAMP_BAR),                                      // STAMP_RING
    a_bar_set(Bar_Bit(PALETTE_BAR) | Bar_Bit(FONT_BAR)),     // TEXT_RING
    a_bar_set(Bar_Bit(STAMP_BAR) | Bar_Bit(PALETTE_BAR)),    // SPRAY_RING
    Bar_Bit(BORDER_BAR),                                     // BORDER_RING
    Bar_Bit(STENCIL_BAR),                                    // STENCIL_RING
    a_bar_set(Bar_Bit(PALETTE_BAR) | Bar_Bit(ALPHABET_BAR)), // ALPHABET_RING
};

// Also indexed by ring. Each entry must be a bar that RING_CAPABILITY allows for the same ring:
// ring 7, TEXT_RING, allows the palette and font bars and starts on the font bar.
constexpr a_bar DEFAULT_BARS[NRINGS] = {
    EMPTY_BAR, PALETTE_BAR, PALETTE_BAR, PALETTE_BAR, PALETTE_BAR, PALETTE_BAR,
    STAMP_BAR, FONT_BAR,    PALETTE_BAR, BORDER_BAR,  STENCIL_BAR, ALPHABET_BAR,
};

// Label entries of list 200 by bar.
constexpr int16_t BAR_STRINGX[NBARS] = {0, 15, 16, 17, 18, 19, 0, 16, 0};

constexpr Pattern MARQ_PATTERN{{0xE1, 0xC3, 0x87, 0x0F, 0x1E, 0x3C, 0x78, 0xF0}};
// Font id of the host's default face.
constexpr int16_t DEFAULT_FACE = -2;
// The program's built-in pattern list.
constexpr int16_t BUILTIN_PATTERNS = 0;
constexpr int16_t NODOC_PIXT = 129;

// The window keeps a pointer to info, so the record must stay in place for as long as the window
// is open. The records passed here are members of gs.
void Open_Window(a_window *&win, a_win_info_rec &info, a_win_info_kind kind, const char *name) {
    win = New_Window(Rect{0, 0, 0, 0}); // placed by the panel layout
    info = a_win_info_rec{};
    info.update_proc = Intf_Paint;
    info.kind = kind;
    // Copies at most one byte less than the field holds. The last byte is still zero from the
    // reset above, so a long name is cut short but stays terminated.
    std::strncpy(info.name, name, sizeof info.name - 1);
    win->info = &info;
}

void Close_Window(a_window *&win) {
    Dispose_Window(win);
}

// The edit windows are numbered 1 and 2, as in g.dv.edit; entry 0 is not set up.
void Init_Windows() {
    Open_Window(gs.outer_window, gs.outer_window_info, FLOATER_KIND, "OUTER");
    Open_Window(gs.edit[1].window, gs.edit[1].window_info, MAIN_KIND, "EDIT1");
    Open_Window(gs.edit[2].window, gs.edit[2].window_info, MAIN_KIND, "EDIT2");
    Open_Window(gs.toolA_window, gs.toolA_window_info, FLOATER_KIND, "TOOL_A");
    gs.hscroll_ctrl = a_scroll_ctrl{};
    gs.vscroll_ctrl = a_scroll_ctrl{};
}

void Init_Tool_Desc() {
    for (const a_tool_init &ti : TOOL_INIT) {
        a_tool_desc &d = gs.tool_desc[ti.tool];
        // Reset first, so that a field the table doesn't supply starts from its default instead of
        // keeping an old value.
        d = a_tool_desc{};
        d.atom_proc = ti.atom;
        d.snd_drag1 = ti.snd1;
        d.snd_drag2 = ti.snd2;
        d.ring_kind = ti.ring;
        d.dropper = ti.dropper;
        d.symmetry = ti.symmetry;
        d.paints = ti.paints;
        d.from_corner = ti.from_corner;
        d.single_point = ti.single_point;
    }
}

// The list must fit in tags.bars. EMPTY_BAR entries count like the others, so a list of the
// palette and two empty bars gives n = 3.
void Set_Tags(a_tag_bars &tags, std::initializer_list<a_bar> bars) {
    tags = a_tag_bars{};
    for (a_bar b : bars) tags.bars[tags.n++] = b;
}

void Init_Tags() {
    Set_Tags(gs.tags1_bars, {GRADIENT_BAR, PALETTE_BAR});
    Set_Tags(gs.tags2_bars, {PALETTE_BAR, EMPTY_BAR, EMPTY_BAR});
    Set_Tags(gs.tags3_bars, {GRADIENT_BAR, PALETTE_BAR, STAMP_BAR, PATTERN_BAR});
    Set_Tags(gs.tags4_bars, {FONT_BAR, PALETTE_BAR});
    Set_Tags(gs.tags5_bars, {ALPHABET_BAR, PALETTE_BAR});
    Set_Tags(gs.tags6_bars, {STAMP_BAR, PALETTE_BAR, GRADIENT_BAR});
    Set_Tags(gs.tags7_bars, {PALETTE_BAR, EMPTY_BAR});
}

void Init_Fonts() {
    gs.font_14pt = a_fontspec{DEFAULT_FACE, 14, 0};
    gs.font_18pt = a_fontspec{DEFAULT_FACE, 18, 0};
    gs.font_24pt = a_fontspec{DEFAULT_FACE, 24, 0};
    gs.font_24pt_E = a_fontspec{DEFAULT_FACE, 24, 0};
}

// From the program's own resource file.
void Load_Static_Resources() {
    // Pixt_Load and GetIndPattern look in the current resource file, so the program's own is
    // selected for these calls and the caller's is put back afterwards.
    int16_t saved = CurResFile();
    UseResFile(g_startup_resfile);
    Pixt_Load(NODOC_PIXT, gs.nodoc_pattern);
    GetIndPattern(gs.pasteboard_pat, BUILTIN_PATTERNS, 21);
    GetIndPattern(gs.separator_pat, BUILTIN_PATTERNS, 26);
    UseResFile(saved);
}

} // namespace

// The caller owns the world. The size reported on failure is calculated from the same bounds and
// depth as the request.
a_gworld_rec *New_Doc_World() {
    a_gworld_rec *world = nullptr;
    if (New_GWorld(g_doc.doc_bounds, 8, nullptr, world) != 0)
        Out_Of_Memory(Calc_GWorld_Memory(g_doc.doc_bounds, 8));
    return world;
}

void Set_Doc_Open(bool open) {
    SV_Set_Bool(SV_DOC_OPEN, open);
}

void Init_GS() {
    Init_Windows();
    // The three tables start empty here, once per run. Init_SP puts a document's objects in them
    // and Stop_SP disposes of them again.
    Null_PixObj(gs.stencil_bitmap_table);
    Null_PixObj(gs.stamp_custom_table);
    Null_PixObj(gs.stamp_customM_table);
    for (int r = 0; r < NRINGS; ++r) gs.ring_capability[r] = RING_CAPABILITY[r];
    Init_Tags();
    Init_Tool_Desc();
    Init_Fonts();
    gs.marq_pattern = MARQ_PATTERN;
    for (int b = 0; b < NBARS; ++b) gs.bard[b].stringx = BAR_STRINGX[b];
    Load_Static_Resources();
    gs.mytask = true;
    gs.fold_toggle = false;
    gs.cycle_toggle = true;
    gs.tool_show = true;
    gs.context = a_context::TOPMENU;
    gs.controller = HUMAN;
    // Init_T takes the status lines' colours from this table, so it has to run after Init_GS.
    Palx_Load(MiscColors);
}

// The windows opened by Init_Windows are closed in the reverse order.
void Stop_GS() {
    Pixt_Unload(gs.nodoc_pattern);
    Close_Window(gs.toolA_window);
    Close_Window(gs.edit[2].window);
    Close_Window(gs.edit[1].window);
    Close_Window(gs.outer_window);
    Close_Window(gs.guard_window);
}

void Init_T() {
    // Lines are numbered from 1 to NSTATUS_LINES; entry 0 is not set.
    for (int k = 1; k <= NSTATUS_LINES; ++k) {
        a_status_line &line = t.status_lines[k];
        line = a_status_line{};
        std::strcpy(line.text, " ");
        line.back_color = uint8_t(MiscColors[PALX_INFO_BACK]);
        line.fore_color = uint8_t(MiscColors[PALX_INFO_FORE]);
    }
    t.status_tracking = false;
    t.status_sizing = false;
    t.status_sizing_vx = 0;
    t.status_size = Point{0, 0};
    // Owned by t until Stop_T disposes of it. A second Init_T without a Stop_T between them would
    // lose the first region.
    t.marq_rgn = NewRgn();
    t.stencil_add = false;
    t.grad_center = Point{0, 0};
    t.grad_radius = 100;
    t.grid_interval = Point{1, 1};
    t.grid_origin = Point{0, 0};
    t.pass2_dirty = Rect{0, 0, 0, 0};
}

void Stop_T() {
    DisposeRgn(t.marq_rgn);
    // Cleared so that no handle to the disposed region stays behind.
    t.marq_rgn = nullptr;
}

// GS comes before T because of the colours that T copies. The document record is reset last and
// left closed, with no canvas and no resource file.
void Static_Init() {
    SV_Init();
    Init_GS();
    Init_T();
    Brush_Init();
    g_doc = a_doc_rec{};
    g_doc.doc_open = false;
    g_doc.doc_new = false;
    g_doc.doc_canvas = nullptr;
    g_doc.doc_res_fd = -1;
    Print_Info_Init(g_doc.doc_print);
}

// Takes the parts down in the reverse of the order in which Static_Init set them up.
void Static_Stop() {
    Brush_Stop();
    Stop_T();
    Stop_GS();
}

void Set_Default_Bars() {
    for (int r = 0; r < NRINGS; ++r) g.dv.bar_in_ring[r] = DEFAULT_BARS[r];
}

// Needs g_doc's bounds and canvas category and the bars' first and last ids to be in place
// already.
void Init_SV() {
    a_stream_sv &sv = g.sv;
    for (int s = 0; s < NSLIDERS; ++s) sv.slider_vals[s] = SLIDER_RANGES[s].defaultval;
    for (int k = 0; k < NTOGGLES; ++k) sv.toggle_vals[k] = TOGGLE_DEFAULTS[k];
    for (int x = 0; x < NGRIDS; ++x) sv.grid_vals[x] = GRID_DEFAULTS[x];
    // A general start for every bar; the stamp and palette bars are given their own values below.
    for (int b = 0; b < NBARS; ++b) sv.bar_selection[b] = gs.bard[b].first_id;
    // The canvas category's own stamps first, when the bar holds stamps at all.
    int16_t start = Calc_Starting_Stamp(g_doc.doc_canvas_spec.canvas_cat);
    // A start past the bar's end is ignored. With stamps 1 to 40, a start of 25 is selected, while
    // 41 leaves the selection at 1.
    if (start <= gs.bard[STAMP_BAR].last_id) sv.bar_selection[STAMP_BAR] = start;
    gs.bard[STAMP_BAR].rowstart_id = 0;
    // Init_DV copies this into fill_color, so the two start out equal.
    sv.bar_selection[PALETTE_BAR] = 0;
    sv.warp_flipx = sv.warp_flipy = sv.warp_smooth = false;
    sv.text_style_selection = Style_Bit(PLAIN_FONT);
    // Symmetry and the edit view both start from the middle of the picture.
    RectCenter(g_doc.doc_bounds, sv.symmetry_center);
    sv.edit_focus = sv.symmetry_center;
    for (bool &locked : sv.stencil_locked) locked = false;
    sv.doc_changed = false;
    // The same index that Init_DV uses in ZoomxToFactor for both edit views; change them together.
    sv.zoom_ix = 2;
    gs.fold_toggle = false;
}

// Run this after Init_SV, since the fill colour and line thickness are derived from the settings
// stored there.
void Init_DV() {
    a_stream_dv &dv = g.dv;
    dv.text_string[0] = 0;
    dv.text_just = JUST_CENTER;
    dv.edit_n = 0;
    for (int vx = 1; vx <= 2; ++vx) dv.edit[vx] = a_edit_rec{Point{0, 0}, ZoomxToFactor[2]};
    dv.tool_net = NULL_TOOL;
    dv.subtool_selection = EMPTY_SUBTOOL;
    dv.curr_bar = EMPTY_BAR;
    dv.curr_ring = EMPTY_RING;
    // Matches the stencil flags, which Init_SV has just cleared. As content and flags agree, no
    // remake is pending.
    dv.stencil_content = STENCIL_ALL_OFF;
    dv.stencil_needcalc = false;
    dv.dropper_jump = BRUSH_TOOL;
    dv.fill_color = uint8_t(g.sv.bar_selection[PALETTE_BAR]);
    dv.fill_kind = CANVAS_FILL;
    dv.fill_gradient.nbands = 0;
    // The grid value is an index into the thickness table, not the thickness itself.
    dv.line_thickness = LineThicknessTable[g.sv.grid_vals[LINE_THICKNESS_GRID]];
    Set_Default_Bars();
    dv.grad_bandx = 0;
    dv.spray_seed = 0;
    Init_RandRec(dv.spray_seedU);
}

void Init_SP() {
    const Rect &bounds = g_doc.doc_bounds;
    // One bit per picture pixel, with the document's bounds, so that Stencil_Remake can fill it
    // directly from the document's world.
    New_PixObj(gs.stencil_bitmap_table, g.sp.stencil_bitmap, bounds, 1, nullptr);
    // An 8-bit pixel map starts white.
    New_PixObj(gs.stamp_custom_table, g.sp.stamp_custom, Rect{0, 0, 8, 8}, 8, nullptr);
    New_PixObj(gs.stamp_customM_table, g.sp.stamp_customM, Rect{0, 0, 8, 8}, 1, nullptr);
    // The undo state gets a world of its own, so that it can hold a different picture from the one
    // being edited.
    g_undo.sp.doc_world = New_Doc_World();
    Init_SV();
    Init_DV();
    Set_Doc_Open(true);
    // Comes after Set_Doc_Open, because the edit views follow the open flag only at the next
    // SV_Finish.
    SV_Finish();
    // For a document that isn't new, g_tos needs its own world before History_CopyToTOS runs.
    if (!g_doc.doc_new) g_tos.sp.doc_world = New_Doc_World();
    History_CopyToTOS();
    Node_Inval(0);
    Calc_Max_Custom();
}

void Stop_SP() {
    Dispose_PixObj(gs.stencil_bitmap_table);
    Dispose_PixObj(gs.stamp_custom_table);
    Dispose_PixObj(gs.stamp_customM_table);
    // The records were disposed of with their tables, so these pointers would otherwise be left
    // dangling.
    g.sp.stencil_bitmap = g.sp.stamp_custom = g.sp.stamp_customM = nullptr;
    Dispose_GWorld(g_tos.sp.doc_world);
    Dispose_GWorld(g_undo.sp.doc_world);
    // Both states are emptied after their worlds are disposed of, which drops their remaining
    // pointers as well. The live world, g.sp.doc_world, is not touched here.
    g_tos.sp = a_stream_sp{};
    g_undo.sp = a_stream_sp{};
}

} // namespace morvel
