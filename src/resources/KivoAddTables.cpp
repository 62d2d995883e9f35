// The table readers of the content packs, and the lookups of gradients, patterns, palettes and
// interface colours in them.
#include "resources/KivoAdd.h"

#include "resources/ResUtil.h"
#include "resources/Resources.h"

namespace morvel {

namespace {

constexpr OSType GRAD_TYPE = Make_OSType("GRAD");
constexpr OSType PATL_TYPE = Make_OSType("PAT#");
constexpr OSType PALX_TYPE = Make_OSType("PALX");
constexpr OSType PALL_TYPE = Make_OSType("PALL");
constexpr OSType PLTT_TYPE = Make_OSType("pltt");

// Reads little-endian fields in order; the caller has checked that they fit.
struct a_field_reader {
    const uint8_t *p;
    uint8_t u8() { return *p++; }
    uint16_t u16() {
        uint16_t v = uint16_t(p[0] | p[1] << 8);
        p += 2;
        return v;
    }
    int16_t i16() { return int16_t(u16()); }
    Point point() {
        // Each i16() moves p, so the reads must run in file order: h first, then v.
        int16_t h = i16();
        return Point{h, i16()};
    }
    Rect rect() {
        int16_t l = i16(), t = i16(), r = i16();
        return Rect{l, t, r, i16()};
    }
};

// Does no bounds check, so the caller must have shown that offset + 2 lies within res. The low
// byte comes first: bytes 0x2C, 0x01 give 300.
uint16_t U16_At(std::span<const uint8_t> res, size_t offset) {
    return uint16_t(res[offset] | res[offset + 1] << 8);
}

// The record count at count_offset, when count records of record_size fit after it and the count
// is within max; else -1.
int32_t Fitting_Count(std::span<const uint8_t> res, size_t count_offset, size_t record_size,
                      size_t max) {
    if (res.size() < count_offset + 2) return -1;
    // n is at most 65535, so the product below cannot overflow. With a STAM count of 3 the table
    // needs 4 + 3 * 20 = 64 bytes: 63 give -1, while extra bytes at the end are accepted.
    size_t n = U16_At(res, count_offset);
    if (n > max || res.size() < count_offset + 2 + n * record_size) return -1;
    return int32_t(n);
}

// fill must consume exactly record_size bytes, because the reader is not repositioned between
// records; one field too many or too few would shift every later record. A count of 0 succeeds
// with an empty output, which is how an empty table differs from a damaged one.
template <typename T, typename Fill>
bool Read_Records(std::span<const uint8_t> res, size_t count_offset, size_t record_size, size_t max,
                  std::vector<T> &out, Fill fill) {
    out.clear();
    int32_t n = Fitting_Count(res, count_offset, record_size, max);
    if (n < 0) return false;
    out.resize(size_t(n));
    a_field_reader in{res.data() + count_offset + 2};
    for (T &record : out) fill(in, record);
    return true;
}

} // namespace

// The span views the resource's memory without copying it, so it must not be used after that
// memory goes away. On failure bytes keeps its earlier value.
bool AddOn_Get_Bytes(int16_t slot, OSType type, int16_t id, std::span<const uint8_t> &bytes) {
    Handle h = Get_Res(slot, type, id);
    if (!h) return false;
    bytes = {LockResource(h), size_t(Res_Size(h))};
    return true;
}

bool Stam_Read(std::span<const uint8_t> res, std::vector<a_sheet> &sheets) {
    bool ok = Read_Records(res, 2, 20, 1000, sheets, [](a_field_reader &in, a_sheet &s) {
        s.set = a_stamp_set(in.u8());
        s.pad = in.u8();
        s.category = in.i16();
        s.subcategory = in.i16();
        s.jump_offset = in.i16();
        s.cellsize = in.point();
        s.ncells = in.point();
        s.border = in.i16();
        s.pixt_id = in.i16();
    });
    // Negative cell counts would number stamps backwards and address cells outside the image.
    for (const a_sheet &s : sheets)
        if (s.ncells.h < 0 || s.ncells.v < 0) ok = false;
    // One bad sheet rejects the whole table, so callers don't see part of it.
    if (!ok) sheets.clear();
    return ok;
}

// The fields add up to the record size passed here: 2 + 2 + 3 rectangles of 8 bytes = 28.
bool Bord_Read(std::span<const uint8_t> res, std::vector<a_bord_spec> &bords) {
    return Read_Records(res, 2, 28, 2000, bords, [](a_field_reader &in, a_bord_spec &b) {
        b.id = in.i16();
        b.class_ = in.u16();
        b.corn_piece = in.rect();
        b.side_piece = in.rect();
        b.sliv_piece = in.rect();
    });
}

// This table has no version field, so its count is at offset 0 and the records start at byte 2.
bool Anix_Read(std::span<const uint8_t> res, std::vector<a_anix_spec> &anix) {
    return Read_Records(res, 0, 18, 1000, anix, [](a_field_reader &in, a_anix_spec &a) {
        a.trigger_sheet = in.i16();
        a.trigger_offset = in.i16();
        a.class_ = in.i16();
        a.sound1 = in.i16();
        a.sound2 = in.i16();
        a.pixtx = in.i16();
        a.first_frame = in.u16();
        a.nframes = in.u16();
        a.delay = in.i16();
    });
}

bool Anif_Read(std::span<const uint8_t> res, std::vector<a_anif_spec> &anif) {
    return Read_Records(res, 0, 12, 2500, anif, [](a_field_reader &in, a_anif_spec &f) {
        f.bbox_x = in.i16();
        f.bbox_y = in.i16();
        f.bbox_h = in.i16();
        f.bbox_v = in.i16();
        f.dx = in.i16();
        f.dy = in.i16();
    });
}

// Treats the offsets as 2-byte records, so only the offset table is checked here. Grad_Read checks
// the band record that an offset leads to.
int32_t Grad_Count(std::span<const uint8_t> res) {
    return Fitting_Count(res, 2, 2, 400);
}

bool Grad_Read(std::span<const uint8_t> res, int16_t id, a_grad_rec &gradient) {
    int32_t n = Grad_Count(res);
    // A damaged table gives n = -1, which this test also rejects, since an id of 1 or more is
    // above it.
    if (id < 1 || id > n) return false;
    // The offsets start at byte 4, so id 3 has its offset at byte 8.
    size_t offset = U16_At(res, 4 + 2 * size_t(id - 1));
    if (offset >= res.size()) return false;
    uint8_t nbands = res[offset];
    // The offset is already known to be below the size, so the subtraction cannot wrap. With 20
    // bytes and offset 14, 5 bytes follow the count: 5 bands fit and 6 do not.
    if (nbands < 2 || nbands > 50 || res.size() - offset - 1 < nbands) return false;
    gradient.nbands = nbands;
    for (uint8_t b = 0; b < nbands; ++b) gradient.bands[b] = res[offset + 1 + b];
    return true;
}

bool Patl_Read(std::span<const uint8_t> res, int16_t index, Pattern &pat) {
    int32_t n = Fitting_Count(res, 0, 8, 100);
    if (index < 1 || index > n) return false;
    // Pattern 2 starts at byte 2 + 8 = 10. pat is written only after the checks, so a failed call
    // leaves it alone.
    for (size_t row = 0; row < 8; ++row) pat.pat[row] = res[2 + 8 * size_t(index - 1) + row];
    return true;
}

bool Palx_Read(std::span<const uint8_t> res, int16_t colors[PALX_NCATS]) {
    // Needs 20 * 2 = 40 bytes; a longer resource is accepted and its tail ignored.
    if (res.size() < 2 * PALX_NCATS) return false;
    a_field_reader in{res.data()};
    for (int k = 0; k < PALX_NCATS; ++k) colors[k] = in.i16();
    return true;
}

bool Pall_Read(std::span<const uint8_t> res, std::vector<int16_t> &ids) {
    return Read_Records(res, 0, 2, 100, ids,
                        [](a_field_reader &in, int16_t &id) { id = in.i16(); });
}

bool Pltt_Read(std::span<const uint8_t> res, a_8_to_32_mapping &colors) {
    if (res.size() < 4 + 4 * 256) return false;
    // Skips the version and count; the 256 entries of 4 bytes bring the required size to 1028.
    a_field_reader in{res.data() + 4};
    for (a_pixel32 &c : colors) {
        c.r = in.u8();
        c.g = in.u8();
        c.b = in.u8();
        c.a = in.u8();
    }
    return true;
}

void Gradient_Get(int16_t id, a_grad_rec &gradient) {
    std::span<const uint8_t> res;
    // A missing table and a bad id end the same way, and the error names the gradient id rather
    // than table 128.
    if (!AddOn_Get_Bytes(g_startup_resfile, GRAD_TYPE, 128, res) || !Grad_Read(res, id, gradient))
        Res_NoLoad(GRAD_TYPE, id);
}

void GetIndPattern(Pattern &pat, int16_t listid, int16_t index) {
    Handle h = GetResource(PATL_TYPE, listid);
    // Res_NoLoad does not return, so h is not null below this line.
    if (!h) Res_NoLoad(PATL_TYPE, listid);
    if (!Patl_Read({LockResource(h), size_t(Res_Size(h))}, index, pat))
        Res_NoLoad(PATL_TYPE, index);
}

bool Is_Equal_Palette(const a_8_to_32_mapping &palette, const a_8_to_32_mapping &table) {
    // Entries 0 and 255 are left out of the comparison, and so is the flag byte in a.
    for (int i = 254; i >= 1; --i)
        if (palette[i].r != table[i].r || palette[i].g != table[i].g || palette[i].b != table[i].b)
            return false;
    return true;
}

int16_t Find_Palette(const a_8_to_32_mapping &table) {
    std::span<const uint8_t> res;
    std::vector<int16_t> ids;
    // ids holds copies of the list's values, so res can be reused for each palette in the loop.
    if (!AddOn_Get_Bytes(g_startup_resfile, PALL_TYPE, 128, res) || !Pall_Read(res, ids))
        Res_NoLoad(PALL_TYPE, 128);
    for (int16_t id : ids) {
        a_8_to_32_mapping palette;
        if (!AddOn_Get_Bytes(g_startup_resfile, PLTT_TYPE, id, res) || !Pltt_Read(res, palette))
            Res_NoLoad(PLTT_TYPE, id);
        // The search stops at the first match, so palettes listed after it are not loaded or
        // checked.
        if (Is_Equal_Palette(palette, table)) return id;
    }
    return 0;
}

void Palx_Load(int16_t colors[PALX_NCATS]) {
    std::span<const uint8_t> res;
    if (!AddOn_Get_Bytes(g_startup_resfile, PALX_TYPE, 128, res) || !Palx_Read(res, colors))
        Res_NoLoad(PALX_TYPE, 128);
}

} // namespace morvel
