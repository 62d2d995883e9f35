// The printing service: the printers there are, the paper of each, and jobs of whole pages. A
// page is pictures of 8-bit pixels stretched into rectangles plus an optional frame, everything
// in printer dots from the printable area's top-left corner and clipped to that area.
//
// Besides the host's printers there is always the PDF file, named by the empty printer name:
// its pages are written to a file the caller names instead of being sent anywhere.
#pragma once

#include "graphics/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morvel {

struct HostPrinter {
    std::string name;        // the name jobs are sent to
    std::string description; // what the user sees; the name when the host has nothing better
    bool is_default = false;
};

// A printer's paper, in dots.
struct HostPaper {
    int32_t dpi_h = 0, dpi_v = 0;
    int32_t page_w = 0, page_h = 0;           // the whole sheet
    int32_t printable_w = 0, printable_h = 0; // the area the printer reaches
    int32_t offset_h = 0, offset_v = 0;       // of that area within the sheet
};

struct HostRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// An 8-bit picture stretched into dest, each pixel a solid block. Rows are bottom-up, as the
// engine stores them; colors has 256 entries.
struct HostPageImage {
    const uint8_t *pixels = nullptr;
    int32_t width = 0, height = 0, row_bytes = 0;
    const a_pixel32 *colors = nullptr;
    HostRect dest;
};

struct HostPage {
    std::vector<HostPageImage> images; // painted in order
    int32_t frame_width = 0;           // 0: no frame
    HostRect frame;                    // the frame's outer edge
};

struct HostPrintJob {
    std::string title;
    HostPaper paper;    // the paper the page was laid out on
    int16_t copies = 1; // the page is printed this many times
    HostPage page;
};

struct HostPrint {
    virtual ~HostPrint() = default;
    // The host's printers (the PDF file is not among them).
    virtual std::vector<HostPrinter> Printers() = 0;
    // The printer's paper; the empty name gives the PDF file's. False when the printer is gone.
    virtual bool Paper(const std::string &printer, HostPaper &paper) = 0;
    // Prints the job on the printer; false when the job could not be handed over whole.
    virtual bool Print(const std::string &printer, const HostPrintJob &job) = 0;
    // Writes the job to the PDF file at path (replacing what was there); false, leaving nothing
    // new behind, when it cannot be written.
    virtual bool Write_PDF(const std::string &path, const HostPrintJob &job) = 0;
};

// Installed by the host backend at start-up.
inline HostPrint *g_host_print = nullptr;

} // namespace morvel
