// The font chooser tests run on one headless window system with the editor's resource
// library.
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    UiTest::Session session(argc, argv);
    return RUN_ALL_TESTS();
}
