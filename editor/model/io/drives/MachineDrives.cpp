/*
 * Tells embroidery machines from other drives and lists those ready for transfer. A CMountedDrives
 * holds one snapshot of the volumes; classification finds a volume in it, sorts it by file system
 * and removable flag, then by vendor, model and label texts, and opens the status file only where
 * the texts point to a link machine. Simulated machines come in two ways: lettered folders probed
 * with the same status reader, and label folders turned into volumes that join the snapshot and
 * are classified like real ones. The snapshot does not refresh itself, so a new one is needed to
 * see a drive come or go.
 */
#include "editor/model/io/drives/MachineDrives.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/SystemPath.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int StatusOpenAttempts = 10;
// The wait comes before every attempt but the first, so ten failed attempts sleep 9 x 10 = 90 ms
// in all.
constexpr auto StatusRetryWait = std::chrono::milliseconds(10);
// Where a status file holds the machine's name.
constexpr std::size_t MachineNameOffset = 3;
// Offset 3 plus 10 ends at byte 13, well within the 76 bytes asked for before the name is read.
constexpr std::size_t MachineNameLength = 10;

// Turns a path that cannot be converted into "nothing", so that callers answer "no drive" and no
// exception leaves them.
std::optional<std::string> DriveSystemPath(const CString& path) {
    try {
        return ToSystemPath(path);
    } catch (const CFileException&) {
        return std::nullopt;
    }
}

// "/media/x//" becomes "/media/x", while "/" keeps its one slash and an empty text stays empty.
std::string TrimSlashes(std::string root) {
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    return root;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The bytes of a status file, at most the read limit; nothing when it is no regular file or
// cannot be opened or read. One attempt.
enum class StatusRead { Read, NotOpened, Refused };
// The three results steer the retries of ReadMachineStatus: only NotOpened is worth another
// attempt. With O_NOFOLLOW a link in place of the file fails to open, so it counts as NotOpened
// too. The content of bytes means something only after Read.
StatusRead ReadStatusBytes(const std::string& path, std::string& bytes) {
    // Non-blocking so that a FIFO planted in place of the file cannot hold the thread.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return StatusRead::NotOpened;
    struct stat info {};
    // The check is made on the open descriptor, not the path, so it is about the very file that is
    // read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return StatusRead::Refused;
    }
    // The buffer has its full size up front and is cut to what arrived after the loop. One read
    // may give less than asked, so reading goes on until the file ends or the limit is reached; a
    // longer file is cut there and still counts as Read.
    bytes.assign(MachineStatusReadLimit, '\0');
    std::size_t done = 0;
    while (done < MachineStatusReadLimit) {
        const ssize_t got = ::read(fd, bytes.data() + done, MachineStatusReadLimit - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return StatusRead::Refused;
        }
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    ::close(fd);
    bytes.resize(done);
    return StatusRead::Read;
}

bool IsRemovableVolume(const VolumeInfo& volume) {
    return volume.disk.known && volume.disk.removable;
}

// The drive type as the system's table would give it: removable, CD-ROM, RAM disk or fixed.
int VolumeDriveType(const VolumeInfo& volume) {
    // The file system is looked at first, so a disc in a removable drive is a CD-ROM and
    // GetDriveKind goes no further with it.
    const std::string& fs = volume.mount.fsType;
    if (fs == "iso9660" || fs == "udf")
        return DRIVE_KIND_CDROM;
    const std::string& source = volume.mount.source;
    if (source.rfind("/dev/ram", 0) == 0 || source.rfind("/dev/zram", 0) == 0)
        return DRIVE_KIND_RAMDISK;
    return IsRemovableVolume(volume) ? DRIVE_KIND_REMOVABLE : DRIVE_KIND_FIXED;
}

BOOL StatusReadableOn(const VolumeInfo& volume) {
    return ReadMachineStatus(DriveRootOf(volume) + MachineStatusFileName);
}

} // namespace

CMountedDrives::CMountedDrives(std::vector<VolumeInfo> volumes) : m_volumes(std::move(volumes)) {}

CMountedDrives CMountedDrives::Current(const DeviceSources& sources) {
    return CMountedDrives(MountedVolumes(sources));
}

// Both sides lose their trailing slashes before they are compared, so "/media/x/" finds the mount
// point "/media/x". The first match wins. The pointer leads into m_volumes and must not outlive
// this object.
const VolumeInfo* CMountedDrives::Find(const CString& root) const {
    const std::optional<std::string> system = DriveSystemPath(root);
    if (!system || system->empty())
        return nullptr;
    const std::string wanted = TrimSlashes(*system);
    for (const VolumeInfo& volume : m_volumes)
        if (TrimSlashes(volume.mount.mountPoint) == wanted)
            return &volume;
    return nullptr;
}

CString DriveRootOf(const VolumeInfo& volume) {
    const std::string root = TrimSlashes(volume.mount.mountPoint);
    CString text;
    try {
        text = FromSystemPath(root);
    } catch (const CFileException&) {
        return CString();
    }
    // The file system root already ends with its slash; adding another would give "//".
    return root == "/" ? text : text + "/";
}

int GetDriveKind(const CMountedDrives& drives, const CString& root) {
    const VolumeInfo* volume = drives.Find(root);
    if (!volume)
        return DRIVE_KIND_NONE;
    int kind = VolumeDriveType(*volume);
    // The texts are tried on removable drives only: a USB hard disk that does not report itself
    // removable stays DRIVE_KIND_FIXED.
    if (kind != DRIVE_KIND_REMOVABLE)
        return kind;
    StorageDeviceInfo ids;
    // The lookup succeeds for a volume that got this far, since removable already implies that its
    // disk is known.
    if (GetStorageDeviceInfo(drives, root, ids)) {
        const std::string vendor = ids.vendorId.Std();
        const std::string product = ids.productId.Std();
        // The tests run one after the other; a later one that holds decides.
        if (Contains(vendor, "USB") || Contains(product, "USB") || ids.usb)
            kind = DRIVE_KIND_USB;
        if (Contains(vendor, "Morvane") && Contains(product, "USB RAM Disk"))
            kind = DRIVE_KIND_MACHINE;
        if (Contains(vendor, "M-EMB") || Contains(product, "Sewing Machine")) {
            kind = DRIVE_KIND_MACHINE;
            // With the vendor text, a status file of 76 bytes gives DRIVE_KIND_MACHINE_READY and
            // one of 75 leaves DRIVE_KIND_MACHINE. A drive known only by "Sewing Machine" in its
            // model is not asked for its status file here.
            if (Contains(vendor, "M-EMB") && StatusReadableOn(*volume)) {
                kind = DRIVE_KIND_MACHINE_READY;
                CloseExplorerWindowsOn(root);
            }
        }
    }
    if (volume->label == "SEW6243")
        kind = DRIVE_KIND_MACHINE;
    // Without a usable status file this label changes nothing, and the kind found so far stands.
    if (volume->label == "LINK6243" && StatusReadableOn(*volume)) {
        kind = DRIVE_KIND_MACHINE_READY;
        CloseExplorerWindowsOn(root);
    }
    return kind;
}

// Works on the volumes directly rather than through GetDriveKind, and takes only those that are
// ready. Machines without a usable status file are left out.
int ListMachineDrives(const CMountedDrives& drives, CStringArray& roots) {
    roots.RemoveAll();
    for (const VolumeInfo& volume : drives.Volumes()) {
        if (roots.GetSize() >= MaxMachineDrives)
            break;
        if (VolumeDriveType(volume) != DRIVE_KIND_REMOVABLE)
            continue;
        const CString root = DriveRootOf(volume);
        if (root.IsEmpty())
            continue;
        if (Contains(volume.disk.vendor, "M-EMB") && StatusReadableOn(volume)) {
            roots.Add(root);
            CloseExplorerWindowsOn(root);
        }
        // One volume can be added twice, so the limit is checked before each of the two additions.
        // With three roots listed, a vendor match makes four and the label is no longer tried.
        if (roots.GetSize() >= MaxMachineDrives)
            break;
        if (volume.label == "LINK6243" && StatusReadableOn(volume)) {
            roots.Add(root);
            CloseExplorerWindowsOn(root);
        }
    }
    return int(roots.GetSize());
}

// Folder i has the letter 'E' + i, so a count of 3 looks at "E", "F" and "G". A letter that fails
// is skipped and the next is still tried. Only one level is made, so base itself must exist
// already.
int ListSimulatedMachineDrives(int count, const CString& base, CStringArray& roots) {
    roots.RemoveAll();
    const std::optional<std::string> system = DriveSystemPath(base);
    if (!system || system->empty())
        return 0;
    const std::string folder = TrimSlashes(*system) + "/";
    // Letters past "Z" name no machine.
    for (int i = 0; i < count && i < 'Z' - 'E' + 1 && roots.GetSize() < MaxMachineDrives; ++i) {
        const std::string machine = folder + char('E' + i);
        // A folder that is already there is the usual case and goes on to the status check.
        if (::mkdir(machine.c_str(), 0700) != 0 && errno != EEXIST)
            continue;
        // The listed root is built from base as the caller wrote it, not from the system path, so
        // it stays a program path. Either kind of separator at the end of base is accepted.
        CString root = base;
        if (root.IsEmpty() || (root[root.GetLength() - 1] != '/' && root[root.GetLength() - 1] != '\\'))
            root += "/";
        root += char('E' + i);
        root += "/";
        if (ReadMachineStatus(root + MachineStatusFileName, FALSE))
            roots.Add(root);
    }
    return int(roots.GetSize());
}

// info keeps its old content when the answer is FALSE.
BOOL GetStorageDeviceInfo(const CMountedDrives& drives, const CString& root, StorageDeviceInfo& info) {
    const VolumeInfo* volume = drives.Find(root);
    if (!volume || !volume->disk.known)
        return FALSE;
    info = StorageDeviceInfo();
    info.vendorId = CString(volume->disk.vendor);
    info.productId = CString(volume->disk.model);
    info.productRevision = CString(volume->disk.revision);
    info.serialNumber = CString(volume->disk.serial);
    info.removable = volume->disk.removable ? TRUE : FALSE;
    info.usb = volume->disk.usb ? TRUE : FALSE;
    return TRUE;
}

BOOL GetStorageDeviceIds(const CMountedDrives& drives, const CString& root, CString& vendorId, CString& productId,
                         CString& serialNumber) {
    StorageDeviceInfo info;
    if (!GetStorageDeviceInfo(drives, root, info))
        return FALSE;
    vendorId = info.vendorId;
    productId = info.productId;
    serialNumber = info.serialNumber;
    return TRUE;
}

// Only a failed open is tried again. A file that opens but is too short gives FALSE at once.
// Without waiting, the ten attempts follow each other directly.
BOOL ReadMachineStatus(const CString& path, BOOL waitBetweenAttempts) {
    const std::optional<std::string> system = DriveSystemPath(path);
    if (!system)
        return FALSE;
    for (int attempt = 0; attempt < StatusOpenAttempts; ++attempt) {
        if (attempt > 0 && waitBetweenAttempts)
            std::this_thread::sleep_for(StatusRetryWait);
        std::string bytes;
        switch (ReadStatusBytes(*system, bytes)) {
        case StatusRead::Read:
            return bytes.size() >= MachineStatusMinBytes ? TRUE : FALSE;
        case StatusRead::Refused:
            return FALSE;
        case StatusRead::NotOpened:
            break;
        }
    }
    return FALSE;
}

// The size check has to come first, as the loop reads fixed positions. The name ends at the first
// zero byte or after ten bytes, and unwanted bytes are dropped rather than ending it: 'A', '/',
// 'B', 0 gives "AB".
CString MachineNameFromStatus(const BYTE* data, std::size_t size) {
    if (!data || size < MachineStatusMinBytes)
        return CString();
    CString name;
    for (std::size_t i = MachineNameOffset; i < MachineNameOffset + MachineNameLength; ++i) {
        const BYTE b = data[i];
        if (b == 0)
            break;
        if (b >= 0x20 && b < 0x7F && b != '/' && b != '\\')
            name += char(b);
    }
    // A name of dots alone would lead out of the folder it names.
    if (name.SpanIncluding(".") == name)
        return CString();
    return name;
}

// Makes a single attempt with no retry, so a file that cannot be opened at this moment gives an
// empty name.
CString GetMachineName(const CString& root) {
    CString path = root;
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '/' && path[path.GetLength() - 1] != '\\')
        path += "/";
    const std::optional<std::string> system = DriveSystemPath(path + MachineStatusFileName);
    std::string bytes;
    if (!system || ReadStatusBytes(*system, bytes) != StatusRead::Read)
        return CString();
    return MachineNameFromStatus(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
}

CString MachineSimulatorFolderOfEnvironment() {
    const char* folder = std::getenv(MachineSimulatorVariable);
    if (!folder || !*folder)
        return CString();
    try {
        return FromSystemPath(folder);
    } catch (const CFileException&) {
        return CString();
    }
}

CString SimulatedMachineFolderName(TCHAR letter) {
    CString name;
    // 'E' gives "1234567890" and 'N' gives "1234567899"; up to 'N' the distance is one digit and
    // the name keeps ten characters.
    name.Format("123456789%d", static_cast<int>(letter) - 'E');
    return name;
}

BOOL IsMachineSimulatorRunning(const CString& simulatorFolder) {
    const std::optional<std::string> system = DriveSystemPath(simulatorFolder);
    if (!system || system->empty())
        return FALSE;
    const std::string folder = TrimSlashes(*system);
    // A folder made just now belongs to the user and has mode 0700, so it needs no further check.
    if (::mkdir(folder.c_str(), 0700) == 0)
        return TRUE;
    // lstat does not follow a link, so a link is no directory here. The mask 022 holds the write
    // bits of group and others: 0755 passes, 0775 does not. errno is tested before lstat runs,
    // because that call may change it.
    struct stat info {};
    // Someone else's folder, or one others may write, would let them plant machines.
    return errno == EEXIST && ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
                   info.st_uid == ::getuid() && (info.st_mode & 022) == 0
               ? TRUE
               : FALSE;
}

namespace {

// A folder of the user's own that nobody else may write, and no link.
bool IsOwnClosedFolder(const std::string& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & 022) == 0;
}

// The label folders below folder, in name order.
std::vector<std::string> LabelFolders(const std::string& folder) {
    std::vector<std::string> labels;
    if (!IsOwnClosedFolder(folder))
        return labels;
    std::error_code error;
    // With an error code given, a folder that cannot be opened yields the end iterator, and the
    // loop makes no turn.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.' || !IsOwnClosedFolder(entry.path().string()))
            continue;
        labels.push_back(name);
    }
    // A directory is read in no particular order. The sort compares bytes, so "B" comes before
    // "a".
    std::sort(labels.begin(), labels.end());
    return labels;
}

// The fields are chosen to pass the tests of GetDriveKind. Known, removable and "vfat" make the
// drive removable; the usb flag then gives DRIVE_KIND_USB, and the model "Sewing Machine" raises
// that to DRIVE_KIND_MACHINE.
VolumeInfo SimulatedVolume(const std::string& mountPoint, const std::string& label, const char* model) {
    VolumeInfo volume;
    volume.mount.mountPoint = mountPoint;
    volume.mount.fsType = "vfat";
    volume.mount.source = "simulated";
    volume.label = label;
    volume.disk.known = true;
    volume.disk.removable = true;
    volume.disk.usb = true;
    volume.disk.vendor = "Simulated";
    volume.disk.model = model;
    return volume;
}

} // namespace

std::vector<VolumeInfo> SimulatedVolumes(const CString& simulatorFolder) {
    std::vector<VolumeInfo> volumes;
    const std::optional<std::string> system = DriveSystemPath(simulatorFolder);
    if (!system || system->empty())
        return volumes;
    const std::string folder = TrimSlashes(*system);
    if (!IsOwnClosedFolder(folder))
        return volumes;
    // The model texts are what the drive kinds are told by: a USB disk, and a sewing machine
    // whose vendor is not the link machines'.
    const std::pair<const char*, const char*> kinds[] = {{"/Removable", "Removable Disk"},
                                                         {"/Machines", "Sewing Machine"}};
    // The label is the folder's own name: "Removable/STICK" below the simulator folder becomes a
    // volume labelled "STICK" and mounted at that path.
    for (const auto& [sub, model] : kinds)
        for (const std::string& label : LabelFolders(folder + sub))
            volumes.push_back(SimulatedVolume(folder + sub + "/" + label, label, model));
    return volumes;
}

// Works on a copy, so drives stays as it was. As the simulated volumes stand last, Find prefers a
// real volume with the same mount root.
CMountedDrives WithSimulatedVolumes(const CMountedDrives& drives, const CString& simulatorFolder) {
    std::vector<VolumeInfo> volumes = drives.Volumes();
    for (VolumeInfo& simulated : SimulatedVolumes(simulatorFolder))
        volumes.push_back(std::move(simulated));
    return CMountedDrives(std::move(volumes));
}

void CloseExplorerWindowsOn(const CString&) {}

// Gives a DriveKind, not a count.
int FindMachineDrives(const CMountedDrives& drives, const CString& root, BOOL) {
    return GetDriveKind(drives, root);
}

int FindLinkMachineDrive(const CMountedDrives& drives, CStringArray& roots, BOOL) {
    return ListMachineDrives(drives, roots);
}

// Gives the number of usable simulated machines, with their roots in roots, not a yes or no.
int IsMachineDrive(int count, const CString& base, CStringArray& roots, BOOL) {
    return ListSimulatedMachineDrives(count, base, roots);
}

// Asking has an effect: the simulator folder is made when it is missing.
BOOL IsLinkProgramRunning(const CString& simulatorFolder) {
    return IsMachineSimulatorRunning(simulatorFolder);
}

CString ReadM2PFile(const CString& root) {
    return GetMachineName(root);
}
