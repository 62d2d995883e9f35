/*
 * Checks the memory blocks the engine works with: handles, which reach their block through a
 * second pointer, and plain pointers that know their size. The handle tests follow a block through
 * resizing, nested locks, purging and disposal; a further test covers views, which lend memory the
 * allocator does not own. Misuse must raise an internal error and leave the block usable. The last
 * test fixes the results of the memory estimates.
 */
#include "resources/SysMem.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace morvel;

TEST(SysMem, HandlesKeepContentsAcrossResizes) {
    Handle h = New_Handle_Clear(64);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Handle_GetSize(h), 64);
    auto *p = static_cast<uint8_t *>(*h);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], 0);
    std::memcpy(*h, "abcdefgh", 8);
    Handle_SetSize(h, 100000);
    EXPECT_EQ(Handle_GetSize(h), 100000);
    // Reads through *h again instead of using p, because a resize may move the block and leave p
    // pointing at old memory.
    EXPECT_EQ(std::memcmp(*h, "abcdefgh", 8), 0);
    Handle_SetSize(h, 3);
    EXPECT_EQ(Handle_GetSize(h), 3);
    EXPECT_EQ(std::memcmp(*h, "abc", 3), 0);
    Dispose_Handle(h);
    // Disposal also clears the caller's variable, which is why a second call finds nil.
    EXPECT_EQ(h, nullptr);
    Dispose_Handle(h); // nil is ignored

    Handle e = New_Handle_Empty();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Handle_GetSize(e), 0);
    EXPECT_NE(Handle_Lock(e), nullptr); // only a purged block locks to nil
    Dispose_Handle(e);
    EXPECT_EQ(New_Handle(-1), nullptr);
}

TEST(SysMem, LocksNestAndPurgingEmptiesTheBlock) {
    Handle h = New_Handle(10);
    EXPECT_FALSE(Is_Handle_Locked(h));
    void *a = Handle_Lock(h);
    // A second lock returns the same address and adds a level: it takes two unlocks before the
    // handle counts as unlocked.
    EXPECT_EQ(Handle_Lock(h), a);
    Handle_Unlock(h);
    EXPECT_TRUE(Is_Handle_Locked(h));
    Handle_Unlock(h);
    EXPECT_FALSE(Is_Handle_Locked(h));
    Handle_Unlock(h);
    EXPECT_FALSE(Is_Handle_Locked(h));

    // A block must first be marked purgeable. The refused purge leaves its memory in place.
    EXPECT_INTERNAL_ERROR(Handle_Purge(h));
    EXPECT_FALSE(Is_Handle_Purged(h));
    Handle_SetPurgeFlag(h, true);
    EXPECT_TRUE(Is_Handle_Purgeable(h));
    Handle_Purge(h);
    EXPECT_TRUE(Is_Handle_Purged(h));
    EXPECT_EQ(Handle_GetSize(h), 0);
    EXPECT_EQ(Handle_Lock(h), nullptr);
    Handle_Unlock(h);

    // Resizing brings the memory back and keeps the block purgeable.
    Handle_SetSize(h, 20);
    EXPECT_FALSE(Is_Handle_Purged(h));
    EXPECT_TRUE(Is_Handle_Purgeable(h));
    EXPECT_EQ(Handle_GetSize(h), 20);
    EXPECT_NE(Handle_Lock(h), nullptr);
    Handle_SetPurgeFlag(h, false);
    EXPECT_INTERNAL_ERROR(Handle_Purge(h));
    Dispose_Handle(h); // locked: disposing releases the locks too
    EXPECT_EQ(h, nullptr);
}

TEST(SysMem, PointersRememberTheirSize) {
    Ptr p = New_Ptr_Clear(12);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Ptr_GetSize(p), 12);
    for (int i = 0; i < 12; ++i) ASSERT_EQ(static_cast<uint8_t *>(p)[i], 0);
    std::memcpy(p, "hello", 5);
    // The returned pointer has to be used from here on, since growing may move the block.
    p = Ptr_SetSize(p, 5000);
    EXPECT_EQ(Ptr_GetSize(p), 5000);
    EXPECT_EQ(std::memcmp(p, "hello", 5), 0);
    Dispose_Ptr(p);
    EXPECT_EQ(p, nullptr);
    Ptr z = New_Ptr(0);
    // A block of size 0 is a real block with an address; null is the answer for a negative size.
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(Ptr_GetSize(z), 0);
    Dispose_Ptr(z);
    EXPECT_EQ(New_Ptr(-5), nullptr);
}

TEST(SysMem, ViewsLendOutsideMemory) {
    static const char data[] = "lent bytes";
    Handle v = New_Handle_View(data, 10);
    EXPECT_EQ(Handle_Lock(v), data);
    // The view covers the 10 characters and leaves out the array's terminator.
    EXPECT_EQ(Handle_GetSize(v), 10);
    EXPECT_INTERNAL_ERROR(Handle_Purge(v));
    Handle owned = New_Handle(1);
    // A handle that owns its memory is refused here and stays valid, so the normal disposal below
    // still works.
    EXPECT_INTERNAL_ERROR(Dispose_Handle_View(owned));
    Dispose_Handle(owned);
    Dispose_Handle_View(v);
    EXPECT_EQ(v, nullptr);
}

TEST(SysMem, GWorldEstimatesAndHeapFigures) {
    struct {
        Rect bounds;
        int16_t depth;
        // The figures follow (width + depth - 1) * depth div 8, times the height, plus 500. For
        // 100 by 50 at depth 8 that is 107 * 50 + 500 = 5850. At depth 1 it is 100 div 8 = 12, and
        // 12 * 50 + 500 = 1100.
        int32_t bytes;
    } cases[] = {
        {{0, 0, 100, 50}, 8, 5850},
        {{0, 0, 100, 50}, 1, 1100},
        {{10, 10, 11, 11}, 8, 508},
        {{0, 0, 0, 0}, 8, 500},
        // (5000 + 7) * 8 = 40056 wraps in 16 bits to -25480; div 8 = -3185; x 2 + 500.
        {{0, 0, 5000, 2}, 8, -5870},
    };
    for (auto c : cases)
        EXPECT_EQ(Calc_GWorld_Memory(c.bounds, c.depth), c.bytes) << c.bounds.right;
    EXPECT_EQ(Heap_CalcTotal(), 10000000);
    EXPECT_EQ(Heap_CalcFree(), 2097152);
    EXPECT_GT(Heap_CalcLargest(), 0);
}
