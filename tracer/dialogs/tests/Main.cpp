// The tracing program's dialogs run on one headless window system with the program's resource
// library, from which they take their layouts, texts and pictures.
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    UiTest::Session session(argc, argv);
    HINSTANCE library = LoadLibrary("forgeres");
    if (library)
        AfxSetResourceHandle(library);
    const int result = RUN_ALL_TESTS();
    if (library) {
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(library);
    }
    return result;
}
