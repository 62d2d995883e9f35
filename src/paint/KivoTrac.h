// Tool tracking: a press in the edit area turned into painting. The trackers sample the pointer
// (SysTrack) while the button is held, convert it to document cells, space the imprints along
// the path, apply the shift constraints, redraw dragged shapes and hand every imprint to the
// atoms. Playback drives the same trackers and entry points with recorded positions.
#pragma once

#include "graphics/Types.h"
#include "paint/KivoAtom.h"
#include "paint/SysTrack.h"

#include <cstdint>

namespace morvel {

// ---- Strokes ------------------------------------------------------------------------------

// One cell of a stroke's queue; jumps: a new segment starts here, nothing joins it to the cell
// before.
struct a_track1q_rec {
    Point cell;
    bool jumps;
};

// One symmetric copy of a stroke: the last cells it and its mirror image drew.
struct a_channel {
    Point last_imprint;
    Point last_mirror;
};

constexpr uint16_t TRACK1_QUEUE = 4096; // a power of two: indices wrap by masking
constexpr uint16_t TRACK1_CHANNELS = 30;

// The stroke in progress, from Track_1_Init to Track_1_Stop.
struct a_track1_rec {
    uint16_t in;
    uint16_t out;       // the next cell to draw
    uint16_t nchannels; // symmetric copies drawn (1 without symmetry)
    bool single_point;  // the atom takes one point, else the previous and the current cell
    a_tool tracktool;
    uint8_t old_fill_color; // kept while the eraser line paints white
    bool mirror;            // every copy is also drawn mirrored
    bool some_imprints;
    a_atom_proc atomproc;
    a_atom_rec parm; // reused for every imprint
    a_channel channels[TRACK1_CHANNELS];
    a_track1q_rec queue[TRACK1_QUEUE];
};
extern a_track1_rec *k;

// Tracks a stroke in edit view vx from the press at startcell: an imprint every spacing tenths
// of a cell along the path (every new cell when 0), repeated every sinterval ticks while the
// pointer rests when repeat is set, on the snapping grid while shift is held when use_shift is
// set. A click without movement imprints once at startcell.
void Track_1(int16_t sinterval, int16_t spacing, bool repeat, bool use_shift, uint16_t vx,
             Point startcell, a_tool tracktool);
// The steps of a stroke, also driven by playback: start (undo point, the stroke record), queue
// a cell, draw up to limit queued cells, end (the queue drawn to the end). Every copy of a cell
// is drawn with it, in the order playback draws them, so that overlapping copies and the
// spray's random dots come out the same when the stroke is replayed.
void Track_1_Init(uint16_t vx, a_tool toolx);
void Track_1_Post(bool new_jumps, Point new_cell);
void Track1_Step(uint16_t limit);
void Track_1_Stop();
// Draws one recorded queue entry for every copy and repaints.
void Track_1_Imprint(const a_track1q_rec &q);
// Steps cell by cell from start (excluded) to endpt (included), counting 10 for a straight and
// 14 for a diagonal step in ds, and posts a cell whenever ds reaches spacing10; on the grid it
// posts each cell snapped to the row or column of the grid through t.grid_origin. Whether
// anything was posted.
bool Bresenham(bool ongrid, Point start, Point endpt, int32_t spacing10, int32_t &ds);

// ---- Shapes -------------------------------------------------------------------------------

// Whether the button is still down; the position of the pointer with the shift key (false once
// the button is up). Playback supplies its own pair.
using a_stilldown_proc = bool (*)();
using a_getstroke_proc = bool (*)(a_mousestroke &stroke);
bool Human_StillDown();
bool Human_GetGMouse(a_mousestroke &stroke);

// Drags a shape of toolx in edit view vx from the press at ganchor (screen): redrawn while the
// pointer moves, left on the document on release.
void Track_4(a_tool toolx, uint16_t vx, Point ganchor);
void Track_4p(a_tool toolx, uint16_t vx, Point ganchor, a_stilldown_proc stilldown_proc,
              a_getstroke_proc getstroke_proc);
// Places a border: it follows the pointer without the button until the next press.
void Track_Border(Point ganchor);

// Plays the armed animated stamp at startcell once per choice of the stamp (later calls do
// nothing): in place, crawling while the button is held, or jumping away. Replay passes the
// recorded steps of a crawl (parm1) or offset of a jump (parm1, parm2); the child's play records
// its own.
void Track_Magic(Point startcell, int16_t parm1, int16_t parm2);
// Draws frame framex of the frames image into the current port at pos (attach 4: left edge at
// pos, centred vertically; 5: centred), mirrored about anchorx when the stamp flip is on, then
// advances pos by the frame's offset and, when incx is not 0, by its width (half for 5).
struct a_pixt;
void Magic_Frame(uint16_t framex, a_pixt &pixt, int16_t anchorx, int16_t attach, Point &pos,
                 int16_t incx, Rect &dst);
// Repaints the part of dirty inside the document and shows it.
void Magic_Refresh(const Rect &dirty);
// r in an image of width totw flipped left to right; r reflected about the column originx.
void FlipX_Rect(Rect &r, int16_t totw);
void MirrorX_Rect(Rect &r, int16_t originx);
// The shape's corners from the anchor cell base and the pointer's cell corner: the line's ends
// (snapped to eight directions with constrain), or a rectangle from the corner or the centre
// (a square with constrain); dirty covers what the shape may paint.
void Apply_Constraints(bool centbord, bool constrain, a_tool toolx, Point base, Point corner,
                       Point &net1, Point &net2, Rect &dirty);
// Redraws the dragged shape: the previous one erased from the undo copy, the new one drawn and
// both repainted; old_dirty := new_dirty.
void Imprint_Temporary(bool constrain, a_tool toolx, Point corner1, Point corner2, a_atom_rec &p,
                       Rect &old_dirty, const Rect &new_dirty);
// The four corners (corner1.h, corner1.v), (corner2.h, corner1.v), (corner2.h, corner2.v),
// (corner1.h, corner2.v).
void Set_4_Points(a_pointlist_rec *list, Point corner1, Point corner2);

// ---- Outlines and the hand ----------------------------------------------------------------

// A solid polygon traced freehand from startcell.
void Track_Polygon(uint16_t vx, Point startcell);
// Traces a closed outline from origin while the button is held; the trace is shown, then taken
// off the picture. lasso := a new point list, defbounds := its cells' bounds. Only the human
// traces: under another controller it is an internal error.
void Track_Lasso(uint16_t vx, Point origin, a_pointlist_rec *&lasso, Rect &defbounds);
// The hand: the document follows the pointer while the button is held.
void Track_Grabber(uint16_t vx);

// ---- Presses and replay -------------------------------------------------------------------

// The tool a press uses: the hand with option, the dropper with control where the tool allows.
a_tool Effective_Tool(const a_mousestroke &stroke);
// A press in edit view vx: the tool in force (the hand with option, the dropper with control)
// runs its tracker.
void Edit_MouseDown(const a_mousestroke &stroke, uint16_t vx);
// Replayed imprints: a shape from two corners, a polygon from a list, a one-point imprint.
void Imprint_4p(a_tool toolx, a_fill_kind fill, Point corner1, Point corner2);
void Imprint_ListP(a_tool toolx, a_fill_kind fill, a_pointlist_rec *plist);
void Imprint_1p(a_tool toolx, a_fill_kind fill, Point point1);

// ---- The tool's sounds --------------------------------------------------------------------

// The range of sound effects of the tool being dragged.
struct a_tool_sound {
    int16_t snd_drag1;
    int16_t snd_drag2;
};
extern a_tool_sound g_tool_sound;
// Takes the tool's range and plays one of it; plays another; silences it.
void Sound_Tool_Init(a_tool tool);
void Sound_Tool_NextNote();
void Sound_Tool_Stop();
// Plays one sound effect; whether no effect is playing.
void Sound_Tool_Play(int16_t id);
bool Sound_Tool_Done();

} // namespace morvel
