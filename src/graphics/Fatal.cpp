/*
 * Holds the three process-wide failure hooks as function pointers, with one set of handlers that
 * print to stderr and abort and another that throws a_fatal_error. The pointers start at the
 * aborting set, and Install_Throwing_Fatal_Hooks swaps all three together.
 */
#include "graphics/Fatal.h"

#include <cstdio>
#include <cstdlib>

namespace morvel {

namespace {
void Default_Mem(int32_t bytes) {
    std::fprintf(stderr, "morvel: out of memory (%ld bytes)\n", long(bytes));
    std::abort();
}
void Default_Res(uint32_t type, int16_t id) {
    std::fprintf(stderr, "morvel: missing resource %c%c%c%c %d\n", char(type >> 24),
                 char(type >> 16), char(type >> 8), char(type), id);
    std::abort();
}
void Default_Quit() {
    std::fprintf(stderr, "morvel: internal error\n");
    std::abort();
}

void Throw_Mem(int32_t bytes) {
    throw a_fatal_error{a_fatal_error::MEMORY, bytes};
}
void Throw_Res(uint32_t type, int16_t id) {
    throw a_fatal_error{a_fatal_error::RESOURCE, id};
}
void Throw_Quit() {
    throw a_fatal_error{a_fatal_error::INTERNAL, 0};
}
} // namespace

a_err_mem_proc g_err_mem_proc = Default_Mem;
a_err_res_proc g_err_res_proc = Default_Res;
a_quit_proc QUIT = Default_Quit;

void Internal_Error() {
    QUIT();
    // Reached only when the installed hook returns; returning from a [[noreturn]] function would
    // be undefined behaviour.
    std::abort();
}

void Out_Of_Memory(int32_t bytes_wanted) {
    g_err_mem_proc(bytes_wanted);
}

void Install_Throwing_Fatal_Hooks() {
    g_err_mem_proc = Throw_Mem;
    g_err_res_proc = Throw_Res;
    QUIT = Throw_Quit;
}

} // namespace morvel
