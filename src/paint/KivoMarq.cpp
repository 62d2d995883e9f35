#include "paint/KivoMarq.h"

#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "paint/KivoAtom.h"
#include "paint/KivoDef.h"

namespace morvel {

namespace {

void Marq_Pen() {
    PenNormal();
    int16_t d = g.dv.edit[1].zoom_factor.den;
    PenSize(d, d);
    PenPat(gs.marq_pattern);
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE);
}

} // namespace

void Marq_To_Stamp() {
    Not_Built("the selection's custom stamp");
}

void Draw_Marq_Rect(const Rect &bounds) {
    Marq_Pen();
    FrameRect(bounds);
}

void Draw_Marq_Oval(const Rect &bounds) {
    Marq_Pen();
    FrameOval(bounds);
}

} // namespace morvel
