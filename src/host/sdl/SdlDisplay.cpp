/*
 * Shows the program's 8-bit screen in a resizable window and turns SDL's events into the program's
 * own. Present converts a rectangle of the screen through the colour table into a streaming
 * texture, and Render draws the whole texture at the scale and place Layout chose. To_Area undoes
 * the same mapping for pointer positions. Cursors are drawn at that scale too, so Layout and the
 * cursor methods share cursor_mutex_.
 */
#include "host/sdl/SdlDisplay.h"

#include "host/sdl/SdlKeys.h"
#include "host/sdl/X11Clipboard.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace morvel {

bool SdlDisplay::Open(const char *title, int16_t width, int16_t height, bool fullscreen) {
    width_ = width;
    height_ = height;
    // Nearest-pixel sampling keeps the enlarged pixels sharp. SDL reads the hint when a texture is
    // created, so it has to be set before that.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_Rect usable{0, 0, width, height};
    SDL_GetDisplayUsableBounds(0, &usable);
    // The largest whole factor that fits the desktop: a 640 by 480 area on 1920 by 1040 usable
    // pixels gives min(3, 2) = 2, a window of 1280 by 960. If the bounds are unknown, usable is
    // still the area itself and the factor is 1.
    int fit = std::max(1, std::min(usable.w / width, usable.h / height));
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * fit,
                               height * fit, flags);
    if (!window_) {
        std::fprintf(stderr, "morvel: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, width / 2, height / 2);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
    // Without a renderer no texture was tried, so this one test covers both failures, and Close
    // frees whatever was made.
    if (!texture_) {
        std::fprintf(stderr, "morvel: cannot draw into the window: %s\n", SDL_GetError());
        Close();
        return false;
    }
    // Typed characters reach Translate as SDL_TEXTINPUT, which SDL sends only while text input is
    // on.
    SDL_StartTextInput();
    Layout();
    return true;
}

// The texture and the renderer go before the window they draw into; the cleared pointers make a
// second call do nothing.
void SdlDisplay::Close() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

// The largest whole scale that fits the output, centred on the black backdrop.
void SdlDisplay::Layout() {
    std::lock_guard lock(cursor_mutex_); // the scale is read when cursors are made
    int out_w = width_, out_h = height_, win_w = width_, win_h = height_;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    SDL_GetWindowSize(window_, &win_w, &win_h);
    // An output of 1500 by 1000 for a 640 by 480 area gives the factor 2 and dest_ {110, 20, 1280,
    // 960}. In an output smaller than the area the factor stays 1 and the offsets turn negative,
    // which crops both sides alike.
    scale_ = std::max(1, std::min(out_w / width_, out_h / height_));
    dest_ = SDL_Rect{(out_w - width_ * scale_) / 2, (out_h - height_ * scale_) / 2, width_ * scale_,
                     height_ * scale_};
    // The mouse is reported in window coordinates while dest_ is in output pixels: a window 800
    // wide with an output 1600 wide gives 0.5.
    window_per_output_ = out_w > 0 ? float(win_w) / float(out_w) : 1.0f;
    // The new scale may need a new cursor picture. Show_Cursor locks cursor_mutex_ again, which
    // works only because the mutex is recursive.
    if (shown_cursor_) Show_Cursor(shown_cursor_);
}

// Draws from the texture alone, so a resized or uncovered window is repaired without a new
// Present. The clearing blackens the border around dest_.
void SdlDisplay::Render() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest_);
    SDL_RenderPresent(renderer_);
}

void SdlDisplay::Present(const PixMap &screen, const Rect &r, const a_8_to_32_mapping &colors) {
    Rect c{std::max<int16_t>(r.left, 0), std::max<int16_t>(r.top, 0),
           std::min<int16_t>(r.right, width_), std::min<int16_t>(r.bottom, height_)};
    // An empty rectangle or a screen without pixels skips the copy, but the old texture is still
    // drawn below.
    if (c.left < c.right && c.top < c.bottom && screen.baseAddr) {
        uint32_t argb[256];
        for (int i = 0; i < 256; ++i)
            argb[i] = 0xFF000000u | uint32_t(colors[i].r) << 16 | uint32_t(colors[i].g) << 8 |
                      colors[i].b;
        SDL_Rect area{c.left, c.top, c.right - c.left, c.bottom - c.top};
        void *pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, &area, &pixels, &pitch) == 0) {
            int stride = screen.rowBytes & 0x3FFF;
            for (int y = c.top; y < c.bottom; ++y) {
                // The screen stores its bottom row first, the texture its top row: with
                // bounds.bottom at 480, y = 0 reads stored row 479. The locked pixels start at the
                // rectangle's corner, so the target row counts from c.top.
                const uint8_t *src = screen.baseAddr + (screen.bounds.bottom - 1 - y) * stride +
                                     (c.left - screen.bounds.left);
                auto *dst = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(pixels) +
                                                         (y - c.top) * pitch);
                for (int x = 0; x < area.w; ++x) dst[x] = argb[src[x]];
            }
            SDL_UnlockTexture(texture_);
        }
    }
    Render();
}

// Goes from window coordinates to output pixels, then to area pixels. The result is not clipped: a
// position on the border lies outside 0 to width_ - 1 or 0 to height_ - 1.
Point SdlDisplay::To_Area(int x, int y) const {
    float ox = float(x) / window_per_output_, oy = float(y) / window_per_output_;
    int ax = int(ox) - dest_.x, ay = int(oy) - dest_.y;
    // Floor division, so positions left of or above the area stay negative.
    auto floor_div = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    // At scale 2, an ax of -1 gives -((1 + 1) / 2) = -1; plain division would give 0 and take the
    // border for the first column.
    return Point{int16_t(floor_div(ax, scale_)), int16_t(floor_div(ay, scale_))};
}

// False means the event is of no use to the program, and Poll_Event goes on to the next one. A
// resized or exposed window is redrawn here before the program hears of it.
bool SdlDisplay::Translate(const SDL_Event &e, a_host_event &event) {
    event = a_host_event{};
    event.when_ms = e.common.timestamp;
    // A key carries the modifiers held when it was pressed: by the time a busy program takes
    // it, Ctrl may be up again.
    bool key = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
    auto mods = key ? SDL_Keymod(e.key.keysym.mod) : SDL_GetModState();
    event.shift = mods & KMOD_SHIFT;
    event.ctrl = mods & KMOD_CTRL;
    event.alt = mods & KMOD_ALT;
    switch (e.type) {
    case SDL_QUIT:
        event.kind = HOST_CLOSE;
        return true;
    case SDL_MOUSEMOTION:
        event.kind = HOST_MOUSE_MOVE;
        event.where = To_Area(e.motion.x, e.motion.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) return false;
        event.kind = e.type == SDL_MOUSEBUTTONDOWN ? HOST_MOUSE_DOWN : HOST_MOUSE_UP;
        event.button = e.button.button == SDL_BUTTON_LEFT ? 1 : 2;
        event.where = To_Area(e.button.x, e.button.y);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        event.kind = e.type == SDL_KEYDOWN ? HOST_KEY_DOWN : HOST_KEY_UP;
        event.virtcode = Sdl_Virtual_Code(e.key.keysym.sym);
        event.repeat = e.key.repeat != 0;
        // A key without a virtual code is dropped, but the text it types still comes as an
        // SDL_TEXTINPUT of its own.
        return event.virtcode != 0;
    case SDL_TEXTINPUT:
        event.kind = HOST_TEXT;
        event.charcode = Sdl_Latin1_Char(e.text.text);
        return event.charcode != 0;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            event.kind = HOST_CLOSE;
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Layout();
            Render();
            event.kind = HOST_EXPOSE;
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
            Render();
            event.kind = HOST_EXPOSE;
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            event.kind = HOST_ACTIVATE;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            event.kind = HOST_DEACTIVATE;
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

bool SdlDisplay::Poll_Event(a_host_event &event, int32_t timeout_ms) {
    Uint32 start = SDL_GetTicks();
    // Other programs asking for the picture on the clipboard are answered between events.
    Desktop_Clipboard().Serve();
    for (;;) {
        SDL_Event e;
        // Events that Translate refuses use up the wait instead of restarting it: 30 ms into a
        // timeout of 100, 70 are left. With no time left, or a timeout of 0 or less, events
        // already queued are still taken, without waiting.
        int32_t left = timeout_ms - int32_t(SDL_GetTicks() - start);
        int got = timeout_ms > 0 && left > 0 ? SDL_WaitEventTimeout(&e, left) : SDL_PollEvent(&e);
        if (!got) return false;
        if (Translate(e, event)) return true;
    }
}

bool SdlDisplay::Input_Pending() {
    SDL_PumpEvents();
    // The range of types spans the keyboard's and the mouse's events, so mere pointer motion
    // counts as input. Peeking leaves the events queued for Poll_Event.
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_MOUSEWHEEL) > 0;
}

Point SdlDisplay::Mouse_Position(bool &left_down, bool &right_down) {
    // Trackers poll without taking events: the state must be brought up to date first.
    SDL_PumpEvents();
    int x = 0, y = 0;
    Uint32 buttons = SDL_GetMouseState(&x, &y);
    left_down = buttons & SDL_BUTTON(SDL_BUTTON_LEFT);
    right_down = buttons & SDL_BUTTON(SDL_BUTTON_RIGHT);
    return To_Area(x, y);
}

void SdlDisplay::Modifier_Keys(bool &shift, bool &option) {
    SDL_PumpEvents();
    SDL_Keymod mods = SDL_GetModState();
    shift = mods & KMOD_SHIFT;
    // Ctrl plays the part of the option key; Alt is not looked at.
    option = mods & KMOD_CTRL;
}

void SdlDisplay::Discard_Clicks() {
    // Pumping first brings in clicks the system has not delivered yet, so that they are discarded
    // too.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP);
}

bool SdlDisplay::Warp_Pointer(Point where) {
    const char *driver = SDL_GetCurrentVideoDriver();
    if (driver && !std::strcmp(driver, "wayland")) return false;
    // Aims at the middle of the enlarged pixel, so that rounding does not land on a neighbour:
    // with scale 3 and dest_.x 10, h = 5 goes to 10 + 15 + 1 = 26, and To_Area gives back 16 / 3 =
    // 5.
    float ox = float(dest_.x + where.h * scale_ + scale_ / 2);
    float oy = float(dest_.y + where.v * scale_ + scale_ / 2);
    SDL_WarpMouseInWindow(window_, int(ox * window_per_output_), int(oy * window_per_output_));
    return true;
}

// Only copies the picture; the SDL cursor is made by the first Show_Cursor, at the scale then in
// use. The caller ends the cursor's life with Dispose_Cursor.
a_host_cursor *SdlDisplay::Create_Cursor(const a_host_cursor_image &image) {
    auto *cursor = new a_host_cursor;
    cursor->argb.assign(image.argb, image.argb + image.width * image.height);
    cursor->width = image.width;
    cursor->height = image.height;
    cursor->hot = image.hot;
    return cursor;
}

// Cursors are scaled with the program area, nearest neighbour.
void SdlDisplay::Rebuild_Cursor(a_host_cursor *cursor) {
    // Runs with cursor_mutex_ held by Show_Cursor. If a step below fails, sdl stays null and the
    // next Show_Cursor tries again.
    if (cursor->sdl) SDL_FreeCursor(cursor->sdl);
    cursor->sdl = nullptr;
    // The cursor is sized in window coordinates: scale 3 at 0.5 window units per output pixel
    // gives int(1.5 + 0.5) = 2.
    int s = std::max(1, int(float(scale_) * window_per_output_ + 0.5f));
    SDL_Surface *surf = SDL_CreateRGBSurfaceWithFormat(0, cursor->width * s, cursor->height * s, 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    if (!surf) return;
    for (int y = 0; y < surf->h; ++y) {
        auto *row =
            reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(surf->pixels) + y * surf->pitch);
        for (int x = 0; x < surf->w; ++x) row[x] = cursor->argb[(y / s) * cursor->width + x / s];
    }
    // The hot spot goes to the middle of its enlarged pixel: at s = 3, 4 becomes 4 * 3 + 1 = 13.
    cursor->sdl = SDL_CreateColorCursor(surf, cursor->hot.h * s + s / 2, cursor->hot.v * s + s / 2);
    SDL_FreeSurface(surf);
    cursor->scale = s;
}

void SdlDisplay::Show_Cursor(a_host_cursor *cursor) {
    std::lock_guard lock(cursor_mutex_);
    shown_cursor_ = cursor;
    if (!cursor) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        return;
    }
    // Must stay the same formula as in Rebuild_Cursor, or the scales would differ and the cursor
    // would be rebuilt on each call.
    int s = std::max(1, int(float(scale_) * window_per_output_ + 0.5f));
    if (!cursor->sdl || cursor->scale != s) Rebuild_Cursor(cursor);
    if (cursor->sdl) SDL_SetCursor(cursor->sdl);
}

void SdlDisplay::Dispose_Cursor(a_host_cursor *cursor) {
    if (!cursor) return;
    std::lock_guard lock(cursor_mutex_);
    // The pointer is forgotten before the cursor is deleted; otherwise the next Layout would show
    // freed memory.
    if (shown_cursor_ == cursor) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        shown_cursor_ = nullptr;
    }
    if (cursor->sdl) SDL_FreeCursor(cursor->sdl);
    delete cursor;
}

} // namespace morvel
