// Host palette objects.
//
// The display shows the screen pixel map through one palette of 256 entries, so a host palette
// is plain engine-side data. Realising a palette on the display means updating the displayed
// colours (g_video.main_colors32g) and having the host present the whole screen again.
#pragma once

#include "graphics/Types.h"

namespace morvel {

struct a_window;

// Palette-entry flag bytes.
constexpr uint8_t PC_NONE = 0;
constexpr uint8_t PC_RESERVED = 1;   // the entry is reserved for animation
constexpr uint8_t PC_NOCOLLAPSE = 4; // never merged with an equal colour of another palette

// A palette as the host keeps it: red, green, blue and the flag byte of 256 entries.
struct a_host_palette {
    a_pixel32 entries[256];
};
using PaletteHandle = a_host_palette *;

// A PLTT resource: version 0x0300 and count (unsigned 16-bit, little-endian), then red, green,
// blue and flag of each of 256 entries.
constexpr size_t PLTT_BYTES = 1028;

// Makes a host palette from the bytes of a PLTT resource, taking 256 entries whatever the count
// says; on a palette display entries 0-9 and 246-255 get the display's fixed colours. Nil when
// fewer than PLTT_BYTES bytes are given.
PaletteHandle Palette_From_PLTT(const uint8_t *data, size_t size);
// Reads palette resource PaletteID ("pltt") from the current resource file or the files below
// it; nil when there is none or it is too short.
PaletteHandle GetNewPalette(int16_t PaletteID);
// Frees a host palette; nil is ignored.
void DisposePalette(PaletteHandle palette);
// Copies dstLength entries of src from srcEntry on into dst from dstEntry on.
void CopyPalette(PaletteHandle src, PaletteHandle dst, int16_t srcEntry, int16_t dstEntry,
                 int16_t dstLength);
// Realises the main palette on the display for the window, with the current cycling shuffle;
// a window without a drawing context is an internal error.
void ActivatePalette(a_window *window);
// ForeColor / BackColor of palette entry `entry`.
void PmForeColor(int16_t entry);
void PmBackColor(int16_t entry);
// Tells the host that displayed entries first to last changed, so the screen is presented again.
void Display_Animate_Entries(int16_t first, int16_t last);

} // namespace morvel
