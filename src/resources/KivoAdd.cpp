/*
 * Gathers stamp sheets, borders, animations and gradient counts from the program's resource file
 * and from pack files into global tables. AddOn_Init comes first; AddOn_LoadBasic then passes each
 * file through AddOn_LoadRes, which adds its sheets and borders to g_packs, and the merge
 * functions turn that list into sorted tables before it is emptied. Animations skip the list: each
 * file that has them replaces the tables of the one before. Merged records are numbered from 1 and
 * keep their resource file's number, which together with the picture's id tells where its pixels
 * are.
 */
#include "resources/KivoAdd.h"

#include "graphics/Fatal.h"
#include "resources/ResUtil.h"
#include "resources/Resources.h"
#include "resources/TextUtils.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <new>

#ifndef MORVEL_DATA_DIR
#define MORVEL_DATA_DIR "/usr/local/share/morvel"
#endif

namespace morvel {

// Indexed directly by stamp set. Sets are numbered from 1, hence the extra element.
a_msheet_table merged_stam[NSTAMPSETS + 1];
a_mbord_table merged_bord;
a_manix_table merged_anix;
a_manif_table merged_anif;
a_mgrad_table merged_grad;
// The file that supplied the current animation tables.
int16_t g_anix_fd = 0;
// Holds the packs only while loading; it is empty again once the merged tables are built.
std::vector<a_addon_pack> g_packs;

namespace {

constexpr OSType STAM_TYPE = Make_OSType("STAM");
constexpr OSType BORD_TYPE = Make_OSType("BORD");
constexpr OSType ANIX_TYPE = Make_OSType("ANIX");
constexpr OSType ANIF_TYPE = Make_OSType("ANIF");
constexpr OSType GRAD_TYPE = Make_OSType("GRAD");

constexpr size_t MAX_MERGED_SHEETS = 700;
constexpr size_t MAX_MERGED_BORDS = 1000;

// n + 1 default records (element 0 is unused: the tables are numbered from 1).
template <typename T> void Allocate_Numbered(std::vector<T> &table, size_t n) {
    try {
        table.assign(n + 1, T{});
    } catch (const std::bad_alloc &) {
        Out_Of_Memory(int32_t((n + 1) * sizeof(T)));
        Internal_Error();
    }
}

// Moves records from numbering by 0 to numbering by 1: three records give a table of four
// elements, filled from 1 to 3. Counts must therefore come from the source and not from the
// table's size.
template <typename T> void Copy_Numbered(const std::vector<T> &from, std::vector<T> &table) {
    Allocate_Numbered(table, from.size());
    std::copy(from.begin(), from.end(), table.begin() + 1);
}

// A record read into the bytes of a missing or damaged resource is empty.
template <typename T, typename Reader>
void Read_Table(int16_t fd, OSType type, Reader read, std::vector<T> &out) {
    std::span<const uint8_t> res;
    out.clear();
    if (AddOn_Get_Bytes(fd, type, 128, res)) read(res, out);
}

// Every animation's frames must lie in the frame table, or the animation table is not used.
bool Frames_Fit(const std::vector<a_anix_spec> &anix, size_t nanif) {
    // Frame numbers start at 1 and the last one is included. With 10 frames in the table, an
    // animation of 3 starting at 8 ends at 8 + 3 - 1 = 10 and fits, while one of 4 would need
    // frame 11. Animations without frames are not checked.
    for (const a_anix_spec &a : anix)
        if (a.nframes > 0 && (a.first_frame < 1 || a.first_frame + size_t(a.nframes) - 1 > nanif))
            return false;
    return true;
}

// Sort keys compare as unsigned words, so a negative value comes after the positive ones: -1
// counts as 65535.
uint16_t U(int16_t v) {
    return uint16_t(v);
}

// Arrays compare element by element, so category decides first and the file number last, when all
// else is equal.
std::array<uint16_t, 9> Sheet_Key(const a_msheet &m) {
    return {U(m.category), U(m.subcategory), U(m.cellsize.h),  U(m.cellsize.v), U(m.ncells.h),
            U(m.ncells.v), U(m.border),      U(m.jump_offset), U(m.pixt_fd)};
}

std::array<uint16_t, 4> Rect_Words(const Rect &r) {
    return {U(r.left), U(r.top), U(r.right), U(r.bottom)};
}

std::array<uint16_t, 17> Bord_Key(const a_mbord &m) {
    // The initialiser fills words 0 to 3. The three rectangles take four words each, from 4, 8 and
    // 12, and the offset takes the last, 16.
    std::array<uint16_t, 17> key{U(m.category), U(m.subcategory), U(m.bord.id), m.bord.class_};
    auto corn = Rect_Words(m.bord.corn_piece), side = Rect_Words(m.bord.side_piece),
         sliv = Rect_Words(m.bord.sliv_piece);
    std::copy(corn.begin(), corn.end(), key.begin() + 4);
    std::copy(side.begin(), side.end(), key.begin() + 8);
    std::copy(sliv.begin(), sliv.end(), key.begin() + 12);
    key[16] = U(m.offset);
    return key;
}

// The name has a last period followed by exactly "MVA".
bool Is_Pack_Name(const std::string &name) {
    // The comparison is exact and case counts: "Trees.MVA" is a pack, "Trees.mva" and
    // "Trees.MVA.bak" are not.
    size_t dot = name.rfind('.');
    return dot != std::string::npos && name.compare(dot + 1, std::string::npos, "MVA") == 0;
}

// Every pack of a folder, in name order; a missing folder has none.
void Load_Folder(const std::string &folder) {
    std::error_code ec;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec))
        if (Is_Pack_Name(it->path().filename().string())) names.push_back(it->path().string());
    // A directory is listed in no particular order, but load order matters: it decides which packs
    // find room in g_packs and whose animations are kept.
    std::sort(names.begin(), names.end());
    for (const std::string &path : names) AddOn_LoadFile(path);
}

bool Same_Folder(const std::string &a, const std::string &b) {
    std::error_code ec;
    // Compares the folders themselves and not their spelling, so a link to the same folder is
    // recognised. A folder that doesn't exist gives false, not an exception.
    return std::filesystem::equivalent(a, b, ec);
}

} // namespace

std::string AddOn_Data_Folder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // A "data" folder next to the executable takes precedence over the built-in location.
        std::filesystem::path beside = exe.parent_path() / "data";
        if (std::filesystem::is_directory(beside, ec)) return beside.string();
    }
    return MORVEL_DATA_DIR;
}

a_pack_folders AddOn_Folders(const char *addon_pref) {
    a_pack_folders folders{AddOn_Data_Folder(), ""};
    char art[256];
    GetIndString(art, sizeof art, 601, 6);
    // The preference wins over the name in the string list. An absolute path is used as it stands;
    // another name goes under XDG_DATA_HOME, or else under .local/share in HOME. With neither
    // variable set the add-on folder stays empty, and AddOn_LoadBasic passes over it.
    std::string name = addon_pref && *addon_pref ? addon_pref : art;
    if (name.empty()) return folders;
    if (name[0] == '/') {
        folders.addon = name;
        return folders;
    }
    const char *data_home = std::getenv("XDG_DATA_HOME");
    const char *home = std::getenv("HOME");
    if (data_home && *data_home)
        folders.addon = std::string(data_home) + "/morvel/" + name;
    else if (home && *home)
        folders.addon = std::string(home) + "/.local/share/morvel/" + name;
    return folders;
}

void AddOn_Init() {
    g_packs.clear();
    g_packs.reserve(MAX_PACKS);
}

void AddOn_LoadBasic(const a_pack_folders &folders, bool leave_out_own) {
    // Gradients come from the startup file even when leave_out_own drops that file's stamps,
    // borders and animations.
    AddOn_LoadGrad(g_startup_resfile);
    if (!leave_out_own) AddOn_LoadRes(g_startup_resfile);
    Load_Folder(folders.program);
    // Without this test, a preference that names the program's own folder would put every pack in
    // the tables twice.
    if (!folders.addon.empty() && !Same_Folder(folders.addon, folders.program))
        Load_Folder(folders.addon);
    // Merging waits until all packs are loaded, because each merge rebuilds its table from the
    // whole of g_packs. The merged records are copies, so the list can be released afterwards.
    for (int set = 1; set <= NSTAMPSETS; ++set) AddOn_Merge_STAM(a_stamp_set(set));
    AddOn_Merge_BORD();
    g_packs.clear();
    g_packs.shrink_to_fit();
}

void AddOn_LoadFile(const std::string &path) {
    int16_t fd = ResFile_Open(path.c_str(), 1);
    if (fd > 0) AddOn_LoadRes(fd);
}

void AddOn_LoadRes(int16_t fd) {
    UseResFile(fd);
    // Once the list is full, further files add no stamps or borders, but their animations are
    // still loaded below.
    if (g_packs.size() < MAX_PACKS) {
        a_addon_pack pack;
        pack.fd = fd;
        std::span<const uint8_t> res;
        if (AddOn_Get_Bytes(fd, STAM_TYPE, 128, res)) pack.has_stam = Stam_Read(res, pack.stam);
        Read_Table(fd, BORD_TYPE, Bord_Read, pack.bord);
        g_packs.push_back(std::move(pack));
    }
    // Res_Exists1 is given no file number, so it depends on the UseResFile call above. A file
    // without animations leaves the earlier tables in place.
    if (Res_Exists1(ANIX_TYPE, 128)) AddOn_LoadAnim(fd);
}

void AddOn_LoadAnim(int16_t fd) {
    UseResFile(fd);
    std::vector<a_anix_spec> anix;
    std::vector<a_anif_spec> anif;
    Read_Table(fd, ANIX_TYPE, Anix_Read, anix);
    Read_Table(fd, ANIF_TYPE, Anif_Read, anif);
    // Only the animations are dropped when a frame is out of range; the frame table is still
    // installed, and both replace the previous file's.
    if (!Frames_Fit(anix, anif.size())) anix.clear();
    Copy_Numbered(anix, merged_anix.anix);
    merged_anix.nanix = uint16_t(anix.size());
    Copy_Numbered(anif, merged_anif.anif);
    merged_anif.nanif = uint16_t(anif.size());
    g_anix_fd = fd;
}

void AddOn_LoadGrad(int16_t fd) {
    UseResFile(fd);
    std::span<const uint8_t> res;
    int32_t n = AddOn_Get_Bytes(fd, GRAD_TYPE, 128, res) ? Grad_Count(res) : 0;
    merged_grad.ngrads = uint16_t(std::max(n, 0));
}

void AddOn_Merge_STAM(a_stamp_set set) {
    a_msheet_table &table = merged_stam[set];
    table = a_msheet_table{};
    size_t count = 0;
    // The sheets are counted before any are copied, so the table is allocated once at its final
    // size. A set with no sheets is left as the empty table made above.
    for (const a_addon_pack &pack : g_packs)
        count += size_t(std::count_if(pack.stam.begin(), pack.stam.end(),
                                      [set](const a_sheet &s) { return s.set == set; }));
    if (count == 0) return;
    if (count > MAX_MERGED_SHEETS) Internal_Error();
    Allocate_Numbered(table.sheets, count);
    size_t k = 1;
    for (const a_addon_pack &pack : g_packs)
        for (const a_sheet &s : pack.stam) {
            if (s.set != set) continue;
            a_msheet &m = table.sheets[k++];
            m.set = s.set;
            m.category = s.category;
            m.subcategory = s.subcategory;
            m.cellsize = s.cellsize;
            m.ncells = s.ncells;
            m.border = s.border;
            m.jump_offset = s.jump_offset;
            m.pixt_fd = pack.fd;
            m.pixt.id = s.pixt_id;
            m.pixt.bits = nullptr;
        }
    // Must be set before Recalc_Cum, which treats a count of zero as an empty table and stops.
    table.nsheets = uint16_t(count);
    Recalc_Cum(set);
}

void Recalc_Cum(a_stamp_set set) {
    a_msheet_table &table = merged_stam[set];
    if (table.nsheets == 0) {
        table.total = 0;
        return;
    }
    // Sorting starts after the unused element 0. It has to come before numbering, since first_id
    // depends on the final order.
    std::stable_sort(
        table.sheets.begin() + 1, table.sheets.end(),
        [](const a_msheet &a, const a_msheet &b) { return Sheet_Key(a) < Sheet_Key(b); });
    int32_t count = 0;
    for (size_t k = 1; k < table.sheets.size(); ++k) {
        a_msheet &m = table.sheets[k];
        // Each sheet's first stamp follows the last one of the sheet before. Sheets of 4 by 3 and
        // 5 by 2 cells get first ids 1 and 13, and the total is 22.
        m.first_id = int16_t(count + 1);
        count += int32_t(m.ncells.h) * int32_t(m.ncells.v);
        // Stamp numbers are 16-bit: a set this large exceeds the merged table.
        if (count > INT16_MAX) Internal_Error();
    }
    table.total = int16_t(count);
}

// A border takes its category from the stamp sheet with the same picture id in its own pack; other
// packs are not searched. It therefore needs the pack's sheets still in memory.
int16_t Find_Sheet_Category(const a_addon_pack &pack, int16_t id) {
    if (pack.has_stam)
        for (const a_sheet &s : pack.stam)
            if (s.pixt_id == id) return s.category;
    Res_NoLoad(STAM_TYPE, id);
}

void AddOn_Merge_BORD() {
    merged_bord = a_mbord_table{};
    size_t count = 0;
    for (const a_addon_pack &pack : g_packs) count += pack.bord.size();
    if (count == 0) return;
    if (count > MAX_MERGED_BORDS) Internal_Error();
    Allocate_Numbered(merged_bord.bords, count);
    size_t k = 1;
    int16_t position = 0, prev_id = 0;
    for (const a_addon_pack &pack : g_packs)
        for (size_t b = 0; b < pack.bord.size(); ++b) {
            const a_bord_spec &border = pack.bord[b];
            // Positions count the borders of one sheet, even across a pack boundary.
            if (k == 1 || border.id != prev_id) position = 0;
            prev_id = border.id;
            a_mbord &m = merged_bord.bords[k++];
            m.category = Find_Sheet_Category(pack, border.id);
            // The border's place in its own pack, from 1, so the numbering starts again with each
            // pack.
            m.subcategory = int16_t(b + 1);
            m.bord = border;
            m.offset = ++position;
        }
    merged_bord.nbords = uint16_t(count);
    std::stable_sort(merged_bord.bords.begin() + 1, merged_bord.bords.end(),
                     [](const a_mbord &a, const a_mbord &b) { return Bord_Key(a) < Bord_Key(b); });
}

} // namespace morvel
