// Printers without paper: each job is written as a PDF file into a folder, so tests can look at
// the pages, and the PDF file is written as on the desktop.
#pragma once

#include "host/HostPrint.h"

#include <string>
#include <vector>

namespace morvel {

class HeadlessPrint : public HostPrint {
public:
    HeadlessPrint() { Clear(); }
    std::vector<HostPrinter> Printers() override;
    bool Paper(const std::string &printer, HostPaper &paper) override;
    bool Print(const std::string &printer, const HostPrintJob &job) override;
    bool Write_PDF(const std::string &path, const HostPrintJob &job) override;

    // No printers, no jobs, 300-dot letter paper, jobs into the current folder (test set-up).
    void Clear();
    // The path of the PDF of job n (from 1) on printer.
    std::string Job_Path(const std::string &printer, int n) const;

    std::vector<HostPrinter> printers; // what Printers() answers
    HostPaper paper;                   // the paper of every printer
    std::string folder = ".";          // where the jobs go
    bool refuse = false;               // every job fails, as with a printer switched off
    std::vector<std::string> printed;  // the printer each job went to
};

inline HeadlessPrint g_headless_print;

} // namespace morvel
