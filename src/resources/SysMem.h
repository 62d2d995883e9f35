// Handles and pointers: the program's memory blocks on top of the C++ allocator.
//
// A handle is the address of a master pointer: *h is the block's data while it is not purged.
// Locks are counted; a purgeable block may be released (purged) and the handle stays valid with
// size 0. A pointer is a fixed block that remembers its size.
#pragma once

#include "graphics/Types.h"

#include <cstdint>

namespace morvel {

// A movable block of size bytes (contents undefined), or nil when memory cannot be had.
Handle New_Handle(int32_t size);
// The same; the host has no separate temporary memory.
Handle New_Handle_Temp(int32_t size);
// A movable block of size bytes filled with zeros, or nil.
Handle New_Handle_Clear(int32_t size);
// A movable block of size 0.
Handle New_Handle_Empty();
// Releases every lock and frees the block; h := nil. Nil is ignored; a handle that this
// allocator does not own (a resource's) is an internal error.
void Dispose_Handle(Handle &h);

// Counted lock; returns the block's address, nil for a purged block.
Ptr Handle_Lock(Handle h);
// Takes one lock away (none left: no effect).
void Handle_Unlock(Handle h);
int32_t Handle_GetSize(Handle h);
// Resizes, keeping the contents up to the smaller size and the purgeable mark. A purged block
// gets memory again. Failure calls the out-of-memory hook with size and leaves the block as it was.
void Handle_SetSize(Handle h, int32_t size);
// Marks the block purgeable (true) or not.
void Handle_SetPurgeFlag(Handle h, bool purgeable);
// Releases the memory of a purgeable block (size 0, data nil); a non-purgeable one is an
// internal error.
void Handle_Purge(Handle h);
bool Is_Handle_Locked(Handle h);
bool Is_Handle_Purged(Handle h);
bool Is_Handle_Purgeable(Handle h);
// Handles never move on this host.
inline void Handle_MoveHi(Handle) {}

// A handle onto size bytes owned elsewhere (a resource's data inside its open file): it locks
// and sizes like any handle but is never resized, purged or disposed through the calls above.
Handle New_Handle_View(const void *data, int32_t size);
void Dispose_Handle_View(Handle &h);

// A fixed block of size bytes, contents undefined / zeroed; nil when memory cannot be had.
Ptr New_Ptr(int32_t size);
Ptr New_Ptr_Clear(int32_t size);
// Frees the block (nil is ignored); p := nil.
void Dispose_Ptr(Ptr &p);
int32_t Ptr_GetSize(Ptr p);
// Resizes, keeping the contents up to the smaller size; returns the (possibly moved) block.
// Failure calls the out-of-memory hook with size and returns p unchanged.
Ptr Ptr_SetSize(Ptr p, int32_t size);

// Estimate of the bytes a graphics world of bounds and depth needs, reported when one cannot be
// made: ((width + depth - 1) * depth) div 8 * height + 500, the first product in 16 bits.
int32_t Calc_GWorld_Memory(Rect bounds, int16_t depth);
// The heap's nominal size: 10000000.
int32_t Heap_CalcTotal();
// The free-memory estimate the image cache budget is taken from.
int32_t Heap_CalcFree();
// The host's available memory, at most INT32_MAX.
int32_t Heap_CalcLargest();
int32_t Heap_CalcLargest2();
// The allocator needs no set-up.
inline void Heap_Init() {}
// Always 0: failures are reported by results and hooks.
inline int16_t MemError() {
    return 0;
}

} // namespace morvel
