/*
 * Asks a yes/no question in a modal window drawn from a single picture, and loads and draws
 * pictures for other screens. Ask_YesNo fills a record on its stack, and Brow_Run publishes it
 * through g_yesno for as long as the window runs, so the YesNo_ functions work only during that
 * time. YesNo_Event steps the face animation, repaints, and turns a press or key into the answer
 * that Ask_YesNo returns. Drawing and hit testing both take their rectangles from YesNo_Get_Info,
 * so they agree on where a part is and whether it is hidden.
 */
#include "panels/KivoBrow.h"

#include "app/SysLoop.h"
#include "graphics/Fatal.h"
#include "graphics/SysBlt.h"
#include "graphics/SysVideo.h"
#include "paint/KivoCurs.h"
#include "resources/Resources.h"
#include "sound/SysSound.h"

namespace morvel {

a_yesno_rec *g_yesno = nullptr;

namespace {

constexpr int16_t YESNO_PIXT = 185, YESNO_CANCEL_PIXT = 189;
constexpr int16_t YESNO_PARTS = 3, CANCEL_PART = 3;
constexpr int16_t YESNO_FRAMES = 5;
constexpr int32_t FRAME_TICKS = 10; // a face changes after more than this

// A part: where it is drawn in the window, and where its frame 0 is in the picture, with the
// step to the next frame (0: the same picture in every frame).
struct a_yesno_part {
    Rect dst;
    Point src;
    int16_t frame_step;
};
// Entry 0 is a filler, so a part number indexes the table directly.
const a_yesno_part YESNO_PART[YESNO_PARTS + 1] = {
    {},
    {{66, 54, 146, 155}, {1, 357}, 81},    // yes face, 80 x 101
    {{233, 52, 314, 156}, {1, 252}, 82},   // no face, 81 x 104
    {{171, 213, 217, 237}, {387, 213}, 0}, // cancel, 46 x 24
};

// The part a press or key chooses, or YESNO_NONE.
int16_t Chosen_Part(const a_modal_event &event) {
    switch (event.kind) {
    case MODAL_MOUSE_DOWN:
        return YesNo_Where(event.local);
    case MODAL_KEY_DOWN:
    case MODAL_KEY_REPEAT:
        if (event.key.virtcode == VK_ESCAPE) return g_yesno->cancel_vis ? CANCEL_PART : 2;
        return YESNO_NONE;
    default:
        return 0; // nothing chosen and nothing refused
    }
}

} // namespace

// The current resource file is put back afterwards, so the caller's later lookups still start
// where they did.
void Brow_Load_Own(int16_t id, a_pixt &image) {
    int16_t saved = CurResFile();
    UseResFile(g_startup_resfile);
    Pixt_Load(id, image);
    UseResFile(saved);
}

// Draws nothing when the picture cannot be locked.
void Brow_Draw_Picture(a_pixt &image, const Rect &src, const Rect &dst) {
    if (!Pixt_Lock(image)) return;
    Pix_To_Win(Is_Palette_Display(), image.pixmap, theHDC, src, dst, 0, nullptr);
    Pixt_Unlock(image);
}

int16_t YesNo_Where(Point local) {
    for (int16_t part = 1; part <= YESNO_PARTS; ++part) {
        Rect src, dst;
        if (YesNo_Get_Info(part, src, dst) != HIDDEN_BUTTON && PtInRect(local, dst)) return part;
    }
    return YESNO_NONE;
}

a_tri_state YesNo_Get_Info(int16_t partix, Rect &src, Rect &dst) {
    if (partix < 1 || partix > YESNO_PARTS) Internal_Error();
    const a_yesno_part &part = YESNO_PART[partix];
    dst = part.dst;
    // Yes face at framex 3: left = 1 + 81 * 3 = 244, so src runs from 244 to 324 across and 357 to
    // 458 down.
    int16_t left = int16_t(part.src.h + part.frame_step * g_yesno->framex);
    src = Rect{left, part.src.v, int16_t(left + Rect_Width(dst)),
               int16_t(part.src.v + Rect_Height(dst))};
    // Both rectangles are filled in even for a hidden part, so callers must test the result.
    return partix == CANCEL_PART && !g_yesno->cancel_vis ? HIDDEN_BUTTON : PLAIN_BUTTON;
}

void YesNo_Draw_Item(int16_t partix) {
    Rect src, dst;
    if (YesNo_Get_Info(partix, src, dst) == HIDDEN_BUTTON) return;
    Brow_Draw_Picture(g_yesno->back_pixt, src, dst);
}

void YesNo_DrawFaces() {
    for (int16_t part = 1; part <= YESNO_PARTS; ++part) YesNo_Draw_Item(part);
}

void YesNo_Update() {
    // The background covers the whole window, so the faces have to be drawn after it.
    Brow_Draw_Picture(g_yesno->back_pixt, g_yesno->totbox, g_yesno->totbox);
    YesNo_DrawFaces();
    if (g_yesno->sound != 0) {
        Sound_Effect(g_yesno->sound);
        // Cleared so that later repaints stay silent.
        g_yesno->sound = 0;
    }
}

bool YesNo_Event(a_window *dialog, const a_modal_event &event, void *) {
    int32_t now = int32_t(TickCount());
    // Checked on every event, whatever its kind. A late event still advances one frame only,
    // because last_tick restarts from now.
    if (now - g_yesno->last_tick > FRAME_TICKS) {
        g_yesno->framex = int16_t((g_yesno->framex + 1) % YESNO_FRAMES);
        Brow_In_Window(dialog, YesNo_DrawFaces);
        g_yesno->last_tick = now;
    }
    if (event.kind == MODAL_UPDATE) {
        YesNo_Update();
        return false;
    }
    if (event.kind == MODAL_CLOSE) {
        g_yesno->answer = g_yesno->cancel_vis ? ASK_CANCEL : ASK_YES;
        return true;
    }
    int16_t part = Chosen_Part(event);
    // Events that are neither a press nor a key must leave here, or they would sound the refusal
    // below.
    if (part == 0) return false;
    if (part == YESNO_NONE) {
        Sound_Effect(SOUND_REFUSED);
        return false;
    }
    Sound_Effect(SOUND_ACCEPTED);
    g_yesno->answer = part == 1 ? ASK_YES : part == CANCEL_PART ? ASK_CANCEL : ASK_NO;
    return true;
}

a_ask_yesno Ask_YesNo(int16_t promptsound, bool cancel) {
    Cursor_Arrow();
    a_yesno_rec rec;
    rec.cancel_vis = cancel;
    Brow_Load_Own(cancel ? YESNO_CANCEL_PIXT : YESNO_PIXT, rec.back_pixt);
    Sound_Effect(promptsound);
    rec.sound = promptsound;
    rec.last_tick = int32_t(TickCount());
    Brow_Run(rec, g_yesno, YesNo_Event);
    // The window's procedures draw from this picture, so it is released only once Brow_Run has
    // returned.
    Pixt_Unload(rec.back_pixt);
    return rec.answer;
}

} // namespace morvel
