/*
 * Keeps one bitmap as a private byte copy; after an empty one is put, Get_Bitmap returns false and
 * leaves its output untouched.
 */
#include "host/headless/HeadlessClipboard.h"

namespace morvel {

HeadlessClipboard g_headless_clipboard;

bool HeadlessClipboard::Put_Bitmap(std::span<const uint8_t> dib) {
    dib_.assign(dib.begin(), dib.end());
    return true;
}

bool HeadlessClipboard::Get_Bitmap(std::vector<uint8_t> &dib) {
    if (dib_.empty()) return false;
    dib = dib_;
    return true;
}

} // namespace morvel
