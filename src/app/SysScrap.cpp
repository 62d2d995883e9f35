/*
 * Passes pictures through the clipboard as BMP data built and read in memory. Copying out drops
 * the file header; copying in scans the bitmap, remaps its colours if they differ from the
 * program's, and replaces the destination only once nothing more can fail. Both directions give
 * false when there is no g_host_clipboard.
 */
#include "app/SysScrap.h"

#include "files/ParsBMP.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "host/HostClipboard.h"
#include "paint/KivoDoc.h"
#include "paint/KivoStam.h"

namespace morvel {

namespace {

// What a bitmap file holds before the bitmap itself.
constexpr size_t FILE_HEADER_BYTES = 14;

bool Same_Colors(const a_8_to_32_mapping &a, const a_8_to_32_mapping &b) {
    for (int i = 0; i < 256; ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
    return true;
}

} // namespace

bool Copy_To_Scrap(const PixMap &pix) {
    if (!g_host_clipboard || !pix.baseAddr) return false;
    a_mem_sink sink;
    if (Write_BMP_2(sink, g_video.main_colors32, pix) != 0) return false;
    const std::vector<uint8_t> &file = sink.Bytes();
    // Guards the subspan below, which needs at least the header's bytes to skip.
    if (file.size() <= FILE_HEADER_BYTES) return false;
    return g_host_clipboard->Put_Bitmap(std::span(file).subspan(FILE_HEADER_BYTES));
}

bool Copy_From_Scrap(PixMap &dest_pix, PixMap &dest_mask) {
    std::vector<uint8_t> dib;
    if (!g_host_clipboard || !g_host_clipboard->Get_Bitmap(dib)) return false;
    a_mem_source src(dib.data(), dib.size());
    a_picture_scan_rec scan;
    if (Scan_BMP_2(false, src, scan) != BMP_OK) return false;
    // With equal tables the pixel values already fit and are kept as they are.
    if (!Same_Colors(scan.ctable, g_video.main_colors32)) {
        a_8_to_8_mapping remap;
        Calc_Remap(scan.ctable, remap);
        PixMap8_To_8(scan.pixmap, remap);
    }
    // The destination keeps its own colour table pointer, which must be read before its old pixels
    // are disposed of.
    scan.pixmap.pmTable = dest_pix.pmTable;
    Dispose_PixMap(dest_pix);
    dest_pix = scan.pixmap;
    Stamp_Make_Mask(dest_pix, dest_mask);
    return true;
}

} // namespace morvel
