// Helpers shared by the tests.
#pragma once

#include "graphics/Fatal.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// An internal error ends the program, so what the interrupted call had allocated is not a leak.
#define MORVEL_IGNORE_LEAKS_HERE __lsan::ScopedDisabler lsan_disabler_
#else
#define MORVEL_IGNORE_LEAKS_HERE
#endif

// Asserts that a statement ends in the internal-error hook.
#define EXPECT_INTERNAL_ERROR(stmt)                                                                \
    do {                                                                                           \
        bool raised_ = false;                                                                      \
        try {                                                                                      \
            MORVEL_IGNORE_LEAKS_HERE;                                                              \
            stmt;                                                                                  \
        } catch (const morvel::a_fatal_error &e) {                                                 \
            raised_ = e.kind == morvel::a_fatal_error::INTERNAL;                                   \
        }                                                                                          \
        EXPECT_TRUE(raised_) << "expected an internal error from: " #stmt;                         \
    } while (0)
