// The frame's removable-drive table and the rules of writing a design to a drive or queueing it
// for the link program: which folder takes the design, under what name, and when a full folder
// refuses it. Headless; the frame's handlers (MediaCommands.cpp) act on what these decide.
#pragma once

#include "editor/model/io/drives/MachineDrives.h"
#include "editor/model/io/linkfolders/LinkTargets.h"

#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/core/strings/String.h"

#include <array>
#include <functional>

// Commands of the drive entries (1250 + slot) and of the placeholder shown in an empty list.
constexpr UINT FirstDriveCommand = 1250;
constexpr UINT NoDriveCommand = 1276;
constexpr int DriveSlotCount = 26;

struct CDriveSlot {
    UINT command = 0;
    CString root;    // the volume's mount root with its trailing "/"; empty: a free slot
    CString caption; // the volume's label, else its mount folder's name
    int kind = DRIVE_KIND_NONE;
};

// The 26 slots: a volume keeps its slot while it stays mounted, a new one takes the first free
// slot, and a volume beyond the 26th is not listed.
class CDriveTable {
public:
    CDriveTable();
    // Brings the slots to the mounted volumes and gives each its kind.
    void Assign(const CMountedDrives& drives, BOOL partnerBrand);
    const std::array<CDriveSlot, DriveSlotCount>& Slots() const { return m_slots; }
    // The slot of a command; null outside 1250-1275.
    const CDriveSlot* SlotOf(UINT command) const;

private:
    std::array<CDriveSlot, DriveSlotCount> m_slots;
};

// The caption a volume's list item shows.
CString DriveCaptionOf(const VolumeInfo& volume);
// Kinds that take a design file: removable, USB, machine.
BOOL IsMediaKind(int kind);

// The design's file name: the title, with ".PES" appended unless it ends so (any case).
CString MediaFileName(const CString& title);

// The answer of the dialog shown when the file exists on the drive: 0 overwrite, 2 a new name,
// anything else (or closed without OK) writes nothing.
enum class EExistingFileAction { Overwrite, NewName, Stop };
EExistingFileAction ExistingFileAction(BOOL confirmed, int choice);
