// Event scripts: the input of a session without a window, one event a line.
//
//   move X Y [shift] [ctrl]             the pointer moves to (X, Y) of the program area
//   press X Y [right] [shift] [ctrl]    a button goes down at (X, Y) (the left one by default)
//   release X Y [right]                 and comes up again
//   key CODE [shift] [ctrl] [alt]       a key (a virtual code, 1 to 255) is pressed and let go
//   type TEXT                           each character of TEXT (UTF-8, Latin-1 range) is typed
//   wait TICKS                          the following events come TICKS ticks later
//
// Blank lines and lines starting with '#' are ignored; words are separated by blanks.
#pragma once

#include "host/HostDisplay.h"

#include <string>
#include <string_view>
#include <vector>

namespace morvel {

struct a_script_error {
    int32_t line = 0; // from 1
    std::string message;
};

// The events of a script, due from start_ms on (when_ms holds each event's time). False, with
// the first wrong line in err, when the script cannot be read; events is then empty.
bool Script_Parse(std::string_view text, uint32_t start_ms, std::vector<a_host_event> &events,
                  a_script_error &err);

} // namespace morvel
