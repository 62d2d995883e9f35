// The spray can's prepared material: what one burst is made from, kept from burst to burst and
// rebuilt only when a setting it depends on changes. The dot positions come from the recorded
// random state (g.dv.spray_seed, g.dv.spray_seedU), so a replay sprays the same dots.
#pragma once

#include "graphics/DrawUtil.h"
#include "graphics/Types.h"

#include <cstdint>

namespace morvel {

// The value of SPRAY_KIND_GRID; no grid element selects UNIFORM_SPREAD.
enum a_spray_spread : uint8_t {
    TIGHT_SPREAD = 0,
    NORMAL_SPREAD = 1,
    LOOSE_SPREAD = 2,
    UNIFORM_SPREAD = 3
};

enum a_spray_method : uint8_t {
    NULL_SPRAY = 0,      // nothing prepared
    POINTLIST_SPRAY = 1, // dots drawn one by one
    BITMAP_SPRAY = 2,    // dots drawn as one 1-bit mask
    STAMP_SPRAY = 3,     // the stamp or one of its rotated copies
};

constexpr uint16_t SPRAY_MAX_COPIES = 12;

struct a_spray_rec {
    int16_t radius = 0; // the radius slider value the material was made for
    a_spray_spread spreadx = TIGHT_SPREAD;
    int16_t spread = 0; // random draws averaged per coordinate
    uint16_t ndots = 0; // dots per burst
    a_spray_method method = NULL_SPRAY;
    a_pointlist_rec *pointlist = nullptr; // POINTLIST_SPRAY: ndots offsets
    PixMap pixmap;                        // BITMAP_SPRAY: (2 radius + 1) pixels square
    int16_t stamp_ix = 0;                 // STAMP_SPRAY: the stamp bar selection of the copies
    uint16_t stamp_n = 0;                 // copies 1 .. stamp_n
    PixMap stamp_pix[SPRAY_MAX_COPIES + 1];
    PixMap stamp_masks[SPRAY_MAX_COPIES + 1];
};
extern a_spray_rec g_spray;

// Dots per burst of a spray of this radius.
uint16_t Spray_Dot_Count(int16_t radius);
// Rotated copies (0 .. 12) made of a w x h stamp: each copy and its mask count as two bytes a
// pixel against the custom stamp budget gs.custom_limit; a stamp that would take half of it or
// more gets none, a large one three.
uint16_t Spray_Stamp_Copies(int16_t w, int16_t h);
// Makes g_spray match the fill kind, opacity, radius, spread and stamp in force, rebuilding it
// when not. A fill kind other than colour, gradient or stamp, or a radius below 2, is an internal
// error.
void Spray_Init();
// Frees the material; method := NULL_SPRAY.
void Spray_Stop();
// One burst's material; each is an internal error when another method is prepared.
// The 1-bit map cleared and set with ndots random dots, and the radius.
void Spray_GetBitMap(PixMap *&bits, int16_t &radius);
// ndots random offsets, the radius and the offsets' bounds (right and bottom exclusive).
void Spray_GetPointlist(a_pointlist_rec *&list, int16_t &radius, Rect &bounds);
// The fill stamp or one of its rotated copies, picked at random, and the radius slider's value.
void Spray_GetStamp(PixMap *&pix, PixMap *&mask, int16_t &radius);

} // namespace morvel
