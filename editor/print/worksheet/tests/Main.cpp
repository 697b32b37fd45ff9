// The work sheets' tests run on one headless window system with the editor's resource library,
// whose strings and pictures the painters print.
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    UiTest::Session session(argc, argv);
    HINSTANCE library = LoadLibrary("deskres");
    if (library)
        AfxSetResourceHandle(library);
    const int result = RUN_ALL_TESTS();
    if (library) {
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(library);
    }
    return result;
}
