/*
 * Connects input, painting, resources and device changes to Qt once per process, as soon as a
 * QApplication exists.
 */
#include "platform/ui/app/internal/Runtime.h"

#include "platform/ui/resources/Resources.h"
#include "platform/ui/system/internal/DeviceChanges.h"
#include "platform/ui/windows/internal/InputRouter.h"
#include "platform/ui/windows/internal/Painting.h"

#include <QApplication>

namespace Runtime {

bool Ensure() {
    static bool installed = false;
    if (installed)
        return true;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    // Set before the steps run, so a call made from within them returns at once instead of
    // installing twice.
    installed = true;
    InputRouter::Install();
    Painting::InstallProvider();
    AfxSetResourceHandle(AfxGetResourceHandle());
    DeviceChanges::Start();
    return true;
}

} // namespace Runtime
