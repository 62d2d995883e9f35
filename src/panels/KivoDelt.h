// State variables: the settings other parts react to, each a slot of one table that says where
// its value lives, what runs when it changes and which variables it is computed from.
//
// Callers change a watched value only through the setters. A setter stores the value, runs the
// variable's change handler at once and marks the variable changed; SV_Finish, once per handled
// event, brings every derived value and every layout or menu refresh up to date, each at most
// once, in table order.
#pragma once

#include "graphics/Types.h"

#include <cstdint>

namespace morvel {

// The variables, in table order: a variable is computed only from variables before it.
enum a_statevar : uint8_t {
    SV_SOUND_OPTION = 0,
    SV_ZOOM_IX = 1,
    SV_TOOL_SELECTION = 2,
    SV_SYMMETRY_ENABLED = 3,
    SV_STENCIL_ENABLED = 4,
    SV_CYCLE_TOGGLE = 5,
    SV_FOLD_TOGGLE = 6,
    SV_TOOL_SHOW = 7,
    SV_CONTEXT = 8,
    SV_DOC_CHANGED = 9,
    SV_DOC_OPEN = 10,
    SV_EDIT_FOCUS = 11,
    SV_USER_LEVEL = 12,
    SV_LANGUAGE = 13,
    SV_EDITN = 14,
    SV_TOOL_NET = 15,
    SV_CURR_RING = 16,
    SV_CURR_BAR = 17,
    SV_FILL_KIND = 18,
    SV_SUBTOOL_SELECTION = 19,
    SV_ZOOMFACTOR = 20,
    SV_MENUBAR_CONFIG = 21,
    SV_CONFIG_ALL = 22,
    SV_CONFIG_BSIDE = 23,
    SV_CONFIG_EDIT = 24,
    SV_EDIT_ORIGIN = 25,
    SV_MENUBAR_CHECKMARKS = 26,
    SV_MENUBAR_TOPLEVEL = 27,
};
constexpr int NSTATEVARS = 28;

enum a_statevar_type : uint8_t {
    BOOL_SVT = 0,
    ENUM_SVT = 1,
    INT16_SVT = 2,
    CARD16_SVT = 3,
    POINT_SVT = 4,
    VIRTUAL_SVT = 5, // a refresh procedure, run when one of its inputs changed
};

enum a_statevar_link : uint8_t {
    NO_LINK = 0,
    TOGGLE_LINK = 1,  // the value is shown by a toggle
    GRID_LINK = 2,    // the value is shown by an icon grid
    SLIDER_LINK = 3,  // (no variable uses it)
    DERIVED_LINK = 4, // recomputed from its inputs by SV_Finish
};

// Bit n for variable n.
using a_statevar_set = uint32_t;
constexpr a_statevar_set SV_Bit(a_statevar sx) {
    return a_statevar_set(1u) << sx;
}

// Fills the table and clears every mark; a variable that uses a later one is an internal error.
void SV_Init();

// Each setter changes nothing when the value is the stored one. Otherwise it stores the value,
// marks the variable changed and runs its change handler with the old value; a toggle or grid
// that shows the variable is repainted. A setter of another variable type is an internal error.
void SV_Set_Bool(a_statevar sx, bool newval);
void SV_Set_Enum(a_statevar sx, uint8_t newval);
void SV_Set_Int(a_statevar sx, int16_t newval);
void SV_Set_Point(a_statevar sx, Point newval);
// Marks a virtual variable so that its procedure runs at the next SV_Finish.
void SV_Set_Virtual(a_statevar sx);
uint8_t SV_Get_Enum(a_statevar sx);
// Whether the variable is marked changed: a plain one since the last SV_Finish, a virtual one
// until its procedure has run.
bool SV_Is_Changed(a_statevar sx);

// Walks the table in order: recomputes the derived variables whose inputs changed and runs the
// virtual procedures that are due (under STEALTH they stay marked for the first SV_Finish under
// another controller); then, with a document open, the history's overrun check.
void SV_Finish();

// The tool in force from the tool grid and its option grids; leaving a tool ends what it kept
// open.
void Calc_Net_Tool();
// The sub-tool panel of the tool in force and fill kind; whether it changed.
bool Bar_CalcSubTool();
// The tag grid of the current ring shows the current bar.
void Recalc_Tags();

} // namespace morvel
