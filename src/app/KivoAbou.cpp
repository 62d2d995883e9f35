/*
 * Shows one picture screen at a time in a modal window, its state kept in g_about from opening to
 * closing. Opening loads the picture, sizes the window to it or to a fixed size, and paints at
 * once. Tracking repaints on update events until a mouse press ends it. Closing comes last and
 * clears the state, which the next opening requires.
 */
#include "app/KivoAbou.h"

#include "app/SysLoop.h"
#include "app/SysModal.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysVideo.h"
#include "host/HostFont.h"
#include "resources/Resources.h"
#include "resources/SysPixt.h"
#include "resources/TextUtils.h"
#include "sound/SysSound.h"

namespace morvel {

namespace {

constexpr Point PLAIN_SIZE{520, 320};
constexpr int16_t TITLE_LIST = 601, TITLE_ITEM = 3;
constexpr int16_t TITLE_SIZE = 72;
// Palette 128: the pale sand of the panels, and the full colour of each of the 36 ramps.
constexpr int16_t PLAIN_BACK = 101;
constexpr int16_t RAMPS = 36, RAMP_FIRST = 10, RAMP_LENGTH = 6, RAMP_FULL = 3;
constexpr int16_t STRIPE_HEIGHT = 24;

struct a_about {
    a_window *win = nullptr;
    a_pixt image;
    bool has_image = false;
};
a_about g_about;

// The picture must be found through the startup file before a load is tried. That file is made
// current only for the load, and the earlier one is put back even when loading fails.
bool Load_Picture(int16_t id) {
    if (!Get_Res(g_startup_resfile, Make_OSType("PIXT"), id)) return false;
    int16_t saved = CurResFile();
    UseResFile(g_startup_resfile);
    bool ok = Pixt_Load(id, g_about.image);
    UseResFile(saved);
    return ok;
}

void Paint_Picture(const Rect &area) {
    a_pixt &image = g_about.image;
    if (!Pixt_Lock(image)) return;
    Pix_To_Win(Is_Palette_Display(), image.pixmap, theHDC, image.pixmap.bounds, area, image.mode,
               nullptr);
    Pixt_Unlock(image);
}

// The program's title on the panels' sand, between two rainbow stripes.
void Paint_Plain(const Rect &area) {
    ForeColor(300 + PLAIN_BACK);
    PaintRect(area);
    for (int16_t k = 0; k < RAMPS; ++k) {
        // Both edges are computed from the full width, so neighbouring bars share an edge and
        // rounding leaves no gap: at width 520 the first bars run 0 to 14 and 14 to 28, the last
        // 505 to 520.
        int16_t left = int16_t(area.left + Rect_Width(area) * k / RAMPS);
        int16_t right = int16_t(area.left + Rect_Width(area) * (k + 1) / RAMPS);
        ForeColor(300 + RAMP_FIRST + RAMP_LENGTH * k + RAMP_FULL);
        PaintRect(Rect{left, area.top, right, int16_t(area.top + STRIPE_HEIGHT)});
        PaintRect(Rect{left, int16_t(area.bottom - STRIPE_HEIGHT), right, area.bottom});
    }
    char title[256];
    GetIndString(title, sizeof title, TITLE_LIST, TITLE_ITEM);
    ForeColor(1);
    Select_Host_Font("", TITLE_SIZE, HOST_FONT_BOLD);
    FontInfo info;
    GetFontInfo(info);
    // Centres the letters rather than the baseline: with height 320, ascent 60 and descent 12 the
    // baseline is at 184 and the text spans 124 to 196.
    MoveTo(int16_t((area.left + area.right - StringWidth(title)) / 2),
           int16_t((area.top + area.bottom + info.ascent - info.descent) / 2));
    DrawString(title);
}

bool About_Event(a_window *, const a_modal_event &event, void *) {
    switch (event.kind) {
    case MODAL_UPDATE:
        About_Redraw();
        return false;
    case MODAL_MOUSE_DOWN:
        Sound_Effect(175);
        return true;
    default:
        return false;
    }
}

} // namespace

void About_Open(int16_t id) {
    if (g_about.win) Internal_Error();
    g_about.has_image = Load_Picture(id);
    const Rect &b = g_about.image.pixmap.bounds;
    Point size = g_about.has_image ? Point{Rect_Width(b), Rect_Height(b)} : PLAIN_SIZE;
    g_about.win = Modal_Open(size);
    About_Redraw();
}

// Needs an open window, which it uses unchecked. The caller's drawing state is saved first because
// SetPort and the painting change it.
void About_Redraw() {
    a_gstate saved;
    Get_GState(saved);
    SetPort(g_about.win);
    Rect area = g_about.win->dc.area;
    if (g_about.has_image)
        Paint_Picture(area);
    else
        Paint_Plain(area);
    Set_GState(saved);
}

void About_Track() {
    Modal_Track(g_about.win, About_Event, nullptr);
}

void About_Close() {
    Modal_Close(g_about.win);
    if (g_about.has_image) Pixt_Unload(g_about.image);
    g_about = a_about{};
}

} // namespace morvel
