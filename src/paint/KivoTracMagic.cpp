// Animated stamps: the armed animation played into the document, each frame erasing the one
// before it from the undo copy, the last one staying in the picture.
#include "graphics/Draw.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/SysPix.h"
#include "graphics/SysWin.h"
#include "history/KivoHist.h"
#include "history/KivoPlay.h"
#include "host/HostClock.h"
#include "paint/KivoCurs.h"
#include "paint/KivoDef.h"
#include "paint/KivoDraw.h"
#include "paint/KivoTrac.h"
#include "paint/KivoUndo.h"
#include "paint/SysTrack.h"
#include "resources/KivoAdd.h"
#include "resources/Resources.h"
#include "resources/SysPixt.h"
#include "sound/SysSound.h"

#include <cstdlib>

namespace morvel {

namespace {

// Track_Magic checks the class as a range from the first value to the last, so the values must
// stay contiguous.
enum a_magic_class : int16_t {
    MAGIC_IN_PLACE = 0,
    MAGIC_CRAWL = 1,
    MAGIC_JUMP = 2,
};
enum a_attach : int16_t {
    ATTACH_LEFT = 4,   // the frame's left edge at the position, centred vertically
    ATTACH_CENTRE = 5, // the frame centred on the position
};
constexpr uint16_t MAX_FRAMES = 2500;
constexpr uint32_t JUMP_PAUSE_TICKS = 20;

// Waits what is left of delay ticks since last, unless replaying unseen; last := now.
void Pace(int16_t delay, uint32_t &last) {
    if (gs.controller != STEALTH) {
        // With a delay of 6 and 4 ticks gone, 2 are left and Host_Delay gets 32. A late frame
        // gives zero or less and does not wait, and the lost time is not made up later.
        int32_t left = int32_t(delay) - int32_t(Host_Ticks() - last);
        if (left > 0) Host_Delay(uint32_t(left) * 16);
    }
    last = Host_Ticks();
}

void Erase_From_Undo(const Rect &r) {
    Rect inside;
    // A frame may hang over the picture's edge or lie wholly outside it; only the part inside is
    // restored.
    if (EmptyRect(r) || !SectRect(r, g_doc.doc_bounds, inside) || EmptyRect(inside)) return;
    Push_GWorld(g.sp.doc_world);
    Undo_PaintRect(inside);
    Pop_GWorld();
}

// The state of one play.
struct a_magic_play {
    const a_anix_spec &anix;
    a_pixt image;
    Point start;
    // Magic_Frame moves pos on after each drawing, while start stays at the press as the mirror
    // axis and the base of the jump.
    Point pos;
    Rect dst{0, 0, 0, 0};
    uint32_t last_frame = 0;

    void Frame(uint16_t framex, a_attach attach, int16_t incx, Rect &drawn) {
        Push_GWorld(g.sp.doc_world);
        Magic_Frame(framex, image, start.h, attach, pos, incx, drawn);
        Pop_GWorld();
    }

    void Do_Frame(uint16_t i) {
        // Frame overwrites dst, so the previous rectangle is kept for erasing and for the joint
        // refresh.
        Rect old_dst = dst;
        if (i > 1) Erase_From_Undo(old_dst);
        Frame(uint16_t(anix.first_frame + i - 1), ATTACH_CENTRE, 0, dst);
        // The wait comes after drawing into the document but before the refresh, so the previous
        // frame stays on screen for its full delay. Erasing and drawing then appear in one step,
        // without a blank between them.
        if (i > 1)
            Pace(anix.delay, last_frame);
        else
            last_frame = Host_Ticks();
        Rect both;
        UnionRect2(old_dst, dst, both);
        Magic_Refresh(both);
    }

    void In_Place() {
        for (uint16_t i = 1; i <= anix.nframes; ++i) Do_Frame(i);
    }

    // The head, then body segments that stay and a tail that moves on, while the button is held
    // (or for the recorded number of steps) and the body stays within the picture's width.
    int16_t Crawl(int16_t steps) {
        // The first frame is the head, the second the body, and the rest are tails used in
        // rotation. With 5 frames n_ends is 3 and the tails are first_frame + 2, + 3 and + 4, then
        // + 2 again; fewer than 3 frames is an internal error.
        const int16_t n_ends = int16_t(anix.nframes - 2);
        if (n_ends < 1) Internal_Error();
        Rect body{0, 0, 0, 0}, tail{0, 0, 0, 0};
        Frame(anix.first_frame, ATTACH_CENTRE, +1, body);
        Magic_Refresh(body);
        int16_t s = 0, e = 0;
        for (;;) {
            Rect total{0, 0, 0, 0};
            if (s > 0) {
                // The old tail must go before the new body is drawn, since the body takes its
                // place and a later erase would cut into it.
                Erase_From_Undo(tail);
                total = tail;
            }
            // The body moves pos on by its width and the tail does not. With dx at 0, a body 16
            // wide drawn at 120 leaves pos at 136; the tail goes there, and so does the next body.
            Frame(uint16_t(anix.first_frame + 1), ATTACH_LEFT, +1, body);
            Frame(uint16_t(anix.first_frame + 2 + e), ATTACH_LEFT, 0, tail);
            UnionRect2(total, body, total);
            UnionRect2(total, tail, total);
            Magic_Refresh(total);
            e = int16_t((e + 1) % n_ends);
            if (s > 0) Pace(anix.delay, last_frame);
            last_frame = Host_Ticks();
            ++s;
            // The test follows the drawing, so at least one step is made. The count returned is
            // what gets recorded, and a replay passes it back as steps.
            if (!Crawl_Goes_On(s, steps, body)) return s;
        }
    }

    static bool Crawl_Goes_On(int16_t s, int16_t steps, const Rect &body) {
        // A replay goes by the count alone, without looking at the button or the picture's edges.
        if (gs.controller != HUMAN) return s < steps;
        bool button = false;
        Pointer().Mouse(button);
        // Both edges are tested because a flipped crawl runs to the left.
        return button && body.left >= g_doc.doc_bounds.left && body.right <= g_doc.doc_bounds.right;
    }

    // Plays forward, jumps by the offset (a new one for the child) and plays backwards there.
    void Jump(int16_t &dh, int16_t &dv) {
        In_Place();
        if (gs.controller != STEALTH) Host_Delay(JUMP_PAUSE_TICKS * 16);
        // The offsets are references, so the choice made here reaches the history record, while a
        // replay uses the ones it was given. A pair is drawn again only when both are within 30:
        // (20,-25) is refused, (20,31) is kept.
        if (gs.controller == HUMAN) do {
                dh = RandomRange(-150, 150);
                dv = RandomRange(-150, 150);
            } while (std::abs(dh) <= 30 && std::abs(dv) <= 30);
        // The offset counts from the press, not from where the forward run left pos.
        pos = Point{int16_t(start.h + dh), int16_t(start.v + dv)};
        for (uint16_t i = anix.nframes; i >= 1; --i) Do_Frame(i);
    }
};

// Loads the frames image and keeps it locked for the play (flipped when the stamp flip is on).
bool Load_Frames(a_pixt &image, int16_t id) {
    int16_t saved = CurResFile();
    UseResFile(g_anix_fd);
    bool ok = Pixt_Load(id, image) && Pixt_Lock(image);
    // The caller's resource file is made current again whether or not loading worked.
    UseResFile(saved);
    // The whole sheet is mirrored here, so Magic_Frame has to mirror its source rectangles by the
    // same switch to find the frames.
    if (ok && g.sv.warp_flipx) PixMap_FlipX(image.pixmap);
    return ok;
}

} // namespace

void FlipX_Rect(Rect &r, int16_t totw) {
    // Left and right change places so the rectangle stays in order: with totw 100, 10 to 30
    // becomes 70 to 90.
    r = Rect{int16_t(totw - r.right), r.top, int16_t(totw - r.left), r.bottom};
}

void MirrorX_Rect(Rect &r, int16_t originx) {
    // Reflects about the vertical line at originx: about 50, 60 to 80 becomes 20 to 40.
    r = Rect{int16_t(2 * originx - r.right), r.top, int16_t(2 * originx - r.left), r.bottom};
}

void Magic_Refresh(const Rect &dirty) {
    Rect r;
    if (!SectRect(dirty, g_doc.doc_bounds, r) || EmptyRect(r)) return;
    Doc_PaintRect(r);
    Screen_Present();
}

void Magic_Frame(uint16_t framex, a_pixt &pixt, int16_t anchorx, int16_t attach, Point &pos,
                 int16_t incx, Rect &dst) {
    // Frame numbers start at 1 and are checked before the table is indexed.
    if (framex < 1 || framex > MAX_FRAMES || framex > merged_anif.nanif) Internal_Error();
    const a_anif_spec &f = merged_anif.anif[framex];
    Rect src{f.bbox_x, f.bbox_y, int16_t(f.bbox_x + f.bbox_h), int16_t(f.bbox_y + f.bbox_v)};
    if (attach == ATTACH_LEFT) {
        int16_t top = int16_t(pos.v - f.bbox_v / 2);
        dst = Rect{pos.h, top, int16_t(pos.h + f.bbox_h), int16_t(top + f.bbox_v)};
    } else if (attach == ATTACH_CENTRE) {
        SetRectCenter(dst, pos.h, pos.v, f.bbox_h, f.bbox_v);
    } else {
        Internal_Error();
    }
    if (g.sv.warp_flipx) {
        FlipX_Rect(src, Rect_Width(pixt.pixmap.bounds));
        // Only the drawn rectangle is mirrored; pos goes on in unflipped coordinates and each
        // frame is reflected afresh about anchorx.
        MirrorX_Rect(dst, anchorx);
    }
    Pixt_DrawPartial(pixt, src, dst, false, nullptr);
    // The frame is drawn over everything first, then the stencilled pixels are put back from the
    // undo copy.
    if (g.sv.toggle_vals[STENCIL_TOGGLE]) Undo_PaintMask(g.sp.stencil_bitmap->pix, dst);
    pos.h = int16_t(pos.h + f.dx);
    pos.v = int16_t(pos.v + f.dy);
    // A centred frame reaches only half its width beyond pos, so half is enough to get to its
    // edge: 20 for a frame 40 wide.
    int16_t step = attach == ATTACH_CENTRE ? int16_t(f.bbox_h / 2) : f.bbox_h;
    if (incx > 0) pos.h = int16_t(pos.h + step);
    if (incx < 0) pos.h = int16_t(pos.h - step);
}

void Track_Magic(Point startcell, int16_t parm1, int16_t parm2) {
    if (g.dv.stamp_anix == 0 || g.dv.stamp_anix > merged_anix.nanix) Internal_Error();
    if (g.dv.stamp_anix_spent) return;
    // Set before loading, so an armed animation is used up even when its image fails to load.
    g.dv.stamp_anix_spent = true;
    Cursor_Arrow();
    const a_anix_spec &anix = merged_anix.anix[g.dv.stamp_anix];
    if (anix.class_ < MAGIC_IN_PLACE || anix.class_ > MAGIC_JUMP) Internal_Error();
    if (gs.controller == GHOST) Ghost_CursorToDoc(startcell);
    a_magic_play play{anix, {}, startcell, startcell};
    if (!Load_Frames(play.image, anix.pixtx)) return Pixt_Unload(play.image);
    if (gs.controller != STEALTH) Sound_Effect(anix.sound2);
    // Erasing and the stencil both read this copy, so it has to be taken before the first frame is
    // drawn.
    History_CopyToUndo();
    play.last_frame = Host_Ticks();
    switch (anix.class_) {
    case MAGIC_IN_PLACE:
        play.In_Place();
        parm1 = parm2 = 0;
        break;
    case MAGIC_CRAWL:
        parm1 = play.Crawl(parm1);
        parm2 = 0;
        break;
    default:
        play.Jump(parm1, parm2);
        break;
    }
    Pixt_Unlock(play.image);
    Pixt_Unload(play.image);
    // Only a live play is recorded; its parameters are the crawl's step count or the jump's
    // offset, and zeros when played in place.
    if (gs.controller == HUMAN)
        History_Put(OP_IMPRINT_MAGIC, {Hist_Point(startcell), Hist_Int(parm1), Hist_Int(parm2)});
}

} // namespace morvel
