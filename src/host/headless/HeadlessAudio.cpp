/*
 * Simulates playback by arithmetic: Write logs a copy of the samples and works out an end time
 * from the format's byte rate, and Done compares that time with the host clock. Write fails until
 * Open has succeeded.
 */
#include "host/headless/HeadlessAudio.h"

#include "host/HostClock.h"

namespace morvel {

HeadlessAudio g_headless_audio;

bool HeadlessAudio::Open(const a_host_audio_format &f) {
    if (is_open || refuse_open) return false;
    is_open = true;
    format = f;
    ++opens;
    return true;
}

void HeadlessAudio::Close() {
    if (!is_open) return;
    is_open = false;
    sounding_ = false;
    ++closes;
}

bool HeadlessAudio::Write(const uint8_t *data, uint32_t length) {
    if (!is_open || refuse_write) return false;
    uint32_t now = Host_Milliseconds();
    played.push_back({format, std::vector<uint8_t>(data, data + length), now});
    uint64_t rate = format.avg_bytes_per_sec ? format.avg_bytes_per_sec : 1;
    // Rounds up to a whole millisecond: 100 bytes at 11025 bytes a second take 9.07 ms and count
    // as 10.
    end_ms_ = now + uint32_t((uint64_t(length) * 1000 + rate - 1) / rate);
    sounding_ = true;
    return true;
}

void HeadlessAudio::Reset() {
    sounding_ = false;
    ++resets;
}

bool HeadlessAudio::Done() {
    // The clock may wrap: compare by the signed distance.
    return !sounding_ || int32_t(Host_Milliseconds() - end_ms_) >= 0;
}

void HeadlessAudio::Clear() {
    *this = HeadlessAudio();
}

} // namespace morvel
