// The preferences screen: sounds, printing and the menu bar, each on or off.
#include "panels/KivoBrow.h"

#include "app/SysLoop.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/SysPix.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "panels/KivoDelt.h"
#include "sound/SysSound.h"

namespace morvel {

// Points to the record being edited. The drawing and event functions below reach the picture and
// the three flags through it, so it must be set before they run; Ask_Prefs hands it to Brow_Run
// for that.
a_prefs_rec *g_prefs = nullptr;

namespace {

constexpr int16_t PREFS_PIXT = 178, PREFS_MENU_PIXT = 180;
constexpr int16_t CANCEL_PART = 1, OK_PART = 8, NPARTS = 8;
constexpr int16_t MENU_ON_PART = 6, MENU_OFF_PART = 7;
constexpr int16_t MENU_AVAIL_HEIGHT = 480;
// The radio buttons answer over their printed labels, and a little round every part.
constexpr int16_t LABEL_WIDTH = 80, SLACK_H = 10, SLACK_V = 2;

// A part: its place in the window and its selected picture's top-left.
struct a_prefs_part {
    Rect dst;
    Point selected;
};
constexpr Rect Radio(int16_t left, int16_t top) {
    return Rect{left, top, int16_t(left + 14), int16_t(top + 17)};
}
// Indexed directly by part number, which starts at 1, so entry 0 stays empty.
const a_prefs_part PREFS_PART[NPARTS + 1] = {
    {},
    {{21, 260, 67, 284}, {21, 304}},    // cancel
    {Radio(53, 102), {80, 304}},        // sounds on
    {Radio(53, 126), {118, 304}},       // sounds off
    {Radio(314, 102), {99, 304}},       // printing on
    {Radio(314, 125), {137, 304}},      // printing off
    {Radio(187, 178), {156, 304}},      // menu bar on
    {Radio(187, 202), {175, 304}},      // menu bar off
    {{388, 244, 431, 287}, {388, 304}}, // OK
};

// The choice a radio button stands for, and the value it gives it.
bool *Choice_Of(int16_t partix, bool &value) {
    // Even parts are the on buttons and odd parts the off buttons: part 2 gives true, part 3
    // false. Cancel and OK get a value too, but the null result tells the caller to ignore it.
    value = partix % 2 == 0;
    switch (partix) {
    case 2:
    case 3:
        return &g_prefs->sound_flag;
    case 4:
    case 5:
        return &g_prefs->print_flag;
    case MENU_ON_PART:
    case MENU_OFF_PART:
        return &g_prefs->menu_flag;
    default:
        return nullptr;
    }
}

// The part an event chooses; -1 for an event that chooses nothing and refuses nothing.
int16_t Event_Part(const a_modal_event &event) {
    switch (event.kind) {
    case MODAL_MOUSE_DOWN:
        return Prefs_Where(event.local);
    case MODAL_KEY_DOWN:
    case MODAL_KEY_REPEAT:
        return event.key.virtcode == VK_ESCAPE ? CANCEL_PART : 0;
    case MODAL_CLOSE:
        return CANCEL_PART;
    default:
        return -1;
    }
}

} // namespace

bool Is_Menu_Avail() {
    return Rect_Height(g_screen.bounds) > MENU_AVAIL_HEIGHT;
}

// Gives two rectangles of one size: dst in the window, and src, which is dst shifted to the
// selected picture. For part 2, dst is {53, 102, 67, 119} and the shift is 27 across and 202 down,
// so src is {80, 304, 94, 321}. A part outside 1 to 8 is an internal error.
a_tri_state Prefs_Get_Info(int16_t partix, Rect &src, Rect &dst) {
    if (partix < 1 || partix > NPARTS) Internal_Error();
    const a_prefs_part &part = PREFS_PART[partix];
    dst = part.dst;
    src = dst;
    OffsetRect(src, int16_t(part.selected.h - dst.left), int16_t(part.selected.v - dst.top));
    bool menu_part = partix == MENU_ON_PART || partix == MENU_OFF_PART;
    return menu_part && !Is_Menu_Avail() ? HIDDEN_BUTTON : PLAIN_BUTTON;
}

int16_t Prefs_Where(Point local) {
    for (int16_t part = 1; part <= NPARTS; ++part) {
        Rect src, hot;
        if (Prefs_Get_Info(part, src, hot) == HIDDEN_BUTTON) continue;
        if (part >= 2 && part <= MENU_ON_PART) hot.right = int16_t(hot.right + LABEL_WIDTH);
        // A negative inset grows the rectangle: cancel's {21, 260, 67, 284} becomes {11, 258, 77,
        // 286}.
        InsetRect(hot, int16_t(-SLACK_H), int16_t(-SLACK_V));
        if (PtInRect(local, hot)) return part;
    }
    return 0;
}

void Prefs_Draw_Item(int16_t partix, bool selected) {
    Rect src, dst;
    if (Prefs_Get_Info(partix, src, dst) == HIDDEN_BUTTON) return;
    // The background holds each part unselected at its own place, so copying dst onto itself
    // restores that look.
    Brow_Draw_Picture(g_prefs->back_pixt, selected ? src : dst, dst);
}

void Prefs_Draw_Buttons() {
    for (int16_t part = 2; part <= MENU_OFF_PART; ++part) {
        bool value;
        // Parts 2 to 7 each have a choice, so the pointer is not null here. Both buttons of a pair
        // are redrawn, which clears the old mark as well as setting the new one.
        bool *choice = Choice_Of(part, value);
        Prefs_Draw_Item(part, *choice == value);
    }
}

void Prefs_Update() {
    Brow_Draw_Picture(g_prefs->back_pixt, g_prefs->totbox, g_prefs->totbox);
    Prefs_Draw_Buttons();
}

bool Prefs_Event(a_window *dialog, const a_modal_event &event, void *refcon) {
    bool &okay = *static_cast<bool *>(refcon);
    // Set afresh on each event, so only an event that chooses cancel leaves it false.
    okay = true;
    if (event.kind == MODAL_UPDATE) {
        Modal_Set_Idle(dialog, MODAL_REST_MS); // nothing here moves by itself
        Prefs_Update();
        return false;
    }
    int16_t part = Event_Part(event);
    if (part < 0) return false;
    if (part == 0) {
        Sound_Effect(SOUND_REFUSED);
        return false;
    }
    Sound_Effect(SOUND_ACCEPTED);
    if (part == CANCEL_PART) okay = false;
    bool value;
    // This changes the record behind g_prefs, not the preferences in force, so cancel has nothing
    // to undo.
    if (bool *choice = Choice_Of(part, value)) *choice = value;
    Brow_In_Window(dialog, Prefs_Draw_Buttons);
    return part == CANCEL_PART || part == OK_PART;
}

void Ask_Prefs() {
    Cursor_Arrow();
    a_prefs_rec rec;
    rec.sound_flag = gs.pref.sound_option;
    rec.print_flag = gs.pref.print_option;
    rec.menu_flag = gs.pref.menu_option;
    Brow_Load_Own(Is_Menu_Avail() ? PREFS_MENU_PIXT : PREFS_PIXT, rec.back_pixt);
    bool okay = false;
    Brow_Run(rec, g_prefs, Prefs_Event, &okay);
    // Unloaded before the test of okay, so the picture is released after a cancel too.
    Pixt_Unload(rec.back_pixt);
    if (!okay) return;
    gs.pref.sound_option = rec.sound_flag;
    gs.pref.print_option = rec.print_flag;
    gs.pref.menu_option = rec.menu_flag;
    // The options were stored directly, not through SV_Set_Bool, so nothing is marked as changed.
    // Marking these two by hand makes SV_Finish lay out the screen again, with or without the
    // print button, and refresh the menu checkmarks.
    SV_Set_Virtual(SV_CONFIG_ALL);
    SV_Set_Virtual(SV_MENUBAR_CHECKMARKS);
    Sound_Enable(gs.pref.sound_option);
}

} // namespace morvel
