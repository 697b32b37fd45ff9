// The frame tests run on one headless window system, started before the first test. Each test
// process talks to no other: editors started by other tests at the same time would otherwise
// see each other's frames as other editors (the program talk finds them by window class).
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::string runtime = (std::filesystem::temp_directory_path() / "hoopdesk-frame-tests-XXXXXX").string();
    const bool ownRuntime = ::mkdtemp(runtime.data()) != nullptr;
    if (ownRuntime)
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    int result = 0;
    {
        UiTest::Session session(argc, argv);
        result = RUN_ALL_TESTS();
    }
    if (ownRuntime) {
        std::error_code ignored;
        std::filesystem::remove_all(runtime, ignored);
    }
    return result;
}
