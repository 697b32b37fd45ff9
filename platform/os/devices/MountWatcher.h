// Watches the mount table and reports the volumes that arrived and went since the last look. The
// kernel's table tells of a change through poll (an exceptional condition on the open file); a
// table given by a test is a plain file, watched as a file. The watcher needs the event loop of
// the thread that made it.
#pragma once

#include "platform/os/devices/MountTable.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class MountWatcher {
public:
    using Changed = std::function<void(const std::vector<MountEntry>& arrived, const std::vector<MountEntry>& removed)>;

    // Reads the table once (no report for what is mounted already), then watches it.
    MountWatcher(std::string mountTablePath, Changed changed);
    ~MountWatcher();
    MountWatcher(const MountWatcher&) = delete;
    MountWatcher& operator=(const MountWatcher&) = delete;

    // Reads the table now and reports what changed, if anything.
    void Rescan();
    const std::vector<MountEntry>& Volumes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
