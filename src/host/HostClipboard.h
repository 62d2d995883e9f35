// The picture clipboard: device-independent bitmaps, that is a bitmap's information header, its
// colour table and its pixel rows, as a BMP file holds them after its file header.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace morvel {

struct HostClipboard {
    virtual ~HostClipboard() = default;
    // Replaces what the clipboard holds by the bitmap; false when the clipboard cannot be had.
    virtual bool Put_Bitmap(std::span<const uint8_t> dib) = 0;
    // The bitmap the clipboard holds; false when it holds none or cannot be had.
    virtual bool Get_Bitmap(std::vector<uint8_t> &dib) = 0;
};

// Installed by the host backend at start-up.
inline HostClipboard *g_host_clipboard = nullptr;

} // namespace morvel
