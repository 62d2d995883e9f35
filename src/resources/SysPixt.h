// Stored images (PIXT resources): loading, locking, the image cache, and the PackBits and LZW
// codecs their pixel data may use.
#pragma once

#include "graphics/Types.h"

#include <cstddef>
#include <cstdint>

namespace morvel {

// Flag n of a PIXT header is bit n.
enum a_pixt_flag : uint8_t {
    PIXT_CYCLE = 0,       // a cycle list follows the mapping
    PIXT_TRANSPARENT = 1, // drawn with mode 17: white (255) is not drawn
    PIXT_PACKBITS = 2,    // pixel data is PackBits-compressed
    PIXT_CONFORMED = 3,   // pixels are main-palette indices; the mapping is ignored
    PIXT_LZW = 4,         // pixel data is LZW-compressed (PackBits wins when both are set)
};

// A stored image in use. Empty (bits nil) until Pixt_Load; Pixt_Unload before it is dropped.
struct a_pixt {
    int16_t id = 0;
    int16_t mode = 0; // transfer mode for drawing: 0 opaque, 17 white transparent
    Handle bits = nullptr;
    a_pixt *next = nullptr; // links in the cache ring
    a_pixt *prev = nullptr;
    uint32_t ref = 0; // use stamp; 0 = not in the cache ring
    uint32_t len = 0; // size of bits as counted by the cache
    PixMap pixmap;    // baseAddr is valid only while locked
};

// The cache ring of purgeable images.
struct a_discard {
    uint32_t nextref = 1;
    a_pixt *first = nullptr;
    uint32_t used = 0; // sum of the members' len
};
extern a_discard g_discard;
// Byte budget of the cache ring.
extern uint32_t pixt_cache_limit;
// Sets the budget from the free-memory estimate: half of it, at least 700000.
void Calc_Max();

// Loads PIXT id from the current resource file into an empty record. A missing resource runs
// the missing-resource hook; no memory for the pixels runs the out-of-memory hook. A damaged
// resource leaves the record empty and returns false.
bool Pixt_Load(int16_t id, a_pixt &image);
// Loads the record's resource again when its pixels were released by the cache; pixels still in
// memory are only taken out of the cache. False (record empty) when the resource is damaged.
bool Pixt_Reload(a_pixt &image);
// Makes pixmap.baseAddr valid, reloading released pixels; false when that reload fails.
bool Pixt_Lock(a_pixt &image);
void Pixt_Unlock(a_pixt &image);
// Hands the pixels to the cache, which may release them while they are not locked.
void Pixt_Purge(a_pixt &image);
// Takes the pixels back from the cache.
void Pixt_NoPurge(a_pixt &image);
// Frees the pixels and an owned colour table; the record is empty afterwards.
void Pixt_Unload(a_pixt &image);

// Results of the codecs.
enum a_codec_err : int16_t {
    CODEC_OK = 0,
    CODEC_NO_MEMORY = -1,
    CODEC_DAMAGED = -2, // the stream does not produce exactly its expanded size
};

// Output slice of Expand_RLE.
constexpr int32_t CHUNKSIZE = 32000;

// PackBits runs from src until at least count bytes are written at dst, never writing at or past
// dst_end; src and dst advance past what was used. False when src runs out first.
bool UnpackBits(const uint8_t *&src, const uint8_t *src_end, uint8_t *&dst, uint8_t *dst_end,
                int32_t count);
// Expands [in, in + in_len) (expanded size, then a PackBits stream) into a new handle.
int16_t Expand_RLE(const uint8_t *in, size_t in_len, Handle &out);
// Expands [in, in + in_len) (expanded size, then an LZW code stream) into a new handle.
int16_t Expand_LZW(const uint8_t *in, size_t in_len, Handle &out);
// Compresses length bytes into a new handle: the length, then an LZW code stream.
int16_t Compress_LZW(const uint8_t *data, uint32_t length, Handle &out);

} // namespace morvel
