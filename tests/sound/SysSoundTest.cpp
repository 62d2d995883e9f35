// The effect and narration player on the headless device: what is heard, what cuts into what,
// when the device is reopened, and what turns sound off.
#include "SoundFixture.h"

#include "support/Fixtures.h"

using namespace morvel;
using namespace morvel::test;

namespace {

// 0.1 s at 22050 samples a second, 16 bits.
const Bytes CLICK = Wave_File(22050, 16, 2205, 1);
// The last argument sets the step of the ramp: CLICK starts 1, 2, 3 and POP 3, 6, 9, so comparing
// samples tells which sound was played.
const Bytes POP = Wave_File(22050, 16, 2205, 3);
const Bytes LOW_RATE = Wave_File(11025, 16, 1102, 5);
const Bytes EIGHT_BIT = Wave_File(22050, 8, 2205, 7);
const Bytes WORDS = Wave_File(22050, 16, 22050, 9); // one second of narration

TEST_F(SoundTest, EffectPlaysItsSamplesUntilTheirTimeIsUp) {
    Sound_Init(Open_Waves({{130, CLICK}}));
    Sound_Effect(130);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].samples, Samples_Of(CLICK));
    const a_host_audio_format &f = Played()[0].format;
    EXPECT_EQ(f.samples_per_sec, 22050u);
    EXPECT_EQ(f.bits_per_sample, 16);
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.block_align, 2);
    EXPECT_EQ(f.avg_bytes_per_sec, 44100u);
    EXPECT_FALSE(Sound_Done());
    EXPECT_TRUE(Narration_Done()) << "only the effect channel is playing";
    // 2205 samples of 2 bytes make 4410 bytes, or 100 ms at 44100 bytes a second. The clock stands
    // still unless the test moves it, so 99 ms falls just short and 101 ms is past the end.
    Advance_Ms(99);
    EXPECT_FALSE(Sound_Done());
    Advance_Ms(2);
    EXPECT_TRUE(Sound_Done());
}

TEST_F(SoundTest, ANewEffectReplacesThePlayingOne) {
    Sound_Init(Open_Waves({{130, CLICK}, {131, POP}}));
    Sound_Effect(130);
    Sound_Effect(131);
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_EQ(Played()[1].samples, Samples_Of(POP));
    EXPECT_EQ(g_headless_audio.resets, 1) << "the first was silenced";
    EXPECT_FALSE(Sound_Done());
}

TEST_F(SoundTest, MissingOrUnusableEffectPlaysNothingAndSaysNothing) {
    Bytes stereo = CLICK;
    // Byte 22 is the low byte of the channel count, and Wave_Parse refuses two channels.
    stereo[22] = 2;
    Sound_Init(Open_Waves({{130, CLICK}, {140, stereo}}));
    Sound_Effect(130);
    for (int16_t id : {999, 140}) {
        // An id that cannot be played still silences what is playing, but adds nothing to Played.
        // CLICK is cut off in the first pass, so the second starts from silence.
        Sound_Effect(id); // neither raises a hook
        EXPECT_EQ(Played().size(), 1u) << id;
        EXPECT_TRUE(Sound_Done()) << "the playing effect was silenced for " << id;
        EXPECT_TRUE(g_enabled);
    }
    Sound_Effect(130);
    EXPECT_EQ(Played().size(), 2u) << "sound still works";
}

TEST_F(SoundTest, IdZeroAndNoSoundFileDoNothing) {
    Sound_Init(Open_Waves({{130, CLICK}}));
    Sound_Effect(130);
    Sound_Effect(0);
    EXPECT_FALSE(Sound_Done()) << "id 0 does not silence the effect";
    Sound_Init(0);
    Sound_Effect(130);
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(SoundTest, EffectsComeFromTheSoundFileOnly) {
    int16_t pack = Open_Waves({{130, CLICK}});
    int16_t other = Open_Waves({{131, POP}});
    // The current file holds 131, so a lookup that went by the current file would find it and play
    // it.
    UseResFile(other);
    Sound_Init(pack);
    Sound_Effect(131);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(CurResFile(), other) << "the current file is left alone";
}

TEST_F(SoundTest, DisablingSilencesAndKeepsEverythingQuiet) {
    int16_t pack = Open_Waves({{130, CLICK}});
    Sound_Init(pack);
    Narration_Init(Open_Waves({{1, WORDS}}));
    EXPECT_TRUE(Is_Narration_Avail(1));
    Sound_Effect(130);
    // The clock has not moved since the effect began, so Sound_Done can turn true here only
    // because the effect was cut off.
    Sound_Enable(false);
    EXPECT_TRUE(Sound_Done());
    EXPECT_EQ(g_headless_audio.resets, 1);
    Sound_Effect(130);
    Narration_Play(1);
    EXPECT_EQ(Played().size(), 1u);
    EXPECT_FALSE(Is_Narration_Avail(1)) << "even though the narration file holds it";
    Sound_Enable(true);
    Sound_Effect(130);
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(SoundTest, TheDeviceIsReopenedOnlyWhenTheFormatChanges) {
    Sound_Init(Open_Waves({{130, CLICK}, {131, POP}, {132, LOW_RATE}, {133, EIGHT_BIT}}));
    // opens and closes are running totals. A change of format closes the old device as well as
    // opening a new one, so closes stays one behind opens while a device is open.
    struct {
        int16_t id;
        int opens, closes;
        uint32_t rate;
        uint16_t bits;
    } steps[] = {
        {130, 1, 0, 22050, 16}, {131, 1, 0, 22050, 16}, // same format: same device
        {132, 2, 1, 11025, 16},                         // another rate
        {132, 2, 1, 11025, 16}, {133, 3, 2, 22050, 8},  // another sample size
        {130, 4, 3, 22050, 16},
    };
    for (const auto &s : steps) {
        Sound_Effect(s.id);
        EXPECT_EQ(g_headless_audio.opens, s.opens) << s.id;
        EXPECT_EQ(g_headless_audio.closes, s.closes) << s.id;
        EXPECT_EQ(g_headless_audio.format.samples_per_sec, s.rate) << s.id;
        EXPECT_EQ(g_headless_audio.format.bits_per_sample, s.bits) << s.id;
        // The byte counts are 1102 samples of 2 bytes, 2205 of 1 byte and 2205 of 2 bytes.
        EXPECT_EQ(Played().back().samples.size(), s.id == 132   ? 2204u
                                                  : s.id == 133 ? 2205u
                                                                : 4410u);
    }
    Sound_Stop();
    EXPECT_FALSE(g_headless_audio.is_open);
    EXPECT_EQ(g_wave.owner, 0);
}

TEST_F(SoundTest, NarrationCutsIntoAnEffectButNotTheOtherWayRound) {
    Sound_Init(Open_Waves({{130, CLICK}, {131, POP}}));
    Narration_Init(Open_Waves({{5, WORDS}}));
    Sound_Effect(130);
    Narration_Play(5);
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_EQ(Played()[1].samples, Samples_Of(WORDS));
    // No time has passed since the effect began, so being done means it was cut off.
    EXPECT_TRUE(Sound_Done()) << "the effect was stopped";
    EXPECT_FALSE(Narration_Done());

    // The effect is dropped, not queued: when the next call plays after the narration, the count
    // goes to 3 and not to 4.
    Sound_Effect(131);
    EXPECT_EQ(Played().size(), 2u) << "ignored while the narration plays";
    EXPECT_FALSE(Narration_Done());
    // 22050 samples of 2 bytes at 44100 bytes a second last exactly 1000 ms, so the narration ends
    // on this tick.
    Advance_Ms(1000);
    EXPECT_TRUE(Narration_Done());
    Sound_Effect(131);
    EXPECT_EQ(Played().size(), 3u) << "plays once the narration is done";
    EXPECT_FALSE(Sound_Done());
}

TEST_F(SoundTest, QuietingSilencesOnlyItsOwnChannel) {
    Sound_Init(Open_Waves({{130, CLICK}}));
    Narration_Init(Open_Waves({{5, WORDS}}));
    Narration_Play(5);
    // The channels are tried in both directions: a quiet call for the idle channel must leave the
    // playing one alone, then the playing channel's own call must end it.
    Sound_Quiet();
    EXPECT_FALSE(Narration_Done());
    Narration_Quiet();
    EXPECT_TRUE(Narration_Done());
    Sound_Effect(130);
    Narration_Quiet();
    EXPECT_FALSE(Sound_Done());
    Sound_Quiet();
    EXPECT_TRUE(Sound_Done());
}

TEST_F(SoundTest, NarrationStopLetsGoOfItsFile) {
    Sound_Init(Open_Waves({{130, CLICK}}));
    int16_t nar = Open_Waves({{5, WORDS}, {6, CLICK}});
    Narration_Init(nar);
    EXPECT_TRUE(Is_Narration_Avail(5));
    EXPECT_FALSE(Is_Narration_Avail(7));
    Narration_Play(5);
    // The stop has to come before CloseResFile, because the playing wave points at samples inside
    // the narration file.
    Narration_Stop();
    EXPECT_TRUE(Narration_Done());
    EXPECT_EQ(g_wave.ptr, nullptr) << "nothing points into the file about to close";
    EXPECT_EQ(g_resfd[NARRATION_CHAN], 0);
    CloseResFile(nar);
    EXPECT_FALSE(Is_Narration_Avail(5));
    Narration_Play(6);
    EXPECT_EQ(Played().size(), 1u);
    Sound_Effect(130);
    EXPECT_EQ(Played().size(), 2u) << "effects go on";
}

TEST_F(SoundTest, NarrationStopLeavesAPlayingEffectAlone) {
    Sound_Init(Open_Waves({{130, CLICK}}));
    Narration_Init(Open_Waves({{5, WORDS}}));
    Sound_Effect(130);
    // The effect owns the player at this point, so stopping the narration must not clear what is
    // playing.
    Narration_Stop();
    EXPECT_FALSE(Sound_Done());
}

TEST_F(SoundTest, ADeviceThatWillNotOpenTurnsSoundOffForTheRun) {
    Sound_Init(Open_Waves({{130, CLICK}}));
    g_headless_audio.refuse_open = true;
    Sound_Effect(130); // no hook, no message
    EXPECT_FALSE(g_enabled);
    EXPECT_EQ(g_wave.dev, nullptr);
    // The device would open again from here on, so sound that stays off shows that the failure is
    // remembered. SetUp clears g_sound_broken for the next test.
    g_headless_audio.refuse_open = false;
    Sound_Enable(true);
    EXPECT_FALSE(g_enabled);
    Sound_Effect(130);
    EXPECT_TRUE(Played().empty());
}

TEST_F(SoundTest, AFailedWriteTurnsSoundOffAndCallsTheMemoryHook) {
    Sound_Init(Open_Waves({{130, CLICK}}));
    g_headless_audio.refuse_write = true;
    bool memory_hook = false;
    try {
        // Unlike a refused open, a refused write reaches the caller as an exception from the hook.
        // The player must be in order even so: ptr is null, the channel counts as done and sound
        // is off.
        Sound_Effect(130);
    } catch (const a_fatal_error &e) {
        memory_hook = e.kind == a_fatal_error::MEMORY;
    }
    EXPECT_TRUE(memory_hook);
    EXPECT_FALSE(g_enabled);
    EXPECT_TRUE(Sound_Done());
    EXPECT_EQ(g_wave.ptr, nullptr);
    g_headless_audio.refuse_write = false;
    Sound_Enable(true);
    Sound_Effect(130);
    EXPECT_TRUE(Played().empty());
}

TEST(WaveParse, RefusesEveryDamagedHeader) {
    const Bytes good = Wave_File(22050, 16, 100);
    a_wave_res wave;
    ASSERT_TRUE(Wave_Parse(good.data(), int32_t(good.size()), wave));
    EXPECT_EQ(wave.length, 200u);
    // samples points 44 bytes into the caller's buffer rather than at a copy, so the file's bytes
    // must outlive the wave.
    EXPECT_EQ(wave.samples, good.data() + 44);

    // Each row overwrites one byte of a good header. The data length at 40 is 200, and a 1 in byte
    // 41 makes it 456. Bytes a second is 44100 = 0xAC44, so 0x45 at 28 is off by one.
    struct {
        const char *what;
        size_t at;
        uint8_t value;
    } cases[] = {
        {"not RIFF", 0, 'X'},
        {"not WAVE", 8, 'X'},
        {"no fmt chunk", 12, 'X'},
        {"format length 18", 16, 18},
        {"not PCM", 20, 3},
        {"two channels", 22, 2},
        {"no data chunk", 36, 'X'},
        {"12 bits a sample", 34, 12},
        {"block alignment 1", 32, 1},
        {"bytes a second wrong", 28, 0x45},
        {"data longer than file", 41, 1},
        {"rate 0", 24, 0},
    };
    for (const auto &c : cases) {
        Bytes bad = good;
        bad[c.at] = c.value;
        // 22050 is 0x5622, so both low bytes of the rate have to be cleared. Bytes a second is
        // cleared too, so that it still agrees with the rate and the zero rate is the one fault
        // left.
        if (c.at == 24) bad[25] = 0, bad[28] = 0, bad[29] = 0; // rate and bytes a second 0
        EXPECT_FALSE(Wave_Parse(bad.data(), int32_t(bad.size()), wave)) << c.what;
    }
    EXPECT_FALSE(Wave_Parse(good.data(), 43, wave)) << "shorter than the header";
    // Samples after the stated length are not part of the sound.
    Bytes longer = good;
    // The ten extra bytes lie beyond the 200 that the data chunk states, so the length must follow
    // the chunk and not the size of the buffer.
    longer.insert(longer.end(), 10, 0);
    ASSERT_TRUE(Wave_Parse(longer.data(), int32_t(longer.size()), wave));
    EXPECT_EQ(wave.length, 200u);
}

} // namespace
