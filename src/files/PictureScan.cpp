/*
 * Prepares, allocates and frees the map a reader fills; Scan_Init has to run first, because
 * Scan_New_PixMap disposes of the map already in the record.
 */
#include "files/PictureScan.h"

#include "graphics/SysPix.h"

namespace morvel {

namespace {
void No_Progress(int16_t, int16_t) {}
} // namespace

a_prog_proc g_progproc = No_Progress;

void Scan_Init(a_picture_scan_rec &scan) {
    scan.pixmap = New_Empty_PixMap(8, nullptr);
    for (a_pixel32 &c : scan.ctable) c = a_pixel32{0, 0, 0, 0};
    scan.ncycle = 0;
    for (a_pixt_cycle &c : scan.cycles) c = a_pixt_cycle{};
}

bool Scan_New_PixMap(a_picture_scan_rec &scan, Rect bounds) {
    Dispose_PixMap(scan.pixmap);
    // Computed in 32 bits, so a span from -30000 to 30000 is refused as 60000 wide.
    int32_t width = int32_t(bounds.right) - bounds.left;
    int32_t height = int32_t(bounds.bottom) - bounds.top;
    if (width <= 0 || height <= 0 || width > MAX_PICTURE_WIDTH) return false;
    scan.pixmap = New_PixMap(bounds, 8, nullptr);
    return !Is_Null_PixMap(scan.pixmap);
}

void Abort_Scan(a_picture_scan_rec &scan) {
    Dispose_PixMap(scan.pixmap);
}

} // namespace morvel
