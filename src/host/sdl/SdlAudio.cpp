/*
 * Plays one sound at a time by queueing its samples on an SDL device opened in the sound's own
 * format. Open must succeed before Write can queue anything; a write replaces what is still
 * waiting, and Done tells when the queue has run empty.
 */
#include "host/sdl/SdlAudio.h"

#include <SDL.h>

namespace morvel {

namespace {

class SdlAudio : public HostAudio {
public:
    bool Open(const a_host_audio_format &format) override {
        if (dev_ || format.format_tag != 1 || format.channels != 1) return false;
        if (format.bits_per_sample != 8 && format.bits_per_sample != 16) return false;
        // The subsystem is started once and kept across Close, so the next Open needs only a new
        // device; Stop gives it back.
        if (!started_ && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        started_ = true;
        SDL_AudioSpec want{};
        want.freq = int(format.samples_per_sec);
        want.format = format.bits_per_sample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
        want.channels = 1;
        want.samples = 512; // about 23 ms at 22050 a second: a click answers at once
        // No changes allowed: SDL converts to whatever the hardware plays.
        dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (!dev_) return false;
        // SDL opens a device paused: without this the queue would not drain and Done would stay
        // false.
        SDL_PauseAudioDevice(dev_, 0);
        return true;
    }

    void Close() override {
        if (!dev_) return;
        SDL_CloseAudioDevice(dev_);
        dev_ = 0;
    }

    bool Write(const uint8_t *data, uint32_t length) override {
        if (!dev_) return false;
        SDL_ClearQueuedAudio(dev_);
        return SDL_QueueAudio(dev_, data, length) == 0;
    }

    void Reset() override {
        if (dev_) SDL_ClearQueuedAudio(dev_);
    }

    // Bytes already handed to the device no longer count. With no device nothing can be pending,
    // so a waiting caller is let go.
    bool Done() override { return !dev_ || SDL_GetQueuedAudioSize(dev_) == 0; }

    void Stop() {
        Close();
        if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        started_ = false;
    }

private:
    SDL_AudioDeviceID dev_ = 0;
    bool started_ = false;
};

SdlAudio g_sdl_audio;

} // namespace

HostAudio &Sdl_Audio() {
    return g_sdl_audio;
}

void Sdl_Audio_Stop() {
    g_sdl_audio.Stop();
}

} // namespace morvel
