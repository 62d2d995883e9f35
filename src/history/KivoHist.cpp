/*
 * Appends operations to one byte stream as records that can be walked both ways, and ties two
 * snapshots of the state g, g_undo and g_tos, to positions in it. History_Put checks the operands,
 * lets Coalesce step curr back over a record the new one replaces, takes the undo snapshot ahead
 * of a paint record, writes through StreamPtr_Put and moves the counters and high last. A write
 * that does not fit sets overrun, and recording then stops until History_Restart begins anew from
 * the present picture. History_Init has to come before recording, and a freehand stroke has to be
 * closed before a restart.
 */
#include "history/KivoHist.h"

#include "graphics/Fatal.h"
#include "graphics/PixObj.h"
#include "graphics/SysWin.h"
#include "history/KivoHistGet.h"
#include "paint/KivoCanv.h"
#include "paint/KivoDef.h"
#include "panels/KivoBar.h"
#include "panels/KivoDelt.h"
#include "resources/SysMem.h"

#include <cstring>

namespace morvel {

a_stream_ctrl g_stream;

namespace {

constexpr int Arg_Size(a_arg_type type) {
    switch (type) {
    case ARG_CHAR:
        return 1;
    case ARG_INT:
    case ARG_CARD:
        return 2;
    case ARG_POINT:
        return 4;
    default:
        return 0;
    }
}

constexpr bool Fixed_Lengths_Agree() {
    for (const a_op_desc &d : OP_DESC) {
        if (d.op_len == OP_LEN_VARIABLE) continue;
        int n = 0;
        for (a_arg_type a : d.args) n += Arg_Size(a);
        if (n != d.op_len) return false;
    }
    return true;
}
// A wrong op_len in the table stops the build here, because StreamPtr_Back steps by that length.
// For OP_IMPRINT4G the operands give 1 + 4 + 4 + 4 + 2 = 15.
static_assert(Fixed_Lengths_Agree());

// The position before the first record.
a_stream_ptr Stream_Start() {
    return a_stream_ptr{g_stream.buf, 1, 1};
}

uint16_t Offset(const a_stream_ptr &p) {
    return uint16_t(p.raw_ptr - g_stream.buf);
}

bool Is_Paint(a_history_op op) {
    return OP_DESC[op].paint;
}

// ---- Writing bytes ----

// A write reaching HISTORY_FULL bytes sets overrun and writes nothing, so a stream never holds
// more than HISTORY_FULL - 1 bytes.
void StreamPtr_Put(const void *src, size_t len) {
    // Once set, overrun refuses smaller writes too, so no later field can follow a gap. At offset
    // 59988 one byte still fits, while two would reach 59990 and are refused.
    if (g_stream.overrun) return;
    if (Offset(g_stream.curr) + len >= HISTORY_FULL) {
        g_stream.overrun = true;
        return;
    }
    std::memcpy(g_stream.curr.raw_ptr, src, len);
    g_stream.curr.raw_ptr += len;
}

void History_Put_Char(uint8_t v) {
    StreamPtr_Put(&v, 1);
}

void History_Put_Card(uint16_t v) {
    uint8_t b[2];
    Put_BE16(b, v);
    StreamPtr_Put(b, 2);
}

void History_Put_Point(Point p) {
    History_Put_Card(uint16_t(p.v));
    History_Put_Card(uint16_t(p.h));
}

void History_Put_Str(const char *s) {
    size_t n = std::strlen(s);
    if (n > 255) n = 255;
    History_Put_Char(uint8_t(n));
    StreamPtr_Put(s, n);
}

// Whether the ten points after k each lie within -127 .. +128 of the one before.
bool Fits_Deltas(const a_pointlist_rec &list, uint16_t k) {
    // k must be at least 1 and k + 10 at most npoints. The limits come from storing the difference
    // plus 127 in a byte: -127 becomes 0 and 128 becomes 255.
    for (uint16_t i = k; i < k + 10; ++i) {
        int dh = list.points[i].h - list.points[i - 1].h;
        int dv = list.points[i].v - list.points[i - 1].v;
        if (dh < -127 || dh > 128 || dv < -127 || dv > 128) return false;
    }
    return true;
}

void History_Put_PList(a_pointlist_rec *list) {
    if (!list) Internal_Error();
    Compact_Pointlist(list);
    uint16_t n = list->npoints;
    History_Put_Card(n);
    if (n == 0) return;
    History_Put_Point(list->points[0]);
    for (uint16_t k = 1; k < n;) {
        uint16_t r = uint16_t(n - k);
        // A delta group takes 21 bytes where ten full points and their flag take 41. Deltas go h
        // first, unlike full points. With 25 points and small steps, the 24 after the first become
        // two delta groups and one full group of four.
        if (r >= 10 && Fits_Deltas(*list, k)) {
            uint8_t group[21];
            group[0] = 1;
            for (int i = 0; i < 10; ++i, ++k) {
                group[1 + 2 * i] = uint8_t(list->points[k].h - list->points[k - 1].h + 127);
                group[2 + 2 * i] = uint8_t(list->points[k].v - list->points[k - 1].v + 127);
            }
            StreamPtr_Put(group, sizeof group);
        } else {
            History_Put_Char(0);
            for (int i = 0; i < 10 && k < n; ++i, ++k) History_Put_Point(list->points[k]);
        }
    }
}

void History_Put_Arg(const a_hist_arg &a) {
    switch (a.type) {
    case ARG_UNUSED:
        break;
    case ARG_CHAR:
        History_Put_Char(uint8_t(a.num));
        break;
    case ARG_INT:
    case ARG_CARD:
        History_Put_Card(uint16_t(a.num));
        break;
    case ARG_POINT:
        History_Put_Point(a.point);
        break;
    case ARG_STR:
        History_Put_Str(a.str ? a.str : "");
        break;
    case ARG_PLIST:
        History_Put_PList(a.list);
        break;
    }
}

// The operands must be those of the operation, in order (16-bit ones either signed or not).
void Check_Args(const a_op_desc &desc, std::initializer_list<a_hist_arg> args) {
    if (args.size() > 5) Internal_Error();
    auto same = [](a_arg_type a, a_arg_type b) {
        auto wide = [](a_arg_type t) { return t == ARG_CARD ? ARG_INT : t; };
        return wide(a) == wide(b);
    };
    const a_hist_arg *a = args.begin();
    for (size_t k = 0; k < 5; ++k) {
        // Padding the given operands with ARG_UNUSED up to five catches a missing operand as well
        // as a surplus one.
        a_arg_type given = k < args.size() ? a[k].type : ARG_UNUSED;
        if (!same(given, desc.args[k])) Internal_Error();
    }
}

// Sees whether the new record replaces the one just before curr; true when nothing is to be
// written (a toggle flipped back).
bool Coalesce(a_history_op op, std::initializer_list<a_hist_arg> args) {
    a_stream_ptr prev = g_stream.curr;
    if (!StreamPtr_Back(prev)) return false;
    a_history_op prev_op = StreamPtr_Op(prev);
    auto is_jump = [](a_history_op o) {
        return o == OP_JUMP_BAR || o == OP_JUMP_STAMP || o == OP_JUMP_BORDER;
    };
    // Byte 0 of a record is its operation, so byte 1 is the slider, grid or toggle number. The
    // result has a meaning just when both operations are the same, which the branches below test
    // as well.
    bool same_item = args.size() > 0 && prev.raw_ptr[1] == uint8_t(args.begin()->num);
    // A jump replaces only a jump in the same bar: one in another bar chose something else that
    // replay needs (a colour, then a font). The bar is a jump's second operand byte.
    auto prev_bar = prev_op == OP_JUMP_BORDER ? uint8_t(BORDER_BAR) : prev.raw_ptr[2];
    auto new_bar = op == OP_JUMP_BORDER ? uint8_t(BORDER_BAR)
                   : args.size() > 1    ? uint8_t((args.begin() + 1)->num)
                                        : uint8_t(0xFF);
    // Moving curr back to prev restores its counters too; the new record then overwrites the old
    // one from its first byte.
    if (is_jump(op) && is_jump(prev_op) && prev_bar == new_bar) {
        g_stream.curr = prev;
    } else if (op == prev_op && (op == OP_INTF_SLIDER || op == OP_INTF_ICONGRID) && same_item) {
        g_stream.curr = prev;
    } else if (op == OP_INTF_TOGGLE && prev_op == OP_INTF_TOGGLE && same_item) {
        g_stream.curr = prev;
        return true;
    }
    return false;
}

// The three pixel objects of a state.
a_pixobj_rec **PixObj_Slots(a_stream_state &s, int k) {
    a_pixobj_rec **slots[3] = {&s.sp.stencil_bitmap, &s.sp.stamp_custom, &s.sp.stamp_customM};
    return slots[k];
}

// dst holds the same versions of the pixel objects as src (nil ones are left alone).
void Share_PixObjs(a_stream_state &dst, a_stream_state &src) {
    for (int k = 0; k < 3; ++k) {
        a_pixobj_rec *obj = *PixObj_Slots(src, k);
        if (obj) PixObj_Share(*PixObj_Slots(dst, k), obj);
    }
}

// A picture world for g_tos; no memory for it is fatal.
void Create_TOS() {
    if (New_Compat_GWorld(g_doc.doc_bounds, 8, g_tos.sp.doc_world) != 0)
        Out_Of_Memory(Calc_GWorld_Memory(g_doc.doc_bounds, 8));
}

} // namespace

// q runs ahead and p follows it over gradient settings alone, so p ends before the first of an
// unbroken run of them, or stays put when another kind of record precedes it.
a_stream_ptr History_Back_Preps(a_stream_ptr p) {
    for (a_stream_ptr q = p; StreamPtr_Back(q);) {
        a_history_op op = StreamPtr_Op(q);
        if (op != OP_SET_GRADCENTER && op != OP_SET_GRADRADIUS) break;
        p = q;
    }
    return p;
}

// start is the record number from which the stream changed. A snapshot taken beyond it includes a
// record that is gone: when the slider record at 7 is replaced, an undo position of 8 becomes 0,
// while one of 7 stays valid.
void History_Cut_At_Curr(uint16_t start) {
    g_stream.high = g_stream.curr;
    if (g_stream.undo.rstepx > start) g_stream.undo.rstepx = 0;
}

a_stream_ptr Null_StreamPtr() {
    return a_stream_ptr{};
}

a_history_op StreamPtr_Op(const a_stream_ptr &p) {
    uint8_t op = *p.raw_ptr;
    if (op >= NHISTORY_OPS) Internal_Error();
    return a_history_op(op);
}

bool StreamPtr_Fwd(a_stream_ptr &p) {
    if (p.raw_ptr == g_stream.high.raw_ptr) return false;
    a_record_frame frame;
    if (!Record_Frame(p.raw_ptr, size_t(g_stream.high.raw_ptr - p.raw_ptr), frame))
        Internal_Error();
    p.raw_ptr += frame.size;
    ++p.rstepx;
    if (Is_Paint(frame.op)) ++p.pstepx;
    return true;
}

bool StreamPtr_Back(a_stream_ptr &p) {
    if (p.raw_ptr == g_stream.buf) return false;
    uint8_t *last = p.raw_ptr - 1;
    if (*last >= NHISTORY_OPS) Internal_Error();
    // The last byte of a record is its operation, which tells how far back the first byte lies. A
    // slider record has 3 operand bytes and takes 5 in all, so the step is 4; a variable one with
    // L = 10 takes 16, and the step is 15.
    uint8_t op_len = OP_DESC[*last].op_len;
    if (op_len == 0)
        p.raw_ptr = last;
    else if (op_len != OP_LEN_VARIABLE)
        p.raw_ptr = last - (op_len + 1);
    else
        p.raw_ptr = last - (Get_BE16(last - 2) + 5);
    --p.rstepx;
    if (Is_Paint(StreamPtr_Op(p))) --p.pstepx;
    return true;
}

void History_Init() {
    if (g_stream.buf) Internal_Error();
    g_stream.buf = reinterpret_cast<uint8_t *>(New_Ptr(HISTORY_CHUNK));
    if (!g_stream.buf) {
        Out_Of_Memory(HISTORY_CHUNK);
        return;
    }
    g_stream.curr = Stream_Start();
    g_stream.high = g_stream.curr;
    g_stream.undo = Null_StreamPtr();
    g_stream.tos = g_stream.curr;
    g_stream.nesting = 0;
    g_stream.overrun = false;
}

void History_Stop() {
    Ptr buf = reinterpret_cast<Ptr>(g_stream.buf);
    Dispose_Ptr(buf);
    g_stream = a_stream_ctrl{};
}

void History_Put(a_history_op op, std::initializer_list<a_hist_arg> args) {
    if (op >= NHISTORY_OPS) Internal_Error();
    const a_op_desc &desc = OP_DESC[op];
    Check_Args(desc, args);
    if (!g_stream.buf) return; // no document, nothing to record into
    // Nesting is kept up even after an overrun, so that a stroke begun before it still closes and
    // History_Restart finds nesting 0.
    if (op == OP_TRACK1_INIT) {
        if (g_stream.nesting != 0) Internal_Error();
        g_stream.nesting = 1;
    } else if (op == OP_TRACK1_STOP) {
        if (g_stream.nesting <= 0) Internal_Error();
        --g_stream.nesting;
    }
    if (g_stream.overrun) return;
    if (Coalesce(op, args)) {
        History_Cut_At_Curr(g_stream.curr.rstepx);
        return;
    }
    uint16_t start = g_stream.curr.rstepx;
    // The snapshot comes before the first byte is written: it stores curr as its position, and
    // stepping back from curr needs the end of a whole record.
    if (desc.paint) {
        History_CopyToUndo();
        SV_Set_Bool(SV_DOC_CHANGED, true);
    }
    History_Put_Char(op);
    // The length is known once the operands are written, so 0 holds its place until then. The text
    // "Hi" in OP_SET_TEXT has 1 + 1 + 2 = 4 operand bytes, and its record takes 10.
    uint8_t *len_ptr = g_stream.curr.raw_ptr;
    if (desc.op_len == OP_LEN_VARIABLE) History_Put_Card(0);
    uint8_t *data_start = g_stream.curr.raw_ptr;
    for (const a_hist_arg &a : args) History_Put_Arg(a);
    if (g_stream.overrun) return; // History_CheckOverrun discards the incomplete record
    auto n = uint16_t(g_stream.curr.raw_ptr - data_start);
    if (desc.op_len == OP_LEN_VARIABLE) {
        Put_BE16(len_ptr, n);
        History_Put_Card(n);
    } else if (n != desc.op_len) {
        Internal_Error();
    }
    // A record without operands is its operation byte alone, serving as first and last byte. The
    // counters and high move after this final write, so a record cut short stays outside the valid
    // stream.
    if (desc.op_len != 0) History_Put_Char(op);
    if (g_stream.overrun) return;
    ++g_stream.curr.rstepx;
    if (desc.paint) ++g_stream.curr.pstepx;
    History_Cut_At_Curr(start);
}

void History_CopyToUndo() {
    a_stream_ptr head = History_Back_Preps(g_stream.curr);
    // A snapshot taken before the gradient settings that lead up to curr still counts. A stale one
    // (0) or a null one (64000) cannot match, since record numbers start at 1 and stay below
    // 60000.
    if (g_stream.undo.rstepx != head.rstepx) StreamState_Save(g_stream.undo, g_undo);
}

void History_CopyToTOS() {
    StreamState_Save(g_stream.tos, g_tos);
    StreamState_Save(g_stream.undo, g_undo);
}

void History_CheckOverrun() {
    if (g_stream.overrun) History_Restart();
}

void History_Restart() {
    if (g_stream.nesting != 0) Internal_Error();
    g_doc.doc_fullhistory = false;
    // The new history starts from a painted picture instead of the blank canvas, so g_tos needs a
    // world before StreamState_Save, which copies the picture just where one exists. curr is reset
    // before that save because tos takes its value.
    if (!g_tos.sp.doc_world) Create_TOS();
    g_stream.curr = Stream_Start();
    g_stream.high = g_stream.curr;
    g_stream.undo = Null_StreamPtr();
    g_stream.overrun = false;
    StreamState_Save(g_stream.tos, g_tos);
}

void StreamState_Save(a_stream_ptr &position, a_stream_state &state) {
    position = g_stream.curr;
    subset_assignable(state) = subset_assignable(g);
    Share_PixObjs(state, g);
    if (state.sp.doc_world) Copy_GWorld(g.sp.doc_world, state.sp.doc_world);
}

void StreamState_Restore(const a_stream_ptr &position, a_stream_state &state) {
    // high stays where it is, so the records after position remain for going forward again.
    g_stream.curr = position;
    if (state.sp.doc_world) {
        Copy_GWorld(state.sp.doc_world, g.sp.doc_world);
    } else {
        Push_GWorld(g.sp.doc_world);
        Canvas_PaintRect(g_doc.doc_bounds);
        Pop_GWorld();
    }
    // The assignment of the saved state overwrites these two, so they are carried across it.
    int16_t speed = g.sv.slider_vals[PLAYBACK_SPEED_SLIDER];
    bool changed = g.sv.doc_changed;
    subset_assignable(g) = subset_assignable(state);
    g.sv.slider_vals[PLAYBACK_SPEED_SLIDER] = speed;
    g.sv.doc_changed = changed;
    Share_PixObjs(g, state);
}

a_history_info History_Get_Info() {
    a_history_info info{};
    info.rstepx = g_stream.curr.rstepx;
    info.pstepx = g_stream.curr.pstepx;
    info.undone = uint16_t(g_stream.high.pstepx - g_stream.curr.pstepx);
    info.kbytes = uint16_t((Offset(g_stream.high) + 1023) / 1024);
    return info;
}

bool Can_Back_Paint() {
    // pstepx starts at 1, so a value of 2 means that one paint record lies behind curr.
    return g_stream.curr.pstepx > 1;
}

bool Can_Fwd_Paint() {
    return g_stream.curr.pstepx < g_stream.high.pstepx;
}

} // namespace morvel
