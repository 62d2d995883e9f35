// Reading records of the history stream: the frame of one record and its operands decoded in
// stored order, never reading past the bytes given. Shared by replay, the document reader and
// the trace dump.
#pragma once

#include "files/ByteStream.h"
#include "history/KivoHist.h"

#include <cstddef>
#include <cstdint>

namespace morvel {

// p stepped back over the gradient-preparation records that end at it.
a_stream_ptr History_Back_Preps(a_stream_ptr p);
// The records from the one that started at record counter start on have been replaced or
// dropped: high := curr, and an undo snapshot taken beyond start no longer shows its position.
void History_Cut_At_Curr(uint16_t start);
// Whether len bytes of a document's stream are records the replay can take, and the header's
// counters are theirs.
bool History_Check_Stream(const uint8_t *buf, uint16_t len, uint16_t rstepx, uint16_t pstepx);

// Where one record's operands lie.
struct a_record_frame {
    a_history_op op = OP_NOP;
    const uint8_t *operands = nullptr;
    uint16_t nbytes = 0; // operand bytes
    uint32_t size = 0;   // the whole record
};

// The frame of the record at p from its leading bytes; false when its operation is above
// OP_OVERRUN or it needs more than avail bytes.
bool Record_Frame(const uint8_t *p, size_t avail, a_record_frame &frame);
// The trailing copies of the operation byte (and of the length) agree with the leading ones.
bool Record_Trailer_Agrees(const uint8_t *p, const a_record_frame &frame);

// The decoded operands of one record, by operand position: numbers (ARG_CHAR, ARG_INT,
// ARG_CARD) in num, points in point; the string and the point list have one slot each.
struct a_hist_operands {
    int32_t num[5] = {};
    Point point[5] = {};
    char text[256] = {}; // ended by a zero byte
    a_pointlist_rec *list = nullptr;

    a_hist_operands() = default;
    a_hist_operands(const a_hist_operands &) = delete;
    a_hist_operands &operator=(const a_hist_operands &) = delete;
    ~a_hist_operands() { Dispose_Pointlist(list); }
};

// Decodes the operands of the record in frame; false when they do not take exactly its operand
// bytes or a point list is longer than a list can be (nothing is then left allocated).
bool History_Get_Operands(const a_record_frame &frame, a_hist_operands &out);

} // namespace morvel
