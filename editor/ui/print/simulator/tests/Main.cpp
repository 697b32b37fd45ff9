// The window tests run on one headless window system, started before the first test.
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    UiTest::Session session(argc, argv);
    return RUN_ALL_TESTS();
}
