// Sending one queued design to one machine, the whole road or nothing lost: the design is copied
// into a temporary file in the machine's root (locked while it is ours), written to disk, compared
// with the queued file in size and bytes, renamed to a name free on the drive without ever
// replacing a file (the next name when another writer took it meanwhile), and the folder written
// to disk; before the rename the machine must still be the one the send began with (its status
// file's name and the root's device and folder); only then,
// under the queue folder's list lock and only while the queued file is still the one sent, does
// the design leave the queue (into the link root's "Clip" folder, its line dropped). Any failure
// leaves the design and its line queued and removes the temporary file when it can.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

#include <atomic>
#include <functional>

// The sent designs that "Clip" keeps; the oldest go first.
constexpr int ClipHistoryLimit = 100;
constexpr const char* ClipFolderName = "Clip";
// The temporary name on a machine's drive (mkstemps fills the X's).
constexpr const char* MachineTemporaryPattern = "~HCXXXXXX.TMP";

enum class ESendFailure {
    None,
    DesignGone,      // the queued file is no longer there
    NotRegular,      // the queued file is a link or no regular file
    DesignUnreadable,
    MachineGone,     // the machine's drive is not there (or stopped answering)
    ReadOnly,
    Full,
    CopyDiffers,     // what the machine holds is not the queued design
    NoFreeName,      // all 999 names are taken on the machine
    WriteFailed,     // another error of the machine's drive
    Cancelled,       // the program is closing
    ListLocked,      // the queue's list lock could not be taken
    LeftQueued,      // copied and checked, but the queued file could not leave the queue
    Injected,        // a test stopped the send after the checked copy
    MachineChanged,  // the drive's machine is not the one the send began with
    NoThread,        // no thread could be had for the send; it waits for the next chance
    NotADesign,      // the queued file does not begin as a design of its kind
};

struct CSendOrder {
    CString queueFolder; // with its "/"
    CString name;
    CString machineRoot; // with its "/"
    CString clipFolder;  // with its "/"
};

struct CSendResult {
    ESendFailure failure = ESendFailure::None;
    int error = 0;       // the system's error number, when one caused the failure
    CString sentName;    // the name the machine holds the design under (also after LeftQueued)
    // The queued file was replaced while it was sent: the copy went out, the new file stays queued.
    BOOL replaced = FALSE;
    BOOL Succeeded() const { return failure == ESendFailure::None; }
    // A failure of the machine rather than of this design: the machine waits before its next send.
    BOOL MachineSide() const;
};

// Steps at which a test may stop a send, as a crash or a power cut would, or make the system
// fail there.
enum class ESendStep {
    Writing,     // a part of the copy is about to be written to the temporary
    Syncing,     // the temporary is about to be written to disk
    Placing,     // the checked temporary is about to be renamed to its name (the machine looked at)
    CopyChecked, // the copy is in place on the machine under its name, the queue untouched
};
struct CSendHooks {
    std::function<bool(ESendStep)> stopAt; // true stops the send there
    // Before the step: an error number makes the step fail with it as the system would (at
    // Placing, before the machine is looked at: a test may change the machine there).
    std::function<int(ESendStep)> fault;
};

// Runs on a worker thread; the copy stops at cancel (nothing is left on the machine then). At
// closing the copy runs to its end, but a list lock that another program holds is no longer waited
// for (the design then stays queued and goes out again under a second name).
CSendResult SendDesign(const CSendOrder& order, const std::atomic<bool>& cancel, const CSendHooks& hooks = {},
                       const std::atomic<bool>* closing = nullptr);

// Removes the oldest designs of the clip folder beyond the limit (by the time they were sent,
// then by name); the number removed.
int TrimClipFolder(const CString& clipFolder, int keep = ClipHistoryLimit);

// The name a design takes in a folder that may hold its name: the name itself when free; a title
// that ends in "(n)" counts on from n ("x(2).PES" becomes "x(3).PES"), any other is numbered as
// MakeUniqueFileName numbers it. Empty when no name is free.
CString NextFreeName(const CString& name, const CString& folder);

// A temporary of ours on a machine's drive that no send is writing: nobody holds its lock, or it
// was last written more than an hour ago (its sender hangs). Such temporaries are removed before
// each send.
constexpr long StaleTemporarySeconds = 3600;
int RemoveStaleTemporaries(const CString& machineRoot);
