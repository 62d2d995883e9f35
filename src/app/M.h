// The program module: the alerts every part of the program may show.
#pragma once

#include <cstdint>

namespace morvel {

// Shows an alert of string list 400 with its one button.
using a_alert_presenter = void (*)(int16_t stringx, bool abortflag);
// Installed by the program with its alert screen (tests install a recorder); nil shows nothing.
inline a_alert_presenter g_alert_presenter = nullptr;

// Shows item stringx of string list 400. Suppressed while a ghost plays back unless abortflag,
// which asks the program to end after the alert.
void OK_Alert(int16_t stringx, bool abortflag);

} // namespace morvel
