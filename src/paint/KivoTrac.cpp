/*
 * Turns a held pointer into a stroke of imprints, and supplies the dragging tool's sounds. Track_1
 * samples the pointer and posts cells, directly or spaced out by Bresenham, to the ring queue in
 * k; Track1_Step takes them out, and for every symmetric copy runs the tool's atom in the document
 * world, then repaints the area changed. The record k exists only between Track_1_Init and
 * Track_1_Stop, and the stroke functions use it without a null check, so those two calls must
 * enclose all the others.
 */
#include "paint/KivoTrac.h"

#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "history/KivoHist.h"
#include "host/HostClock.h"
#include "paint/KivoCanv.h"
#include "paint/KivoDef.h"
#include "paint/KivoDraw.h"
#include "paint/KivoFunc.h"
#include "paint/KivoStat.h"
#include "paint/KivoUndo.h"
#include "panels/KivoBar.h"
#include "sound/SysSound.h"

#include <cstdlib>
#include <new>

namespace morvel {

a_track1_rec *k = nullptr;
a_tool_sound g_tool_sound{0, 0};

namespace {

// More than the queue can hold, so as a limit it means drawing until the queue is empty.
constexpr uint16_t ALL_CELLS = 32000;

uint16_t Next_Index(uint16_t i) {
    return uint16_t((i + 1) & (TRACK1_QUEUE - 1));
}

const a_tool_desc &Desc(a_tool tool) {
    return gs.tool_desc[tool];
}

// The human's strokes are recorded, except the stencil's (its colours are recorded instead).
bool Records_Stroke() {
    return gs.controller == HUMAN && k->tracktool != STENCIL_TOOL;
}

// The angle of copy cx of nchannels.
int16_t Copy_Angle(uint16_t cx) {
    // Copies are spread evenly over the circle in whole degrees: copy 3 of 8 is turned by 135, and
    // copy 1 of 7 by 51, the fraction being dropped.
    return int16_t(int32_t(cx) * 360 / k->nchannels);
}

// The cells to draw for copy cx of nchannels, and its mirror image.
Point Copy_Cell(uint16_t cx, Point cell) {
    if (cx == 0) return cell;
    Calc_Cyclic(Copy_Angle(cx), cell, cell);
    return cell;
}

Point Mirror_Cell(uint16_t cx, Point cell) {
    Calc_Mirror(Copy_Angle(cx), cell, cell);
    return cell;
}

// Draws the atom at cell for one copy (from last for a two-point atom, unless the cell starts
// a new segment), masked by the stencil, and adds what changed to total_dirty.
void Draw_Copy(Point cell, bool jumps, Point last, Rect &total_dirty) {
    a_atom_rec &parm = k->parm;
    if (k->single_point) {
        parm.list->points[0] = cell;
    } else {
        // A line needs two ends, so a jump draws nothing and leaves some_imprints alone.
        // Track1_Step2 still stores the cell as the last one, and the next line starts from it.
        if (jumps) return;
        parm.list->points[0] = last;
        parm.list->points[1] = cell;
    }
    k->atomproc(parm);
    // The atom paints without regard to the stencil; the protected pixels within its dirty area
    // are put back afterwards. This must follow each imprint, before the next copy is drawn.
    if (g.sv.toggle_vals[STENCIL_TOGGLE]) Undo_PaintMask(g.sp.stencil_bitmap->pix, parm.dirty);
    UnionRect2(total_dirty, parm.dirty, total_dirty);
    k->some_imprints = true;
}

void Track1_Step2(uint16_t cx, const a_track1q_rec &q, Rect &total_dirty) {
    a_channel &ch = k->channels[cx];
    Point cell = Copy_Cell(cx, q.cell);
    Draw_Copy(cell, q.jumps, ch.last_imprint, total_dirty);
    ch.last_imprint = cell;
    if (k->mirror) {
        Point mirrored = Mirror_Cell(cx, q.cell);
        Draw_Copy(mirrored, q.jumps, ch.last_mirror, total_dirty);
        ch.last_mirror = mirrored;
    }
    if (gs.controller != STEALTH && Sound_Tool_Done()) Sound_Tool_NextNote();
}

// Repaints what a stroke step changed, for tools that paint.
void Show_Step(const Rect &total_dirty) {
    if (Desc(k->tracktool).paints && !EmptyRect(total_dirty)) Doc_PaintRect(total_dirty);
}

// The cell snapped to the row or column of the grid through its origin.
Point Grid_Cell(Point cell) {
    int16_t h = RoundNearest(int16_t(cell.h - t.grid_origin.h), t.grid_interval.h);
    int16_t v = RoundNearest(int16_t(cell.v - t.grid_origin.v), t.grid_interval.v);
    // Only the larger offset survives: rounded offsets of (15, 5) give the origin plus (15, 0). On
    // a tie the vertical one is kept.
    if (std::abs(h) > std::abs(v))
        v = 0;
    else
        h = 0;
    return Point{int16_t(t.grid_origin.h + h), int16_t(t.grid_origin.v + v)};
}

Point Last_Queued() {
    // The slot behind in keeps its cell even after it has been drawn, so this also works on an
    // emptied queue. With in at 0 the index wraps to 4095.
    return k->queue[(k->in + TRACK1_QUEUE - 1) & (TRACK1_QUEUE - 1)].cell;
}

} // namespace

void Track_1(int16_t sinterval, int16_t spacing, bool repeat, bool use_shift, uint16_t vx,
             Point startcell, a_tool tracktool) {
    SmoothTrack_Init(sinterval);
    Point prev{-999, -999}; // so that the first sample always counts
    // Bresenham counts 10 for a straight step, so a spacing of 3 becomes 30 and is reached after
    // three straight steps.
    int32_t spacing10 = int32_t(spacing) * 10, ds = 0;
    uint32_t last_good = 0;
    Track_1_Init(vx, tracktool);
    // Has to follow Track_1_Init, since Records_Stroke reads the tool from k.
    if (Records_Stroke()) History_Put(OP_TRACK1_INIT, {Hist_Char(tracktool)});
    a_mouse_sample sample;
    while (SmoothTrack_Sample(sample)) {
        Point cell;
        GlobalToCell(sample.mouse, cell, vx);
        bool jump = sample.kind == JUMP_SAMPLE, posted = false;
        uint32_t now = Host_Ticks();
        // A jump always counts, a resting pointer only with repeat and after sinterval ticks since
        // the last accepted sample, and a moving one only when it reaches another cell.
        bool good =
            jump || (sample.kind == HOLD_SAMPLE ? repeat && now - last_good >= uint32_t(sinterval)
                                                : !(cell == prev));
        if (jump) ds = 0;
        if (good) {
            last_good = now;
            if (spacing == 0 || jump) {
                Track_1_Post(jump, cell);
                ds = 0;
                posted = true;
            } else {
                bool ongrid = use_shift && (sample.shifts & Shift_Bit(SHIFT_KEY));
                posted = Bresenham(ongrid, prev, cell, spacing10, ds);
            }
            prev = cell;
        }
        if (posted) Track1_Step(ALL_CELLS);
        // TODO: otherwise refresh the status line, once it exists.
    }
    // A click without movement still imprints once.
    if (!k->some_imprints) {
        Track_1_Post(false, startcell);
        Track1_Step(1);
    }
    Track_1_Stop();
    SmoothTrack_Stop();
}

void Track_1_Init(uint16_t vx, a_tool toolx) {
    // The undo copy is taken before anything is painted; the stencil later restores its pixels
    // from it.
    History_CopyToUndo();
    t.status_tracking = true;
    t.status_sizing_vx = vx;
    t.eyedropper_hit = false;
    t.too_complex = false;
    k = new (std::nothrow) a_track1_rec;
    if (!k) Out_Of_Memory(int32_t(sizeof(a_track1_rec)));
    const a_tool_desc &desc = Desc(toolx);
    if (toolx == ERASERLINE_TOOL && Is_No_Canvas()) {
        k->old_fill_color = g.dv.fill_color;
        g.dv.fill_color = 255;
    }
    bool symmetric = g.sv.toggle_vals[SYMMETRY_TOGGLE] && desc.symmetry;
    k->nchannels = symmetric ? uint16_t(g.sv.slider_vals[SYMMETRY_COUNT_SLIDER]) : 1;
    // The count comes from a slider and bounds the loop over channels, so a value outside 1 to 30
    // stops here instead of running past the array.
    if (k->nchannels < 1 || k->nchannels > TRACK1_CHANNELS) Internal_Error();
    k->mirror = symmetric;
    k->in = k->out = 0;
    k->single_point = desc.single_point;
    k->tracktool = toolx;
    k->atomproc = desc.atom_proc;
    k->some_imprints = false;
    New_PaintParm(k->parm, 2);
    k->parm.list->npoints = k->single_point ? 1 : 2;
    for (a_channel &ch : k->channels) ch = a_channel{Point{0, 0}, Point{0, 0}};
}

void Track_1_Post(bool new_jumps, Point new_cell) {
    // One slot always stays free, because in equal to out means empty; 4095 cells fit. Drawing one
    // moves only out, so next remains valid.
    uint16_t next = Next_Index(k->in);
    // A full queue draws its oldest cell rather than overwrite it.
    if (next == k->out) Track1_Step(1);
    k->queue[k->in] = a_track1q_rec{new_cell, new_jumps};
    k->in = next;
}

void Track1_Step(uint16_t limit) {
    Rect total_dirty{0, 0, 0, 0};
    Push_GWorld(g.sp.doc_world);
    for (uint16_t n = 0; n < limit && k->out != k->in; ++n) {
        const a_track1q_rec &q = k->queue[k->out];
        // Cells are recorded as they are drawn, not as they are posted, which keeps the record in
        // drawing order.
        if (Records_Stroke()) History_Put(OP_TRACK1_STEP, {Hist_Point(q.cell), Hist_Char(q.jumps)});
        for (uint16_t cx = 0; cx < k->nchannels; ++cx) Track1_Step2(cx, q, total_dirty);
        k->out = Next_Index(k->out);
    }
    Pop_GWorld();
    // Repainting waits until the caller's world is current again, and happens once for the whole
    // batch.
    Show_Step(total_dirty);
}

void Track_1_Stop() {
    t.status_tracking = false;
    // The remaining cells are drawn before the fill colour is restored, as the eraser line still
    // needs its 255, and before the stop record, which must follow their step records.
    Track1_Step(ALL_CELLS);
    if (k->tracktool == ERASERLINE_TOOL && Is_No_Canvas()) g.dv.fill_color = k->old_fill_color;
    if (Records_Stroke()) History_Put(OP_TRACK1_STOP);
    if (k->tracktool == DROPPER_TOOL && t.eyedropper_hit) Dropper_Jump_Back();
    Dispose_PaintParm(k->parm);
    delete k;
    k = nullptr;
}

void Track_1_Imprint(const a_track1q_rec &q) {
    // Track1_Step draws the oldest cell, so the queue has to be empty on entry for q itself to be
    // drawn.
    Track_1_Post(q.jumps, q.cell);
    Track1_Step(1);
}

// From (0,0) to (4,2) the path is (1,0), (2,1), (3,1), (4,2), with ds at 10, 24 and 34. With
// spacing10 = 30 the cell (3,1) is posted and ds restarts at 0; the last diagonal leaves 14, which
// the caller passes to the next call so that spacing carries on across samples. Equal ends post
// nothing.
bool Bresenham(bool ongrid, Point start, Point endpt, int32_t spacing10, int32_t &ds) {
    int32_t dh = endpt.h - start.h, dv = endpt.v - start.v;
    int32_t ah = std::abs(dh), av = std::abs(dv);
    int16_t sh = dh < 0 ? -1 : 1, sv = dv < 0 ? -1 : 1;
    bool h_major = ah >= av;
    int32_t major = h_major ? ah : av, minor = h_major ? av : ah, err = 0;
    Point cell = start;
    bool posted = false;
    for (int32_t n = 0; n < major; ++n) {
        bool diagonal = false;
        (h_major ? cell.h : cell.v) += h_major ? sh : sv;
        err += minor;
        if (err >= major) {
            (h_major ? cell.v : cell.h) += h_major ? sv : sh;
            err -= major;
            diagonal = true;
        }
        ds += diagonal ? 14 : 10;
        if (ongrid) {
            Point snapped = Grid_Cell(cell);
            // Many cells along the path snap to the same grid cell; comparing with the last one
            // queued posts it once.
            if (!(snapped == Last_Queued())) {
                Track_1_Post(false, snapped);
                posted = true;
            }
            ds = 0;
        } else if (ds >= spacing10) {
            Track_1_Post(false, cell);
            posted = true;
            ds = 0;
        }
    }
    return posted;
}

void Sound_Tool_Init(a_tool tool) {
    g_tool_sound = a_tool_sound{Desc(tool).snd_drag1, Desc(tool).snd_drag2};
    Sound_Tool_NextNote();
}

void Sound_Tool_NextNote() {
    if (g_tool_sound.snd_drag1 == 0) return; // the tool has no sound
    Sound_Tool_Play(RandomRange(g_tool_sound.snd_drag1, g_tool_sound.snd_drag2));
}

void Sound_Tool_Stop() {
    Sound_Quiet();
}

void Sound_Tool_Play(int16_t id) {
    Sound_Effect(id);
}

bool Sound_Tool_Done() {
    return Sound_Done();
}

} // namespace morvel
