// Embroidery machines that mount as USB drives. A drive is a mounted volume, named by its mount
// root with a trailing "/" (the machine's status file is the root followed by "M2P.DAT"); what is
// known of it comes from the window layer's list of mounted volumes, which tests replace by a
// list of their own. Simulated machines are the sub-folders "E" to "N" of a private folder that
// the programs are given explicitly (nothing is switched on by a window of another program).
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/core/strings/String.h"
#include "platform/os/devices/Volumes.h"

#include <cstddef>
#include <vector>

// Drive kinds of GetDriveKind.
enum DriveKind : int {
    DRIVE_KIND_NONE = -1,
    DRIVE_KIND_FIXED = 0,
    DRIVE_KIND_CDROM = 1,
    DRIVE_KIND_REMOVABLE = 2,
    DRIVE_KIND_NETWORK = 3,
    DRIVE_KIND_RAMDISK = 4,
    DRIVE_KIND_USB = 5,
    DRIVE_KIND_MACHINE = 6,       // a machine without a usable status file
    DRIVE_KIND_MACHINE_READY = 7, // its status file is readable
};

// At most this many machine drives are listed at once.
constexpr int MaxMachineDrives = 4;
// A status file shorter than this is not usable; no more than MachineStatusReadLimit is read.
constexpr std::size_t MachineStatusMinBytes = 76;
constexpr std::size_t MachineStatusReadLimit = 4096;
constexpr const char* MachineStatusFileName = "M2P.DAT";

// The identity of a drive's storage device as the kernel reports it; a text the kernel does not
// report stays empty.
struct StorageDeviceInfo {
    CString serialNumber;
    CString productId; // the disk's model text
    CString vendorId;
    CString productRevision;
    BOOL removable = FALSE;
    BOOL usb = FALSE;
};

// One look at the mounted volumes. Pseudo, network and system mounts are never in it.
class CMountedDrives {
public:
    CMountedDrives() = default;
    explicit CMountedDrives(std::vector<VolumeInfo> volumes);
    // The volumes mounted now (from the kernel's tables, or the sources a test gives).
    static CMountedDrives Current(const DeviceSources& sources = {});

    const std::vector<VolumeInfo>& Volumes() const { return m_volumes; }
    // The volume whose mount root is root (with or without its trailing "/"); null when none.
    const VolumeInfo* Find(const CString& root) const;

private:
    std::vector<VolumeInfo> m_volumes;
};

// The root of a volume as drives are named: the mount point with a trailing "/".
CString DriveRootOf(const VolumeInfo& volume);

// The kind of one drive (DriveKind); -1 for a root that is no mounted volume.
int GetDriveKind(const CMountedDrives& drives, const CString& root);
// The roots of up to four machine drives ready for transfer, in the order of the volume list; a
// drive found both by its vendor and by its volume label is listed twice. Returns the count.
int ListMachineDrives(const CMountedDrives& drives, CStringArray& roots);
// The same for simulated machines: base + "E/", base + "F/", ... (count of them, made with mode
// 0700 when missing) whose status file is readable; at most four. base ends with "/".
int ListSimulatedMachineDrives(int count, const CString& base, CStringArray& roots);
// FALSE when the kernel knows nothing of the drive's disk.
BOOL GetStorageDeviceIds(const CMountedDrives& drives, const CString& root, CString& vendorId, CString& productId,
                         CString& serialNumber);
BOOL GetStorageDeviceInfo(const CMountedDrives& drives, const CString& root, StorageDeviceInfo& info);
// TRUE when the status file at path is a regular file of at least 76 bytes; up to ten attempts
// to open it, for a machine that is still writing it: 10 ms apart on a drive's root, at once in
// a simulated machine's folder (waitBetweenAttempts FALSE), which no machine writes while the
// link program polls it every second.
BOOL ReadMachineStatus(const CString& path, BOOL waitBetweenAttempts = TRUE);
// The machine's name from root + "M2P.DAT" (bytes 3 to 12), cleaned so that it can name a file or
// folder: printable ASCII only, no "/" or "\", never "." or ".."; empty when the file is not usable.
CString GetMachineName(const CString& root);
// The name held in the bytes of a status file, cleaned as above; empty for fewer than 76 bytes.
CString MachineNameFromStatus(const BYTE* data, std::size_t size);
// The environment variable that gives every program of the suite the same folder of simulated
// machines, and its value (empty when it is not set).
constexpr const char* MachineSimulatorVariable = "MACHINE_SIMULATOR_FOLDER";
CString MachineSimulatorFolderOfEnvironment();
// The name of a simulated machine's link folder from its letter (E to N): "123456789" followed by
// the letter's distance from E.
CString SimulatedMachineFolderName(TCHAR letter);
// TRUE when the programs were given a folder of simulated machines and it is (or could be made)
// a private folder; the folder is made with mode 0700 when missing.
BOOL IsMachineSimulatorRunning(const CString& simulatorFolder);
// The drives a folder of simulated machines stands in for, beside its machines "E" to "N": each
// folder "Removable/<label>/" is a removable USB disk of that label, each "Machines/<label>/" a
// machine mounted as a drive (never a link machine). Only folders that are the user's own and
// that nobody else may write are taken, the simulator folder and "Removable" and "Machines"
// themselves too; a link in their place is not followed. In name order, removable disks first.
std::vector<VolumeInfo> SimulatedVolumes(const CString& simulatorFolder);
// The drives and, behind them, the simulated ones of the folder (none for an empty folder).
CMountedDrives WithSimulatedVolumes(const CMountedDrives& drives, const CString& simulatorFolder);
// Nothing keeps a drive open here, so there are no file-manager windows to close.
void CloseExplorerWindowsOn(const CString& root);

// The names the editor's frame, the design browser and the link program call these by. The
// partner-brand flag chooses nothing here: a machine's status file carries no brand we can read.
int FindMachineDrives(const CMountedDrives& drives, const CString& root, BOOL partnerBrand);
int FindLinkMachineDrive(const CMountedDrives& drives, CStringArray& roots, BOOL partnerBrand);
int IsMachineDrive(int count, const CString& base, CStringArray& roots, BOOL partnerBrand);
BOOL IsLinkProgramRunning(const CString& simulatorFolder);
CString ReadM2PFile(const CString& root);
