// Per-document print settings and the trailer that carries them in BMP documents.
#pragma once

#include "files/ByteStream.h"
#include "files/SysIO.h"
#include "graphics/Fast.h"
#include "graphics/Types.h"
#include "host/HostPrint.h"

#include <cstddef>
#include <string>

namespace morvel {

struct a_print_option {
    int16_t border = 0;     // frame width in printer dots; 0: no frame
    char caption[256] = {}; // ended by a zero byte unless full
    bool color_ribbon = false;
};

struct a_print_scaling {
    bool use_72 = false; // print at the 72-dot scale rather than fitted
    a_ratio ratio_72{1, 1};
    a_ratio ratio_fit{1, 1};
};

// The print settings of one document; the rectangles are in document pixels.
struct a_print_info {
    a_print_option print_options;
    Rect paper_bounds{0, 0, 0, 0};
    Rect print_bounds{0, 0, 0, 0};
    a_print_scaling scaling;
    // The host's printer mode and name, kept across jobs within a run; never stored.
    Handle printer_mode = nullptr;
    Handle printer_name = nullptr;
};

// The canvas a document was started from; canvas_id 0 is white.
struct a_canvas_spec {
    int16_t canvas_cat = 0;
    int16_t canvas_id = 0;
};

// ---- Options and the chosen printer ------------------------------------------------------

// Border 0, the credit line (item 2 of list 601) as the caption, colour ribbon on.
void Set_Default_PrintOptions(a_print_option &options);
// A new document's settings: the default options, no printer, 1:1 scales, no sheet.
void Print_Info_Init(a_print_info &info);
// Empty printer handles, not released: a document that has no printer chosen yet.
void Null_Setup(a_print_info &info);
// Releases the printer handles and empties them.
void Dispose_Setup(a_print_info &info);
// The printer chosen for the document (empty: the PDF file), and its paper; false when none is
// chosen yet.
bool Print_Get_Printer(const a_print_info &info, std::string &name, HostPaper &paper);
// Makes name, with its paper, the document's printer (replacing the handles).
void Print_Set_Printer(a_print_info &info, const std::string &name, const HostPaper &paper);
// The host's default printer, without asking anything, as the document's printer; false when the
// host has none (or it does not answer).
bool Get_Default_Printer(a_print_info &info);

// ---- The page --------------------------------------------------------------------------------

// The fitted scale leaves this much of the printable area free on each side: half an inch.
int16_t Fit_Indent(const HostPaper &paper);
// The printer's scales for a document of doc_size, and the sheet and printable area in document
// pixels at the scale in force (scaling.use_72 as given), the printable area's origin at (0, 0).
void Calc_ViewRatio(const HostPaper &paper, Point doc_size, Rect &paper_bounds, Rect &print_bounds,
                    a_print_scaling &scaling);
// Calc_ViewRatio, then the place of the document on the page: the returned offset moves
// doc_bounds to where it prints in the printable area's coordinates.
Point Calc_Paper_Size(const HostPaper &paper, const Rect &doc_bounds, Rect &paper_bounds,
                      Rect &print_bounds, a_print_scaling &scaling);
// The scale in force.
a_ratio Print_Ratio(const a_print_scaling &scaling);
// The document's paper from its printer, choosing the default printer (or the PDF file) when it
// has none; paper_bounds, print_bounds and the scaling are refreshed for the document's size.
// False when the printer no longer answers; with errmsg that shows alert 11 first.
bool Print_GetPaperDesc(bool errmsg, a_print_info &info);
// Recomputes the current document's sheet and printable area around doc_bounds, as the page
// view shows them.
void Print_UpdatePaper(const Rect &doc_bounds);
// The caption under the picture in view vx, as on paper; nothing when it is not visible.
void Draw_Caption(uint16_t vx);
// A page of the current document with the pictures it points into; releasing it releases them.
struct a_print_page {
    HostPrintJob job;
    a_print_page() = default;
    a_print_page(const a_print_page &) = delete;
    a_print_page &operator=(const a_print_page &) = delete;
    ~a_print_page();
    struct a_gworld_rec *caption = nullptr;
};
// Lays out the current document on its printer's paper: the canvas at the scale in force,
// placed as Calc_Paper_Size says, the caption under it and the frame round it, copies times.
// False when no paper can be had or there is no memory for the caption.
bool Print_Compose(int16_t copies, a_print_page &page);

// ---- Printing --------------------------------------------------------------------------------

// Alert 36: the printer is off or gone.
void Printing_Failed_Msg();
// The print screen, then the page to the printer chosen there, or into a PDF file in the
// paintings folder; failures are shown as alerts. Whether a page was printed.
bool Print_Doc();
// Prints the current document without asking: on the default printer, or into a PDF file in
// the paintings folder when there is none. One line on stdout says where it went; a failure is
// one line on stderr. Whether it was printed.
bool Print_Doc_Unattended();
// The page set-up screen: scaling, frame and caption; the paper description is refreshed when
// the child confirms. Whether the child did.
bool Print_PageSetup(bool appendflag);

// The trailer follows a BMP document at the offset its file header gives as the total size.
constexpr size_t PRINT_TRAILER_BYTES = 300;

// The trailer of info and canv, little-endian, signature "ARTK"; the printer handles are stored
// as 0.
void Print_Options_Write(const a_print_info &info, const a_canvas_spec &canv,
                         uint8_t out[PRINT_TRAILER_BYTES]);
// Reads the trailer of the BMP document at path into info (printer handles aside) and canv.
// False, with both unchanged, when the file is too short, the signature is not "ARTK" or a
// stored scale is not a positive ratio.
bool Print_Options_Read(const FSSpec &path, a_print_info &info, a_canvas_spec &canv);
// The same from the document's bytes, src at its start.
bool Print_Options_Read_2(a_byte_source &src, a_print_info &info, a_canvas_spec &canv);

} // namespace morvel
