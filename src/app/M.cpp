#include "app/M.h"

#include "app/KivoAbou.h"
#include "app/KivoDisp.h"
#include "app/SysAlert.h"
#include "app/SysInstance.h"
#include "app/SysLoop.h"
#include "app/SysMenu.h"
#include "files/KivoFile.h"
#include "files/SysIO.h"
#include "files/SysVol.h"
#include "graphics/Draw.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Palettes.h"
#include "graphics/SysVideo.h"
#include "history/KivoPlay.h"
#include "host/HostClock.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoDraw.h"
#include "paint/KivoFunc.h"
#include "paint/KivoStam.h"
#include "paint/KivoStat.h"
#include "paint/SysCurs.h"
#include "paint/SysFont.h"
#include "panels/KivoBar.h"
#include "panels/KivoBrow.h"
#include "panels/KivoConf.h"
#include "panels/KivoDelt.h"
#include "panels/KivoIntI.h"
#include "panels/KivoIntf.h"
#include "prefs/KivoPref.h"
#include "print/KivoPrin.h"
#include "resources/KivoAdd.h"
#include "resources/Resources.h"
#include "resources/SysPixt.h"
#include "resources/TextUtils.h"
#include "sound/SysSound.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace morvel {

bool g_doneflag = false;
uint32_t g_last_activity = 0;
bool g_normal_quit = false;
int16_t g_sound_fd = 0;

namespace {

constexpr int16_t AREA_WIDTH = 800, AREA_HEIGHT = 600;
constexpr int16_t HOST_NAMES = 601, TITLE_ITEM = 3;
constexpr int16_t PROMPTS = 200, OK_ITEM = 8, DONT_SAVE_ITEM = 33, SAVE_ITEM = 34;
constexpr int16_t ALERT_CRASH = 4, ALERT_NO_MEMORY = 5, ALERT_MISSING = 6, ALERT_NO_PREFS = 13;
constexpr const char *SOUND_PACK = "Morvel Sounds.DLL";
constexpr int16_t SPLASH_PIXT = 171;
constexpr uint32_t SPLASH_TICKS = 360;
constexpr int16_t SPLASH_SOUND = 134;
// The longest the loop sleeps when no idle work waits: short, so that timed idle work (the rest
// of the pointer) still comes round, and long enough to use no processor to speak of.
constexpr int32_t REST_WAIT_MS = 50;

a_program_options g_options;
int g_exit_status = 0;
bool g_alert_up = false;
bool g_ending = false; // a fatal alert is on its way: a second fault ends at once
bool g_event_since_idle = true;

void Exit_Now(int status) {
    std::exit(status);
}

std::string Item(int16_t list, int16_t item) {
    char text[256];
    GetIndString(text, sizeof text, list, item);
    return text;
}

// The first step of the program: every module's start, lowest first.
void Modules_Init() {
    Fast_Init();
    Init_Video();
    Off_Init();
    KivoDef_Init();
}

void Do_Sound_Init() {
    std::string path = AddOn_Data_Folder() + "/" + SOUND_PACK;
    int16_t fd = ResFile_Open(path.c_str(), 1);
    if (fd > 0) {
        g_sound_fd = fd;
        g_last_resfile = fd;
    } else {
        g_sound_fd = g_startup_resfile;
    }
    Sound_Init(g_sound_fd);
}

// Holds the splash until the tick count passes about_end, keeping the window answering.
void Wait_Until(uint32_t about_end) {
    while (TickCount() <= about_end) {
        Present_Screen();
        g_host_display->Input_Pending(); // lets the host take in what the desktop sent
        Host_Delay(std::min<uint32_t>(16, (about_end + 1 - TickCount()) * 16));
    }
}

void Do_Shell_Events() {
    if (g_options.print) {
        // Printing from the command line shows nothing: what goes wrong is told on stderr.
        g_alert_presenter = Alert_To_Stderr;
        if (!Do_File_Print(Make_FSSpec(g_options.print))) g_exit_status = 1;
        g_doneflag = true;
        return;
    }
    if (g_options.document) Open_Shell_Document(g_options.document);
}

void Take_Handed_Paths() {
    std::string path;
    while (Instance_Take_Path(path)) Open_Shell_Document(path.c_str());
}

bool Is_Activity(a_host_event_kind kind) {
    return kind == HOST_MOUSE_MOVE || kind == HOST_MOUSE_DOWN || kind == HOST_KEY_DOWN ||
           kind == HOST_TEXT;
}

// Memory for saving comes from the edit views' offscreen pictures, which are not needed again.
void Release_Large_Worlds() {
    for (int vx = 1; vx <= 2; ++vx) Off_Close(gs.edit[vx].offarea);
}

// Alert 5, 6 or 4 and the end of the program; a fault while that alert is on its way ends the
// program at once.
void Fatal_Alert(int16_t stringx) {
    if (g_ending) g_program_end(1);
    g_ending = true;
    g_alert_up = false;
    OK_Alert(stringx, true);
}

} // namespace

a_end_proc g_program_end = Exit_Now;

int Program_Body(const a_program_options &options) {
    g_options = options;
    g_exit_status = 0;
    Modules_Init();
    if (options.single_instance && Instance_Claim(options.document) != INSTANCE_FIRST) return 0;
    Install_Fatal_Alerts();
    Do_Sound_Init();
    if (Main_Init()) {
        Main_Loop();
        Main_Stop();
        if (!Prefs_Write()) OK_Alert(ALERT_NO_PREFS, false);
        Prefs_Close();
    } else {
        g_exit_status = 1;
    }
    Sound_Stop();
    App_Deactivate();
    Screen_Stop();
    g_host_display->Close();
    Instance_Release();
    g_normal_quit = true;
    return g_exit_status;
}

bool Main_Init() {
    // The host has no window classes to register; its one window is the program's.
    std::string title = Item(HOST_NAMES, TITLE_ITEM);
    // The window is the backdrop too: the program area sits on its black surround.
    if (!g_host_display->Open(title.c_str(), AREA_WIDTH, AREA_HEIGHT, g_options.fullscreen))
        return false;
    Screen_Init(AREA_WIDTH, AREA_HEIGHT);
    // The main window: the whole program area, into which the palette is realised.
    main_hwnd = New_Window(g_screen.bounds);
    bool new_pref = false;
    Prefs_Read(new_pref);
    gs.menu_base = int16_t(128 + gs.pref.user_level);
    // The display always shows 256 colours and the program area is always 800 wide, so neither
    // the colour check nor the small-screen alert applies; document types are registered by the
    // desktop file when the program is installed.
    Cycle_Init(true);
    if (!Set_Main_Palette(128)) MissingResource(Make_OSType("pltt"), 128);
    Static_Init();
    Files_Init();
    g_print_doc = g_options.print ? Print_Doc_Unattended : Print_Doc;
    Sound_Enable(gs.pref.sound_option);
    gs.mytask = false;
    App_Activate();

    uint32_t about_end = TickCount() + SPLASH_TICKS;
    About_Open(SPLASH_PIXT);
    Cursor_Init();
    Cursor_Push_Watch();
    Sound_Effect(SPLASH_SOUND);
    Present_Screen();
    Node_Init();
    Intf_Init();
    Config_All();
    Node_Paint();
    AddOn_Init();
    // The item bars list what the content packs hold, so the packs are merged first.
    AddOn_LoadBasic(AddOn_Folders(gs.pref.addon_folder), false);
    Stamp_Init();
    Bar_Init();
    // The document budget and the image cache's: without the first, every painting would be
    // trimmed to nothing.
    Calc_Max_Doc();
    // Whatever the loading drew went over the picture: it shows again for the rest of the wait.
    About_Redraw();
    Wait_Until(about_end);
    About_Close();
    Cursor_Pop();
    Node_Paint();
    FlushEvents(0, 0);
    return true;
}

void Main_Loop() {
    Do_Shell_Events();
    g_last_activity = TickCount();
    if (g_options.loop_started) g_options.loop_started();
    while (!g_doneflag) {
        Deliver_Updates();
        Present_Screen();
        Take_Handed_Paths();
        a_host_event event;
        if (Get_Event(event, Idle_Pending() ? 0 : REST_WAIT_MS)) {
            if (Is_Activity(event.kind)) g_last_activity = TickCount();
            g_event_since_idle = true;
            if (!Do_Accelerator(event)) NormProc(event);
        } else if (gs.mytask) {
            g_event_since_idle = false;
            if (g_doc.doc_open)
                Do_Null_Doc();
            else
                Do_Null_NoDoc();
        }
    }
    g_doneflag = false;
    Present_Screen();
}

void Main_Stop() {
    Cycle_Stop();
    Cursor_Stop();
    Bar_Stop();
    Menus_Stop();
    SysFont_Stop();
    Intf_Stop();
    Node_Stop();
    Static_Stop();
    Dispose_Window(main_hwnd);
    DisposePalette(g_video.main_palette);
    g_video.main_palette = nullptr;
    Unload_Libraries();
}

void Do_Null_Doc() {
    if (!EmptyRect(t.pass2_dirty)) Pass2_Update();
    // No screen shows the status lines, so they need no ticking.
    if (gs.controller == HUMAN) {
        a_mousestroke mouse = Current_Stroke();
        Cursor_Fix(mouse);
        Rest_Detect(mouse.gmouse);
    } else {
        History_Tick();
    }
    SV_Finish();
}

void Do_Null_NoDoc() {
    if (gs.context == a_context::PAINTING || gs.context == a_context::TOPMENU) {
        SV_Finish();
        Map_Choose();
    } else {
        Ask_Help();
    }
}

bool Idle_Pending() {
    if (!gs.mytask) return false;
    if (g_event_since_idle) return true;
    return g_doc.doc_open && (gs.controller != HUMAN || !EmptyRect(t.pass2_dirty));
}

bool Do_Accelerator(const a_host_event &event) {
    int16_t menu = 0, item = 0;
    if (event.kind != HOST_KEY_DOWN || !event.ctrl || gs.menu_base <= 128 ||
        !Menu_Key(event.virtcode, menu, item))
        return false;
    if (gs.controller != HUMAN) {
        Stop_Playback();
        return true;
    }
    DoMenuEvent(menu, item, event.ctrl);
    SV_Finish();
    return true;
}

void App_Activate() {
    if (gs.mytask) return;
    gs.mytask = true;
    // The host's desktop keeps its own windows and palette: only the program's colours are
    // shown again.
    if (main_hwnd) ActivatePalette(main_hwnd);
    SV_Set_Virtual(SV_MENUBAR_CHECKMARKS);
}

void App_Deactivate() {
    gs.mytask = false;
    SV_Set_Virtual(SV_MENUBAR_CHECKMARKS);
}

void Do_Quit() {
    Lessons_Put_Back();
    Do_File_Quit();
}

void Open_Shell_Document(const char *path) {
    std::fprintf(stderr, "morvel: asked to open %s\n", path);
    gs.context = a_context::PAINTING;
    FSSpec file = Make_FSSpec(path);
    // The save screen starts in the document's folder.
    std::memcpy(boot_directory, file.name, sizeof boot_directory);
    Strip_Filename(boot_directory);
    // A painting open already (a document handed over) is offered for saving first.
    Do_File_Open(file, false);
}

void OK_Alert(int16_t stringx, bool abortflag) {
    if (gs.controller != HUMAN && !abortflag) return;
    if (g_alert_up) Internal_Error();
    g_alert_up = true;
    if (g_alert_presenter) g_alert_presenter(stringx, abortflag);
    g_alert_up = false;
    if (abortflag) g_program_end(1);
}

void Alert_To_Stderr(int16_t stringx, bool) {
    std::fprintf(stderr, "morvel: %s\n", Alert_Text(stringx).c_str());
}

void Alert_Present(int16_t stringx, bool abortflag) {
    std::string text = Alert_Text(stringx);
    if (abortflag) std::fprintf(stderr, "morvel: %s\n", text.c_str());
    if (!g_screen.baseAddr) return; // no window yet: the message above is all there is
    if (!abortflag || !Is_Doc_Changed()) {
        Alert_Ask(text, {Item(PROMPTS, OK_ITEM)}, abortflag);
        return;
    }
    Release_Large_Worlds();
    int16_t choice =
        Alert_Ask(text, {Item(PROMPTS, DONT_SAVE_ITEM), Item(PROMPTS, SAVE_ITEM)}, true);
    if (choice == 2) Do_File_Save();
}

void OutOfMemory(int32_t bytes_wanted) {
    std::fprintf(stderr, "morvel: no memory for %ld bytes\n", long(bytes_wanted));
    Fatal_Alert(ALERT_NO_MEMORY);
}

void MissingResource(uint32_t type, int16_t id) {
    std::string kind{char(type >> 24), char(type >> 16), char(type >> 8), char(type)};
    ParamText(kind, std::to_string(id));
    Fatal_Alert(ALERT_MISSING);
}

void InternalError() {
    Fatal_Alert(ALERT_CRASH);
}

void Install_Fatal_Alerts() {
    g_ending = false;
    g_err_mem_proc = OutOfMemory;
    g_err_res_proc = MissingResource;
    QUIT = InternalError;
    g_alert_presenter = Alert_Present;
}

} // namespace morvel
