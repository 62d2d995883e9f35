// Sound effects and narration: WAVE resources of resource files played on one output device.
//
// Channel 1 plays effects from the sound pack, channel 2 narration from the narration file of
// the lesson being played. One sound plays at a time: narration cuts into an effect, an effect
// never cuts into narration. Completion is only polled (Sound_Done, Narration_Done) from the
// main thread's idle work.
#pragma once

#include "graphics/Types.h"
#include "host/HostAudio.h"

#include <cstdint>

namespace morvel {

enum a_sound_chan : int16_t {
    EFFECT_CHAN = 1,
    NARRATION_CHAN = 2,
};

// The canonical header in front of a WAVE resource's samples.
constexpr int32_t WAVE_HEADER_SIZE = 44;

// A WAVE resource read in place: its format and its samples.
struct a_wave_res {
    a_host_audio_format fmt;
    const uint8_t *samples = nullptr;
    uint32_t length = 0; // bytes of samples
};

// Reads a complete RIFF WAVE file with the canonical 44-byte header: PCM, one channel, 8 or
// 16 bits a sample, block alignment and bytes a second consistent with them, and a data length
// within size. False for anything else.
bool Wave_Parse(const uint8_t *bytes, int32_t size, a_wave_res &wave);

// The "done" bit of the output buffer's flags.
constexpr uint32_t WHDR_DONE = 1;

// The output buffer: the samples being played.
struct a_wave_hdr {
    const uint8_t *data = nullptr;
    uint32_t length = 0;
    uint32_t flags = 0;
    uint32_t loops = 0;
};

// The playing sound.
struct a_wave_rec {
    HostAudio *dev = nullptr;     // the open output device, or none
    a_host_audio_format dev_fmt;  // the format it was opened with
    int16_t owner = 0;            // the channel now playing, 0 when none
    Handle hdl = nullptr;         // the loaded resource
    const uint8_t *ptr = nullptr; // its locked data
    a_wave_hdr hdr;
    bool prepared = false;
    bool locked = false;
};

// One resource-file reference per channel (index 1 and 2); 0 means none.
extern int16_t g_resfd[3];
// Sound on or off; follows the sound preference.
extern bool g_enabled;
// Set by a device or memory error: sound then stays off for the rest of the run.
extern bool g_sound_broken;
extern a_wave_rec g_wave;

// Effects the interface plays: a press refused or accepted, an item chosen, the view moving.
constexpr int16_t SOUND_REFUSED = 128, SOUND_ACCEPTED = 130, SOUND_ITEM = 133, SOUND_RECENTRE = 172;

// Channel 1 takes resfd; channel 2 is cleared.
void Sound_Init(int16_t resfd);
// Silences, releases the buffer and the resource, and closes the device.
void Sound_Stop();
// Turns sound on or off; off silences the device. On has no effect after a device error.
void Sound_Enable(bool flag);
// Plays WAVE id of the sound pack; an id the pack lacks plays nothing.
void Sound_Effect(int16_t id);
// Silences the device when an effect is playing.
void Sound_Quiet();
// True when no effect is playing.
bool Sound_Done();
// Does nothing: sounds are read in place from their open file.
void Sound_Preload(int16_t first_id, int16_t last_id);
// Does nothing: completion is polled.
void Sound_Tick();

// Channel 2 takes resfd.
void Narration_Init(int16_t resfd);
// Silences and releases narration that is playing, and clears channel 2 (before its file
// closes).
void Narration_Stop();
void Narration_Quiet();
bool Narration_Done();
void Narration_Play(int16_t id);
// True when sound is enabled and channel 2's file holds a playable WAVE id.
bool Is_Narration_Avail(int16_t id);

// Plays WAVE id of channel chan's file (shared by effects and narration).
void Dev_Play(int16_t chan, int16_t id);
// True when no device is open or the buffer has finished.
bool Dev_Done();
// Resets the device and marks the buffer done.
void Dev_Quiet();

} // namespace morvel
