/*
 * Allocates memory in two forms: handles, which point to a small record of data address, size,
 * lock count and flags, and pointers, whose size sits in a header before the data. Public calls
 * turn a handle back into its record with Block, or with Owned_Block where they would free, resize
 * or purge the data, so that a view's borrowed bytes are left alone. A purge drops only the data;
 * Handle_SetSize can later give the same handle memory again.
 */
#include "resources/SysMem.h"

#include "graphics/Fatal.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace morvel {

namespace {

// The record behind a handle. `data` comes first so that the handle, the address of this
// record, is also the address of the master pointer.
struct a_mem_block {
    void *data = nullptr;
    int32_t size = 0;
    int32_t locks = 0;
    bool purgeable = false;
    bool purged = false;
    bool view = false; // data belongs to someone else (a resource file)
};
static_assert(offsetof(a_mem_block, data) == 0);

// Only nil is caught here; h must be a live handle from this allocator, since the cast cannot
// tell.
a_mem_block *Block(Handle h) {
    if (!h) Internal_Error();
    return reinterpret_cast<a_mem_block *>(h);
}

Handle As_Handle(a_mem_block *b) {
    return reinterpret_cast<Handle>(b);
}

// Never returns nil for a successful request, even of 0 bytes, so that only a purged block
// locks to nil.
void *Alloc(int32_t size) {
    return std::malloc(size_t(std::max<int32_t>(size, 1)));
}

Handle New_Block(int32_t size, bool clear) {
    if (size < 0) return nullptr;
    auto *b = new (std::nothrow) a_mem_block;
    if (!b) return nullptr;
    b->data = Alloc(size);
    if (!b->data) {
        delete b;
        return nullptr;
    }
    if (clear) std::memset(b->data, 0, size_t(size));
    b->size = size;
    return As_Handle(b);
}

a_mem_block *Owned_Block(Handle h) {
    a_mem_block *b = Block(h);
    if (b->view) Internal_Error();
    return b;
}

// A pointer's size lives in a header just before the block, padded to keep the block aligned.
struct alignas(std::max_align_t) a_ptr_header {
    int32_t size;
};

a_ptr_header *Header(Ptr p) {
    if (!p) Internal_Error();
    return static_cast<a_ptr_header *>(p) - 1;
}

Ptr New_Ptr_Block(int32_t size, bool clear) {
    if (size < 0 || size_t(size) > SIZE_MAX - sizeof(a_ptr_header)) return nullptr;
    auto *h = static_cast<a_ptr_header *>(std::malloc(sizeof(a_ptr_header) + size_t(size)));
    if (!h) return nullptr;
    h->size = size;
    if (clear) std::memset(h + 1, 0, size_t(size));
    return h + 1;
}

int32_t Clamp32(long long v) {
    return int32_t(std::clamp<long long>(v, 0, INT32_MAX));
}

} // namespace

Handle New_Handle(int32_t size) {
    return New_Block(size, false);
}

Handle New_Handle_Temp(int32_t size) {
    return New_Block(size, false);
}

Handle New_Handle_Clear(int32_t size) {
    return New_Block(size, true);
}

Handle New_Handle_Empty() {
    return New_Block(0, false);
}

void Dispose_Handle(Handle &h) {
    if (!h) return;
    a_mem_block *b = Owned_Block(h);
    // A purged block has nil data, which free accepts.
    std::free(b->data);
    delete b;
    h = nullptr;
}

Ptr Handle_Lock(Handle h) {
    a_mem_block *b = Block(h);
    ++b->locks;
    return b->data;
}

void Handle_Unlock(Handle h) {
    a_mem_block *b = Block(h);
    if (b->locks > 0) --b->locks;
}

int32_t Handle_GetSize(Handle h) {
    return Block(h)->size;
}

void Handle_SetSize(Handle h, int32_t size) {
    a_mem_block *b = Owned_Block(h);
    if (size < 0) Internal_Error();
    // The result goes into a local first, because a failed realloc returns nil while the old block
    // is still live. The data may move even while locked, so an address from an earlier
    // Handle_Lock must be fetched again.
    void *data =
        b->purged ? Alloc(size) : std::realloc(b->data, size_t(std::max<int32_t>(size, 1)));
    if (!data) {
        Out_Of_Memory(size);
        return;
    }
    b->data = data;
    b->size = size;
    b->purged = false;
}

void Handle_SetPurgeFlag(Handle h, bool purgeable) {
    Owned_Block(h)->purgeable = purgeable;
}

void Handle_Purge(Handle h) {
    a_mem_block *b = Owned_Block(h);
    // Locks are not checked here; the caller picks an unlocked block, as Discard_LRU does before
    // its victim is purged.
    if (!b->purgeable) Internal_Error();
    std::free(b->data);
    b->data = nullptr;
    b->size = 0;
    b->purged = true;
}

bool Is_Handle_Locked(Handle h) {
    return Block(h)->locks > 0;
}

bool Is_Handle_Purged(Handle h) {
    return Block(h)->purged;
}

bool Is_Handle_Purgeable(Handle h) {
    return Block(h)->purgeable;
}

Handle New_Handle_View(const void *data, int32_t size) {
    auto *b = new a_mem_block;
    b->data = const_cast<void *>(data);
    b->size = size;
    b->view = true;
    return As_Handle(b);
}

void Dispose_Handle_View(Handle &h) {
    if (!h) return;
    a_mem_block *b = Block(h);
    if (!b->view) Internal_Error();
    // Frees the record alone; the bytes stay with their owner.
    delete b;
    h = nullptr;
}

Ptr New_Ptr(int32_t size) {
    return New_Ptr_Block(size, false);
}

Ptr New_Ptr_Clear(int32_t size) {
    return New_Ptr_Block(size, true);
}

void Dispose_Ptr(Ptr &p) {
    if (!p) return;
    std::free(Header(p));
    p = nullptr;
}

int32_t Ptr_GetSize(Ptr p) {
    return Header(p)->size;
}

Ptr Ptr_SetSize(Ptr p, int32_t size) {
    a_ptr_header *h = Header(p);
    if (size < 0 || size_t(size) > SIZE_MAX - sizeof(a_ptr_header)) Internal_Error();
    // On success the old address may be gone, so callers must replace p with the result; on
    // failure realloc leaves the old block and p still holds.
    auto *n = static_cast<a_ptr_header *>(std::realloc(h, sizeof(a_ptr_header) + size_t(size)));
    if (!n) {
        Out_Of_Memory(size);
        return p;
    }
    n->size = size;
    return n + 1;
}

int32_t Calc_GWorld_Memory(Rect bounds, int16_t depth) {
    // At depth 8, bounds 640 wide and 480 high give (640 + 7) * 8 = 5176, then 5176 / 8 * 480 +
    // 500 = 311060.
    int16_t row = int16_t((Rect_Width(bounds) + depth - 1) * depth);
    return int32_t(row / 8) * Rect_Height(bounds) + 500;
}

int32_t Heap_CalcTotal() {
    return 10000000;
}

// Calc_Max halves this to 1048576, which exceeds its floor of 700000 and so becomes the image
// cache limit.
int32_t Heap_CalcFree() {
    // The estimate follows the host's paging-file setting; this host has none, which gives the
    // fixed figure.
    return 2097152;
}

int32_t Heap_CalcLargest() {
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long page_size = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a figure it cannot supply, and the result is then 0.
    if (pages < 0 || page_size < 0) return 0;
    // The product is taken in long long before clamping: 1048576 pages of 4096 bytes make
    // 4294967296, returned as 2147483647.
    return Clamp32((long long)pages * page_size);
}

int32_t Heap_CalcLargest2() {
    return Heap_CalcLargest();
}

} // namespace morvel
