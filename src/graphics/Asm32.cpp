/*
 * Loads the cursors through which the inline dot accessors address pixels, and scales by a ratio.
 */
#include "graphics/Asm32.h"

namespace morvel {

a_dot_cursor g_pixa_cursor;
a_dot_cursor g_pixb_cursor;
a_dot_cursor g_pix16_cursor;
a_dot_cursor g_bita_cursor;

void Asm32_Dot_Init(a_dot_cursor &c, const PixMap &pix, bool mask_flags) {
    c.base = pix.baseAddr;
    c.left = pix.bounds.left;
    c.top = pix.bounds.top;
    c.stride = mask_flags ? int16_t(pix.rowBytes & 0x3FFF) : pix.rowBytes;
    // Rows are stored bottom-up, so Asm32_Dot_Row counts back from this index.
    c.last = int16_t(pix.bounds.bottom - pix.bounds.top - 1);
}

int16_t Asm32_Fraction(int16_t aa, int16_t bb, int16_t cc) {
    return int16_t((int32_t(aa) * int32_t(bb)) / cc);
}

} // namespace morvel
