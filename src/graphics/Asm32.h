// Pixel-level workers. Dot accessors: four families (8-bit A and B, 16-bit, 1-bit), each with a
// process-wide cursor loaded by its Init, so GetDot/PutDot take only the coordinates. No bounds
// are checked: the caller keeps (col, row) inside the map's bounds.
#pragma once

#include "graphics/Types.h"

namespace morvel {

struct a_dot_cursor {
    uint8_t *base = nullptr;
    int16_t left = 0;
    int16_t top = 0;
    int16_t stride = 0;
    int16_t last = 0; // height - 1
};

extern a_dot_cursor g_pixa_cursor;
extern a_dot_cursor g_pixb_cursor;
extern a_dot_cursor g_pix16_cursor;
extern a_dot_cursor g_bita_cursor;

void Asm32_Dot_Init(a_dot_cursor &c, const PixMap &pix, bool mask_flags);

inline uint8_t *Asm32_Dot_Row(const a_dot_cursor &c, int16_t row) {
    return c.base + int32_t(int16_t(c.last - row + c.top)) * int32_t(c.stride);
}

inline void Asm32_PixA_Init(const PixMap &pix) {
    Asm32_Dot_Init(g_pixa_cursor, pix, true);
}
inline uint8_t Asm32_PixA_GetDot(int16_t col, int16_t row) {
    return Asm32_Dot_Row(g_pixa_cursor, row)[int16_t(col - g_pixa_cursor.left)];
}
inline void Asm32_PixA_PutDot(int16_t col, int16_t row, uint8_t val) {
    Asm32_Dot_Row(g_pixa_cursor, row)[int16_t(col - g_pixa_cursor.left)] = val;
}

inline void Asm32_PixB_Init(const PixMap &pix) {
    Asm32_Dot_Init(g_pixb_cursor, pix, true);
}
inline uint8_t Asm32_PixB_GetDot(int16_t col, int16_t row) {
    return Asm32_Dot_Row(g_pixb_cursor, row)[int16_t(col - g_pixb_cursor.left)];
}
inline void Asm32_PixB_PutDot(int16_t col, int16_t row, uint8_t val) {
    Asm32_Dot_Row(g_pixb_cursor, row)[int16_t(col - g_pixb_cursor.left)] = val;
}

inline void Asm32_Pix16_Init(const PixMap &pix) {
    Asm32_Dot_Init(g_pix16_cursor, pix, true);
}
inline uint16_t Asm32_Pix16_GetDot(int16_t col, int16_t row) {
    const uint8_t *p = Asm32_Dot_Row(g_pix16_cursor, row) + 2 * int16_t(col - g_pix16_cursor.left);
    return uint16_t(p[0] | (p[1] << 8));
}
inline void Asm32_Pix16_PutDot(int16_t col, int16_t row, uint16_t val) {
    uint8_t *p = Asm32_Dot_Row(g_pix16_cursor, row) + 2 * int16_t(col - g_pix16_cursor.left);
    p[0] = uint8_t(val);
    p[1] = uint8_t(val >> 8);
}

inline void Asm32_BitA_Init(const PixMap &pix) {
    Asm32_Dot_Init(g_bita_cursor, pix, false);
}
inline uint8_t Asm32_BitA_GetDot(int16_t col, int16_t row) {
    int16_t x = int16_t(col - g_bita_cursor.left);
    return (Asm32_Dot_Row(g_bita_cursor, row)[x >> 3] >> (7 - (x & 7))) & 1;
}
inline void Asm32_BitA_PutDot(int16_t col, int16_t row, uint8_t val) {
    int16_t x = int16_t(col - g_bita_cursor.left);
    uint8_t &b = Asm32_Dot_Row(g_bita_cursor, row)[x >> 3];
    uint8_t bit = uint8_t(0x80 >> (x & 7));
    b = val ? uint8_t(b | bit) : uint8_t(b & ~bit);
}

// Fills the 32768-entry inverse table: for each 5-bit red, green, blue key, the entry of colors
// nearest in 5-bit channels (entries reserved for animation skipped, the lowest index on a tie).
void Asm32_Calc_Inverse(const a_8_to_32_mapping colors, uint8_t *table);

// (aa x bb) div cc: a 32-bit product and a 16-bit quotient truncated toward zero. The caller
// keeps cc non-zero and the quotient within 16 bits.
int16_t Asm32_Fraction(int16_t aa, int16_t bb, int16_t cc);

// Byte blocks. Both take a signed length; nothing happens when it is 0 or less.
void Asm32_FillBytes(void *buffer, int32_t buflen, uint8_t bufval);
// Copies len bytes from src to dst; overlapping blocks are copied as if through a buffer.
void Asm32_BlockMove(const void *src, void *dst, int32_t len);
// Sets bits from..to-1 (from < to) of a 1-bit row; bit 7 of each byte is the leftmost.
void Asm32_Set_Bits(uint8_t *row, int32_t from, int32_t to);

// The smallest rectangle holding every pixel other than 255 (white) of an 8-bit map inside
// search, in the map's coordinates; (0,0,0,0) when there is none.
void Asm32_PixMap8_Bounding(const PixMap &pix, const Rect &search, Rect &bounding);
// The same for the set bits of a 1-bit map.
void Asm32_PixMap1_Bounding(const PixMap &pix, const Rect &search, Rect &bounding);
// Where the mask bit is 1 and fore_pix equals back_pix at the same coordinates, fore's pixel
// becomes 255 and the mask bit is cleared. The mask has fore's bounds; back covers them.
void Asm32_PixMap8_Subtract(PixMap &mask_pix, PixMap &fore_pix, const PixMap &back_pix);

// The part of a transfer from src_rect to dst_rect that lands inside the destination map.
// Offsets are from each map's top-left corner; x0..x1 and y0..y1 (half-open) are the
// destination indices, counted from dst_rect's top-left, that lie inside the destination.
struct a_blt_plan {
    int32_t sw, sh, dw, dh; // sizes of the two rectangles
    int32_t sx, sy;         // source rectangle's top-left in the source map
    int32_t dx, dy;         // destination rectangle's top-left in the destination map
    int32_t x0, x1, y0, y1;
};
// False when either rectangle is empty or nothing lands inside the destination. A source
// rectangle reaching outside the source map is an internal error.
bool Asm32_Blt_Plan(const PixMap &src, const PixMap &dst, const Rect &src_rect,
                    const Rect &dst_rect, a_blt_plan &plan);
// The offsets from the mask map's top-left of mask_rect, the mask's part that matches
// src_rect; a mask rectangle of another size than src_rect, or reaching outside the mask, is an
// internal error.
void Asm32_Mask_Origin(const PixMap &mask, const Rect &mask_rect, const Rect &src_rect, int32_t &mx,
                       int32_t &my);
// Source offset of destination index i of a scaled transfer: floor(i x src ÷ dst).
inline int32_t Asm32_Scale_Index(int32_t i, int32_t src_size, int32_t dst_size) {
    return int32_t(int64_t(i) * src_size / dst_size);
}
// Bit x of a 1-bit row, the most significant bit of each byte first.
inline bool Asm32_Bit(const uint8_t *row, int32_t x) {
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}
// Address of row y counted from the map's top (rows are stored bottom-up).
inline uint8_t *Asm32_Row(const PixMap &pix, int32_t y) {
    return pix.baseAddr + (Rect_Height(pix.bounds) - 1 - y) * int32_t(pix.rowBytes & 0x3FFF);
}

// A destination and a source byte combined bitwise by transfer mode 0 to 7: copy, or, xor,
// bic, not copy, not or, not xor, and.
inline uint8_t Asm32_Combine(int16_t mode, uint8_t d, uint8_t s) {
    switch (mode) {
    case 0:
        return s;
    case 1:
        return uint8_t(d | s);
    case 2:
        return uint8_t(d ^ s);
    case 3:
        return uint8_t(d & ~s);
    case 4:
        return uint8_t(~s);
    case 5:
        return uint8_t(d | ~s);
    case 6:
        return uint8_t(d ^ ~s);
    default:
        return uint8_t(d & s);
    }
}

// 8-bit to 8-bit, modes 0 (copy) and 17 (all but white). Equal sizes copy (overlapping
// rectangles of one map included); exact halves and quarters take the bottom-right pixel of
// each block; other sizes take the nearest pixel. clip_rgn must be nil.
void Asm32_Blt88(const PixMap &src_pix, PixMap &dst_pix, const Rect &src_rect, const Rect &dst_rect,
                 int16_t mode, RgnHandle clip_rgn);
// 1-bit to 8-bit, equal sizes: mode 0 writes one_color for 1 bits and zero_color for 0 bits,
// mode 1 writes one_color for 1 bits, mode 3 writes zero_color for 1 bits.
void Asm32_Blt18_Simple(const PixMap &src_pix, PixMap &dst_pix, const Rect &src_rect,
                        const Rect &dst_rect, int16_t mode, uint8_t zero_color, uint8_t one_color);
// 1-bit to 1-bit, equal sizes, modes 0 to 7 (copy, or, xor, bic and their not-source forms).
void Asm32_Blt11_Simple(const PixMap &src_pix, PixMap &dst_pix, const Rect &src_rect,
                        const Rect &dst_rect, int16_t mode);
// Copies the source pixels whose mask bit is 1. mskRect is the mask's part that matches
// srcRect. A smaller destination samples the nearest pixel; a larger one must be a whole
// multiple of the source in both directions. clip_rgn must be nil.
void Asm32_CopyMask8(const PixMap &srcBits, const PixMap &mskBits, PixMap &dstBits,
                     const Rect &srcRect, const Rect &mskRect, const Rect &dstRect,
                     RgnHandle clip_rgn);

} // namespace morvel
