// The command line's render mode: a document or picture read without a window and written out
// as a picture.
#pragma once

namespace morvel {

// Reads the picture at in and writes it to out in the format out's suffix names (.BMP, .GIF or
// .LBM, any case), keeping its colours and, into .LBM, its cycling ranges; a history document
// (.MVL) is replayed to its end on the program started on the host installed, and its picture
// written in the main palette's colours. The program's resources must be in place. The exit
// status: 0, or 1 after a line on stderr saying what failed.
int Render_Main(const char *in, const char *out);

} // namespace morvel
