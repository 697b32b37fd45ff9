/*
 * Keeps the last list of volumes and, when the table changes, reads it again and compares both
 * lists in each direction to tell what arrived and what went. The constructor picks the trigger by
 * the path: a socket notifier on the open table under /proc/, a file watcher for a table
 * elsewhere. Both end in Rescan, which a caller may also run directly.
 */
#include "platform/os/devices/MountWatcher.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <algorithm>
#include <tuple>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A volume is the same volume while its device, source and place stay; a remount keeps it.
bool SameVolume(const MountEntry& a, const MountEntry& b) {
    // The mount id, file system type and read-only flag are left out on purpose of this
    // comparison.
    return std::tie(a.major, a.minor, a.source, a.mountPoint) == std::tie(b.major, b.minor, b.source, b.mountPoint);
}

// Entries of `from` without a counterpart in `in`, in the order of `from`. With old {A, B} and new
// {B, C}, Missing(new, old) gives C and Missing(old, new) gives A.
std::vector<MountEntry> Missing(const std::vector<MountEntry>& from, const std::vector<MountEntry>& in) {
    std::vector<MountEntry> missing;
    for (const MountEntry& entry : from)
        if (std::none_of(in.begin(), in.end(), [&](const MountEntry& other) { return SameVolume(entry, other); }))
            missing.push_back(entry);
    return missing;
}

} // namespace

struct MountWatcher::Impl {
    std::string path;
    Changed changed;
    std::vector<MountEntry> volumes;
    QObject anchor;
    int descriptor = -1;
    QSocketNotifier* notifier = nullptr;
    QFileSystemWatcher* fileWatcher = nullptr;

    // The notifier goes before its descriptor is closed. Deleting both here also takes them out of
    // anchor's children, so anchor does not delete them again.
    ~Impl() {
        delete notifier;
        delete fileWatcher;
        if (descriptor >= 0)
            ::close(descriptor);
    }
};

MountWatcher::MountWatcher(std::string mountTablePath, Changed changed) : m_impl(std::make_unique<Impl>()) {
    Impl& d = *m_impl;
    d.path = std::move(mountTablePath);
    d.changed = std::move(changed);
    d.volumes = ReadVolumeMounts(d.path);
    if (d.path.rfind("/proc/", 0) == 0) {
        // The kernel's table: poll reports each change once, as an exceptional condition.
        d.descriptor = ::open(d.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (d.descriptor >= 0) {
            d.notifier = new QSocketNotifier(qintptr(d.descriptor), QSocketNotifier::Exception, &d.anchor);
            QObject::connect(d.notifier, &QSocketNotifier::activated, &d.anchor, [this] { Rescan(); });
        }
        return;
    }
    d.fileWatcher = new QFileSystemWatcher(&d.anchor);
    d.fileWatcher->addPath(QString::fromStdString(d.path));
    QObject::connect(d.fileWatcher, &QFileSystemWatcher::fileChanged, &d.anchor, [this](const QString& file) {
        // A file replaced by renaming drops out of the watch; take the new one.
        if (!m_impl->fileWatcher->files().contains(file))
            m_impl->fileWatcher->addPath(file);
        // Read after the path is watched again, so a change between the two steps is not lost.
        Rescan();
    });
}

MountWatcher::~MountWatcher() = default;

void MountWatcher::Rescan() {
    Impl& d = *m_impl;
    std::vector<MountEntry> now = ReadVolumeMounts(d.path);
    const std::vector<MountEntry> arrived = Missing(now, d.volumes);
    const std::vector<MountEntry> removed = Missing(d.volumes, now);
    // Stored before the callback runs, so Volumes() already gives the new list there.
    d.volumes = std::move(now);
    if ((!arrived.empty() || !removed.empty()) && d.changed)
        d.changed(arrived, removed);
}

const std::vector<MountEntry>& MountWatcher::Volumes() const {
    return m_impl->volumes;
}
