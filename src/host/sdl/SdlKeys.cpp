/*
 * Turns SDL's keys and typed text into the program's one-byte codes, with 0 for whatever has none.
 * The two functions are independent: one identifies the key itself, the other takes the character
 * that was typed with it.
 */
#include "host/sdl/SdlKeys.h"

#include "host/HostDisplay.h"

namespace morvel {

uint8_t Sdl_Virtual_Code(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return uint8_t('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return uint8_t('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return uint8_t(VK_F1 + (key - SDLK_F1));
    // SDL's codes for F13 and up do not follow on from F12, so they need a range of their own; F13
    // becomes VK_F1 + 12.
    if (key >= SDLK_F13 && key <= SDLK_F15) return uint8_t(VK_F1 + 12 + (key - SDLK_F13));
    switch (key) {
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_END:
        return VK_END;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_INSERT:
        return VK_INSERT;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_LEFTBRACKET:
        return VK_OEM_4;
    case SDLK_RIGHTBRACKET:
        return VK_OEM_6;
    default:
        return 0;
    }
}

uint8_t Sdl_Latin1_Char(const char *utf8) {
    auto b0 = uint8_t(utf8[0]);
    if (b0 < 0x80) return b0;
    // The first byte is not the terminator here, so a second one can be read. For é, the bytes C3
    // A9 give (0x03 << 6) | 0x29 = 0xE9.
    auto b1 = uint8_t(utf8[1]);
    // Two-byte sequences up to U+00FF are Latin-1; anything beyond has no code.
    if ((b0 == 0xC2 || b0 == 0xC3) && (b1 & 0xC0) == 0x80)
        return uint8_t(((b0 & 0x1F) << 6) | (b1 & 0x3F));
    return 0;
}

} // namespace morvel
