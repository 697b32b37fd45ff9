// The build's check of the editor's resource library: every string, picture, icon and menu the
// frame loads by number is there, and every strip holds the pictures its tables address.
//     HoopdeskResourceCheck [library]   (default deskres)
#include "editor/ui/frame/ribbon/ResourceIds.h"

#include "platform/ui/resources/Resources.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const char* name = argc > 1 ? argv[1] : "deskres";
    HINSTANCE library = LoadLibrary(name);
    if (!library) {
        std::fprintf(stderr, "%s: the resource library cannot be loaded\n", name);
        return 1;
    }
    AfxSetResourceHandle(library);
    const std::vector<std::string> faults = EditorResources::Check();
    for (const std::string& fault : faults)
        std::fprintf(stderr, "%s: %s\n", name, fault.c_str());
    AfxSetResourceHandle(AfxGetInstanceHandle());
    FreeLibrary(library);
    return faults.empty() ? 0 : 1;
}
