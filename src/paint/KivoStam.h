// Stamps: the current fill stamp, the chosen stamp, pattern, brush or text passed through the
// warp controls, with its 1-bit mask, kept in the stamp cache until what it was made from
// changes.
#pragma once

#include "graphics/Types.h"
#include "paint/KivoText.h"

#include <cstdint>

namespace morvel {

// The stamp cache's set number of a brush picture and of text.
constexpr uint8_t BRUSH_STAMP_SET = 8;

// What the current stamp was made from, and the stamp itself.
struct a_stamp_cache {
    uint8_t stamp_set = 0; // an a_stamp_set, 8 for a brush, 9 for text
    uint8_t stamp_color = 0;
    int16_t stamp_id = 0;
    uint32_t stamp_seq = 0; // the custom stamp's or the text's change counter
    a_font_style_set stamp_style = 0;
    a_justification stamp_just = JUST_LEFT;
    int16_t stamp_sizex = 0;
    int16_t stamp_spacing = 0;
    bool warp_flipx = false;
    bool warp_flipy = false;
    int16_t size_slider = 0;
    int16_t rotate_slider = 0;
    int16_t stretch_slider = 0;
    int16_t darkness_slider = 0;
    int16_t colorshift_slider = 0;
    int16_t skewx_slider = 0;
    int16_t bendx_slider = 0;
    int16_t bendy_slider = 0;
    PixMap stamp;  // 8-bit
    PixMap stampM; // 1-bit mask
};
extern a_stamp_cache gsc;

// Create and release the cache's maps (8 x 8 to begin with).
void Stamp_Init();
void Stamp_Stop();
// The current fill stamp and its mask, regenerated first when what they are made from changed.
void Get_Fill_Stamp(PixMap *&stamp, PixMap *&mask);
// dest := the stamp's size centred on center.
void Calc_Stamp(const PixMap &stamp, Point center, Rect &dest);

} // namespace morvel
