/*
 * Turns the text of a mount table into entries and picks out those that stand for volumes on a
 * device. ReadVolumeMounts loads the text up to a bound, ParseMountTable takes it apart line by
 * line, and IsVolumeMount filters the result by source and file system type. A line that does not
 * parse is skipped, so it costs one entry and not the whole list. The functions share no mutable
 * state.
 */
#include "platform/os/devices/MountTable.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

namespace {

// Pseudo file systems, and those that reach over the network; the table is kept sorted.
constexpr std::string_view kNotVolumeTypes[] = {
    "9p",          "afs",        "autofs",     "binfmt_misc", "bpf",     "ceph",       "cgroup",
    "cgroup2",     "cifs",       "configfs",   "davfs",       "debugfs", "devpts",     "devtmpfs",
    "efivarfs",    "fusectl",    "glusterfs",  "hugetlbfs",   "mqueue",  "ncpfs",      "nfs",
    "nfs4",        "nfsd",       "nsfs",       "overlay",     "proc",    "pstore",     "ramfs",
    "rpc_pipefs",  "securityfs", "selinuxfs",  "smb3",        "smbfs",   "squashfs",   "sshfs",
    "sysfs",       "tmpfs",      "tracefs",
};
// The binary search below can miss names in an unsorted table, so a name added out of order stops
// the build.
static_assert(std::is_sorted(std::begin(kNotVolumeTypes), std::end(kNotVolumeTypes)));

bool IsNotVolumeType(std::string_view type) {
    // FUSE file systems are often network ones; only a FUSE file system on a block device counts.
    if (type.starts_with("fuse.") || type == "fuse")
        return true;
    return std::binary_search(std::begin(kNotVolumeTypes), std::end(kNotVolumeTypes), type);
}

// The table writes a blank, tab, newline and backslash in a field as a backslash and three
// octal digits.
std::string Unescape(std::string_view field) {
    // One pass, so decoded output is not decoded again: \134040 becomes the four characters \040,
    // not a blank.
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const char a = field[i + 1], b = field[i + 2], c = field[i + 3];
            // A first digit of at most 3 keeps the value within a byte (\377 is 255). For \040 the
            // sum is 0 * 64 + 4 * 8 + 0 = 32, a blank. Any other backslash is copied as it stands.
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
                out += char((a - '0') * 64 + (b - '0') * 8 + (c - '0'));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

// Runs of blanks count as one separator, so no field is empty. The views point into the caller's
// text and must not outlive it.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "8x" fails, and so does an empty text.
    return error == std::errc() && end == text.data() + text.size();
}

// Compares whole options between commas, so "ro" is not found in "errors=remount-ro".
bool HasOption(std::string_view options, std::string_view option) {
    std::size_t start = 0;
    while (start <= options.size()) {
        const std::size_t comma = options.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? options.size() : comma;
        if (options.substr(start, end - start) == option)
            return true;
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return false;
}

} // namespace

std::vector<MountEntry> ParseMountTable(std::string_view text) {
    std::vector<MountEntry> entries;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // id parent major:minor root mountpoint options [optional fields...] - type source superoptions
        const std::vector<std::string_view> fields = SplitFields(line);
        if (fields.size() < 10)
            continue;
        // The number of optional fields varies, so type and source are found from the dash. In "25
        // 1 8:2 / / rw shared:1 - ext4 /dev/sda2 rw" the dash is field 7, the type 8, the source
        // 9. Starting at 6 passes over a root or mount point named "-".
        const auto dash = std::find(fields.begin() + 6, fields.end(), std::string_view("-"));
        if (dash == fields.end() || fields.end() - dash < 3)
            continue;
        MountEntry entry;
        const std::string_view device = fields[2];
        const std::size_t colon = device.find(':');
        if (!ParseNumber(fields[0], entry.mountId) || colon == std::string_view::npos ||
            !ParseNumber(device.substr(0, colon), entry.major) || !ParseNumber(device.substr(colon + 1), entry.minor))
            continue;
        // Decoded after the split, as an escaped blank would otherwise break the field in two.
        entry.mountPoint = Unescape(fields[4]);
        entry.readOnly = HasOption(fields[5], "ro");
        entry.fsType = Unescape(dash[1]);
        entry.source = Unescape(dash[2]);
        if (entry.mountPoint.empty() || entry.mountPoint.front() != '/')
            continue;
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool IsVolumeMount(const MountEntry& entry) {
    // This drops sources such as "tmpfs" or "host:/share". The type is still tested, since a
    // squashfs image can sit on /dev/loop0.
    if (entry.source.rfind("/dev/", 0) != 0)
        return false;
    return !IsNotVolumeType(entry.fsType);
}

std::vector<MountEntry> ReadVolumeMounts(const std::string& mountTablePath) {
    std::ifstream in(mountTablePath, std::ios::binary);
    if (!in)
        return {};
    // The kernel's table is small; a file given in its place is read only up to a bound.
    constexpr std::size_t kMaxTable = 4u << 20;
    std::string text;
    char buffer[65536];
    while (in && text.size() < kMaxTable) {
        in.read(buffer, sizeof buffer);
        // A short last read sets the stream's fail state but still delivers bytes, so gcount
        // decides how much is kept.
        text.append(buffer, std::size_t(in.gcount()));
    }
    std::vector<MountEntry> volumes;
    for (MountEntry& entry : ParseMountTable(text))
        if (IsVolumeMount(entry))
            volumes.push_back(std::move(entry));
    return volumes;
}
