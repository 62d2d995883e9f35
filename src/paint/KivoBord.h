// Picture borders: a frame assembled from a corner, a side and an optional sliver piece of a
// border sheet, turned and flipped into the four corners and edges and repeated along them.
#pragma once

#include "graphics/Types.h"

namespace morvel {

// The oriented pieces of one border. Corner 1 is top-left, 2 top-right, 3 bottom-right, 4
// bottom-left; side and sliver 1 run along the top, 2 down the right, 3 along the bottom, 4 up
// the left. Index 0 is unused so the numbers read as they are named. A border without sliver
// has null sliver maps.
struct a_bord_load {
    int16_t id = 0; // the border number held; 0 = empty
    uint16_t class_ = 0;
    PixMap corn_pix[5];
    PixMap side_pix[5];
    PixMap sliv_pix[5];
};
extern a_bord_load g_cached_border;

// Makes the cache hold the border chosen in the border bar.
void Border_Load();
// Builds the oriented pieces of border borderid into bord (a number below 1 leaves it empty).
void Border_ReCalc(int16_t borderid, a_bord_load &bord);
// Empties the cache.
void Border_Unload();

// The size the chosen border really takes when framesize is asked: two corners and as many whole
// sides, then slivers, as fit in each axis (the two corners even when they do not fit). With no
// border, framesize itself.
void Border_CalcSize(Point framesize, Point &used);
// The same with the piece counts per axis (left unchanged when there is no border).
void Border_CalcSize2(Point framesize, Point &ncorn, Point &nside, Point &nsliv, Point &used);
// How many of an edge's nsliv slivers go into gap ix (0 .. nside) between its sides.
int16_t Calc_NSliv(int16_t ix, int16_t nside, int16_t nsliv);

// Draws the chosen border into the current port from the frame's top-left; white pixels of the
// pieces leave the painting as it was. With no border, a 5-pixel black frame.
void Border_Draw(const Rect &frame);
// The border bar's painter and select procedure.
void Border_DrawElement(int16_t id, const Rect &destrect);
void Border_Select();
// The bar's sample of a border: its corner then sides along the top, cut at destrect.
void Border_DrawSample(int16_t borderid, const Rect &destrect);

} // namespace morvel
