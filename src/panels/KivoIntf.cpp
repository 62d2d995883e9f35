/*
 * Keeps the tree of windows, divisions, scroll bars and interface items on the screen, and routes
 * painting, mouse presses and keys to them. A layout is built between Node_BeginConfig and
 * Node_EndConfig: the Node_Add_ calls fill a second generation of nodes, and the outermost end
 * sorts it, compares it with the shown one and touches only what differs. Windows are added before
 * their contents, because a node takes its owner from the window above it. Event and paint code
 * reads the shown generation, in which each item also remembers its slot.
 */
#include "panels/KivoIntf.h"

#include "app/KivoMenu.h"
#include "app/SysMenu.h"
#include "graphics/Draw.h"
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "graphics/Quickdraw.h"
#include "graphics/QuickdrawColor.h"
#include "graphics/SysBlt.h"
#include "graphics/SysWin.h"
#include "paint/KivoDef.h"
#include "paint/SysTrack.h"
#include "panels/KivoIntfNode.h"
#include "resources/Resources.h"
#include "resources/SysPixt.h"

#include <algorithm>
#include <cstdlib>

namespace morvel {

// Indexed by the item enums and filled by Intf_Init. Commit later writes two fields of the basic
// part: nodex, the slot that shows the item, and src_pixtptr, its cached picture.
a_slider_item g_sliders[NSLIDERS];
a_grid_item g_grid[NGRIDS];
a_oneshot_item g_oneshots[NONESHOTS];
a_toggle_item g_toggles[NTOGGLES];
a_custom_item g_custom[NCUSTOM];

namespace {

// CURR is the layout on the screen, NEXT the one being built; Commit copies NEXT over CURR.
enum a_node_age : uint8_t { CURR = 0, NEXT = 1 };

// Two generations of slots 1 .. NNODES; slot 0 is unused.
a_node_rec n[2][NNODES + 1];
// Counts nested layouts, so that a layout routine can call another: only the outermost begin
// copies the tree and only the outermost end commits it.
int16_t g_config_depth = 0;
// The bounds of the root: the program area.
Rect g_root_bounds{0, 0, 0, 0};

constexpr int NTOOL_PIXT = 20;
// The sign of an id is a mark used while Load_Tool_Pixt runs: negative means loaded but not yet
// claimed by a shown item.
a_pixt g_tool_pixt[NTOOL_PIXT + 1]; // slots 1 .. 20; id 0 = free

constexpr int16_t MAX_AREA_H = 800;
constexpr int16_t MAX_AREA_V = 600;

void Intf_Menus_Load(bool menubar) {
    Menus_Load(gs.menu_base, gs.pref.language_offset);
    Menubar_Show(menubar);
}

constexpr int16_t THUMB_H = 13;
constexpr int16_t THUMB_V = 16;

// ---- Locators ---------------------------------------------------------------------------

int Digit(a_locator loc, int i) {
    // A locator is a path of eight hex digits, the topmost first and 0 where the path has ended.
    // In 0x12300000 digit 0 is 1, digit 2 is 3 and digit 3 is 0.
    return int((loc >> (28 - 4 * i)) & 0xF);
}

// The node slot of loc in a generation, or 0.
int Find_Node(a_node_age age, a_locator loc) {
    // A linear search, since NEXT is unsorted until Commit.
    for (int i = 1; i <= NNODES; ++i)
        if (n[age][i].loc == loc) return i;
    return 0;
}

bool Is_Used(const a_node_rec &node) {
    return node.loc != EMPTY_LOCATOR;
}

void Clear_Node(a_node_rec &node) {
    node = a_node_rec{};
}

bool Is_Item_Kind(a_node_kind kind) {
    // Relies on the item kinds standing together in the enum, from slider to custom.
    return kind >= SLIDER_NODE && kind <= CUSTOM_NODE;
}

a_basic_item &Item_Of(a_node_kind kind, uint8_t ix) {
    switch (kind) {
    case SLIDER_NODE:
        return g_sliders[ix].basic;
    case ONESHOT_NODE:
        return g_oneshots[ix].basic;
    case ICONGRID_NODE:
        return g_grid[ix].basic;
    case TOGGLE_NODE:
        return g_toggles[ix].basic;
    case CUSTOM_NODE:
        return g_custom[ix].basic;
    // Windows, divisions and scroll bars have no item behind them; callers test the kind first.
    default:
        Internal_Error();
    }
}

// The deepest window node of NEXT above loc, or nil.
const a_node_rec *Window_Above(a_locator loc) {
    // The windows above one locator lie on a single path, and a longer path is a larger number:
    // 0x12000000 is greater than 0x10000000. The greatest match is therefore the innermost window.
    const a_node_rec *best = nullptr;
    for (int i = 1; i <= NNODES; ++i) {
        const a_node_rec &w = n[NEXT][i];
        if (w.kind == WINDOW_NODE && Locator_Below(loc, w.loc) && (!best || w.loc > best->loc))
            best = &w;
    }
    return best;
}

// A fresh slot of NEXT for loc, owned by the window above it.
a_node_rec &New_Node(a_locator loc, a_node_kind kind) {
    // A division may be added again at its own locator and then reuses its slot, because
    // Node_BeginConfig keeps the node it starts from. For other kinds a second node at one locator
    // is an error.
    if (kind != DIVISION_NODE && Find_Node(NEXT, loc)) Internal_Error();
    int slot = kind == DIVISION_NODE ? Find_Node(NEXT, loc) : 0;
    // Stops short of slot NNODES, which therefore stays empty. That leaves room for NNODES - 1
    // nodes and gives Compare_Trees an unused slot to end on.
    for (int i = 1; i < NNODES && !slot; ++i)
        if (!Is_Used(n[NEXT][i])) slot = i;
    if (!slot) Internal_Error();
    a_node_rec &node = n[NEXT][slot];
    Clear_Node(node);
    const a_node_rec *w = Window_Above(loc);
    // Only a window may stand without a window above it. Adding contents before their window ends
    // here, or gives them an outer window as owner.
    if (kind != WINDOW_NODE && !w) Internal_Error();
    node.loc = loc;
    node.kind = kind;
    node.nowner = w ? w->window_ptr : nullptr;
    return node;
}

void Add_Item(a_locator loc, a_node_kind kind, uint8_t ix, Point &corner, int16_t dx, int16_t dy) {
    const Rect &src = Item_Of(kind, ix).src_rect;
    int16_t w = Rect_Width(src), h = Rect_Height(src);
    a_node_rec &node = New_Node(loc, kind);
    node.item_ix = ix;
    node.nbounds = Rect{corner.h, corner.v, int16_t(corner.h + w), int16_t(corner.v + h)};
    // Only the sign of dx and dy counts: a positive one moves the corner past the item, ready for
    // the next. The tool grid is 90 by 258, so with dy = 1 a corner at (0, 0) moves on to (0,
    // 258).
    if (dx > 0) corner.h = int16_t(corner.h + w);
    if (dy > 0) corner.v = int16_t(corner.v + h);
}

// ---- Committing -------------------------------------------------------------------------

void Remove_Node(const a_node_rec &node) {
    switch (node.kind) {
    case WINDOW_NODE:
        node.window_ptr->visible = false;
        if (node.winoff_ptr) Off_Close(*node.winoff_ptr);
        break;
    case SCROLLBAR_NODE:
        break; // the program draws its own scroll bars: nothing on the host to hide
    default:
        // The area is marked for repainting, so that whatever now lies there covers the old
        // picture.
        Inval_Node(node);
    }
}

void Show_Window(const a_node_rec &node) {
    a_window *win = node.window_ptr;
    Move_Window(win, node.gbounds);
    win->visible = true;
    Invalidate_Window(win);
    // The offscreen area has the window's size but starts at (0, 0), in the window's own
    // coordinates.
    if (node.winoff_ptr)
        Off_Open(Rect{0, 0, Rect_Width(node.gbounds), Rect_Height(node.gbounds)}, *node.winoff_ptr);
}

void Insert_Node(const a_node_rec &node) {
    switch (node.kind) {
    case WINDOW_NODE:
        Show_Window(node);
        break;
    case SCROLLBAR_NODE:
        node.scroll_hdl->bounds = node.nbounds;
        break;
    default:
        Inval_Node(node);
    }
}

void Replace_Node(const a_node_rec &old, const a_node_rec &now) {
    // Removing comes first because both nodes may use the same offscreen area; the other way round
    // would close the one just opened.
    Remove_Node(old);
    Insert_Node(now);
}

void Update_Window_Node(const a_node_rec &old, const a_node_rec &now) {
    if (old.window_ptr != now.window_ptr) return Replace_Node(old, now);
    // A window that stays in place is left alone, offscreen area included, so its picture survives
    // a layout change elsewhere.
    if (old.gbounds == now.gbounds) return;
    Move_Window(now.window_ptr, now.gbounds);
    if (now.winoff_ptr) {
        // Reopened at the new size even when only the position changed, so its former contents
        // can't be counted on afterwards.
        Off_Close(*now.winoff_ptr);
        Off_Open(Rect{0, 0, Rect_Width(now.gbounds), Rect_Height(now.gbounds)}, *now.winoff_ptr);
    }
}

void Update_Node(const a_node_rec &old, const a_node_rec &now) {
    if (old.kind != now.kind) return Replace_Node(old, now);
    // An equal rectangle in another window is also a move, since bounds are relative to the owner.
    bool moved = !(old.nbounds == now.nbounds) || old.nowner != now.nowner;
    switch (now.kind) {
    case DIVISION_NODE:
        if (moved || old.division_color != now.division_color) Replace_Node(old, now);
        break;
    case WINDOW_NODE:
        Update_Window_Node(old, now);
        break;
    case SCROLLBAR_NODE:
        if (old.scroll_hdl != now.scroll_hdl || moved) Replace_Node(old, now);
        break;
    default:
        if (moved || old.item_ix != now.item_ix) Replace_Node(old, now);
    }
}

void Set_Item_Nodes() {
    // Slot 0 holds no node, so 0 means not shown. All items are reset first, because one that has
    // left the layout would otherwise keep pointing at a slot that now belongs to another node.
    for (auto &s : g_sliders) s.basic.nodex = 0;
    for (auto &s : g_grid) s.basic.nodex = 0;
    for (auto &s : g_oneshots) s.basic.nodex = 0;
    for (auto &s : g_toggles) s.basic.nodex = 0;
    for (auto &s : g_custom) s.basic.nodex = 0;
    for (int i = 1; i <= NNODES; ++i) {
        const a_node_rec &node = n[NEXT][i];
        if (Is_Used(node) && Is_Item_Kind(node.kind))
            Item_Of(node.kind, node.item_ix).nodex = uint16_t(i);
    }
}

// Walks both sorted generations together, by locator.
void Compare_Trees() {
    // A merge by locator: with 1 and 2 shown and 2 and 3 wanted, 1 is removed, 2 updated and 3
    // inserted. When one side has run out, its empty slot has to compare greater than a used
    // locator for the rest of the other side to be handled.
    int i = 1, j = 1;
    while (Is_Used(n[CURR][i]) || Is_Used(n[NEXT][j])) {
        const a_node_rec &old = n[CURR][i], &now = n[NEXT][j];
        if (old.loc < now.loc) {
            Remove_Node(old);
            ++i;
        } else if (now.loc < old.loc) {
            Insert_Node(now);
            ++j;
        } else {
            Update_Node(old, now);
            ++i;
            ++j;
        }
    }
}

// Every item shown uses its picture from the cache; pictures no longer used are released.
void Load_Tool_Pixt() {
    // Marks all loaded pictures as unclaimed by making their ids negative; a free slot stays 0.
    for (int s = 1; s <= NTOOL_PIXT; ++s) g_tool_pixt[s].id = int16_t(-std::abs(g_tool_pixt[s].id));
    for (int i = 1; i <= NNODES; ++i) {
        const a_node_rec &node = n[CURR][i];
        // Custom items draw themselves and have no picture to load.
        if (!Is_Used(node) || node.kind < SLIDER_NODE || node.kind > TOGGLE_NODE) continue;
        a_basic_item &item = Item_Of(node.kind, node.item_ix);
        int slot = 0, free_slot = 0;
        for (int s = 1; s <= NTOOL_PIXT && !slot; ++s) {
            if (g_tool_pixt[s].id != 0 && std::abs(g_tool_pixt[s].id) == item.src_pixtx)
                slot = s;
            else if (g_tool_pixt[s].id == 0 && !free_slot)
                free_slot = s;
        }
        if (slot) {
            g_tool_pixt[slot].id = item.src_pixtx;
        } else {
            // Pictures dropped by this layout still hold their slots here, as they are released
            // only at the end. Old and new pictures together have to fit into the table.
            if (!free_slot) Internal_Error();
            slot = free_slot;
            // Pictures come from the program's own resource file; the current file is put back
            // afterwards, so that other resource calls go on reading where they did.
            int16_t saved = CurResFile();
            UseResFile(g_startup_resfile);
            Pixt_Load(item.src_pixtx, g_tool_pixt[slot]);
            UseResFile(saved);
            g_tool_pixt[slot].id = item.src_pixtx;
        }
        item.src_pixtptr = &g_tool_pixt[slot];
    }
    for (int s = 1; s <= NTOOL_PIXT; ++s) {
        // What is still negative was claimed by no shown item.
        if (g_tool_pixt[s].id >= 0) continue;
        Pixt_Unload(g_tool_pixt[s]);
        g_tool_pixt[s] = a_pixt{};
    }
}

void Commit() {
    // The walk below and the item slots depend on this order, with unused slots sorted to the end.
    std::sort(&n[NEXT][1], &n[NEXT][NNODES + 1],
              [](const a_node_rec &a, const a_node_rec &b) { return a.loc < b.loc; });
    // Has to follow the sort, which moves nodes between slots. Until the copy below, the numbers
    // stored here fit NEXT and not CURR, so Compare_Trees works on the nodes directly and not
    // through Shown_Node.
    Set_Item_Nodes();
    Compare_Trees();
    std::copy(&n[NEXT][1], &n[NEXT][NNODES + 1], &n[CURR][1]);
    // Reads CURR, so it has to come after the copy.
    Load_Tool_Pixt();
    // Windows are rectangles of one screen, each painting only its own nodes, and the layout
    // never overlaps two shown windows but for the outer one, whose edit-area division is not
    // painted: their stacking order shows nowhere, so there is nothing to restack.
}

// ---- Painting nodes ---------------------------------------------------------------------

void Paint_Slider(const a_node_rec &node) {
    Draw_State(g_sliders[node.item_ix].basic, 0, node.nbounds);
}

// Paints one node into its owner window, which is the current target.
void Paint_Node(const a_node_rec &node) {
    switch (node.kind) {
    case DIVISION_NODE:
        // A colour of 256 or more means the division only structures the tree and is not painted.
        if (node.division_color >= 256) return;
        // PaintRect fills with the pen's pattern and mode, so whatever an earlier painter set is
        // undone first.
        PenNormal();
        ForeColor(INDEX_COLOR_CODE + node.division_color);
        PaintRect(node.nbounds);
        break;
    case WINDOW_NODE:
    case SCROLLBAR_NODE:
        break;
    case SLIDER_NODE:
        Paint_Slider(node);
        break;
    case ONESHOT_NODE:
        Draw_State(g_oneshots[node.item_ix].basic, PLAIN_BUTTON, node.nbounds);
        break;
    case ICONGRID_NODE:
        Grid_Paint(a_grid_enum(node.item_ix));
        break;
    case TOGGLE_NODE:
        Toggle_Paint(a_toggle_enum(node.item_ix));
        break;
    case CUSTOM_NODE:
        Paint_Custom(node);
        break;
    default:
        Internal_Error();
    }
}

// ---- Hit tests --------------------------------------------------------------------------

// The first node of kind owned by win whose rectangle contains pt, or nil.
const a_node_rec *Node_At(a_node_kind kind, a_window *win, Point pt) {
    // Slots are in locator order, so where two nodes of one kind overlap the lower locator wins.
    for (int i = 1; i <= NNODES; ++i) {
        const a_node_rec &node = n[CURR][i];
        if (Is_Used(node) && node.kind == kind && node.nowner == win && PtInRect(pt, node.nbounds))
            return &node;
    }
    return nullptr;
}

// The cell of the first grid under pt, from the last cell to the first; -1 when none.
int16_t Is_Inside_Grid(const a_node_rec &node, Point pt) {
    a_grid_enum gridx = a_grid_enum(node.item_ix);
    const a_grid_item &grid = g_grid[gridx];
    // Neighbouring cells can share a border, and going backwards gives the shared pixels to the
    // later cell. With cells of 31 and a border of 2, cell 0 covers 0 to 31 and cell 1 starts at
    // 29, so a press at 30 picks cell 1. Hidden cells are passed over.
    for (int16_t k = int16_t(grid.grid_ncells.h * grid.grid_ncells.v - 1); k >= 0; --k) {
        Rect r;
        Calc_Grid_Cell(gridx, k, r);
        OffsetRect(r, node.nbounds.left, node.nbounds.top);
        if (PtInRect(pt, r) && Grid_Get_State(gridx, k) != HIDDEN_BUTTON) return k;
    }
    return -1;
}

// A press beside the thumb steps the slider towards the press.
bool Slider_Hit(const a_node_rec &node, Point pt) {
    Rect thumb = Thumb_Rect(node);
    if (PtInRect(pt, thumb)) return false;
    // With the thumb from 120 to 133, a press at 133 steps up and one at 110 steps down. A press
    // above or below the thumb, within its width, also counts as down.
    Slider_Click(a_slider_enum(node.item_ix), pt.h >= thumb.right);
    return true;
}

bool Custom_Hit(const a_node_rec &node, const a_mousestroke *stroke) {
    const a_custom_item &item = g_custom[node.item_ix];
    if (!item.custom_hit) return false;
    item.custom_hit(stroke);
    return true;
}

} // namespace

// ---- Shared with the item operations -----------------------------------------------------

void Inval_In(a_window *win, const Rect &r) {
    // A topmost window node has no owner; such a null window is ignored.
    if (win) With_Window_Port(win, [&] { InvalRect(r); });
}

void Inval_Node(const a_node_rec &node) {
    if (node.kind == WINDOW_NODE)
        Invalidate_Window(node.window_ptr);
    else
        Inval_In(node.nowner, node.nbounds);
}

void Draw_Picture(const a_basic_item &item, const Rect &src, const Rect &dst) {
    a_pixt *pixt = item.src_pixtptr;
    // The pointer is refreshed for shown items only, so an item should be drawn only while it is
    // in the layout. Without a loaded or lockable picture nothing is drawn.
    if (!pixt || !pixt->bits || !Pixt_Lock(*pixt)) return;
    Pix_To_Win(true, pixt->pixmap, theHDC, src, dst, 0, nullptr);
    Pixt_Unlock(*pixt);
}

void Draw_State(const a_basic_item &item, int16_t s, const Rect &dst) {
    Rect src = item.src_rect;
    // State s lies s steps to the right of the plain picture: with a picture at 1 to 44 and a step
    // of 44, state 1 is taken from 45 to 88.
    OffsetRect(src, int16_t(s * item.src_verh), 0);
    Draw_Picture(item, src, dst);
}

const a_node_rec *Shown_Node(const a_basic_item &item) {
    // The pointer leads into CURR and holds only until the next commit, which refills the slots.
    return item.nodex ? &n[CURR][item.nodex] : nullptr;
}

void Paint_Custom(const a_node_rec &node) {
    const a_custom_item &item = g_custom[node.item_ix];
    if (!item.custom_draw) Internal_Error();
    item.custom_draw(&node.nbounds);
}

Rect Thumb_Rect(const a_node_rec &node) {
    const Point &p = g_sliders[node.item_ix].thumbpos;
    // The thumb position is kept relative to the slider, so moving the slider in a layout needs no
    // new thumb position.
    int16_t h = int16_t(node.nbounds.left + p.h), v = int16_t(node.nbounds.top + p.v);
    return Rect{h, v, int16_t(h + THUMB_H), int16_t(v + THUMB_V)};
}

// ---- Locators and the tree --------------------------------------------------------------

bool Locator_Below(a_locator x, a_locator p) {
    if (x == EMPTY_LOCATOR || p == EMPTY_LOCATOR) return false;
    for (int i = 0; i < 8; ++i) {
        // Looks for the first 0 digit of p, where its path ends. For p = 0x12000000 that is digit
        // 2: 0x12300000 and 0x12345000 are below it, p itself and 0x13100000 are not. With all
        // eight digits in use, nothing is below p.
        if (Digit(p, i) != 0) continue;
        // For the root, p = 0, the shift would be by 32 bits, which is undefined in C++, so its
        // mask is given directly.
        uint32_t mask = i == 0 ? 0u : ~0u << (32 - 4 * i);
        return (x & mask) == (p & mask) && Digit(x, i) != 0;
    }
    return false;
}

void Node_Init() {
    for (auto &gen : n)
        for (a_node_rec &node : gen) Clear_Node(node);
    g_config_depth = 0;
    g_root_bounds = g_screen.bounds;
    for (a_pixt &p : g_tool_pixt) p = a_pixt{};
}

void Node_Stop() {
    // Only windows still in the layout need this; Remove_Node closed the offscreen areas of the
    // others.
    for (const a_node_rec &node : n[CURR])
        if (node.kind == WINDOW_NODE && node.winoff_ptr) Off_Close(*node.winoff_ptr);
    for (a_pixt &p : g_tool_pixt) {
        Pixt_Unload(p);
        p = a_pixt{};
    }
}

void Node_BeginConfigAll(bool menubar, Rect &total) {
    Rect area = g_screen.bounds;
    // The menus are set up first, because the height of the bar is taken off the area next.
    Intf_Menus_Load(menubar);
    if (menubar) area.top = int16_t(area.top + Menubar_Height());
    Point c;
    RectCenter(area, c);
    // The program area is centred and at most 800 by 600. On a 1024 by 768 screen without a menu
    // bar the centre is (512, 384) and the area runs from (112, 84) to (912, 684).
    int16_t w = std::min(Rect_Width(area), MAX_AREA_H), h = std::min(Rect_Height(area), MAX_AREA_V);
    g_root_bounds.left = int16_t(c.h - w / 2);
    g_root_bounds.top = int16_t(c.v - h / 2);
    g_root_bounds.right = int16_t(g_root_bounds.left + w);
    g_root_bounds.bottom = int16_t(g_root_bounds.top + h);
    Node_BeginConfig(0, total);
}

void Node_BeginConfig(a_locator locator, Rect &total) {
    if (g_config_depth == 0) {
        // Starts from a copy of the shown tree and drops only what is below locator, so the rest
        // of the screen carries over unchanged. A nested call clears nothing: its nodes must lie
        // below the outer locator, or adding them again is an error.
        std::copy(&n[CURR][1], &n[CURR][NNODES + 1], &n[NEXT][1]);
        for (int i = 1; i <= NNODES; ++i)
            if (Locator_Below(n[NEXT][i].loc, locator)) Clear_Node(n[NEXT][i]);
    }
    if (locator == 0) {
        total = g_root_bounds;
    } else {
        int slot = Find_Node(NEXT, locator);
        if (!slot) Internal_Error();
        total = n[NEXT][slot].nbounds;
    }
    ++g_config_depth;
}

void Node_EndConfig() {
    if (g_config_depth <= 0) Internal_Error();
    // An inner end only counts down, so the screen changes once for the whole layout.
    if (--g_config_depth == 0) Commit();
}

void Node_Add_Window(a_locator locator, Rect bounds, a_window *window, a_off_area *winoff,
                     Rect &gbounds) {
    // The bounds are relative to the window above and are turned into screen coordinates here: at
    // (10, 20) in a window at (112, 84) the new one lies at (122, 104). The parent therefore has
    // to be added first.
    const a_node_rec *parent = Window_Above(locator);
    Point at = parent ? parent->gbounds.topLeft() : Point{0, 0};
    a_node_rec &node = New_Node(locator, WINDOW_NODE);
    node.nbounds = bounds;
    node.window_ptr = window;
    node.winoff_ptr = winoff;
    gbounds = bounds;
    OffsetRect(gbounds, at.h, at.v);
    node.gbounds = gbounds;
}

void Node_Add_Division(a_locator locator, Rect bounds, int16_t color) {
    a_node_rec &node = New_Node(locator, DIVISION_NODE);
    node.nbounds = bounds;
    node.division_color = color;
}

void Node_Add_Custom(a_locator locator, Rect bounds, a_custom_enum ix) {
    a_node_rec &node = New_Node(locator, CUSTOM_NODE);
    node.nbounds = bounds;
    node.item_ix = ix;
}

void Node_Add_ScrollBar(a_locator locator, Rect bounds, a_scroll_ctrl *control) {
    a_node_rec &node = New_Node(locator, SCROLLBAR_NODE);
    node.nbounds = bounds;
    node.scroll_hdl = control;
}

void Node_Add_Grid(a_locator locator, Point &corner, int16_t dx, int16_t dy, a_grid_enum ix) {
    Add_Item(locator, ICONGRID_NODE, ix, corner, dx, dy);
}

void Node_Add_OneShot(a_locator locator, Point &corner, int16_t dx, int16_t dy, a_oneshot_enum ix) {
    Add_Item(locator, ONESHOT_NODE, ix, corner, dx, dy);
}

void Node_Add_Toggle(a_locator locator, Point &corner, int16_t dx, int16_t dy, a_toggle_enum ix) {
    Add_Item(locator, TOGGLE_NODE, ix, corner, dx, dy);
}

void Node_Add_Slider(a_locator locator, Point &corner, int16_t dx, int16_t dy, a_slider_enum ix) {
    Add_Item(locator, SLIDER_NODE, ix, corner, dx, dy);
}

bool Node_Exists(a_locator locator) {
    // While a layout is being built this looks at NEXT, so layout code sees the nodes it has just
    // added.
    return Find_Node(g_config_depth > 0 ? NEXT : CURR, locator) != 0;
}

bool Node_Get_Info(a_locator locator, a_window *&node_win, Rect &node_bounds) {
    int slot = Find_Node(g_config_depth > 0 ? NEXT : CURR, locator);
    const a_node_rec *node = slot ? &n[g_config_depth > 0 ? NEXT : CURR][slot] : nullptr;
    // A window node gives the window itself, any other node the window it lies in. The bounds of a
    // window are still relative to the window above it.
    node_win = node ? (node->kind == WINDOW_NODE ? node->window_ptr : node->nowner) : nullptr;
    node_bounds = node ? node->nbounds : Rect{0, 0, 0, 0};
    return node != nullptr;
}

bool Item_Get_Info(const a_basic_item &item, a_window *&item_win, Rect &item_bounds) {
    // Unlike Node_Get_Info this reads the shown layout even during a change. An item not shown
    // gives a null window and an empty rectangle.
    const a_node_rec *node = Shown_Node(item);
    item_win = node ? node->nowner : nullptr;
    item_bounds = node ? node->nbounds : Rect{0, 0, 0, 0};
    return node != nullptr;
}

bool Custom_Get_Info(a_custom_enum customx, a_window *&cust_win, Rect &cust_bounds) {
    return Item_Get_Info(g_custom[customx].basic, cust_win, cust_bounds);
}

// ---- Events -----------------------------------------------------------------------------

bool Intf_MouseDown(const a_mousestroke *stroke) {
    a_window *win = stroke->window;
    if (!win) return false;
    // Node bounds are relative to the window, so its corner is taken off: a press at 150 in a
    // window starting at 112 is at 38.
    Point pt{int16_t(stroke->gmouse.h - win->frame.left),
             int16_t(stroke->gmouse.v - win->frame.top)};
    // A custom item ends the search even when it doesn't handle the press, so grids or buttons
    // beneath it are not tried.
    if (const a_node_rec *node = Node_At(CUSTOM_NODE, win, pt)) return Custom_Hit(*node, stroke);
    if (const a_node_rec *node = Node_At(ICONGRID_NODE, win, pt)) {
        // A press on a hidden cell or outside the cells falls through to the other kinds, as does
        // a press on a slider's thumb further down.
        int16_t cell = Is_Inside_Grid(*node, pt);
        if (cell >= 0) {
            Grid_Click(a_grid_enum(node->item_ix), uint8_t(cell));
            return true;
        }
    }
    if (const a_node_rec *node = Node_At(SLIDER_NODE, win, pt)) {
        if (Slider_Hit(*node, pt)) return true;
    }
    if (const a_node_rec *node = Node_At(ONESHOT_NODE, win, pt)) {
        // The node isn't used after the call, as an action may lay out anew and refill the slots.
        OneShot_Click(a_oneshot_enum(node->item_ix));
        return true;
    }
    if (const a_node_rec *node = Node_At(TOGGLE_NODE, win, pt)) {
        Toggle_Click(a_toggle_enum(node->item_ix));
        return true;
    }
    return false;
}

bool Intf_KeyDown(const a_keystroke *k) {
    for (int i = 1; i <= NNODES; ++i) {
        const a_node_rec &node = n[CURR][i];
        if (!Is_Used(node) || !Is_Item_Kind(node.kind)) continue;
        a_keyfilter_proc filter = Item_Of(node.kind, node.item_ix).keyfilter;
        // Filters are asked in locator order and the first that accepts the key ends the search,
        // so with two filters for one key the item with the lower locator gets it.
        if (filter && filter(*k)) return true;
    }
    return false;
}

void Intf_Paint(a_window *w) {
    if (w && !w->visible) return;
    for (int i = 1; i <= NNODES; ++i) {
        const a_node_rec &node = n[CURR][i];
        // Locator order puts a division before the nodes below it, so its colour is laid down
        // first and the items are painted over it.
        if (!Is_Used(node) || node.kind == WINDOW_NODE || !node.nowner) continue;
        if (w ? node.nowner != w : !node.nowner->visible) continue;
        if (!w) {
            // Without a given window each node sets its owner as the target; with one, the caller
            // must already have made it the target.
            With_Window_Port(node.nowner, [&] { Paint_Node(node); });
        } else if (node.kind == DIVISION_NODE || IsRectVisible(node.nbounds)) {
            Paint_Node(node);
        }
    }
}

void Node_Paint() {
    Intf_Paint(nullptr);
}

void Node_Inval(a_locator parent) {
    for (int i = 1; i <= NNODES; ++i) {
        const a_node_rec &node = n[CURR][i];
        // The parent is included, and if it is a window the whole window is repainted.
        if (Is_Used(node) && (node.loc == parent || Locator_Below(node.loc, parent)))
            Inval_Node(node);
    }
}

} // namespace morvel
