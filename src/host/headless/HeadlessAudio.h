// A sound device without sound: it records what was opened and played, and a sound lasts as
// long as its samples would on the headless clock.
#pragma once

#include "host/HostAudio.h"

#include <vector>

namespace morvel {

// One sound written to the device.
struct a_headless_sound {
    a_host_audio_format format;
    std::vector<uint8_t> samples;
    uint32_t start_ms = 0;
};

class HeadlessAudio : public HostAudio {
public:
    bool Open(const a_host_audio_format &format) override;
    void Close() override;
    bool Write(const uint8_t *data, uint32_t length) override;
    void Reset() override;
    bool Done() override;

    // Forgets what was recorded and closes the device (test set-up).
    void Clear();

    bool is_open = false;
    a_host_audio_format format;
    std::vector<a_headless_sound> played;
    int opens = 0;
    int closes = 0;
    int resets = 0;
    // Make the next calls fail, as a device without output or a broken one would.
    bool refuse_open = false;
    bool refuse_write = false;

private:
    bool sounding_ = false;
    uint32_t end_ms_ = 0;
};

extern HeadlessAudio g_headless_audio;

} // namespace morvel
