// Print jobs drawn as PDF with cairo, for the printers and for the PDF file.
#pragma once

#include "host/HostPrint.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morvel {

// Hundredths of a millimetre as dots at dpi.
int32_t Hmm_To_Dots(int32_t hmm, int32_t dpi);
// The PDF file's paper: the system's paper size (/etc/papersize: a4 or letter), A4 when it
// names neither, at 300 dots per inch with half an inch left round the printable area.
HostPaper PDF_File_Paper();
// The job as a PDF document on its paper, one page a copy; false when cairo fails.
bool Job_To_PDF(const HostPrintJob &job, std::vector<uint8_t> &pdf);
// Job_To_PDF written to path, replacing it only once the new file is whole; false, leaving
// nothing new behind, when it cannot be.
bool Job_To_PDF_File(const std::string &path, const HostPrintJob &job);

} // namespace morvel
