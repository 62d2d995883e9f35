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

} // namespace morvel
