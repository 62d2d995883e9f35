// The sound packs the build makes: every effect the program plays is there, in the packs'
// format, audible and unclipped, and outside tools read the sounds the same way.
#include "SoundFixture.h"

#include "resources/SysMem.h"
#include "support/PeerTools.h"

#include <cmath>
#include <cstdlib>
#include <string>

using namespace morvel;
using namespace morvel::test;

namespace {

const char *const MAIN_PACK = MORVEL_BUILD_DIR "/data/Morvel Sounds.DLL";
const char *const SMALL_PACK = MORVEL_BUILD_DIR "/data/sound-small.DLL";

// The effects the program plays, with how long each may last: answers to a press must be over
// before the next press, drag sounds are repeated while the tool moves.
struct an_effect_range {
    int16_t first, last;
    double max_seconds;
    const char *what;
};
const an_effect_range PROGRAM_EFFECTS[] = {
    {128, 133, 0.6, "refusal, add-on, key or button, grid cell, slider, bar press"},
    {134, 134, 2.0, "start-up"},
    {135, 135, 0.6, "bucket fill"},
    {137, 140, 0.5, "undo"},
    {141, 141, 0.3, "line tools and lasso tracing"},
    {144, 146, 0.4, "brush, eraser and dropper strokes"},
    {147, 165, 1.5, "clears: plain, fire and the dissolves"},
    {166, 170, 0.6, "dialog, stop, spray, stencil colour, polygon"},
    {172, 173, 0.6, "zoom and focus"},
    {175, 178, 0.7, "about picture, bar rows and categories, border tool"},
    {207, 209, 0.4, "stamps, text and letters"},
    {337, 362, 0.4, "notes of the rectangles"},
    {400, 412, 0.4, "notes of the hollow oval"},
    {521, 533, 0.4, "notes of the filled oval"},
    {6000, 6001, 3.5, "greetings of the start map"},
    {6002, 6012, 2.0, "spoken names of the start map's places"},
    {6013, 6014, 3.0, "the quit and save questions"},
};

// The largest sample distance from silence, as a fraction of full scale, and whether any
// sample sits at an end of the scale.
struct a_level {
    double peak = 0;
    bool at_full_scale = false;
};
a_level Level_Of(const a_wave_res &w) {
    bool wide = w.fmt.bits_per_sample == 16;
    int lowest = wide ? -32768 : -128, highest = wide ? 32767 : 127;
    a_level l;
    for (uint32_t i = 0; i + w.fmt.block_align <= w.length; i += w.fmt.block_align) {
        int v = wide ? int16_t(w.samples[i] | w.samples[i + 1] << 8) : w.samples[i] - 128;
        l.peak = std::max(l.peak, std::abs(v) / -double(lowest));
        l.at_full_scale = l.at_full_scale || v == lowest || v == highest;
    }
    return l;
}

class SoundPacksTest : public SoundTest {
protected:
    // The WAVE of an open pack, checked to be a sound the player takes.
    static bool Wave_Of(int16_t fd, int16_t id, a_wave_res &wave) {
        Handle h = Get_Res(fd, Make_OSType("WAVE"), id);
        return h && Wave_Parse(Res_Lock(h), Handle_GetSize(h), wave);
    }
};

TEST_F(SoundPacksTest, EveryEffectTheProgramPlaysIsInBothPacks) {
    struct {
        const char *path;
        uint16_t bits;
    } packs[] = {{MAIN_PACK, 16}, {SMALL_PACK, 8}};
    for (const auto &pack : packs) {
        int16_t fd = ResFile_Open(pack.path, 0);
        ASSERT_GT(fd, 0) << pack.path << " was not built";
        for (const an_effect_range &r : PROGRAM_EFFECTS)
            for (int16_t id = r.first; id <= r.last; ++id) {
                a_wave_res w;
                ASSERT_TRUE(Wave_Of(fd, id, w)) << pack.path << ": WAVE " << id << " " << r.what;
                EXPECT_EQ(w.fmt.samples_per_sec, 22050u) << id;
                EXPECT_EQ(w.fmt.bits_per_sample, pack.bits) << id;
                double seconds = double(w.length) / w.fmt.avg_bytes_per_sec;
                EXPECT_GE(seconds, 0.02) << id;
                EXPECT_LE(seconds, r.max_seconds) << id << " " << r.what;
                a_level level = Level_Of(w);
                EXPECT_GT(level.peak, 0.1) << id << " is nearly silent";
                EXPECT_FALSE(level.at_full_scale) << id << " clips";
            }
        CloseResFile(fd);
    }
}

TEST_F(SoundPacksTest, AnEffectOfThePackPlaysThroughTheDevice) {
    int16_t fd = ResFile_Open(MAIN_PACK, 0);
    ASSERT_GT(fd, 0);
    Sound_Init(fd);
    a_wave_res w;
    ASSERT_TRUE(Wave_Of(fd, 131, w));
    Sound_Effect(131);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].samples, Bytes(w.samples, w.samples + w.length));
    Sound_Effect(6002); // a spoken name: same format, same device
    EXPECT_EQ(g_headless_audio.opens, 1);
    EXPECT_EQ(Played().size(), 2u);
}

std::string Tool_Text(const std::string &cmd) {
    Bytes out = Run_Tool(cmd);
    return std::string(out.begin(), out.end());
}

// What sox makes of a sound of the pack written out as a file.
struct a_sox_view {
    double seconds = 0;
    double peak_db = 0;
    uint32_t rate = 0;
};
a_sox_view Sox_View(const a_temp_dir &dir, int16_t fd, int16_t id) {
    Handle h = Get_Res(fd, Make_OSType("WAVE"), id);
    EXPECT_NE(h, nullptr) << id;
    if (!h) return {};
    const uint8_t *p = Res_Lock(h);
    std::string file = dir.File(std::to_string(id) + ".wav");
    Write_File(file, Bytes(p, p + Handle_GetSize(h)));
    a_sox_view v;
    v.seconds = std::stod(Tool_Text("soxi -D " + file));
    v.rate = uint32_t(std::stoul(Tool_Text("soxi -r " + file)));
    v.peak_db =
        std::stod(Tool_Text("sox " + file + " -n stats 2>&1 | awk '/Pk lev dB/ {print $4}'"));
    return v;
}

TEST_F(SoundPacksTest, SoxHearsWhatThePlayerHears) {
    SKIP_WITHOUT_TOOL("sox");
    a_temp_dir dir;
    for (const char *path : {MAIN_PACK, SMALL_PACK}) {
        int16_t fd = ResFile_Open(path, 0);
        ASSERT_GT(fd, 0) << path;
        for (int16_t id : {128, 130, 134, 148, 207, 345, 6000, 6007, 6014}) {
            a_wave_res w;
            ASSERT_TRUE(Wave_Of(fd, id, w)) << id;
            a_sox_view v = Sox_View(dir, fd, id);
            EXPECT_EQ(v.rate, 22050u) << id;
            EXPECT_NEAR(v.seconds, double(w.length) / w.fmt.avg_bytes_per_sec, 0.001) << id;
            EXPECT_GT(v.peak_db, -20) << path << ": " << id << " is too quiet";
            EXPECT_LT(v.peak_db, -0.5) << path << ": " << id << " is at full scale";
            EXPECT_NEAR(v.peak_db, 20 * std::log10(Level_Of(w).peak), 0.3) << id;
        }
        CloseResFile(fd);
    }
}

} // namespace
