// The process-wide fatal hooks. The program installs versions that show an alert and end the
// program; tests install versions that throw, so an internal error can be asserted.
#pragma once

#include <cstdint>

namespace morvel {

using a_err_mem_proc = void (*)(int32_t bytes_wanted);
using a_err_res_proc = void (*)(uint32_t type, int16_t id);
using a_quit_proc = void (*)();

// Called when memory for something essential cannot be had.
extern a_err_mem_proc g_err_mem_proc;
// Called when a resource the program cannot run without is missing.
extern a_err_res_proc g_err_res_proc;
// Called on a broken invariant: a programming error, not a user-reachable condition.
extern a_quit_proc QUIT;

// Calls QUIT; the hook is not expected to return, and if it does the process aborts.
[[noreturn]] void Internal_Error();
// Calls g_err_mem_proc with the size that could not be had (the hook may return).
void Out_Of_Memory(int32_t bytes_wanted);

// Raised by the hooks that tests install.
struct a_fatal_error {
    enum a_kind : uint8_t { INTERNAL, MEMORY, RESOURCE } kind;
    int32_t detail;
};

// Installs hooks that throw a_fatal_error (tests and command-line tools).
void Install_Throwing_Fatal_Hooks();

} // namespace morvel
