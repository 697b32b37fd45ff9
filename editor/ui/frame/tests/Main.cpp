// The frame tests run on one headless window system, in a runtime folder of their own: editors
// started by other tests at the same time would otherwise see each other's frames as other editors
// (the program talk finds them by window class).
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return UiTest::RunInOwnRuntime(argc, argv, "hoopdesk-frame-tests", [] { return RUN_ALL_TESTS(); });
}
