// The sound output on SDL2 audio: one device of the wave's own format, fed through SDL's queue,
// which copies the samples and hands them to SDL's audio thread itself.
#pragma once

#include "host/HostAudio.h"

namespace morvel {

// The SDL sound output (audio starts when the first sound opens the device).
HostAudio &Sdl_Audio();
// Closes the device and stops SDL's audio.
void Sdl_Audio_Stop();

} // namespace morvel
