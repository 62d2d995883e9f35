// The document commands: New, Open, Close, Save, Save As, Quit and printing a file named on the
// command line, with the save-changes question.
#pragma once

#include "files/SysIO.h"
#include "panels/KivoBrow.h"

#include <cstdint>

namespace morvel {

// The yes/no question: sound promptsound spoken, with a cancel choice when cancel. Nil asks with
// the pictorial yes/no screen (Ask_YesNo); tests install their answers.
using a_yesno_proc = a_ask_yesno (*)(int16_t promptsound, bool cancel);
inline a_yesno_proc g_ask_yesno = nullptr;

// Prints the open document, whether it was printed; installed by the program, nil while it
// cannot print.
inline bool (*g_print_doc)() = nullptr;

// At start-up: the file layer's folders and the readers documents are read with.
void Files_Init();

// The save-changes question with prompt item prompt_strx of list 200: save, cancel or don't
// save.
a_ask_yesno Confirm_Msg(int16_t prompt_strx);

// Reads path as the document, a history replayed to its end at once and unseen; whether it was
// read. No document may be open.
bool Doc_Read_Replayed(const FSSpec &path);

// Closes the document, offering to save it; the start map follows when none is left open.
void Do_File_New();
// Offers to save changes (unless skipmsg), then opens path, or asks for a file when its name is
// empty.
void Do_File_Open(const FSSpec &path, bool skipmsg);
// Opens path, or the file the open screen gives when its name is empty, without the question.
void Do_File_Open2(const FSSpec &path);
// Reads path as the document, no questions; a failed read leaves no document open.
void Do_File_Open3(const FSSpec &path);
// Closes the document, offering to save a changed one; it stays open when the child cancels or
// the save does not happen. No document open is an internal error.
void Do_File_Close();
// Ends the program (g_doneflag) after offering to save a changed document, or after asking
// whether to quit an unchanged one; whether the quit went through.
bool Do_File_Quit();
// With no document open: reads path, replaying a history at once, prints it and disposes of it.
// Whether it was read and printed.
bool Do_File_Print(const FSSpec &path);
// Saves in the document's own format, or through Save As when it was never saved; whether it
// was saved (false when Save As was cancelled or the write failed, so that closing or quitting
// keeps the painting). No document open is an internal error.
bool Do_File_Save();
// Asks for a name and format and saves; false, with nothing changed, when cancelled, and false
// (with the new name and format kept) when the write failed.
bool Do_File_SaveAs();

} // namespace morvel
