/*
 * Runs the link queues by polling: a poll takes in ended sends, finds the machines, rebuilds the
 * rows from disk and then starts at most one send for each free ready machine. The rows are thrown
 * away and rebuilt at each read; failures, pauses and chosen machines outlive them in maps keyed
 * by folder and name, by machine root or by design name. StartSends relies on the row states that
 * ReadQueues has just set, so it has to come after it. A worker thread touches its own
 * CActiveSend, the two stop flags and the callbacks of the configuration, and hands its result
 * back through the done flag.
 */
#include "link/station/LinkStation.h"

#include "editor/model/io/linkfolders/LinkFolders.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/SystemPath.h"
#include "platform/core/threads/Parallel.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr auto RemoveLockWait = std::chrono::seconds(5);

std::optional<std::string> StationSystemPath(const CString& path) {
    try {
        return ToSystemPath(path);
    } catch (const CFileException&) {
        return std::nullopt;
    }
}

CString StationProgramPath(const std::string& path) {
    try {
        return FromSystemPath(path);
    } catch (const CFileException&) {
        return CString();
    }
}

// A folder of the user's own below the link root; an existing one is no error.
void MakePrivateFolder(const CString& folder) {
    if (const std::optional<std::string> path = StationSystemPath(folder)) {
        std::string trimmed = *path;
        // "/q/Clip/" becomes "/q/Clip", while a lone "/" stays. Since mkdir makes one level only,
        // the link root itself must already exist.
        while (trimmed.size() > 1 && trimmed.back() == '/')
            trimmed.pop_back();
        ::mkdir(trimmed.c_str(), 0700);
    }
}

// The machine folders below the link root (every folder but the Distributor's and Clip), in
// name order: those of machines not present hold designs that wait for them.
std::vector<CString> MachineFolderNames(const CString& linkRoot) {
    std::vector<std::string> names;
    const std::optional<std::string> root = StationSystemPath(linkRoot);
    DIR* dir = root ? ::opendir(root->c_str()) : nullptr;
    // Without a readable link root there are no machine folders, and ReadQueues goes on with the
    // Distributor alone.
    if (!dir)
        return {};
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.' || name == DistributorQueueName || name == ClipFolderName)
            continue;
        struct stat info {};
        // A link to a folder is not followed and so is no machine folder.
        if (::fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode))
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    std::vector<CString> folders;
    for (const std::string& name : names) {
        const CString programName = StationProgramPath(name);
        // An empty name must not get through: ReadQueues takes an empty machine name as the mark
        // of the Distributor.
        if (!programName.IsEmpty())
            folders.push_back(programName);
    }
    return folders;
}

} // namespace

// One send and its thread. The worker holds a raw pointer to this object, so it may be destroyed
// only after the thread is joined. The worker fills result and then sets done; until done is seen,
// the station's thread must leave result alone.
struct CLinkStation::CActiveSend {
    CString root;
    CString machineName;
    CQueueRow row;
    CSendOrder order;
    CSendResult result;
    std::atomic<bool> done{false};
    std::unique_ptr<Parallel::CTaskThread> thread;
};

CLinkStation::CLinkStation(CStationConfig config) : m_config(std::move(config)) {}

CLinkStation::~CLinkStation() {
    // The workers use m_cancel, m_closing and m_config through the station, so they must have
    // ended before the members are destroyed.
    Shutdown();
}

std::uint64_t CLinkStation::Now() const {
    if (m_config.clock)
        return m_config.clock();
    // A steady clock, so that setting the system's time neither shortens nor stretches a retry
    // wait.
    return std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count());
}

std::time_t CLinkStation::WallNow() const {
    return m_config.wallClock ? m_config.wallClock() : std::time(nullptr);
}

std::string CLinkStation::KeyOf(const CString& folder, const CString& name) {
    return folder.Std() + '\n' + name.Std();
}

void CLinkStation::Poll() {
    // Comes first so that a machine whose send has ended is free again for StartSends in the same
    // poll. It also runs when there is no link root.
    TakeEndedSends();
    if (m_config.linkRoot.IsEmpty())
        return;
    MakePrivateFolder(DistributorFolder());
    MakePrivateFolder(ClipFolder());
    const CMountedDrives drives = m_config.drives ? m_config.drives() : CMountedDrives();
    m_machines = FindLinkMachines(drives, m_config.simulatorFolder, m_config.linkRoot);
    for (const CLinkMachine& machine : m_machines)
        if (machine.ready && !machine.queueFolder.IsEmpty())
            MakePrivateFolder(machine.queueFolder);
    const std::uint64_t now = Now();
    // A pause until 61000 is over at 61000 exactly, in line with the "now < until" test in
    // StartSends.
    for (auto it = m_pausedUntil.begin(); it != m_pausedUntil.end();)
        it = it->second <= now ? m_pausedUntil.erase(it) : std::next(it);
    // A machine that comes back (plugged in again, its drive mounted again) is tried at once:
    // what waited for it because it was gone or changed waits no longer.
    std::set<std::string> ready;
    for (const CLinkMachine& machine : m_machines)
        if (machine.ready)
            ready.insert(machine.root.Std());
    for (const std::string& root : ready) {
        // Ready at the last poll too, so this is no return and its waits stand. At the first poll
        // every ready machine counts as new.
        if (m_readyRoots.contains(root))
            continue;
        m_pausedUntil.erase(root);
        // Failures that were not the machine's keep their wait, since its return does not change
        // them.
        for (auto& [key, failure] : m_failures)
            if (failure.root.Std() == root && failure.result.MachineSide())
                failure.retryAt = 0;
    }
    // Replaced as a whole: a machine missing from this poll drops out, which is how its return is
    // noticed later.
    m_readyRoots = std::move(ready);
    ReadQueues();
    StartSends();
}

void CLinkStation::TakeEndedSends() {
    const std::uint64_t now = Now();
    for (auto it = m_sends.begin(); it != m_sends.end();) {
        CActiveSend& send = **it;
        // The acquire pairs with the worker's release store, so result is completely written once
        // done reads true.
        if (!send.done.load(std::memory_order_acquire)) {
            ++it;
            continue;
        }
        // The worker may still be inside sendEnded after setting done, and the object must outlive
        // it. For the same reason sendEnded must not wait for the station's thread, or both would
        // hang here.
        if (send.thread)
            send.thread->Join();
        const std::string key = KeyOf(send.row.folder, send.row.name);
        const CSendResult& result = send.result;
        if (result.Succeeded()) {
            m_failures.erase(key);
            if (send.row.distributor)
                m_chosen.erase(send.row.name.Std());
            CQueueRow sent = send.row;
            sent.state = ERowState::Sent;
            sent.target = send.machineName;
            sent.sentName = result.sentName;
            // The newest goes in front, so the resize below drops the oldest.
            m_sentRows.insert(m_sentRows.begin(), sent);
            if (m_sentRows.size() > SentRowLimit)
                m_sentRows.resize(SentRowLimit);
        } else if (result.failure == ESendFailure::DesignGone) {
            // There is nothing left to try again, so no failure is recorded.
            m_failures.erase(key);
        } else if (result.failure != ESendFailure::Cancelled) {
            // A failure at 5000 may be tried again from 65000 on. A cancelled send does not get
            // here and leaves an earlier failure as it was.
            m_failures[key] = CFailure{result, now + SendRetryWait, WallNow(), send.root};
            // The pause goes by machine root, so it holds back the other designs for that machine
            // as well.
            if (result.MachineSide())
                m_pausedUntil[send.root.Std()] = now + SendRetryWait;
        }
        it = m_sends.erase(it);
    }
}

// The pointer leads into m_machines and is good only until the next Poll replaces that vector.
const CLinkMachine* CLinkStation::ReadyMachine(const CString& root) const {
    for (const CLinkMachine& machine : m_machines)
        if (machine.ready && machine.root == root)
            return &machine;
    return nullptr;
}

const CLinkMachine* CLinkStation::MachineOfFolder(const CString& folder) const {
    for (const CLinkMachine& machine : m_machines)
        if (machine.ready && !machine.queueFolder.IsEmpty() && machine.queueFolder == folder)
            return &machine;
    return nullptr;
}

int CLinkStation::ReadyMachineCount() const {
    return int(std::count_if(m_machines.begin(), m_machines.end(), [](const CLinkMachine& m) { return m.ready; }));
}

const CLinkMachine* CLinkStation::TargetOf(const CQueueRow& row) const {
    if (!row.distributor)
        return MachineOfFolder(row.folder);
    // A choice binds even when its machine is away: with "E/" chosen and only "F/" ready the
    // result is null, and the design does not go to "F/" instead.
    if (const auto chosen = m_chosen.find(row.name.Std()); chosen != m_chosen.end())
        return ReadyMachine(CString(chosen->second));
    if (ReadyMachineCount() != 1)
        return nullptr;
    for (const CLinkMachine& machine : m_machines)
        if (machine.ready)
            return &machine;
    return nullptr;
}

BOOL CLinkStation::IsBeingSent(const CString& folder, const CString& name) const {
    for (const auto& send : m_sends)
        if (send->row.folder == folder && send->row.name == name)
            return TRUE;
    return FALSE;
}

BOOL CLinkStation::IsWaitingAfterFailure(const std::string& key) const {
    const auto failure = m_failures.find(key);
    // A retryAt of 0 never waits; SendNow, a machine's return and a refused thread use it to keep
    // the reason without the delay.
    return failure != m_failures.end() && Now() < failure->second.retryAt;
}

// Rebuilds all rows from disk and gives each its state. The order of the cases matters: a refused
// file is never looked at as sendable, and a running send outranks an older failure that is still
// on record for the same design.
void CLinkStation::ReadQueues() {
    std::vector<std::pair<CString, CString>> folders; // (folder, machine name)
    for (const CString& name : MachineFolderNames(m_config.linkRoot))
        folders.emplace_back(m_config.linkRoot + name + "/", name);
    folders.emplace_back(DistributorFolder(), CString());
    const int ready = ReadyMachineCount();
    m_rows.clear();
    std::set<std::string> present;            // folder + name
    std::set<std::string> presentDistributor; // name
    for (const auto& [folder, machineName] : folders) {
        const bool distributor = machineName.IsEmpty();
        for (const CQueuedDesign& design : ReadQueue(folder)) {
            CQueueRow row;
            row.folder = folder;
            row.name = design.name;
            row.machineName = machineName;
            row.distributor = distributor ? TRUE : FALSE;
            row.size = design.size;
            const std::string key = KeyOf(folder, design.name);
            present.insert(key);
            if (distributor)
                presentDistributor.insert(design.name.Std());
            // TargetOf reads the row's folder, name and distributor mark, so these must be filled
            // in before.
            const CLinkMachine* target = TargetOf(row);
            if (const auto failed = m_failures.find(key); failed != m_failures.end())
                row.lastTry = CLastTry{failed->second.result, failed->second.shownAt};
            if (!design.regular || !design.design) {
                row.state = ERowState::Refused;
                row.failure.failure = design.regular ? ESendFailure::NotADesign : ESendFailure::NotRegular;
            } else if (IsBeingSent(folder, design.name)) {
                row.state = ERowState::Sending;
                for (const auto& send : m_sends)
                    if (send->row.folder == folder && send->row.name == design.name)
                        row.target = send->machineName;
            } else if (IsWaitingAfterFailure(key)) {
                row.state = ERowState::Failed;
                row.failure = m_failures[key].result;
            } else if (target) {
                row.state = ERowState::Waiting;
                row.target = target->name.IsEmpty() ? target->root : target->name;
                const auto paused = m_pausedUntil.find(target->root.Std());
                // The row stays Waiting during a pause; the flag only tells why it does not move
                // yet.
                row.machinePaused = paused != m_pausedUntil.end() && Now() < paused->second ? TRUE : FALSE;
            } else {
                // With three machines ready and none chosen the user has to choose; with none
                // ready there is nothing to choose from. A design whose chosen machine is away
                // also ends up here.
                row.state = distributor && ready >= 2 ? ERowState::ChooseMachine : ERowState::NoMachine;
            }
            m_rows.push_back(row);
        }
    }
    // What left the queues forgets its failures and its chosen machine.
    for (auto it = m_failures.begin(); it != m_failures.end();)
        it = present.contains(it->first) ? std::next(it) : m_failures.erase(it);
    // A design put into the Distributor later under the same name therefore starts without the old
    // choice.
    for (auto it = m_chosen.begin(); it != m_chosen.end();)
        it = presentDistributor.contains(it->first) ? std::next(it) : m_chosen.erase(it);
    // Sent rows share the vector with queued ones, but StartSends passes over them because their
    // state is not Waiting.
    m_rows.insert(m_rows.end(), m_sentRows.begin(), m_sentRows.end());
}

void CLinkStation::StartSends() {
    const std::uint64_t now = Now();
    for (const CLinkMachine& machine : m_machines) {
        if (!machine.ready)
            continue;
        // Compared by root and not by address, because m_machines may have been rebuilt since the
        // send began.
        const bool busy = std::any_of(m_sends.begin(), m_sends.end(),
                                      [&](const auto& send) { return send->root == machine.root; });
        if (busy)
            continue;
        if (const auto paused = m_pausedUntil.find(machine.root.Std()); paused != m_pausedUntil.end() && now < paused->second)
            continue;
        for (CQueueRow& row : m_rows) {
            // Comparing addresses works because TargetOf also returns an element of m_machines.
            // Asking it again matters, as a Waiting row may belong to another machine.
            if (row.state != ERowState::Waiting || TargetOf(row) != &machine)
                continue;
            auto send = std::make_unique<CActiveSend>();
            send->root = machine.root;
            send->machineName = machine.name.IsEmpty() ? machine.root : machine.name;
            // A copy, because m_rows is rebuilt while the send still runs.
            send->row = row;
            send->order = CSendOrder{row.folder, row.name, machine.root, ClipFolder()};
            // Moving the unique_ptr into m_sends does not move the object, so the worker's pointer
            // stays good.
            CActiveSend* raw = send.get();
            send->thread = std::make_unique<Parallel::CTaskThread>(
                [this, raw] {
                    raw->result = SendDesign(raw->order, m_cancel, m_config.hooks, &m_closing);
                    // Set after result is written and before sendEnded is called, so that a poll
                    // set off by that call finds the send ended.
                    raw->done.store(true, std::memory_order_release);
                    if (m_config.sendEnded)
                        m_config.sendEnded();
                },
                Parallel::CTaskThread::WhenRefused::Refuse, m_config.refuseThread);
            if (!send->thread->Started()) {
                // A loaded system: the design waits for the next poll, and says why.
                CSendResult refused;
                refused.failure = ESendFailure::NoThread;
                refused.error = send->thread->RefusalError();
                // With retryAt 0 and no pause for the machine, the next poll may try at once
                // instead of a minute later.
                m_failures[KeyOf(row.folder, row.name)] = CFailure{refused, 0, WallNow(), machine.root};
                // The rows were built before this try, so the reason is put on the row by hand.
                // The break then moves on to the next machine.
                row.lastTry = CLastTry{refused, WallNow()};
                break;
            }
            m_sends.push_back(std::move(send));
            // Marked here as well, or the row would show as Waiting until the queues are next
            // read.
            row.state = ERowState::Sending;
            row.target = raw->machineName;
            break;
        }
    }
}

BOOL CLinkStation::NeedsMachineChoice() const {
    return std::any_of(m_rows.begin(), m_rows.end(), [](const CQueueRow& row) { return row.state == ERowState::ChooseMachine; });
}

BOOL CLinkStation::ChooseMachine(const std::vector<CString>& distributorNames, const CString& machineRoot) {
    if (!ReadyMachine(machineRoot))
        return FALSE;
    // Names that are not in the Distributor do no harm: ReadQueues drops their entries again.
    for (const CString& name : distributorNames)
        m_chosen[name.Std()] = machineRoot;
    // The rows must be read again before StartSends, since only that turns ChooseMachine into
    // Waiting.
    ReadQueues();
    StartSends();
    return TRUE;
}

void CLinkStation::SendNow() {
    for (auto& [key, failure] : m_failures)
        failure.retryAt = 0;
    // Pauses of machines are checked apart from the waits of designs, so both have to be cleared
    // for a try at once.
    m_pausedUntil.clear();
    Poll();
}

ERemoveResult CLinkStation::Remove(const CString& folder, const CString& name, int* error) {
    if (error)
        *error = 0;
    // Sends are started on this same thread, so none can begin for this design while the removal
    // runs.
    if (IsBeingSent(folder, name))
        return ERemoveResult::Sending;
    const std::optional<std::string> path = StationSystemPath(folder + name);
    if (!path || !IsPlainFileListName(name)) {
        if (error)
            *error = EINVAL;
        return ERemoveResult::Failed;
    }
    {
        // The other programs hold the lock for a moment only; one that hangs does not hang us.
        const auto deadline = std::chrono::steady_clock::now() + RemoveLockWait;
        // The condition turns false after five seconds, which bounds the wait.
        const CFileListLock lock(folder, [deadline] { return std::chrono::steady_clock::now() < deadline; });
        if (!lock.IsHeld()) {
            if (error)
                *error = errno;
            return ERemoveResult::Failed;
        }
        // The file first: a line without its file is no design, a file without its line is one.
        if (::unlink(path->c_str()) != 0 && errno != ENOENT) {
            if (error)
                *error = errno;
            return ERemoveResult::Failed;
        }
        // Also reached when the file was already gone, so that a line left behind is still
        // dropped.
        CStringArray names;
        if (ReadFileList(folder, names)) {
            CStringArray kept;
            for (INT_PTR i = 0; i < names.GetSize(); ++i)
                if (names[i] != name)
                    kept.Add(names[i]);
            // A design that no line named leaves the list as it is, and nothing is written.
            if (kept.GetSize() != names.GetSize())
                WriteFileList(folder, kept, lock);
        }
    }
    // Forgotten at once, so a new file of the same name does not inherit the old wait.
    m_failures.erase(KeyOf(folder, name));
    ReadQueues();
    return ERemoveResult::Removed;
}

void CLinkStation::FinishSends() {
    // Set before the joins, so that a worker waiting for a list lock can give up instead of
    // holding up the close.
    m_closing.store(true);
    for (auto& send : m_sends)
        if (send->thread)
            send->thread->Join();
    // After the joins every send has set done, so this records all results and empties m_sends.
    TakeEndedSends();
    m_closing.store(false);
}

void CLinkStation::Shutdown() {
    m_cancel.store(true);
    for (auto& send : m_sends)
        if (send->thread)
            send->thread->Join();
    // The results are dropped unread: a send that had just ended leaves neither a sent row nor a
    // failure. What is still queued is found on disk at the next read.
    m_sends.clear();
    // Reset only after the joins, or a running copy might miss the cancel; a later Poll can then
    // send again.
    m_cancel.store(false);
}
