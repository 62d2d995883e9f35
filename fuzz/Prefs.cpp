// The preferences file reader: any bytes give a record in range that writes and reads back the
// same.
#include "files/ByteStream.h"
#include "prefs/KivoPref.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace morvel;

namespace {

// The folder is compared up to its terminator, so bytes after it may differ; both records must
// hold terminated text.
bool Same(const a_pref_rec &a, const a_pref_rec &b) {
    return a.version == b.version && a.language_offset == b.language_offset &&
           a.sound_option == b.sound_option && a.print_option == b.print_option &&
           a.menu_option == b.menu_option && a.user_level == b.user_level &&
           std::strcmp(a.addon_folder, b.addon_folder) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    a_mem_source in(data, size);
    a_pref_rec pref;
    // The result is ignored, because the range checks below must hold whatever the parser returns.
    Prefs_Parse(in, pref);
    if (pref.user_level < KIDS_LEVEL || pref.user_level > NORMAL_LEVEL) __builtin_trap();
    if (pref.language_offset < ENGLISH || pref.language_offset > ARABIC) __builtin_trap();
    // A terminator inside the array has to be proved before Same runs strcmp on it.
    if (std::memchr(pref.addon_folder, 0, sizeof pref.addon_folder) == nullptr) __builtin_trap();

    a_mem_sink out;
    if (!Prefs_Store(out, pref)) __builtin_trap();
    const std::vector<uint8_t> &bytes = out.Bytes();
    a_mem_source again(bytes.data(), bytes.size());
    a_pref_rec back;
    // Zero means success here: bytes just stored must parse without complaint and give equal
    // fields.
    if (Prefs_Parse(again, back) || !Same(back, pref)) __builtin_trap();
    return 0;
}
