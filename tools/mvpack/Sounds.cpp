/*
 * Accepts a WAV held in memory only when its header has one fixed layout, then copies header and
 * samples and rewrites the RIFF length. The order of the checks matters: the size test comes first
 * so that the header reads stay in bounds, and the tests of bits and align leave align at 1 or 2,
 * so the later remainder never divides by zero. Fail throws, so the copy is reached only when
 * every check has passed.
 */
#include "Sounds.h"

#include <cstring>

namespace morvel::mvpack {

namespace {

uint32_t Le16(const uint8_t *p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}
uint32_t Le32(const uint8_t *p) {
    return Le16(p) | Le16(p + 2) << 16;
}

} // namespace

std::vector<uint8_t> Compile_WAVE(const std::vector<uint8_t> &file, const a_place &at) {
    const uint8_t *h = file.data();
    auto tag = [&](size_t offset, const char *want) { return !std::memcmp(h + offset, want, 4); };
    if (file.size() < 44 || !tag(0, "RIFF") || !tag(8, "WAVE")) Fail(at, "not a RIFF WAVE file");
    if (!tag(12, "fmt ") || Le32(h + 16) != 16 || !tag(36, "data"))
        Fail(at, "the WAV header is not the canonical 44 bytes (\"fmt \" of 16 bytes, then "
                 "\"data\"); save the sound again as plain PCM");
    uint32_t format = Le16(h + 20), channels = Le16(h + 22), rate = Le32(h + 24);
    uint32_t avg = Le32(h + 28), align = Le16(h + 32), bits = Le16(h + 34);
    if (format != 1)
        Fail(at, "the WAV data is not PCM (format tag " + std::to_string(format) + ")");
    if (channels != 1)
        Fail(at, "the sound has " + std::to_string(channels) + " channels; mono only");
    if (bits != 8 && bits != 16)
        Fail(at, std::to_string(bits) + " bits a sample; only 8 and 16 are played");
    if (rate == 0 || align != bits / 8 || avg != rate * align)
        Fail(at, "the WAV format fields disagree (rate, block alignment, bytes a second)");
    uint32_t data_len = Le32(h + 40);
    if (data_len > file.size() - 44 || data_len % align)
        Fail(at, "the data length " + std::to_string(data_len) + " does not fit the file's " +
                     std::to_string(file.size() - 44) + " bytes of samples");
    std::vector<uint8_t> out(file.begin(), file.begin() + 44 + long(data_len));
    // The RIFF length leaves out the tag and the length field itself: 44 + data_len - 8. For 1000
    // bytes of samples it is 1036, stored as 0C 04 00 00.
    uint32_t riff_len = 36 + data_len;
    for (int i = 0; i < 4; ++i) out[4 + size_t(i)] = uint8_t(riff_len >> (8 * i));
    return out;
}

} // namespace morvel::mvpack
