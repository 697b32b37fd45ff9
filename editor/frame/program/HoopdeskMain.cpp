// The editor: the application object with the editor's assembly, started by the framework.
#include "editor/frame/app/HoopdeskApp.h"
#include "editor/frame/program/EditorAssembly.h"

int main(int argc, char** argv) {
    CHoopdeskApp app(AssembleEditor());
    return AfxWinMain(argc, argv);
}
