// The printed page: the printer's scales, where the picture goes on the sheet, its caption and
// frame, and the job the host prints.
#include "print/KivoPrin.h"

#include "app/M.h"
#include "app/SysAlert.h"
#include "graphics/Asm32.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysVideo.h"
#include "graphics/SysWin.h"
#include "paint/KivoDef.h"
#include "paint/KivoFunc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace morvel {

namespace {

// The caption: its font size and its gap below the picture in document pixels (scaled with
// the picture on paper), and the box it has, room for three lines.
constexpr int16_t CAPTION_SIZE = 10, CAPTION_GAP = 4, CAPTION_HEIGHT = 36;
constexpr int16_t ALERT_NO_PRINTER = 11, ALERT_FAILED = 36;
// Paper is described in 16-bit dots: a finer printer is taken at half its resolution.
constexpr int32_t DOT_LIMIT = 16000;

HostPaper Paper_Within_16(HostPaper p) {
    while (p.page_w > DOT_LIMIT || p.page_h > DOT_LIMIT) {
        for (int32_t *v : {&p.dpi_h, &p.dpi_v, &p.page_w, &p.page_h, &p.printable_w, &p.printable_h,
                           &p.offset_h, &p.offset_v})
            *v /= 2;
    }
    return p;
}

int16_t Base_Resolution(int32_t dpi) {
    if (dpi % 72 == 0) return 72;
    if (dpi % 75 == 0) return 75;
    return 72;
}

a_ratio Ratio_72(int32_t dpi) {
    int16_t base = Base_Resolution(dpi);
    if (dpi > base) return a_ratio{int16_t(dpi / base), 1};
    return a_ratio{int16_t(dpi), base};
}

int16_t To_Doc(int16_t dots, a_ratio r) {
    return Asm32_Fraction(dots, r.den, r.num);
}

Rect To_Doc(const Rect &dots, a_ratio r) {
    return Rect{To_Doc(dots.left, r), To_Doc(dots.top, r), To_Doc(dots.right, r),
                To_Doc(dots.bottom, r)};
}

int32_t To_Dots(int32_t v, a_ratio r) {
    return v * r.num / r.den;
}

HostRect To_Dots(const Rect &doc, a_ratio r) {
    return HostRect{To_Dots(doc.left, r), To_Dots(doc.top, r), To_Dots(doc.right, r),
                    To_Dots(doc.bottom, r)};
}

// Where the centre of the document goes on one axis: its own centre, or, when the printable
// area is the smaller, moved toward the sheet's centre as far as the overhang allows.
int16_t Axis_Target(int16_t lo, int16_t hi, int16_t sheet_lo, int16_t sheet_hi, int16_t printable) {
    int16_t centre = int16_t((lo + hi) / 2);
    int16_t size = int16_t(hi - lo);
    if (printable >= size) return centre;
    int16_t sheet = int16_t((sheet_lo + sheet_hi) / 2);
    int16_t step = int16_t(std::min(std::abs(sheet - centre), (size - printable) / 2));
    return int16_t(sheet > centre ? centre + step : centre - step);
}

Rect Caption_Box(const Rect &picture) {
    int16_t top = int16_t(picture.bottom + CAPTION_GAP);
    return Rect{picture.left, top, picture.right, int16_t(top + CAPTION_HEIGHT)};
}

// The caption's lines centred in box of the current port at size pixels a line; a line that
// would pass the box's bottom is left out, and a word wider than the box is cut.
void Caption_Draw(const Rect &box, int16_t size) {
    const char *caption = g_doc.doc_print.print_options.caption;
    std::string text(caption, ::strnlen(caption, sizeof g_doc.doc_print.print_options.caption));
    if (text.empty() || size < 1 || !Select_Host_Font("", size, 0)) return;
    FontInfo info;
    GetFontInfo(info);
    int16_t width = Rect_Width(box);
    int16_t base = int16_t(box.top + info.ascent);
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE);
    for (std::string line : Wrap_Lines(text, width)) {
        if (base + info.descent > box.bottom) break;
        while (!line.empty() && StringWidth(line) > width) line.pop_back();
        MoveTo(int16_t((box.left + box.right - StringWidth(line)) / 2), base);
        DrawString(line);
        base = int16_t(base + info.ascent + info.descent);
    }
}

// The document's printer and its paper, choosing the default printer, or else the PDF file,
// when it has none.
bool Doc_Paper(a_print_info &info, HostPaper &paper) {
    std::string name;
    if (Print_Get_Printer(info, name, paper) || Get_Default_Printer(info))
        return Print_Get_Printer(info, name, paper);
    if (!g_host_print || !g_host_print->Paper("", paper)) return false;
    Print_Set_Printer(info, "", paper);
    return true;
}

HostPageImage Image_Of(const PixMap &pix, const HostRect &dest) {
    HostPageImage img;
    img.pixels = pix.baseAddr;
    img.width = Rect_Width(pix.bounds);
    img.height = Rect_Height(pix.bounds);
    img.row_bytes = pix.rowBytes & 0x3FFF;
    img.colors = g_video.main_colors32;
    img.dest = dest;
    return img;
}

// The caption under picture (document pixels in the printable area's coordinates), drawn at
// the printer's resolution into a world of its own; false when there is no memory for it.
bool Add_Caption(const Rect &picture, a_ratio r, a_print_page &page) {
    if (!g_doc.doc_print.print_options.caption[0]) return true;
    HostRect dots = To_Dots(Caption_Box(picture), r);
    const HostPaper &paper = page.job.paper;
    if (dots.top >= paper.printable_h || dots.right <= dots.left) return true;
    Rect local{0, 0, int16_t(dots.right - dots.left), int16_t(dots.bottom - dots.top)};
    if (New_GWorld(local, 8, nullptr, page.caption) != 0) return false;
    Push_GWorld(page.caption);
    BackColor(WHITE_COLOR_CODE);
    EraseRect(local);
    Caption_Draw(local, int16_t(To_Dots(CAPTION_SIZE, r)));
    Pop_GWorld();
    page.job.page.images.push_back(Image_Of(page.caption->pix, dots));
    return true;
}

} // namespace

a_print_page::~a_print_page() {
    Dispose_GWorld(caption);
}

int16_t Fit_Indent(const HostPaper &paper) {
    int32_t quarter = std::min(paper.printable_w, paper.printable_h) / 4;
    return int16_t(std::min(paper.dpi_h / 2, quarter));
}

a_ratio Print_Ratio(const a_print_scaling &scaling) {
    return scaling.use_72 ? scaling.ratio_72 : scaling.ratio_fit;
}

void Calc_ViewRatio(const HostPaper &in, Point doc_size, Rect &paper_bounds, Rect &print_bounds,
                    a_print_scaling &scaling) {
    HostPaper p = Paper_Within_16(in);
    Rect sheet{int16_t(-p.offset_h), int16_t(-p.offset_v), int16_t(p.page_w - p.offset_h),
               int16_t(p.page_h - p.offset_v)};
    Rect printable{0, 0, int16_t(p.printable_w), int16_t(p.printable_h)};
    doc_size = Point{std::max<int16_t>(doc_size.h, 1), std::max<int16_t>(doc_size.v, 1)};
    scaling.ratio_72 = Ratio_72(p.dpi_h);
    scaling.ratio_fit =
        Calc_Reduction2(doc_size, Point{printable.right, printable.bottom}, Fit_Indent(p));
    a_ratio r = Print_Ratio(scaling);
    paper_bounds = To_Doc(sheet, r);
    print_bounds = To_Doc(printable, r);
}

Point Calc_Paper_Size(const HostPaper &paper, const Rect &doc, Rect &paper_bounds,
                      Rect &print_bounds, a_print_scaling &scaling) {
    Calc_ViewRatio(paper, Point{Rect_Width(doc), Rect_Height(doc)}, paper_bounds, print_bounds,
                   scaling);
    const Rect &pb = print_bounds;
    int16_t th =
        Axis_Target(doc.left, doc.right, paper_bounds.left, paper_bounds.right, Rect_Width(pb));
    int16_t tv =
        Axis_Target(doc.top, doc.bottom, paper_bounds.top, paper_bounds.bottom, Rect_Height(pb));
    return Point{int16_t((pb.left + pb.right) / 2 - th), int16_t((pb.top + pb.bottom) / 2 - tv)};
}

bool Print_GetPaperDesc(bool errmsg, a_print_info &info) {
    HostPaper paper;
    if (!Doc_Paper(info, paper)) {
        if (errmsg) OK_Alert(ALERT_NO_PRINTER, false);
        return false;
    }
    const Rect &doc = g_doc.doc_bounds;
    Calc_ViewRatio(paper, Point{Rect_Width(doc), Rect_Height(doc)}, info.paper_bounds,
                   info.print_bounds, info.scaling);
    return true;
}

void Print_UpdatePaper(const Rect &doc_bounds) {
    a_print_info &info = g_doc.doc_print;
    HostPaper paper;
    if (!Doc_Paper(info, paper)) return;
    Point off =
        Calc_Paper_Size(paper, doc_bounds, info.paper_bounds, info.print_bounds, info.scaling);
    // The page view keeps the picture where it is and moves the sheet round it.
    OffsetRect(info.paper_bounds, int16_t(-off.h), int16_t(-off.v));
    OffsetRect(info.print_bounds, int16_t(-off.h), int16_t(-off.v));
}

void Draw_Caption(uint16_t vx) {
    Rect box, unit;
    CellToScreenRect(vx, Caption_Box(g_doc.doc_bounds), box);
    if (!IsRectVisible(box)) return;
    CellToScreenRect(vx, Rect{0, 0, CAPTION_SIZE, CAPTION_SIZE}, unit);
    Caption_Draw(box, Rect_Height(unit));
}

bool Print_Compose(int16_t copies, a_print_page &page) {
    a_print_info &info = g_doc.doc_print;
    HostPrintJob &job = page.job;
    if (!Doc_Paper(info, job.paper)) return false;
    job.paper = Paper_Within_16(job.paper);
    job.copies = copies;
    char name[256];
    Path_To_Name(g_doc.doc_path, name);
    job.title = name;
    Print_UpdatePaper(g_doc.doc_bounds);
    Rect picture = g_doc.doc_bounds;
    OffsetRect(picture, int16_t(-info.print_bounds.left), int16_t(-info.print_bounds.top));
    a_ratio r = Print_Ratio(info.scaling);
    job.page.images.push_back(Image_Of(g.sp.doc_world->pix, To_Dots(picture, r)));
    if (!Add_Caption(picture, r, page)) return false;
    if (info.print_options.border > 0) {
        int32_t w = std::max<int32_t>(1, To_Dots(info.print_options.border, r));
        HostRect f = To_Dots(picture, r);
        job.page.frame_width = w;
        job.page.frame = HostRect{f.left - w, f.top - w, f.right + w, f.bottom + w};
    }
    return true;
}

void Printing_Failed_Msg() {
    OK_Alert(ALERT_FAILED, false);
}

} // namespace morvel
