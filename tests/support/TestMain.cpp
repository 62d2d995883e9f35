// Test entry point: fatal hooks throw, so a test can assert an internal error.
#include "graphics/Fast.h"
#include "graphics/Fatal.h"
#include "host/Headless.h"

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    morvel::Install_Throwing_Fatal_Hooks();
    morvel::Fast_Init();
    morvel::Headless_Install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
