// Which link folder takes a design for the link program, for the editor and the design browser
// alike: one machine found (as a drive, or simulated while the link program's simulator runs) has
// its own folder, named by its status file's identifier (a simulated machine's "123456789<n>");
// two or more share the distributor folder; a full folder passes the design to the distributor
// folder or refuses it.
#pragma once

#include "editor/model/io/drives/MachineDrives.h"

#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/core/strings/String.h"

#include <functional>

// The design-file limits of the link folders.
constexpr int MachineFolderLimit = 100;
constexpr int DistributorFolderLimit = 500;
constexpr const char* DistributorFolderName = "Distributor";
// The simulated machines' folders below the simulator folder: "E/" to "N/".
constexpr int SimulatedMachineSlots = 10;

// The folder for one design (with its trailing "/"), from the link root and the identifiers of
// the machines found; empty without a machine; two or more share the distributor folder.
CString LinkTargetFolder(const CString& linkRoot, const CStringArray& machineIds);

// The link folder for the machines there are now: the simulated ones when the simulator runs,
// else the machines mounted as drives. Empty without a machine.
CString ChooseLinkTargetFolder(const CString& linkRoot, const CString& simulatorFolder, const CMountedDrives& drives,
                               BOOL partnerBrand);

// Where a send goes once the folders were counted: the folder, or a message id (9369, 9370) and
// no folder. countOf counts a folder's design files.
struct CSendTarget {
    CString folder;
    UINT message = 0;
};
CSendTarget ChooseSendFolder(const CString& target, const CString& linkRoot,
                             const std::function<int(const CString& folder)>& countOf);
