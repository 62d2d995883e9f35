// The painting records started as the program starts them, over the program's own resources
// plus pictures not shipped with them yet (the no-document picture, a canvas image).
#pragma once

#include "app/M.h"
#include "graphics/SysVideo.h"
#include "graphics/SysWin.h"
#include "paint/KivoDef.h"
#include "paint/KivoDoc.h"
#include "paint/KivoFunc.h"
#include "paint/KivoStam.h"
#include "paint/KivoStat.h"
#include "panels/KivoAsk.h"
#include "panels/KivoIntI.h"
#include "panels/KivoIntf.h"
#include "resources/KivoAdd.h"
#include "resources/ResContainer.h"
#include "resources/Resources.h"
#include "support/Fixtures.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace morvel::test {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes &b, int v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

// A conformed 8-bit PIXT of w x h pixels, all of colour c.
inline Bytes Plain_Pixt(int16_t w, int16_t h, uint8_t c) {
    Bytes b;
    int16_t row = int16_t((w + 3) & ~3);
    Put16(b, row);
    for (int v : {0, 0, int(w), int(h)}) Put16(b, v);
    b.push_back(1 << 3); // conformed: pixels are main-palette indices
    b.push_back(8);
    Put16(b, 0);
    Put16(b, 0);
    b.insert(b.end(), size_t(row) * size_t(h), c);
    return b;
}

// Image pixel (x, y) of the patterned canvas.
inline uint8_t Canvas_Pixel(int x, int y) {
    return uint8_t(7 * x + 3 * y + 1);
}

// A conformed 8-bit PIXT of w x h pixels whose pixel (x, y) is f(x, y).
template <typename F> Bytes Pixt_Of(int16_t w, int16_t h, F f) {
    Bytes b = Plain_Pixt(w, h, 0);
    size_t row = size_t((w + 3) & ~3), start = b.size() - row * size_t(h);
    for (int y = 0; y < h; ++y) // rows are stored bottom-up
        for (int x = 0; x < w; ++x) b[start + size_t(h - 1 - y) * row + size_t(x)] = f(x, y);
    return b;
}

// A conformed 8-bit PIXT of w x h pixels of Canvas_Pixel.
inline Bytes Canvas_Pixt(int16_t w, int16_t h) {
    return Pixt_Of(w, h, Canvas_Pixel);
}

// The built program resource file with the extra resources added; an extra replaces a shipped
// resource of the same type and id.
inline Bytes Program_Resources(const std::vector<std::pair<a_res_entry, Bytes>> &extra) {
    std::ifstream in(std::string(MORVEL_BUILD_DIR) + "/data/morvel.res", std::ios::binary);
    Bytes file{std::istreambuf_iterator<char>(in), {}};
    a_res_container shipped;
    EXPECT_TRUE(shipped.Parse(file));
    a_res_builder b;
    auto replaced = [&](const a_res_entry &e) {
        for (const auto &[x, data] : extra)
            if (e.name.empty() && x.type == e.type && x.id == e.id) return true;
        return false;
    };
    for (const a_res_entry &e : shipped.Entries()) {
        if (replaced(e)) continue;
        if (e.name.empty())
            EXPECT_TRUE(b.Add(e.type, e.id, e.data));
        else
            EXPECT_TRUE(b.Add_Named(e.type, e.name, e.data));
    }
    for (const auto &[e, data] : extra) EXPECT_TRUE(b.Add(e.type, e.id, data));
    return b.Bytes();
}

// The alerts shown, by their item of list 400.
inline std::vector<int16_t> alerts;

// The thumbnail id of the one canvas sheet; its full image (100 x 80) is the next id.
constexpr int16_t CANVAS_THUMB = 300;

class PaintTest : public ::testing::Test {
protected:
    Bytes resources;
    // Further resources a derived fixture adds before SetUp.
    std::vector<std::pair<a_res_entry, Bytes>> extra_resources;

    void SetUp() override {
        extra_resources.push_back({{Make_OSType("PIXT"), 129, {}, {}}, Plain_Pixt(8, 8, 86)});
        extra_resources.push_back(
            {{Make_OSType("PIXT"), CANVAS_THUMB + 1, {}, {}}, Canvas_Pixt(100, 80)});
        resources = Program_Resources(extra_resources);
        ASSERT_TRUE(Res_Init(resources));
        Screen_Init(800, 600);
        KivoDef_Init();
        Static_Init();
        Stamp_Init();
        Node_Init();
        Intf_Init();
        main_hwnd = gs.outer_window; // the program's start-up names its main window
        Calc_Max_Doc();
        // One canvas sheet, category 4, in the program's file.
        a_msheet_table &canvases = merged_stam[CANVAS_STAMPSET];
        canvases.sheets.assign(2, a_msheet{});
        canvases.nsheets = 1;
        canvases.sheets[1].category = 4;
        canvases.sheets[1].pixt_fd = g_startup_resfile;
        canvases.sheets[1].pixt.id = CANVAS_THUMB;
        alerts.clear();
        g_alert_presenter = [](int16_t stringx, bool) { alerts.push_back(stringx); };
        // Choosing the text tool asks for words, which no test here types: it is cancelled.
        g_ask_text = [](std::string &) { return false; };
    }

    void TearDown() override {
        if (g_doc.doc_open) Doc_Dispose();
        main_hwnd = nullptr;
        g_alert_presenter = nullptr;
        g_ask_text = nullptr;
        merged_stam[CANVAS_STAMPSET] = a_msheet_table{};
        Node_Stop();
        Stamp_Stop();
        Static_Stop();
        Screen_Stop();
        Res_Init({});
    }

    // A new white document of the given size.
    void New_White(int16_t w, int16_t h) {
        g_doc.doc_bounds = Rect{0, 0, w, h};
        ASSERT_TRUE(Canvas_Selected(0, 0));
        Doc_New2();
    }
};

inline uint8_t Pixel(a_gworld_rec *world, int16_t x, int16_t y) {
    uint8_t p = 0;
    Get_GWorld_Pixel(world, x, y, p);
    return p;
}

} // namespace morvel::test
