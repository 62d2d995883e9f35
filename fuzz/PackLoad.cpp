// A whole pack: any container opened as a pack and merged leaves consistent tables, or ends in
// one of the fatal hooks (a border naming a sheet the pack lacks is a missing resource).
#include "graphics/Fatal.h"
#include "resources/KivoAdd.h"
#include "resources/Resources.h"

#include <cstdlib>

using namespace morvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Install_Throwing_Fatal_Hooks();
    static const std::vector<uint8_t> empty = a_res_builder().Bytes();
    Res_Init(empty);
    int16_t fd = ResFile_Open_Memory({data, size});
    if (fd < 1) return 0;
    try {
        AddOn_Init();
        AddOn_LoadRes(fd);
        for (int set = 1; set <= NSTAMPSETS; ++set) AddOn_Merge_STAM(a_stamp_set(set));
        AddOn_Merge_BORD();
    } catch (const a_fatal_error &) {
        return 0;
    }
    for (int set = 1; set <= NSTAMPSETS; ++set) {
        const a_msheet_table &t = merged_stam[set];
        if (t.nsheets && t.sheets.size() != size_t(t.nsheets) + 1) std::abort();
        for (size_t k = 1; k <= t.nsheets; ++k)
            if (t.sheets[k].first_id < 1 || t.sheets[k].first_id > t.total + 1) std::abort();
    }
    for (size_t k = 1; k <= merged_anix.nanix; ++k) {
        const a_anix_spec &a = merged_anix.anix[k];
        if (a.nframes && a.first_frame + size_t(a.nframes) - 1 > merged_anif.nanif) std::abort();
    }
    return 0;
}
