// Saving the document: the formats offered and the writer each format goes to.
#pragma once

#include "files/SysIO.h"
#include "paint/DocReaders.h"

namespace morvel {

// The reader of pictures of a four-character type ("BMP ", "GIFf", "ILBM"); nil for others.
a_picture_reader Picture_Reader(OSType type);
// Installs the readers documents are read with: the pictures by suffix, their print settings,
// and the native history.
void Install_Doc_Readers();

// Set at start-up when the companion postcard program is present.
inline bool can_win_postcard = false;

// The formats the save screen offers for the open document: the native history (only when the
// history reaches back to the bare canvas) and BMP; above NORMAL_LEVEL also the postcard when
// its program is present.
a_format_set Calc_Format_Enable();

// Writes the document's picture, or its history, to g_doc.doc_path in format, replacing the
// file there only once the new one is whole. A successful write marks the document unchanged
// and saved; a failure shows alert 15 and leaves the document, and the file, as they were.
// Whether it was written; a format no writer takes is an internal error.
bool Doc_Write(a_file_format format);

} // namespace morvel
