// The view's tests run on one headless window system, started before the first test, with the
// editor's resource library for the view's strings and pictures.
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
