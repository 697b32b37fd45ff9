// The work sheets' tests run without windows, as the model's programs do: Qt's drawing application
// object and the editor's resource library, read through the resource layer, whose strings and
// pictures the painters print.
#include "platform/resources/ResourceStrings.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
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
