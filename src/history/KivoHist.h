// The history stream: every action that changes the painting, and every setting that influences
// later painting, recorded as one record in a 60000-byte stream. The stream is the native
// document; undo and redo move a position inside it.
//
// A record is its operation byte, then by the operation's fixed operand length n: nothing
// (n = 0); n operand bytes and the operation byte again; or (variable length) the operand length
// L as 16 bits, L operand bytes, L again and the operation byte again. The trailing copies let a
// position step backwards without an index. Every integer is big-endian.
#pragma once

#include "files/SysIO.h"
#include "graphics/DrawUtil.h"
#include "graphics/Types.h"
#include "history/KivoPlay.h"

#include <cstdint>
#include <initializer_list>

namespace morvel {

struct a_stream_state;
class a_byte_sink;
class a_byte_source;

// Operations of the records, stored by number in documents: the numbers never change. The
// operands of each, in stored order, are listed in docs/history-format.md.
enum a_history_op : uint8_t {
    OP_NOP = 0,
    OP_INTF_SLIDER = 1,
    OP_INTF_ICONGRID = 2,
    OP_INTF_TOGGLE = 3,
    OP_INTF_ONESHOT = 4,
    OP_JUMP_BAR = 5,
    OP_JUMP_STAMP = 6,
    OP_JUMP_BORDER = 7,
    OP_SET_GRADCENTER = 8,
    OP_SET_GRADRADIUS = 9,
    OP_SET_SYMCENTER = 10,
    OP_SET_TEXT = 11,
    OP_SET_LEVEL = 12,
    OP_SET_ZOOM = 13,
    OP_SET_FOCUS = 14,
    OP_TRACK1_INIT = 15,
    OP_TRACK1_STOP = 16,
    OP_TRACK1_STEP = 17,
    OP_IMPRINT_MAGIC = 18,
    OP_IMPRINT1 = 19,
    OP_IMPRINT4 = 20,
    OP_IMPRINT4G = 21,
    OP_SPOLYGON = 22,
    OP_SPOLYGONG = 23,
    OP_COPY_RECT = 24,
    OP_COPY_OVAL = 25,
    OP_COPY_REGION = 26,
    OP_CUT_RECT = 27,
    OP_CUT_OVAL = 28,
    OP_CUT_REGION = 29,
    OP_STENCIL_REVERSE = 30,
    OP_STENCIL_COLOR_BAR = 31,
    OP_STENCIL_COLOR_DOC = 32,
    OP_ZAP = 33,
    OP_OVERRUN = 34,
};
constexpr int NHISTORY_OPS = 35;

// How an operand is stored: ARG_CHAR one byte; ARG_INT and ARG_CARD two bytes; ARG_POINT v then
// h, two bytes each; ARG_STR a length byte and that many characters; ARG_PLIST a point list
// (a count, the first point, then groups of ten one-byte deltas or of up to ten full points).
enum a_arg_type : uint8_t {
    ARG_UNUSED = 0,
    ARG_CHAR = 1,
    ARG_INT = 2,
    ARG_CARD = 3,
    ARG_POINT = 4,
    ARG_STR = 5,
    ARG_PLIST = 6,
};

constexpr uint16_t HISTORY_CHUNK = 60000; // bytes of the stream buffer
constexpr uint16_t HISTORY_FULL = 59990;  // a write reaching this many bytes overruns
constexpr uint16_t HIGH_STEPX = 64000;    // the counters of a null position
constexpr uint8_t OP_LEN_VARIABLE = 255;

// What the table says of one operation. Operands are listed in stored order; the operands of a
// fixed record add up to its op_len.
struct a_op_desc {
    const char *name;
    uint8_t op_len; // fixed operand bytes, or OP_LEN_VARIABLE
    bool paint;     // counted by pstepx, and an undo point when recorded
    a_arg_type args[5];
};
inline constexpr a_op_desc OP_DESC[NHISTORY_OPS] = {
    {"OP_NOP", 0, false, {}},
    {"OP_INTF_SLIDER", 3, false, {ARG_CHAR, ARG_INT}},
    {"OP_INTF_ICONGRID", 2, false, {ARG_CHAR, ARG_CHAR}},
    {"OP_INTF_TOGGLE", 1, false, {ARG_CHAR}},
    {"OP_INTF_ONESHOT", 1, false, {ARG_CHAR}},
    {"OP_JUMP_BAR", 4, false, {ARG_CHAR, ARG_CHAR, ARG_INT}},
    {"OP_JUMP_STAMP", 5, false, {ARG_CHAR, ARG_CHAR, ARG_INT, ARG_CHAR}},
    {"OP_JUMP_BORDER", 3, false, {ARG_INT, ARG_CHAR}},
    {"OP_SET_GRADCENTER", 4, false, {ARG_POINT}},
    {"OP_SET_GRADRADIUS", 2, false, {ARG_INT}},
    {"OP_SET_SYMCENTER", 4, false, {ARG_POINT}},
    {"OP_SET_TEXT", OP_LEN_VARIABLE, false, {ARG_CHAR, ARG_STR}},
    {"OP_SET_LEVEL", 1, false, {ARG_CHAR}},
    {"OP_SET_ZOOM", 1, false, {ARG_CHAR}},
    {"OP_SET_FOCUS", 4, false, {ARG_POINT}},
    {"OP_TRACK1_INIT", 1, true, {ARG_CHAR}},
    {"OP_TRACK1_STOP", 0, false, {}},
    {"OP_TRACK1_STEP", 5, false, {ARG_POINT, ARG_CHAR}},
    {"OP_IMPRINT_MAGIC", 8, true, {ARG_POINT, ARG_INT, ARG_INT}},
    {"OP_IMPRINT1", 5, true, {ARG_CHAR, ARG_POINT}},
    {"OP_IMPRINT4", 9, true, {ARG_CHAR, ARG_POINT, ARG_POINT}},
    {"OP_IMPRINT4G", 15, true, {ARG_CHAR, ARG_POINT, ARG_POINT, ARG_POINT, ARG_INT}},
    {"OP_SPOLYGON", OP_LEN_VARIABLE, true, {ARG_PLIST}},
    {"OP_SPOLYGONG", OP_LEN_VARIABLE, true, {ARG_PLIST, ARG_POINT, ARG_INT}},
    {"OP_COPY_RECT", 8, false, {ARG_POINT, ARG_POINT}},
    {"OP_COPY_OVAL", 8, false, {ARG_POINT, ARG_POINT}},
    {"OP_COPY_REGION", OP_LEN_VARIABLE, false, {ARG_PLIST}},
    {"OP_CUT_RECT", 8, true, {ARG_POINT, ARG_POINT}},
    {"OP_CUT_OVAL", 8, true, {ARG_POINT, ARG_POINT}},
    {"OP_CUT_REGION", OP_LEN_VARIABLE, true, {ARG_PLIST}},
    {"OP_STENCIL_REVERSE", 0, false, {}},
    {"OP_STENCIL_COLOR_BAR", 2, false, {ARG_CHAR, ARG_CHAR}},
    {"OP_STENCIL_COLOR_DOC", 6, false, {ARG_POINT, ARG_CHAR, ARG_CHAR}},
    {"OP_ZAP", 2, true, {ARG_INT}},
    {"OP_OVERRUN", 0, true, {}},
};

// A position in the stream: the byte address and the records (rstepx) and paint records
// (pstepx) passed, each starting at 1 before the first record.
struct a_stream_ptr {
    uint8_t *raw_ptr = nullptr;
    uint16_t rstepx = HIGH_STEPX;
    uint16_t pstepx = HIGH_STEPX;
};
// A nil address with both counters HIGH_STEPX.
a_stream_ptr Null_StreamPtr();

// The one stream of the process. start <= tos <= curr <= high.
struct a_stream_ctrl {
    uint8_t *buf = nullptr; // HISTORY_CHUNK bytes while a document is open
    a_stream_ptr curr;      // recording writes here, replay reads here
    a_stream_ptr high;      // the end of the valid records
    a_stream_ptr undo;      // where g_undo was taken; rstepx 0 once the snapshot is stale
    a_stream_ptr tos;       // where g_tos was taken
    int16_t nesting = 0;    // 1 inside a freehand stroke's records
    bool overrun = false;   // a write did not fit
};
extern a_stream_ctrl g_stream;

// One operand of History_Put. Build them with the Hist_ helpers below.
struct a_hist_arg {
    a_arg_type type = ARG_UNUSED;
    int32_t num = 0;
    Point point{0, 0};
    const char *str = nullptr;
    a_pointlist_rec *list = nullptr;
};
inline a_hist_arg Hist_Char(uint8_t v) {
    return a_hist_arg{ARG_CHAR, v};
}
inline a_hist_arg Hist_Int(int16_t v) {
    return a_hist_arg{ARG_INT, v};
}
inline a_hist_arg Hist_Card(uint16_t v) {
    return a_hist_arg{ARG_CARD, v};
}
inline a_hist_arg Hist_Point(Point p) {
    return a_hist_arg{ARG_POINT, 0, p};
}
// At most 255 characters of s are stored.
inline a_hist_arg Hist_Str(const char *s) {
    return a_hist_arg{ARG_STR, 0, {0, 0}, s};
}
// The list loses its redundant points (Compact_Pointlist) when it is stored.
inline a_hist_arg Hist_PList(a_pointlist_rec *list) {
    return a_hist_arg{ARG_PLIST, 0, {0, 0}, nullptr, list};
}

// ---- The stream ---------------------------------------------------------------------------

// Allocates the buffer and empties the stream; an internal error while one exists.
void History_Init();
// Frees the buffer; curr and high become null.
void History_Stop();
// Records one operation with its operands in stored order (an internal error when they do not
// match the operation). A record that would not fit sets overrun instead. Consecutive slider
// changes of one slider, clicks of one grid and bar jumps replace each other; a second flip of
// the same toggle takes the first one away. A paint record first takes the undo snapshot and
// marks the document changed. Without a document nothing is recorded.
void History_Put(a_history_op op, std::initializer_list<a_hist_arg> args = {});
// Takes the undo snapshot unless it was taken at this point already.
void History_CopyToUndo();
// The current state becomes the start snapshot and the undo snapshot.
void History_CopyToTOS();
// After a full stream: the history starts again from the present picture, and nothing before
// it can be undone. Run at the end of every state-change cycle.
void History_CheckOverrun();
// The history starts again from the present picture and state at once: for a change the stream
// cannot record, which a replay of what came before could not repeat.
void History_Restart();
// position := curr; state's assignable part and pixel objects := g's, and its own picture, if
// it has one, a copy of g's.
void StreamState_Save(a_stream_ptr &position, a_stream_state &state);
// curr := position; g's picture, assignable part and pixel objects := the state's (a state
// without a picture gives the canvas, or white); the playback speed and doc_changed stay.
void StreamState_Restore(const a_stream_ptr &position, a_stream_state &state);

// Moving a position over one record; false at high (forward) or at the start (back).
bool StreamPtr_Fwd(a_stream_ptr &p);
bool StreamPtr_Back(a_stream_ptr &p);
// The operation of the record at p.
a_history_op StreamPtr_Op(const a_stream_ptr &p);

struct a_history_info {
    uint16_t rstepx; // of curr
    uint16_t pstepx; // of curr
    uint16_t undone; // paint records after curr
    uint16_t kbytes; // the stream up to high, in KB rounded up
};
a_history_info History_Get_Info();

// ---- Replay -------------------------------------------------------------------------------

bool Can_Back_Paint();
bool Can_Fwd_Paint();
// Replays the record at curr and propagates its state changes; false at high.
bool History_Fwd();
// Restores the state at target: the undo snapshot when target is its position, else the start
// snapshot replayed silently up to target; then repaints what changed.
void History_Jump_Back(const a_stream_ptr &target);
// Undo: the last paint record and everything after it.
void History_Back_Paint();
// Redo: the next paint record with the settings records around it.
void History_Fwd_Paint();
// Back to the start of the stream.
void History_Rewind();
// Replays every remaining record silently.
void History_FastForward();

// ---- The native document ------------------------------------------------------------------

// Writes the document (the records after curr are dropped first): 0, or the host's error.
// The file is replaced only once every byte is written; a failure leaves it as it was.
int16_t History_Write(const FSSpec &path);
// The document's bytes into a sink: FILE_OK, or FILE_FAILED when a write failed.
int16_t History_Write_To(a_byte_sink &sink);
// Reads a document into the stream, sets doc_bounds and doc_canvas_spec and makes the
// document's picture; the caller replays it. A file that cannot be read, or whose stream does
// not hold well-formed records, is refused with alert 10 before anything changes. No document
// may be open.
bool History_Read(const FSSpec &path, a_speed_control &speed);
bool History_Read_From(a_byte_source &src, a_speed_control &speed);
// Only the preview (made with the main colour table) and the picture's size.
bool History_Read_Preview(const FSSpec &path, Point &full_size, PixMap &preview);

// Prints the stream from tos to high on the trace console.
void History_Dump();

} // namespace morvel
