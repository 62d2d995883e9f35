#include "app/M.h"

#include "paint/KivoDef.h"

namespace morvel {

void OK_Alert(int16_t stringx, bool abortflag) {
    if (gs.controller != HUMAN && !abortflag) return;
    if (g_alert_presenter) g_alert_presenter(stringx, abortflag);
}

} // namespace morvel
