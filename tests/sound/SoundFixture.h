// Sound files built in memory, played through the headless device on a clock the test moves.
#pragma once

#include "host/headless/HeadlessAudio.h"
#include "host/headless/HeadlessClock.h"
#include "resources/ResContainer.h"
#include "resources/Resources.h"
#include "sound/SysSound.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace morvel::test {

using Bytes = std::vector<uint8_t>;

// A canonical wave file of nsamples mono samples: a ramp, so different sounds differ.
inline Bytes Wave_File(uint32_t rate, uint16_t bits, uint32_t nsamples, uint8_t seed = 1) {
    uint16_t align = bits / 8;
    uint32_t data_len = nsamples * align;
    Bytes out;
    auto tag = [&](const char *t) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(t[i]));
    };
    auto u16 = [&](uint32_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    tag("RIFF");
    u32(36 + data_len);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * align);
    u16(align);
    u16(bits);
    tag("data");
    u32(data_len);
    for (uint32_t i = 0; i < data_len; ++i) out.push_back(uint8_t(i * seed + seed));
    return out;
}

// The samples of a wave file.
inline Bytes Samples_Of(const Bytes &wave) {
    return Bytes(wave.begin() + WAVE_HEADER_SIZE, wave.end());
}

struct a_test_wave {
    int16_t id;
    Bytes file;
};

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Unload_Libraries();
        g_headless_audio.Clear();
        g_host_audio = &g_headless_audio;
        g_headless_clock.manual = true;
        g_headless_clock.now = 1000;
        g_wave = a_wave_rec{};
        g_enabled = true;
        g_sound_broken = false;
    }
    void TearDown() override {
        Sound_Stop();
        Unload_Libraries();
        g_headless_clock.manual = false;
        g_headless_audio.Clear();
    }

    // Opens a resource file of the waves; it lives as long as the test.
    int16_t Open_Waves(std::initializer_list<a_test_wave> waves) {
        a_res_builder b;
        for (const a_test_wave &w : waves) EXPECT_TRUE(b.Add(Make_OSType("WAVE"), w.id, w.file));
        files_.push_back(b.Bytes());
        int16_t fd = ResFile_Open_Memory(files_.back());
        EXPECT_GT(fd, 0);
        return fd;
    }

    void Advance_Ms(uint32_t ms) { g_headless_clock.now += ms; }

    const std::vector<a_headless_sound> &Played() const { return g_headless_audio.played; }

private:
    std::vector<Bytes> files_; // moving a file keeps its bytes where they are
};

} // namespace morvel::test
