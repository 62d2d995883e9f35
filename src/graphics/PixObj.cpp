/*
 * Keeps up to three reference-counted versions of a pixel map in a fixed table. Holders share a
 * slot through PixObj_Share and call PixObj_Modify before writing, which gives them a slot of
 * their own when others still hold the old one. Both paths draw a new number from g_next_seq.
 */
#include "graphics/PixObj.h"

#include "graphics/Fatal.h"
#include "graphics/SysPix.h"

namespace morvel {

uint32_t g_next_seq = 0;

void Null_PixObj(a_pixobj_table &table) {
    for (a_pixobj_rec &slot : table) {
        slot = a_pixobj_rec{};
        Null_PixMap(slot.pix);
    }
}

void New_PixObj(a_pixobj_table &table, a_pixobj_rec *&obj, Rect nbounds, int16_t depth,
                Handle ctab) {
    Null_PixObj(table);
    table[0].seq = ++g_next_seq;
    table[0].nref = 1;
    table[0].pix = New_PixMap(nbounds, depth, ctab);
    obj = &table[0];
}

void PixObj_AddRef(a_pixobj_rec *obj) {
    ++obj->nref;
}

void PixObj_Share(a_pixobj_rec *&holder, a_pixobj_rec *obj) {
    if (obj) PixObj_AddRef(obj); // first, as holder may already be obj
    if (holder && --holder->nref == 0) Dispose_PixMap(holder->pix);
    holder = obj;
}

void PixObj_Modify(a_pixobj_rec *&obj, a_pixobj_table &table) {
    if (obj->nref == 0) Internal_Error();
    if (obj->nref == 1) {
        // A sole holder writes in place, but the content is about to change, so the old number
        // must not identify it any longer.
        obj->seq = ++g_next_seq;
        return;
    }
    for (a_pixobj_rec &slot : table) {
        if (slot.nref != 0) continue;
        slot.seq = ++g_next_seq;
        slot.nref = 1;
        Null_PixMap(slot.pix);
        PixMap_Copy(obj->pix, slot.pix);
        --obj->nref;
        obj = &slot;
        return;
    }
    // Every slot is still referenced, so there is no room for a private copy.
    Internal_Error();
}

void Dispose_PixObj(a_pixobj_table &table) {
    for (a_pixobj_rec &slot : table) {
        if (slot.nref == 0) continue;
        Dispose_PixMap(slot.pix);
        slot.nref = 0;
    }
}

} // namespace morvel
