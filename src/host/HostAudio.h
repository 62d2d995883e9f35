// The sound output: one device that plays one buffer of PCM samples at a time.
//
// Everything is called from the main thread. The device plays in the background; whether it
// has finished is only ever asked, never signalled. Write takes its own copy of the samples, so
// the caller's bytes may go away (a closed resource file) while they still sound.
#pragma once

#include <cstdint>

namespace morvel {

// A PCM format as a wave file states it.
struct a_host_audio_format {
    uint16_t format_tag = 1; // 1: PCM
    uint16_t channels = 1;
    uint32_t samples_per_sec = 0;
    uint32_t avg_bytes_per_sec = 0;
    uint16_t block_align = 0;
    uint16_t bits_per_sample = 0; // 8: unsigned samples, 16: signed little-endian
};

struct HostAudio {
    virtual ~HostAudio() = default;
    // Opens the default output device for format; false when there is none or it refuses.
    virtual bool Open(const a_host_audio_format &format) = 0;
    virtual void Close() = 0;
    // Starts playing length bytes of samples in the open format; false when the device fails.
    virtual bool Write(const uint8_t *data, uint32_t length) = 0;
    // Silences the device at once.
    virtual void Reset() = 0;
    // True when nothing written is still to be heard.
    virtual bool Done() = 0;
};

// Installed by the host backend at start-up.
inline HostAudio *g_host_audio = nullptr;

} // namespace morvel
