#include "resources/SysPixt.h"

#include "graphics/Fatal.h"
#include "resources/SysMem.h"

#include <algorithm>
#include <cstring>

namespace morvel {

namespace {

constexpr uint16_t LZW_CLEAR = 256;
constexpr uint16_t LZW_END = 257;
constexpr uint16_t LZW_FIRST_FREE = 258;
constexpr uint16_t LZW_MAX_CODE = 4096;
constexpr int LZW_MIN_WIDTH = 9;
constexpr int LZW_MAX_WIDTH = 12;
// No code's string is longer than the table has entries.
constexpr uint64_t LZW_MAX_STRING = LZW_MAX_CODE;

uint32_t Get_U32(const uint8_t *p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void Put_U32(uint8_t *p, uint32_t v) {
    for (int i = 0; i < 4; i++)
        p[i] = uint8_t(v >> (8 * i));
}

// The expanded size heading a compressed block, checked against what the stream can possibly
// produce (max_out_per_byte of output for each byte of stream) so that a damaged size never
// asks for more memory than the data could fill.
int16_t Take_Expanded_Size(const uint8_t *&in, size_t &in_len, uint64_t max_out_per_byte,
                           int32_t &size) {
    if (in_len < 4)
        return CODEC_DAMAGED;
    uint32_t s = Get_U32(in);
    in += 4;
    in_len -= 4;
    if (s > uint64_t(in_len) * max_out_per_byte)
        return CODEC_DAMAGED;
    if (s > uint32_t(INT32_MAX))
        return CODEC_NO_MEMORY;
    size = int32_t(s);
    return CODEC_OK;
}

using a_decoder = bool (*)(const uint8_t *in, size_t in_len, uint8_t *out, size_t size);

// Allocates the expanded size and runs decode over the stream; out stays nil on failure.
int16_t Expand(const uint8_t *in, size_t in_len, uint64_t max_out_per_byte, a_decoder decode,
               Handle &out) {
    out = nullptr;
    int32_t size = 0;
    if (int16_t err = Take_Expanded_Size(in, in_len, max_out_per_byte, size))
        return err;
    Handle h = New_Handle(size);
    if (!h)
        return CODEC_NO_MEMORY;
    bool ok = decode(in, in_len, static_cast<uint8_t *>(Handle_Lock(h)), size_t(size));
    Handle_Unlock(h);
    if (!ok) {
        Dispose_Handle(h);
        return CODEC_DAMAGED;
    }
    out = h;
    return CODEC_OK;
}

bool Decode_RLE(const uint8_t *in, size_t in_len, uint8_t *out, size_t size) {
    uint8_t *end = out + size;
    const uint8_t *in_end = in + in_len;
    while (out < end)
        if (!UnpackBits(in, in_end, out, end, CHUNKSIZE))
            return false;
    return true;
}

// Codes of 9 to 12 bits, most significant bit of each byte first.
class a_code_reader {
  public:
    a_code_reader(const uint8_t *in, size_t len) : p_(in), end_(in + len) {}

    bool Read(int width, uint16_t &code) {
        while (nbits_ < width) {
            if (p_ == end_)
                return false;
            acc_ = acc_ << 8 | *p_++;
            nbits_ += 8;
        }
        nbits_ -= width;
        code = uint16_t(acc_ >> nbits_ & ((1u << width) - 1));
        return true;
    }

  private:
    const uint8_t *p_;
    const uint8_t *end_;
    uint32_t acc_ = 0;
    int nbits_ = 0;
};

class a_code_writer {
  public:
    explicit a_code_writer(uint8_t *out) : start_(out), p_(out) {}

    void Write(uint16_t code, int width) {
        if (code >> width)
            Internal_Error();
        acc_ = acc_ << width | code;
        nbits_ += width;
        while (nbits_ >= 8) {
            nbits_ -= 8;
            *p_++ = uint8_t(acc_ >> nbits_);
        }
    }

    // Bytes written, the last partial byte padded with zero bits.
    size_t Finish() {
        if (nbits_ > 0)
            *p_++ = uint8_t(acc_ << (8 - nbits_));
        nbits_ = 0;
        return size_t(p_ - start_);
    }

  private:
    uint8_t *start_;
    uint8_t *p_;
    uint32_t acc_ = 0;
    int nbits_ = 0;
};

// The code width grows as the next free code passes powers of two.
struct a_lzw_width {
    int width = LZW_MIN_WIDTH;
    uint32_t limit = 1u << LZW_MIN_WIDTH;

    void Grow() {
        width++;
        limit <<= 1;
    }
};

// Each string of the table is a prefix of output already written: keep where it first appeared
// and how long it is, so expanding a code is one copy instead of a walk up its parents.
struct a_extable_entry {
    uint32_t pos;
    uint32_t len;
};

bool Decode_LZW(const uint8_t *in, size_t in_len, uint8_t *out, size_t size) {
    if (size == 0)
        return true;
    a_extable_entry table[LZW_MAX_CODE + 1];
    a_code_reader codes(in, in_len);
    a_lzw_width w;
    uint32_t next = LZW_FIRST_FREE;
    bool fresh = true; // no previous code since the last clear
    size_t pos = 0, old_pos = 0;
    uint32_t old_len = 0;
    for (;;) {
        uint16_t c;
        if (!codes.Read(w.width, c))
            return false;
        if (c == LZW_END)
            return pos == size;
        if (c == LZW_CLEAR) {
            w = a_lzw_width();
            next = LZW_FIRST_FREE;
            fresh = true;
            continue;
        }
        uint32_t len = c < 256 ? 1 : c < next ? table[c].len : old_len + 1;
        if ((fresh && c >= 256) || c > next || len > size - pos)
            return false;
        if (c < 256)
            out[pos] = uint8_t(c);
        else if (c < next)
            std::memcpy(out + pos, out + table[c].pos, len);
        else {
            // The code being defined: the previous string and its own first byte.
            std::memcpy(out + pos, out + old_pos, old_len);
            out[pos + old_len] = out[old_pos];
        }
        if (!fresh) {
            if (next > LZW_MAX_CODE)
                return false;
            table[next++] = {uint32_t(old_pos), old_len + 1};
            if (next == w.limit && w.width < LZW_MAX_WIDTH)
                w.Grow();
        }
        fresh = false;
        old_pos = pos;
        old_len = len;
        pos += len;
    }
}

// The compressor's dictionary: (prefix code, byte) -> code, open addressing.
class a_lzw_dict {
  public:
    void Clear() { std::memset(keys_, 0, sizeof keys_); }

    // The slot of key: holding it, or empty where it belongs.
    uint32_t Find(uint32_t key) const {
        uint32_t i = (key * 2654435761u) >> (32 - BITS);
        while (keys_[i] != 0 && keys_[i] != key + 1)
            i = (i + 1) & (SIZE - 1);
        return i;
    }
    bool Holds(uint32_t slot) const { return keys_[slot] != 0; }
    uint16_t Code(uint32_t slot) const { return codes_[slot]; }
    void Put(uint32_t slot, uint32_t key, uint16_t code) {
        keys_[slot] = key + 1;
        codes_[slot] = code;
    }

  private:
    static constexpr int BITS = 13; // twice the codes it can hold
    static constexpr uint32_t SIZE = 1u << BITS;
    uint32_t keys_[SIZE]; // key + 1; 0 = empty
    uint16_t codes_[SIZE];
};

// Writes the code stream of length (> 0) bytes; returns the bytes written.
size_t Encode_LZW(const uint8_t *data, uint32_t length, uint8_t *out) {
    a_lzw_dict dict;
    dict.Clear();
    a_code_writer codes(out);
    a_lzw_width w;
    uint32_t next = LZW_FIRST_FREE;
    uint16_t cur = data[0];
    for (uint32_t i = 1; i < length; i++) {
        uint8_t c = data[i];
        uint32_t key = uint32_t(cur) << 8 | c;
        uint32_t slot = dict.Find(key);
        if (dict.Holds(slot)) {
            cur = dict.Code(slot);
            continue;
        }
        codes.Write(cur, w.width);
        if (next == LZW_MAX_CODE) {
            codes.Write(LZW_CLEAR, w.width);
            dict.Clear();
            w = a_lzw_width();
            next = LZW_FIRST_FREE;
        } else {
            dict.Put(slot, key, uint16_t(next++));
            if (next > w.limit)
                w.Grow();
        }
        cur = c;
    }
    codes.Write(cur, w.width);
    if (++next > w.limit && w.width < LZW_MAX_WIDTH)
        w.Grow();
    codes.Write(LZW_END, w.width);
    return codes.Finish();
}

// Room for the worst case: every byte its own 12-bit code, a clear every 3838 codes, the end.
uint64_t LZW_Bound(uint32_t length) {
    uint64_t ncodes = uint64_t(length) + length / 2048 + 2;
    return 4 + (ncodes * LZW_MAX_WIDTH + 7) / 8;
}

} // namespace

bool UnpackBits(const uint8_t *&src, const uint8_t *src_end, uint8_t *&dst, uint8_t *dst_end,
                int32_t count) {
    uint8_t *want = dst + std::min<ptrdiff_t>(count, dst_end - dst);
    while (dst < want) {
        if (src == src_end)
            return false;
        uint8_t h = *src++;
        if (src == src_end)
            return false;
        size_t room = size_t(dst_end - dst);
        if (h < 128) {
            size_t n = std::min<size_t>(h + 1u, room);
            if (size_t(src_end - src) < n)
                return false;
            std::memcpy(dst, src, n);
            src += n;
            dst += n;
        } else {
            size_t n = std::min<size_t>(257u - h, room);
            std::memset(dst, *src++, n);
            dst += n;
        }
    }
    return true;
}

int16_t Expand_RLE(const uint8_t *in, size_t in_len, Handle &out) {
    // A run of two bytes gives at most 129.
    return Expand(in, in_len, 129 / 2 + 1, Decode_RLE, out);
}

int16_t Expand_LZW(const uint8_t *in, size_t in_len, Handle &out) {
    // A byte holds less than one 9-bit code.
    return Expand(in, in_len, LZW_MAX_STRING, Decode_LZW, out);
}

int16_t Compress_LZW(const uint8_t *data, uint32_t length, Handle &out) {
    out = nullptr;
    uint64_t bound = LZW_Bound(length);
    if (bound > uint64_t(INT32_MAX))
        return CODEC_NO_MEMORY;
    Handle h = New_Handle(int32_t(bound));
    if (!h)
        return CODEC_NO_MEMORY;
    auto *p = static_cast<uint8_t *>(Handle_Lock(h));
    Put_U32(p, length);
    size_t size = 4 + (length ? Encode_LZW(data, length, p + 4) : 0);
    Handle_Unlock(h);
    Handle_SetSize(h, int32_t(size));
    out = h;
    return CODEC_OK;
}

} // namespace morvel
