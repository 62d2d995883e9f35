#include "paint/KivoClea.h"

#include "app/SysLoop.h"
#include "graphics/Asm.h"
#include "graphics/Dissolve.h"
#include "graphics/DrawUtilColor.h"
#include "graphics/Fast.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "graphics/SysWin.h"
#include "history/KivoHist.h"
#include "paint/KivoCanv.h"
#include "paint/KivoDef.h"
#include "paint/KivoDraw.h"
#include "paint/KivoStam.h"
#include "paint/SysTrack.h"
#include "panels/KivoBar.h"
#include "sound/SysSound.h"

namespace morvel {

namespace {

constexpr int16_t SOUND_PLAIN = 147, SOUND_FIRE = 148, SOUND_FADE = 164;
constexpr int16_t FIRST_FLAME = 11, LAST_FLAME = 18; // stamps of the clear stamp set
constexpr int16_t FLAME_JITTER = 5;
constexpr int16_t RANDOM_FIRST = 3, RANDOM_LAST = 6; // the effects of a random clear
constexpr int16_t LAST_METHOD = 10;

// One dissolve a view; index 0 is unused.
using a_view_dissolves = a_dissolve_rec[3];

uint16_t Views() {
    return g.dv.edit_n;
}

a_edit_static_rec &View(uint16_t vx) {
    return gs.edit[vx];
}

Rect Frame(uint16_t vx) {
    return View(vx).offarea.gworld->pix.bounds;
}

// Repaints the document under the whole of view vx into the current target.
void Paint_View(uint16_t vx) {
    if (vx == 1)
        Edit1_PaintAll(nullptr);
    else
        Edit2_PaintAll(nullptr);
}

// The document as view vx shows it, in the view's offscreen area; its negative when negative.
void Load_View(uint16_t vx, bool negative) {
    Off_Push(View(vx).offarea);
    Paint_View(vx);
    if (negative) InvertRect(Frame(vx));
    Off_Pop();
}

void Clear_Random_Cell(const Rect &r, uint16_t version, const a_off_area &source) {
    if (version == 1) {
        uint8_t red = uint8_t(RandomRange(0, 255));
        uint8_t green = uint8_t(RandomRange(0, 255));
        uint8_t blue = uint8_t(RandomRange(0, 255));
        SetForeColor(red, green, blue);
        PaintRect(r);
        return;
    }
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE);
    Off_UpdateRect(source, r, r);
}

// A flame of the clear stamps near the cell's centre, piled on the old picture.
void Clear_Fire_Cell(const Rect &r, uint16_t, const a_off_area &source) {
    int16_t h = int16_t((r.left + r.right) / 2 + RandomRange(-FLAME_JITTER, FLAME_JITTER));
    int16_t v = int16_t((r.top + r.bottom) / 2 + RandomRange(-FLAME_JITTER, FLAME_JITTER));
    a_msheet *sheet = nullptr;
    Rect cell;
    if (!Stamp_Get_Info(CLEAR_STAMPSET, RandomRange(FIRST_FLAME, LAST_FLAME), sheet, cell)) return;
    Rect dest;
    SetRectCenter(dest, h, v, Rect_Width(cell), Rect_Height(cell));
    Off_Push(source);
    Pixt_DrawPartial(sheet->pixt, cell, dest, false, nullptr);
    Off_Pop();
    // A flame at the edge shows only its part inside the view.
    if (!SectRect(dest, source.gworld->pix.bounds, dest) || EmptyRect(dest)) return;
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE);
    Off_UpdateRect(source, dest, dest);
}

// Ticks the views' dissolves until both have finished, keeping the sound going and the colours
// cycling, and showing each step.
void Run_Views(a_view_dissolves &dis, int16_t sound) {
    for (;;) {
        bool running = false;
        for (uint16_t vx = 1; vx <= Views(); ++vx) {
            a_dissolve_rec &d = dis[vx];
            if (!d.in_progress) continue;
            With_Window_Port(View(vx).window, [&] { d.tick_proc(d); });
            running = running || d.in_progress;
        }
        if (Sound_Done()) Sound_Effect(sound);
        Cycle_Tick();
        Present_Screen();
        if (!running) return;
        Sleep(1);
    }
}

// Starts a dissolve in every view in use over the picture their offscreens hold.
void Start_Views(a_view_dissolves &dis, int16_t duration, bool ascending, uint16_t style,
                 a_dissolve kind, a_dissolve_cell_proc cell) {
    for (uint16_t vx = 1; vx <= Views(); ++vx) {
        Dissolve_Init(duration, ascending, style, Frame(vx), kind, View(vx).offarea, dis[vx]);
        dis[vx].cell_proc = cell;
    }
}

void Load_Views(bool negative) {
    for (uint16_t vx = 1; vx <= Views(); ++vx) Load_View(vx, negative);
}

// The negative of the picture dissolves in, then the blank canvas; the tear has no negative.
void Clear_ViaDissolve(int16_t sound, a_dissolve kind, bool dir, uint16_t style) {
    Sound_Effect(sound);
    a_view_dissolves dis;
    if (kind != TEAR_DISSOLVE) {
        Load_Views(true);
        Start_Views(dis, PASS1_TIME, dir, style, kind, Clear_Random_Cell);
        Run_Views(dis, sound);
    }
    Clear_All();
    Load_Views(false);
    int16_t second = kind == TEAR_DISSOLVE ? PASS1_TIME : PASS2_TIME;
    Start_Views(dis, second, kind == RADAR_DISSOLVE ? dir : !dir, style, kind, Clear_Random_Cell);
    Run_Views(dis, sound);
    Sound_Effect(int16_t(sound + 1));
}

void Clear_Fire() {
    a_view_dissolves dis;
    Load_Views(false);
    Start_Views(dis, PASS1_TIME, true, 1024, RANDOM_DISSOLVE, Clear_Fire_Cell);
    Sound_Effect(SOUND_FIRE);
    Run_Views(dis, SOUND_FIRE);
    Clear_All();
    Load_Views(false);
    Start_Views(dis, PASS2_TIME, true, 1, BARNDOOR_DISSOLVE, nullptr);
    Sound_Effect(SOUND_FIRE + 1);
    Run_Views(dis, SOUND_FIRE + 1);
}

// Entry i: the palette index nearest to colour i moved n eighths of the way to white.
void Fade_Table(int16_t n, a_8_to_8_mapping &table) {
    auto toward_white = [n](uint8_t c) { return uint16_t((c + ((255 - c) * n >> 3)) * 257); };
    for (int i = 0; i < 256; ++i) {
        const a_pixel32 &c = g_video.main_colors32[i];
        table[i] = Color2Index(RGBColor{toward_white(c.r), toward_white(c.g), toward_white(c.b)});
    }
}

void Clear_Fade() {
    Sound_Effect(SOUND_FADE);
    uint32_t reference = TickCount();
    for (int16_t n = STEP; n < STEP_DEN; n = int16_t(n + STEP)) {
        a_8_to_8_mapping table;
        Fade_Table(n, table);
        for (uint16_t vx = 1; vx <= Views(); ++vx) {
            const a_off_area &off = View(vx).offarea;
            Load_View(vx, false);
            PixMap8_To_8(off.gworld->pix, table);
            With_Window_Port(View(vx).window, [&] {
                ForeColor(BLACK_COLOR_CODE);
                BackColor(WHITE_COLOR_CODE);
                Off_UpdateRect(off, Frame(vx), Frame(vx));
            });
        }
        Present_Screen();
        // Each step shows for its whole time, however long the drawing took.
        int32_t rest = TICKS_PER_STEP - int32_t(TickCount() - reference);
        if (rest > 0) Sleep(uint32_t(rest));
        reference = TickCount();
    }
    Clear_All();
    for (uint16_t vx = 1; vx <= Views(); ++vx)
        With_Window_Port(View(vx).window, [vx] { Paint_View(vx); });
    Sound_Effect(SOUND_FADE + 1);
}

int16_t Random_Cell_Size() {
    int16_t w = Rect_Width(g_screen.bounds);
    return w < 640 ? 8 : w < 1024 ? 16 : 32;
}

void Run_Effect(int16_t method) {
    switch (method) {
    case 2:
        return Clear_Fire();
    case 3:
        return Clear_ViaDissolve(154, BARNDOOR_DISSOLVE, true, 0);
    case 4:
        return Clear_ViaDissolve(156, RANDOM_DISSOLVE, true, uint16_t(2000 + Random_Cell_Size()));
    case 5:
        return Clear_Fade();
    case 6: {
        int16_t strip = std::max<int16_t>(int16_t(Rect_Height(View(1).ginterior) / 20), 1);
        return Clear_ViaDissolve(160, BLINDS_DISSOLVE, false, uint16_t(strip));
    }
    case 7:
        return Clear_ViaDissolve(162, RADAR_DISSOLVE, false, 1000);
    case 8:
        return Clear_ViaDissolve(152, CIRCULAR_DISSOLVE, true, 0);
    case 9:
        return Clear_ViaDissolve(158, TEAR_DISSOLVE, true, 0);
    case 10:
        return Clear_ViaDissolve(150, WINDMILL_DISSOLVE, false, 5);
    default:
        return; // nothing to show, but the painting is repainted all the same
    }
}

} // namespace

void Clear_All() {
    Push_GWorld(g.sp.doc_world);
    Canvas_PaintRect(g_doc.doc_bounds);
    Pop_GWorld();
}

void Clear_Execute(int16_t method) {
    switch (gs.controller) {
    case STEALTH:
        // Silently, and only what the effect would have cleared, so replay ends where the
        // painting did.
        if (method >= 1 && method <= LAST_METHOD) Clear_All();
        Edit_InvalAll();
        return;
    case GHOST:
        Bar_Align_Row(method);
        break;
    case HUMAN:
        History_Put(OP_ZAP, {Hist_Int(method)});
        break;
    default:
        break;
    }
    if (method == 1) {
        Sound_Effect(SOUND_PLAIN);
        Clear_All();
        Edit_InvalAll();
        Doc_Update();
    } else {
        Cycle_Push_Enable(true);
        Run_Effect(method);
        Cycle_Pop_Enable();
        Pass2_InvalRect(g_doc.doc_bounds);
    }
    Pointer().Discard_Clicks();
}

void Clear_Random() {
    // The button is recorded, and so is the clear it makes: replay takes the method from the
    // clear's own record.
    if (gs.controller != HUMAN) return;
    Clear_Execute(RandomRangeU(RANDOM_FIRST, RANDOM_LAST, g_rand));
}

} // namespace morvel
