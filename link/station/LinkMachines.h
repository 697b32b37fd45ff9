// The machines the link program serves: the ready machine drives of the volume list, or, while
// the programs are given a folder of simulated machines, the ready simulated machines instead
// (as the editor switches to them). Each has its queue folder below the link root, named as the
// editor names it.
#pragma once

#include "editor/model/io/drives/MachineDrives.h"

#include "platform/core/strings/String.h"

#include <vector>

// The simulated machines' slots: the folders "E/" to "N/" of the simulator folder.
constexpr int SimulatedMachineSlots = 10;

struct CLinkMachine {
    CString root;        // the drive's root (a simulated machine's folder) with its "/"
    CString name;        // the machine's cleaned name, "123456789<n>" for simulated machine E + n
    CString queueFolder; // link root + name + "/"; empty when the name cannot name a folder
    BOOL ready = FALSE;  // its status file is readable
    BOOL simulated = FALSE;
};

// The machines found now. linkRoot ends with "/"; drives is the volume list (ignored while the
// simulator folder is a private folder). Machine drives whose status file is not readable are
// listed too, not ready; a drive found twice is listed once.
std::vector<CLinkMachine> FindLinkMachines(const CMountedDrives& drives, const CString& simulatorFolder,
                                           const CString& linkRoot);

// The machine's queue folder for its name; empty when the name is empty.
CString QueueFolderOf(const CString& linkRoot, const CString& machineName);
