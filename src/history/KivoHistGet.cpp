/*
 * Splits raw history bytes into records and decodes their operands. Record_Frame comes first,
 * because the trailer check and the decoding both work from the bounds it sets. Operands are then
 * read through one bounded reader whose failure sticks, so a decoder can read several values and
 * test once at the end. The operand layout comes from OP_DESC, not from the stream.
 */
#include "history/KivoHistGet.h"

#include <cstring>

namespace morvel {

namespace {

// Reads bytes in order from [p, end); after the first shortfall every read fails.
class a_stream_get {
public:
    a_stream_get(const uint8_t *p, const uint8_t *end) : p_(p), end_(end) {}

    bool Bytes(void *dst, size_t n) {
        // The bytes left are compared with n before p_ moves, so p_ cannot pass end_. After a
        // failure Char and Card return 0.
        if (!ok_ || size_t(end_ - p_) < n) return ok_ = false;
        std::memcpy(dst, p_, n);
        p_ += n;
        return true;
    }
    uint8_t Char() {
        uint8_t b = 0;
        Bytes(&b, 1);
        return b;
    }
    uint16_t Card() {
        uint8_t b[2] = {};
        Bytes(b, 2);
        return Get_BE16(b);
    }
    Point Pt() {
        int16_t v = int16_t(Card());
        int16_t h = int16_t(Card());
        return Point{h, v};
    }
    bool Ok() const { return ok_; }
    bool At_End() const { return ok_ && p_ == end_; }

private:
    const uint8_t *p_;
    const uint8_t *end_;
    bool ok_ = true;
};

// A group of ten points each given as one-byte steps from the one before.
constexpr uint8_t DELTA_GROUP = 1;
constexpr int GROUP_POINTS = 10;
// A step byte of 127 means no movement, 0 means -127 and 255 means +128.
constexpr int DELTA_BIAS = 127;

// The length byte is at most 255, so the closing zero always fits in text.
bool Get_Str(a_stream_get &get, char (&text)[256]) {
    uint8_t n = get.Char();
    if (!get.Bytes(text, n)) return false;
    text[n] = 0;
    return true;
}

// Needs at least one point, which Get_PList ensures; the first is stored in full. With 25 points,
// two delta groups can fill 1 to 20, and the last four must then be stored in full.
bool Get_Groups(a_stream_get &get, a_pointlist_rec &list) {
    uint16_t n = list.npoints;
    list.points[0] = get.Pt();
    for (uint16_t k = 1; k < n && get.Ok();) {
        uint16_t r = uint16_t(n - k);
        if (get.Char() == DELTA_GROUP) {
            if (r < GROUP_POINTS) return false; // a group runs past the count
            for (int i = 0; i < GROUP_POINTS; ++i, ++k) {
                Point prev = list.points[k - 1];
                int dh = get.Char() - DELTA_BIAS;
                int dv = get.Char() - DELTA_BIAS;
                list.points[k] = Point{int16_t(prev.h + dh), int16_t(prev.v + dv)};
            }
        } else {
            for (int i = 0; i < GROUP_POINTS && k < n; ++i, ++k) list.points[k] = get.Pt();
        }
    }
    return get.Ok();
}

bool Get_PList(a_stream_get &get, a_pointlist_rec *&list) {
    uint16_t n = get.Card();
    if (!get.Ok() || n > POINTLIST_MAX) return false;
    New_Pointlist(n, list);
    if (!list) return false;
    return n == 0 || Get_Groups(get, *list);
}

} // namespace

bool Record_Frame(const uint8_t *p, size_t avail, a_record_frame &frame) {
    if (avail == 0 || p[0] >= NHISTORY_OPS) return false;
    frame.op = a_history_op(p[0]);
    uint8_t op_len = OP_DESC[frame.op].op_len;
    if (op_len == 0) {
        frame.operands = p + 1;
        frame.nbytes = 0;
        frame.size = 1;
    } else if (op_len != OP_LEN_VARIABLE) {
        frame.operands = p + 1;
        frame.nbytes = op_len;
        // Operation byte, operands, operation byte again: an op_len of 4 gives 6.
        frame.size = op_len + 2u;
    } else {
        if (avail < 3) return false;
        frame.operands = p + 3;
        frame.nbytes = Get_BE16(p + 1);
        // The operation byte and the two-byte length stand at both ends, hence 6 more: 10 operand
        // bytes make a record of 16.
        frame.size = frame.nbytes + 6u;
    }
    return frame.size <= avail;
}

// Call only after Record_Frame returned true, since the record's last bytes are read here. A
// one-byte record has no trailer to compare.
bool Record_Trailer_Agrees(const uint8_t *p, const a_record_frame &frame) {
    if (frame.size == 1) return true;
    const uint8_t *last = p + frame.size - 1;
    if (*last != frame.op) return false;
    return OP_DESC[frame.op].op_len != OP_LEN_VARIABLE || Get_BE16(last - 2) == frame.nbytes;
}

bool History_Get_Operands(const a_record_frame &frame, a_hist_operands &out) {
    a_stream_get get(frame.operands, frame.operands + frame.nbytes);
    const a_op_desc &desc = OP_DESC[frame.op];
    for (int k = 0; k < 5 && get.Ok(); ++k) {
        switch (desc.args[k]) {
        case ARG_UNUSED:
            break;
        case ARG_CHAR:
            out.num[k] = get.Char();
            break;
        case ARG_INT:
            out.num[k] = int16_t(get.Card());
            break;
        case ARG_CARD:
            out.num[k] = get.Card();
            break;
        case ARG_POINT:
            out.point[k] = get.Pt();
            break;
        case ARG_STR:
            if (!Get_Str(get, out.text)) return false;
            break;
        case ARG_PLIST:
            if (!Get_PList(get, out.list)) {
                Dispose_Pointlist(out.list);
                return false;
            }
            break;
        }
    }
    // Leftover bytes fail just as a shortfall does: six operand bytes for a single four-byte point
    // are refused.
    if (get.At_End()) return true;
    Dispose_Pointlist(out.list);
    return false;
}

} // namespace morvel
