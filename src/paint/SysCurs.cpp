/*
 * Turns cursor resources into host cursors and keeps one cursor in force. Cursor_Load fills a
 * descriptor's hdl, Cursor_Set compares its class and id with gcurs.curr and shows the new cursor,
 * and Cursor_Unload gives the host cursor back. An animated cursor takes another path: Cursor_Set
 * hands its frame list to Anim_Auto_Start, which loads the frames into gcurs.vbl and starts a
 * thread that cycles through them. That thread reads gcurs.vbl, so it has to be joined before the
 * frames are released or replaced.
 */
#include "paint/SysCurs.h"

#include "graphics/Fatal.h"
#include "host/HostClock.h"
#include "host/HostDisplay.h"
#include "resources/ResUtil.h"
#include "resources/Resources.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace morvel {

a_gcurs gcurs;
a_host_cursor *g_curr_hdl = nullptr;
bool g_half = false;

namespace {

constexpr OSType CURS_TYPE = Make_OSType("CURS");
constexpr OSType ACUR_TYPE = Make_OSType("ACUR");
constexpr size_t ROW_BYTES = CURSOR_SIDE / 8;
constexpr size_t PLANE_BYTES = ROW_BYTES * CURSOR_SIDE;

// The animation thread waits on this between frames, so stopping it never waits a frame out.
std::mutex g_anim_mutex;
std::condition_variable g_anim_wake;
// Set under g_anim_mutex while a thread runs, so the thread cannot miss it between testing it and
// starting to wait.
bool g_anim_stop = false;

// Bits run from the high end of each byte: x = 10 is byte 1 of the row, shifted right by 5.
bool Bit(std::span<const uint8_t> plane, int x, int y) {
    return plane[size_t(y) * ROW_BYTES + size_t(x / 8)] >> (7 - x % 8) & 1;
}

int16_t Get_I16(const uint8_t *p) {
    return int16_t(p[0] | p[1] << 8);
}

// The host cursor of cursor picture id of the program's own resources; nil when it is missing.
a_host_cursor *Load_Picture(int16_t id) {
    Handle res = Get_Res(g_startup_resfile, CURS_TYPE, id);
    if (!res) {
        g_err_res_proc(CURS_TYPE, id);
        return nullptr;
    }
    a_cursor_picture picture;
    // When the bytes are refused and the error procedure returns, picture still has its initial
    // values, so the result is a fully transparent cursor with its hot spot at 0, 0.
    if (!Curs_Read({LockResource(res), size_t(Res_Size(res))}, picture))
        g_err_res_proc(CURS_TYPE, id);
    a_host_cursor_image image;
    image.width = image.height = CURSOR_SIDE;
    image.hot = picture.hot;
    image.argb = picture.argb;
    return g_host_display->Create_Cursor(image);
}

void Dispose_Host_Cursor(a_host_cursor *&cursor) {
    if (cursor) g_host_display->Dispose_Cursor(cursor);
    cursor = nullptr;
}

void Show(a_host_cursor *cursor) {
    g_curr_hdl = cursor;
    g_host_display->Show_Cursor(cursor);
}

void Anim_Load(Handle acur) {
    a_cursor_vbl &vbl = gcurs.vbl;
    vbl.nf = 0;
    vbl.f_ix = 0;
    if (!acur) return;
    const uint8_t *p = LockResource(acur);
    auto size = size_t(Res_Size(acur));
    int16_t n = size >= 2 ? Get_I16(p) : 0;
    // Checked before f_hdl is written, which has room for ACUR_MAX_FRAMES. Four frames need 2 + 2
    // * 4 = 10 bytes; a negative count passes and means no frames.
    if (n > ACUR_MAX_FRAMES || size < 2 + 2 * size_t(std::max<int16_t>(n, 0))) Internal_Error();
    for (int16_t i = 0; i < n; ++i) vbl.f_hdl[i] = Load_Picture(Get_I16(p + 2 + 2 * i));
    vbl.nf = std::max<int16_t>(n, 0);
}

void Anim_Unload() {
    a_cursor_vbl &vbl = gcurs.vbl;
    for (int16_t i = 0; i < vbl.nf; ++i) Dispose_Host_Cursor(vbl.f_hdl[i]);
    vbl.nf = 0;
}

// Shows the next frame every interval until told to stop.
void Anim_Thread_Proc() {
    a_cursor_vbl &vbl = gcurs.vbl;
    std::unique_lock lock(g_anim_mutex);
    while (!g_anim_stop) {
        int16_t ix = vbl.f_ix;
        g_host_display->Show_Cursor(vbl.f_hdl[ix]);
        // nf must be above 0 for the remainder; Anim_Auto_Start starts no thread for an empty
        // list.
        vbl.f_ix = int16_t((ix + 1) % vbl.nf);
        g_anim_wake.wait_for(lock, std::chrono::milliseconds(vbl.interval),
                             [] { return g_anim_stop; });
    }
}

} // namespace

bool Curs_Read(std::span<const uint8_t> bytes, a_cursor_picture &picture) {
    if (bytes.size() != CURS_BYTES) return false;
    Point hot{Get_I16(&bytes[2 * PLANE_BYTES]), Get_I16(&bytes[2 * PLANE_BYTES + 2])};
    if (hot.h < 0 || hot.h >= CURSOR_SIDE || hot.v < 0 || hot.v >= CURSOR_SIDE) return false;
    std::span<const uint8_t> image = bytes.first(PLANE_BYTES);
    std::span<const uint8_t> mask = bytes.subspan(PLANE_BYTES, PLANE_BYTES);
    for (int y = 0; y < CURSOR_SIDE; ++y)
        for (int x = 0; x < CURSOR_SIDE; ++x) {
            uint32_t &px = picture.argb[y * CURSOR_SIDE + x];
            // The mask decides first, so an image bit outside the mask has no effect.
            px = !Bit(mask, x, y) ? 0u : Bit(image, x, y) ? 0xFF000000u : 0xFFFFFFFFu;
        }
    picture.hot = hot;
    return true;
}

std::vector<uint8_t> Curs_Write(const a_cursor_picture &picture) {
    std::vector<uint8_t> out(CURS_BYTES, 0);
    for (int y = 0; y < CURSOR_SIDE; ++y)
        for (int x = 0; x < CURSOR_SIDE; ++x) {
            uint32_t px = picture.argb[y * CURSOR_SIDE + x];
            auto bit = uint8_t(0x80 >> (x % 8));
            size_t at = size_t(y) * ROW_BYTES + size_t(x / 8);
            // Alpha 0 leaves both bits clear, while partial alpha still sets the mask bit. For x =
            // 10, at is byte 1 of the row and bit is 0x20.
            if (px >> 24 == 0) continue;
            out[PLANE_BYTES + at] |= bit;
            if (px == 0xFF000000u) out[at] |= bit;
        }
    for (int k = 0; k < 2; ++k) {
        auto v = uint16_t(k == 0 ? picture.hot.h : picture.hot.v);
        out[2 * PLANE_BYTES + 2 * size_t(k)] = uint8_t(v);
        out[2 * PLANE_BYTES + 2 * size_t(k) + 1] = uint8_t(v >> 8);
    }
    return out;
}

void Cursor_Load(a_cursor_desc &desc) {
    switch (desc.class_) {
    case MONO_CURSOR:
    case COLOR_CURSOR:
        desc.hdl = Load_Picture(desc.id);
        break;
    case ANIM_CURSOR:
        // hdl is a resource handle here, not a host cursor, so Cursor_Set and Cursor_Unload look
        // at class_ before casting it.
        desc.hdl = GetResource(ACUR_TYPE, desc.id);
        if (!desc.hdl) g_err_res_proc(ACUR_TYPE, desc.id);
        break;
    default:
        desc.hdl = nullptr;
        break;
    }
}

void Cursor_Unload(a_cursor_desc &desc) {
    if (desc.class_ == MONO_CURSOR || desc.class_ == COLOR_CURSOR) {
        auto *cursor = static_cast<a_host_cursor *>(desc.hdl);
        // The cursor has to leave the screen before it is disposed of.
        if (g_curr_hdl == cursor) Show(nullptr);
        Dispose_Host_Cursor(cursor);
    }
    desc.hdl = nullptr;
}

void Cursor_Set(const a_cursor_desc &desc) {
    if (desc.class_ == gcurs.curr.class_ && desc.id == gcurs.curr.id) return;
    // Done while gcurs.curr still describes the old cursor; the next line overwrites the class
    // this test needs.
    if (gcurs.curr.class_ == ANIM_CURSOR && gcurs.curr.ticks != 0) Anim_Auto_Stop();
    gcurs.curr = desc;
    switch (desc.class_) {
    case MONO_CURSOR:
    case COLOR_CURSOR:
        Show(static_cast<a_host_cursor *>(desc.hdl));
        break;
    case ANIM_CURSOR:
        if (desc.ticks == 0) Internal_Error();
        Anim_Auto_Start(static_cast<Handle>(desc.hdl), desc.ticks);
        break;
    default:
        Show(nullptr);
        break;
    }
}

void Cursor_Reset() {
    Cursor_Set(a_cursor_desc{});
}

void Anim_Auto_Start(Handle acur, uint16_t ticks) {
    a_cursor_vbl &vbl = gcurs.vbl;
    // A frame time of 3 ticks gives 48 and is raised to 60; 10 ticks give 160.
    vbl.interval = int16_t(std::max(60, int(ticks) * 16));
    Anim_Load(acur);
    if (vbl.nf == 0) {
        Show(nullptr);
        return;
    }
    g_curr_hdl = vbl.f_hdl[0];
    // Cleared before the thread starts, since a stop left from the last animation would end the
    // loop before its first frame.
    g_anim_stop = false;
    vbl.thread = std::thread(Anim_Thread_Proc);
}

void Anim_Auto_Stop() {
    a_cursor_vbl &vbl = gcurs.vbl;
    if (vbl.thread.joinable()) {
        {
            // The lock covers the flag alone. The thread must take the mutex again to leave its
            // wait, so joining while holding it would deadlock.
            std::lock_guard lock(g_anim_mutex);
            g_anim_stop = true;
        }
        g_anim_wake.notify_all();
        vbl.thread.join();
    }
    // The frame on show is about to go: the arrow takes its place until the next cursor.
    Show(nullptr);
    Anim_Unload();
}

void Mouse_GetRawPos(Point &pos) {
    bool left = false, right = false;
    pos = g_host_display->Mouse_Position(left, right);
}

void Mouse_SetRawPos(Point pos) {
    g_host_display->Warp_Pointer(pos);
}

void Mouse_WaitUpdate() {
    g_half = !g_half;
    if (g_half) Host_Delay(8);
}

} // namespace morvel
