#include "resources/SysPixt.h"

#include "graphics/Fatal.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "resources/ResUtil.h"
#include "resources/Resources.h"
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
    for (int i = 0; i < 4; i++) p[i] = uint8_t(v >> (8 * i));
}

// The expanded size heading a compressed block, checked against what the stream can possibly
// produce (max_out_per_byte of output for each byte of stream) so that a damaged size never
// asks for more memory than the data could fill.
int16_t Take_Expanded_Size(const uint8_t *&in, size_t &in_len, uint64_t max_out_per_byte,
                           int32_t &size) {
    if (in_len < 4) return CODEC_DAMAGED;
    uint32_t s = Get_U32(in);
    in += 4;
    in_len -= 4;
    if (s > uint64_t(in_len) * max_out_per_byte) return CODEC_DAMAGED;
    if (s > uint32_t(INT32_MAX)) return CODEC_NO_MEMORY;
    size = int32_t(s);
    return CODEC_OK;
}

using a_decoder = bool (*)(const uint8_t *in, size_t in_len, uint8_t *out, size_t size);

// Allocates the expanded size and runs decode over the stream; out stays nil on failure.
int16_t Expand(const uint8_t *in, size_t in_len, uint64_t max_out_per_byte, a_decoder decode,
               Handle &out) {
    out = nullptr;
    int32_t size = 0;
    if (int16_t err = Take_Expanded_Size(in, in_len, max_out_per_byte, size)) return err;
    Handle h = New_Handle(size);
    if (!h) return CODEC_NO_MEMORY;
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
        if (!UnpackBits(in, in_end, out, end, CHUNKSIZE)) return false;
    return true;
}

// Codes of 9 to 12 bits, most significant bit of each byte first.
class a_code_reader {
public:
    a_code_reader(const uint8_t *in, size_t len) : p_(in), end_(in + len) {}

    bool Read(int width, uint16_t &code) {
        while (nbits_ < width) {
            if (p_ == end_) return false;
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
        if (code >> width) Internal_Error();
        acc_ = acc_ << width | code;
        nbits_ += width;
        while (nbits_ >= 8) {
            nbits_ -= 8;
            *p_++ = uint8_t(acc_ >> nbits_);
        }
    }

    // Bytes written, the last partial byte padded with zero bits.
    size_t Finish() {
        if (nbits_ > 0) *p_++ = uint8_t(acc_ << (8 - nbits_));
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
    if (size == 0) return true;
    a_extable_entry table[LZW_MAX_CODE + 1];
    a_code_reader codes(in, in_len);
    a_lzw_width w;
    uint32_t next = LZW_FIRST_FREE;
    bool fresh = true; // no previous code since the last clear
    size_t pos = 0, old_pos = 0;
    uint32_t old_len = 0;
    for (;;) {
        uint16_t c;
        if (!codes.Read(w.width, c)) return false;
        if (c == LZW_END) return pos == size;
        if (c == LZW_CLEAR) {
            w = a_lzw_width();
            next = LZW_FIRST_FREE;
            fresh = true;
            continue;
        }
        uint32_t len = c < 256 ? 1 : c < next ? table[c].len : old_len + 1;
        if ((fresh && c >= 256) || c > next || len > size - pos) return false;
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
            if (next > LZW_MAX_CODE) return false;
            table[next++] = {uint32_t(old_pos), old_len + 1};
            if (next == w.limit && w.width < LZW_MAX_WIDTH) w.Grow();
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
        while (keys_[i] != 0 && keys_[i] != key + 1) i = (i + 1) & (SIZE - 1);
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
            if (next > w.limit) w.Grow();
        }
        cur = c;
    }
    codes.Write(cur, w.width);
    if (++next > w.limit && w.width < LZW_MAX_WIDTH) w.Grow();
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
        if (src == src_end) return false;
        uint8_t h = *src++;
        if (src == src_end) return false;
        size_t room = size_t(dst_end - dst);
        if (h < 128) {
            size_t n = std::min<size_t>(h + 1u, room);
            if (size_t(src_end - src) < n) return false;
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
    // A byte of stream holds less than one code, and a code stands for at most
    // LZW_MAX_STRING bytes.
    return Expand(in, in_len, LZW_MAX_STRING, Decode_LZW, out);
}

int16_t Compress_LZW(const uint8_t *data, uint32_t length, Handle &out) {
    out = nullptr;
    uint64_t bound = LZW_Bound(length);
    if (bound > uint64_t(INT32_MAX)) return CODEC_NO_MEMORY;
    Handle h = New_Handle(int32_t(bound));
    if (!h) return CODEC_NO_MEMORY;
    auto *p = static_cast<uint8_t *>(Handle_Lock(h));
    Put_U32(p, length);
    size_t size = 4 + (length ? Encode_LZW(data, length, p + 4) : 0);
    Handle_Unlock(h);
    Handle_SetSize(h, int32_t(size));
    out = h;
    return CODEC_OK;
}

a_discard g_discard;
uint32_t pixt_cache_limit = 500000;

void Calc_Max() {
    pixt_cache_limit = std::max<uint32_t>(700000, uint32_t(Heap_CalcFree()) / 2);
}

namespace {

constexpr OSType PIXT_TYPE = Make_OSType("PIXT");
constexpr size_t PIXT_HEADER = 16;
constexpr size_t CYCLE_RECORD = 6;
constexpr int MAX_IMAGE_CYCLES = 100;
constexpr int16_t CT_FLAGS_INDEXED = 0x4000;

int16_t Get_I16(const uint8_t *p) {
    return int16_t(p[0] | p[1] << 8);
}

uint16_t Get_U16(const uint8_t *p) {
    return uint16_t(p[0] | p[1] << 8);
}

bool Has(uint8_t flags, a_pixt_flag f) {
    return flags >> f & 1;
}

// A PIXT resource taken apart, every part checked to lie inside the resource.
struct a_pixt_parts {
    int16_t rowBytes;
    Rect bounds;
    uint8_t flags;
    uint8_t pixelSize;
    uint16_t nmapping;
    const uint8_t *mapping;
    uint16_t ncycles;
    int16_t cycle_id;
    const uint8_t *cycles;
    const uint8_t *data;
    size_t data_len;
    uint32_t expanded; // bytes of pixel data once expanded
};

// False when the header cannot describe an 8-bit image whose rows fit its pixel data: the
// drawing code addresses the pixels through bounds and rowBytes alone.
bool Parse_Pixt(const uint8_t *p, size_t size, a_pixt_parts &r) {
    if (size < PIXT_HEADER) return false;
    r.rowBytes = Get_I16(p);
    r.bounds = Rect{Get_I16(p + 2), Get_I16(p + 4), Get_I16(p + 6), Get_I16(p + 8)};
    r.flags = p[10];
    r.pixelSize = p[11];
    r.nmapping = Get_U16(p + 14);
    const Rect &b = r.bounds;
    // Rows must hold the width, and rowBytes above 0x3FFF would be taken for flag bits by the
    // pixel-map accessors.
    if (r.rowBytes > 0x3FFF || r.rowBytes % 4 != 0 || r.pixelSize != 8 || b.top < 0 ||
        b.bottom < b.top || b.right < b.left || b.right - b.left > r.rowBytes)
        return false;
    // A colour table has room for 256 entries.
    if (!Has(r.flags, PIXT_CONFORMED) && r.nmapping > 256) return false;
    size_t at = PIXT_HEADER + (r.nmapping + 1u) / 2 * 2;
    r.mapping = p + PIXT_HEADER;
    r.ncycles = 0;
    r.cycle_id = 0;
    r.cycles = nullptr;
    if (Has(r.flags, PIXT_CYCLE)) {
        if (size < at + 4) return false;
        r.ncycles = Get_U16(p + at);
        r.cycle_id = Get_I16(p + at + 2);
        r.cycles = p + at + 4;
        at += 4 + CYCLE_RECORD * r.ncycles;
    }
    if (size < at) return false;
    r.data = p + at;
    r.data_len = size - at;
    r.expanded = uint32_t(r.rowBytes) * uint32_t(b.bottom);
    if (!Has(r.flags, PIXT_PACKBITS) && !Has(r.flags, PIXT_LZW)) return r.data_len >= r.expanded;
    return r.data_len >= 4 && Get_U32(r.data) == r.expanded;
}

// The pixel data into a new handle; nil when it is damaged or memory is short (the
// out-of-memory hook has then run).
Handle Load_Pixels(const a_pixt_parts &r) {
    Handle bits = nullptr;
    int16_t err = CODEC_OK;
    if (Has(r.flags, PIXT_PACKBITS))
        err = Expand_RLE(r.data, r.data_len, bits);
    else if (Has(r.flags, PIXT_LZW))
        err = Expand_LZW(r.data, r.data_len, bits);
    else {
        bits = New_Handle(int32_t(r.expanded));
        if (!bits) {
            Out_Of_Memory(int32_t(r.expanded));
            return nullptr;
        }
        std::memcpy(Handle_Lock(bits), r.data, r.expanded);
        Handle_Unlock(bits);
    }
    if (err == CODEC_NO_MEMORY) Out_Of_Memory(Calc_GWorld_Memory(r.bounds, 8));
    return bits;
}

int32_t GetCTSeed() {
    static int32_t seed = 0;
    return ++seed;
}

// The main palette's table for a conformed image, else a table of the mapping's indices (their
// colours are not filled in). False when memory is short (the out-of-memory hook has run).
bool Make_CTable(const a_pixt_parts &r, Handle &table) {
    table = Get_Main_CTable();
    if (Has(r.flags, PIXT_CONFORMED)) return true;
    table = New_Handle_Clear(sizeof(ColorTable));
    if (!table) {
        Out_Of_Memory(int32_t(sizeof(ColorTable)));
        return false;
    }
    auto *ct = static_cast<ColorTable *>(Handle_Lock(table));
    ct->ctSeed = GetCTSeed();
    ct->ctFlags = CT_FLAGS_INDEXED;
    ct->ctSize = int16_t(r.nmapping - 1);
    for (int i = 0; i < r.nmapping; i++) ct->ctTable[i].value = r.mapping[i];
    Handle_Unlock(table);
    return true;
}

void Add_Cycles(const a_pixt_parts &r) {
    int n = std::min<int>(r.ncycles, MAX_IMAGE_CYCLES);
    for (int i = 0; i < n; i++) {
        const uint8_t *c = r.cycles + CYCLE_RECORD * i;
        Cycle_Add(r.cycle_id, a_pixt_cycle{c[0], c[1], c[2], c[3], Get_U16(c + 4)});
    }
    // Ranges of rate 0 or of owner 0 are not registered, and there is then nothing to time.
    if (Cycle_Owns(r.cycle_id)) Cycle_Speed(r.cycle_id, 100);
}

void Stamp(a_pixt &image) {
    image.ref = g_discard.nextref;
    g_discard.nextref = g_discard.nextref == UINT32_MAX ? 1 : g_discard.nextref + 1;
}

// The unlocked member with the smallest use stamp, or nil.
a_pixt *Discard_LRU() {
    a_pixt *best = nullptr;
    a_pixt *m = g_discard.first;
    if (!m) return nullptr;
    do {
        if (!Is_Handle_Locked(m->bits) && (!best || m->ref < best->ref)) best = m;
        m = m->next;
    } while (m != g_discard.first);
    return best;
}

void Discard_Del(a_pixt &image) {
    if (image.ref == 0) return;
    if (image.next == &image)
        g_discard.first = nullptr;
    else {
        image.prev->next = image.next;
        image.next->prev = image.prev;
        g_discard.first = image.next;
    }
    g_discard.used -= image.len;
    image.ref = 0;
    image.next = image.prev = nullptr;
}

// The newest image joins after the evictions, so it alone may exceed the budget.
void Discard_Add(a_pixt &image) {
    image.len = uint32_t(Handle_GetSize(image.bits));
    g_discard.used += image.len;
    while (g_discard.used > pixt_cache_limit) {
        a_pixt *victim = Discard_LRU();
        if (!victim) break;
        Discard_Del(*victim);
        Handle_Purge(victim->bits);
    }
    if (a_pixt *first = g_discard.first) {
        image.next = first;
        image.prev = first->prev;
        first->prev->next = &image;
        first->prev = &image;
    } else {
        g_discard.first = image.next = image.prev = &image;
    }
    Stamp(image);
}

void Need_Bits(const a_pixt &image) {
    if (!image.bits) Internal_Error();
}

} // namespace

bool Pixt_Load(int16_t id, a_pixt &image) {
    image.bits = nullptr;
    image.id = id;
    return Pixt_Reload(image);
}

bool Pixt_Reload(a_pixt &image) {
    if (image.bits) {
        if (!Is_Handle_Purged(image.bits)) {
            Pixt_NoPurge(image);
            return true;
        }
        Pixt_Unload(image);
    }
    Handle res = Get1Resource(PIXT_TYPE, image.id);
    if (!res) Res_NoLoad(PIXT_TYPE, image.id);
    a_pixt_parts parts;
    Handle bits = nullptr, table = nullptr;
    bool ok = Parse_Pixt(LockResource(res), size_t(Res_Size(res)), parts) &&
              (bits = Load_Pixels(parts)) != nullptr;
    if (ok && !Make_CTable(parts, table)) {
        Dispose_Handle(bits);
        ok = false;
    }
    if (ok) {
        Add_Cycles(parts);
        image.bits = bits;
        image.mode = Has(parts.flags, PIXT_TRANSPARENT) ? 17 : 0;
        image.pixmap = New_Empty_PixMap(parts.pixelSize, table);
        image.pixmap.rowBytes = parts.rowBytes;
        image.pixmap.bounds = parts.bounds;
    }
    ReleaseResource(res);
    image.ref = 0;
    return ok;
}

bool Pixt_Lock(a_pixt &image) {
    Need_Bits(image);
    if (Is_Handle_Purged(image.bits) && !Pixt_Reload(image)) return false;
    image.pixmap.baseAddr = static_cast<uint8_t *>(Handle_Lock(image.bits));
    if (image.ref != 0) Stamp(image);
    return true;
}

void Pixt_Unlock(a_pixt &image) {
    Need_Bits(image);
    Handle_Unlock(image.bits);
    image.pixmap.baseAddr = nullptr;
}

void Pixt_Purge(a_pixt &image) {
    Need_Bits(image);
    Handle_SetPurgeFlag(image.bits, true);
    if (image.ref == 0) Discard_Add(image);
}

void Pixt_NoPurge(a_pixt &image) {
    Need_Bits(image);
    Handle_SetPurgeFlag(image.bits, false);
    Discard_Del(image);
}

void Pixt_Unload(a_pixt &image) {
    if (!image.bits) return;
    Discard_Del(image);
    Dispose_Handle(image.bits);
    if (image.pixmap.pmTable != Get_Main_CTable()) Dispose_Handle(image.pixmap.pmTable);
    image.pixmap.pmTable = nullptr;
    image.pixmap.baseAddr = nullptr;
}

} // namespace morvel
