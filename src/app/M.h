// The program module: start-up, the main loop and shut-down, the alerts every part of the
// program may show, and the fatal hooks that end the program.
#pragma once

#include "host/HostDisplay.h"

#include <cstdint>

namespace morvel {

// Set by the quit command: the main loop ends.
extern bool g_doneflag;
// The tick of the last pointer move, press or key.
extern uint32_t g_last_activity;
// True once the program body has finished normally.
extern bool g_normal_quit;
// The sound pack's resource file, or the program's own when the pack cannot be opened.
extern int16_t g_sound_fd;

struct a_program_options {
    bool fullscreen = false;
    const char *document = nullptr;   // a painting to open
    const char *print = nullptr;      // a painting to print, then end
    bool single_instance = true;      // a second copy hands its document over and ends
    void (*loop_started)() = nullptr; // runs once the main loop takes events
};

// The program body; the exit status.
int Program_Body(const a_program_options &options);
// Start-up up to the first event; false stops the program before the loop.
bool Main_Init();
// Takes events until the quit command.
void Main_Loop();
// Releases what start-up made, in order.
void Main_Stop();

// Idle work with a document open, and without one.
void Do_Null_Doc();
void Do_Null_NoDoc();
// Whether idle work is waiting, so the loop must not sleep: playback, the second drawing pass,
// or an event since the last idle pass.
bool Idle_Pending();
// Ctrl with a letter of the accelerator table, at the levels above baby: the menu command.
// Whether the event was one.
bool Do_Accelerator(const a_host_event &event);
// The program becomes the active application, or stops being it.
void App_Activate();
void App_Deactivate();
// Asks for the program to end: the close button and the Quit command.
void Do_Quit();
// A painting named on the command line or handed over by a second start.
void Open_Shell_Document(const char *path);

// Shows an alert of string list 400 with its one button.
using a_alert_presenter = void (*)(int16_t stringx, bool abortflag);
// Installed by the program with its alert screen (tests install a recorder); nil shows nothing.
inline a_alert_presenter g_alert_presenter = nullptr;

// Shows item stringx of string list 400. Suppressed while a ghost plays back unless abortflag,
// which ends the program after the alert (and after offering to save a changed painting). An
// alert asked for while one is up is an internal error.
void OK_Alert(int16_t stringx, bool abortflag);
// The presenter of sessions without a screen: the alert's text on stderr.
void Alert_To_Stderr(int16_t stringx, bool abortflag);
// The program's alert screen: the presenter the program installs. With abortflag and a changed
// painting it asks "Don't Save" or "Save" instead of offering OK.
void Alert_Present(int16_t stringx, bool abortflag);

// Ends the process with the status (the program installs the real exit; tests one that throws).
using a_end_proc = void (*)(int status);
extern a_end_proc g_program_end;

// The fatal hooks the program installs: alert 5, 6 (with the resource's type and id) or 4, then
// the end of the program.
void OutOfMemory(int32_t bytes_wanted);
void MissingResource(uint32_t type, int16_t id);
void InternalError();
void Install_Fatal_Alerts();

} // namespace morvel
