/*
 * Decides in two steps which link folder takes a design. ChooseLinkTargetFolder gathers one
 * identifier for each machine found and lets LinkTargetFolder turn their number into a folder;
 * ChooseSendFolder then holds a chosen folder against its file limit and may move the design to
 * the distributor folder or answer a message id. No state is kept between calls.
 */
#include "editor/model/io/linkfolders/LinkTargets.h"

namespace {

// The letter of a simulated machine's root ("<base>/E/").
TCHAR SimulatedLetterOf(const CString& root) {
    // For "/sim/E/" (7 characters) index 5 is "E", the letter before the trailing slash.
    const int length = root.GetLength();
    return length >= 2 ? root[length - 2] : TCHAR('E');
}

CString WithSlash(const CString& folder) {
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] == '/')
        return folder;
    return folder + "/";
}

} // namespace

CString LinkTargetFolder(const CString& linkRoot, const CStringArray& machineIds) {
    if (machineIds.GetSize() == 0 || linkRoot.IsEmpty())
        return CString();
    if (machineIds.GetSize() == 1)
        return linkRoot + machineIds[0] + "/";
    return linkRoot + DistributorFolderName + "/";
}

CString ChooseLinkTargetFolder(const CString& linkRoot, const CString& simulatorFolder, const CMountedDrives& drives,
                               BOOL partnerBrand) {
    CStringArray ids;
    CStringArray roots;
    if (!IsLinkProgramRunning(simulatorFolder)) {
        FindLinkMachineDrive(drives, roots, partnerBrand);
        for (INT_PTR i = 0; i < roots.GetSize(); ++i)
            ids.Add(ReadM2PFile(roots[i]));
    } else {
        IsMachineDrive(SimulatedMachineSlots, WithSlash(simulatorFolder), roots, partnerBrand);
        for (INT_PTR i = 0; i < roots.GetSize(); ++i)
            ids.Add(SimulatedMachineFolderName(SimulatedLetterOf(roots[i])));
    }
    // One machine whose name cannot name a folder: its design goes to the shared folder.
    if (ids.GetSize() == 1 && ids[0].IsEmpty())
        ids.Add(CString());
    // The blank identifier added above makes the count two, so the answer is the distributor
    // folder and not the link root with a second slash.
    return LinkTargetFolder(linkRoot, ids);
}

CSendTarget ChooseSendFolder(const CString& target, const CString& linkRoot,
                             const std::function<int(const CString& folder)>& countOf) {
    const CString distributor = linkRoot + DistributorFolderName + "/";
    CString folder = target;
    if (folder != distributor) {
        // With 100 files in a machine's folder, 100 + 1 exceeds the limit and the design moves to
        // the distributor folder; 500 files there refuse it with 9370. A target that was the
        // distributor folder from the start skips this block and is refused with 9369 below.
        if (countOf(folder) + 1 > MachineFolderLimit) {
            folder = distributor;
            if (countOf(distributor) + 1 > DistributorFolderLimit)
                return {CString(), 9370};
        }
    }
    const BOOL isDistributor = folder == distributor;
    const int limit = isDistributor ? DistributorFolderLimit : MachineFolderLimit;
    if (countOf(folder) >= limit)
        return {CString(), isDistributor ? 9369u : 9370u};
    return {folder, 0};
}
