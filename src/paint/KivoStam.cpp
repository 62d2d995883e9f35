#include "paint/KivoStam.h"

#include "graphics/SysPix.h"
#include "paint/KivoAtom.h"
#include "paint/KivoBrus.h"
#include "paint/KivoDef.h"

namespace morvel {

a_stamp_cache gsc;

namespace {

constexpr Rect FIRST_BOUNDS{0, 0, 8, 8};

// Whether the cache holds the chosen pattern.
bool Holds_Pattern() {
    return gsc.stamp_set == PATTERN_STAMPSET && gsc.stamp_id == g.sv.bar_selection[PATTERN_BAR];
}

} // namespace

void Stamp_Init() {
    gsc = a_stamp_cache{};
    gsc.stamp = New_PixMap(FIRST_BOUNDS, 8, nullptr);
    gsc.stampM = New_PixMap(FIRST_BOUNDS, 1, nullptr);
}

void Stamp_Stop() {
    Dispose_PixMap(gsc.stamp);
    Dispose_PixMap(gsc.stampM);
}

void Get_Fill_Stamp(PixMap *&stamp, PixMap *&mask) {
    switch (g.dv.tool_net) {
    case BRUSH_TOOL:
        if (gsc.stamp_set != BRUSH_STAMP_SET || gsc.stamp_color != g.dv.fill_color ||
            gsc.stamp_id != Calc_Brush_ID())
            Brush_GenStamp();
        stamp = &gsc.stamp;
        mask = &gsc.stampM;
        return;
    case ALPHABET_TOOL:
    case TEXT_TOOL:
        Not_Built("the text and letter pictures");
    default:
        break;
    }
    if (g.dv.fill_kind == STAMP_FILL) Not_Built("the warped stamp");
    if (g.dv.fill_kind == PATTERN_FILL && !Holds_Pattern()) Not_Built("the pattern picture");
    stamp = &gsc.stamp;
    mask = &gsc.stampM;
}

void Calc_Stamp(const PixMap &stamp, Point center, Rect &dest) {
    SetRectCenter(dest, center.h, center.v, Rect_Width(stamp.bounds), Rect_Height(stamp.bounds));
}

} // namespace morvel
