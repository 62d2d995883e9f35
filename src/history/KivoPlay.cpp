// The playback clock, the playback keys, and how playback ends or is stopped.
#include "history/KivoPlay.h"

#include "app/SysLoop.h"
#include "graphics/Fatal.h"
#include "history/KivoHist.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoDoc.h"
#include "panels/KivoDelt.h"
#include "panels/KivoIntf.h"
#include "sound/SysSound.h"

namespace morvel {

namespace {

constexpr int16_t BEGIN_SPEED = 2;
constexpr uint32_t END_PAUSE = 60; // ticks the finished lesson or demonstration stays up
constexpr uint8_t STOP_CHAR = '.';
constexpr int16_t SND_REFUSED = 128;
constexpr int16_t SND_STOPPED = 167;

// The child takes over. The tools come back too: at the top speed they were hidden, and a
// painting left without its panels could not be painted on.
void Hand_Back() {
    gs.controller = HUMAN;
    SV_Set_Bool(SV_TOOL_SHOW, true);
}

// A clip exists for the record at curr and may be said: false while the clip of an earlier
// record still plays, so the record waits for it.
bool Narrate() {
    if (!gs.pref.sound_option || Playback_Speed() >= TOP_SPEED || g_doc.doc_res_fd <= 0)
        return true;
    if (g_stream.curr.rstepx >= g_stream.high.rstepx) return true;
    auto step = int16_t(g_stream.curr.rstepx);
    if (!Is_Narration_Avail(step)) return true;
    if (!Narration_Done()) return false;
    Narration_Play(step);
    return true;
}

bool Is_Stop_Key(const a_keystroke &key) {
    if (gs.context != a_context::PAINTING) return true;
    return key.optionkey && (key.virtcode == VK_ESCAPE || key.charcode == STOP_CHAR);
}

// One step up or down; crossing between the top speed and the one below changes the ghost's
// mode, so a stroke in progress is finished silently first.
void Change_Speed(int16_t delta, int16_t mode_change_at) {
    Slider_SetRel(PLAYBACK_SPEED_SLIDER, delta);
    if (Playback_Speed() != mode_change_at) return;
    History_GoodStop();
    Set_Ghost_Mode();
}

} // namespace

int16_t Playback_Speed() {
    return g.sv.slider_vals[PLAYBACK_SPEED_SLIDER];
}

void Playback_Begin() {
    g.sv.slider_vals[PLAYBACK_SPEED_SLIDER] = BEGIN_SPEED;
    Calc_Ghost_Mode();
}

void History_Tick() {
    int16_t used = 0;
    while (gs.controller != HUMAN && used < NMICRO) {
        if (!Narrate()) return;
        bool step = g_stream.curr.raw_ptr < g_stream.high.raw_ptr &&
                    StreamPtr_Op(g_stream.curr) == OP_TRACK1_STEP;
        if (!History_Fwd()) {
            // The last clip is heard to its end before the playback finishes.
            if (Narration_Done()) Playback_Is_Finished();
            return;
        }
        used = int16_t(used + (step ? 1 : NMICRO));
    }
}

void History_KeyDown(const a_keystroke &key) {
    if (gs.controller == STEALTH) return;
    int16_t speed = Playback_Speed();
    if (key.virtcode == VK_UP) {
        if (speed == TOP_SPEED || (speed == TOP_SPEED - 1 && gs.context == a_context::LESSON))
            Sound_Effect(SND_REFUSED);
        else
            Change_Speed(1, TOP_SPEED);
    } else if (key.virtcode == VK_DOWN) {
        if (speed == 0)
            Sound_Effect(SND_REFUSED);
        else
            Change_Speed(-1, TOP_SPEED - 1);
    } else if (Is_Stop_Key(key)) {
        History_AbortPlayback();
    }
}

void History_GoodStop() {
    gs.controller = STEALTH;
    if (g_stream.nesting == 0) return;
    a_watch_cursor watch;
    while (g_stream.nesting != 0)
        if (!History_Fwd()) Internal_Error(); // a read stream always closes its strokes
}

void History_AbortPlayback() {
    Narration_Quiet();
    Sound_Effect(SND_STOPPED);
    History_GoodStop();
    Hand_Back();
    Doc_Dispose();
}

void Playback_Is_Finished() {
    switch (gs.context) {
    case a_context::PAINTING:
        Hand_Back();
        return;
    case a_context::LESSON:
        Sleep_Interruptable(END_PAUSE);
        Hand_Back();
        Doc_Dispose();
        return;
    case a_context::DEMO:
        Sleep_Interruptable(END_PAUSE);
        Doc_Dispose();
        Start_Next_Demo();
        return;
    default:
        Internal_Error(); // nothing plays back on the start map
    }
}

void Calc_Ghost_Mode() {
    bool top = Playback_Speed() == TOP_SPEED;
    SV_Set_Bool(SV_TOOL_SHOW, !top);
    gs.controller = top ? GHOST2 : GHOST;
}

void Set_Ghost_Mode() {
    a_controller before = gs.controller;
    Calc_Ghost_Mode();
    if (gs.controller != before) SV_Set_Virtual(SV_CONFIG_ALL);
}

} // namespace morvel
