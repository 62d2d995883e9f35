// The desktop's picture clipboard: the X11 CLIPBOARD selection offering image/bmp and
// image/png, held by a small unmapped window on a connection of its own (SDL answers every
// request made of its own window itself, for text only). Without an X11 display the program
// keeps its own clipboard in memory.
#pragma once

#include "host/HostClipboard.h"

#include <cstdint>
#include <span>
#include <vector>

namespace morvel {

class X11Clipboard : public HostClipboard {
public:
    ~X11Clipboard() override;
    bool Put_Bitmap(std::span<const uint8_t> dib) override;
    bool Get_Bitmap(std::vector<uint8_t> &dib) override;
    // Answers the requests other programs made for the picture held; never waits.
    void Serve();
    // Lets the selection and the connection go.
    void Close();

private:
    struct a_x11;
    bool Connect();
    a_x11 *x_ = nullptr;
    bool tried_ = false;
    std::vector<uint8_t> held_; // the bitmap put last, while this program holds the clipboard
};

X11Clipboard &Desktop_Clipboard();

// The conversions between the clipboard's picture formats and device-independent bitmaps. Each
// reads outside bytes: false for anything that is not a whole picture of its kind.
// A BMP file's bitmap, its file header taken off: only a 40-byte information header whose pixels
// follow the colour table, as the bitmaps read from memory have them.
bool Bmp_File_To_Dib(std::span<const uint8_t> file, std::vector<uint8_t> &dib);
// A PNG picture as a 24-bit bitmap, transparent parts on white; at most 4092 pixels a side.
bool Png_To_Dib(std::span<const uint8_t> png, std::vector<uint8_t> &dib);
// An 8-bit bitmap with its colour table as a BMP file and as a PNG picture.
std::vector<uint8_t> Dib_To_Bmp_File(std::span<const uint8_t> dib);
bool Dib8_To_Png(std::span<const uint8_t> dib, std::vector<uint8_t> &png);

} // namespace morvel
