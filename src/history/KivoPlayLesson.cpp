// Lessons and demonstrations: history documents beside the program played by the ghost, and the
// lessons screen that chooses them.
#include "app/M.h"
#include "app/SysLoop.h"
#include "app/SysModal.h"
#include "files/KivoFile.h"
#include "files/SysVol.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "history/KivoPlay.h"
#include "host/HostDisplay.h"
#include "paint/DocReaders.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoDoc.h"
#include "panels/KivoBrow.h"
#include "panels/KivoDelt.h"
#include "resources/SysPixt.h"
#include "resources/TextUtils.h"
#include "sound/SysSound.h"

#include <cstdio>

namespace morvel {

int16_t g_last_demo = 0;

namespace {

constexpr int16_t HOST_NAMES = 601;
constexpr int16_t LESSONS_FOLDER = 7, LESSON_FILE = 8, DEMOS_FOLDER = 9, DEMO_FILE = 10;
constexpr int16_t HELP_PIXT = 179;
constexpr Point HELP_SIZE{640, 480};
constexpr int16_t SND_REFUSED = 128, SND_ACCEPTED = 130;
constexpr int16_t ALERT_NO_READ = 10;

// The items of the lessons screen: close, the demonstrations, then lessons 1 to 13.
constexpr int16_t HELP_CLOSE = 1, HELP_DEMOS = 2, HELP_FIRST_LESSON = 3, HELP_ITEMS = 15;
constexpr int16_t HELP_CANCELLED = -1, HELP_NONE = 0;

// folder/name<n><suffix> in the program's folder, the names from the host's list.
void Numbered_Path(int16_t folder_item, int16_t file_item, int16_t n, char *out, size_t size) {
    FSSpec app;
    Get_Application_Path(app);
    char folder[256], file[256];
    GetIndString(folder, sizeof folder, HOST_NAMES, folder_item);
    GetIndString(file, sizeof file, HOST_NAMES, file_item);
    std::snprintf(out, size, "%s/%s/%s%d%s", app.name, folder, file, int(n),
                  FILE_SUFFIXES[FMT_HISTORY]);
}

void Close_Document() {
    if (!g_doc.doc_open) return;
    Doc_Dispose();
    SV_Finish();
}

// Opens the numbered document; false when there is no such file.
bool Open_Numbered(int16_t folder_item, int16_t file_item, int16_t n) {
    FSSpec path;
    Numbered_Path(folder_item, file_item, n, path.name, sizeof path.name);
    OSType type;
    if (!g_doc_readers.file_type || !g_doc_readers.file_type(path, type)) return false;
    Do_File_Open3(path);
    return true;
}

// ---- The lessons screen ---------------------------------------------------------------------

struct a_help_rec {
    a_pixt picture;
    int16_t choice = HELP_NONE; // HELP_CANCELLED, 0 for the demonstrations, or a lesson
};
a_help_rec *g_help = nullptr;

// Item k's hot rectangle in the screen's coordinates.
Rect Help_Get_Info(int16_t item) {
    Rect r;
    if (item == HELP_CLOSE) {
        SetRect2(r, 37, 440, 46, 24);
        InsetRect(r, -2, -2);
    } else if (item == HELP_DEMOS) {
        SetRect2(r, 289, 132, 73, 25);
    } else {
        auto k = int16_t(item - HELP_FIRST_LESSON);
        SetRect2(r, int16_t(282 + 44 * (k % 2)), int16_t(185 + 42 * (k / 2)), 44, 42);
    }
    return r;
}

// The first item under the press, or 0.
int16_t Help_Where(a_window *win, Point gmouse) {
    Point local{int16_t(gmouse.h - win->frame.left), int16_t(gmouse.v - win->frame.top)};
    for (int16_t item = 1; item <= HELP_ITEMS; ++item)
        if (PtInRect(local, Help_Get_Info(item))) return item;
    return 0;
}

void Help_Update() {
    const Rect &all = g_help->picture.pixmap.bounds;
    Brow_Draw_Picture(g_help->picture, all, all);
}

// Whether the item ends the screen; a press beside every item, or an item 0, is refused.
bool Help_Hit(int16_t item) {
    if (item == 0) {
        Sound_Effect(SND_REFUSED);
        return false;
    }
    Sound_Effect(SND_ACCEPTED);
    g_help->choice = item == HELP_CLOSE   ? HELP_CANCELLED
                     : item == HELP_DEMOS ? 0
                                          : int16_t(item - HELP_FIRST_LESSON + 1);
    return true;
}

bool Help_Event(a_window *win, const a_modal_event &event, void *) {
    switch (event.kind) {
    case MODAL_UPDATE:
        Modal_Set_Idle(win, MODAL_REST_MS); // nothing on the screen moves
        Help_Update();
        return false;
    case MODAL_MOUSE_DOWN:
        return Help_Hit(Help_Where(win, event.mouse.gmouse));
    case MODAL_KEY_DOWN:
    case MODAL_KEY_REPEAT:
        return Help_Hit(event.key.virtcode == VK_ESCAPE ? HELP_CLOSE : 0);
    case MODAL_CLOSE:
        // The painting put aside comes back, so that closing the program can offer to save it.
        g_help->choice = HELP_CANCELLED;
        return true;
    default:
        return false;
    }
}

int16_t Help_Choose() {
    a_help_rec rec;
    Brow_Load_Own(HELP_PIXT, rec.picture);
    a_help_rec *outer = g_help;
    g_help = &rec;
    Cursor_Arrow();
    Modal_Run(HELP_SIZE, Help_Event, nullptr);
    g_help = outer;
    Pixt_Unload(rec.picture);
    Present_Screen();
    return rec.choice;
}

} // namespace

void Lesson_Path(int16_t n, char *out, size_t size) {
    Numbered_Path(LESSONS_FOLDER, LESSON_FILE, n, out, size);
}

void Demo_Path(int16_t k, char *out, size_t size) {
    Numbered_Path(DEMOS_FOLDER, DEMO_FILE, k, out, size);
}

void Do_Lesson(int16_t n) {
    Close_Document();
    SV_Set_Enum(SV_CONTEXT, uint8_t(a_context::LESSON));
    // The child stays in control until the lesson is read, so a lesson that cannot be read says
    // so; reading it hands the program to the ghost.
    if (!Open_Numbered(LESSONS_FOLDER, LESSON_FILE, n)) OK_Alert(ALERT_NO_READ, false);
    SV_Set_Enum(SV_USER_LEVEL, NORMAL_LEVEL);
    SV_Finish();
}

void Start_Demo() {
    g_last_demo = 0;
    Start_Next_Demo();
}

void Start_Next_Demo() {
    Close_Document();
    gs.controller = GHOST;
    SV_Set_Enum(SV_USER_LEVEL, NORMAL_LEVEL);
    ++g_last_demo;
    Open_Numbered(DEMOS_FOLDER, DEMO_FILE, g_last_demo);
    if (g_doc.doc_open) {
        SV_Set_Enum(SV_USER_LEVEL, NORMAL_LEVEL);
        SV_Finish();
        return;
    }
    // The chain has ended: the lessons screen comes back.
    gs.controller = HUMAN;
    SV_Set_Enum(SV_CONTEXT, uint8_t(a_context::LESSON));
}

void Ask_Help() {
    if (g_doc.doc_open && gs.context == a_context::PAINTING) {
        Doc_Save();
        Close_Document();
    }
    int16_t choice = Help_Choose();
    if (choice == 0) {
        SV_Set_Enum(SV_CONTEXT, uint8_t(a_context::DEMO));
        Start_Demo();
    } else if (choice > 0) {
        Do_Lesson(choice);
    } else if (g_save_buf) {
        Doc_Restore();
    } else {
        // Nothing was put aside: the start map follows.
        SV_Set_Enum(SV_CONTEXT, uint8_t(a_context::PAINTING));
        SV_Finish();
    }
}

void Do_Help() {
    Ask_Help();
}

void Lessons_Put_Back() {
    if (!g_save_buf) return;
    if (gs.controller != HUMAN) History_AbortPlayback();
    Close_Document();
    Doc_Restore();
}

} // namespace morvel
