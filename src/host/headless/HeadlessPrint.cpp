/*
 * Stands in for a printing service by turning each job into a numbered PDF with Job_To_PDF_File,
 * against the printer list, paper and folder that its caller sets.
 */
#include "host/headless/HeadlessPrint.h"

#include "host/sdl/CairoPage.h"

#include <algorithm>

namespace morvel {

namespace {

// Letter paper at 300 dots per inch with the quarter-inch margins of a common desktop printer.
HostPaper Letter_300() {
    HostPaper p;
    p.dpi_h = p.dpi_v = 300;
    p.page_w = 2550;
    p.page_h = 3300;
    p.offset_h = p.offset_v = 75;
    p.printable_w = 2400;
    p.printable_h = 3150;
    return p;
}

} // namespace

std::vector<HostPrinter> HeadlessPrint::Printers() {
    return printers;
}

bool HeadlessPrint::Paper(const std::string &printer, HostPaper &out) {
    if (printer.empty()) {
        out = PDF_File_Paper();
        return true;
    }
    bool known = std::any_of(printers.begin(), printers.end(),
                             [&](const HostPrinter &p) { return p.name == printer; });
    if (known) out = paper;
    return known;
}

bool HeadlessPrint::Print(const std::string &printer, const HostPrintJob &job) {
    HostPaper unused;
    // Paper accepts an empty name as the PDF file's paper, so Print has to rule it out by itself.
    if (refuse || !Paper(printer, unused) || printer.empty()) return false;
    // The job is recorded before it is counted, so numbers start at 1 and run per printer: a
    // second job to Laser goes to folder/Laser-2.pdf. A failed write takes the entry back, leaving
    // its number for the next job.
    printed.push_back(printer);
    int n = int(std::count(printed.begin(), printed.end(), printer));
    if (Job_To_PDF_File(Job_Path(printer, n), job)) return true;
    printed.pop_back();
    return false;
}

bool HeadlessPrint::Write_PDF(const std::string &path, const HostPrintJob &job) {
    return Job_To_PDF_File(path, job);
}

void HeadlessPrint::Clear() {
    printers.clear();
    paper = Letter_300();
    folder = ".";
    refuse = false;
    printed.clear();
}

std::string HeadlessPrint::Job_Path(const std::string &printer, int n) const {
    return folder + "/" + printer + "-" + std::to_string(n) + ".pdf";
}

} // namespace morvel
