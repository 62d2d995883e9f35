// The readers a document is read from a file with. The file layer, which sits above the painting
// engine, installs them at start-up; Doc_Read dispatches on the file's type. A reader left nil
// cannot read its kind of file.
#pragma once

#include "files/PictureScan.h"
#include "files/SysIO.h"
#include "print/KivoPrin.h"
#include "resources/ResContainer.h"

#include <cstdint>

namespace morvel {

// Reads the picture at path into scan and sets format: 0 on success, else the reader's error
// code with no picture left in scan.
using a_picture_reader = int16_t (*)(const FSSpec &path, a_picture_scan_rec &scan,
                                     a_file_format &format);

struct a_doc_readers {
    // The four-character type of the file at path ("BMP ", "HIST" ...); false when there is none.
    bool (*file_type)(const FSSpec &path, OSType &type) = nullptr;
    a_picture_reader ilbm = nullptr;
    a_picture_reader pict = nullptr;
    a_picture_reader bmp = nullptr;
    a_picture_reader gif = nullptr;
    // Reads the history document at path into an empty stream and sets g_doc.doc_bounds,
    // g_doc.doc_canvas_spec and g.sp.doc_world; false when it cannot be read.
    bool (*history)(const FSSpec &path) = nullptr;
    // The print settings and canvas a picture saved by this program carries; false, with both
    // unchanged, when it carries none.
    bool (*print_options)(const FSSpec &path, a_print_info &info, a_canvas_spec &canv) = nullptr;
};

inline a_doc_readers g_doc_readers;

} // namespace morvel
