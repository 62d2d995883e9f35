#include "graphics/Draw.h"

#include "graphics/Fatal.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysRgn.h"
#include "resources/SysMem.h"

namespace morvel {

namespace {

// Separate from the graphics-world stack: an area may be pushed while a world is pushed.
struct a_off_entry {
    a_gstate prevstate;
    a_off_area area; // the same handles as the pusher's area
};
constexpr int16_t OFF_STACK_MAX = 2;
a_off_entry g_off_stack[OFF_STACK_MAX];
int16_t g_off_count = 0;

a_off_area &Top_Area() {
    if (g_off_count == 0) Internal_Error();
    return g_off_stack[g_off_count - 1].area;
}

// Copies without colouring the pixels: black on white is the identity for 8-bit sources.
void Plain_Colors() {
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE);
}

} // namespace

void Off_Init() {
    g_off_count = 0;
}

void Off_Open(Rect gbounds, a_off_area &area) {
    area.gworld = nullptr;
    if (New_Compat_GWorld(gbounds, 8, area.gworld) != 0) {
        area.gworld = nullptr;
        Out_Of_Memory(Calc_GWorld_Memory(gbounds, 8));
    }
    area.dirty = NewRgn();
}

void Off_Close(a_off_area &area) {
    Dispose_GWorld(area.gworld);
    DisposeRgn(area.dirty);
    area.dirty = nullptr;
}

void Off_Push(const a_off_area &area) {
    if (g_off_count >= OFF_STACK_MAX || !area.gworld) Internal_Error();
    a_off_entry &e = g_off_stack[g_off_count++];
    Get_GState(e.prevstate);
    e.area = area;
    Set_GWorld(area.gworld);
}

void Off_Pop() {
    if (g_off_count == 0) Internal_Error();
    Set_GState(g_off_stack[--g_off_count].prevstate);
}

void Off_InvalRect(const Rect &dirty) {
    Off_InvalRect2(dirty, Top_Area());
}

void Off_InvalRgn(RgnHandle dirty) {
    a_off_area &top = Top_Area();
    UnionRgn(top.dirty, dirty, top.dirty);
}

void Off_InvalRect2(const Rect &dirty, a_off_area &area) {
    RgnHandle r = NewRgn();
    if (!r) return;
    RectRgn(r, dirty);
    UnionRgn(area.dirty, r, area.dirty);
    DisposeRgn(r);
}

void Off_UpdateDirty(const a_off_area &off) {
    if (EmptyRgn(off.dirty)) return;
    // Only the dirty bounds are handed over, so the host presents no more than changed.
    Rect all, box;
    GetPortBounds(all);
    Rgn_GetBounds(off.dirty, box);
    if (SectRect(all, box, box) && !EmptyRect(box)) {
        Plain_Colors();
        Port_To_Port(off.gworld, nullptr, box, box, 0, off.dirty);
    }
    SetEmptyRgn(off.dirty);
}

void Off_UpdateRect(const a_off_area &off, const Rect &src, const Rect &dst) {
    Plain_Colors();
    Port_To_Port(off.gworld, nullptr, src, dst, 0, nullptr);
}

void Off_UpdateRgn(const a_off_area &off, RgnHandle rgn) {
    Rect bbox;
    Rgn_GetBounds(rgn, bbox);
    Port_To_Port(off.gworld, nullptr, bbox, bbox, 0, rgn);
}

void Off_Load(const a_off_area &off, const Rect &bbox) {
    if (!theGWorld) Internal_Error();
    Port_To_Port(theGWorld, off.gworld, bbox, bbox, 0, nullptr);
}

} // namespace morvel
