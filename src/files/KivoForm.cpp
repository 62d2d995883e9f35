/*
 * Connects the document to the readers and writers of its file formats. Reading goes through a
 * table of functions filled in at start-up, while saving picks a writer by format and gives it the
 * document's path, the display's colours and the locked picture. The writers report 0 for success,
 * and Doc_Write turns that into the document's changed and new flags or an alert.
 */
#include "files/KivoForm.h"

#include "app/M.h"
#include "files/ParsBMP.h"
#include "files/ParsGIF.h"
#include "files/ParsILBM.h"
#include "files/ParsPost.h"
#include "graphics/Fatal.h"
#include "graphics/SysVideo.h"
#include "history/KivoHist.h"
#include "paint/DocReaders.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "panels/KivoDelt.h"

namespace morvel {

namespace {

constexpr int16_t ALERT_NO_SAVE = 15;

// The ranges cycling on the display: entry i is slot i of the cycle list when it is in use.
void Active_Cycles(a_pixt_cycle cycles[MAX_SCAN_CYCLES + 1]) {
    // Entry 0 stays blank, as do entries past the last slot and slots whose id is 0.
    for (int i = 0; i <= MAX_SCAN_CYCLES; ++i)
        cycles[i] = i < CYC_SLOTS && i > 0 && g_video.cyc_list[i].id != 0
                        ? g_video.cyc_list[i].cycle
                        : a_pixt_cycle{};
}

int16_t Write_Format(a_file_format format, const PixMap &pix) {
    // The path comes from the document, so Save As stores the chosen one before it calls
    // Doc_Write.
    const FSSpec &path = g_doc.doc_path;
    const a_pixel32 *colors = g_video.main_colors32;
    switch (format) {
    case FMT_HISTORY:
        return History_Write(path);
    case FMT_BMP: {
        uint8_t trailer[PRINT_TRAILER_BYTES];
        Print_Options_Write(g_doc.doc_print, g_doc.doc_canvas_spec, trailer);
        // The trailer with the print settings goes after the pixels, in the same safe write, and
        // is not counted in the size given in the BMP header.
        return Write_BMP(format, path, colors, pix, trailer);
    }
    case FMT_ILBM: {
        a_pixt_cycle cycles[MAX_SCAN_CYCLES + 1];
        Active_Cycles(cycles);
        return Write_ILBM(format, path, colors, 0, cycles, pix);
    }
    case FMT_GIF_INT:
    case FMT_GIF:
        return Write_GIF(format, path, colors, pix);
    case FMT_WIN_POSTCARD:
        return Write_Win_Postcard(format, path, colors, pix);
    default:
        Internal_Error();
    }
}

} // namespace

a_picture_reader Picture_Reader(OSType type) {
    if (type == Make_OSType("BMP ")) return Scan_BMP;
    if (type == Make_OSType("GIFf")) return Scan_GIF;
    if (type == Make_OSType("ILBM")) return Scan_ILBM;
    return nullptr;
}

void Install_Doc_Readers() {
    g_doc_readers.file_type = File_Type;
    g_doc_readers.bmp = Scan_BMP;
    g_doc_readers.gif = Scan_GIF;
    g_doc_readers.ilbm = Scan_ILBM;
    g_doc_readers.print_options = Print_Options_Read;
    // The speed the document was saved with is not used: reading starts playback at speed 2.
    g_doc_readers.history = [](const FSSpec &path) {
        a_speed_control speed;
        return History_Read(path, speed);
    };
}

a_format_set Calc_Format_Enable() {
    a_format_set set = Format_Bit(FMT_HISTORY) | Format_Bit(FMT_BMP);
    if (gs.pref.user_level > NORMAL_LEVEL) set |= Format_Bit(FMT_WIN_POSTCARD);
    // Formats are added first and then withdrawn. BMP is never withdrawn, which lets Save As fall
    // back on it when the document's own format is not offered.
    if (!g_doc.doc_fullhistory) set &= a_format_set(~Format_Bit(FMT_HISTORY));
    if (!can_win_postcard) set &= a_format_set(~Format_Bit(FMT_WIN_POSTCARD));
    return set;
}

bool Doc_Write(a_file_format format) {
    a_watch_cursor watch;
    a_gworld_rec *world = g.sp.doc_world;
    // The world stays locked while a writer reads its pixels, and is unlocked on success and
    // failure alike before the alert is shown.
    Lock_GWorld(world);
    int16_t err = Write_Format(format, world->pix);
    if (err == 0) {
        // Cleared only after a successful write, so after a failure a changed document still
        // brings up the save question on closing.
        SV_Set_Bool(SV_DOC_CHANGED, false);
        g_doc.doc_new = false;
    }
    Unlock_GWorld(world);
    if (err != 0) OK_Alert(ALERT_NO_SAVE, false);
    return err == 0;
}

} // namespace morvel
