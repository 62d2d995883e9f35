#include "graphics/SysVideo.h"

#include "graphics/Asm32.h"
#include "graphics/Fatal.h"
#include "graphics/Palettes.h"

#include <new>

namespace morvel {

a_video_vbl g_video;
int32_t nsyspal = Calc_Sys_Colors();
uint8_t *inverse_table = nullptr;
int16_t inverse_id = -1;

namespace {
constexpr int32_t INVERSE_BYTES = 32768;
}

int32_t Calc_Sys_Colors() {
    // The host presents the screen through a 256-entry palette of its own.
    return 256;
}

void Init_Video() {
    DisposePalette(g_video.main_palette);
    g_video = a_video_vbl{};
    nsyspal = Calc_Sys_Colors();
    delete[] inverse_table;
    inverse_table = nullptr;
    inverse_id = -1;
}

Handle Get_Main_CTable() {
    return nullptr;
}

const uint8_t *Get_Inverse_Table() {
    if (g_video.main_palette_ix != inverse_id) {
        delete[] inverse_table;
        inverse_table = new (std::nothrow) uint8_t[INVERSE_BYTES];
        if (!inverse_table) {
            inverse_id = -1;
            Out_Of_Memory(INVERSE_BYTES);
            return nullptr;
        }
        inverse_id = g_video.main_palette_ix;
        Asm32_Calc_Inverse(g_video.main_colors32, inverse_table);
    }
    return inverse_table;
}

void Inverse_Map_BGR24(const uint8_t *bgr, uint8_t *dst, int32_t count, const uint8_t *table) {
    for (int32_t x = 0; x < count; ++x, bgr += 3)
        dst[x] = table[Inverse_Key(bgr[2], bgr[1], bgr[0])];
}

} // namespace morvel
