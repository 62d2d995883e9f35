#include "files/Render.h"

#include "app/M.h"
#include "files/KivoFile.h"
#include "files/KivoForm.h"
#include "files/ParsBMP.h"
#include "files/ParsGIF.h"
#include "files/ParsILBM.h"
#include "files/PictureScan.h"
#include "files/SysIO.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "graphics/SysWin.h"
#include "paint/DocReaders.h"
#include "paint/KivoDef.h"
#include "paint/KivoDoc.h"
#include "resources/TextUtils.h"

#include <cstdio>

namespace morvel {

namespace {

constexpr int16_t MAIN_PALETTE = 128;

int Fail(const char *what, const char *path) {
    std::fprintf(stderr, "morvel: %s '%s'\n", what, path);
    return 1;
}

// The format a file named path is written in; false for a name no writer takes.
bool Output_Format(const FSSpec &path, a_file_format &format) {
    OSType type;
    File_Type(path, type);
    if (type == Make_OSType("BMP "))
        format = FMT_BMP;
    else if (type == Make_OSType("GIFf"))
        format = FMT_GIF;
    else if (type == Make_OSType("ILBM"))
        format = FMT_ILBM;
    else
        return false;
    return true;
}

int16_t Write_Picture(a_file_format format, const FSSpec &path, const a_picture_scan_rec &scan) {
    switch (format) {
    case FMT_BMP:
        return Write_BMP(format, path, scan.ctable, scan.pixmap);
    case FMT_GIF:
        return Write_GIF(format, path, scan.ctable, scan.pixmap);
    default:
        return Write_ILBM(format, path, scan.ctable, scan.ncycle, scan.cycles, scan.pixmap);
    }
}

// The program's screen and palette on the headless host.
bool Video_Start() {
    Screen_Init(800, 600);
    main_hwnd = New_Window(g_screen.bounds);
    return Set_Main_Palette(MAIN_PALETTE);
}

void Video_Stop() {
    Dispose_Window(main_hwnd);
    Screen_Stop();
}

int Render_Picture(a_picture_reader reader, const FSSpec &src, a_file_format format,
                   const FSSpec &dst) {
    a_picture_scan_rec scan;
    a_file_format read_as;
    if (reader(src, scan, read_as) != 0) return Fail("could not read", src.name);
    int16_t err = Write_Picture(format, dst, scan);
    Dispose_PixMap(scan.pixmap);
    return err != 0 ? Fail("could not write", dst.name) : 0;
}

// The document being rendered inside the program's run.
struct a_render_job {
    FSSpec src, dst;
    a_file_format format = FMT_BMP;
    int status = 1;
};
a_render_job g_job;

// Runs once the program has started: the document replayed and written, then the end.
void Render_Job() {
    // Alerts have no screen to wait on here.
    g_alert_presenter = Alert_To_Stderr;
    Install_Doc_Readers();
    if (!Doc_Read_Replayed(g_job.src)) {
        g_job.status = Fail("could not read", g_job.src.name);
    } else {
        g_doc.doc_path = g_job.dst;
        g_job.status = Doc_Write(g_job.format) ? 0 : Fail("could not write", g_job.dst.name);
        Doc_Dispose();
    }
    g_doneflag = true;
}

// A history document replays on the whole program, started as it always is.
int Render_History(const FSSpec &src, a_file_format format, const FSSpec &dst) {
    g_job = a_render_job{src, dst, format};
    a_program_options options;
    options.single_instance = false;
    options.loop_started = Render_Job;
    if (Program_Body(options) != 0 && g_job.status == 0)
        return Fail("could not start for", src.name);
    return g_job.status;
}

} // namespace

int Render_Main(const char *in, const char *out) {
    FSSpec src = Make_FSSpec(in), dst = Make_FSSpec(out);
    a_file_format format;
    if (!Output_Format(dst, format)) return Fail("cannot write this kind of file:", out);
    OSType type;
    File_Type(src, type);
    if (type == Make_OSType("HIST")) return Render_History(src, format, dst);
    a_picture_reader reader = Picture_Reader(type);
    if (!reader) return Fail("cannot read this kind of file:", in);
    // True-colour pictures are mapped onto the main palette.
    int status = Video_Start() ? Render_Picture(reader, src, format, dst)
                               : Fail("the program's palette is missing for", in);
    Video_Stop();
    return status;
}

} // namespace morvel
