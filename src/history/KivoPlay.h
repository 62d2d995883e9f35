// Playback: who controls the program, the clock that replays a history document one idle call
// at a time, the ghost that moves the real pointer to every control it presses and along every
// stroke it paints, the playback keys, and the lessons and demonstrations with their screen.
#pragma once

#include "graphics/Types.h"

#include <cstddef>
#include <cstdint>

namespace morvel {

enum a_controller : uint8_t {
    HUMAN = 0,   // actions are recorded
    GHOST = 1,   // visible playback at speeds 0 to 2
    GHOST2 = 2,  // playback at speed 3: no cursor movement, tool icons hidden
    STEALTH = 3, // silent internal replay: no cursor, no sound, no recording
};

// Scoped, because PAINTING also names a drawing state of Quickdraw.
enum class a_context : uint8_t {
    PAINTING = 0,
    TOPMENU = 1, // the start map
    DEMO = 2,
    LESSON = 3,
    ATTRACT = 4,
};

// How a document read from a file is to be played back.
using a_speed_control = int16_t;
constexpr a_speed_control GO_BYFILE = 0; // at the speed the file gives
constexpr a_speed_control GO_FF = 1;     // replayed at once, unseen

struct a_keystroke;
struct a_mousestroke;
struct a_window;
struct a_pointlist_rec;
enum a_tool : uint8_t;

// ---- The playback clock -------------------------------------------------------------------

// Work units of one idle call: a stroke step costs 1, any other record all 6.
constexpr int16_t NMICRO = 6;
constexpr int16_t TOP_SPEED = 3;

// The playback speed slider's value, 0 to 3.
int16_t Playback_Speed();
// A history document just read starts playing: the ghost at speed 2.
void Playback_Begin();
// Replays the next record, or up to six stroke steps, saying each narration clip first and
// waiting for the one before it to end; after the last record, Playback_Is_Finished.
void History_Tick();
// The keys during playback: up and down change the speed, other keys may stop it.
void History_KeyDown(const a_keystroke &key);
// Stops playback at once and closes the document: the child pressed or chose something.
void History_AbortPlayback();
// Controller := STEALTH, and a freehand stroke in progress is replayed to its end; the caller
// sets the next controller.
void History_GoodStop();
// After the last record: the painting is the child's (painting), or the lessons screen or the
// next demonstration follows a second later.
void Playback_Is_Finished();
// GHOST at speeds 0 to 2 with the tools shown, GHOST2 at speed 3 with them hidden; Set_ also
// rebuilds the panels when the controller changed.
void Calc_Ghost_Mode();
void Set_Ghost_Mode();

// ---- The ghost ----------------------------------------------------------------------------

// The glide of a ghost-driven two-point drag, in screen coordinates and ticks.
struct a_ghost_rec {
    int32_t start_time = 0;
    int16_t targ_elapsed = 0;
    Point start_point{0, 0};
    Point end_point{0, 0};
    bool done = false;
};
extern a_ghost_rec g_ghost;

// Ticks the ghost takes to glide d pixels at the present speed (0 at the top speed).
int16_t DistanceToTicks(int32_t d);
// Glides the real pointer to target (screen coordinates); secondary: the pointer's shape
// follows the window it crosses.
void Ghost_CursorToGlobal(Point target, bool secondary);
// To the centre of r (win's coordinates).
void Ghost_CursorToRect(a_window *win, const Rect &r);
// To where edit view 1 shows the cell.
void Ghost_CursorToDoc(Point cell);
// Replays a two-point shape of tool on the cells of r by dragging it with the ghost.
void Ghost_Track4(a_tool tool, const Rect &r);
// The ghost's mouse for Ghost_Track4: the glide's point now, false once it has ended.
bool Ghost_GetGMouse(a_mousestroke &stroke);
bool Ghost_StillDown();
// Traces the outline of a lasso (document cells) with the pointer in every edit view.
void Ghost_TracePointlist(const a_pointlist_rec *list);

// ---- Lessons and demonstrations -----------------------------------------------------------

// The demonstration played last; 0 before the first.
extern int16_t g_last_demo;

// The file of lesson n, and of demonstration k, in the program's folder.
void Lesson_Path(int16_t n, char *out, size_t size);
void Demo_Path(int16_t k, char *out, size_t size);
// Plays lesson n from the lessons screen.
void Do_Lesson(int16_t n);
// Plays the demonstrations from the first, one after the other, until one is missing.
void Start_Demo();
void Start_Next_Demo();
// The lessons screen: a lesson, the demonstrations, or back to the painting put aside.
void Ask_Help();
// The help button's action.
void Do_Help();
// The painting put aside for the lessons, if there is one, open again in place of a lesson
// playing: before the program ends, so that it is offered for saving.
void Lessons_Put_Back();

} // namespace morvel
