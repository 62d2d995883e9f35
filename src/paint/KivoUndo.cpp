#include "paint/KivoUndo.h"

#include "graphics/Fatal.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysPix.h"
#include "paint/KivoDef.h"

namespace morvel {

namespace {

// The undo copy, with the colours a 1-bit transfer needs; an internal error without one.
a_gworld_rec *Undo_World() {
    a_gworld_rec *undo = g_undo.sp.doc_world;
    if (!undo) Internal_Error();
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE);
    return undo;
}

// r cut to the bounds of both maps; false when nothing is left.
bool Cut_To(const Rect &r, const Rect &a, const Rect &b, Rect &out) {
    return SectRect(r, a, out) && SectRect(out, b, out) && !EmptyRect(out);
}

} // namespace

void Undo_PaintRect(const Rect &r) {
    a_gworld_rec *undo = Undo_World();
    Rect cut;
    if (!SectRect(r, undo->pix.bounds, cut) || EmptyRect(cut)) return;
    Port_To_Port(undo, nullptr, cut, cut, 0, nullptr);
}

void Undo_PaintMask(const PixMap &mask, const Rect &subset) {
    a_gworld_rec *undo = Undo_World();
    Rect cut;
    if (!Cut_To(subset, undo->pix.bounds, mask.bounds, cut)) return;
    Port_To_PortM(undo, mask, nullptr, cut, cut, cut, nullptr);
}

void Undo_PaintNotMask(const PixMap &mask, const Rect &subset) {
    a_gworld_rec *undo = Undo_World();
    Rect cut;
    if (!Cut_To(subset, undo->pix.bounds, mask.bounds, cut)) return;
    PixMap inverse = New_PixMap(cut, 1, nullptr);
    if (!inverse.baseAddr) return;
    Pix_To_Pix(mask, inverse, cut, cut, 4, nullptr);
    Port_To_PortM(undo, inverse, nullptr, cut, cut, cut, nullptr);
    Dispose_PixMap(inverse);
}

} // namespace morvel
