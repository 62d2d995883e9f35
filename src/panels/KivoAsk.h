// The text entry screen: a picture screen run as a modal window, with a big field for the child's
// words, the three justification buttons, cancel and OK.
#pragma once

#include "app/SysField.h"
#include "app/SysModal.h"
#include "paint/KivoText.h"
#include "resources/SysPixt.h"

#include <cstdint>
#include <string>

namespace morvel {

// The screen while it is open. Parts: 1 cancel, 2 OK, 3 to 5 justify left, centre and right,
// 6 the text field.
struct a_askt_rec {
    a_pixt back_pixt;            // the screen's picture; the highlighted buttons below row 304
    Rect totbox{0, 0, 456, 301}; // the screen, in the picture and in the window
    a_text_field field;
    a_justification justify = JUST_CENTER;
    bool confirmed = false;
};
extern a_askt_rec *g_askt;

constexpr int16_t ASKT_CANCEL = 1, ASKT_OK = 2, ASKT_LEFT = 3, ASKT_RIGHT = 5, ASKT_FIELD = 6;

// Answers in place of the screen when set (tests that type nothing): true with the text to take.
using a_ask_text_proc = bool (*)(std::string &string);
inline a_ask_text_proc g_ask_text = nullptr;

// Runs the screen of picture dlog_id on string (at most 255 characters, several lines when
// multiple_line, letters typed as capitals with upshift_flag). True when the child confirmed:
// string then holds the edited text and g.dv.text_just the justification chosen. The prompt is
// part of the picture.
bool Ask_Text(bool multiple_line, bool upshift_flag, int16_t dlog_id, const std::string &prompt,
              std::string &string);

// The part under a point of the window (the field first, then buttons 1 to 5), or 0.
int16_t AskT_Where(Point local);
// Where part partix is in the window and its highlighted picture in the picture.
void AskT_Get_Info(int16_t partix, Rect &hilite_src, Rect &dst);
void AskT_Update();
// One event of the screen's window; true when it is closed.
bool AskT_Event(a_window *dialog, const a_modal_event &event, void *refcon);

} // namespace morvel
