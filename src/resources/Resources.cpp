/*
 * Keeps up to 40 indexed resource files in slots and finds resources in them by type and id.
 * Opening gets the bytes, from disk or lent by the caller, and a slot holds a file only if its
 * container parses. Lookups start from res_curx and end in Get_Res, which makes a view handle on
 * first demand and stores it with the file. Closing a slot destroys those handles too, so none may
 * be used afterwards.
 */
#include "resources/Resources.h"

#include "graphics/Fatal.h"
#include "resources/SysMem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <memory>
#include <vector>

namespace morvel {

int16_t res_nstack = 0;
int16_t res_curx = 0;
int16_t g_startup_resfile = 0;
int16_t g_last_resfile = 0;
char g_id[8];

namespace {

// An open resource file: its bytes (owned, or lent by the caller), their validated index, and
// one handle per resource, made when the resource is first asked for.
struct a_res_file {
    // Stays empty when the caller lends the bytes; otherwise the container's entries point into
    // it, so it must not change after Index.
    std::vector<uint8_t> owned;
    a_res_container container;
    // Parallel to container.Entries(): handle i belongs to entry i and is nil until Get_Res makes
    // it.
    std::vector<Handle> handles;

    a_res_file() = default;
    // A copy would hold the same handles and dispose each of them twice.
    a_res_file(const a_res_file &) = delete;
    a_res_file &operator=(const a_res_file &) = delete;
    ~a_res_file() {
        for (Handle &h : handles) Dispose_Handle_View(h);
    }
};

std::array<std::unique_ptr<a_res_file>, RES_STACK_SLOTS> res_stack;

// Indexes the file's bytes; nil when they are not a valid container.
std::unique_ptr<a_res_file> Index(std::unique_ptr<a_res_file> file,
                                  std::span<const uint8_t> bytes) {
    if (!file->container.Parse(bytes)) return nullptr;
    file->handles.resize(file->container.Entries().size(), nullptr);
    return file;
}

std::unique_ptr<a_res_file> Load_Memory(std::span<const uint8_t> bytes) {
    return Index(std::make_unique<a_res_file>(), bytes);
}

bool Read_Whole_File(const char *path, std::vector<uint8_t> &bytes) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= UINT32_MAX;
    if (ok) bytes.resize(size_t(st.st_size));
    size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 means the file ended short of the size fstat gave, so the load fails
        // instead of indexing a partly filled buffer.
        ok = n > 0;
        if (ok) done += size_t(n);
    }
    ::close(fd);
    return ok;
}

std::unique_ptr<a_res_file> Load_Path(const char *path) {
    std::vector<uint8_t> bytes;
    if (!path || !Read_Whole_File(path, bytes)) return nullptr;
    auto file = std::make_unique<a_res_file>();
    file->owned = std::move(bytes);
    // Taken once the bytes are in their final place; moving the unique_ptr below does not move the
    // a_res_file, so the span stays valid.
    std::span<const uint8_t> owned = file->owned;
    return Index(std::move(file), owned);
}

void Reset_Stack() {
    for (auto &slot : res_stack) slot.reset();
    res_nstack = res_curx = g_startup_resfile = g_last_resfile = 0;
}

bool Install_Startup(std::unique_ptr<a_res_file> file) {
    Reset_Stack();
    res_stack[0] = std::move(file);
    return res_stack[0] != nullptr;
}

// Loads a file into the first free slot from 1 and makes it current; -1 when none is free or
// the load fails.
template <typename Load> int16_t Install_Slot(Load load) {
    for (int16_t slot = 1; slot < RES_STACK_SLOTS; ++slot) {
        if (res_stack[slot]) continue;
        res_stack[slot] = load();
        // A failed load ends the search and leaves res_curx and res_nstack as they were.
        if (!res_stack[slot]) return -1;
        // Filling a gap must not lower the top: with slots 1 and 3 open, the new file takes 2 and
        // res_nstack stays 3.
        if (res_nstack < slot) res_nstack = slot;
        res_curx = slot;
        return slot;
    }
    return -1;
}

} // namespace

// The longest result, -32768, takes 6 characters plus the terminator. Each call overwrites the
// same buffer, so use or copy the text before the next one.
const char *ID(int16_t id) {
    *std::to_chars(g_id, g_id + sizeof g_id - 1, id).ptr = 0;
    return g_id;
}

bool Res_Init(std::span<const uint8_t> program_resources) {
    return Install_Startup(Load_Memory(program_resources));
}

bool Res_Init_File(const char *path) {
    return Install_Startup(Load_Path(path));
}

int16_t HOpenResFile(int16_t, int32_t, const char *fileName, int8_t) {
    return Install_Slot([fileName] { return Load_Path(fileName); });
}

int16_t ResFile_Open(const char *path, int8_t permission) {
    return HOpenResFile(0, 0, path, permission);
}

int16_t ResFile_Open_Memory(std::span<const uint8_t> bytes) {
    return Install_Slot([bytes] { return Load_Memory(bytes); });
}

void CloseResFile(int16_t ref) {
    if (ref <= 0) return;
    if (ref > res_nstack) Internal_Error();
    res_stack[ref].reset();
    if (res_curx == ref) res_curx = 0;
    // Steps down once without looking for gaps: with 1 to 3 open, closing 2 and then 3 leaves
    // res_nstack at 2, an empty slot where Get_Res finds nil.
    if (res_nstack == ref) --res_nstack;
}

void ResFile_Close(int16_t ref) {
    CloseResFile(ref);
}

void Unload_Libraries() {
    for (int16_t slot = 1; slot < RES_STACK_SLOTS; ++slot) res_stack[slot].reset();
    res_nstack = res_curx = 0;
}

void UseResFile(int16_t ref) {
    if (ref < 0 || ref > res_nstack) Internal_Error();
    res_curx = ref;
}

int16_t CurResFile() {
    return res_curx;
}

Handle Get_Res(int16_t slot, OSType type, int16_t id) {
    if (slot < 0 || slot >= RES_STACK_SLOTS) Internal_Error();
    a_res_file *file = res_stack[slot].get();
    if (!file) return nullptr;
    const a_res_entry *entry = file->container.Find(type, id);
    if (!entry) return nullptr;
    // Find points into the Entries array, so the distance from its start is the handle's index.
    // Later calls return the same handle, which callers share and must not dispose.
    Handle &h = file->handles[size_t(entry - file->container.Entries().data())];
    if (!h) h = New_Handle_View(entry->data.data(), int32_t(entry->data.size()));
    return h;
}

Handle Get1Resource(OSType type, int16_t id) {
    return Get_Res(res_curx, type, id);
}

Handle GetResource(OSType type, int16_t id) {
    for (int16_t slot = res_curx; slot >= 0; --slot)
        if (Handle h = Get_Res(slot, type, id)) return h;
    return nullptr;
}

const uint8_t *LockResource(Handle res) {
    if (!res) Internal_Error();
    // Reads the master pointer directly, so the lock count is untouched.
    return static_cast<const uint8_t *>(*res);
}

const uint8_t *Res_Lock(Handle res) {
    return LockResource(res);
}

void ReleaseResource(Handle res) {
    if (!res) Internal_Error();
}

} // namespace morvel
