/*
 * Keeps the program's state variables in one table and carries each change through to whatever
 * depends on it. A setter stores the new value, marks the entry and runs its change handler at
 * once, and a handler may set further variables. SV_Finish later walks the table once, recomputes
 * derived values and runs the procedures whose inputs changed, so several changes cost one
 * rebuild. This works because inputs stand before their users in the table, which SV_Init checks;
 * it must run before the setters. The rest of the code works out the tool in force, its subtool
 * and the tag grids.
 */
#include "panels/KivoDelt.h"

#include "app/KivoMenu.h"
#include "app/SysMenu.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "history/KivoHist.h"
#include "paint/KivoBord.h"
#include "paint/KivoDef.h"
#include "paint/KivoDraw.h"
#include "paint/KivoFun2.h"
#include "paint/KivoGrad.h"
#include "paint/KivoSpra.h"
#include "paint/KivoStam.h"
#include "paint/KivoStat.h"
#include "paint/KivoSten.h"
#include "paint/KivoText.h"
#include "panels/KivoConf.h"
#include "panels/KivoIntf.h"
#include "panels/KivoSwat.h"

namespace morvel {

namespace {

// One state variable. The table owns no values: the pointers lead into the global records, so code
// that writes there directly runs no handler and leaves no mark.
struct a_statevar_rec {
    // The inputs, one bit each. SV_Finish uses them for virtual and derived entries; on a plain
    // variable they have no effect.
    a_statevar_set uses = 0;
    bool changed = false;
    a_statevar_type sv_type = BOOL_SVT;
    // The value, by sv_type (one of them is set).
    bool *curr_bool_val = nullptr;
    uint8_t *curr_enum_val = nullptr;
    int16_t *curr_int16_val = nullptr;
    uint16_t *curr_card16_val = nullptr;
    Point *curr_point_val = nullptr;
    // Set for virtual entries, which have no value, just a procedure to run.
    void (*delta_virt)() = nullptr;
    // The change handler, by sv_type; it takes the old value. May be nil.
    void (*delta_bool)(bool) = nullptr;
    void (*delta_enum)(uint8_t) = nullptr;
    void (*delta_int16)(int16_t) = nullptr;
    void (*delta_point)(const Point *) = nullptr;
    a_statevar_link linkage = NO_LINK;
    a_toggle_enum togglex = GRAD_REVERSE_TOGGLE;
    a_grid_enum gridx = LEVEL_GRID;
    bool (*recalc_proc)() = nullptr; // DERIVED_LINK: recomputes in place; true when it changed
};

a_statevar_rec sv[NSTATEVARS];

// ---- Change handlers ----

void Delta_Zoom(uint8_t) {
    // The zoom stays at 1:1 in this program.
    Internal_Error();
}

void Delta_Tool(uint8_t old) {
    Grid_Paint_Element(TOOL_GRID, Grid_Net_Visible(old, TOOL_GRID));
    Grid_Paint_Element(TOOL_GRID, Grid_Net_Visible(g.sv.grid_vals[TOOL_GRID], TOOL_GRID));
    // The handler runs after the new selection is stored, so this works out the net tool, its ring
    // and its bar from the new value.
    Calc_Net_Tool();
    Swatch_PostUpdate();
}

// The symmetry guides appear or vanish.
void Delta_Symmetry_Toggle(bool) {
    Edit_InvalAll();
}

void Delta_Stencil_Toggle(bool) {
    // When the stencil is switched off, a recalculation still waiting is dropped.
    if (!g.sv.toggle_vals[STENCIL_TOGGLE]) g.dv.stencil_needcalc = false;
}

void Delta_FoldToggle(bool) {
    // The paper is worked out when folding is switched on, and only with a document open, as it
    // needs the document's bounds.
    if (gs.fold_toggle && g_doc.doc_open) Print_UpdatePaper(g_doc.doc_bounds);
}

void Delta_ToolShow(bool) {
    // Hiding or showing the tools matters to the edit views only while symmetry is on.
    if (g.sv.toggle_vals[SYMMETRY_TOGGLE]) Edit_InvalAll();
}

void Delta_Context(uint8_t) {
    if (gs.context == a_context::PAINTING) Node_Inval(0); // the whole interface
}

void Delta_Doc_Open(bool) {
    // If the stamp tool is already selected, the setter finds no change and nothing further
    // happens.
    if (g_doc.doc_open) SV_Set_Enum(SV_TOOL_SELECTION, STAMP_TOOL);
}

// Lower levels offer fewer controls: what they cannot show goes back to its default.
void Reset_For_Young_Levels() {
    for (a_grid_enum x :
         {MARQ_KIND_GRID, MARQ_CUT_GRID, MARQ_TRANSP_GRID, GRAD_KIND_GRID, ERASER_FIXED_GRID})
        g.sv.grid_vals[x] = GRID_DEFAULTS[x];
    g.sv.toggle_vals[GRAD_REVERSE_TOGGLE] = TOGGLE_DEFAULTS[GRAD_REVERSE_TOGGLE];
    for (a_slider_enum x :
         {GRAD_ANGLE_SLIDER, OPACITY_SLIDER, SPRAY_RADIUS_SLIDER, STAMP_SPACING_SLIDER})
        Slider_Default(x);
    Set_Default_Bars();
    Warp_Slider_Default();
    // These two go through the setter because switching them must also run their handlers and mark
    // the menu checkmarks as stale.
    SV_Set_Bool(SV_SYMMETRY_ENABLED, false);
    SV_Set_Bool(SV_FOLD_TOGGLE, false);
    Point centre;
    RectCenter(g_doc.doc_bounds, centre);
    Focus_Set(centre);
    Zoom_Set_Silent(2);
}

void Delta_UserLevel(uint8_t) {
    a_user_level level = gs.pref.user_level;
    // Stored now and used later: Recalc_Menubar_Config reads it when SV_Finish sees that the level
    // changed.
    gs.menu_base = int16_t(level + 128);
    if (level == BABY_LEVEL || level == KIDS_LEVEL) Reset_For_Young_Levels();
    SV_Set_Enum(SV_TOOL_SELECTION, STAMP_TOOL);
    if (level == BABY_LEVEL) g.dv.stamp_anix = 0;
}

void Delta_Language(int16_t) {
    Node_Inval(0); // the whole interface
}

void Delta_Ring(uint8_t) {
    // The new ring brings back the bar last used in it. This must come before Recalc_Tags, which
    // raises an internal error when the current bar does not belong to the ring.
    SV_Set_Enum(SV_CURR_BAR, g.dv.bar_in_ring[g.dv.curr_ring]);
    // Needed although Delta_Bar does the same: when both rings share a bar, the setter finds no
    // change and Delta_Bar does not run.
    Recalc_Tags();
}

void Delta_Bar(uint8_t) {
    const a_bar_row_desc &bard = gs.bard[g.dv.curr_bar];
    SV_Set_Enum(SV_FILL_KIND, bard.fill_kind);
    // Remembers the bar for Delta_Ring. It relies on the current ring being stored already, which
    // holds when Delta_Ring leads here.
    g.dv.bar_in_ring[g.dv.curr_ring] = g.dv.curr_bar;
    Recalc_Tags();
    if (bard.selectproc) bard.selectproc();
    Swatch_PostUpdate();
    Custom_Inval(CUSTOM_BAR);
}

void Delta_FillKind(uint8_t) {
    Calc_Fill_Color();
}

// ---- Virtual procedures ----

void Recalc_Menubar_Config() {
    Menus_Load(gs.menu_base, gs.pref.language_offset);
}

// ---- The table ----

template <typename E> uint8_t *Enum_Ptr(E &value) {
    // The table handles enumerations through byte pointers, so a wider type would be read and
    // written only in part.
    static_assert(sizeof(E) == 1, "enumeration state variables are 8-bit");
    return reinterpret_cast<uint8_t *>(&value);
}

a_statevar_set Uses(std::initializer_list<a_statevar> inputs) {
    a_statevar_set set = 0;
    for (a_statevar s : inputs) set |= SV_Bit(s);
    return set;
}

void Bool_Var(a_statevar sx, bool *val, void (*delta)(bool)) {
    sv[sx].sv_type = BOOL_SVT;
    sv[sx].curr_bool_val = val;
    sv[sx].delta_bool = delta;
}

void Enum_Var(a_statevar sx, uint8_t *val, void (*delta)(uint8_t)) {
    sv[sx].sv_type = ENUM_SVT;
    sv[sx].curr_enum_val = val;
    sv[sx].delta_enum = delta;
}

// Call it after the type and value pointer are set. SV_Finish ignores the changed mark of such an
// entry and looks at its inputs and the recalculation's result, so a value stored through a setter
// would not reach its dependants.
void Derived(a_statevar sx, bool (*recalc)(), a_statevar_set uses) {
    sv[sx].linkage = DERIVED_LINK;
    sv[sx].recalc_proc = recalc;
    sv[sx].uses = uses;
}

void Virtual_Var(a_statevar sx, void (*proc)(), a_statevar_set uses) {
    sv[sx].sv_type = VIRTUAL_SVT;
    sv[sx].delta_virt = proc;
    sv[sx].uses = uses;
}

// The calls may stand in any order, since each fills the entry its name indexes; the order that
// counts is that of the a_statevar values.
void Fill_Table() {
    Bool_Var(SV_SOUND_OPTION, &gs.pref.sound_option, nullptr);
    Enum_Var(SV_ZOOM_IX, &g.sv.zoom_ix, Delta_Zoom);
    Enum_Var(SV_TOOL_SELECTION, &g.sv.grid_vals[TOOL_GRID], Delta_Tool);
    Bool_Var(SV_SYMMETRY_ENABLED, &g.sv.toggle_vals[SYMMETRY_TOGGLE], Delta_Symmetry_Toggle);
    sv[SV_SYMMETRY_ENABLED].linkage = TOGGLE_LINK;
    sv[SV_SYMMETRY_ENABLED].togglex = SYMMETRY_TOGGLE;
    Bool_Var(SV_STENCIL_ENABLED, &g.sv.toggle_vals[STENCIL_TOGGLE], Delta_Stencil_Toggle);
    sv[SV_STENCIL_ENABLED].linkage = TOGGLE_LINK;
    sv[SV_STENCIL_ENABLED].togglex = STENCIL_TOGGLE;
    Bool_Var(SV_CYCLE_TOGGLE, &gs.cycle_toggle, nullptr);
    Bool_Var(SV_FOLD_TOGGLE, &gs.fold_toggle, Delta_FoldToggle);
    Bool_Var(SV_TOOL_SHOW, &gs.tool_show, Delta_ToolShow);
    Enum_Var(SV_CONTEXT, Enum_Ptr(gs.context), Delta_Context);
    Bool_Var(SV_DOC_CHANGED, &g.sv.doc_changed, nullptr);
    Bool_Var(SV_DOC_OPEN, &g_doc.doc_open, Delta_Doc_Open);
    sv[SV_EDIT_FOCUS].sv_type = POINT_SVT;
    sv[SV_EDIT_FOCUS].curr_point_val = &g.sv.edit_focus;
    Enum_Var(SV_USER_LEVEL, Enum_Ptr(gs.pref.user_level), Delta_UserLevel);
    sv[SV_USER_LEVEL].linkage = GRID_LINK;
    sv[SV_USER_LEVEL].gridx = LEVEL_GRID;
    sv[SV_LANGUAGE].sv_type = INT16_SVT;
    sv[SV_LANGUAGE].curr_int16_val = &gs.pref.language_offset;
    sv[SV_LANGUAGE].delta_int16 = Delta_Language;
    sv[SV_EDITN].sv_type = CARD16_SVT;
    sv[SV_EDITN].curr_card16_val = &g.dv.edit_n;
    Derived(SV_EDITN, Recalc_EditN, Uses({SV_ZOOM_IX, SV_DOC_OPEN}));
    Enum_Var(SV_TOOL_NET, Enum_Ptr(g.dv.tool_net), nullptr);
    Enum_Var(SV_CURR_RING, Enum_Ptr(g.dv.curr_ring), Delta_Ring);
    Enum_Var(SV_CURR_BAR, Enum_Ptr(g.dv.curr_bar), Delta_Bar);
    Enum_Var(SV_FILL_KIND, Enum_Ptr(g.dv.fill_kind), Delta_FillKind);
    Enum_Var(SV_SUBTOOL_SELECTION, Enum_Ptr(g.dv.subtool_selection), nullptr);
    Derived(SV_SUBTOOL_SELECTION, Bar_CalcSubTool,
            Uses({SV_USER_LEVEL, SV_TOOL_NET, SV_FILL_KIND}));
    // The zoom factor is an a_ratio held as a point: num as h, den as v.
    static_assert(sizeof(a_ratio) == sizeof(Point));
    sv[SV_ZOOMFACTOR].sv_type = POINT_SVT;
    sv[SV_ZOOMFACTOR].curr_point_val = reinterpret_cast<Point *>(&g.dv.edit[1].zoom_factor);
    Derived(SV_ZOOMFACTOR, Recalc_ZoomFactor, Uses({SV_ZOOM_IX}));
    Virtual_Var(SV_MENUBAR_CONFIG, Recalc_Menubar_Config, Uses({SV_USER_LEVEL, SV_LANGUAGE}));
    Virtual_Var(SV_CONFIG_ALL, Config_All,
                Uses({SV_TOOL_SHOW, SV_CONTEXT, SV_DOC_OPEN, SV_USER_LEVEL, SV_LANGUAGE}));
    Virtual_Var(SV_CONFIG_BSIDE, Config_BSide,
                Uses({SV_TOOL_NET, SV_CURR_RING, SV_CURR_BAR, SV_SUBTOOL_SELECTION}));
    Virtual_Var(SV_CONFIG_EDIT, Config_EditArea, Uses({SV_EDITN}));
    // Depends on another virtual entry, SV_CONFIG_ALL: once the whole layout has been rebuilt, the
    // origins are worked out again in the same pass.
    Virtual_Var(SV_EDIT_ORIGIN, Recalc_Edit_Origin,
                Uses({SV_EDIT_FOCUS, SV_EDITN, SV_ZOOMFACTOR, SV_CONFIG_ALL}));
    Virtual_Var(SV_MENUBAR_CHECKMARKS, Menus_Update,
                Uses({SV_SOUND_OPTION, SV_ZOOM_IX, SV_STENCIL_ENABLED, SV_CYCLE_TOGGLE,
                      SV_FOLD_TOGGLE, SV_TOOL_SHOW, SV_DOC_CHANGED, SV_DOC_OPEN, SV_USER_LEVEL,
                      SV_LANGUAGE, SV_MENUBAR_CONFIG}));
    Virtual_Var(SV_MENUBAR_TOPLEVEL, Menubar_Draw, Uses({SV_DOC_OPEN, SV_USER_LEVEL, SV_LANGUAGE}));
}

// The entry of sx, which must be of the type asked for.
a_statevar_rec &Entry(a_statevar sx, a_statevar_type type) {
    if (sx >= NSTATEVARS || sv[sx].sv_type != type) Internal_Error();
    return sv[sx];
}

template <typename T> T &Value(T *ptr) {
    if (!ptr) Internal_Error();
    return *ptr;
}

// Stores newval; true when it differs from the value, which is then in old, and rec is marked.
template <typename T> bool Store(a_statevar_rec &rec, T *ptr, T newval, T &old) {
    T &val = Value(ptr);
    if (val == newval) return false;
    old = val;
    val = newval;
    rec.changed = true;
    return true;
}

// Where a tool, after its grid and option grids, shows in the tool grid.
a_tool Net_Of(a_tool tool) {
    switch (tool) {
    case OVAL_TOOL:
        return g.sv.grid_vals[FSOVAL_GRID] == 0 ? SOVAL_TOOL : FOVAL_TOOL;
    case RECT_TOOL:
        return g.sv.grid_vals[FSRECT_GRID] == 0 ? SRECT_TOOL : FRECT_TOOL;
    case TEXT_TOOL:
        return gs.pref.user_level == BABY_LEVEL || gs.pref.user_level == KIDS_LEVEL ? ALPHABET_TOOL
                                                                                    : TEXT_TOOL;
    default:
        return tool;
    }
}

// What the tool left behind is put away when it stops being the tool in force.
void Leave_Tool(a_tool old) {
    switch (old) {
    case ALPHABET_TOOL:
    case TEXT_TOOL:
        Copy_To_Custom();
        break;
    case SPRAY_TOOL:
        Spray_Stop();
        break;
    case STENCIL_TOOL:
        Stencil_Deselect();
        break;
    case FRECT_TOOL:
        Border_Unload();
        break;
    default:
        break;
    }
}

// The first match wins: lines and hollow shapes (not borders), then the tools with their own
// panel, then by the fill kind.
a_subtool Calc_SubTool(a_tool net, a_fill_kind fill) {
    // A hollow rectangle filled with stamps gives the line subtool. With a border fill it passes
    // this test, matches no case below and ends as EMPTY_SUBTOOL.
    if ((net == LINE_TOOL || net == FOVAL_TOOL || net == FRECT_TOOL) && fill != BORDER_FILL)
        return LINE_SUBTOOL;
    switch (net) {
    case STENCIL_TOOL:
        return STENCIL_SUBTOOL;
    case BRUSH_TOOL:
        return BRUSH_SUBTOOL;
    case TEXT_TOOL:
        return TEXT_SUBTOOL;
    case SPRAY_TOOL:
        return SPRAY_SUBTOOL;
    case SELECT_TOOL:
        return MARQ_SUBTOOL;
    case ZOOM_TOOL:
        return ZOOM_SUBTOOL;
    case RECORDER_TOOL:
        return RECORDER_SUBTOOL;
    case SYMMETRY_TOOL:
        return SYMMETRY_SUBTOOL;
    case ERASER_TOOL:
        return ERASER_SUBTOOL;
    case ALPHABET_TOOL:
        return EMPTY_SUBTOOL;
    default:
        break;
    }
    if (fill == STAMP_FILL) return gs.pref.user_level == KIDS_LEVEL ? WARP0_SUBTOOL : WARP1_SUBTOOL;
    return fill == GRADIENT_FILL ? GRAD_SUBTOOL : EMPTY_SUBTOOL;
}

struct a_ring_tags {
    a_ring_kind ring;
    a_grid_enum grid;
    const a_tag_bars *bars;
};

} // namespace

void SV_Init() {
    for (a_statevar_rec &rec : sv) rec = a_statevar_rec{};
    Fill_Table();
    // An entry may use only entries before it, not itself or a later one, because SV_Finish makes
    // a single pass in this order and would miss a change that came later.
    for (int s = 0; s < NSTATEVARS; ++s)
        for (int u = s; u < NSTATEVARS; ++u)
            if (sv[s].uses & SV_Bit(a_statevar(u))) Internal_Error();
}

// Setting the value it already has does nothing: no mark, no handler, no painting. Otherwise the
// order is store, handler, paint, so the handler sees the new value in place and gets the old one
// as its argument.
void SV_Set_Bool(a_statevar sx, bool newval) {
    a_statevar_rec &rec = Entry(sx, BOOL_SVT);
    bool old;
    if (!Store(rec, rec.curr_bool_val, newval, old)) return;
    if (rec.delta_bool) rec.delta_bool(old);
    if (rec.linkage == TOGGLE_LINK && gs.controller != STEALTH) Toggle_Paint(rec.togglex);
}

void SV_Set_Enum(a_statevar sx, uint8_t newval) {
    a_statevar_rec &rec = Entry(sx, ENUM_SVT);
    uint8_t old;
    if (!Store(rec, rec.curr_enum_val, newval, old)) return;
    if (rec.delta_enum) rec.delta_enum(old);
    if (rec.linkage == GRID_LINK) {
        // Both elements are painted: the old one loses its mark and the new one gains it.
        Grid_Paint_Element(rec.gridx, old);
        Grid_Paint_Element(rec.gridx, newval);
    }
}

void SV_Set_Int(a_statevar sx, int16_t newval) {
    a_statevar_rec &rec = Entry(sx, INT16_SVT);
    int16_t old;
    if (Store(rec, rec.curr_int16_val, newval, old) && rec.delta_int16) rec.delta_int16(old);
}

void SV_Set_Point(a_statevar sx, Point newval) {
    a_statevar_rec &rec = Entry(sx, POINT_SVT);
    Point old;
    if (Store(rec, rec.curr_point_val, newval, old) && rec.delta_point) rec.delta_point(&old);
}

// Only asks for the procedure; it runs in the next SV_Finish outside the silent replay, once
// however often it was asked for.
void SV_Set_Virtual(a_statevar sx) {
    Entry(sx, VIRTUAL_SVT).changed = true;
}

uint8_t SV_Get_Enum(a_statevar sx) {
    return Value(Entry(sx, ENUM_SVT).curr_enum_val);
}

bool SV_Is_Changed(a_statevar sx) {
    if (sx >= NSTATEVARS) Internal_Error();
    return sv[sx].changed;
}

// Brings everything in line with the changes since the last pass. For a new net tool, its bit
// makes the subtool recompute, and SV_CONFIG_BSIDE then runs once even if the ring and bar changed
// too.
void SV_Finish() {
    a_statevar_set changed_now = 0;
    for (int s = 0; s < NSTATEVARS; ++s) {
        a_statevar_rec &rec = sv[s];
        a_statevar_set bit = SV_Bit(a_statevar(s));
        // True when an input changed earlier in this same pass.
        bool stale = (rec.uses & changed_now) != 0;
        if (rec.sv_type == VIRTUAL_SVT) {
            if (gs.controller == STEALTH) {
                // Deferred to the first pass outside the silent replay.
                if (stale) rec.changed = true;
            } else if (rec.changed || stale) {
                Value(rec.delta_virt)();
                // Cleared after the call, so a request the procedure makes for itself is dropped.
                // If it changes a variable that stands earlier in the table, that mark waits for
                // the next pass.
                rec.changed = false;
                changed_now |= bit;
            }
        } else if (rec.linkage == DERIVED_LINK) {
            // Recomputed only when an input changed, and passed on only when the result differs,
            // which spares dependants a needless run.
            if (stale && Value(rec.recalc_proc)()) changed_now |= bit;
        } else if (rec.changed) {
            rec.changed = false;
            changed_now |= bit;
        }
    }
    if (g_doc.doc_open) History_CheckOverrun();
}

void Calc_Net_Tool() {
    a_tool net = Net_Of(a_tool(g.sv.grid_vals[TOOL_GRID]));
    if (net == g.dv.tool_net) return;
    // The old tool is put away while it is still the tool in force, before the setters below
    // switch the tool, ring and bar.
    Leave_Tool(g.dv.tool_net);
    SV_Set_Enum(SV_TOOL_NET, net);
    SV_Set_Enum(SV_CURR_RING, gs.tool_desc[net].ring_kind);
    // Remembers the last tool whose ring offers the palette, leaving out the dropper itself. The
    // ring must be set first, since it is the new tool's ring that is tested.
    if (net != DROPPER_TOOL && (gs.ring_capability[g.dv.curr_ring] & Bar_Bit(PALETTE_BAR)))
        g.dv.dropper_jump = net;
    // The text dialog opens only for a human controller, so other controllers switch to the tool
    // without it.
    if (net == TEXT_TOOL && gs.controller == HUMAN) {
        Text_Entry_Dlog();
    } else if (net == ERASER_TOOL) {
        Eraser_SelectFixed();
    }
}

// Stores directly instead of through SV_Set_Enum; the result tells SV_Finish whether to mark the
// dependants.
bool Bar_CalcSubTool() {
    a_subtool sub = Calc_SubTool(g.dv.tool_net, g.dv.fill_kind);
    if (g.dv.subtool_selection == sub) return false;
    g.dv.subtool_selection = sub;
    return true;
}

// Sets the ring's tag grid to the position of the current bar in that ring's list: the third bar
// gives 2. A ring without a row in the table changes nothing.
void Recalc_Tags() {
    const a_ring_tags tags[] = {
        {BRUSH_RING, TAGS1_GRID, &gs.tags1_bars},    {FRAME_RING, TAGS2_GRID, &gs.tags2_bars},
        {AREA_RING, TAGS3_GRID, &gs.tags3_bars},     {TEXT_RING, TAGS4_GRID, &gs.tags4_bars},
        {ALPHABET_RING, TAGS5_GRID, &gs.tags5_bars}, {SPRAY_RING, TAGS6_GRID, &gs.tags6_bars},
        {FOVAL_RING, TAGS7_GRID, &gs.tags7_bars},
    };
    for (const a_ring_tags &rt : tags) {
        if (rt.ring != g.dv.curr_ring) continue;
        uint8_t k = 0;
        while (k < rt.bars->n && rt.bars->bars[k] != g.dv.curr_bar) ++k;
        // The current bar is not in the ring's list, so ring and bar do not belong together.
        if (k == rt.bars->n) Internal_Error();
        g.sv.grid_vals[rt.grid] = k;
        Grid_Inval(rt.grid);
    }
}

} // namespace morvel
