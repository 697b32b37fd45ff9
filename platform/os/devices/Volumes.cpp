#include "platform/os/devices/Volumes.h"

#include <QStorageInfo>
#include <QString>

#include <filesystem>
#include <fstream>

namespace {

// A small attribute file of the sys tree, without its line end and padding.
std::string ReadAttribute(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    char buffer[256];
    in.read(buffer, sizeof buffer);
    std::string text(buffer, std::size_t(in.gcount()));
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    return end == std::string::npos ? std::string() : text.substr(start, end - start + 1);
}

} // namespace

DiskFlags ReadDiskFlags(const std::string& sysRoot, std::uint32_t major, std::uint32_t minor) {
    namespace fs = std::filesystem;
    DiskFlags flags;
    std::error_code error;
    // dev/block/<major>:<minor> leads to the device's own folder, inside its disk's for a partition.
    const fs::path device =
        fs::canonical(fs::path(sysRoot) / "dev" / "block" / (std::to_string(major) + ":" + std::to_string(minor)), error);
    if (error)
        return flags;
    fs::path disk = device;
    if (fs::exists(device / "partition", error))
        disk = device.parent_path();
    const fs::path block = fs::path(sysRoot) / "block" / disk.filename();
    if (!fs::exists(block / "removable", error))
        return flags;
    flags.known = true;
    flags.removable = ReadAttribute(block / "removable") == "1";
    flags.usb = device.string().find("/usb") != std::string::npos;
    flags.vendor = ReadAttribute(block / "device" / "vendor");
    flags.model = ReadAttribute(block / "device" / "model");
    flags.revision = ReadAttribute(block / "device" / "rev");
    if (flags.revision.empty())
        flags.revision = ReadAttribute(block / "device" / "firmware_rev");
    // A stick's serial number is its USB device's, some folders above the disk; a disk of a bus
    // that reports one of its own has it nearer. The walk ends at the devices folder.
    const fs::path devices = fs::canonical(fs::path(sysRoot) / "devices", error);
    if (!error && disk.string().rfind(devices.string() + "/", 0) == 0)
        for (fs::path at = disk; at != devices && at.has_relative_path(); at = at.parent_path())
            if (fs::is_regular_file(at / "serial", error)) {
                flags.serial = ReadAttribute(at / "serial");
                break;
            }
    return flags;
}

std::vector<VolumeInfo> MountedVolumes(const DeviceSources& sources) {
    std::vector<VolumeInfo> volumes;
    for (MountEntry& mount : ReadVolumeMounts(sources.mountTable)) {
        VolumeInfo volume;
        const QStorageInfo storage(QString::fromStdString(mount.mountPoint));
        if (storage.isValid()) {
            volume.label = storage.name().toStdString();
            volume.bytesTotal = storage.bytesTotal();
            volume.bytesFree = storage.bytesAvailable();
        }
        volume.disk = ReadDiskFlags(sources.sysRoot, mount.major, mount.minor);
        volume.mount = std::move(mount);
        volumes.push_back(std::move(volume));
    }
    return volumes;
}
