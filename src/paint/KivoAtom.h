// Paint atoms and the imprint pipeline: every change a tool makes to the picture is one atom
// call on the document, masked by the stencil and repainted on screen.
//
// A paint atom draws one imprint of one tool (a dab, a shape, a stamp, a fill) into the current
// port from its parameter record and reports the rectangle of document pixels it changed.
// Replay calls the same atoms with recorded points, so they must draw the same pixels from the
// same inputs and settings.
#pragma once

#include "graphics/DrawUtil.h"
#include "graphics/Types.h"

#include <cstdint>

namespace morvel {

// What a paint atom fills a shape with. Fill kinds are stored in history documents by number, so
// the numbers never change.
enum a_fill_kind : uint8_t {
    COLOR_FILL = 0,
    PATTERN_FILL = 1,
    GRADIENT_FILL = 2,
    STAMP_FILL = 3,
    BORDER_FILL = 4,
    CANVAS_FILL = 5,
    TEXT_FILL = 6,
    SIZING_MARQUEE = 7,
    DEFINING_MARQUEE = 8,
    XOR_FILL = 9,
};

enum a_tool : uint8_t; // KivoDef.h

// How symmetric copies of an imprint are made.
enum a_symmetry_kind : uint8_t {
    CYCLIC_SYMMETRY = 0, // rotation about the centre
    MIRROR_SYMMETRY = 1, // rotation, then reflection left to right about the centre
};

// The paint parameters of one imprint. One-point atoms take list->points[0]; four-point atoms
// take the corners of a possibly rotated rectangle: top-left, top-right, bottom-right,
// bottom-left. The shape is plain (axis-aligned) when points[0].v = points[1].v and
// points[1].h = points[2].h.
struct a_atom_rec {
    a_pointlist_rec *list = nullptr;
    a_fill_kind fill = COLOR_FILL;
    bool flag = false;      // solid rectangles and ovals also draw the selection outline
    Rect dirty{0, 0, 0, 0}; // set by the atom: document pixels changed; empty when none
};
// Draws one imprint of a tool into the current port.
using a_atom_proc = void (*)(a_atom_rec &p);

// A piece of painting that is not built yet was reached: reports it on stderr and ends in the
// internal-error hook, so nothing pretends to paint.
[[noreturn]] void Not_Built(const char *piece);

// ---- The pipeline -------------------------------------------------------------------------

// A tool step: repeats base for symmetry when the symmetry toggle is on (except borders and
// defining marquees), otherwise draws it once on the document when drawfirst is true.
void Imprint(bool drawfirst, a_tool toolx, a_atom_rec base);
// Runs one atom on the document: g.sp.doc_world as the port, stencilled pixels restored from the
// undo copy, and p.dirty grown by the line thickness repainted in the edit views. A nil atom is
// an internal error.
void Doc_Atom(a_atom_proc atomproc, a_atom_rec &p);
// Run an atom straight into the current port (no stencil, no repaint) with a one-point, a
// two-point or a four-point record (the corners of r); for temporary drawing and previews.
void Do_Atom_1(Point p1, a_atom_proc atomproc);
void Do_Atom_2(Point p1, Point p2, a_atom_proc atomproc);
void Do_Atom_4(const Rect &r, a_atom_proc atomproc);
// parm := fill g.dv.fill_kind, no flag, empty dirty and a new list of npoints points (nil for
// 0). Dispose_PaintParm frees the list.
void New_PaintParm(a_atom_rec &parm, uint16_t npoints);
void Dispose_PaintParm(a_atom_rec &parm);
// Draws the rotated copies of one imprint (copy 0, the imprint itself, only when drawfirst).
void Gen_Symmetry(bool drawfirst, a_symmetry_kind kind, a_atom_proc atomproc,
                  const a_atom_rec &source);

// ---- Fills into the current port ----------------------------------------------------------

// Fill a rectangle, a region, or the set pixels of a 1-bit mask with a fill kind. A kind the
// routine does not take is an internal error.
void Draw_Rect(a_fill_kind fill, const Rect &bounds);
void Draw_Rgn(a_fill_kind fill, RgnHandle rgn);
void Draw_Mask(a_fill_kind fill, const PixMap &maskbits, const Rect &maskbounds);
// A gradient dither over the set pixels of the mask.
void Draw_Gradient(const PixMap &maskbits, const Rect &maskbbox);
// The current pattern or stamp tiled over the region (style 0, the only one); tiles are at
// least 6 pixels apart and aligned to multiples of the step in document coordinates.
void Draw_Pattern_Rgn(RgnHandle fill_rgn, int16_t style, int16_t spacex, int16_t spacey);
void Draw_Stamp_Rgn(RgnHandle fill_rgn, int16_t style, int16_t spacex, int16_t spacey);
// Tiles image over the region of the current graphics world, spaced spacex, spacey; through mask
// (as Draw_Stamp3) when through_mask, else copied whole. Nothing outside the region changes.
void Draw_Tiles(RgnHandle fill_rgn, const PixMap &image, const PixMap &mask, int16_t spacex,
                int16_t spacey, bool through_mask);
// A stamp through its mask into bounds (as large as the stamp), at the opacity slider.
void Draw_Stamp3(const PixMap &stamp, const PixMap &mask, const Rect &bounds, RgnHandle clip);
// Steps g.dv.grad_bandx to the next band and makes that band the foreground colour.
void Inc_Gradient_Band();

// ---- Rotated shapes -----------------------------------------------------------------------

// Centre, half axes and angle of a four-point record.
void Calc_Rotation_Parms(const a_atom_rec &p, Point &center, int16_t &axisA, int16_t &axisB,
                         int16_t &angle);
// The point (x, y) relative to center rotated by angle degrees.
Point RotatePoint(Point center, int16_t x, int16_t y, int16_t angle);
// New lists: the four corners of the rotated rectangle, or the 361 points of the rotated oval.
void Calc_Rotated_Rect(Point center, int16_t axisA, int16_t axisB, int16_t angle,
                       a_pointlist_rec *&list);
void Calc_Rotated_Oval(Point center, int16_t axisA, int16_t axisB, int16_t angle,
                       a_pointlist_rec *&list);

// ---- The atoms ----------------------------------------------------------------------------

// The record's points, which must be exactly npoints (else an internal error).
const Point *Atom_Points(const a_atom_rec &p, uint16_t npoints);

// Tools that never paint: calling it is an internal error.
void Atom_Error(a_atom_rec &p);
// The current fill stamp centred on the point, through its mask.
void Atom_Stamp(a_atom_rec &p);
// stamp through mask into bounds at the opacity slider.
void Atom_Stamp2(const PixMap &stamp, const PixMap &mask, const Rect &bounds);
// A line of the line thickness from the first corner to the third.
void Atom_Line(a_atom_rec &p);
// Hollow ovals and rectangles (a ring of the line thickness); rectangles also draw borders.
void Atom_FOval(a_atom_rec &p);
void Atom_FOval_Plain(a_atom_rec &p);
void Atom_FOval_Rotated(a_atom_rec &p);
void Atom_FRect(a_atom_rec &p);
void Atom_FRect_Plain(a_atom_rec &p);
void Atom_FRect_Rotated(a_atom_rec &p);
// Solid ovals, rectangles and polygons (3 or more points).
void Atom_SOval(a_atom_rec &p);
void Atom_SOval_Plain(a_atom_rec &p);
void Atom_SRect(a_atom_rec &p);
void Atom_SRect_Plain(a_atom_rec &p);
void Atom_SPolygon(a_atom_rec &p);

// The atoms of the brushes, eraser, spray, bucket, dropper and stencil.
void Atom_Brush(a_atom_rec &p);
void Atom_Eraser(a_atom_rec &p);
void Atom_BrushLine(a_atom_rec &p);
void Atom_Spray(a_atom_rec &p);
// The three forms of a spray burst around center, with the rectangle they changed: one 1-bit
// mask of dots, dots one by one, or the stamp thrown near the point.
void Atom_Spray_Bitmap(Point center, Rect &dirty);
void Atom_Spray_Pointlist(Point center, Rect &dirty);
void Atom_Spray_Stamp(Point center, Rect &dirty);
void Atom_Bucket(a_atom_rec &p);
void Atom_Eyedropper(a_atom_rec &p);
void Atom_Stencil(a_atom_rec &p);

} // namespace morvel
