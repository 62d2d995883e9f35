// The check of a document's stream before anything of it is replayed: a stream from outside is
// taken whole or not at all.
#include "history/KivoHistGet.h"
#include "paint/KivoDef.h"

#include <initializer_list>

namespace morvel {

namespace {

// The values each grid stores: its cells (the tool grid stores a tool, a tag grid the position
// in its ring's list of bars).
int Grid_Values(a_grid_enum grid) {
    constexpr int CELLS[NGRIDS] = {3, 2, 2, 9, 4, 6, 3, 3, 2, 2, 0, 6, 3, 6, 6, 6};
    const a_tag_bars *tags[] = {&gs.tags1_bars, &gs.tags2_bars, &gs.tags3_bars, &gs.tags4_bars,
                                &gs.tags5_bars, &gs.tags6_bars, &gs.tags7_bars};
    if (grid == TOOL_GRID) return NTOOLS;
    if (grid >= TAGS1_GRID) return tags[grid - TAGS1_GRID]->n;
    return CELLS[grid];
}

bool Is_One_Of(int32_t tool, std::initializer_list<a_tool> tools) {
    for (a_tool t : tools)
        if (tool == t) return true;
    return false;
}

// Stored values within their tables, and tools that the operation's tracker records.
bool Operands_Fit(a_history_op op, const a_hist_operands &a) {
    switch (op) {
    case OP_INTF_SLIDER:
        return a.num[0] < NSLIDERS;
    case OP_INTF_ICONGRID:
        return a.num[0] < NGRIDS && a.num[1] < Grid_Values(a_grid_enum(a.num[0]));
    case OP_INTF_TOGGLE:
        return a.num[0] < NTOGGLES;
    case OP_INTF_ONESHOT:
        return a.num[0] < NONESHOTS;
    case OP_JUMP_BAR:
    case OP_JUMP_STAMP:
        return a.num[1] < NBARS;
    case OP_SET_TEXT:
        return a.num[0] <= JUST_RIGHT;
    case OP_SET_LEVEL:
        return a.num[0] <= NORMAL_LEVEL;
    case OP_TRACK1_INIT:
        return Is_One_Of(a.num[0], {SPRAY_TOOL, BRUSH_TOOL, ERASER_TOOL, TEXT_TOOL, STAMP_TOOL,
                                    ALPHABET_TOOL, DROPPER_TOOL, BRUSHLINE_TOOL, ERASERLINE_TOOL});
    case OP_IMPRINT1:
        return a.num[0] == BUCKET_TOOL;
    case OP_IMPRINT4:
    case OP_IMPRINT4G:
        return Is_One_Of(a.num[0],
                         {LINE_TOOL, SOVAL_TOOL, SRECT_TOOL, FOVAL_TOOL, FRECT_TOOL, BORDER_TOOL});
    default:
        return true;
    }
}

// Strokes open and close in turn, and their steps lie inside them.
bool Nests(a_history_op op, int &nesting) {
    switch (op) {
    case OP_TRACK1_INIT:
        return nesting++ == 0;
    case OP_TRACK1_STOP:
        return nesting-- == 1;
    case OP_TRACK1_STEP:
        return nesting == 1;
    default:
        return true;
    }
}

} // namespace

bool History_Check_Stream(const uint8_t *buf, uint16_t len, uint16_t rstepx, uint16_t pstepx) {
    uint32_t records = 1, paint = 1;
    int nesting = 0;
    for (uint32_t at = 0; at < len;) {
        a_record_frame frame;
        a_hist_operands operands;
        if (!Record_Frame(buf + at, len - at, frame) || frame.op == OP_OVERRUN ||
            !Record_Trailer_Agrees(buf + at, frame) || !History_Get_Operands(frame, operands) ||
            !Operands_Fit(frame.op, operands) || !Nests(frame.op, nesting))
            return false;
        ++records;
        if (OP_DESC[frame.op].paint) ++paint;
        at += frame.size;
    }
    return nesting == 0 && records == rstepx && paint == pstepx;
}

} // namespace morvel
