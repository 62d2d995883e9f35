/*
 * Reads IFF FORM pictures of type ILBM (bit planes) or PBM (one byte a pixel) into an 8-bit map,
 * and writes PBM forms with uncompressed rows. On reading, Read_Form checks the form's type,
 * Read_Chunks walks the chunks within the form's length, and one a_ilbm_reader keeps what they
 * tell until Finish checks that a map and a colour table exist. The BODY is loaded whole and
 * handed out row by row, so the same two expanders serve packed and plain data. On writing, the
 * sizes are worked out first, so that the headers go out in one piece ahead of the rows.
 */
#include "files/ParsILBM.h"

#include "graphics/Fatal.h"
#include "graphics/SysPix.h"

#include <cstring>
#include <vector>

namespace morvel {

namespace {

// Packs four characters with the first in the top byte, so the result compares directly with
// Get_BE32 of a stored identifier: "FORM" gives 0x464F524D. The array type admits only
// four-character literals, hence the trailing space in "PBM ".
constexpr uint32_t Id(const char (&s)[5]) {
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 |
           uint32_t(uint8_t(s[2])) << 8 | uint32_t(uint8_t(s[3]));
}
constexpr uint32_t ID_FORM = Id("FORM"), ID_ILBM = Id("ILBM"), ID_PBM = Id("PBM "),
                   ID_BMHD = Id("BMHD"), ID_CMAP = Id("CMAP"), ID_CRNG = Id("CRNG"),
                   ID_BODY = Id("BODY");
constexpr int32_t BMHD_BYTES = 20, CRNG_BYTES = 8, CMAP_BYTES = 768;
constexpr uint16_t CRNG_REVERSE = 2;

struct a_BMHD_rec {
    uint16_t w, h;
    int16_t x, y;
    uint8_t nplanes;
    uint8_t masking;
    uint8_t compression;
};

// One row of run-length data: a header n below 128 is followed by n + 1 literal bytes; above
// 128 by one byte to repeat 257 - n times; 128 does nothing. The runs must fill exactly len
// bytes.
bool Unpack_Row(const uint8_t *&src, const uint8_t *end, uint8_t *dst, size_t len) {
    for (size_t done = 0; done < len;) {
        if (src == end) return false;
        uint8_t n = *src++;
        // A 128 left over after a full row is met by the next row's call and passed over here.
        if (n == 128) continue;
        size_t count = n < 128 ? n + 1u : 257u - n;
        size_t needs = n < 128 ? count : 1;
        // Checked before either copy: a run may not cross the end of the row, and its literals or
        // its repeated byte must still lie within the body.
        if (count > len - done || size_t(end - src) < needs) return false;
        if (n < 128)
            std::memcpy(dst + done, src, count);
        else
            std::memset(dst + done, *src, count);
        src += needs;
        done += count;
    }
    return true;
}

// The BODY's stored rows, taken one at a time as they stand or expanded.
class a_body_rows {
public:
    // Only pointers into body are kept, so the vector must outlive this object and not be resized
    // meanwhile.
    a_body_rows(const std::vector<uint8_t> &body, bool packed)
        : p_(body.data()), end_(body.data() + body.size()), packed_(packed) {}
    bool Next(uint8_t *dst, size_t len) {
        if (packed_) return Unpack_Row(p_, end_, dst, len);
        if (size_t(end_ - p_) < len) return false;
        std::memcpy(dst, p_, len);
        p_ += len;
        return true;
    }

private:
    const uint8_t *p_, *end_;
    bool packed_;
};

// The eight pixels of a plane byte as one bit each in the low bit of eight bytes, the leftmost
// pixel first in memory.
struct a_spread_table {
    uint64_t bits[256];
    constexpr a_spread_table() : bits{} {
        // Pixel j takes bit 7 - j of the byte and lands in bits 8j and up of the word: 0xA0,
        // pixels 0 and 2, gives 0x10001. The lowest byte comes first in memory on a little-endian
        // machine.
        for (int b = 0; b < 256; ++b)
            for (int j = 0; j < 8; ++j) bits[b] |= uint64_t((b >> (7 - j)) & 1) << (8 * j);
    }
};
constexpr a_spread_table SPREAD;

int16_t Expand_PBM(a_body_rows &rows, const a_BMHD_rec &bmhd, PixMap &pix) {
    // Stored rows have an even length: a width of 5 is read as 6 bytes, of which 5 are copied, so
    // the map needs no room for the padding.
    size_t len = bmhd.w + (bmhd.w & 1u);
    std::vector<uint8_t> row(len);
    for (int32_t r = 0; r < bmhd.h; ++r) {
        if (!rows.Next(row.data(), len)) return ILBM_ERR_BODY;
        std::memcpy(PixMap_Row(pix, int16_t(r)), row.data(), bmhd.w);
        g_progproc(int16_t(r + 1), int16_t(bmhd.h));
    }
    return ILBM_OK;
}

int16_t Expand_ILBM(a_body_rows &rows, const a_BMHD_rec &bmhd, PixMap &pix) {
    // Plane rows are padded to whole 16-bit words: a width of 17 takes 4 bytes, which expand to 32
    // pixels, and the copy into the map drops the last 15.
    size_t plane_len = (bmhd.w + 15u) / 16 * 2;
    std::vector<uint8_t> plane(plane_len);
    std::vector<uint64_t> chunky(plane_len); // eight pixels a word
    int nrows = bmhd.nplanes + (bmhd.masking == MASK_HASMASK ? 1 : 0);
    for (int32_t r = 0; r < bmhd.h; ++r) {
        std::fill(chunky.begin(), chunky.end(), 0);
        for (int p = 0; p < nrows; ++p) {
            if (!rows.Next(plane.data(), plane_len)) return ILBM_ERR_BODY;
            // The mask row must still be fetched, since it stands between this row's planes and
            // the next row's.
            if (p == bmhd.nplanes) break; // the mask row is not used
            // Plane p supplies bit p of each pixel. With at most 8 planes the shift stays below 8,
            // so no bit spills into the neighbouring pixel's byte.
            for (size_t i = 0; i < plane_len; ++i) chunky[i] |= SPREAD.bits[plane[i]] << p;
        }
        std::memcpy(PixMap_Row(pix, int16_t(r)), chunky.data(), bmhd.w);
        g_progproc(int16_t(r + 1), int16_t(bmhd.h));
    }
    return ILBM_OK;
}

// Holds the state carried from chunk to chunk. BMHD must come before BODY, while CMAP may stand on
// either side of it, because the colours are kept apart from the pixels.
class a_ilbm_reader {
public:
    a_ilbm_reader(a_byte_source &src, a_picture_scan_rec &scan, bool pbm)
        : src_(src), scan_(scan), pbm_(pbm) {}

    // A handler that succeeds has consumed exactly len bytes; Read_Chunks counts on that to find
    // the next header. Unknown chunks are skipped.
    int16_t Chunk(uint32_t id, int32_t len) {
        switch (id) {
        case ID_BMHD:
            return Read_BMHD(len);
        case ID_CMAP:
            return Read_CMAP(len);
        case ID_CRNG:
            return Read_CRNG(len);
        case ID_BODY:
            return Read_BODY(len);
        default:
            return src_.Skip(uint32_t(len)) ? ILBM_OK : ILBM_ERR_CHUNK;
        }
    }
    int16_t Finish() const {
        if (Is_Null_PixMap(scan_.pixmap)) return ILBM_ERR_BODY;
        return have_cmap_ ? ILBM_OK : ILBM_ERR_CMAP;
    }

private:
    int16_t Read_BMHD(int32_t len) {
        uint8_t b[BMHD_BYTES];
        // A longer header is accepted and its extra bytes skipped; testing len first keeps the
        // subtraction from wrapping.
        if (len < BMHD_BYTES || !src_.Read(b, sizeof b) || !src_.Skip(uint32_t(len) - sizeof b))
            return ILBM_ERR_BMHD;
        bmhd_ = a_BMHD_rec{Get_BE16(b),
                           Get_BE16(b + 2),
                           int16_t(Get_BE16(b + 4)),
                           int16_t(Get_BE16(b + 6)),
                           b[8],
                           b[9],
                           b[10]};
        if (bmhd_.nplanes > 8 || bmhd_.nplanes == 0) return ILBM_ERR_PLANES;
        if (bmhd_.w == 0 || bmhd_.w > MAX_ILBM_WIDTH || bmhd_.h == 0 || bmhd_.h > INT16_MAX)
            return ILBM_ERR_BMHD;
        have_bmhd_ = true;
        return ILBM_OK;
    }

    int16_t Read_CMAP(int32_t len) {
        uint8_t rgb[CMAP_BYTES];
        if (len > CMAP_BYTES) return ILBM_ERR_CMAP;
        if (!src_.Read(rgb, size_t(len))) return ILBM_ERR_CHUNK;
        // A table of 96 bytes gives 32 colours and the other entries turn black. One or two bytes
        // beyond a whole entry are read but not used.
        int32_t n = len / 3;
        for (int32_t i = 0; i < 256; ++i)
            scan_.ctable[i] = i < n ? a_pixel32{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 0}
                                    : a_pixel32{0, 0, 0, 0};
        have_cmap_ = true;
        return ILBM_OK;
    }

    int16_t Read_CRNG(int32_t len) {
        uint8_t b[CRNG_BYTES];
        if (len != CRNG_BYTES || scan_.ncycle == MAX_SCAN_CYCLES) return ILBM_ERR_CRNG;
        if (!src_.Read(b, sizeof b)) return ILBM_ERR_CHUNK;
        if (b[6] > b[7]) return ILBM_ERR_CRNG;
        // The active flag (bit 0) is not looked at: a range with a rate cycles.
        scan_.cycles[++scan_.ncycle] = a_pixt_cycle{
            b[6], b[7], uint8_t((Get_BE16(b + 4) & CRNG_REVERSE) ? 1 : 0), 0, Get_BE16(b + 2)};
        return ILBM_OK;
    }

    int16_t Read_BODY(int32_t len) {
        if (!have_bmhd_) return ILBM_ERR_BMHD;
        // A map that already exists means a second BODY. Comparing len with what remains comes
        // before the allocation, so a false length cannot ask for a huge buffer.
        if (!Is_Null_PixMap(scan_.pixmap) || uint64_t(len) > src_.Remaining()) return ILBM_ERR_BODY;
        std::vector<uint8_t> body(static_cast<size_t>(len));
        if (!src_.Read(body.data(), body.size())) return ILBM_ERR_BODY;
        // The header's x and y are not used: the map starts at 0,0, which lets the expanders pass
        // their row counter straight to PixMap_Row.
        if (!Scan_New_PixMap(scan_, Rect{0, 0, int16_t(bmhd_.w), int16_t(bmhd_.h)}))
            return ILBM_ERR_BMHD;
        a_body_rows rows(body, bmhd_.compression == COMP_RUN);
        return pbm_ ? Expand_PBM(rows, bmhd_, scan_.pixmap)
                    : Expand_ILBM(rows, bmhd_, scan_.pixmap);
    }

    a_byte_source &src_;
    a_picture_scan_rec &scan_;
    bool pbm_;
    a_BMHD_rec bmhd_{};
    bool have_bmhd_ = false;
    bool have_cmap_ = false;
};

// Chunks are read up to the length the form gives, each padded to an even length.
int16_t Read_Chunks(a_byte_source &src, a_ilbm_reader &reader, int64_t remain) {
    while (remain > 0) {
        uint8_t ch[8];
        if (remain < 8 || !src.Read(ch, sizeof ch)) return ILBM_ERR_CHUNK;
        remain -= 8;
        int32_t len = int32_t(Get_BE32(ch + 4));
        // The length was read as unsigned, so one of 2^31 or more shows up here as negative.
        if (len < 0 || len > remain) return ILBM_ERR_CHUNK;
        if (int16_t err = reader.Chunk(Get_BE32(ch), len)) return err;
        remain -= len;
        // A last chunk of odd length may lack its padding byte when the form's length does not
        // count it.
        if (remain > 0 && (len & 1)) {
            if (!src.Skip(1)) return ILBM_ERR_CHUNK;
            remain -= 1;
        }
    }
    return reader.Finish();
}

int16_t Read_Form(a_byte_source &src, a_picture_scan_rec &scan) {
    uint8_t h[12];
    if (!src.Read(h, sizeof h)) return ILBM_ERR_FORM;
    uint32_t type = Get_BE32(h + 8);
    if (type != ID_ILBM && type != ID_PBM) return ILBM_ERR_FORM_TYPE;
    a_ilbm_reader reader(src, scan, type == ID_PBM);
    g_progproc(PROGRESS_START, PROGRESS_START);
    // The form's length includes the four type bytes already read, so 100 leaves 96 for chunks.
    // With 4 or less no chunk is read and Finish decides the result.
    int16_t err = Read_Chunks(src, reader, int64_t(int32_t(Get_BE32(h + 4))) - 4);
    g_progproc(PROGRESS_END, PROGRESS_END);
    return err;
}

void Put_Chunk_Header(uint8_t *p, uint32_t id, uint32_t len) {
    Put_BE32(p, id);
    Put_BE32(p + 4, len);
}

} // namespace

int16_t Scan_ILBM_2(a_byte_source &src, a_picture_scan_rec &scan) {
    return Scan_Picture(scan, [&] { return Read_Form(src, scan); });
}

int16_t Scan_ILBM(const FSSpec &path, a_picture_scan_rec &scan, a_file_format &format) {
    // Set before the file is opened, so the caller gets it on failure too.
    format = FMT_ILBM;
    return Scan_Picture_File(path, scan, ILBM_ERR_OPEN,
                             [&](a_byte_source &src) { return Scan_ILBM_2(src, scan); });
}

int16_t Write_ILBM_2(a_byte_sink &sink, const a_8_to_32_mapping colors,
                     const a_pixt_cycle cycles[MAX_SCAN_CYCLES + 1], const PixMap &pix) {
    if (pix.pixelSize != 8 || !pix.baseAddr) Internal_Error();
    uint16_t w = uint16_t(Rect_Width(pix.bounds)), h = uint16_t(Rect_Height(pix.bounds));
    // Rows are rounded up to an even length and the other chunks have even sizes, so no padding
    // byte is needed between chunks.
    uint32_t rowlen = w + (w & 1u);
    uint32_t body = rowlen * h;
    int ncrng = 0;
    // Counted ahead because the form's length depends on it; the test must agree with the one in
    // the loop that writes the ranges. Entry 0 is not looked at.
    for (int i = 1; i <= MAX_SCAN_CYCLES; ++i) ncrng += cycles[i].rate != 0;

    // Everything before the BODY's rows, the form's length known up front.
    constexpr size_t FIXED = 12 + 8 + BMHD_BYTES + 8 + CMAP_BYTES;
    // Room for the largest number of ranges, though only head_len bytes are written. The zero fill
    // supplies the fields not set below.
    uint8_t head[FIXED + MAX_SCAN_CYCLES * (8 + CRNG_BYTES) + 8] = {};
    uint8_t *p = head;
    size_t head_len = FIXED + size_t(ncrng) * (8 + CRNG_BYTES) + 8;
    // The form's length leaves out its own 8-byte header: a 4 by 2 map without cycles has head_len
    // 824 and body 8, so 824 is stored in a file of 832 bytes.
    Put_Chunk_Header(p, ID_FORM, uint32_t(head_len - 8 + body));
    Put_BE32(p + 8, ID_PBM);
    p += 12;
    Put_Chunk_Header(p, ID_BMHD, BMHD_BYTES);
    Put_BE16(p + 8, w);
    Put_BE16(p + 10, h);
    p[16] = 8; // planes; x, y, masking, compression, pad and transparent stay 0
    p[22] = 1; // x aspect
    p[23] = 1; // y aspect
    Put_BE16(p + 24, 640);
    Put_BE16(p + 26, 480);
    p += 8 + BMHD_BYTES;
    Put_Chunk_Header(p, ID_CMAP, CMAP_BYTES);
    for (int i = 0; i < 256; ++i) {
        p[8 + 3 * i] = colors[i].r;
        p[8 + 3 * i + 1] = colors[i].g;
        p[8 + 3 * i + 2] = colors[i].b;
    }
    p += 8 + CMAP_BYTES;
    for (int i = 1; i <= MAX_SCAN_CYCLES; ++i) {
        const a_pixt_cycle &c = cycles[i];
        if (c.rate == 0) continue;
        Put_Chunk_Header(p, ID_CRNG, CRNG_BYTES);
        // Offsets from p include the 8-byte chunk header, so the rate stands at byte 2 of the
        // data, where Read_CRNG takes it from.
        Put_BE16(p + 10, c.rate);
        Put_BE16(p + 12, c.reverse ? CRNG_REVERSE : 0);
        p[14] = c.palette_start;
        p[15] = c.palette_stop;
        p += 8 + CRNG_BYTES;
    }
    Put_Chunk_Header(p, ID_BODY, body);
    if (!sink.Write(head, head_len)) return FILE_FAILED;
    // Rows from the top; an odd row takes its padding byte along from the map.
    for (int32_t r = 0; r < h; ++r)
        if (!sink.Write(PixMap_Row(pix, int16_t(pix.bounds.top + r)), rowlen)) return FILE_FAILED;
    return sink.Flush() ? int16_t(ILBM_OK) : FILE_FAILED;
}

int16_t Write_ILBM(a_file_format, const FSSpec &path, const a_8_to_32_mapping colors, int16_t,
                   const a_pixt_cycle cycles[MAX_SCAN_CYCLES + 1], const PixMap &pix) {
    return Write_File_Safely(
        path, [&](a_byte_sink &sink) { return Write_ILBM_2(sink, colors, cycles, pix); });
}

} // namespace morvel
