#include "app/KivoDisp.h"

#include "app/KivoAbou.h"
#include "app/M.h"
#include "app/SysLoop.h"
#include "app/SysModal.h"
#include "app/SysScrap.h"
#include "files/KivoFile.h"
#include "graphics/Fast.h"
#include "graphics/PixObj.h"
#include "graphics/SysVideo.h"
#include "history/KivoHist.h"
#include "paint/KivoClea.h"
#include "paint/KivoDef.h"
#include "paint/KivoDoc.h"
#include "paint/KivoFun2.h"
#include "paint/KivoStam.h"
#include "panels/KivoBar.h"
#include "panels/KivoIntf.h"
#include "panels/KivoSwat.h"
#include "print/KivoPrin.h"
#include "sound/SysSound.h"

#include <cstdio>

namespace morvel {

namespace {

constexpr int16_t ABOUT_PIXT = 171;
constexpr int16_t BABY_CLEAR_DRAW = 99;
constexpr int16_t REFUSED_SOUND = 128, ACCEPTED_SOUND = 130;

void About() {
    About_Open(ABOUT_PIXT);
    About_Track();
    About_Close();
}

// What the program is doing, for whoever is looking into a problem.
void Dump_Info() {
    std::fprintf(stderr,
                 "morvel: level %d, context %d, controller %d, document %s (%d x %d), tool %d, "
                 "zoom %d, modal windows %d\n",
                 gs.pref.user_level, int(gs.context), gs.controller,
                 g_doc.doc_open ? "open" : "closed", Rect_Width(g_doc.doc_bounds),
                 Rect_Height(g_doc.doc_bounds), g.dv.tool_net, g.sv.zoom_ix, g_modal_depth);
}

// At baby level every key stamps somewhere, and now and then clears the painting.
void Baby_Key() {
    if (!g_doc.doc_open) return;
    if (RandomRange(0, 99) == BABY_CLEAR_DRAW) {
        Clear_Random();
        return;
    }
    const Rect &b = g_doc.doc_bounds;
    int16_t h = RandomRange(int16_t(b.left + 10), int16_t(b.right - 10));
    int16_t v = RandomRange(int16_t(b.top + 10), int16_t(b.bottom - 10));
    Baby_Smash(Point{h, v});
}

// The File menu. Close and the saves need a painting: without one they do nothing.
void File_Menu(int16_t item) {
    switch (item) {
    case 1:
        Do_NewCanvas();
        return;
    case 2:
        Do_File_Open(FSSpec{}, false);
        return;
    case 4:
        if (g_doc.doc_open) Do_File_Close();
        return;
    case 5:
    case 6:
        if (!g_doc.doc_open) return;
        if (item == 6 || g_doc.doc_new)
            Do_File_SaveAs();
        else
            Do_File_Save();
        return;
    case 8:
        if (g_doc.doc_open) Print_PageSetup(true);
        return;
    case 9:
        if (g_doc.doc_open) Print_Doc();
        return;
    case 11:
        Do_Quit();
        return;
    default:
        return;
    }
}

// With the main window as the drawing port, where there is one.
template <typename F> void In_Main_Port(F &&f) {
    if (main_hwnd)
        With_Window_Port(main_hwnd, f);
    else
        f();
}

// The clipboard's picture becomes the custom stamp, chosen in the stamp bar where the tool's
// ring shows it.
void Paste() {
    bool pasted = false;
    In_Main_Port([&] {
        PixObj_Modify(g.sp.stamp_custom, gs.stamp_custom_table);
        PixObj_Modify(g.sp.stamp_customM, gs.stamp_customM_table);
        pasted = Copy_From_Scrap(g.sp.stamp_custom->pix, g.sp.stamp_customM->pix);
    });
    Sound_Effect(pasted ? ACCEPTED_SOUND : REFUSED_SOUND);
    if (!pasted || !g_doc.doc_open) return;
    // The stream cannot hold the pasted picture: a replay from an earlier start would stamp
    // with another custom stamp, so the history starts again here.
    History_Restart();
    if (!(gs.ring_capability[g.dv.curr_ring] & Bar_Bit(STAMP_BAR))) return;
    Bar_JumpToID(false, STAMP_BAR, 0);
    Custom_Inval(CUSTOM_BAR);
    Swatch_PostUpdate(); // the custom stamp may have been the chosen one already
}

// The edit menu. Cut leaves the painting as it is: like Copy, it copies the current stamp.
void Edit_Menu(int16_t item) {
    switch (item) {
    case 1:
        UndoRedo_Button();
        return;
    case 3:
    case 4:
        Do_Copy_To_Scrap();
        return;
    case 5:
        Paste();
        return;
    default:
        return;
    }
}

} // namespace

void Do_Copy_To_Scrap() {
    bool copied = false;
    In_Main_Port([&] {
        PixMap *stamp = nullptr, *mask = nullptr;
        Get_Fill_Stamp(stamp, mask);
        copied = Copy_To_Scrap(*stamp);
    });
    Sound_Effect(copied ? ACCEPTED_SOUND : REFUSED_SOUND);
}

int16_t Net_Menu(int16_t id) {
    return id < 200 ? id : int16_t(id / 100 * 100);
}

void DoMenuEvent(int16_t menu_category, int16_t menu_item, bool) {
    switch (Net_Menu(menu_category)) {
    case 200:
        if (menu_item == 1) About();
        break;
    case 700:
        About();
        break;
    case 300:
        File_Menu(menu_item);
        break;
    case 400:
        Edit_Menu(menu_item);
        break;
    default:
        break;
    }
}

void DoKeyDown(const a_keystroke &key) {
    if (gs.pref.user_level == BABY_LEVEL) {
        Baby_Key();
        return;
    }
    if (key.cmdkey && key.charcode == 'k') {
        Dump_Info();
        return;
    }
    if (!Doc_KeyDown(key) && !Intf_KeyDown(&key)) Sound_Effect(128);
}

} // namespace morvel
