// The model program: the design's libraries without any window. Qt's application object is the
// drawing one (fonts and pictures), and the editor's resource library is loaded as a program
// without windows loads it, through the resource layer.
#include "platform/resources/ResourceStrings.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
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
