// The host's side of the pointer: cursor pictures of the program's resources made into host
// cursors, the cursor in force, animated cursors run by a thread of their own, and moving the
// pointer.
//
// A cursor picture ("CURS", 260 bytes, little-endian): 32 rows of 4 bytes, bit 7 of a row's first
// byte leftmost, 1 = black and 0 = white; then the mask in the same layout, 1 where the picture
// shows; then the hot spot, h and v (signed 16-bit, 0 to 31).
#pragma once

#include "graphics/Types.h"
#include "paint/KivoCurs.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <thread>
#include <vector>

namespace morvel {

struct a_host_cursor;

constexpr int16_t CURSOR_SIDE = 32;
constexpr size_t CURS_BYTES = 260;
constexpr int16_t ACUR_MAX_FRAMES = 4;

// A cursor picture as the host takes it: ARGB pixels (transparent where the mask is clear).
struct a_cursor_picture {
    uint32_t argb[CURSOR_SIDE * CURSOR_SIDE] = {};
    Point hot{0, 0};
};
// Reads a cursor picture; false when the bytes are not one.
bool Curs_Read(std::span<const uint8_t> bytes, a_cursor_picture &picture);
// The bytes of a cursor picture: pixels of alpha 0 are left out, black ones (0xFF000000) are
// black, any other is white. The hot spot must lie in the picture.
std::vector<uint8_t> Curs_Write(const a_cursor_picture &picture);

// The animation of an animated cursor.
struct a_cursor_vbl {
    std::thread thread;
    int16_t interval = 0;         // milliseconds between frames
    int16_t nf = 0;               // frames loaded
    std::atomic<int16_t> f_ix{0}; // the frame shown next
    a_host_cursor *f_hdl[ACUR_MAX_FRAMES] = {};
};

struct a_gcurs {
    a_cursor_desc curr; // the cursor in force
    a_cursor_vbl vbl;
};
extern a_gcurs gcurs;
// The host cursor set last (nil: the host's standard arrow).
extern a_host_cursor *g_curr_hdl;
// Which way the next Mouse_WaitUpdate goes.
extern bool g_half;

// Loads the host cursor of a descriptor: a cursor picture for the mono and colour classes, the
// "ACUR" frame list for the animated one, the host's arrow for the default class.
void Cursor_Load(a_cursor_desc &desc);
void Cursor_Unload(a_cursor_desc &desc);
// Makes desc the cursor in force; setting the one in force again does nothing. An animated
// cursor with a frame time of 0 is an internal error.
void Cursor_Set(const a_cursor_desc &desc);
// The host's standard arrow.
void Cursor_Reset();

// Starts showing the frames of an "ACUR" every ticks x 16 ms (at least 60 ms) from a thread that
// only switches between the frames loaded here. More than 4 frames is an internal error.
void Anim_Auto_Start(Handle acur, uint16_t ticks);
// Ends the thread, then releases the frames.
void Anim_Auto_Stop();

// The pointer in screen coordinates.
void Mouse_GetRawPos(Point &pos);
// Moves the pointer (the ghost's hand); the host may refuse.
void Mouse_SetRawPos(Point pos);
// Every other call waits 8 ms, starting with the first: paces a gliding pointer.
void Mouse_WaitUpdate();

} // namespace morvel
