/*
 * Connects input routing and painting once per process, as soon as a QApplication exists.
 */
#include "platform/ui/internal/Runtime.h"

#include "platform/ui/Resources.h"
#include "platform/ui/internal/InputRouter.h"
#include "platform/ui/internal/Painting.h"

#include <QApplication>

namespace Runtime {

bool Ensure() {
    static bool installed = false;
    if (installed)
        return true;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    // Set before the installers run, so a nested call returns at once.
    installed = true;
    InputRouter::Install();
    Painting::InstallProvider();
    AfxSetResourceHandle(AfxGetResourceHandle());
    return true;
}

} // namespace Runtime
