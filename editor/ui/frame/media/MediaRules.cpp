/*
 * Keeps a fixed table of drive slots in step with the mounted volumes, and settles file names and
 * overwrite answers for writing a design. Each slot's command is set at construction and survives
 * later changes; Assign replaces the root, caption and kind, and SlotOf maps a command back to its
 * slot.
 */
#include "editor/ui/frame/media/MediaRules.h"

#include <string>

CDriveTable::CDriveTable() {
    for (int i = 0; i < DriveSlotCount; ++i)
        m_slots[static_cast<size_t>(i)].command = FirstDriveCommand + static_cast<UINT>(i);
}

CString DriveCaptionOf(const VolumeInfo& volume) {
    if (!volume.label.empty())
        return CString(volume.label.c_str());
    // "/media/STICK/" loses its last slash and gives "STICK"; "/" has no name after the slash and
    // is shown whole.
    std::string folder = volume.mount.mountPoint;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const size_t slash = folder.find_last_of('/');
    const std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
    return CString(name.empty() ? folder.c_str() : name.c_str());
}

BOOL IsMediaKind(int kind) {
    return kind == DRIVE_KIND_REMOVABLE || kind == DRIVE_KIND_USB || kind == DRIVE_KIND_MACHINE;
}

void CDriveTable::Assign(const CMountedDrives& drives, BOOL partnerBrand) {
    // Slots whose volume went are freed first, so that a volume that stays keeps its slot.
    for (CDriveSlot& slot : m_slots)
        if (!slot.root.IsEmpty() && !drives.Find(slot.root))
            slot = CDriveSlot{slot.command, {}, {}, DRIVE_KIND_NONE};
    for (const VolumeInfo& volume : drives.Volumes()) {
        const CString root = DriveRootOf(volume);
        if (root.IsEmpty())
            continue;
        CDriveSlot* place = nullptr;
        // The whole table is searched for the root before a free slot is taken; otherwise a volume
        // in slot 3 would be listed a second time in a freed slot 1.
        for (CDriveSlot& slot : m_slots)
            if (slot.root == root) {
                place = &slot;
                break;
            }
        if (!place)
            for (CDriveSlot& slot : m_slots)
                if (slot.root.IsEmpty()) {
                    place = &slot;
                    break;
                }
        if (!place)
            continue;
        place->root = root;
        place->caption = DriveCaptionOf(volume);
    }
    // Kinds are looked up again for kept volumes too, since partnerBrand may differ from the last
    // call.
    for (CDriveSlot& slot : m_slots)
        slot.kind = slot.root.IsEmpty() ? DRIVE_KIND_NONE : FindMachineDrives(drives, slot.root, partnerBrand);
}

const CDriveSlot* CDriveTable::SlotOf(UINT command) const {
    if (command < FirstDriveCommand || command >= FirstDriveCommand + DriveSlotCount)
        return nullptr;
    return &m_slots[command - FirstDriveCommand];
}

CString MediaFileName(const CString& title) {
    const int length = title.GetLength();
    if (length >= 4 && title.Right(4).CompareNoCase(".PES") == 0)
        return title;
    return title + ".PES";
}

EExistingFileAction ExistingFileAction(BOOL confirmed, int choice) {
    // An unconfirmed dialog stops the write even when choice holds 0, the overwrite answer.
    if (!confirmed)
        return EExistingFileAction::Stop;
    if (choice == 0)
        return EExistingFileAction::Overwrite;
    if (choice == 2)
        return EExistingFileAction::NewName;
    return EExistingFileAction::Stop;
}
