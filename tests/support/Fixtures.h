// Helpers shared by the tests.
#pragma once

#include "graphics/Fatal.h"

#include <gtest/gtest.h>

// Asserts that a statement ends in the internal-error hook.
#define EXPECT_INTERNAL_ERROR(stmt)                                                                \
    do {                                                                                           \
        bool raised_ = false;                                                                      \
        try {                                                                                      \
            stmt;                                                                                  \
        } catch (const morvel::a_fatal_error &e) {                                                 \
            raised_ = e.kind == morvel::a_fatal_error::INTERNAL;                                   \
        }                                                                                          \
        EXPECT_TRUE(raised_) << "expected an internal error from: " #stmt;                         \
    } while (0)
