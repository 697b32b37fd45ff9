// The design browser's sessions run on one headless window system (or the X server the environment
// names), in a runtime folder of their own: no browser of another test process, or
// of the user, may take this one's place, nor this one theirs.
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::string runtime = (std::filesystem::temp_directory_path() / "designvault-sessions-XXXXXX").string();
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
