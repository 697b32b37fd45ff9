// The editor: the application object with the parts that have landed, started by the framework.
#include "editor/frame/app/HoopdeskApp.h"
#include "editor/frame/program/LandedParts.h"

int main(int argc, char** argv) {
    CHoopdeskApp app(LandedEditorParts());
    return AfxWinMain(argc, argv);
}
