#include "files/KivoFile.h"

#include "app/M.h"
#include "files/KivoForm.h"
#include "files/ParsPost.h"
#include "graphics/Fatal.h"
#include "graphics/SysVideo.h"
#include "history/KivoHist.h"
#include "paint/DocReaders.h"
#include "paint/KivoDef.h"
#include "paint/KivoDoc.h"
#include "paint/KivoFunc.h"
#include "panels/KivoDelt.h"
#include "resources/TextUtils.h"

#include <string>

namespace morvel {

namespace {

constexpr int16_t PROMPTS = 200; // string list of the prompts and buttons
constexpr int16_t STR_OPEN_PROMPT = 1, STR_CLOSE_PROMPT = 3, STR_QUIT_PROMPT = 4;
constexpr int16_t STR_SAVE_AS = 6;
constexpr int16_t SND_ASK_QUIT = 6013, SND_ASK_SAVE = 6014;

std::string Prompt(int16_t item) {
    char text[256];
    GetIndString(text, sizeof text, int16_t(PROMPTS + gs.pref.language_offset), item);
    return text;
}

// The pictorial question; its texts are in its pictures and its sound.
a_ask_yesno Ask_Question(int16_t sound, bool cancel) {
    return g_ask_yesno ? g_ask_yesno(sound, cancel) : Ask_YesNo(sound, cancel);
}

// The save-changes question before going on; whether to go on (saved, or not wanted saved).
bool Save_First(int16_t prompt_strx) {
    switch (Confirm_Msg(prompt_strx)) {
    case ASK_YES:
        return Do_File_Save();
    case ASK_NO:
        return true;
    default:
        return false;
    }
}

void Require_Doc() {
    if (!g_doc.doc_open) Internal_Error();
}

} // namespace

void Files_Init() {
    SysIO_Init();
    Post_Init();
    Install_Doc_Readers();
}

a_ask_yesno Confirm_Msg(int16_t prompt_strx) {
    // The prompt is spoken by the question's sound, not shown.
    (void)prompt_strx;
    return Ask_Question(SND_ASK_SAVE, true);
}

void Do_File_New() {
    if (g_doc.doc_open) Do_File_Close();
    // With no document the idle work shows the start map (Map_Choose) in this context.
    if (!g_doc.doc_open) SV_Set_Enum(SV_CONTEXT, uint8_t(a_context::PAINTING));
}

void Do_File_Open(const FSSpec &path, bool skipmsg) {
    Cycle_Push_Enable(false);
    if (skipmsg || !Is_Doc_Changed() || Save_First(STR_OPEN_PROMPT)) Do_File_Open2(path);
    Cycle_Pop_Enable();
}

void Do_File_Open2(const FSSpec &path) {
    FSSpec chosen = path;
    if (chosen.name[0] == 0 && !Ask_Get_Path(chosen, "")) return;
    if (g_doc.doc_open) Doc_Dispose();
    SV_Set_Enum(SV_CONTEXT, uint8_t(a_context::PAINTING));
    Do_File_Open3(chosen);
}

void Do_File_Open3(const FSSpec &path) {
    g_doc.doc_path = path;
    Doc_Read(GO_BYFILE);
}

void Do_File_Close() {
    Require_Doc();
    if (!Is_Doc_Changed() || Save_First(STR_CLOSE_PROMPT)) Doc_Dispose();
}

bool Do_File_Quit() {
    if (g_doc.doc_open) {
        bool go_on = Is_Doc_Changed() ? Save_First(STR_QUIT_PROMPT)
                                      : Ask_Question(SND_ASK_QUIT, false) == ASK_YES;
        if (!go_on) return false;
        Doc_Dispose();
    }
    g_doneflag = true;
    return true;
}

bool Doc_Read_Replayed(const FSSpec &path) {
    g_doc.doc_path = path;
    if (!Doc_Read(GO_FF)) return false;
    SV_Finish();
    // A picture's history is empty: there is nothing to replay.
    gs.controller = STEALTH;
    History_FastForward();
    gs.controller = HUMAN;
    SV_Finish();
    return true;
}

bool Do_File_Print(const FSSpec &path) {
    if (g_doc.doc_open || !Doc_Read_Replayed(path)) return false;
    bool printed = g_print_doc && g_print_doc();
    Doc_Dispose();
    return printed;
}

bool Do_File_Save() {
    Require_Doc();
    if (g_doc.doc_new) return Do_File_SaveAs();
    return Doc_Write(g_doc.doc_format);
}

bool Do_File_SaveAs() {
    std::string prompt = Prompt(STR_SAVE_AS);
    char defname[256];
    Path_To_Name(g_doc.doc_path, defname);
    a_put_hook_rec data;
    data.formats_enabled = Calc_Format_Enable();
    if (!(data.formats_enabled & Format_Bit(g_doc.doc_format))) g_doc.doc_format = FMT_BMP;
    data.format = g_doc.doc_format;
    FSSpec path;
    if (!Ask_Put_Path(path, data, defname, prompt.c_str())) return false;
    g_doc.doc_format = data.format;
    g_doc.doc_path = path;
    // The status lines are not shown on this host, so there is nothing to recompute.
    return Doc_Write(g_doc.doc_format);
}

} // namespace morvel
