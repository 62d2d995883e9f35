// artsheet: contact sheets of the program's own pictures, for review.
//
//   artsheet RESFILE OUTDIR
//
// Opens the built resource file with the engine's readers and writes one PNG a group into
// OUTDIR: the panels as the panels cut them, the screens with their other pictures put in place,
// the start pictures, the canvas chooser's backgrounds, the sheets, every border drawn as a
// frame, the patterns tiled, the letters cut from their sheet, and the pointers. Pixels are
// shown through palette 128 as the program shows them; "not drawn" white (255) of a
// transparent picture shows as a grey checkerboard.
#include "ArtLayout.h"

#include "graphics/SysPix.h"
#include "graphics/Types.h"
#include "resources/KivoAdd.h"
#include "resources/ResUtil.h"
#include "resources/Resources.h"
#include "resources/SysPixt.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

using namespace morvel;
using namespace morvel::art;

namespace {

constexpr uint8_t CLEAR = 255;   // the white a transparent picture does not draw
// Lies outside 0 to 255, so one int16_t canvas pixel can hold a palette index or this marker. It
// is also why the canvas does not store bytes as a_picture does.
constexpr int16_t NO_PIXEL = -1; // a canvas pixel no picture covers

// main fills this before the first group is composed; a_canvas::Write looks colours up in it, so
// no sheet can be written earlier.
a_8_to_32_mapping g_colors;

// An 8-bit picture held top row first; `transparent` when 255 is not drawn.
struct a_picture {
    int32_t w = 0, h = 0;
    bool transparent = false;
    std::vector<uint8_t> px;
    // Neither accessor checks its range. Crop and a_canvas::Set do the clipping; code that calls
    // at() directly must stay inside w and h.
    uint8_t at(int32_t x, int32_t y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
    uint8_t &at(int32_t x, int32_t y) { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

// Returns a copy of the pixels that outlives the loaded image. A picture that fails to load or
// lock throws, which ends the run in main.
a_picture Load_Picture(int16_t id) {
    a_pixt image;
    if (!Pixt_Load(id, image) || !Pixt_Lock(image))
        throw std::runtime_error("PIXT " + std::to_string(id) + " does not load");
    a_picture pic;
    pic.w = image.pixmap.bounds.right - image.pixmap.bounds.left;
    pic.h = image.pixmap.bounds.bottom - image.pixmap.bounds.top;
    pic.transparent = image.mode == 17;
    pic.px.resize(size_t(pic.w) * size_t(pic.h));
    // Goes row by row through PixMap_Row, so the source rows need not lie exactly w bytes apart.
    // The copy in px has no padding.
    for (int32_t y = 0; y < pic.h; ++y)
        std::memcpy(&pic.px[size_t(y) * size_t(pic.w)], PixMap_Row(image.pixmap, int16_t(y)),
                    size_t(pic.w));
    Pixt_Unlock(image);
    Pixt_Unload(image);
    return pic;
}

// The rectangle may hang over the edges of the source: what lies outside stays CLEAR, which shows
// as checkerboard when the source is transparent and as colour 255 when it is not.
a_picture Crop(const a_picture &src, int32_t x, int32_t y, int32_t w, int32_t h) {
    a_picture out{w, h, src.transparent, std::vector<uint8_t>(size_t(w) * size_t(h), CLEAR)};
    for (int32_t j = 0; j < h; ++j)
        for (int32_t i = 0; i < w; ++i)
            if (x + i >= 0 && y + j >= 0 && x + i < src.w && y + j < src.h)
                out.at(i, j) = src.at(x + i, y + j);
    return out;
}

// A sheet being composed: palette indices, NO_PIXEL where nothing was drawn.
struct a_canvas {
    int32_t w, h;
    std::vector<int16_t> px;
    a_canvas(int32_t w_, int32_t h_, int16_t fill)
        : w(w_), h(h_), px(size_t(w_) * size_t(h_), fill) {}

    // Pixels outside the canvas are dropped here, so Draw needs no bounds test of its own and a
    // picture too wide for the sheet is just cut off.
    void Set(int32_t x, int32_t y, int16_t v) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * size_t(w) + size_t(x)] = v;
    }
    // Draws the picture at (x, y), each pixel s x s; transparent pictures leave 255 out, unless
    // show_clear, which marks those pixels NO_PIXEL (the checkerboard).
    void Draw(const a_picture &p, int32_t x, int32_t y, int32_t s = 1, bool show_clear = true) {
        for (int32_t j = 0; j < p.h * s; ++j)
            for (int32_t i = 0; i < p.w * s; ++i) {
                // Integer division repeats source pixels: at s = 3, target columns 0 to 2 read
                // source column 0 and columns 3 to 5 read column 1.
                uint8_t v = p.at(i / s, j / s);
                if (p.transparent && v == CLEAR) {
                    // This replaces whatever was drawn below. With show_clear off the pixel below
                    // survives instead, which the border pieces rely on when laid over the frame's
                    // background.
                    if (show_clear) Set(x + i, y + j, NO_PIXEL);
                    continue;
                }
                Set(x + i, y + j, v);
            }
    }
    void Fill(int32_t x, int32_t y, int32_t fw, int32_t fh, int16_t v) {
        for (int32_t j = 0; j < fh; ++j)
            for (int32_t i = 0; i < fw; ++i) Set(x + i, y + j, v);
    }
    void Frame(int32_t x, int32_t y, int32_t fw, int32_t fh, int16_t v) {
        Fill(x, y, fw, 1, v), Fill(x, y + fh - 1, fw, 1, v);
        Fill(x, y, 1, fh, v), Fill(x + fw - 1, y, 1, fh, v);
    }

    void Write(const std::string &path) const {
        std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                int16_t v = px[size_t(y) * size_t(w) + size_t(x)];
                uint8_t *o = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
                if (v == NO_PIXEL) {
                    // The squares are 4 pixels wide and high: (0, 0) gives 0 + 0, even, so 232;
                    // (4, 0) gives 1 + 0, odd, so 200; (4, 4) gives 2, so 232 again.
                    o[0] = o[1] = o[2] = ((x / 4 + y / 4) & 1) ? 200 : 232;
                    continue;
                }
                o[0] = g_colors[v].r, o[1] = g_colors[v].g, o[2] = g_colors[v].b;
            }
        png_image png;
        // libpng's simplified interface expects a cleared structure with the version set before
        // use.
        std::memset(&png, 0, sizeof png);
        png.version = PNG_IMAGE_VERSION;
        png.width = uint32_t(w), png.height = uint32_t(h), png.format = PNG_FORMAT_RGB;
        // The first 0 keeps the samples as 8-bit, the second is the row stride and means tightly
        // packed rows, which is how rgb is laid out.
        if (!png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr))
            throw std::runtime_error("cannot write " + path + ": " + png.message);
        std::printf("%s (%d x %d)\n", path.c_str(), w, h);
    }
};

// Lays pictures out left to right in rows no wider than `width`.
struct a_flow {
    // (x, y) is where the next picture goes and row_h is the height of the tallest picture in the
    // current row, in sheet pixels after scaling.
    int32_t width, gap, x = 0, y = 0, row_h = 0;
    // Copies of the pictures wait here until Write, because the sheet's height is known only once
    // the last row is filled. A caller may change its picture after Add.
    std::vector<std::pair<std::pair<int32_t, int32_t>, a_picture>> placed;
    int32_t scale;
    a_flow(int32_t width_, int32_t gap_, int32_t scale_ = 1)
        : width(width_), gap(gap_), scale(scale_) {
        x = y = gap;
    }
    void Add(const a_picture &p) {
        int32_t pw = p.w * scale, ph = p.h * scale;
        // The x > gap test lets a picture wider than the sheet stand at the start of a row instead
        // of leaving an empty row above it. With width 1340, gap 6 and pictures 160 wide, the
        // eighth starts at 1168 and ends the row, since a ninth at 1334 would not fit.
        if (x > gap && x + pw + gap > width) x = gap, y += row_h + gap, row_h = 0;
        placed.push_back({{x, y}, p});
        x += pw + gap;
        row_h = std::max(row_h, ph);
    }
    // Does nothing at the start of a row, so a Break before the first picture, or two in a row,
    // adds no blank space.
    void Break() {
        if (x > gap) x = gap, y += row_h + gap, row_h = 0;
    }
    void Write(const std::string &path, int16_t back) {
        a_canvas c(width, y + row_h + gap, back);
        for (auto &[at, p] : placed) c.Draw(p, at.first, at.second, scale);
        c.Write(path);
    }
};

// --- panels ----------------------------------------------------------------------------------

struct a_cell {
    int32_t x, y;
};

// Neighbouring cells share their border, so the step is the cell size less the border. LEVEL_GRID
// has cells 28 wide with border 2: columns start at 0, 26 and 52, and 52 + 28 is the grid's width
// of 80. In TEXT_STYLE_GRID, which runs down first, cell 1 is at (0, 30) and cell 2 at (31, 0).
a_cell Grid_Cell(const a_grid_layout &g, int k) {
    int c = g.tblr ? k / g.rows : k % g.cols;
    int r = g.tblr ? k % g.rows : k / g.cols;
    return {(g.cell_w - g.border) * c, (g.cell_h - g.border) * r};
}

// The grid as the panel paints it with cell `lit` chosen: plain cells first, the chosen one last.
a_picture Grid_As_Shown(const a_picture &sheet, const a_grid_layout &g, int lit) {
    a_canvas c(g.width(), g.height(), 0);
    int n = g.cols * g.rows;
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < n; ++k) {
            // Pass 0 skips the lit cell and pass 1 skips the others. Drawn in plain order, the
            // next cell would cover the shared border of the lit one.
            if ((k == lit) != (pass == 1)) continue;
            a_cell cell = Grid_Cell(g, k);
            // The chosen state lies verh to the right in the sheet, while the place on the canvas
            // stays the same. Cell 1 of LEVEL_GRID, lit, is read from left 1 + 26 + 81 = 108.
            int32_t shift = k == lit ? g.verh : 0;
            c.Draw(Crop(sheet, g.left + cell.x + shift, g.top + cell.y, g.cell_w, g.cell_h), cell.x,
                   cell.y);
        }
    a_picture out{c.w, c.h, false, std::vector<uint8_t>(c.px.size())};
    // A NO_PIXEL left by a transparent sheet narrows from -1 to 255. As the result is marked
    // opaque, such a pixel shows as colour 255, not as checkerboard.
    for (size_t i = 0; i < c.px.size(); ++i) out.px[i] = uint8_t(c.px[i]);
    return out;
}

void Panels(const std::string &dir) {
    int16_t colors[PALX_NCATS];
    Palx_Load(colors);
    int16_t panel = colors[PALX_DEAD];
    a_picture tools = Load_Picture(TOOLS_PIXT), items = Load_Picture(ITEMS_PIXT);
    a_flow raw(1200, 8, 2);
    raw.Add(tools), raw.Add(items);
    raw.Write(dir + "/panels-pictures.png", panel);

    // every item as the panels show it: each grid with its first and then its last cell
    // chosen, each button at rest and pressed
    a_flow shown(1200, 10, 3);
    // The tool grid has 2 x 6 cells, so 11 is its last.
    for (int lit : {0, 11}) shown.Add(Grid_As_Shown(tools, TOOL_GRID_LAYOUT, lit));
    shown.Break();
    for (const a_grid_layout &g : GRID_LAYOUTS) {
        int n = g.cols * g.rows;
        shown.Add(Grid_As_Shown(items, g, 0));
        // A grid of one cell, such as TAGS2_GRID, has the same first and last cell and is shown
        // once.
        if (n > 1) shown.Add(Grid_As_Shown(items, g, n - 1));
    }
    shown.Break();
    for (const a_oneshot_layout &o : ONESHOT_LAYOUTS) {
        const a_box &r = o.rect;
        shown.Add(Crop(items, r.left, r.top, r.width, r.height));
        // The pressed picture is verh to the right of the one at rest: for PROJECT_BUTTON, 89 and
        // 89 + 44 = 133.
        shown.Add(Crop(items, r.left + o.verh, r.top, r.width, r.height));
    }
    shown.Write(dir + "/panels-shown.png", panel);
}

// --- screens ---------------------------------------------------------------------------------

// The screen's shown part with every other picture copied into its part, as when chosen.
a_picture Screen_All_Chosen(const a_picture &pic, const a_screen_layout &s, int frame) {
    a_picture out = Crop(pic, 0, 0, s.shown_w, s.shown_h);
    for (int k = 0; k < s.nparts; ++k) {
        const a_screen_part &p = s.parts[k];
        // A part without another picture keeps what the crop already holds. No part of screen 179
        // has one, so its second picture is just the shown area.
        if (p.other_left < 0) continue;
        // Just the two faces of the yes/no screens have frames; part 2 there has a single other
        // picture. Frame 2 reads the first face from left 1 + 2 * 81 = 163 and the second from 1 +
        // 2 * 82 = 165.
        int32_t step = (s.pixt == 185 || s.pixt == 189) && k < 2
                           ? (k == 0 ? YES_FRAME_STEP : NO_FRAME_STEP) * frame
                           : 0;
        a_picture part = Crop(pic, p.other_left + step, p.other_top, p.rect.width, p.rect.height);
        // This writes through at() with no clipping, so a part's rectangle in the layout tables
        // must lie wholly inside shown_w by shown_h.
        for (int32_t j = 0; j < p.rect.height; ++j)
            for (int32_t i = 0; i < p.rect.width; ++i)
                out.at(p.rect.left + i, p.rect.top + j) = part.at(i, j);
    }
    return out;
}

void Screens(const std::string &dir) {
    a_flow f(1400, 10);
    for (const a_screen_layout &s : SCREEN_LAYOUTS) {
        a_picture pic = Load_Picture(s.pixt);
        f.Add(pic);
        // Frame 2 is the middle one of frames 0 to 4.
        f.Add(Screen_All_Chosen(pic, s, 2));
        f.Break();
    }
    f.Write(dir + "/screens.png", 237);
}

// --- start pictures and the map ----------------------------------------------------------------

a_picture Tiled(const a_picture &tile, int32_t w, int32_t h) {
    // The tile repeats from the top-left corner and is cut at the right and bottom when w or h is
    // not a multiple of its size. The tile must not be empty, as its size is the divisor. The
    // result is opaque even if the tile is transparent.
    a_picture out{w, h, false, std::vector<uint8_t>(size_t(w) * size_t(h))};
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) out.at(x, y) = tile.at(x % tile.w, y % tile.h);
    return out;
}

void Start(const std::string &dir) {
    a_flow f(1320, 10);
    f.Add(Load_Picture(171)), f.Add(Load_Picture(183)), f.Break();
    a_picture map = Load_Picture(MAP_PIXT), sheet = Load_Picture(MAP_SHEET_PIXT);
    f.Add(map);
    f.Add(sheet);
    f.Break();
    // each area lit on the map, as when the pointer rests on it
    for (const a_map_area &a : MAP_AREAS) {
        // A fresh copy of the map, so that one area is lit in each picture. The copy below is not
        // clipped: an area's box must fit both the map and the sheet.
        a_picture lit = map;
        for (int32_t j = 0; j < a.screen.height; ++j)
            for (int32_t i = 0; i < a.screen.width; ++i)
                lit.at(a.screen.left + i, a.screen.top + j) =
                    sheet.at(a.sheet_left + i, a.sheet_top + j);
        f.Add(lit);
    }
    f.Break();
    f.Add(Tiled(Load_Picture(129), 320, 200));
    f.Write(dir + "/start.png", 237);

    a_flow choosers(1320, 10);
    for (int16_t id = 191; id <= 198; ++id) choosers.Add(Load_Picture(id));
    choosers.Write(dir + "/choosers.png", 237);
}

// --- sheets, patterns, letters -------------------------------------------------------------------

std::vector<a_sheet> Sheets() {
    std::span<const uint8_t> bytes;
    std::vector<a_sheet> sheets;
    // Stam_Read runs only when the bytes were found; either failure throws.
    if (!AddOn_Get_Bytes(0, Make_OSType("STAM"), 128, bytes) || !Stam_Read(bytes, sheets))
        throw std::runtime_error("no readable STAM 128");
    return sheets;
}

// Here the border stands before each cell and is not shared, unlike in Grid_Cell. With cells 20
// wide and a border of 1, columns would start at 1, 22 and 43.
a_picture Cell(const a_picture &pic, const a_sheet &s, int k) {
    int col = k % s.ncells.h, row = k / s.ncells.h;
    return Crop(pic, (s.cellsize.h + s.border) * col + s.border,
                (s.cellsize.v + s.border) * row + s.border, s.cellsize.h, s.cellsize.v);
}

void Sheets_And_Cells(const std::string &dir) {
    a_flow raw(1300, 10);
    a_flow tiles(1300, 8);
    a_flow letters(1300, 6);
    for (const a_sheet &s : Sheets()) {
        a_picture pic = Load_Picture(s.pixt_id);
        raw.Add(pic);
        if (s.set == PATTERN_STAMPSET)
            for (int k = 0; k < s.ncells.h * s.ncells.v; ++k)
                tiles.Add(Tiled(Cell(pic, s, k), 96, 96));
        if (s.set == ALPHABET_STAMPSET) {
            for (int k = 0; k < s.ncells.h * s.ncells.v; ++k) {
                a_picture cell = Cell(pic, s, k);
                // The flow keeps its own copy, so recolouring the cell below leaves this first one
                // as it was. The letters thus appear in pairs, plain and then recoloured.
                letters.Add(cell);
                // the letter as a stamp recoloured to the fill colour
                for (uint8_t &v : cell.px)
                    if (v != CLEAR) v = 85;
                letters.Add(cell);
            }
        }
    }
    raw.Write(dir + "/sheets.png", 229);
    tiles.Write(dir + "/patterns.png", 229);
    letters.Write(dir + "/letters.png", 226);
}

// --- borders, drawn as frames
// ---------------------------------------------------------------------

a_picture Turned(const a_picture &p, int quarters) { // clockwise
    // With 0 quarters the picture comes back unchanged.
    a_picture out = p;
    for (int q = 0; q < quarters; ++q) {
        // Width and height swap on each quarter turn. In a picture 3 wide and 2 high, the top-left
        // pixel (0, 0) goes to (1, 0), the new top-right, and (2, 0) goes to (1, 2), the new
        // bottom-right.
        a_picture t{out.h, out.w, out.transparent, std::vector<uint8_t>(out.px.size())};
        for (int32_t y = 0; y < out.h; ++y)
            for (int32_t x = 0; x < out.w; ++x) t.at(out.h - 1 - y, x) = out.at(x, y);
        out = t;
    }
    return out;
}

a_picture Flipped(const a_picture &p, bool across) { // across: left to right
    a_picture out = p;
    for (int32_t y = 0; y < p.h; ++y)
        for (int32_t x = 0; x < p.w; ++x)
            out.at(x, y) = across ? p.at(p.w - 1 - x, y) : p.at(x, p.h - 1 - y);
    return out;
}

// Pieces are numbered 1 to 4 clockwise and index 0 stays empty. Corners start at the top left;
// sides and slivers run top, right, bottom, left.
struct a_pieces {
    a_picture corn[5], side[5], sliv[5];
    bool has_sliver = false;
};

a_pieces Border_Pieces(const a_picture &sheet, const a_bord_spec &b) {
    auto cut = [&](const Rect &r) {
        a_picture p = Crop(sheet, r.left, r.top, r.right - r.left, r.bottom - r.top);
        // Set whatever the sheet says, so that 255 in a border piece lets the frame's background
        // through.
        p.transparent = true;
        return p;
    };
    a_pieces p;
    p.corn[1] = cut(b.corn_piece);
    p.side[1] = cut(b.side_piece);
    // An empty rectangle means the border has no sliver; sliv then stays empty and must not be
    // used.
    p.has_sliver = b.sliv_piece.right > b.sliv_piece.left && b.sliv_piece.bottom > b.sliv_piece.top;
    if (p.has_sliver) p.sliv[1] = cut(b.sliv_piece);
    for (int k = 2; k <= 4; ++k) {
        // Class 1 mirrors the first corner: left to right for corner 2, both ways (a half turn)
        // for 3, top to bottom for 4. Class 2 turns it one to three quarters. Other classes repeat
        // it unchanged.
        if (b.class_ == 1)
            p.corn[k] = k == 2   ? Flipped(p.corn[1], true)
                        : k == 3 ? Turned(p.corn[1], 2)
                                 : Flipped(p.corn[1], false);
        else if (b.class_ == 2)
            p.corn[k] = Turned(p.corn[1], k - 1);
        else
            p.corn[k] = p.corn[1];
        // Sides turn in every class, so side 2 has side 1's width as its height. Border_Frame
        // measures the vertical runs by that height.
        p.side[k] = Turned(p.side[1], k - 1);
        if (p.has_sliver) p.sliv[k] = Turned(p.sliv[1], k - 1);
    }
    return p;
}

// nside sides leave nside + 1 gaps, counting those next to the corners. What does not divide
// evenly goes to the first gaps: 6 slivers among 3 sides fall 2, 2, 1, 1.
int Slivers_In_Gap(int ix, int nside, int nsliv) {
    return nsliv / (nside + 1) + (ix < nsliv % (nside + 1) ? 1 : 0);
}

// The frame as the border tool draws it, anchored at the top-left of (w, h).
a_picture Border_Frame(const a_pieces &p, int32_t w, int32_t h) {
    int32_t used_h = p.corn[1].w + p.corn[2].w, used_v = p.corn[1].h + p.corn[4].h;
    // Corners are counted first, then as many whole sides as fit, then slivers in what remains.
    // For w = 160, corners of 20, sides of 35 and slivers of 7: 120 is left, 3 sides take 105, 2
    // slivers take 14, and the frame ends 1 pixel short. Sides and slivers must have a size above
    // zero for the counting to end.
    int nside_h = 0, nside_v = 0, nsliv_h = 0, nsliv_v = 0;
    while (w - used_h >= p.side[1].w) used_h += p.side[1].w, ++nside_h;
    while (h - used_v >= p.side[2].h) used_v += p.side[2].h, ++nside_v;
    if (p.has_sliver) {
        while (w - used_h >= p.sliv[1].w) used_h += p.sliv[1].w, ++nsliv_h;
        while (h - used_v >= p.sliv[2].h) used_v += p.sliv[2].h, ++nsliv_v;
    }
    a_canvas c(w, h, 226);
    // (x, y) is a pen that goes clockwise round the frame from the top left; each step moves it by
    // the piece just drawn.
    int32_t x = 0, y = 0;
    c.Draw(p.corn[1], x, y, 1, false), x += p.corn[1].w;
    for (int i = 0; i <= nside_h; ++i) {
        if (i > 0) c.Draw(p.side[1], x, y, 1, false), x += p.side[1].w;
        for (int s = 0; s < Slivers_In_Gap(i, nside_h, nsliv_h); ++s)
            c.Draw(p.sliv[1], x, y, 1, false), x += p.sliv[1].w;
    }
    // The pen is now on the frame's right edge, below corner 2. The right-hand pieces are drawn
    // their own width to the left of it, so their outer edges line up.
    c.Draw(p.corn[2], x, y, 1, false), x += p.corn[2].w, y += p.corn[2].h;
    for (int i = 0; i <= nside_v; ++i) {
        if (i > 0) c.Draw(p.side[2], x - p.side[2].w, y, 1, false), y += p.side[2].h;
        for (int s = 0; s < Slivers_In_Gap(i, nside_v, nsliv_v); ++s)
            c.Draw(p.sliv[2], x - p.sliv[2].w, y, 1, false), y += p.sliv[2].h;
    }
    // Corner 3 has the size of corner 1 in each class, so corner 1's measures serve for it.
    // Afterwards the pen is at the corner's left, on the frame's bottom edge.
    x -= p.corn[1].w;
    c.Draw(p.corn[3], x, y, 1, false), y += p.corn[1].h;
    // The bottom is laid from right to left, and gap 0 is the one beside corner 3. The extra
    // slivers therefore gather at the starting corner of each side, as along the top.
    for (int i = 0; i <= nside_h; ++i) {
        if (i > 0) c.Draw(p.side[3], x - p.side[1].w, y - p.side[1].h, 1, false), x -= p.side[1].w;
        for (int s = 0; s < Slivers_In_Gap(i, nside_h, nsliv_h); ++s)
            c.Draw(p.sliv[3], x - p.sliv[1].w, y - p.sliv[1].h, 1, false), x -= p.sliv[1].w;
    }
    // Corner 4 has the size of corner 2: a quarter turn and three quarters swap width and height
    // alike.
    x -= p.corn[2].w, y -= p.corn[2].h;
    c.Draw(p.corn[4], x, y, 1, false);
    // The left side is built upwards from corner 4's top, so y is reduced by each piece's height.
    for (int i = 0; i <= nside_v; ++i) {
        if (i > 0) c.Draw(p.side[4], x, y - p.side[2].h, 1, false), y -= p.side[2].h;
        for (int s = 0; s < Slivers_In_Gap(i, nside_v, nsliv_v); ++s)
            c.Draw(p.sliv[4], x, y - p.sliv[2].h, 1, false), y -= p.sliv[2].h;
    }
    a_picture out{w, h, false, std::vector<uint8_t>(c.px.size())};
    // Nothing is lost in narrowing: the pieces are drawn with show_clear off and the background is
    // a palette index, so no NO_PIXEL is present.
    for (size_t i = 0; i < c.px.size(); ++i) out.px[i] = uint8_t(c.px[i]);
    return out;
}

void Borders(const std::string &dir) {
    std::span<const uint8_t> bytes;
    std::vector<a_bord_spec> bords;
    if (!AddOn_Get_Bytes(0, Make_OSType("BORD"), 128, bytes) || !Bord_Read(bytes, bords))
        throw std::runtime_error("no readable BORD 128");
    a_flow f(1340, 6);
    int16_t sheet_id = 0;
    a_picture sheet;
    for (const a_bord_spec &b : bords) {
        // Borders that follow one another with the same id share a loaded sheet, and a new sheet
        // starts a new row. If the ids alternated, the sheet would be loaded again at each change.
        if (b.id != sheet_id) sheet = Load_Picture(sheet_id = b.id), f.Break();
        f.Add(Border_Frame(Border_Pieces(sheet, b), 160, 104));
    }
    f.Write(dir + "/borders.png", 229);
}

// --- pointers and the icon
// ------------------------------------------------------------------------

a_picture Cursor_Picture(int16_t id, int16_t &hot_h, int16_t &hot_v) {
    std::span<const uint8_t> b;
    // The exact size is checked first because the code below reads up to byte 259 without further
    // tests.
    if (!AddOn_Get_Bytes(0, Make_OSType("CURS"), id, b) || b.size() != size_t(CURSOR_BYTES))
        throw std::runtime_error("CURS " + std::to_string(id) + " is missing or not 260 bytes");
    a_picture p{CURSOR_SIDE, CURSOR_SIDE, true,
                std::vector<uint8_t>(CURSOR_SIDE * CURSOR_SIDE, CLEAR)};
    for (int y = 0; y < CURSOR_SIDE; ++y)
        for (int x = 0; x < CURSOR_SIDE; ++x) {
            // Four bytes make a row and the leftmost pixel is the high bit. Pixel (10, 3) is in
            // byte 3 * 4 + 1 = 13, under bit 0x80 >> 2 = 0x20; its mask bit is in byte 128 + 13.
            size_t at = size_t(y) * 4 + size_t(x) / 8;
            uint8_t bit = uint8_t(0x80 >> (x & 7));
            // The mask decides whether a pixel is drawn, then the colour bit picks index 0 or 226.
            // Where the mask is clear the pixel stays CLEAR, whatever its colour bit.
            if (b[128 + at] & bit) p.at(x, y) = (b[at] & bit) ? 0 : 226;
        }
    // Both numbers are stored low byte first.
    hot_h = int16_t(b[256] | b[257] << 8), hot_v = int16_t(b[258] | b[259] << 8);
    return p;
}

void Pointers(const std::string &dir) {
    a_flow f(1300, 12, 4);
    for (const a_cursor_layout &c : CURSOR_LAYOUTS) {
        int16_t h = 0, v = 0;
        // The hot spot marked is the one in the resource; CURSOR_LAYOUTS supplies just the id
        // here. It must lie within 0 to 31 both ways, since at() does not check.
        a_picture p = Cursor_Picture(c.id, h, v);
        // the hot spot in red, where the pointer points
        p.at(h, v) = 85;
        f.Add(p);
    }
    f.Break();
    f.Add(Load_Picture(128));
    f.Write(dir + "/pointers.png", 16);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: artsheet RESFILE OUTDIR\n");
        return 2;
    }
    try {
        if (!Res_Init_File(argv[1]))
            throw std::runtime_error(std::string("cannot open ") + argv[1]);
        std::span<const uint8_t> pltt;
        // The palette must be read before the groups below, which turn indices into colours
        // through g_colors.
        if (!AddOn_Get_Bytes(0, Make_OSType("pltt"), 128, pltt) || !Pltt_Read(pltt, g_colors))
            throw std::runtime_error("no readable pltt 128");
        // The directory must already exist, as nothing here creates it.
        std::string dir = argv[2];
        // The groups run in turn, and the first failure ends the run with status 1; sheets written
        // before it remain in the directory.
        Panels(dir);
        Screens(dir);
        Start(dir);
        Sheets_And_Cells(dir);
        Borders(dir);
        Pointers(dir);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "artsheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
