/*
 * Runs the text entry screen as a modal window and returns the edited words. Ask_Text builds an
 * a_askt_rec on its own stack and gives Brow_Run the record, g_askt and AskT_Event; the handlers
 * reach the record through g_askt, so they work only while the screen is open. AskT_Event sends
 * presses and keys to the button or field code, and a result of true closes the screen. The
 * caller's string and g.dv.text_just change only after OK.
 */
#include "panels/KivoAsk.h"

#include "app/SysLoop.h"
#include "graphics/Fatal.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "panels/KivoBrow.h"
#include "sound/SysSound.h"

namespace morvel {

a_askt_rec *g_askt = nullptr;

namespace {

constexpr int16_t SOUND_REFUSED = 128, SOUND_ACCEPTED = 130;
constexpr int16_t FLASH_TICKS = 2;
constexpr int16_t FIELD_INSET = 3; // keeps the picture's frame round the field
constexpr int16_t FIELD_FONT_SIZE = 24;

struct a_askt_part {
    Rect dst;
    Point hilite; // top-left of the highlighted picture
};
constexpr Rect Box(int16_t left, int16_t top, int16_t w, int16_t h) {
    return Rect{left, top, int16_t(left + w), int16_t(top + h)};
}
// Indexed by part number, so the unused entry 0 keeps the others in step with the ASKT constants.
// dst serves both the window and the picture, as the two share coordinates.
const a_askt_part ASKT_PART[ASKT_FIELD + 1] = {
    {},
    {Box(23, 258, 46, 24), {23, 304}},   // cancel
    {Box(367, 239, 43, 43), {367, 304}}, // OK
    {Box(361, 68, 56, 38), {291, 304}},  // justify left
    {Box(361, 119, 56, 38), {232, 304}}, // justify centre
    {Box(360, 172, 56, 38), {173, 304}}, // justify right
    {Box(91, 62, 234, 152), {0, 0}},     // the text field
};

// Relies on a_justification running left, centre, right from 0, in the order of the buttons: part
// 4 gives 1.
a_justification Just_Of(int16_t partix) {
    return a_justification(partix - ASKT_LEFT);
}

void Draw_Part(int16_t partix, bool hilite) {
    Rect src, dst;
    AskT_Get_Info(partix, src, dst);
    // The plain button is the picture's own area at dst, so drawing it also removes a highlight.
    Brow_Draw_Picture(g_askt->back_pixt, hilite ? src : dst, dst);
}

void Draw_Just_Buttons() {
    for (int16_t part = ASKT_LEFT; part <= ASKT_RIGHT; ++part)
        Draw_Part(part, Just_Of(part) == g_askt->justify);
}

// Cancel and OK blink twice before the screen closes.
void Flash(a_window *dialog, int16_t partix) {
    for (int k = 0; k < 2; ++k)
        for (bool hilite : {true, false}) {
            // The handler has not returned to the event loop yet, so each state is presented here
            // by hand.
            Brow_In_Window(dialog, [&] { Draw_Part(partix, hilite); });
            Present_Screen();
            Sleep(FLASH_TICKS);
        }
}

void Redraw_Field(a_window *dialog) {
    Brow_In_Window(dialog, [] { Field_Draw(g_askt->field); });
}

// A button pressed (or cancel by its key): true when it closes the screen.
bool Press_Button(a_window *dialog, int16_t partix) {
    Sound_Effect(SOUND_ACCEPTED);
    if (partix == ASKT_CANCEL || partix == ASKT_OK) {
        Flash(dialog, partix);
        g_askt->confirmed = partix == ASKT_OK;
        return true;
    }
    // The record's copy lights the button and is what Ask_Text keeps; the field's copy lays out
    // the text. They must change together.
    g_askt->justify = g_askt->field.just = Just_Of(partix);
    Brow_In_Window(dialog, Draw_Just_Buttons);
    Redraw_Field(dialog);
    return false;
}

bool Press(a_window *dialog, Point local) {
    int16_t part = AskT_Where(local);
    if (part == ASKT_FIELD) {
        Brow_In_Window(dialog, [&] { Field_Click(g_askt->field, local); });
        Redraw_Field(dialog);
        return false;
    }
    if (part == 0) {
        Sound_Effect(SOUND_REFUSED);
        return false;
    }
    return Press_Button(dialog, part);
}

bool Key(a_window *dialog, const a_keystroke &key) {
    // Escape takes the same path as a click on cancel, with its sound and flash.
    if (key.virtcode == VK_ESCAPE) return Press_Button(dialog, ASKT_CANCEL);
    bool taken = false;
    Brow_In_Window(dialog, [&] { taken = Field_Key(g_askt->field, key); });
    if (!taken) {
        Sound_Effect(SOUND_REFUSED);
        return false;
    }
    Redraw_Field(dialog);
    return false;
}

} // namespace

int16_t AskT_Where(Point local) {
    // Tested apart from the loop, which covers the buttons only.
    if (PtInRect(local, ASKT_PART[ASKT_FIELD].dst)) return ASKT_FIELD;
    for (int16_t part = ASKT_CANCEL; part <= ASKT_RIGHT; ++part)
        if (PtInRect(local, ASKT_PART[part].dst)) return part;
    return 0;
}

void AskT_Get_Info(int16_t partix, Rect &hilite_src, Rect &dst) {
    if (partix < ASKT_CANCEL || partix > ASKT_FIELD) Internal_Error();
    const a_askt_part &part = ASKT_PART[partix];
    dst = part.dst;
    hilite_src = dst;
    // Moves the rectangle so that its top-left lands on hilite and its size stays. Cancel goes
    // from 23, 258 to 23, 304, an offset of 0 and 46.
    OffsetRect(hilite_src, int16_t(part.hilite.h - dst.left), int16_t(part.hilite.v - dst.top));
}

void AskT_Update() {
    // The background goes first because it covers the whole screen, buttons and field included.
    Brow_Draw_Picture(g_askt->back_pixt, g_askt->totbox, g_askt->totbox);
    Draw_Just_Buttons();
    Field_Draw(g_askt->field);
}

bool AskT_Event(a_window *dialog, const a_modal_event &event, void *) {
    switch (event.kind) {
    case MODAL_UPDATE:
        AskT_Update();
        return false;
    case MODAL_MOUSE_DOWN:
        return Press(dialog, event.local);
    case MODAL_KEY_DOWN:
    case MODAL_KEY_REPEAT:
        return Key(dialog, event.key);
    case MODAL_IDLE:
        if (Field_Idle(g_askt->field)) Redraw_Field(dialog);
        return false;
    case MODAL_CLOSE:
        g_askt->confirmed = false; // the program is asked to end: the words are not taken
        return true;
    default:
        return false;
    }
}

bool Ask_Text(bool multiple_line, bool upshift_flag, int16_t dlog_id, const std::string &,
              std::string &string) {
    if (g_ask_text) return g_ask_text(string);
    Cursor_Arrow();
    a_askt_rec rec;
    rec.justify = g.dv.text_just;
    a_text_field &f = rec.field;
    f.box = ASKT_PART[ASKT_FIELD].dst;
    // Shrinks the box on each side, from 91, 62, 325, 214 to 94, 65, 322, 211.
    InsetRect(f.box, FIELD_INSET, FIELD_INSET);
    f.multiple_line = multiple_line;
    f.upshift = upshift_flag;
    f.just = rec.justify;
    f.font_size = FIELD_FONT_SIZE;
    f.blink_tick = TickCount();
    Field_Set(f, string);
    Brow_Load_Own(dlog_id, rec.back_pixt);
    Brow_Run(rec, g_askt, AskT_Event);
    // Released before confirmed is tested, so cancelling frees the picture too.
    Pixt_Unload(rec.back_pixt);
    if (!rec.confirmed) return false;
    string = f.text;
    g.dv.text_just = rec.justify;
    return true;
}

} // namespace morvel
