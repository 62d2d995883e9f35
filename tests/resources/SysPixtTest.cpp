// Loading stored images from resources, and the image cache.
#include "resources/SysPixt.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "resources/ResTestUtil.h"
#include "resources/Resources.h"
#include "resources/SysMem.h"
#include "support/Fixtures.h"

#include <vector>

using namespace morvel;
using namespace morvel::test;

namespace {

void Put16(Bytes &b, int v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

// PackBits as literal runs only; the decoder's runs are covered with the codec.
Bytes PackBits_Literals(const Bytes &data) {
    // The size comes first, as the codec expects, then literals of up to 128 bytes, each headed by
    // its length - 1. An image of 3080 bytes gives 24 full literals and one of 8 bytes headed by
    // 7. A header above 127 would be read as a run.
    Bytes out{uint8_t(data.size()), uint8_t(data.size() >> 8), uint8_t(data.size() >> 16),
              uint8_t(data.size() >> 24)};
    for (size_t i = 0; i < data.size(); i += 128) {
        size_t n = std::min<size_t>(128, data.size() - i);
        out.push_back(uint8_t(n - 1));
        out.insert(out.end(), data.begin() + i, data.begin() + i + n);
    }
    return out;
}

Bytes LZW_Of(const Bytes &data) {
    Handle h = nullptr;
    EXPECT_EQ(Compress_LZW(data.data(), uint32_t(data.size()), h), CODEC_OK);
    auto *p = static_cast<uint8_t *>(Handle_Lock(h));
    Bytes b(p, p + Handle_GetSize(h));
    Dispose_Handle(h);
    return b;
}

struct a_cycle_list {
    int16_t id;
    std::vector<a_pixt_cycle> ranges;
};

// A PIXT resource of an image w x h whose stored rows (bottom row first) are pixels.
struct PixtSpec {
    // 55 pixels leave one padding byte in a row of 56, so a loader that mixes up width and
    // rowBytes gives wrong pixels.
    int16_t w = 55, h = 55;
    uint8_t flags = 1 << PIXT_CONFORMED;
    Bytes mapping;
    a_cycle_list cycles{0, {}};
    Bytes pixels; // rowBytes x h; filled by Fill when empty

    int16_t RowBytes() const { return int16_t((w + 3) & ~3); }

    // Pixel (x, y) is (7x + 3y) mod 256; the padding is 0xEE.
    void Fill() {
        pixels.assign(size_t(RowBytes()) * h, 0xEE);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                pixels[size_t(h - 1 - y) * RowBytes() + x] = uint8_t(7 * x + 3 * y);
    }

    // The header takes 16 bytes: rowBytes at 0, then left, top, right and bottom at 2 to 8, flags
    // at 10, pixel size at 11 and the mapping count at 14. The patched cases of
    // DamagedResourcesFailTheLoad rely on these offsets.
    Bytes Resource() {
        if (pixels.empty()) Fill();
        Bytes b;
        Put16(b, RowBytes());
        for (int v : {0, 0, int(w), int(h)}) Put16(b, v);
        b.push_back(flags);
        b.push_back(8);
        Put16(b, 0);
        Put16(b, int(mapping.size()));
        b.insert(b.end(), mapping.begin(), mapping.end());
        // The stored count leaves out this pad byte, which keeps the next part at an even offset:
        // 3 mapping bytes take 4, and what follows starts at 20.
        if (mapping.size() % 2) b.push_back(0);
        if (flags >> PIXT_CYCLE & 1) {
            Put16(b, int(cycles.ranges.size()));
            Put16(b, cycles.id);
            for (const a_pixt_cycle &c : cycles.ranges) {
                b.insert(b.end(), {c.palette_start, c.palette_stop, c.reverse, c.pad});
                Put16(b, c.rate);
            }
        }
        // With both compression flags set PackBits wins, and EveryFlagCombinationLoadsItsPixels
        // holds the loader to the same choice.
        Bytes data = flags >> PIXT_PACKBITS & 1 ? PackBits_Literals(pixels)
                     : flags >> PIXT_LZW & 1    ? LZW_Of(pixels)
                                                : pixels;
        b.insert(b.end(), data.begin(), data.end());
        return b;
    }
};

int Ranges_Of(int16_t id) {
    int n = 0;
    // Slot 0 is left out of the count. For id 0 the result is the number of free slots.
    for (int k = 1; k < CYC_SLOTS; k++) n += g_video.cyc_list[k].id == id;
    return n;
}

class PixtTest : public ::testing::Test {
protected:
    uint32_t saved_limit = pixt_cache_limit;

    // Installs the resources as the current file.
    void Use(std::initializer_list<a_test_res> resources) {
        file = Container(resources);
        // A failed ASSERT_TRUE returns from Use, not from the test that called it. The bytes stay
        // in a member so that they outlive this call.
        ASSERT_TRUE(Res_Init(file));
    }

    a_pixt &Load(int16_t id) {
        // Records are allocated one by one because the cache links them by address, so growing the
        // vector must not move them.
        images.emplace_back(new a_pixt);
        a_pixt &image = *images.back();
        EXPECT_TRUE(Pixt_Load(id, image)) << "PIXT " << id;
        return image;
    }

    // Pixels of the image, top row first, as the drawing code addresses them.
    static Bytes Pixels(a_pixt &image) {
        // baseAddr is null until the image is locked, so the rows are read between lock and
        // unlock. The width is copied rather than rowBytes, which leaves the padding out.
        EXPECT_TRUE(Pixt_Lock(image));
        const PixMap &pix = image.pixmap;
        Bytes out;
        for (int16_t y = pix.bounds.top; y < pix.bounds.bottom; y++) {
            const uint8_t *row = PixMap_Row(pix, y);
            out.insert(out.end(), row, row + Rect_Width(pix.bounds));
        }
        Pixt_Unlock(image);
        return out;
    }

    static Bytes Expected(int16_t w, int16_t h) {
        Bytes out;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) out.push_back(uint8_t(7 * x + 3 * y));
        return out;
    }

    void TearDown() override {
        // Unloading comes first, since it has to take cached images out of the ring. The checks
        // below then expect an empty ring with no bytes counted.
        for (auto &image : images) Pixt_Unload(*image);
        EXPECT_EQ(g_discard.first, nullptr);
        EXPECT_EQ(g_discard.used, 0u);
        // The reset also puts nextref back, which UseStampWrapsToOne moves to its top.
        g_discard = a_discard();
        pixt_cache_limit = saved_limit;
        Cycle_Del(-1);
        Res_Init({});
    }

private:
    Bytes file;
    std::vector<std::unique_ptr<a_pixt>> images;
};

} // namespace

TEST_F(PixtTest, EveryFlagCombinationLoadsItsPixels) {
    const Bytes mapping{10, 20, 30}; // 4 bytes: the pixel data starts at offset 20 without cycles
    const a_cycle_list cycles{7, {{40, 47, 0, 0, 120}, {50, 52, 1, 0, 60}}};
    for (int flags = 0; flags < 32; flags++) {
        PixtSpec source;
        source.flags = uint8_t(flags);
        source.mapping = mapping;
        source.cycles = cycles;
        Use({{"PIXT", 300, source.Resource()}});
        SCOPED_TRACE(testing::Message() << "flags " << flags);

        a_pixt &image = Load(300);
        ASSERT_NE(image.bits, nullptr);
        // Padding counts towards the size: 56 x 55 = 3080 bytes, whatever the compression.
        EXPECT_EQ(Handle_GetSize(image.bits), 56 * 55);
        EXPECT_EQ(image.pixmap.rowBytes, 56);
        EXPECT_EQ(image.pixmap.bounds, (Rect{0, 0, 55, 55}));
        EXPECT_EQ(image.pixmap.pixelSize, 8);
        EXPECT_EQ(image.mode, flags >> PIXT_TRANSPARENT & 1 ? 17 : 0);
        // A ref of 0 means the image is outside the cache.
        EXPECT_EQ(image.ref, 0u);
        EXPECT_EQ(image.pixmap.baseAddr, nullptr);
        EXPECT_EQ(Pixels(image), Expected(55, 55));

        Handle table = image.pixmap.pmTable;
        // A conformed image shares the main colour table. Another one gets its own table built
        // from the mapping, where ctSize is the number of entries less one: 2 for 3 colours.
        if (flags >> PIXT_CONFORMED & 1) {
            EXPECT_EQ(table, Get_Main_CTable());
        } else {
            ASSERT_NE(table, nullptr);
            auto *ct = static_cast<const ColorTable *>(*table);
            EXPECT_EQ(ct->ctFlags, 0x4000);
            EXPECT_EQ(ct->ctSize, 2);
            for (int i = 0; i < 3; i++) EXPECT_EQ(ct->ctTable[i].value, mapping[i]);
        }

        bool cycling = flags >> PIXT_CYCLE & 1;
        EXPECT_EQ(Ranges_Of(7), cycling ? 2 : 0);
        Pixt_Unload(image);
        EXPECT_EQ(image.bits, nullptr);
        // The slots are emptied before the next flags value, whose count could otherwise include
        // ranges of this one.
        Cycle_Del(-1);
    }
}

TEST_F(PixtTest, CycleListRegistersRangesAtFullSpeed) {
    PixtSpec source;
    source.flags = 1 << PIXT_CONFORMED | 1 << PIXT_CYCLE;
    source.cycles = {9, {{40, 47, 0, 0, 120}, {60, 61, 0, 0, 0}}};
    PixtSpec idle = source;
    idle.cycles = {8, {{60, 61, 0, 0, 0}}};
    PixtSpec unowned = source; // id 0 marks a free cycling slot
    unowned.cycles = {0, {{40, 47, 0, 0, 120}}};
    Use({{"PIXT", 1, source.Resource()},
         {"PIXT", 2, idle.Resource()},
         {"PIXT", 3, unowned.Resource()}});

    Load(1);
    ASSERT_EQ(Ranges_Of(9), 1) << "a range of rate 0 is not registered";
    for (int k = 1; k < CYC_SLOTS; k++) {
        if (g_video.cyc_list[k].id == 9) {
            EXPECT_EQ(g_video.cyc_list[k].interval, FACTOR / 120);
        }
    }
    // Only idle ranges: nothing to time, and no internal error.
    Load(2);
    EXPECT_EQ(Ranges_Of(8), 0);
    Load(3);
    // Ranges_Of looks at CYC_SLOTS - 1 slots. One belongs to image 1, which leaves CYC_SLOTS - 2
    // with id 0.
    EXPECT_EQ(Ranges_Of(0), CYC_SLOTS - 2) << "only image 1's range holds a slot";
}

TEST_F(PixtTest, ExpandedSizeZeroGivesAnEmptyImage) {
    for (uint8_t compression : {0, 1 << PIXT_PACKBITS, 1 << PIXT_LZW}) {
        PixtSpec source;
        source.w = 0;
        source.h = 0;
        source.flags = uint8_t(1 << PIXT_CONFORMED | compression);
        source.pixels = {};
        Use({{"PIXT", 5, source.Resource()}});
        a_pixt &image = Load(5);
        // An empty image still owns a handle, of size 0, which tells it from a failed load, where
        // bits stays null.
        ASSERT_NE(image.bits, nullptr);
        EXPECT_EQ(Handle_GetSize(image.bits), 0);
        EXPECT_TRUE(Pixels(image).empty());
    }
}

TEST_F(PixtTest, DamagedResourcesFailTheLoad) {
    auto resource = [](uint8_t flags, Bytes mapping = {}, int16_t w = 55, Bytes pixels = {}) {
        PixtSpec source;
        source.flags = flags;
        source.mapping = mapping;
        source.w = w;
        source.pixels = pixels;
        // The ranges carry id 3, so that Ranges_Of(3) shows whether a failed load left one
        // registered.
        source.cycles = {3, {{40, 47, 0, 0, 120}}};
        return source.Resource();
    };
    auto patched = [&](size_t at, std::initializer_list<uint8_t> bytes, Bytes b) {
        std::copy(bytes.begin(), bytes.end(), b.begin() + at);
        return b;
    };
    auto first = [&](uint8_t flags, size_t n) {
        Bytes b = resource(flags);
        b.resize(n);
        return b;
    };
    auto short_by_one = [&](uint8_t flags) {
        Bytes b = resource(flags);
        b.pop_back();
        return b;
    };
    const uint8_t lzw = 8 | 16, packbits = 8 | 4, cycle = 8 | 1;
    const Bytes plain = resource(8);
    // Width 50 normally gets rowBytes 52; the patched 50 still holds a row but is no multiple of
    // 4. The bytes 56, 0x80 are negative as a 16-bit number. A right edge of 57 exceeds the 56
    // bytes of a row. A cut at 22 falls inside the first cycle record, which runs from 20 to 26.
    // 54 rows give 3024 bytes where 3080 are due.
    struct {
        const char *name;
        Bytes res;
    } cases[] = {
        {"shorter than the header", first(8, 15)},
        {"rowBytes not a multiple of 4", patched(0, {50, 0}, resource(8, {}, 50))},
        {"rowBytes negative", patched(0, {56, 0x80}, plain)},
        {"rows narrower than the image", patched(6, {57, 0}, plain)},
        {"top above 0", patched(4, {0xFF, 0xFF}, plain)},
        {"top below the bottom", patched(4, {60, 0}, plain)},
        {"pixel size 1", patched(11, {1}, plain)},
        {"uncompressed data one byte short", short_by_one(8)},
        {"mapping beyond the resource", patched(14, {0xFF, 0xFF}, plain)},
        {"mapping of 257 colours", resource(0, Bytes(257, 1))},
        {"cycle list beyond the resource", first(cycle, 16)},
        {"cycle records beyond the resource", first(cycle, 22)},
        {"expanded size below rows x rowBytes", resource(lzw, {}, 55, Bytes(56 * 54, 1))},
        {"LZW stream cut", short_by_one(lzw)},
        {"PackBits stream cut", short_by_one(packbits)},
        {"cycling image with its pixels cut", short_by_one(lzw | cycle)},
    };
    for (auto &c : cases) {
        Use({{"PIXT", 9, c.res}});
        // Load is bypassed here because it expects success. After the failure the record must hold
        // neither pixels nor a colour table, and unloading it must still be possible.
        a_pixt image;
        EXPECT_FALSE(Pixt_Load(9, image)) << c.name;
        EXPECT_EQ(image.bits, nullptr) << c.name;
        EXPECT_EQ(image.pixmap.pmTable, nullptr) << c.name;
        EXPECT_EQ(Ranges_Of(3), 0) << c.name;
        Pixt_Unload(image);
    }
}

TEST_F(PixtTest, MissingResourceRunsTheMissingResourceHook) {
    Use({});
    a_pixt image;
    try {
        Pixt_Load(77, image);
        // Reached when Pixt_Load returns, whereas the hook is expected to throw.
        ADD_FAILURE() << "no hook ran";
    } catch (const a_fatal_error &e) {
        EXPECT_EQ(e.kind, a_fatal_error::RESOURCE);
    }
    EXPECT_EQ(image.bits, nullptr);
}

TEST_F(PixtTest, OperationsOnAnEmptyRecordAreInternalErrors) {
    a_pixt image;
    EXPECT_INTERNAL_ERROR(Pixt_Lock(image));
    EXPECT_INTERNAL_ERROR(Pixt_Unlock(image));
    EXPECT_INTERNAL_ERROR(Pixt_Purge(image));
    EXPECT_INTERNAL_ERROR(Pixt_NoPurge(image));
}

namespace {

// Three 600-byte images: 20 x 30.
class PixtCacheTest : public PixtTest {
protected:
    // 20 is already a multiple of 4, so the 600 bytes contain no padding. Loading leaves the
    // images outside the cache; the tests hand them over with Pixt_Purge.
    void SetUp() override {
        PixtSpec source;
        source.w = 20;
        source.h = 30;
        Bytes res = source.Resource();
        Use({{"PIXT", 1, res}, {"PIXT", 2, res}, {"PIXT", 3, res}});
        a = &Load(1);
        b = &Load(2);
        c = &Load(3);
    }
    a_pixt *a, *b, *c;
};

bool Released(const a_pixt *image) {
    // A release frees the pixels but keeps the handle, so bits stays non-null and has to be asked
    // about its memory.
    return Is_Handle_Purged(image->bits);
}

} // namespace

TEST_F(PixtCacheTest, OverBudgetReleasesTheLeastRecentlyUsed) {
    // a brings the cache to 600 bytes and b to 1200, which releases a. c makes 1200 again and
    // releases b.
    pixt_cache_limit = 1000;
    Pixt_Purge(*a);
    Pixt_Purge(*b);
    Pixt_Purge(*c);
    EXPECT_TRUE(Released(a));
    EXPECT_TRUE(Released(b));
    EXPECT_FALSE(Released(c));
    EXPECT_EQ(g_discard.used, 600u);
    EXPECT_EQ(a->ref, 0u);

    // A released image comes back on its next lock, out of the cache.
    EXPECT_EQ(Pixels(*a), Expected(20, 30));
    EXPECT_FALSE(Released(a));
    EXPECT_FALSE(Is_Handle_Purgeable(a->bits));
    EXPECT_EQ(a->ref, 0u);
}

TEST_F(PixtCacheTest, LockingRefreshesTheUseStamp) {
    // With c the cache reaches 1800 bytes, 300 over the limit, so one release is enough. Without
    // the new stamp from the lock, a would be the oldest and go instead of b.
    pixt_cache_limit = 1500;
    Pixt_Purge(*a);
    Pixt_Purge(*b);
    Pixels(*a); // a is now used more recently than b
    Pixt_Purge(*c);
    EXPECT_FALSE(Released(a));
    EXPECT_TRUE(Released(b));
    EXPECT_FALSE(Released(c));
}

TEST_F(PixtCacheTest, LockedImagesAreNeverReleased) {
    pixt_cache_limit = 1000;
    Pixt_Purge(*a);
    ASSERT_TRUE(Pixt_Lock(*a));
    Pixt_Purge(*b);
    Pixt_Purge(*c);
    EXPECT_FALSE(Released(a));
    EXPECT_NE(a->pixmap.baseAddr, nullptr);
    EXPECT_TRUE(Released(b));
    EXPECT_FALSE(Released(c));
    // a, b and c make 1800 bytes. b is released, but a is locked and c has just come in, so 1200
    // stay.
    EXPECT_EQ(g_discard.used, 1200u) << "the budget is exceeded rather than a locked image lost";
    Pixt_Unlock(*a);
}

TEST_F(PixtCacheTest, NoPurgeAndReloadTakeImagesOutOfTheCache) {
    Pixt_Purge(*a);
    Pixt_Purge(*b);
    EXPECT_EQ(g_discard.used, 1200u);
    Pixt_NoPurge(*a);
    EXPECT_EQ(a->ref, 0u);
    EXPECT_FALSE(Is_Handle_Purgeable(a->bits));
    // Remembering the handle lets the test tell pixels left in place from pixels loaded into a new
    // one.
    Handle kept = b->bits;
    EXPECT_TRUE(Pixt_Reload(*b));
    EXPECT_EQ(b->bits, kept) << "pixels still in memory are not loaded again";
    EXPECT_EQ(b->ref, 0u);
    EXPECT_EQ(g_discard.first, nullptr);
    EXPECT_EQ(g_discard.used, 0u);
}

TEST_F(PixtCacheTest, ReloadOfAReleasedImageHandedBackToTheCacheLeavesTheRing) {
    pixt_cache_limit = 1000;
    Pixt_Purge(*a);
    Pixt_Purge(*b); // releases a
    ASSERT_TRUE(Released(a));
    Pixt_Purge(*a); // a joins the ring with no memory
    EXPECT_NE(a->ref, 0u);
    EXPECT_TRUE(Pixt_Reload(*a));
    EXPECT_EQ(a->ref, 0u);
    EXPECT_EQ(g_discard.first, b);
    // A ring of one links to itself, which shows that a was unlinked on both sides. The 600 bytes
    // still counted are those of b.
    EXPECT_EQ(b->next, b);
    EXPECT_EQ(g_discard.used, 600u);
}

TEST_F(PixtCacheTest, UseStampWrapsToOne) {
    // Stamp 0 marks an image outside the cache, so the counter has to skip it on overflow: after
    // 4294967295 comes 1.
    g_discard.nextref = UINT32_MAX;
    Pixt_Purge(*a);
    EXPECT_EQ(a->ref, UINT32_MAX);
    EXPECT_EQ(g_discard.nextref, 1u);
    Pixt_Purge(*b);
    EXPECT_EQ(b->ref, 1u);
}
