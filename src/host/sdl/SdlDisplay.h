// The display on an SDL2 window: the program area centred and scaled by a whole factor.
#pragma once

#include "host/HostDisplay.h"

#include <SDL.h>

#include <mutex>
#include <vector>

namespace morvel {

struct a_host_cursor {
    std::vector<uint32_t> argb;
    int16_t width = 0, height = 0;
    Point hot{0, 0};
    SDL_Cursor *sdl = nullptr;
    int scale = 0; // the scale `sdl` was made for
};

class SdlDisplay : public HostDisplay {
public:
    bool Open(const char *title, int16_t width, int16_t height, bool fullscreen) override;
    void Close() override;
    void Present(const PixMap &screen, const Rect &r, const a_8_to_32_mapping &colors) override;
    bool Poll_Event(a_host_event &event, int32_t timeout_ms) override;
    bool Input_Pending() override;
    Point Mouse_Position(bool &left_down, bool &right_down) override;
    void Modifier_Keys(bool &shift, bool &option) override;
    void Discard_Clicks() override;
    bool Warp_Pointer(Point where) override;
    a_host_cursor *Create_Cursor(const a_host_cursor_image &image) override;
    void Show_Cursor(a_host_cursor *cursor) override;
    void Dispose_Cursor(a_host_cursor *cursor) override;

private:
    void Layout();
    void Render();
    Point To_Area(int x, int y) const;
    bool Translate(const SDL_Event &e, a_host_event &event);
    void Rebuild_Cursor(a_host_cursor *cursor);

    SDL_Window *window_ = nullptr;
    SDL_Renderer *renderer_ = nullptr;
    SDL_Texture *texture_ = nullptr;
    int16_t width_ = 0, height_ = 0;
    int scale_ = 1;               // whole factor from area pixels to output pixels
    SDL_Rect dest_{};             // where the area lands in output pixels
    float window_per_output_ = 1; // window coordinates per output pixel (high-DPI displays)
    // The busy pointer's thread switches cursors while the main thread runs.
    std::recursive_mutex cursor_mutex_;
    a_host_cursor *shown_cursor_ = nullptr;
};

} // namespace morvel
