#include "resources/TextUtils.h"

#include "graphics/Fatal.h"
#include "resources/ResUtil.h"
#include "resources/Resources.h"

#include <cstring>

namespace morvel {

namespace {

constexpr OSType STR_LIST = Make_OSType("STR#");

// Walks the list to the item. Lists come from pack files, so an item whose length byte or
// characters lie past the resource's end counts as missing rather than being read.
void Copy_Item(Handle list, char *text, size_t text_size, int16_t item) {
    if (text_size == 0) Internal_Error();
    text[0] = 0;
    if (!list || item < 1) return;
    const uint8_t *p = LockResource(list);
    size_t size = size_t(Res_Size(list));
    if (size < 2 || item > (p[0] | p[1] << 8)) return;
    size_t at = 2;
    for (int16_t i = 1; i < item && at < size; ++i) at += size_t(p[at]) + 1;
    if (at >= size || p[at] >= size - at) return;
    size_t len = p[at];
    if (len >= text_size) Internal_Error();
    std::memcpy(text, p + at + 1, len);
    text[len] = 0;
}

} // namespace

void GetIndString(char *text, size_t text_size, int16_t list_id, int16_t item) {
    Copy_Item(GetResource(STR_LIST, list_id), text, text_size, item);
}

void Get1IndString(char *text, size_t text_size, int16_t list_id, int16_t item) {
    Copy_Item(Get1Resource(STR_LIST, list_id), text, text_size, item);
}

} // namespace morvel
