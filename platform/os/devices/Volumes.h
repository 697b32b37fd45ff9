// The mounted volumes for the drive helpers: each with the removable flag the kernel keeps for
// its disk (/sys/block/<disk>/removable), whether the disk sits on USB, and the vendor, model,
// revision and serial number texts the disk reports.
#pragma once

#include "platform/os/devices/MountTable.h"

#include <cstdint>
#include <string>
#include <vector>

// Where the tables come from; tests give files and a folder tree of their own.
struct DeviceSources {
    std::string mountTable = "/proc/self/mountinfo";
    std::string sysRoot = "/sys";
};

// What the kernel says of the disk of a block device (a partition answers for its disk).
struct DiskFlags {
    bool known = false; // the device was found under the sys tree
    bool removable = false;
    bool usb = false;
    std::string vendor;
    std::string model;
    std::string revision; // the disk's product revision (its firmware's)
    std::string serial;   // the nearest serial number on the way up: the USB device's for a stick
};
DiskFlags ReadDiskFlags(const std::string& sysRoot, std::uint32_t major, std::uint32_t minor);

struct VolumeInfo {
    MountEntry mount;
    std::string label;       // the file system's name, when it has one
    std::int64_t bytesTotal = 0;
    std::int64_t bytesFree = 0;
    DiskFlags disk;
};

// The volumes of the mount table, in its order. Only volumes are queried (IsVolumeMount).
std::vector<VolumeInfo> MountedVolumes(const DeviceSources& sources = {});
