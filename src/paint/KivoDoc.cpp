#include "paint/KivoDoc.h"

#include "app/M.h"
#include "graphics/DrawUtilColor.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysVideo.h"
#include "paint/KivoDef.h"
#include "paint/KivoStat.h"
#include "resources/Resources.h"
#include "resources/SysMem.h"
#include "resources/TextUtils.h"

#include <cstring>

namespace morvel {

namespace {

constexpr int16_t MAIN_PALETTE = 128;
constexpr int16_t ALERT_NO_MEMORY = 16;
constexpr int16_t STR_UNTITLED = 48; // of list 200

void Erase_World_White(a_gworld_rec *world) {
    Push_GWorld(world);
    PenNormal();
    BackColor(0);
    EraseRect(world->pix.bounds);
    Pop_GWorld();
}

} // namespace

void Set_Palette_Fallback(int16_t id) {
    for (int vx = 1; vx <= 2; ++vx) {
        a_window *win = gs.edit[vx].window;
        if (!win) continue;
        SetPort(win);
        PenNormal();
        BackColor(0);
        EraseRect(win->dc.area);
    }
    if (Set_Main_Palette(id) || Set_Main_Palette(MAIN_PALETTE)) return;
    g_err_res_proc(Make_OSType("pltt"), MAIN_PALETTE);
}

void Calc_Remap(const a_8_to_32_mapping &curr_map, a_8_to_8_mapping &remap) {
    for (int i = 0; i < 256; ++i) {
        RGBColor rgb;
        RGB32_To_RGB48(rgb, curr_map[i]);
        remap[i] = Color2Index(rgb);
    }
}

void Replace_Suffix(char *ss, size_t size, const char *suffix) {
    size_t len = std::strlen(ss);
    for (size_t k = 1; k <= 5 && k <= len; ++k) {
        if (ss[len - k] == '.') {
            ss[len - k] = 0;
            break;
        }
    }
    std::strncat(ss, suffix, size - std::strlen(ss) - 1);
}

bool Canvas_Selected(int16_t id, int16_t cat) {
    if (g_doc.doc_open) Doc_Dispose();
    if (id != 0) {
        // TODO: documents on a canvas image come with the pixel transfers.
        return false;
    }
    Set_Palette_Fallback(MAIN_PALETTE);
    a_gworld_rec *world = nullptr;
    if (New_GWorld(g_doc.doc_bounds, 8, nullptr, world) != 0) {
        OK_Alert(ALERT_NO_MEMORY, false);
        return false;
    }
    g.sp.doc_world = world;
    g_doc.doc_canvas = nullptr;
    g_doc.doc_canvas_spec = a_canvas_spec{cat, 0};
    Erase_World_White(world);
    return true;
}

void Doc_New2() {
    // TODO: SV_CONTEXT := PAINTING through the state variables, and History_Init, once they
    // exist.
    gs.context = a_context::PAINTING;
    g_doc.doc_new = true;
    g_doc.doc_format = FMT_BMP;
    g_doc.doc_fullhistory = true;
    g_doc.doc_res_fd = -1;
    g_doc.doc_path = FSSpec{};
    GetIndString(g_doc.doc_path.name, sizeof g_doc.doc_path.name, 200, STR_UNTITLED);
    Init_SP();
}

void Doc_Save() {
    g_save_level = gs.pref.user_level;
    g_save_changed = g.sv.doc_changed;
    g_save_doc = g_doc;
    g_save_buf = New_Doc_World();
    Copy_GWorld(g.sp.doc_world, g_save_buf);
}

void Doc_Restore() {
    g_doc.doc_path = g_save_doc.doc_path;
    g_doc.doc_format = g_save_doc.doc_format;
    g_doc.doc_new = g_save_doc.doc_new;
    g_doc.doc_bounds = g_save_doc.doc_bounds;
    g_doc.doc_canvas_spec = g_save_doc.doc_canvas_spec;
    g_doc.doc_res_fd = g_save_doc.doc_res_fd;
    g_doc.doc_fullhistory = false;
    g.sp.doc_world = g_save_buf;
    g_save_buf = nullptr;
    g.dv.tool_net = NULL_TOOL;
    // TODO: the arrow cursor, Read_Canvas for a canvas image and History_Init come with the
    // cursors, the pixel transfers and the history stream.
    Init_SP();
    // TODO: through SV_USER_LEVEL, SV_DOC_CHANGED and SV_CONTEXT once the state variables exist.
    gs.pref.user_level = g_save_level;
    g.sv.doc_changed = g_save_changed;
    gs.context = a_context::PAINTING;
}

void Doc_Dispose() {
    Dispose_GWorld(g_doc.doc_canvas);
    Dispose_GWorld(g.sp.doc_world);
    Stop_SP();
    Set_Doc_Open(false);
    // TODO: History_Stop, and closing the narration file, come with the history and sound.
}

void Doc_Center(Point targ) {
    // TODO: sound effect 172 and SV_EDIT_FOCUS come with the sounds and state variables.
    g.sv.edit_focus = targ;
}

} // namespace morvel
