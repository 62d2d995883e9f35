#include "sound/SysSound.h"

#include "graphics/Fatal.h"
#include "resources/Resources.h"
#include "resources/SysMem.h"

#include <cstring>

namespace morvel {

int16_t g_resfd[3] = {0, 0, 0};
bool g_enabled = true;
bool g_sound_broken = false;
a_wave_rec g_wave;

namespace {

constexpr OSType WAVE_TYPE = Make_OSType("WAVE");

uint16_t U16(const uint8_t *p) {
    return uint16_t(p[0] | p[1] << 8);
}
uint32_t U32(const uint8_t *p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
bool Is_Tag(const uint8_t *p, const char (&tag)[5]) {
    return std::memcmp(p, tag, 4) == 0;
}

// A device that will not open: sound goes off, nothing is said.
void Sound_Off_For_Good() {
    g_sound_broken = true;
    g_enabled = false;
}

// Memory for a sound could not be had: sound goes off and the program is told.
void Wav_Failed(int32_t bytes) {
    Sound_Off_For_Good();
    Out_Of_Memory(bytes);
}

// The channel's file, or 0 when it has none.
int16_t Chan_File(int16_t chan) {
    int16_t fd = g_resfd[chan];
    return fd > 0 && fd < RES_STACK_SLOTS ? fd : 0;
}

// WAVE id of the channel's file only, or nil.
Handle Wav_Find(int16_t chan, int16_t id) {
    int16_t fd = Chan_File(chan);
    return fd ? Get_Res(fd, WAVE_TYPE, id) : nullptr;
}

// Unprepares the buffer and unlocks the resource it came from.
void Wav_Release() {
    g_wave.prepared = false;
    g_wave.hdr = a_wave_hdr{};
    g_wave.hdr.flags = WHDR_DONE;
    if (g_wave.locked) Res_Unlock(g_wave.hdl);
    g_wave.locked = false;
    g_wave.hdl = nullptr;
    g_wave.ptr = nullptr;
}

// Fetches and locks WAVE id of the channel's file; false when it is missing or unusable, or
// after a lock failure.
bool Wav_Lock(int16_t chan, int16_t id, a_wave_res &wave) {
    Handle h = Wav_Find(chan, id);
    if (!h) return false;
    const uint8_t *p = Res_Lock(h);
    if (!p) {
        Wav_Failed(Handle_GetSize(h));
        return false;
    }
    // A damaged sound in a pack is treated like a missing one.
    if (!Wave_Parse(p, Handle_GetSize(h), wave)) return false;
    g_wave.hdl = h;
    g_wave.ptr = p;
    g_wave.locked = true;
    return true;
}

void Dev_Close() {
    if (!g_wave.dev) return;
    g_wave.dev->Close();
    g_wave.dev = nullptr;
}

// Opens the host's default output for mono PCM of block_align bytes a sample.
bool Dev_Open(uint16_t block_align, uint32_t rate) {
    a_host_audio_format f;
    f.format_tag = 1;
    f.channels = 1;
    f.samples_per_sec = rate;
    f.avg_bytes_per_sec = rate * block_align;
    f.block_align = block_align;
    f.bits_per_sample = uint16_t(8 * block_align);
    if (!g_host_audio || !g_host_audio->Open(f)) return false;
    g_wave.dev = g_host_audio;
    g_wave.dev_fmt = f;
    return true;
}

bool Same_Format(const a_host_audio_format &a, const a_host_audio_format &b) {
    return a.samples_per_sec == b.samples_per_sec && a.block_align == b.block_align;
}

void Wav_Prepare(const a_wave_res &wave) {
    g_wave.hdr.data = wave.samples;
    g_wave.hdr.length = wave.length;
    g_wave.hdr.flags = 0;
    g_wave.hdr.loops = 1;
    g_wave.prepared = true;
}

// Silences the device and lets go of the sound (playing or finished) of the owner.
void Dev_Release() {
    if (g_wave.dev) Dev_Quiet();
    Wav_Release();
    g_wave.owner = 0;
}

} // namespace

bool Wave_Parse(const uint8_t *p, int32_t size, a_wave_res &wave) {
    if (!p || size < WAVE_HEADER_SIZE) return false;
    if (!Is_Tag(p, "RIFF") || !Is_Tag(p + 8, "WAVE") || !Is_Tag(p + 12, "fmt ") ||
        U32(p + 16) != 16 || !Is_Tag(p + 36, "data"))
        return false;
    a_host_audio_format f;
    f.format_tag = U16(p + 20);
    f.channels = U16(p + 22);
    f.samples_per_sec = U32(p + 24);
    f.avg_bytes_per_sec = U32(p + 28);
    f.block_align = U16(p + 32);
    f.bits_per_sample = U16(p + 34);
    bool bits_ok = f.bits_per_sample == 8 || f.bits_per_sample == 16;
    if (f.format_tag != 1 || f.channels != 1 || !bits_ok ||
        f.block_align != f.bits_per_sample / 8 || f.samples_per_sec == 0 ||
        f.samples_per_sec > 192000 || f.avg_bytes_per_sec != f.samples_per_sec * f.block_align)
        return false;
    uint32_t length = U32(p + 40);
    if (length > uint32_t(size - WAVE_HEADER_SIZE)) return false;
    wave.fmt = f;
    wave.samples = p + WAVE_HEADER_SIZE;
    wave.length = length;
    return true;
}

bool Dev_Done() {
    if (!g_wave.dev) return true;
    if (!(g_wave.hdr.flags & WHDR_DONE) && g_wave.dev->Done()) g_wave.hdr.flags |= WHDR_DONE;
    return g_wave.hdr.flags & WHDR_DONE;
}

void Dev_Quiet() {
    if (g_wave.dev) g_wave.dev->Reset();
    g_wave.hdr.flags |= WHDR_DONE;
}

void Dev_Play(int16_t chan, int16_t id) {
    if (id == 0 || !g_enabled) return;
    if (chan < g_wave.owner && !Dev_Done()) return;
    if (g_wave.dev) Dev_Quiet();
    Wav_Release();
    g_wave.owner = 0;

    a_wave_res wave;
    if (!Wav_Lock(chan, id, wave)) return;
    if (!g_wave.dev || !Same_Format(g_wave.dev_fmt, wave.fmt)) {
        Dev_Close();
        if (!Dev_Open(wave.fmt.block_align, wave.fmt.samples_per_sec)) {
            Wav_Release();
            Sound_Off_For_Good();
            return;
        }
    }
    Wav_Prepare(wave);
    if (!g_wave.dev->Write(g_wave.hdr.data, g_wave.hdr.length)) {
        Dev_Release();
        Wav_Failed(int32_t(wave.length));
        return;
    }
    g_wave.owner = chan;
}

void Sound_Init(int16_t resfd) {
    g_resfd[EFFECT_CHAN] = resfd;
    g_resfd[NARRATION_CHAN] = 0;
}

void Sound_Stop() {
    Dev_Release();
    Dev_Close();
}

void Sound_Enable(bool flag) {
    g_enabled = flag && !g_sound_broken;
    if (!flag && g_wave.dev) Dev_Quiet();
}

void Sound_Effect(int16_t id) {
    Dev_Play(EFFECT_CHAN, id);
}

void Sound_Quiet() {
    if (g_wave.owner == EFFECT_CHAN && !Dev_Done()) Dev_Quiet();
}

bool Sound_Done() {
    return g_wave.owner != EFFECT_CHAN || Dev_Done();
}

void Sound_Preload(int16_t, int16_t) {}

void Sound_Tick() {}

void Narration_Init(int16_t resfd) {
    g_resfd[NARRATION_CHAN] = resfd;
}

void Narration_Stop() {
    // Even finished narration is let go: its file is about to close.
    if (g_wave.owner == NARRATION_CHAN) Dev_Release();
    g_resfd[NARRATION_CHAN] = 0;
}

void Narration_Quiet() {
    if (g_wave.owner == NARRATION_CHAN && !Dev_Done()) Dev_Quiet();
}

bool Narration_Done() {
    return g_wave.owner != NARRATION_CHAN || Dev_Done();
}

void Narration_Play(int16_t id) {
    Dev_Play(NARRATION_CHAN, id);
}

bool Is_Narration_Avail(int16_t id) {
    if (!g_enabled) return false;
    Handle h = Wav_Find(NARRATION_CHAN, id);
    a_wave_res wave;
    return h && Wave_Parse(Res_Lock(h), Handle_GetSize(h), wave);
}

} // namespace morvel
