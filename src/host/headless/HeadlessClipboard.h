// The clipboard without a desktop: the program's own, in memory.
#pragma once

#include "host/HostClipboard.h"

namespace morvel {

class HeadlessClipboard : public HostClipboard {
public:
    bool Put_Bitmap(std::span<const uint8_t> dib) override;
    bool Get_Bitmap(std::vector<uint8_t> &dib) override;
    // Empties the clipboard.
    void Clear() { dib_.clear(); }

private:
    std::vector<uint8_t> dib_; // empty: no bitmap
};

extern HeadlessClipboard g_headless_clipboard;

} // namespace morvel
