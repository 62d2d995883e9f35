// Shared pixel maps with copy on write. A change number (seq) identifies one content: two holders
// that see the same seq see the same pixels.
#pragma once

#include "graphics/Types.h"

namespace morvel {

struct a_pixobj_rec {
    PixMap pix;
    uint32_t seq = 0;
    uint16_t nref = 0; // 0: the slot is free
};
using a_pixobj_table = a_pixobj_rec[3];

extern uint32_t g_next_seq;

// Frees nothing: every slot becomes free and its map null.
void Null_PixObj(a_pixobj_table &table);
// Clears the table, then slot 0 becomes a new map with one reference.
void New_PixObj(a_pixobj_table &table, a_pixobj_rec *&obj, Rect nbounds, int16_t depth,
                Handle ctab);
void PixObj_AddRef(a_pixobj_rec *obj);
// holder lets go of the version it held, which is freed when nobody else holds it, and shares
// obj instead. A nil holder holds nothing.
void PixObj_Share(a_pixobj_rec *&holder, a_pixobj_rec *obj);
// Prepares obj for writing: a shared map is copied into a free slot first.
void PixObj_Modify(a_pixobj_rec *&obj, a_pixobj_table &table);
// Disposes the map of every slot in use and frees the slot.
void Dispose_PixObj(a_pixobj_table &table);

} // namespace morvel
