// Content packs: finding and opening them, reading their tables (stamp sheets, borders,
// animations, gradients, patterns, palettes, interface colours) and merging the sheet and border
// tables of every pack into one table per stamp set.
//
// Table layouts (all little-endian; tables are id 128 unless stated):
//   STAM  version u16, nsheets u16 (<= 1000), nsheets a_sheet records of 20 bytes
//   BORD  version u16, nbords u16 (<= 2000), nbords a_bord_spec records of 28 bytes
//   ANIX  nanix u16 (<= 1000), nanix a_anix_spec records of 18 bytes
//   ANIF  nanif u16 (<= 2500), nanif a_anif_spec records of 12 bytes
//   GRAD  version u16, ngrads u16 (<= 400), ngrads u16 offsets from the resource's start, each to
//         a band count n (2 .. 50) and n palette indices
//   PAT#  npatterns u16 (<= 100), npatterns 8-byte patterns; the list of a file is named "0"
//   PALX  20 i16 palette indices, one per a_palx_cat
//   PALL  nlist u16 (<= 100), nlist i16 palette ids
//   pltt  version u16 (0x0300), nentries u16, 256 entries of r, g, b, flag
// A table whose counts do not fit its size, or exceed the maximum, is treated as absent.
#pragma once

#include "graphics/Types.h"
#include "resources/ResContainer.h"
#include "resources/SysPixt.h"

#include <span>
#include <string>
#include <vector>

namespace morvel {

enum a_stamp_set : uint8_t {
    NULL_STAMPSET = 0,
    STAMP_STAMPSET = 1,
    CLEAR_STAMPSET = 2,
    BORDER_STAMPSET = 3,
    PATTERN_STAMPSET = 4,
    CANVAS_STAMPSET = 5,
    ALPHABET_STAMPSET = 6,
    PRESHRUNK_STAMPSET = 7, // small copies of stamp sheets for the item bar
};
constexpr int NSTAMPSETS = 7;

// One stamp sheet of a pack's STAM table.
struct a_sheet {
    a_stamp_set set = NULL_STAMPSET;
    uint8_t pad = 0;
    int16_t category = 0;
    int16_t subcategory = 0;
    int16_t jump_offset = 0;
    Point cellsize{0, 0}; // width 0: the whole image is one stamp
    Point ncells{0, 0};   // columns, rows
    int16_t border = 0;   // pixels between cells and around them
    int16_t pixt_id = 0;  // the sheet image, in the same pack
};

// One border of a BORD table: pieces inside the border sheet image `id`.
struct a_bord_spec {
    int16_t id = 0;
    uint16_t class_ = 0;
    Rect corn_piece{0, 0, 0, 0};
    Rect side_piece{0, 0, 0, 0};
    Rect sliv_piece{0, 0, 0, 0};
};

// One animated stamp of an ANIX table.
struct a_anix_spec {
    int16_t trigger_sheet = 0;  // pixt_id of the sheet whose stamp starts it
    int16_t trigger_offset = 0; // the stamp's position in that sheet
    int16_t class_ = 0;
    int16_t sound1 = 0;
    int16_t sound2 = 0;
    int16_t pixtx = 0;        // the image holding the frames
    uint16_t first_frame = 0; // in the ANIF table, from 1
    uint16_t nframes = 0;
    int16_t delay = 0; // ticks between frames
};

// One frame of an ANIF table.
struct a_anif_spec {
    int16_t bbox_x = 0, bbox_y = 0; // top-left inside the frames image
    int16_t bbox_h = 0, bbox_v = 0; // width and height
    int16_t dx = 0, dy = 0;         // drawing offset
};

// The interface colours of PALX 128, in its order.
enum a_palx_cat : uint8_t {
    PALX_BAR_BACK,
    PALX_BAR_LINE,
    PALX_BAR_FRAME,
    PALX_PROMPT_BACK,
    PALX_INFO_BACK,
    PALX_INFO_FORE,
    PALX_INFO2_BACK,
    PALX_INFO2_FORE,
    PALX_OVERLAY,
    PALX_FRAME,
    PALX_PASTE_BACK,
    PALX_PASTE_FORE,
    PALX_DEAD,
    PALX_DEAD_FORE,
    PALX_RED_BACK,
    PALX_RED_FORE,
    PALX_GREEN_BACK,
    PALX_GREEN_FORE,
    PALX_BLUE_BACK,
    PALX_BLUE_FORE,
    PALX_NCATS
};

// The bytes of resource (type, id) in file slot; false when the file does not hold it.
bool AddOn_Get_Bytes(int16_t slot, OSType type, int16_t id, std::span<const uint8_t> &bytes);

// Table readers over a resource's bytes. Each checks every count against the size and the
// table's maximum and returns false (output emptied) when they do not fit.
bool Stam_Read(std::span<const uint8_t> res, std::vector<a_sheet> &sheets);
bool Bord_Read(std::span<const uint8_t> res, std::vector<a_bord_spec> &bords);
bool Anix_Read(std::span<const uint8_t> res, std::vector<a_anix_spec> &anix);
bool Anif_Read(std::span<const uint8_t> res, std::vector<a_anif_spec> &anif);
// The number of gradients, or -1 when the header or offset table does not fit.
int32_t Grad_Count(std::span<const uint8_t> res);
// Gradient id (1 .. count); false when the id is outside or its record does not fit or has a band
// count outside 2 .. 50.
bool Grad_Read(std::span<const uint8_t> res, int16_t id, a_grad_rec &gradient);
// Pattern index (1 .. count, at most 100); false when it is outside or the list does not fit.
bool Patl_Read(std::span<const uint8_t> res, int16_t index, Pattern &pat);
bool Palx_Read(std::span<const uint8_t> res, int16_t colors[PALX_NCATS]);
bool Pall_Read(std::span<const uint8_t> res, std::vector<int16_t> &ids);
// The 256 colours of a palette (the count field is not consulted); false when shorter.
bool Pltt_Read(std::span<const uint8_t> res, a_8_to_32_mapping &colors);

// A sheet of a merged stamp set.
struct a_msheet {
    a_stamp_set set = NULL_STAMPSET;
    int16_t category = 0;
    int16_t subcategory = 0;
    Point cellsize{0, 0};
    Point ncells{0, 0};
    int16_t border = 0;
    int16_t jump_offset = 0;
    int16_t pixt_fd = 0;  // the pack's resource file
    int16_t first_id = 0; // the stamp number of the first cell
    a_pixt pixt;          // id = the sheet's pixt_id; loaded on first use
};

// A stamp set: sheets[1] .. sheets[nsheets] (sheets[0] is unused; empty when there are none).
struct a_msheet_table {
    int16_t total = 0; // stamps in the set
    uint16_t nsheets = 0;
    std::vector<a_msheet> sheets;
};

struct a_mbord {
    int16_t category = 0;    // the category of the border's sheet
    int16_t subcategory = 0; // the border's position in its own pack's BORD table, from 1
    a_bord_spec bord;
    int16_t offset = 0; // the border's position within its sheet, from 1
};

// Borders bords[1] .. bords[nbords].
struct a_mbord_table {
    uint16_t nbords = 0;
    std::vector<a_mbord> bords;
};

// Animations anix[1] .. anix[nanix] and their frames anif[1] .. anif[nanif].
struct a_manix_table {
    uint16_t nanix = 0;
    std::vector<a_anix_spec> anix;
};
struct a_manif_table {
    uint16_t nanif = 0;
    std::vector<a_anif_spec> anif;
};

struct a_mgrad_table {
    uint16_t ngrads = 0; // gradients of the program's own GRAD table
};

// The merged content tables, built once and kept for the whole run. They live here, below the
// painting engine, so that the resource layer does not depend on the engine's records.
extern a_msheet_table merged_stam[NSTAMPSETS + 1]; // indexed by a_stamp_set, 1 .. 7
extern a_mbord_table merged_bord;
extern a_manix_table merged_anix;
extern a_manif_table merged_anif;
extern a_mgrad_table merged_grad;
// The pack whose animation tables are merged_anix/merged_anif; frame images load from it.
extern int16_t g_anix_fd;

// A pack while loading: its file and its tables (empty, and has_stam false, when absent).
struct a_addon_pack {
    int16_t fd = 0;
    bool has_stam = false;
    std::vector<a_sheet> stam;
    std::vector<a_bord_spec> bord;
};
constexpr size_t MAX_PACKS = 200;
// The packs listed so far (at most MAX_PACKS); emptied once the tables are merged.
extern std::vector<a_addon_pack> g_packs;

// Where packs are looked for.
struct a_pack_folders {
    std::string program; // the program's data folder
    std::string addon;   // the add-on folder; empty for none
};

// The program's data folder: "data" beside the executable when it runs from the build tree,
// else the installed data folder (<prefix>/share/morvel).
std::string AddOn_Data_Folder();
// The data folder, and the add-on folder named by the preference (list 601 item 6, "Art", when
// empty): an absolute preference as it is, otherwise inside the user's data folder
// ($XDG_DATA_HOME/morvel, by default ~/.local/share/morvel).
a_pack_folders AddOn_Folders(const char *addon_pref);

// Start-up: no packs listed.
void AddOn_Init();
// Finds, opens and merges every pack: the program's own file first (unless leave_out_own; the
// caller plays sound effect 129 when the user asked for that by holding Ctrl), then every file
// named *.MVA in the program's folder and then the add-on folder, each in name order.
void AddOn_LoadBasic(const a_pack_folders &folders, bool leave_out_own);
// Opens path as a resource file and, when that succeeds, lists it as a pack.
void AddOn_LoadFile(const std::string &path);
// Lists the open file fd as a pack (at most MAX_PACKS; later ones only contribute animations).
void AddOn_LoadRes(int16_t fd);
// Replaces the animation tables with those of fd (ANIX 128 and ANIF 128).
void AddOn_LoadAnim(int16_t fd);
// Makes fd current and counts its gradients into merged_grad.
void AddOn_LoadGrad(int16_t fd);
// Builds merged_stam[set] from every listed pack, then sorts and numbers it (Recalc_Cum).
void AddOn_Merge_STAM(a_stamp_set set);
// Sorts a set's sheets by category, subcategory, cell size, cell counts, border, jump offset
// and file (as unsigned 16-bit numbers, stable) and numbers their stamps from 1.
void Recalc_Cum(a_stamp_set set);
// Builds merged_bord from every listed pack, sorted.
void AddOn_Merge_BORD();
// The category of the sheet with image id in the pack's STAM; a missing sheet or STAM is a
// missing resource ("STAM", id), which ends the program.
int16_t Find_Sheet_Category(const a_addon_pack &pack, int16_t id);

// Gradient id (1 .. merged count) of the program's own GRAD 128; any other id, or a damaged
// table, is a missing resource ("GRAD", id).
void Gradient_Get(int16_t id, a_grad_rec &gradient);
// Pattern index of the PAT# list listid, searched from the current file down; a missing list is
// a missing resource ("PAT#", listid), an index outside 1 .. its count ("PAT#", index).
void GetIndPattern(Pattern &pat, int16_t listid, int16_t index);
// The first palette of the program's PALL 128 whose entries 1 .. 254 have the colours of table,
// or 0. PALL 128 and every palette it lists must exist (missing resource otherwise).
int16_t Find_Palette(const a_8_to_32_mapping &table);
// Entries 1 .. 254 of the palette have the red, green and blue of table.
bool Is_Equal_Palette(const a_8_to_32_mapping &palette, const a_8_to_32_mapping &table);
// The program's PALX 128 (missing or damaged: missing resource).
void Palx_Load(int16_t colors[PALX_NCATS]);

} // namespace morvel
