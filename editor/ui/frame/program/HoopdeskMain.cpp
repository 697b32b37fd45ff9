// The editor: the application object with the editor's assembly, started by the framework.
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/program/EditorAssembly.h"

int main(int argc, char** argv) {
    CHoopdeskApp app(AssembleEditor());
    return AfxWinMain(argc, argv);
}
