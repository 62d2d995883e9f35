// Pictures to and from the host's clipboard, as 8-bit device-independent bitmaps in the
// program's colours.
#pragma once

#include "graphics/Types.h"

namespace morvel {

// Puts pix (8-bit) on the clipboard with the program's colour table; false when the clipboard
// cannot be had.
bool Copy_To_Scrap(const PixMap &pix);
// The clipboard's bitmap in the program's colours: dest_pix takes its size and pixels (another
// colour table or 24-bit pixels are mapped to the nearest colours) and dest_mask is set wherever
// it is not white. False, with both unchanged, when the clipboard holds no bitmap that reads.
bool Copy_From_Scrap(PixMap &dest_pix, PixMap &dest_mask);

} // namespace morvel
