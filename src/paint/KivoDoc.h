// The one document: made blank or on a canvas image, read from a file, set aside and brought
// back, disposed; and the choice of the main palette for it.
#pragma once

#include "graphics/Types.h"
#include "history/KivoPlay.h"

namespace morvel {

// A new document on canvas sheet id of the canvas stamp set, or on white when id is 0 (then cat
// is recorded as the category). False, with no document, when there is no memory for it.
bool Canvas_Selected(int16_t id, int16_t cat);
// Finishes a new document after Canvas_Selected: "Untitled", BMP, an empty history.
void Doc_New2();
// The "new" command: closes the painting (which may ask to save, and may be cancelled), then
// offers the canvases of the painting's category, or a white page when it had none.
void Do_NewCanvas();
// Reads the file named by g_doc.doc_path into a new document with the installed readers
// (DocReaders.h). A picture read becomes the starting point of an empty history; a history
// document is replayed by the ghost from its bare canvas. False when the file's type is not
// known or it cannot be read (alert 10; alert 16 when there is no memory for it).
bool Doc_Read(a_speed_control scontrol);
// Sets the document aside (not a file operation) for Doc_Restore to bring back once the
// document shown meanwhile has been disposed.
void Doc_Save();
void Doc_Restore();
// Frees the document.
void Doc_Dispose();
// The cell a press at BABY_LEVEL smashes at: cell kept 10 cells inside the document's edges.
Point Baby_Clamp(Point cell);
// The baby-level imprint: the next stamp of the stamp bar centred on targ. Neither recorded nor
// an undo point.
void Baby_Smash(Point targ);
// Makes cell targ the centre of the edit view.
void Doc_Center(Point targ);

// Rebuilds doc_canvas for g_doc.doc_canvas_spec: the part of the canvas image of the document's
// size, centred in the image, with its palette installed. False for a white canvas, and (after
// alert 19, with the canvas choice cleared) for a canvas no longer installed.
bool Read_Canvas();
struct a_canvas_spec;

// The file and id of the full-size picture of the canvas sheet whose thumbnail is PIXT
// canvas.canvas_id in category canvas.canvas_cat (the id after the thumbnail's); false, both -1,
// when no loaded sheet matches.
bool Canvas_Find_Full(const a_canvas_spec &canvas, int16_t &full_fd, int16_t &full_id);
// Makes PLTT id the main palette (PLTT 128 when it is missing), erasing the edit views first so
// no stale pixels show in wrong colours. Neither palette present is a missing resource.
void Set_Palette_Fallback(int16_t id);
// remap[i] := the main palette's index nearest to curr_map[i].
void Calc_Remap(const a_8_to_32_mapping &curr_map, a_8_to_8_mapping &remap);
// Cuts ss at a "." among its last five characters, then appends suffix.
void Replace_Suffix(char *ss, size_t size, const char *suffix);

struct a_keystroke;

// Moves the focus by (deltax, deltay) cells; nothing when both are 0.
void Doc_Scroll(int16_t deltax, int16_t deltay);
// Plain arrow keys move the document a small step in their direction, on screens at most 640
// pixels wide; whether the key was used.
bool Doc_KeyDown(const a_keystroke &key);

} // namespace morvel
