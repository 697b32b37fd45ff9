// Device changes: a watcher of the mount table that posts WM_DEVICECHANGE with the arrival or
// removal event to every top-level window of the program when a volume comes or goes. It lives
// with the window system's application object. Internal.
#pragma once

#include <string>

namespace DeviceChanges {
// Watches the kernel's mount table, once per application object.
void Start();
// Watches the given table from now on (tests).
void Watch(const std::string& mountTable);
} // namespace DeviceChanges
