// Start-up and shut-down of the painting records, and the set-up of an open document's state.
#pragma once

namespace morvel {

struct a_gworld_rec;

// Once at start-up, after the resources and content packs are available: the static and
// transient records, then an empty document record.
void Static_Init();
// At shut-down: releases what Static_Init made and closes the windows.
void Static_Stop();
// Builds the rest of the document once g.sp.doc_world and g_doc.doc_bounds exist: the stencil,
// the custom stamp, the undo and start pictures and the starting settings.
void Init_SP();
// Frees what Init_SP made beside g.sp.doc_world.
void Stop_SP();
// g.dv.bar_in_ring := the default bar of each ring.
void Set_Default_Bars();

// An 8-bit world of g_doc.doc_bounds; no memory for it runs the out-of-memory hook.
a_gworld_rec *New_Doc_World();
// Opens or closes the document in g_doc (SV_DOC_OPEN); the edit views in use follow at the
// next SV_Finish.
void Set_Doc_Open(bool open);

void Init_GS();
void Stop_GS();
void Init_T();
void Stop_T();
void Init_SV();
void Init_DV();

} // namespace morvel
