// The fill kinds' colours and gradients: the fill colour derived from the bar in force, the
// gradients of the program's GRAD table, and the elements of the palette and gradient bars.
#pragma once

#include "graphics/Types.h"

namespace morvel {

// g.dv.fill_color := the middle band of g.dv.fill_gradient (the upper middle for an even count)
// under GRADIENT_FILL, otherwise the palette bar's colour.
void Calc_Fill_Color();
// The select procedures of the palette, pattern and gradient bars. Gradient_Select loads the
// selected gradient into g.dv.fill_gradient; the pattern image is prepared when first used.
void Palette_Select();
void Pattern_Select();
void Gradient_Select();
// True under GRADIENT_FILL with the circular or spiral kind: shapes then ask for the centre and
// the extent of the gradient.
bool Is_Gradient_Anchored();
// The gradient kind's grid and the direction toggle: the toggle is flipped, and either refreshes
// the swatch.
void Grad_Kind_Select();
void Grad_Reverse();
// The elements of the bars, drawn in r of the current target: palette colour id, or gradient
// id from left to right; pattern id tiled, opaque.
void Palette_DrawElement(int16_t id, const Rect &r);
void Pattern_DrawElement(int16_t id, const Rect &r);
void Gradient_DrawElement(int16_t id, const Rect &r);
// The chosen pattern as the stamp cache's picture, with a mask of its pixels that are not white.
void Pattern_GenStamp();

} // namespace morvel
