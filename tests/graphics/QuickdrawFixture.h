// A graphics world made the current target, with readers for its pixels.
#pragma once

#include "graphics/SysPix.h"
#include "graphics/SysWin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvel::test {

struct Draw_World : ::testing::Test {
    static constexpr uint8_t BG = 200; // the world's pixels before drawing
    static constexpr uint8_t INK = 0;  // the default foreground, black

    a_gworld_rec *world = nullptr;

    void SetUp() override { Use_World(Rect{0, 0, 16, 16}); }
    void TearDown() override { Drop_World(); }

    // Replaces the world by a new one of the given bounds, filled with BG and pushed.
    void Use_World(Rect bounds) {
        Drop_World();
        ASSERT_EQ(New_GWorld(bounds, 8, nullptr, world), 0);
        Reset(BG);
        Push_GWorld(world);
    }
    void Drop_World() {
        if (!world) return;
        while (g_nstack > 0) Pop_GWorld();
        Dispose_GWorld(world);
    }

    void Reset(uint8_t v) { PixMap8_Fill(world->pix, v); }
    uint8_t At(int x, int y) const {
        return PixMap_Row(world->pix, int16_t(y))[x - world->pix.bounds.left];
    }
    void Set(int x, int y, uint8_t v) {
        PixMap_Row(world->pix, int16_t(y))[x - world->pix.bounds.left] = v;
    }
    int Row_Count(uint8_t v, int y) const {
        int n = 0;
        for (int x = world->pix.bounds.left; x < world->pix.bounds.right; ++x) n += At(x, y) == v;
        return n;
    }
    int Count(uint8_t v) const {
        int n = 0;
        for (int y = world->pix.bounds.top; y < world->pix.bounds.bottom; ++y) n += Row_Count(v, y);
        return n;
    }
    // The top-left w x h pixels, '#' where the pixel is v.
    std::string Picture(uint8_t v, int w, int h) const {
        std::string s;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) s += At(x, y) == v ? '#' : '.';
            s += '\n';
        }
        return s;
    }
    std::vector<uint8_t> Pixels() const {
        std::vector<uint8_t> out;
        for (int y = world->pix.bounds.top; y < world->pix.bounds.bottom; ++y)
            for (int x = world->pix.bounds.left; x < world->pix.bounds.right; ++x)
                out.push_back(At(x, y));
        return out;
    }
};

} // namespace morvel::test
