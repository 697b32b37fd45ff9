#include "editor/objects/base/ObjectHost.h"

#include "platform/core/base/Exceptions.h"

namespace {

// Like the framework's main window: one per process, set by the program at start-up.
CObjectHost* g_pObjectHost = nullptr;

} // namespace

CObjectHost& GetObjectHost() {
    if (!g_pObjectHost)
        throw CNotSupportedException("the design objects are used without the editor's services");
    return *g_pObjectHost;
}

CObjectHost* SetObjectHost(CObjectHost* host) {
    CObjectHost* previous = g_pObjectHost;
    g_pObjectHost = host;
    return previous;
}
