// The SDL sound output, on SDL's driver that writes what it would play into a file.
#include "host/sdl/SdlAudio.h"
#include "support/PeerTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

using namespace morvel;
using namespace morvel::test;

namespace {

// Waits up to 5 s for the device to finish.
bool Wait_Done(HostAudio &audio) {
    for (int i = 0; i < 500 && !audio.Done(); ++i) usleep(10000);
    return audio.Done();
}

TEST(SdlAudio, PlaysTheSamplesInTheirOwnFormatAndFinishes) {
    a_temp_dir dir;
    std::string out = dir.File("played.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "20", 1); // ms a buffer: slower than the test's checks
    HostAudio &audio = Sdl_Audio();

    std::vector<Bytes> sounds;
    for (uint16_t bits : {16, 8}) {
        a_host_audio_format f;
        f.samples_per_sec = 22050;
        f.block_align = bits / 8;
        f.bits_per_sample = bits;
        f.avg_bytes_per_sec = 22050 * f.block_align;
        ASSERT_TRUE(audio.Open(f)) << bits;
        EXPECT_FALSE(audio.Open(f)) << "one device at a time";
        Bytes samples(6000);
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = uint8_t(i * 7 + bits);
        Bytes written = samples;
        ASSERT_TRUE(audio.Write(written.data(), uint32_t(written.size())));
        std::fill(written.begin(), written.end(), 0); // the device plays its own copy
        EXPECT_FALSE(audio.Done()) << bits;
        EXPECT_TRUE(Wait_Done(audio)) << bits;
        sounds.push_back(samples);

        Bytes longer(f.avg_bytes_per_sec * 5, uint8_t(bits == 8 ? 128 : 0));
        ASSERT_TRUE(audio.Write(longer.data(), uint32_t(longer.size())));
        EXPECT_FALSE(audio.Done());
        audio.Reset();
        EXPECT_TRUE(audio.Done()) << "silenced at once";
        audio.Close();
        // The driver writes the file when its device closes; keep each format's output.
        ASSERT_EQ(std::rename(out.c_str(), dir.File(std::to_string(bits) + ".raw").c_str()), 0);
    }
    Sdl_Audio_Stop();
    EXPECT_FALSE(audio.Write(sounds[0].data(), 1)) << "no device";

    for (size_t k = 0; k < sounds.size(); ++k) {
        Bytes heard = Read_File(dir.File(k == 0 ? "16.raw" : "8.raw"));
        EXPECT_NE(std::search(heard.begin(), heard.end(), sounds[k].begin(), sounds[k].end()),
                  heard.end())
            << "the samples reach the output unchanged";
    }
}

} // namespace
