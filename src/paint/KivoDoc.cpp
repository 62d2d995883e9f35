/*
 * Makes, reads, sets aside and disposes the single document held in g_doc, whose painted pixels
 * live in g.sp.doc_world and whose bare canvas lives in g_doc.doc_canvas. Every way in settles the
 * bounds, the pixel world and the main palette, then ends in Init_SP, and doc_new has to be set
 * before that call. Doc_Read picks a reader by file type, while Canvas_Selected followed by
 * Doc_New2 makes a blank document. Doc_Dispose must come before another document takes over,
 * because the code that installs new worlds overwrites the old pointers without releasing them.
 * The last functions stamp on the picture or move the view's focus.
 */
#include "paint/KivoDoc.h"

#include "app/M.h"
#include "files/KivoFile.h"
#include "graphics/DrawUtil.h"
#include "graphics/DrawUtilColor.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "graphics/SysWin.h"
#include "history/KivoHist.h"
#include "paint/DocReaders.h"
#include "paint/KivoCanv.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoDraw.h"
#include "paint/KivoFun2.h"
#include "paint/KivoFunc.h"
#include "paint/KivoScro.h"
#include "paint/KivoStam.h"
#include "paint/KivoStat.h"
#include "panels/KivoBrow.h"
#include "panels/KivoDelt.h"
#include "resources/KivoAdd.h"
#include "resources/Resources.h"
#include "resources/SysMem.h"
#include "resources/SysPixt.h"
#include "resources/TextUtils.h"
#include "sound/SysSound.h"

#include <cstring>

namespace morvel {

namespace {

constexpr int16_t MAIN_PALETTE = 128;
constexpr int32_t WHITE_CODE = 0;
constexpr int16_t ALERT_NO_READ = 10;
constexpr int16_t ALERT_NO_MEMORY = 16;
constexpr int16_t ALERT_NO_CANVAS = 19;
constexpr int16_t COPY_MODE = 0;
constexpr int16_t STR_UNTITLED = 48; // of list 200

// Erases r of the current target to white with a normal pen.
void Erase_White(const Rect &r) {
    PenNormal();
    BackColor(WHITE_CODE);
    EraseRect(r);
}

void Erase_World_White(a_gworld_rec *world) {
    Push_GWorld(world);
    Erase_White(world->pix.bounds);
    Pop_GWorld();
}

// Draws src of the image into a new doc_canvas at doc_bounds, opaque.
void Canvas_From_Image(a_pixt &image, const Rect &src) {
    g_doc.doc_canvas = New_Doc_World();
    if (!Pixt_Lock(image)) return; // a damaged image leaves the canvas as it was made
    Push_GWorld(g_doc.doc_canvas);
    // Only the part of src that lies in the image is drawn; a larger document keeps the rest.
    Rect part;
    // With src.left 100, doc_bounds.left 0 and an image starting at 120, part.left is 120 and
    // dst.left becomes 20, so the missing strip stays undrawn instead of shifting the picture.
    if (SectRect(src, image.pixmap.bounds, part)) {
        Rect dst = part;
        OffsetRect(dst, int16_t(g_doc.doc_bounds.left - src.left),
                   int16_t(g_doc.doc_bounds.top - src.top));
        Pix_To_Port(image.pixmap, g_doc.doc_canvas, part, dst, COPY_MODE, nullptr);
    }
    Pop_GWorld();
    Pixt_Unlock(image);
}

// doc_bounds := the image's bounds, trimmed; doc_canvas := that part of the image.
bool Canvas_Load(int16_t full_fd, int16_t full_id) {
    // Leaves full_fd as the current resource file; Canvas_Selected saves the caller's file and
    // puts it back.
    UseResFile(full_fd);
    a_pixt image;
    if (!Pixt_Load(full_id, image)) return false;
    g_doc.doc_bounds = image.pixmap.bounds;
    Trim_Doc_Bounds(true, g_doc.doc_bounds);
    Canvas_From_Image(image, g_doc.doc_bounds);
    Pixt_Unload(image);
    return true;
}

// Sheets count from 1, so 0 is rejected here. The document takes its size from the image, unlike
// Read_Canvas, which fits the image to a size already known.
bool Canvas_Selected_Sheet(int16_t id) {
    const a_msheet_table &set = merged_stam[CANVAS_STAMPSET];
    if (id < 1 || id > int(set.nsheets)) return false;
    const a_msheet &sheet = set.sheets[size_t(id)];
    // The full-size picture follows its thumbnail: thumbnail 200 gives 201. The same number also
    // names the palette.
    int16_t full_id = int16_t(sheet.pixt.id + 1);
    a_watch_cursor watch;
    g_doc.doc_canvas_spec = a_canvas_spec{sheet.category, sheet.pixt.id};
    Set_Palette_Fallback(full_id);
    if (!Canvas_Load(sheet.pixt_fd, full_id)) return false;
    g.sp.doc_world = New_Doc_World();
    // Painting works on its own copy of the pixels, so doc_canvas keeps the bare canvas.
    Copy_GWorld(g_doc.doc_canvas, g.sp.doc_world);
    return true;
}

// The picture into a new g.sp.doc_world, with its palette chosen; false (after an alert) when it
// cannot be read or there is no memory for it.
bool Doc_Read_BitMap2(a_picture_reader reader, const FSSpec &path, a_file_format &fmt) {
    // Cleared first, so a picture for which no canvas is reported counts as being on white when
    // Read_Canvas looks at the choice.
    g_doc.doc_canvas_spec = a_canvas_spec{0, 0};
    if (g_doc_readers.print_options)
        g_doc_readers.print_options(path, g_doc.doc_print, g_doc.doc_canvas_spec);
    a_picture_scan_rec scan{};
    // Zero means success. From here each way out disposes scan.pixmap, including a failed read.
    if (reader(path, scan, fmt) != 0) {
        Dispose_PixMap(scan.pixmap);
        OK_Alert(ALERT_NO_READ, false);
        return false;
    }
    g_doc.doc_bounds = scan.pixmap.bounds;
    Trim_Doc_Bounds(false, g_doc.doc_bounds);
    a_gworld_rec *world = nullptr;
    if (New_GWorld(g_doc.doc_bounds, 8, nullptr, world) != 0) {
        OK_Alert(ALERT_NO_MEMORY, false);
        Dispose_PixMap(scan.pixmap);
        return false;
    }
    g.sp.doc_world = world;
    // The swap is handed both the pixels and the colour table, and it has to precede the copy into
    // the world and the palette search, which both rely on the final numbering.
    const a_pixel32 &last = scan.ctable[255];
    if (last.r == 0 && last.g == 0 && last.b == 0) Swap_0_255(scan.pixmap, scan.ctable);
    // The indices are taken as they are: the main table stands in for the picture's.
    scan.pixmap.pmTable = Get_Main_CTable();
    Pix_To_Port(scan.pixmap, world, g_doc.doc_bounds, g_doc.doc_bounds, COPY_MODE, nullptr);
    // Needs doc_bounds already set, since the canvas is centred on it. When it succeeds the
    // canvas's palette is in force and the picture's indices are used unchanged; otherwise the
    // picture's own table decides among the three cases below.
    if (!Read_Canvas()) {
        if (scan.ncycle > 0) {
            // Its own colours cycle: they stay, unmapped.
            Set_Main_PaletteT(scan.ctable, scan.ncycle, scan.cycles);
        } else if (int16_t id = Find_Palette(scan.ctable); id != 0) {
            // A known palette matches the picture's table, so the pixels need no remapping.
            Set_Palette_Fallback(id);
        } else {
            // The palette must be installed before Calc_Remap, which looks up each colour in
            // whatever main palette is current.
            Set_Palette_Fallback(MAIN_PALETTE);
            a_8_to_8_mapping remap;
            Calc_Remap(scan.ctable, remap);
            PixMap8_To_8(world->pix, remap);
        }
    }
    Dispose_PixMap(scan.pixmap);
    return true;
}

bool Doc_Read_BitMap(a_picture_reader reader, const FSSpec &path, a_file_format &fmt) {
    if (!reader) return false;
    a_watch_cursor watch;
    if (!Doc_Read_BitMap2(reader, path, fmt)) return false;
    History_Init();
    // Before Init_SP, so that it keeps the picture as the starting point of replay.
    g_doc.doc_new = false;
    Init_SP();
    return true;
}

// Relies on the history reader to have set up doc_bounds, doc_canvas_spec and g.sp.doc_world,
// since the steps after it use them without creating them. History_Init is not called here,
// because the history to replay is the one just read.
bool Doc_Read_History(a_speed_control, const FSSpec &path, a_file_format &fmt) {
    fmt = FMT_HISTORY;
    Cursor_Arrow();
    {
        a_watch_cursor watch;
        if (!g_doc_readers.history || !g_doc_readers.history(path)) return false;
    }
    FSSpec narration = path;
    // Works on a copy, so doc_path keeps the document's own name: "tune.hist" looks for
    // "tune.nar". Only a positive result counts as an open file, and without one the replay runs
    // with no narration.
    Replace_Suffix(narration.name, sizeof narration.name, ".nar");
    g_doc.doc_res_fd = ResFile_Open(narration.name, 1);
    if (g_doc.doc_res_fd > 0) Narration_Init(g_doc.doc_res_fd);
    if (!Read_Canvas()) Set_Palette_Fallback(MAIN_PALETTE);
    // Replay starts from the bare canvas.
    Push_GWorld(g.sp.doc_world);
    Canvas_PaintRect(g_doc.doc_bounds);
    Pop_GWorld();
    g_doc.doc_new = false;
    Init_SP();
    Playback_Begin();
    return true;
}

// The array size demands exactly four characters plus the terminator, which is why "BMP " carries
// a trailing space.
bool Is_Type(OSType type, const char (&code)[5]) {
    return type == Make_OSType(code);
}

} // namespace

bool Canvas_Find_Full(const a_canvas_spec &canvas, int16_t &full_fd, int16_t &full_id) {
    const a_msheet_table &set = merged_stam[CANVAS_STAMPSET];
    // Index 0 is not a sheet. Both id and category must match, and the first match wins.
    for (uint16_t k = 1; k <= set.nsheets; ++k) {
        const a_msheet &sheet = set.sheets[k];
        if (sheet.pixt.id == canvas.canvas_id && sheet.category == canvas.canvas_cat) {
            full_fd = sheet.pixt_fd;
            full_id = int16_t(sheet.pixt.id + 1);
            return true;
        }
    }
    full_fd = full_id = -1;
    return false;
}

bool Doc_Read(a_speed_control scontrol) {
    OSType type = 0;
    // An unknown type returns before anything in g_doc has been altered.
    if (!g_doc_readers.file_type || !g_doc_readers.file_type(g_doc.doc_path, type)) return false;
    g_doc.doc_fullhistory = false;
    g_doc.doc_res_fd = -1;
    const FSSpec &path = g_doc.doc_path;
    // A reference into g_doc, so the readers store the format directly in the document.
    a_file_format &fmt = g_doc.doc_format;
    if (Is_Type(type, "ILBM")) return Doc_Read_BitMap(g_doc_readers.ilbm, path, fmt);
    if (Is_Type(type, "PICT")) return Doc_Read_BitMap(g_doc_readers.pict, path, fmt);
    if (Is_Type(type, "HIST")) {
        bool read = Doc_Read_History(scontrol, path, fmt);
        g_doc.doc_fullhistory = true;
        return read;
    }
    if (Is_Type(type, "BMP ") || Is_Type(type, ".BMP"))
        return Doc_Read_BitMap(g_doc_readers.bmp, path, fmt);
    if (Is_Type(type, "GIFf")) return Doc_Read_BitMap(g_doc_readers.gif, path, fmt);
    return false;
}

bool Read_Canvas() {
    // Only forgets the pointer; an earlier canvas must already have been released, as Doc_Dispose
    // does.
    g_doc.doc_canvas = nullptr;
    if (g_doc.doc_canvas_spec.canvas_id == 0) return false;
    int16_t full_fd, full_id;
    if (!Canvas_Find_Full(g_doc.doc_canvas_spec, full_fd, full_id)) {
        OK_Alert(ALERT_NO_CANVAS, false);
        g_doc.doc_canvas_spec = a_canvas_spec{0, 0};
        return false;
    }
    Set_Palette_Fallback(full_id);
    a_watch_cursor watch;
    int16_t saved = CurResFile();
    UseResFile(full_fd);
    a_pixt image;
    bool loaded = Pixt_Load(full_id, image);
    // Put back before the result is tested, so the caller's resource file is current again on both
    // outcomes.
    UseResFile(saved);
    if (!loaded) return false;
    // The part of the document's size centred in the image.
    const Rect &img = image.pixmap.bounds;
    const Rect &doc = g_doc.doc_bounds;
    Rect src;
    // An 800-wide image at 0 and a 640-wide document give src 80 to 720. For a 640-wide image and
    // an 800-wide document src.left is -80, and Canvas_From_Image then draws the image 80 cells in
    // from the document's left edge.
    src.left = int16_t(img.left + (Rect_Width(img) - Rect_Width(doc)) / 2);
    src.top = int16_t(img.top + (Rect_Height(img) - Rect_Height(doc)) / 2);
    src.right = int16_t(src.left + Rect_Width(doc));
    src.bottom = int16_t(src.top + Rect_Height(doc));
    Canvas_From_Image(image, src);
    Pixt_Unload(image);
    return true;
}

void Set_Palette_Fallback(int16_t id) {
    for (int vx = 1; vx <= 2; ++vx) {
        a_window *win = gs.edit[vx].window;
        // A view without a window is skipped. The port stays on the last window erased.
        if (!win) continue;
        SetPort(win);
        Erase_White(win->dc.area);
    }
    // The second call runs only if id could not be installed, so the error names palette 128, not
    // id.
    if (Set_Main_Palette(id) || Set_Main_Palette(MAIN_PALETTE)) return;
    g_err_res_proc(Make_OSType("pltt"), MAIN_PALETTE);
}

void Calc_Remap(const a_8_to_32_mapping &curr_map, a_8_to_8_mapping &remap) {
    for (int i = 0; i < 256; ++i) {
        RGBColor rgb;
        RGB32_To_RGB48(rgb, curr_map[i]);
        remap[i] = Color2Index(rgb);
    }
}

void Replace_Suffix(char *ss, size_t size, const char *suffix) {
    size_t len = std::strlen(ss);
    // The bound on k keeps the index inside short names. "photo.jpeg" loses its suffix, but
    // "data.backup" has no dot in its last five characters and becomes "data.backup.nar".
    for (size_t k = 1; k <= 5 && k <= len; ++k) {
        if (ss[len - k] == '.') {
            ss[len - k] = 0;
            break;
        }
    }
    // Appends only what fits with the terminator: "abcdef" in a buffer of 8 has room for just the
    // dot. ss must already be terminated within size.
    std::strncat(ss, suffix, size - std::strlen(ss) - 1);
}

// For id 0 the caller must have set doc_bounds, which gives the page its size; for a sheet the
// image replaces them.
bool Canvas_Selected(int16_t id, int16_t cat) {
    if (g_doc.doc_open) Doc_Dispose();
    if (id != 0) {
        int16_t saved = CurResFile();
        bool made = Canvas_Selected_Sheet(id);
        UseResFile(saved);
        return made;
    }
    Set_Palette_Fallback(MAIN_PALETTE);
    a_gworld_rec *world = nullptr;
    if (New_GWorld(g_doc.doc_bounds, 8, nullptr, world) != 0) {
        OK_Alert(ALERT_NO_MEMORY, false);
        return false;
    }
    g.sp.doc_world = world;
    g_doc.doc_canvas = nullptr;
    // An id of 0 is what marks a white canvas for Read_Canvas; the category is kept so that
    // Do_NewCanvas can offer the same kind again.
    g_doc.doc_canvas_spec = a_canvas_spec{cat, 0};
    Erase_World_White(world);
    return true;
}

// Expects the bounds and g.sp.doc_world to be in place from Canvas_Selected.
void Doc_New2() {
    SV_Set_Enum(SV_CONTEXT, uint8_t(a_context::PAINTING));
    g_doc.doc_new = true;
    g_doc.doc_format = FMT_BMP;
    g_doc.doc_fullhistory = true;
    g_doc.doc_res_fd = -1;
    g_doc.doc_path = FSSpec{};
    GetIndString(g_doc.doc_path.name, sizeof g_doc.doc_path.name, 200, STR_UNTITLED);
    History_Init();
    Init_SP();
}

void Do_NewCanvas() {
    // Taken before the close, so it is the category of the painting being left.
    int16_t category = g_doc.doc_canvas_spec.canvas_cat;
    if (g_doc.doc_open) Do_File_Close();
    // Still open means the close was cancelled, and the painting stays as it is.
    if (g_doc.doc_open) return;
    SV_Finish();
    if (category != 0 && MCanv_Offers(category)) {
        Ask_MCanvas2(category);
        return;
    }
    // Before any document the bounds are empty; a new white page is then the chooser's blank one.
    if (EmptyRect(g_doc.doc_bounds)) g_doc.doc_bounds = BLANK_CANVAS;
    if (Canvas_Selected(0, 0)) Doc_New2();
}

// There is a single slot, so each save needs its Doc_Restore before the next one. The pixels are
// copied because Doc_Dispose releases g.sp.doc_world.
void Doc_Save() {
    g_save_level = gs.pref.user_level;
    g_save_changed = g.sv.doc_changed;
    g_save_doc = g_doc;
    g_save_buf = New_Doc_World();
    Copy_GWorld(g.sp.doc_world, g_save_buf);
}

// Copies back chosen fields rather than the whole record: the saved doc_canvas pointer refers to a
// world that Doc_Dispose has released, so Read_Canvas builds the canvas anew from the restored
// bounds and canvas choice.
void Doc_Restore() {
    g_doc.doc_path = g_save_doc.doc_path;
    g_doc.doc_format = g_save_doc.doc_format;
    g_doc.doc_new = g_save_doc.doc_new;
    g_doc.doc_bounds = g_save_doc.doc_bounds;
    g_doc.doc_canvas_spec = g_save_doc.doc_canvas_spec;
    // The set-aside document's narration file was closed when it was disposed.
    g_doc.doc_res_fd = -1;
    g_doc.doc_fullhistory = false;
    g.sp.doc_world = g_save_buf;
    // The buffer now belongs to the document, so the slot must stop pointing at it.
    g_save_buf = nullptr;
    g.dv.tool_net = NULL_TOOL;
    Cursor_Arrow();
    // A canvas that can no longer be found leaves the document on white (alert 19).
    if (g_doc.doc_canvas_spec.canvas_id != 0) Read_Canvas();
    History_Init();
    Init_SP();
    SV_Set_Bool(SV_DOC_OPEN, true);
    SV_Set_Enum(SV_USER_LEVEL, g_save_level);
    // Brings back the state from before Doc_Save, so a painting with unsaved changes still counts
    // as changed.
    SV_Set_Bool(SV_DOC_CHANGED, g_save_changed);
    SV_Set_Enum(SV_CONTEXT, uint8_t(a_context::PAINTING));
    SV_Finish();
}

void Doc_Dispose() {
    Dispose_GWorld(g_doc.doc_canvas);
    Dispose_GWorld(g.sp.doc_world);
    Stop_SP();
    Set_Doc_Open(false);
    History_Stop();
    if (g_doc.doc_res_fd > 0) {
        // Narration was started on this file, so it stops before the file closes.
        Narration_Stop();
        ResFile_Close(g_doc.doc_res_fd);
    }
    g_doc.doc_res_fd = -1;
    // The next document starts from the defaults, not from this one's settings.
    Dispose_Setup(g_doc.doc_print);
    Print_Info_Init(g_doc.doc_print);
}

Point Baby_Clamp(Point cell) {
    const Rect &b = g_doc.doc_bounds;
    // With edges 0 and 640, 3 becomes 10 and 638 becomes 630. In a document under 20 cells wide
    // the outer Max wins, giving left + 10.
    cell.h = Max(int16_t(b.left + 10), Min(cell.h, int16_t(b.right - 10)));
    cell.v = Max(int16_t(b.top + 10), Min(cell.v, int16_t(b.bottom - 10)));
    return cell;
}

void Baby_Smash(Point targ) {
    int16_t &stamp = g.sv.bar_selection[STAMP_BAR];
    // Steps before the stamp is fetched and wraps to 1: with last_id 12, 4 goes to 5 and 12 goes
    // to 1.
    stamp = stamp >= gs.bard[STAMP_BAR].last_id ? 1 : int16_t(stamp + 1);
    Sound_Effect(
        RandomRange(gs.tool_desc[STAMP_TOOL].snd_drag1, gs.tool_desc[STAMP_TOOL].snd_drag2));
    PixMap *pix = nullptr, *mask = nullptr;
    Get_Fill_Stamp(pix, mask);
    Rect dest;
    Calc_Stamp(*pix, targ, dest);
    Push_GWorld(g.sp.doc_world);
    Atom_Stamp2(*pix, *mask, dest);
    Pop_GWorld();
    // Comes after the stamp is in g.sp.doc_world, since the views are repainted from that world.
    Doc_PaintRect(dest);
    SV_Set_Bool(SV_DOC_CHANGED, true);
}

void Doc_Center(Point targ) {
    Sound_Effect(SOUND_RECENTRE);
    View_Set_Focus(targ);
}

// The deltas move the focus, so the picture appears to travel the opposite way.
void Doc_Scroll(int16_t deltax, int16_t deltay) {
    if (deltax == 0 && deltay == 0) return;
    const Point &f = g.sv.edit_focus;
    View_Set_Focus(Point{int16_t(f.h + deltax), int16_t(f.v + deltay)});
}

namespace {
constexpr uint8_t LEFT_KEY = 37, UP_KEY = 38, RIGHT_KEY = 39, DOWN_KEY = 40;
constexpr int16_t KEY_SCROLL_MAX_SCREEN = 640;
} // namespace

bool Doc_KeyDown(const a_keystroke &key) {
    // A 640-wide screen still uses the arrows. Returning false, here and for modified keys, tells
    // the caller the key was not used.
    if (Rect_Width(g_screen.bounds) > KEY_SCROLL_MAX_SCREEN) return false;
    if (key.shiftkey || key.controlkey || key.cmdkey) return false;
    int16_t dx, dy;
    CalcScrollDelta(false, dx, dy);
    switch (key.virtcode) {
    case LEFT_KEY:
        // With dx 8 and the focus at 100, left moves it to 108 and right to 92.
        Doc_Scroll(dx, 0);
        return true;
    case RIGHT_KEY:
        Doc_Scroll(int16_t(-dx), 0);
        return true;
    case UP_KEY:
        Doc_Scroll(0, dy);
        return true;
    case DOWN_KEY:
        Doc_Scroll(0, int16_t(-dy));
        return true;
    default:
        return false;
    }
}

} // namespace morvel
