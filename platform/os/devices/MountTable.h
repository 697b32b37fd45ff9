// The kernel's table of mounts (/proc/self/mountinfo) and the volumes in it: the mounts of block
// devices that hold a disk file system. Network and pseudo file systems are recognised from the
// table alone and never opened or queried, so a hanging network share cannot stop a scan.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct MountEntry {
    std::uint32_t mountId = 0;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::string mountPoint; // escapes (\040 for a blank) undone
    std::string fsType;
    std::string source;     // the device or the share, escapes undone
    bool readOnly = false;

    bool operator==(const MountEntry&) const = default;
};

// The entries of a mount table's text; a line that does not have the table's form is skipped.
std::vector<MountEntry> ParseMountTable(std::string_view text);

// Whether an entry is a volume: a block device ("/dev/...") with a file system that is neither a
// pseudo nor a network one (FUSE only for block devices).
bool IsVolumeMount(const MountEntry& entry);

// The volumes of a mount table file (nothing when it cannot be read).
std::vector<MountEntry> ReadVolumeMounts(const std::string& mountTablePath);
