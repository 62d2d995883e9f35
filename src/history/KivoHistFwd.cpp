// Replay: one record at a time, jumps back by the undo or the start snapshot, undo and redo of
// one paint step, and the silent replay to the end.
#include "history/KivoHist.h"

#include "files/PictureScan.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "history/KivoHistGet.h"
#include "paint/KivoBrus.h"
#include "paint/KivoClea.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoDraw.h"
#include "paint/KivoFun2.h"
#include "paint/KivoSten.h"
#include "paint/KivoText.h"
#include "paint/KivoTrac.h"
#include "paint/SysFont.h"
#include "panels/KivoBar.h"
#include "panels/KivoDelt.h"
#include "panels/KivoIntf.h"
#include "panels/KivoSwat.h"
#include "sound/SysSound.h"

#include <algorithm>
#include <cstring>

namespace morvel {

namespace {

// Runs code under another controller, which is put back afterwards.
class a_controller_scope {
public:
    // The initialiser saves the old controller before the body sets the new one, and the
    // destructor puts it back on every way out of the scope.
    explicit a_controller_scope(a_controller c) : saved_(gs.controller) { gs.controller = c; }
    ~a_controller_scope() { gs.controller = saved_; }
    a_controller_scope(const a_controller_scope &) = delete;
    a_controller_scope &operator=(const a_controller_scope &) = delete;

private:
    a_controller saved_;
};

bool Same_Position(const a_stream_ptr &a, const a_stream_ptr &b) {
    return a.raw_ptr == b.raw_ptr;
}

// centre is an operand position and the radius is the operand right after it: OP_IMPRINT4G passes
// 3, giving point[3] and num[4]; OP_SPOLYGONG passes 1, giving point[1] and num[2].
void Set_Gradient(const a_hist_operands &a, int centre) {
    t.grad_center = a.point[centre];
    t.grad_radius = int16_t(a.num[centre + 1]);
}

// Valid only between OP_TRACK1_INIT and OP_TRACK1_STOP, which keep nesting at 1. The visible ghost
// moves to the cell before it is painted; other controllers go straight to the imprint.
void Replay_Stroke_Step(const a_hist_operands &a) {
    if (g_stream.nesting != 1) Internal_Error();
    if (gs.controller == GHOST) Ghost_CursorToDoc(a.point[0]);
    Track_1_Imprint(a_track1q_rec{a.point[0], a.num[1] != 0});
}

// A shape, or a selection's outline (fill DEFINING_MARQUEE): dragged by the ghost in visible
// playback, else imprinted at once.
void Replay_Shape(a_tool tool, a_fill_kind fill, Point c1, Point c2) {
    if (gs.controller == GHOST)
        Ghost_Track4(tool, Rect{c1.h, c1.v, c2.h, c2.v});
    else
        Imprint_4p(tool, fill, c1, c2);
}

// The replay call of each operation, with the fill kind in force.
void Replay_Record(a_history_op op, const a_hist_operands &a) {
    switch (op) {
    case OP_NOP:
        break;
    case OP_INTF_SLIDER:
        Slider_SetVal(a_slider_enum(a.num[0]), int16_t(a.num[1]));
        break;
    case OP_INTF_ICONGRID:
        Grid_Click(a_grid_enum(a.num[0]), uint8_t(a.num[1]));
        break;
    case OP_INTF_TOGGLE:
        Toggle_Click(a_toggle_enum(a.num[0]));
        break;
    case OP_INTF_ONESHOT:
        OneShot_Click(a_oneshot_enum(a.num[0]));
        break;
    case OP_JUMP_BAR: {
        auto bar = a_bar(a.num[1]);
        auto id = int16_t(a.num[2]);
        // The stored number is not always the one the bar takes: a palette entry goes through
        // Swap_Index_0_255 first, a font through ID_To_FamilyX.
        if (bar == PALETTE_BAR) id = Swap_Index_0_255(uint8_t(id));
        if (bar == FONT_BAR) id = ID_To_FamilyX(id);
        Bar_JumpToID(a.num[0] != 0, bar, id);
        break;
    }
    case OP_JUMP_STAMP:
        Bar_JumpToSheet(a.num[0] != 0, a_bar(a.num[1]), int16_t(a.num[2]), uint8_t(a.num[3]));
        break;
    case OP_JUMP_BORDER:
        Bar_JumpToBorderID(int16_t(a.num[0]), uint8_t(a.num[1]));
        break;
    case OP_SET_GRADCENTER:
        t.grad_center = a.point[0];
        break;
    case OP_SET_GRADRADIUS:
        t.grad_radius = int16_t(a.num[0]);
        break;
    case OP_SET_SYMCENTER:
        Set_Symmetry_Center(a.point[0]);
        break;
    case OP_SET_TEXT:
        // A stored value above JUST_RIGHT is taken as JUST_RIGHT, so the cast cannot go past that
        // enumerator.
        Text_Set_String(a_justification(std::min<int32_t>(a.num[0], JUST_RIGHT)), a.text);
        break;
    case OP_SET_LEVEL:
        SV_Set_Enum(SV_USER_LEVEL, uint8_t(a.num[0]));
        break;
    case OP_SET_ZOOM:
        break; // the zoom stays 1:1 in this program: the request is ignored
    case OP_SET_FOCUS:
        SV_Set_Point(SV_EDIT_FOCUS, a.point[0]);
        break;
    case OP_TRACK1_INIT:
        // Strokes do not nest: nesting goes from 0 to 1 here and back to 0 at OP_TRACK1_STOP, and
        // History_GoodStop replays records until it is 0 again.
        if (g_stream.nesting != 0) Internal_Error();
        g_stream.nesting = 1;
        Track_1_Init(1, a_tool(a.num[0]));
        break;
    case OP_TRACK1_STOP:
        if (g_stream.nesting != 1) Internal_Error();
        g_stream.nesting = 0;
        Track_1_Stop();
        break;
    case OP_TRACK1_STEP:
        Replay_Stroke_Step(a);
        break;
    case OP_IMPRINT_MAGIC:
        Track_Magic(a.point[0], int16_t(a.num[1]), int16_t(a.num[2]));
        break;
    case OP_IMPRINT1:
        // Numbers and points share one count of operand positions: the tool is operand 0, in
        // num[0], so the point is operand 1, in point[1] and not point[0].
        Imprint_1p(a_tool(a.num[0]), g.dv.fill_kind, a.point[1]);
        break;
    case OP_IMPRINT4G:
        Set_Gradient(a, 3);
        [[fallthrough]];
    case OP_IMPRINT4:
        Replay_Shape(a_tool(a.num[0]), g.dv.fill_kind, a.point[1], a.point[2]);
        break;
    case OP_SPOLYGONG:
        Set_Gradient(a, 1);
        [[fallthrough]];
    case OP_SPOLYGON:
        Imprint_ListP(SPOLYGON_TOOL, g.dv.fill_kind, a.list);
        break;
    case OP_COPY_RECT:
    case OP_CUT_RECT:
        Replay_Shape(FRECT_TOOL, DEFINING_MARQUEE, a.point[0], a.point[1]);
        break;
    case OP_COPY_OVAL:
    case OP_CUT_OVAL:
        Replay_Shape(FOVAL_TOOL, DEFINING_MARQUEE, a.point[0], a.point[1]);
        break;
    case OP_COPY_REGION:
    case OP_CUT_REGION:
        if (gs.controller == GHOST) Ghost_TracePointlist(a.list);
        Get_Custom_Brush2(a.list);
        break;
    case OP_STENCIL_REVERSE:
        Stencil_Reverse();
        break;
    case OP_STENCIL_COLOR_BAR:
        Stencil_Set_Element(false, nullptr, Swap_Index_0_255(uint8_t(a.num[0])), a.num[1] != 0);
        break;
    case OP_STENCIL_COLOR_DOC:
        Stencil_Set_Element(true, &a.point[0], Swap_Index_0_255(uint8_t(a.num[1])), a.num[2] != 0);
        break;
    case OP_ZAP:
        Clear_Execute(int16_t(a.num[0]));
        break;
    case OP_OVERRUN:
        Internal_Error(); // never written, and refused when a document is read
    }
}

// Repaints what a jump changed: the views, the items whose values differ from old's, the item
// bar and the swatch; the layout and the menus follow at the next SV_Finish.
void StreamState_Compare(const a_stream_state &old) {
    Edit_InvalAll();
    for (int s = 0; s < NSLIDERS; ++s) Slider_Compare(a_slider_enum(s), old.sv.slider_vals[s]);
    for (int x = 0; x < NTOGGLES; ++x) Toggle_Compare(a_toggle_enum(x), old.sv.toggle_vals[x]);
    for (int x = 0; x < NGRIDS; ++x) Grid_Compare(a_grid_enum(x), old.sv.grid_vals[x]);
    a_bar bar = g.dv.curr_bar;
    // The stencil bar is repainted whatever the comparison says, because neither test looks at the
    // stencil's elements.
    if (bar != old.dv.curr_bar || g.sv.bar_selection[bar] != old.sv.bar_selection[bar] ||
        bar == STENCIL_BAR)
        Custom_Inval(CUSTOM_BAR);
    Swatch_PostUpdate();
    if (g.sv.text_style_selection != old.sv.text_style_selection) Grid_Inval(TEXT_STYLE_GRID);
    SV_Set_Virtual(SV_CONFIG_ALL);
    SV_Set_Virtual(SV_MENUBAR_CHECKMARKS);
}

} // namespace

// Replays the record at curr and steps over it; false, with nothing changed, once curr has reached
// high. Callers use that false to end their loops or to report an error.
bool History_Fwd() {
    uint8_t *p = g_stream.curr.raw_ptr;
    if (p >= g_stream.high.raw_ptr) return false;
    a_record_frame frame;
    a_hist_operands operands;
    if (!Record_Frame(p, size_t(g_stream.high.raw_ptr - p), frame) ||
        !History_Get_Operands(frame, operands))
        Internal_Error(); // a record past high, or operands that do not fit it
    // curr still points at this record while it is replayed and moves on only afterwards, by the
    // whole frame.
    Replay_Record(frame.op, operands);
    g_stream.curr.raw_ptr = p + frame.size;
    // rstepx counts every record, pstepx just those OP_DESC marks as painting.
    ++g_stream.curr.rstepx;
    if (OP_DESC[frame.op].paint) ++g_stream.curr.pstepx;
    SV_Finish();
    return true;
}

// Takes the undo snapshot only when its record counter equals the target's; otherwise restores the
// start and replays up to the target. An undo snapshot at 37 does not serve a target at 40.
void History_Jump_Back(const a_stream_ptr &target) {
    // Copied before either restore overwrites g, since StreamState_Compare needs the values still
    // on show.
    a_stream_state old = g;
    if (target.rstepx == g_stream.undo.rstepx) {
        StreamState_Restore(g_stream.undo, g_undo);
    } else {
        StreamState_Restore(g_stream.tos, g_tos);
        if (!Same_Position(g_stream.curr, target)) {
            a_controller_scope stealth(STEALTH);
            g_progproc(PROGRESS_START, PROGRESS_START);
            // The target must lie on a record boundary at or after the start: the loop ends on
            // equal addresses, and a missed target runs on to high and into Internal_Error.
            while (!Same_Position(g_stream.curr, target)) {
                g_progproc(int16_t(g_stream.curr.rstepx + 1), int16_t(target.rstepx));
                if (!History_Fwd()) Internal_Error();
            }
            g_progproc(PROGRESS_END, PROGRESS_END);
        }
    }
    StreamState_Compare(old);
}

// Walks a copy of curr back to the nearest painting record and jumps there. After paint, slider,
// paint, slider it lands before the second paint, so the last slider change goes too and the first
// stays. high is not moved here, which leaves the records for History_Fwd_Paint.
void History_Back_Paint() {
    a_stream_ptr p = g_stream.curr;
    while (StreamPtr_Back(p))
        if (OP_DESC[StreamPtr_Op(p)].paint) break;
    // The gradient's preparations go with the shape they prepare.
    History_Jump_Back(History_Back_Preps(p));
}

// Replays the next painting record with the settings before and after it, and halts in front of a
// second one. Of slider, paint, slider, paint it replays the first three.
void History_Fwd_Paint() {
    a_watch_cursor watch;
    a_controller_scope stealth(STEALTH);
    bool painted = false;
    while (!Same_Position(g_stream.curr, g_stream.high)) {
        bool paint = OP_DESC[StreamPtr_Op(g_stream.curr)].paint;
        if (paint && painted) break;
        painted = painted || paint;
        if (!History_Fwd()) break;
    }
}

void History_Rewind() {
    if (g_stream.curr.rstepx != g_stream.tos.rstepx) History_Jump_Back(g_stream.tos);
}

void History_FastForward() {
    Narration_Quiet();
    {
        a_watch_cursor watch;
        a_controller_scope stealth(STEALTH);
        g_progproc(PROGRESS_START, PROGRESS_START);
        // One more than the records left: with curr at 10 and high at 14 the total is 5 and done
        // runs from 1 to 4, so the last report before PROGRESS_END is 4 of 5.
        auto total = int16_t(g_stream.high.rstepx - g_stream.curr.rstepx + 1);
        for (int16_t done = 1; History_Fwd(); ++done) g_progproc(done, total);
        g_progproc(PROGRESS_END, PROGRESS_END);
    }
    Edit_InvalAll();
}

} // namespace morvel
