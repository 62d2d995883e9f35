/*
 * Builds the border chosen in the border bar from its sheet pieces, measures how many copies fit a
 * frame, and draws them round it. Border_Load fills the one-entry cache g_cached_border through
 * Border_ReCalc; both measuring and drawing call it first, so a changed choice is picked up at the
 * next use. The piece counts then steer Draw_Frame, which goes clockwise from the top-left corner.
 * Bar samples take another path: they draw straight from the sheet and leave the cache alone.
 */
#include "paint/KivoBord.h"

#include "graphics/Draw.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoStam.h"
#include "panels/KivoBar.h"
#include "resources/KivoAdd.h"
#include "resources/Resources.h"

namespace morvel {

a_bord_load g_cached_border;

namespace {

constexpr int16_t INDENT_X = 4;
constexpr int16_t INDENT_Y = 4;
constexpr int16_t TRANSPARENT_MODE = 17; // white leaves the painting as it was

// The id alone is not enough, because Border_ReCalc sets it before it knows whether the sheet can
// be read; corner 1 shows that pieces were cut.
bool Loaded(const a_bord_load &bord) {
    return bord.id >= 1 && !Is_Null_PixMap(bord.corn_pix[1]);
}

int16_t Width(const PixMap &pix) {
    return Rect_Width(pix.bounds);
}
int16_t Height(const PixMap &pix) {
    return Rect_Height(pix.bounds);
}

// The sheet of a border and its image made current; nil when it cannot be read.
a_msheet *Border_Sheet(const a_bord_spec &border) {
    a_msheet *sheet = nullptr;
    Rect source;
    return Stamp_Get_Info(BORDER_STAMPSET, border.id, sheet, source) ? sheet : nullptr;
}

const a_bord_spec &Border_Spec(int16_t borderid) {
    // Border numbers start at 1 and index the table directly, so nbords itself is a valid number.
    if (borderid < 1 || borderid > int16_t(merged_bord.nbords)) Internal_Error();
    return merged_bord.bords[size_t(borderid)].bord;
}

// Copies piece r of the sheet into a new map whose bounds are r.
void Cut_Piece(a_msheet &sheet, const Rect &r, PixMap &piece) {
    // Since the map's bounds are r, the same rectangle serves as source and destination of the
    // copy below.
    piece = New_PixMap(r, 8, Get_Main_CTable());
    int16_t saved = CurResFile();
    UseResFile(sheet.pixt_fd); // the image reloads from its own file when the cache dropped it
    Pixt_To_Pix(sheet.pixt, piece, r, r, true, nullptr);
    UseResFile(saved);
}

void Copy_Flipped(const PixMap &in, PixMap &out, bool flipx, bool flipy) {
    PixMap_Copy(in, out);
    if (flipx) PixMap_FlipX(out);
    if (flipy) PixMap_FlipY(out);
}

// maps 2, 3 and 4 := map 1 turned a quarter further clockwise each time.
void Turn_Round(PixMap (&pix)[5]) {
    // Turning from map 1 by -90, -180 and -270 degrees keeps the steps independent. Maps 2 and 4
    // have width and height swapped against map 1, which the measuring code relies on.
    for (int k = 2; k <= 4; ++k) PixMap8_Rotate(int16_t(-90 * (k - 1)), pix[1], pix[k]);
}

// Derives corners 2 to 4 from corner 1, which must already be cut. Classes other than 1 and 2
// repeat corner 1 unturned.
void Orient_Corners(a_bord_load &bord) {
    PixMap(&c)[5] = bord.corn_pix;
    switch (bord.class_) {
    case 1: // mirror images
        Copy_Flipped(c[1], c[2], true, false);
        Copy_Flipped(c[1], c[3], true, true);
        Copy_Flipped(c[1], c[4], false, true);
        break;
    case 2:
        Turn_Round(c);
        break;
    default:
        for (int k = 2; k <= 4; ++k) PixMap_Copy(c[1], c[k]);
        break;
    }
}

void Draw_Piece(const PixMap &piece, int16_t h, int16_t v) {
    Rect dst{h, v, int16_t(h + Width(piece)), int16_t(v + Height(piece))};
    Pix_To_Port(piece, nullptr, piece.bounds, dst, TRANSPARENT_MODE, nullptr);
}

// Adds whole pieces of size s while they fit: the count added.
int16_t Fill_With(int16_t framesize, int16_t s, int16_t &used) {
    int16_t n = 0;
    // A piece without size would never use up the frame, and the loop below would not end.
    if (s <= 0) return 0;
    // With a frame of 100, 40 used and pieces of 25, used goes to 65 and then 90, and the count is
    // 2.
    while (framesize - used >= s) {
        used = int16_t(used + s);
        ++n;
    }
    return n;
}

struct a_edge_counts {
    Point ncorn, nside, nsliv, used;
};

} // namespace

void Border_Unload() {
    a_bord_load &b = g_cached_border;
    if (b.id == 0) return;
    b.id = 0;
    for (int k = 1; k <= 4; ++k) {
        Dispose_PixMap(b.corn_pix[k]);
        Dispose_PixMap(b.side_pix[k]);
        Dispose_PixMap(b.sliv_pix[k]);
        // Null maps mark absent pieces. Without this, a following border that has no sliver would
        // still seem to have one.
        Null_PixMap(b.corn_pix[k]);
        Null_PixMap(b.side_pix[k]);
        Null_PixMap(b.sliv_pix[k]);
    }
}

void Border_Load() {
    int16_t chosen = g.sv.bar_selection[BORDER_BAR];
    if (g_cached_border.id == chosen) return;
    // Border_ReCalc overwrites the maps without disposing them, so the old ones must go first.
    Border_Unload();
    Border_ReCalc(chosen, g_cached_border);
}

void Border_ReCalc(int16_t borderid, a_bord_load &bord) {
    // Set even if the sheet then fails to load, so Border_Load does not try the same unreadable
    // border again until the choice changes.
    bord.id = borderid;
    if (borderid < 1) return;
    const a_bord_spec &border = Border_Spec(borderid);
    a_watch_cursor watch;
    a_msheet *sheet = Border_Sheet(border);
    if (!sheet) return; // an unreadable sheet draws as no border
    bord.class_ = border.class_;
    Cut_Piece(*sheet, border.corn_piece, bord.corn_pix[1]);
    Cut_Piece(*sheet, border.side_piece, bord.side_pix[1]);
    Orient_Corners(bord);
    Turn_Round(bord.side_pix);
    // The sliver maps are left as they came in, so the caller must pass them null.
    if (EmptyRect(border.sliv_piece)) return;
    Cut_Piece(*sheet, border.sliv_piece, bord.sliv_pix[1]);
    Turn_Round(bord.sliv_pix);
}

// Sides are fitted before slivers, which fill what the sides leave. For a frame 100 wide with
// corners of 20, sides of 25 and slivers of 4, used.h goes from 40 to 90 with two sides and to 98
// with two slivers; the last 2 pixels stay unused.
void Border_CalcSize2(Point framesize, Point &ncorn, Point &nside, Point &nsliv, Point &used) {
    Border_Load();
    const a_bord_load &b = g_cached_border;
    if (!Loaded(b)) {
        used = framesize;
        return;
    }
    bool sliver = !Is_Null_PixMap(b.sliv_pix[1]);
    used.h = int16_t(Width(b.corn_pix[1]) + Width(b.corn_pix[2]));
    used.v = int16_t(Height(b.corn_pix[1]) + Height(b.corn_pix[4]));
    ncorn = Point{2, 2};
    nside.h = Fill_With(framesize.h, Width(b.side_pix[1]), used.h);
    // The vertical count measures piece 2, the turned one, because its height is its length along
    // the edge.
    nside.v = Fill_With(framesize.v, Height(b.side_pix[2]), used.v);
    nsliv.h = sliver ? Fill_With(framesize.h, Width(b.sliv_pix[1]), used.h) : 0;
    nsliv.v = sliver ? Fill_With(framesize.v, Height(b.sliv_pix[2]), used.v) : 0;
}

void Border_CalcSize(Point framesize, Point &used) {
    // Zeroed because Border_CalcSize2 leaves the counts alone when no border is loaded.
    Point ncorn{0, 0}, nside{0, 0}, nsliv{0, 0};
    Border_CalcSize2(framesize, ncorn, nside, nsliv, used);
}

int16_t Calc_NSliv(int16_t ix, int16_t nside, int16_t nsliv) {
    int16_t gaps = int16_t(nside + 1);
    // The remainder goes one each to the first gaps. With 3 sides and 6 slivers there are 4 gaps,
    // which get 2, 2, 1 and 1, so the shares add up to nsliv.
    return int16_t(nsliv / gaps + (ix < nsliv % gaps ? 1 : 0));
}

namespace {

// Each edge walks its gaps: a side before every gap but the first, then the gap's slivers.
template <typename F> void Walk_Edge(int16_t nside, int16_t nsliv, bool sliver, F piece) {
    // There is one gap more than there are sides, hence the <=. Two sides and three slivers give
    // sliver, side, sliver, side, sliver.
    for (int16_t i = 0; i <= nside; ++i) {
        if (i > 0) piece(false);
        if (!sliver) continue;
        for (int16_t n = Calc_NSliv(i, nside, nsliv); n > 0; --n) piece(true);
    }
}

// The point (x, y) travels along the outer edge of the border. On the right and bottom edges it
// lies beyond the pieces, so their size is subtracted before drawing.
void Draw_Frame(const a_bord_load &b, const Rect &frame, const a_edge_counts &c) {
    bool sliver = !Is_Null_PixMap(b.sliv_pix[1]);
    int16_t x = frame.left, y = frame.top;
    Draw_Piece(b.corn_pix[1], x, y);
    x = int16_t(x + Width(b.corn_pix[1]));
    Walk_Edge(c.nside.h, c.nsliv.h, sliver, [&](bool sliv) {
        const PixMap &p = sliv ? b.sliv_pix[1] : b.side_pix[1];
        Draw_Piece(p, x, y);
        x = int16_t(x + Width(p));
    });
    Draw_Piece(b.corn_pix[2], x, y);
    x = int16_t(x + Width(b.corn_pix[2]));
    // Now x is the outer right edge and y is just below corner 2.
    y = int16_t(y + Height(b.corn_pix[2]));
    Walk_Edge(c.nside.v, c.nsliv.v, sliver, [&](bool sliv) {
        const PixMap &p = sliv ? b.sliv_pix[2] : b.side_pix[2];
        Draw_Piece(p, int16_t(x - Width(p)), y);
        y = int16_t(y + Height(p));
    });
    // Corner 3 has the size of corner 1 in every class: it is a half turn, a mirror image or a
    // plain copy. Corner 4 matches corner 2 in the same way.
    x = int16_t(x - Width(b.corn_pix[1]));
    Draw_Piece(b.corn_pix[3], x, y);
    y = int16_t(y + Height(b.corn_pix[1]));
    Walk_Edge(c.nside.h, c.nsliv.h, sliver, [&](bool sliv) {
        const PixMap &p = sliv ? b.sliv_pix[3] : b.side_pix[3];
        Draw_Piece(p, int16_t(x - Width(p)), int16_t(y - Height(p)));
        x = int16_t(x - Width(p));
    });
    // Steps back over corner 4, which brings x to frame.left again; the left edge then climbs from
    // the top of that corner.
    x = int16_t(x - Width(b.corn_pix[2]));
    y = int16_t(y - Height(b.corn_pix[2]));
    Draw_Piece(b.corn_pix[4], x, y);
    Walk_Edge(c.nside.v, c.nsliv.v, sliver, [&](bool sliv) {
        const PixMap &p = sliv ? b.sliv_pix[4] : b.side_pix[4];
        Draw_Piece(p, x, int16_t(y - Height(p)));
        y = int16_t(y - Height(p));
    });
}

} // namespace

void Border_Draw(const Rect &frame) {
    Border_Load();
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE);
    const a_bord_load &b = g_cached_border;
    if (!Loaded(b)) {
        PenNormal();
        PenSize(5, 5);
        FrameRect(frame);
        PenNormal();
        return;
    }
    a_edge_counts c{{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    Point size{Rect_Width(frame), Rect_Height(frame)};
    // The pieces are not stretched to the frame, so the border may end short of its right and
    // bottom edges.
    Border_CalcSize2(size, c.ncorn, c.nside, c.nsliv, c.used);
    Draw_Frame(b, frame, c);
}

void Border_DrawSample(int16_t borderid, const Rect &destrect) {
    const a_bord_spec &border = Border_Spec(borderid);
    PenNormal();
    BackColor(WHITE_COLOR_CODE);
    // Erased before the sheet is looked up, so an unreadable one gives a blank sample.
    EraseRect(destrect);
    a_msheet *sheet = Border_Sheet(border);
    if (!sheet) return;
    int16_t saved = CurResFile();
    UseResFile(sheet->pixt_fd);
    int16_t x = int16_t(destrect.left + INDENT_X), y = int16_t(destrect.top + INDENT_Y);
    auto draw = [&](const Rect &piece) {
        Rect dst{x, y, int16_t(x + Rect_Width(piece)), int16_t(y + Rect_Height(piece))};
        Pixt_DrawPartial(sheet->pixt, piece, dst, true, nullptr);
        // Moves the shared x on, so the next piece joins this one.
        x = dst.right;
    };
    draw(border.corn_piece);
    while (x < destrect.right && Rect_Width(border.side_piece) > 0) draw(border.side_piece);
    UseResFile(saved);
}

void Border_DrawElement(int16_t id, const Rect &destrect) {
    // The last side may start inside the box and end outside: in a box 50 wide, a corner of 20 and
    // sides of 15 end at 24, 39 and 54.
    PushClip(destrect);
    Border_DrawSample(id, destrect);
    PopClip();
}

// Nothing to do at selection time, since Border_Load compares the bar's choice with the cached id
// when the border is next needed.
void Border_Select() {}

} // namespace morvel
