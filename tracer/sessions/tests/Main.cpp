// The tracing program's sessions run on one headless window system (or the X server the
// environment names), in a runtime folder of their own.
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return UiTest::RunSessions(argc, argv, "traceforge-sessions", [] { return RUN_ALL_TESTS(); });
}
