// The child's paintings as the open screen shows them: the readable files of a folder, their
// names and their thumbnails.
#pragma once

#include "files/SysIO.h"
#include "graphics/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morvel {

// The box a thumbnail fits in, keeping its picture's shape.
constexpr int16_t THUMB_WIDTH = 160, THUMB_HEIGHT = 106;

struct a_painting {
    FSSpec path;
    std::string label; // the file name without its suffix, in Latin-1
    int64_t modified = 0;
    PixMap thumb{}; // main-palette indices; null when not made or not readable
    bool made = false;
};

// The files of folder the program reads (by suffix), newest first, then by name; thumbnails not
// made yet.
std::vector<a_painting> List_Paintings(const FSSpec &folder);
// Reads the painting and makes its thumbnail in the main palette's colours; made := true, the
// thumbnail staying null when the file cannot be read.
void Make_Thumbnail(a_painting &p);

// Latin-1 text as the host's file names spell it (UTF-8), and back: characters beyond Latin-1
// become '?'.
std::string Latin1_To_Utf8(const std::string &s);
std::string Utf8_To_Latin1(const std::string &s);

} // namespace morvel
