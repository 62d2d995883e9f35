// Builds PLTT resource bytes from a palette source text of packs/palette, and installs colours
// as the main palette's, for tests that need a real palette before any resource file exists.
#pragma once

#include "graphics/Palettes.h"
#include "graphics/SysVideo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace morvel::test {

// Lines "index r g b flag"; '#' starts a comment. Empty on any fault (and the test fails).
inline std::vector<uint8_t> PLTT_From_Text(const std::string &path) {
    std::ifstream in(path);
    if (!in) {
        ADD_FAILURE() << "cannot open " << path;
        return {};
    }
    std::vector<uint8_t> bytes(PLTT_BYTES, 0);
    bytes[0] = 0x00, bytes[1] = 0x03, bytes[2] = 0x00, bytes[3] = 0x01; // 0x0300, 256
    bool seen[256] = {};
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream fields(line);
        int v[5];
        std::string rest;
        bool ok = (fields >> v[0] >> v[1] >> v[2] >> v[3] >> v[4]) && !(fields >> rest) &&
                  v[0] >= 0 && v[0] < 256 && !seen[v[0]];
        for (int c = 1; c < 5; ++c) ok = ok && v[c] >= 0 && v[c] < 256;
        if (!ok) {
            ADD_FAILURE() << path << ":" << n << ": bad entry \"" << line << "\"";
            return {};
        }
        seen[v[0]] = true;
        for (int c = 0; c < 4; ++c) bytes[4 + 4 * v[0] + c] = uint8_t(v[c + 1]);
    }
    for (int i = 0; i < 256; ++i) {
        if (!seen[i]) {
            ADD_FAILURE() << path << ": entry " << i << " missing";
            return {};
        }
    }
    return bytes;
}

inline std::vector<uint8_t> Palette128_Bytes() {
    return PLTT_From_Text(std::string(MORVEL_SOURCE_DIR) + "/packs/palette/palette128.txt");
}

// Makes colors the installed main palette's colours under the given id.
inline void Use_Main_Colors(const a_8_to_32_mapping colors, int16_t id) {
    std::memcpy(g_video.main_colors32, colors, sizeof(a_8_to_32_mapping));
    g_video.main_palette_ix = id;
}

inline void Use_Palette128() {
    std::vector<uint8_t> bytes = Palette128_Bytes();
    ASSERT_EQ(bytes.size(), PLTT_BYTES);
    PaletteHandle p = Palette_From_PLTT(bytes.data(), bytes.size());
    Use_Main_Colors(p->entries, 128);
    DisposePalette(p);
}

} // namespace morvel::test
