// Resource files: a stack of 40 open files searched for typed, numbered resources.
//
// Slot 0 holds the program's own resources for the whole run; content packs, sound packs and
// narration files open into slots 1 to 39. A file reference is a slot number; -1 means the file
// could not be opened. Resources are read-only and stay valid while their file is open.
#pragma once

#include "graphics/Types.h"
#include "resources/ResContainer.h"

#include <cstdint>
#include <span>

namespace morvel {

constexpr int16_t RES_STACK_SLOTS = 40;

// The highest slot in use (0 at start).
extern int16_t res_nstack;
// The current resource file (0 at start).
extern int16_t res_curx;
// The current file at start-up, kept so that code can return to the program's own resources.
extern int16_t g_startup_resfile;
extern int16_t g_last_resfile;
// The decimal name built by ID.
extern char g_id[8];

// Writes id in decimal into g_id and returns it: the name that stands for an id <= 0.
const char *ID(int16_t id);

// Start-up: closes every file, empties the stack and installs the program's resources as slot 0,
// current. The bytes are not copied and must outlive the run. False (slot 0 left empty) when
// they are not a valid container.
bool Res_Init(std::span<const uint8_t> program_resources);
// The same, reading the program's resources from a file.
bool Res_Init_File(const char *path);

// Opens the resource file at fileName (a whole path, so the volume and directory are not used)
// into the first free slot from 1 to 39 and makes it current. -1 when no slot is free or the
// file is missing or damaged. The permission is not used: resources are only read.
int16_t HOpenResFile(int16_t vRefNum, int32_t dirID, const char *fileName, int8_t permission);
int16_t ResFile_Open(const char *path, int8_t permission);
// The same for a container already in memory; the bytes are not copied and must outlive the file.
int16_t ResFile_Open_Memory(std::span<const uint8_t> bytes);
// Ignored for 0 or less; above res_nstack an internal error. Otherwise closes the file, makes
// slot 0 current if this one was, and lowers res_nstack by one if it was the highest.
void CloseResFile(int16_t ref);
void ResFile_Close(int16_t ref);
// Closes every file above slot 0 (shut-down); slot 0 becomes current.
void Unload_Libraries();
// Makes ref current; outside 0 .. res_nstack is an internal error.
void UseResFile(int16_t ref);
int16_t CurResFile();

// The resource of type and id in slot (0 to 39, else an internal error), or nil. An id <= 0 is
// looked up as the name ID(id). Types are matched without regard to case.
Handle Get_Res(int16_t slot, OSType type, int16_t id);
// Looks in the current file only.
Handle Get1Resource(OSType type, int16_t id);
// Looks in the current file, then in each lower slot down to 0; the first found wins.
Handle GetResource(OSType type, int16_t id);

// The resource's data (read-only).
const uint8_t *LockResource(Handle res);
const uint8_t *Res_Lock(Handle res);
// Resources need no locking or release: these do nothing.
inline void UnlockResource(Handle) {}
inline void Res_Unlock(Handle) {}
inline void DetachResource(Handle) {}
inline void UpdateResFile(int16_t) {}
// Does nothing; nil is an internal error.
void ReleaseResource(Handle res);
// Always 0: failures are reported by results and hooks.
inline int16_t ResError() {
    return 0;
}

} // namespace morvel
