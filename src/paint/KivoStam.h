// Stamps: finding a stamp by set and number in the merged sheets, cutting it out of its sheet,
// drawing it into a bar cell, and the current fill stamp: the chosen stamp, pattern, brush or
// text passed through the warp controls, with its 1-bit mask, kept in the stamp cache until what
// it was made from changes.
#pragma once

#include "graphics/SysWin.h"
#include "graphics/Types.h"
#include "paint/KivoText.h"
#include "resources/KivoAdd.h"

#include <cstdint>

namespace morvel {

// The stamp cache's set number of a brush picture and of text.
constexpr uint8_t BRUSH_STAMP_SET = 8;
constexpr uint8_t TEXT_STAMP_SET = 9;

// What the current stamp was made from, and the stamp itself.
struct a_stamp_cache {
    uint8_t stamp_set = 0; // an a_stamp_set, 8 for a brush, 9 for text
    uint8_t stamp_color = 0;
    int16_t stamp_id = 0;
    uint32_t stamp_seq = 0; // the custom stamp's or the text's change counter
    a_font_style_set stamp_style = 0;
    a_justification stamp_just = JUST_LEFT;
    int16_t stamp_sizex = 0;
    int16_t stamp_spacing = 0;
    bool warp_flipx = false;
    bool warp_flipy = false;
    int16_t size_slider = 0;
    int16_t rotate_slider = 0;
    int16_t stretch_slider = 0;
    int16_t darkness_slider = 0;
    int16_t colorshift_slider = 0;
    int16_t skewx_slider = 0;
    int16_t bendx_slider = 0;
    int16_t bendy_slider = 0;
    PixMap stamp;  // 8-bit
    PixMap stampM; // 1-bit mask
};
extern a_stamp_cache gsc;

// The stamp number in the stamp set that stands for the placeholder, stamp 20 of the clear set.
constexpr int16_t PLACEHOLDER_STAMP_ID = -10000;
constexpr int16_t PLACEHOLDER_CLEAR_ID = 20;

// The sheet last used; only its image is kept resident. Never the custom pseudo-sheet.
extern a_msheet *g_curr_sheet;
// The custom stamp's pseudo-sheet: stamp set, one cell, no border, no image file.
extern a_msheet g_custom_sheet;

// Create and release the cache's maps (8 x 8 to begin with). Stamp_Stop also unloads every sheet
// image of every set and empties the merged sheet tables.
void Stamp_Init();
void Stamp_Stop();

// ---- Sheets (KivoStamSheet.cpp) -----------------------------------------------------------

// The sheet holding stamp targid of targset, the cell's offset in it and the cell's rectangle in
// the sheet image (for a sheet without cells, the image's bounds once it has been loaded). Stamp
// 0 of the stamp set is the custom stamp; a stamp no sheet holds becomes the placeholder. A
// missing placeholder is a missing resource.
void Seq_To_Sheet(a_stamp_set targset, int16_t targid, int16_t &offset, Rect &source,
                  a_msheet *&sheet);
// The sheet of the set that holds the stamp (the current sheet first) and the cell's offset in
// it; nil when none does. The custom stamp is not looked for.
a_msheet *Stamp_Find_Sheet(a_stamp_set set, int16_t id, int16_t &offset);
// Seq_To_Sheet, then the sheet is made current (its image loaded). False when the image cannot
// be read.
bool Stamp_Get_Info(a_stamp_set set, int16_t id, a_msheet *&sheet, Rect &source);
// The stamp trimmed to its visible pixels, into obj (8-bit) with its origin at (0, 0); the
// custom stamp is copied whole. A stamp with nothing visible, or whose sheet cannot be read, is
// one white pixel.
void Stamp_Get(a_stamp_set set, int16_t id, PixMap &obj);
// As Stamp_Get_Info, but a stamp of the stamp set is taken from its pre-shrunk sheet (the sheet
// of the same file whose image id is one more) when the packs have one.
bool Stamp_Get_Preshrunk(a_stamp_set set, int16_t id, a_msheet *&sheet, Rect &source);
// Draws a stamp into destrect of the current port, centred: full size when it fits, else (with
// shrink) reduced to fit or (without) cut at destrect. Opaque drawing first erases destrect to
// white when the picture does not fill it.
void Stamp_Paint(a_stamp_set set, int16_t id, const Rect &destrect, bool opaque, bool shrink);
// The item painter of the stamp and letter bars.
void Stamp_DrawElement(int16_t id, const Rect &destrect);

// ---- The current stamp --------------------------------------------------------------------

// The current fill stamp and its mask, regenerated first when what they are made from changed.
void Get_Fill_Stamp(PixMap *&stamp, PixMap *&mask);
// Regenerate the cache from the chosen stamp, or from the custom stamp.
void Stamp_GenStamp();
void Custom_GenStamp();
// The current fill stamp becomes the custom stamp, in copies private to the current state.
void Copy_To_Custom();
// Records in the cache the stamp set, the chosen stamp and every warp control.
void Cache_Warp_Parms();
// Whether the cache holds anything but the stamp set's chosen stamp under the current controls.
bool Is_Warp_Changed();
// Whether every warp control is at the setting that changes nothing.
bool Is_Warp_Null();
// The warp pipeline: brightness, colour shift, rotation, slants, bends and flips, then the
// scaling, into out_pix and its mask out_mask. A warp whose result would exceed the memory limit
// for stamps is left out and an oversized result is reduced in 10 % steps.
void Warp_GenStamp2(bool flipx, bool flipy, int16_t scaling, int16_t rotation, Point aspect,
                    int16_t darkness, int16_t colorshift, int16_t skewx, int16_t skewy,
                    int16_t bendx, int16_t bendy, const PixMap &src_pix, const PixMap &src_mask,
                    PixMap &out_pix, PixMap &out_mask);
// mask := a 1-bit mask of pix (8-bit) set wherever pix is not white (255).
void Stamp_Make_Mask(const PixMap &pix, PixMap &mask);

// ---- The warp controls and the stamp bar (KivoStamCtrl.cpp) --------------------------------

// The stamp bar's select procedure: refreshes the swatch, arms the chosen stamp's animation and,
// with the spray can in force, takes the new stamp into the spray.
void Stamp_Select();
// Arms the animation that the stamp at cell offset of sheet image sheet_id triggers (none: 0),
// plays its selection sound, and rebuilds the bottom strip when the choice goes from none to one
// or back.
void Stamp_Select_Anix(int16_t sheet_id, int16_t offset);
// The first animation triggered by that sheet image and cell, or 0.
uint16_t Find_Anix(int16_t sheet_id, int16_t offset);
// Clears the flips and the smoothing and resets the opacity and stamp warp sliders.
void Warp_Slider_Default();
// One-shot actions of the warp panel.
void Stamp_Plus2();
void Stamp_Minus2();
void Stamp_Rotate45_CW();
void Stamp_Rotate45_CCW();
void Stamp_Rotate90();
void Stamp_FlipX();
void Stamp_FlipY();
// Turns the rotation slider by angle, kept within -180 .. 180.
void Stamp_Rotate(int16_t angle);
// The "smaller" button's keys: "+" and "=" enlarge, "-" reduces; others are not consumed.
bool Stamp_Size_KeyFilter(const a_keystroke &key);

// dest := the stamp's size centred on center.
void Calc_Stamp(const PixMap &stamp, Point center, Rect &dest);

} // namespace morvel
