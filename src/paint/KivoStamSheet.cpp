// Stamp sheets: finding a stamp by set and number, keeping the current sheet's image resident,
// cutting stamps out and drawing them into bar cells.
#include "graphics/Draw.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysPix.h"
#include "paint/KivoDef.h"
#include "paint/KivoStam.h"
#include "resources/ResContainer.h"
#include "resources/ResUtil.h"
#include "resources/Resources.h"

namespace morvel {

// Points at an entry of a merged_stam table and owns nothing, so it must not outlive those tables.
// Stamp_Find_Sheet tries this sheet before it searches.
a_msheet *g_curr_sheet = nullptr;
// Stands for the custom stamp and is recognised by its address. Its own pixt stays empty, because
// the picture comes from Custom_Pix, so it must not be passed to Sheet_MakeCurr.
a_msheet g_custom_sheet{STAMP_STAMPSET, 0, 0, Point{0, 0}, Point{1, 1}, 0, 0, -1, 0, a_pixt{}};

namespace {

// The sheet's image file made current for the call, the caller's restored afterwards.
struct a_sheet_file {
    // This initialiser runs before the constructor's body, so it captures the caller's file before
    // UseResFile replaces it.
    int16_t saved = CurResFile();
    explicit a_sheet_file(const a_msheet &sheet) { UseResFile(sheet.pixt_fd); }
    ~a_sheet_file() { UseResFile(saved); }
    a_sheet_file(const a_sheet_file &) = delete;
    a_sheet_file &operator=(const a_sheet_file &) = delete;
};

// A cell width of 0 marks a sheet whose whole image is one stamp; its stamp number is then the
// image id itself.
bool Has_Cells(const a_msheet &sheet) {
    return sheet.cellsize.h != 0;
}

// Whether the sheet holds stamp id, and at which cell.
bool Sheet_Holds(const a_msheet &sheet, int16_t id, int16_t &offset) {
    if (!Has_Cells(sheet)) {
        offset = 0;
        return id == sheet.pixt.id;
    }
    // Worked out in 32 bits so that neither the difference nor the cell count can overflow. With
    // first_id 100 and 4 by 3 cells, stamp 111 is offset 11 and is held, while 112 gives 12 and is
    // refused. A refusal leaves offset untouched.
    int32_t k = int32_t(id) - sheet.first_id;
    if (k < 0 || k >= int32_t(sheet.ncells.h) * sheet.ncells.v) return false;
    offset = int16_t(k);
    return true;
}

// The rectangle of cell offset in the sheet's image.
Rect Offset_To_Source(const a_msheet &sheet, int16_t offset) {
    if (!Has_Cells(sheet)) return sheet.pixt.pixmap.bounds;
    // At least one column, so the division below can't be by zero.
    int16_t cols = Max(sheet.ncells.h, int16_t(1));
    // Cells are numbered along each row, with a border before every cell. With 4 columns, cells of
    // 32 by 32 and a border of 1, offset 6 is column 2, row 1, and its corner is at 67 across and
    // 34 down.
    int16_t col = int16_t(offset % cols), row = int16_t(offset / cols);
    Rect r;
    SetRect2(r, int16_t((sheet.cellsize.h + sheet.border) * col + sheet.border),
             int16_t((sheet.cellsize.v + sheet.border) * row + sheet.border), sheet.cellsize.h,
             sheet.cellsize.v);
    return r;
}

// Loads the sheet's image and lets the previous sheet's go to the image cache.
bool Sheet_MakeCurr(a_msheet &sheet) {
    if (&sheet == &g_custom_sheet) Internal_Error();
    if (g_curr_sheet && g_curr_sheet != &sheet && g_curr_sheet->pixt.bits)
        Pixt_Purge(g_curr_sheet->pixt);
    // Set before the load, so the sheet counts as current even if its image can't be loaded.
    g_curr_sheet = &sheet;
    a_sheet_file file(sheet);
    if (!sheet.pixt.bits) return Pixt_Load(sheet.pixt.id, sheet.pixt);
    return Pixt_Reload(sheet.pixt);
}

bool Is_Custom(a_stamp_set set, int16_t id) {
    return set == STAMP_STAMPSET && id == 0;
}

// The reference points into the live custom stamp record, so use it before that record is replaced
// or disposed.
const PixMap &Custom_Pix() {
    if (!g.sp.stamp_custom) Internal_Error();
    return g.sp.stamp_custom->pix;
}

// The sheet's pre-shrunk copy: of the same file, with the next image id.
a_msheet *Find_Preshrunk(const a_msheet &sheet) {
    a_msheet_table &table = merged_stam[PRESHRUNK_STAMPSET];
    for (uint16_t k = 1; k <= table.nsheets; ++k) {
        a_msheet &small = table.sheets[k];
        // The file is compared as well as the id, because two content files may use the same image
        // ids.
        if (small.pixt_fd == sheet.pixt_fd && small.pixt.id == sheet.pixt.id + 1) return &small;
    }
    return nullptr;
}

// The size the picture is drawn at inside dest, and whether it must be cut at dest.
Point Paint_Size(Point s, Point d, bool shrink, bool &cut) {
    cut = false;
    // An empty picture is returned unchanged, which also keeps zero out of the divisions below.
    if (s.h <= 0 || s.v <= 0) return s;
    // The smaller of d.h / s.h and d.v / s.v, compared by cross-multiplication.
    bool by_width = int32_t(d.h) * s.v <= int32_t(d.v) * s.h;
    // Testing the tighter direction is enough: if the smaller ratio is at least 1, so is the
    // other. A picture that fits keeps its own size and is never enlarged.
    bool fits = by_width ? d.h >= s.h : d.v >= s.v;
    if (fits) return s;
    if (!shrink) {
        cut = true;
        return s;
    }
    // A 100 by 50 picture in a 40 by 40 cell is limited by its width, since 40 * 50 is less than
    // 40 * 100, and comes out 40 by 50 * 40 / 100 = 20.
    if (by_width) return Point{d.h, int16_t(int32_t(s.v) * d.h / s.h)};
    return Point{int16_t(int32_t(s.h) * d.v / s.v), d.v};
}

} // namespace

// Trying the current sheet first saves a search and often a load. It also settles duplicates: the
// current sheet wins, then the lowest index. Returns null when no sheet in the set holds the
// stamp.
a_msheet *Stamp_Find_Sheet(a_stamp_set set, int16_t id, int16_t &offset) {
    if (g_curr_sheet && g_curr_sheet->set == set && Sheet_Holds(*g_curr_sheet, id, offset))
        return g_curr_sheet;
    a_msheet_table &table = merged_stam[set];
    for (uint16_t k = 1; k <= table.nsheets; ++k)
        if (Sheet_Holds(table.sheets[k], id, offset)) return &table.sheets[k];
    return nullptr;
}

void Seq_To_Sheet(a_stamp_set targset, int16_t targid, int16_t &offset, Rect &source,
                  a_msheet *&sheet) {
    if (Is_Custom(targset, targid)) {
        sheet = &g_custom_sheet;
        offset = 0;
        source = Custom_Pix().bounds;
        return;
    }
    // A stamp that can't be found is replaced by the placeholder, so the sheet handed back may
    // belong to another set than targset.
    sheet = Stamp_Find_Sheet(targset, targid, offset);
    if (!sheet) sheet = Stamp_Find_Sheet(CLEAR_STAMPSET, PLACEHOLDER_CLEAR_ID, offset);
    if (!sheet) Res_NoLoad(Make_OSType("STAM"), PLACEHOLDER_CLEAR_ID);
    source = Offset_To_Source(*sheet, offset);
}

// Finds the stamp and makes its sheet current. On false the image could not be loaded, but sheet
// still points at a valid entry.
bool Stamp_Get_Info(a_stamp_set set, int16_t id, a_msheet *&sheet, Rect &source) {
    int16_t offset = 0;
    Seq_To_Sheet(set, id, offset, source, sheet);
    if (sheet == &g_custom_sheet) return true;
    bool ok = Sheet_MakeCurr(*sheet);
    // Worked out again because a sheet without cells takes its rectangle from the image's bounds,
    // which the load may have just filled in.
    source = Offset_To_Source(*sheet, offset);
    return ok;
}

bool Stamp_Get_Preshrunk(a_stamp_set set, int16_t id, a_msheet *&sheet, Rect &source) {
    int16_t offset = 0;
    Seq_To_Sheet(set, id, offset, source, sheet);
    if (sheet == &g_custom_sheet) return true;
    // The offset found in the full-size sheet is reused in the small one, so both must number
    // their cells alike; only the cell sizes may differ. Without a small copy the full-size sheet
    // is used.
    if (sheet->set == STAMP_STAMPSET)
        if (a_msheet *small = Find_Preshrunk(*sheet)) sheet = small;
    bool ok = Sheet_MakeCurr(*sheet);
    source = Offset_To_Source(*sheet, offset);
    return ok;
}

// Replaces obj with the stamp trimmed to its visible box, so the result can be smaller than its
// cell. Since the old contents are disposed, obj must hold a valid or empty pixel map on entry.
void Stamp_Get(a_stamp_set set, int16_t id, PixMap &obj) {
    if (Is_Custom(set, id)) return PixMap_Copy(Custom_Pix(), obj);
    a_msheet *sheet = nullptr;
    Rect source, box{0, 0, 0, 0};
    bool ok = Stamp_Get_Info(set, id, sheet, source);
    a_sheet_file file(*sheet);
    // After a failed load the box stays empty, and the blank case below takes over.
    if (ok) Pixt_BoundingBox(sheet->pixt, source, box);
    // Nothing visible: one white pixel, which draws nothing.
    bool blank = EmptyRect(box);
    if (blank) box = Rect{0, 0, 1, 1};
    Dispose_PixMap(obj);
    obj = New_PixMap(Rect{0, 0, Rect_Width(box), Rect_Height(box)}, 8, nullptr);
    if (!blank) Pixt_To_Pix(sheet->pixt, obj, box, obj.bounds, true, nullptr);
}

void Stamp_Paint(a_stamp_set set, int16_t id, const Rect &destrect, bool opaque, bool shrink) {
    a_msheet *sheet = nullptr;
    Rect source;
    bool ok = Stamp_Get_Preshrunk(set, id, sheet, source);
    Point s, d, c;
    RectSize(source, s);
    RectSize(destrect, d);
    RectCenter(destrect, c);
    bool cut = false;
    Point size = Paint_Size(s, d, shrink, cut);
    Rect drawn;
    SetRectCenter(drawn, c.h, c.v, size.h, size.v);
    // The picture won't cover the whole cell, so the margin is cleared first. This comes before
    // the load check, so it happens for a failed load too.
    if (opaque && (size.h < d.h || size.v < d.v)) {
        PenNormal();
        BackColor(WHITE_COLOR_CODE);
        EraseRect(destrect);
    }
    if (!ok) return;
    RgnHandle clip = nullptr;
    // A clip region is made only for a picture larger than its cell; otherwise the null handle
    // means no clipping.
    if (cut) {
        clip = NewRgn();
        RectRgn(clip, destrect);
    }
    if (sheet == &g_custom_sheet) {
        ForeColor(BLACK_COLOR_CODE);
        BackColor(WHITE_COLOR_CODE);
        Pix_To_Port(Custom_Pix(), nullptr, source, drawn, opaque ? 0 : 17, clip);
    } else {
        a_sheet_file file(*sheet);
        Pixt_DrawPartial(sheet->pixt, source, drawn, opaque, clip);
    }
    DisposeRgn(clip);
}

void Stamp_DrawElement(int16_t id, const Rect &destrect) {
    a_bar bar = g.dv.curr_bar;
    // In these two bars a large picture is scaled down to its cell; in the others it is cut at the
    // cell's edge.
    bool shrink = bar == STAMP_BAR || bar == ALPHABET_BAR;
    Stamp_Paint(gs.bard[bar].stampset, id, destrect, true, shrink);
}

} // namespace morvel
