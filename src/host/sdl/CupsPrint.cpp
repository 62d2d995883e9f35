/*
 * Lists the printers CUPS knows, reads their default paper and sends them jobs. Paper and Print
 * look a named printer up afresh through a_dest, which holds the CUPS handles for the length of
 * the call. Print draws the whole PDF in memory before Send creates a job, so a drawing failure
 * leaves nothing in the queue.
 */
#include "host/sdl/CupsPrint.h"

#include "host/sdl/CairoPage.h"

#include <cups/cups.h>

#include <memory>

namespace morvel {

namespace {

// Used when a printer states no resolution of its own.
constexpr int32_t FALLBACK_DPI = 300;

struct a_dest_deleter {
    void operator()(cups_dest_t *d) const { cupsFreeDests(1, d); }
};
struct a_dinfo_deleter {
    void operator()(cups_dinfo_t *i) const { cupsFreeDestInfo(i); }
};

// A printer of the service with what it says about itself.
struct a_dest {
    std::unique_ptr<cups_dest_t, a_dest_deleter> dest;
    std::unique_ptr<cups_dinfo_t, a_dinfo_deleter> info;

    // The info can only be asked for once the printer is found; either may stay null, so callers
    // test Is_Open first. Members are destroyed in reverse order, info before dest.
    explicit a_dest(const std::string &name)
        : dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr)) {
        if (dest) info.reset(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    }
    bool Is_Open() const { return dest && info; }
};

// One figure serves both directions: 600 by 1200 dpi gives 600. Per-centimetre values are
// converted, 118 becoming 299.
int32_t Resolution(a_dest &d) {
    ipp_attribute_t *attr =
        cupsFindDestDefault(CUPS_HTTP_DEFAULT, d.dest.get(), d.info.get(), "printer-resolution");
    if (!attr) return FALLBACK_DPI;
    int yres = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    int xres = ippGetResolution(attr, 0, &yres, &units);
    if (units == IPP_RES_PER_CM) xres = xres * 254 / 100;
    return xres > 0 ? xres : FALLBACK_DPI;
}

// The printer's default paper; one that does not say (a raw queue) gets the PDF file's, whose
// margins any printer can reach.
bool Dest_Paper(a_dest &d, HostPaper &paper) {
    cups_size_t size;
    if (!cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, d.dest.get(), d.info.get(), 0, &size)) {
        paper = PDF_File_Paper();
        return true;
    }
    int32_t dpi = Resolution(d);
    // CUPS gives sizes and margins in hundredths of a millimetre: Letter with margins of 635 at
    // 300 dpi gives offsets of 75 and a printable width of 2400.
    paper.dpi_h = paper.dpi_v = dpi;
    paper.page_w = Hmm_To_Dots(size.width, dpi);
    paper.page_h = Hmm_To_Dots(size.length, dpi);
    paper.offset_h = Hmm_To_Dots(size.left, dpi);
    paper.offset_v = Hmm_To_Dots(size.top, dpi);
    paper.printable_w = Hmm_To_Dots(size.width - size.left - size.right, dpi);
    paper.printable_h = Hmm_To_Dots(size.length - size.top - size.bottom, dpi);
    return paper.page_w > 0 && paper.page_h > 0 && paper.printable_w > 0 && paper.printable_h > 0;
}

bool Send(a_dest &d, const std::string &title, const std::vector<uint8_t> &pdf) {
    int job_id = 0;
    // IPP success codes are the low ones up to this constant, so a greater status means that no
    // job was made.
    if (cupsCreateDestJob(CUPS_HTTP_DEFAULT, d.dest.get(), d.info.get(), &job_id, title.c_str(), 0,
                          nullptr) > IPP_STATUS_OK_CONFLICTING)
        return false;
    bool ok =
        cupsStartDestDocument(CUPS_HTTP_DEFAULT, d.dest.get(), d.info.get(), job_id, title.c_str(),
                              CUPS_FORMAT_PDF, 0, nullptr, 1) == HTTP_STATUS_CONTINUE;
    ok = ok && cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char *>(pdf.data()),
                                    pdf.size()) == HTTP_STATUS_CONTINUE;
    // The call stands before ok so that the document is finished even when writing failed; a job
    // that failed at any of these steps is then cancelled.
    ok = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, d.dest.get(), d.info.get()) <=
             IPP_STATUS_OK_CONFLICTING &&
         ok;
    if (!ok) cupsCancelDestJob(CUPS_HTTP_DEFAULT, d.dest.get(), job_id);
    return ok;
}

struct CupsPrint : HostPrint {
    std::vector<HostPrinter> Printers() override {
        cups_dest_t *dests = nullptr;
        int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        std::vector<HostPrinter> out;
        for (int i = 0; i < n; ++i) {
            const cups_dest_t &d = dests[i];
            if (d.instance) continue; // instances are option sets of a printer listed anyway
            const char *info = cupsGetOption("printer-info", d.num_options, d.options);
            // A printer without a description is shown under its queue name.
            out.push_back(HostPrinter{d.name, info && *info ? info : d.name, d.is_default != 0});
        }
        cupsFreeDests(n, dests);
        return out;
    }

    bool Paper(const std::string &printer, HostPaper &paper) override {
        if (printer.empty()) {
            paper = PDF_File_Paper();
            return true;
        }
        a_dest d(printer);
        return d.Is_Open() && Dest_Paper(d, paper);
    }

    bool Print(const std::string &printer, const HostPrintJob &job) override {
        a_dest d(printer);
        std::vector<uint8_t> pdf;
        return d.Is_Open() && Job_To_PDF(job, pdf) && Send(d, job.title, pdf);
    }

    bool Write_PDF(const std::string &path, const HostPrintJob &job) override {
        return Job_To_PDF_File(path, job);
    }
};

} // namespace

// Built on the first call and kept until the process ends.
HostPrint &Cups_Print() {
    static CupsPrint print;
    return print;
}

} // namespace morvel
