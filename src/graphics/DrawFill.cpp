// Tiled images, stored images and the one-level clip stack.
#include "graphics/Draw.h"

#include "graphics/Asm32.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysPix.h"
#include "graphics/SysRgn.h"
#include "resources/SysPixt.h"

#include <utility>

namespace morvel {

namespace {

// Holds the clip that PushClip put aside. The code keeps used true only between a PushClip that
// saved a region and the matching PopClip, and for that time saved owns the region that PopClip
// disposes of.
struct a_clip_stack {
    RgnHandle saved = nullptr;
    bool used = false;
};
a_clip_stack g_clip_stack;

// Copies src_rect of src to dst_rect of the current target, only inside clip (nil: no clip).
// The transfers take no clip into a graphics world, so there the copy goes rectangle by
// rectangle of the clip, through a map of dst_rect's size when the copy scales.
void Copy_To_Target(const PixMap &src, const Rect &src_rect, const Rect &dst_rect, int16_t mode,
                    RgnHandle clip) {
    // Either a nil clip or a target that is no graphics world lets one transfer do the whole job,
    // with the clip passed along.
    if (!clip || !theGWorld) {
        Pix_To_Port(src, nullptr, src_rect, dst_rect, mode, clip);
        return;
    }
    // The walk below finds each source rectangle by a plain shift, so both rectangles must have
    // one size. A scaling copy is first stretched in mode 0 into a map covering dst_rect, then
    // this function calls itself with equal rectangles, so it recurses once at most and mode takes
    // effect only in the final copy. If the map can't be allocated, nothing is drawn.
    if (!EqualRectSize(src_rect, dst_rect)) {
        PixMap sized = New_PixMap(dst_rect, src.pixelSize, src.pmTable);
        if (!sized.baseAddr) return;
        Pix_To_Pix(src, sized, src_rect, dst_rect, 0, nullptr);
        Copy_To_Target(sized, dst_rect, dst_rect, mode, clip);
        Dispose_PixMap(sized);
        return;
    }
    // Shift from target to source coordinates. With src_rect.left 10 and dst_rect.left 100, dh is
    // -90, so a span from 120 to 130 reads source columns 30 to 40.
    const int16_t dh = int16_t(src_rect.left - dst_rect.left);
    const int16_t dv = int16_t(src_rect.top - dst_rect.top);
    Rgn_Walk(clip, nullptr, dst_rect,
             [&](int16_t top, int16_t bottom, const a_rgn_span *spans, int32_t n) {
                 for (int32_t i = 0; i < n; ++i) {
                     Rect d{spans[i].left, top, spans[i].right, bottom};
                     Rect s = d;
                     OffsetRect(s, dh, dv);
                     // The rectangle already follows the clip's shape, so the transfer gets a nil
                     // clip.
                     Pix_To_Port(src, nullptr, s, d, mode, nullptr);
                 }
             });
}

// Transfers of images: mode 0 when opaque, 17 (white not drawn) otherwise.
int16_t Image_Mode(bool opaque) {
    return opaque ? 0 : 17;
}

// Black on white for the copies, as 1-bit sources are drawn in the current colours.
void Black_On_White() {
    ForeColor(BLACK_COLOR_CODE);
    BackColor(WHITE_COLOR_CODE);
}

} // namespace

void PixMap_FillRgn(RgnHandle rgn, const PixMap &pix, const Rect &subset, int16_t style,
                    int16_t spacex, int16_t spacey, bool opaque) {
    // Style 0 is the one accepted; another value is an internal error, even for an empty subset.
    if (style != 0) Internal_Error();
    if (EmptyRect(subset)) return;
    // The pitch of the grid is the tile plus its gap. A negative spacing is accepted while the
    // pitch stays above zero; a pitch of zero would divide by zero in RoundDown and never advance
    // the loops.
    const int16_t cw = int16_t(Rect_Width(subset) + spacex);
    const int16_t ch = int16_t(Rect_Height(subset) + spacey);
    if (cw <= 0 || ch <= 0) Internal_Error();
    Rect box;
    Rgn_GetBounds(rgn, box);
    Black_On_White();
    // The grid is anchored at multiples of the pitch in target coordinates, not at the region's
    // corner, so neighbouring regions filled alike join without a seam. The counters are 32-bit,
    // so the step past the last tile can't wrap round and restart the loop.
    for (int32_t y = RoundDown(box.top, ch); y < box.bottom; y += ch)
        for (int32_t x = RoundDown(box.left, cw); x < box.right; x += cw) {
            Rect tile;
            // The gap comes before the tile in its cell. With a subset 8 wide, spacex 2 and
            // box.left 25, the pitch is 10, x starts at 20 and the first tile covers 22 to 30; rgn
            // cuts off what lies left of 25.
            SetRect2(tile, int16_t(x + spacex), int16_t(y + spacey), Rect_Width(subset),
                     Rect_Height(subset));
            Copy_To_Target(pix, subset, tile, Image_Mode(opaque), rgn);
        }
}

void PixMap_FillRect(const Rect &fill_rect, const PixMap &pixptr, const Rect &subset) {
    // The emptiness tests come before the loops because the subset's size is the divisor in
    // RoundDown and the step of both loops.
    if (EmptyRect(subset) || EmptyRect(fill_rect)) return;
    const int16_t w = Rect_Width(subset), h = Rect_Height(subset);
    // Tiles start at multiples of the subset's size, as in PixMap_FillRgn, but without gaps. No
    // clip is passed: each tile is cut to fill_rect here instead.
    for (int32_t y = RoundDown(fill_rect.top, h); y < fill_rect.bottom; y += h)
        for (int32_t x = RoundDown(fill_rect.left, w); x < fill_rect.right; x += w) {
            // The part of the tile inside fill_rect, and the same part of subset.
            Rect tile, part;
            SetRect2(tile, int16_t(x), int16_t(y), w, h);
            if (!SectRect(tile, fill_rect, part) || EmptyRect(part)) continue;
            Rect src = part;
            // Moves the cut part back into subset. With fill_rect.left 25, w 10 and subset.left 3,
            // the tile starts at 20, so the part starting at 25 reads from column 25 + 3 - 20 = 8,
            // five columns into the subset.
            OffsetRect(src, int16_t(subset.left - x), int16_t(subset.top - y));
            Pix_To_Port(pixptr, nullptr, src, part, 0, nullptr);
        }
}

// Replaces pix by a copy of its subset area, pixels keeping their coordinates. If the new map
// can't be allocated, pix stays as it was.
void PixMap_Clip(PixMap &pix, const Rect &subset) {
    PixMap cropped = New_PixMap(subset, pix.pixelSize, pix.pmTable);
    if (!cropped.baseAddr) return;
    Pix_To_Pix(pix, cropped, subset, subset, 0, nullptr);
    // After the swap cropped holds the former map, so the disposal below frees that one and pix
    // keeps the new one. Disposing before the swap would free the copy just made.
    PixMap_Swap(pix, cropped);
    Dispose_PixMap(cropped);
}

void PixMap_Swap(PixMap &a, PixMap &b) {
    std::swap(a, b);
}

// Forgets a saved region without disposing of it or restoring the clip, so it belongs at start-up
// and can't replace PopClip.
void InitClip() {
    g_clip_stack = a_clip_stack{};
}

void PushClip(const Rect &newclip) {
    // One level only: a second push before the pop would overwrite the saved region, so it is an
    // internal error.
    if (g_clip_stack.used) Internal_Error();
    g_clip_stack.saved = NewRgn();
    if (!g_clip_stack.saved) return;
    // The current clip must be read before ClipRect replaces it, and used is set last, once there
    // is something to restore.
    GetClip(g_clip_stack.saved);
    ClipRect(newclip);
    g_clip_stack.used = true;
}

void PopClip() {
    if (!g_clip_stack.used) Internal_Error();
    // The clip is restored from the region before the region is disposed of; clearing the record
    // then lets the next PushClip through.
    SetClip(g_clip_stack.saved);
    DisposeRgn(g_clip_stack.saved);
    g_clip_stack = a_clip_stack{};
}

void Pixt_To_Pix(a_pixt &pixt, PixMap &destmap, const Rect &sourcerect, const Rect &destrect,
                 bool opaque, RgnHandle cliprgn) {
    // A failed lock draws nothing and returns without the unlock; past this point the image stays
    // locked until the transfer is done.
    if (!Pixt_Lock(pixt)) return;
    Pix_To_Pix(pixt.pixmap, destmap, sourcerect, destrect, Image_Mode(opaque), cliprgn);
    Pixt_Unlock(pixt);
}

void Pixt_DrawPartial(a_pixt &pixt, const Rect &sourcerect, const Rect &destrect, bool opaque,
                      RgnHandle cliprgn) {
    if (!Pixt_Lock(pixt)) return;
    // Set after the lock succeeds, so a failed lock leaves the current colours untouched.
    Black_On_White();
    Copy_To_Target(pixt.pixmap, sourcerect, destrect, Image_Mode(opaque), cliprgn);
    Pixt_Unlock(pixt);
}

// Draws the whole image unscaled with its top left corner at (cornerx, cornery), in the mode
// stored with the image rather than one from Image_Mode. Bounds starting at column 5 and cornerx
// 30 give a shift of 25.
void Pixt_Draw(a_pixt &pixt, int16_t cornerx, int16_t cornery) {
    if (!Pixt_Lock(pixt)) return;
    const Rect &b = pixt.pixmap.bounds;
    Rect dest = b;
    OffsetRect(dest, int16_t(cornerx - b.left), int16_t(cornery - b.top));
    Pix_To_Port(pixt.pixmap, nullptr, b, dest, pixt.mode, nullptr);
    Pixt_Unlock(pixt);
}

void Pixt_BoundingBox(a_pixt &pixt, const Rect &search, Rect &bounding) {
    // Cleared first so that a failed lock still hands back an empty rectangle.
    bounding = Rect{0, 0, 0, 0};
    if (!Pixt_Lock(pixt)) return;
    Asm32_PixMap8_Bounding(pixt.pixmap, search, bounding);
    Pixt_Unlock(pixt);
}

} // namespace morvel
