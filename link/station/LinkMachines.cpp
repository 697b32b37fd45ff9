#include "link/station/LinkMachines.h"

#include <string>

namespace {

BOOL Listed(const std::vector<CLinkMachine>& machines, const CString& root) {
    for (const CLinkMachine& machine : machines)
        if (machine.root == root)
            return TRUE;
    return FALSE;
}

// A removable drive that the machines' vendor text or label marks as a link machine, ready or
// not.
bool LooksLikeLinkMachine(const VolumeInfo& volume) {
    if (!volume.disk.known || !volume.disk.removable)
        return false;
    return volume.disk.vendor.find("M-EMB") != std::string::npos || volume.label == "LINK6243";
}

// The folder whose "E/" to "N/" hold the simulated machines, with its "/".
CString SimulatorBase(const CString& folder) {
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] == '/')
        return folder;
    return folder + "/";
}

} // namespace

CString QueueFolderOf(const CString& linkRoot, const CString& machineName) {
    if (linkRoot.IsEmpty() || machineName.IsEmpty())
        return CString();
    return linkRoot + machineName + "/";
}

std::vector<CLinkMachine> FindLinkMachines(const CMountedDrives& drives, const CString& simulatorFolder,
                                           const CString& linkRoot) {
    std::vector<CLinkMachine> machines;
    CStringArray roots;
    if (IsMachineSimulatorRunning(simulatorFolder)) {
        ListSimulatedMachineDrives(SimulatedMachineSlots, SimulatorBase(simulatorFolder), roots);
        for (INT_PTR i = 0; i < roots.GetSize(); ++i) {
            const CString& root = roots[i];
            CLinkMachine machine;
            machine.root = root;
            machine.name = SimulatedMachineFolderName(root[root.GetLength() - 2]);
            machine.queueFolder = QueueFolderOf(linkRoot, machine.name);
            machine.ready = TRUE;
            machine.simulated = TRUE;
            machines.push_back(machine);
        }
        return machines;
    }
    ListMachineDrives(drives, roots);
    for (INT_PTR i = 0; i < roots.GetSize(); ++i) {
        if (Listed(machines, roots[i]))
            continue;
        CLinkMachine machine;
        machine.root = roots[i];
        machine.name = GetMachineName(roots[i]);
        machine.queueFolder = QueueFolderOf(linkRoot, machine.name);
        machine.ready = TRUE;
        machines.push_back(machine);
    }
    for (const VolumeInfo& volume : drives.Volumes()) {
        const CString root = DriveRootOf(volume);
        if (root.IsEmpty() || !LooksLikeLinkMachine(volume) || Listed(machines, root))
            continue;
        // A ready machine beyond the four listed is not served at all, as in the editor. Below
        // four, every ready one is listed: the status file is not read (and waited for) again.
        if (roots.GetSize() >= MaxMachineDrives && GetDriveKind(drives, root) == DRIVE_KIND_MACHINE_READY)
            continue;
        CLinkMachine machine;
        machine.root = root;
        machines.push_back(machine);
    }
    return machines;
}
