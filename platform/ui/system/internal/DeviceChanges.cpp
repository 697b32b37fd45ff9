/*
 * Turns changes of the mount table into messages posted to the program's windows. One DeviceWatch
 * at a time, owned by the application object, holds the MountWatcher, whose callback posts an
 * arrival before a removal when both come together.
 */
#include "platform/ui/system/internal/DeviceChanges.h"

#include "platform/os/devices/MountWatcher.h"
#include "platform/os/devices/Volumes.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/system/Devices.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

namespace DeviceChanges {

namespace {

void TellTopLevelWindows(UINT event) {
    // The handles are gathered first, so that nothing is posted while the window table is being
    // walked.
    std::vector<HWND> windows;
    for (WindowState* state : WindowTable::All())
        if (!state->IsChild() && state->created && !state->destroying && !state->IsControl())
            windows.push_back(state->hwnd);
    for (HWND window : windows)
        Dispatch::Post(window, WM_DEVICECHANGE, event, 0);
}

class DeviceWatch : public QObject {
public:
    DeviceWatch(QObject* parent, const std::string& table)
        : QObject(parent),
          watcher(table, [](const std::vector<MountEntry>& arrived, const std::vector<MountEntry>& removed) {
              if (!arrived.empty())
                  TellTopLevelWindows(DBT_DEVICEARRIVAL);
              if (!removed.empty())
                  TellTopLevelWindows(DBT_DEVICEREMOVECOMPLETE);
          }) {}

    MountWatcher watcher;
};

// The pointer clears itself when the application object deletes its child, so Start can make a new
// watch for a later application object.
QPointer<DeviceWatch>& Current() {
    static QPointer<DeviceWatch> current;
    return current;
}

} // namespace

void Start() {
    if (!Current() && QCoreApplication::instance())
        Current() = new DeviceWatch(QCoreApplication::instance(), DeviceSources{}.mountTable);
}

void Watch(const std::string& mountTable) {
    // The old watch goes before the new one is made, so no change is posted twice; deleting null
    // does nothing.
    delete Current().data();
    if (QCoreApplication::instance())
        Current() = new DeviceWatch(QCoreApplication::instance(), mountTable);
}

} // namespace DeviceChanges
