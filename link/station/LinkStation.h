// The link program's work without its window: every poll finds the machines, reads the queues of
// the link folders, takes in the sends that ended and starts the next ones, one design at a time
// per machine, each on a worker thread of its own. A machine's folder goes to that machine while
// it is ready; the designs of the shared "Distributor" folder go to the one ready machine when
// exactly one is ready, and with several to the machine the user chose for them. A failed design
// is tried again at a poll a minute later at the earliest; a failure of the machine itself (gone,
// read-only, full) makes that machine wait a minute before its next send.
//
// Everything but the sends runs on the thread that made the station (the window's).
#pragma once

#include "link/station/DesignSend.h"
#include "link/station/LinkMachines.h"
#include "link/station/LinkQueue.h"

#include "editor/model/io/drives/MachineDrives.h"

#include "platform/core/strings/String.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

constexpr const char* DistributorQueueName = "Distributor";
// The wait after a failure before the design (or the machine) is tried again.
constexpr std::uint64_t SendRetryWait = 60000;
// The sent designs the window keeps showing.
constexpr std::size_t SentRowLimit = 100;

struct CStationConfig {
    CString linkRoot;        // with its "/"
    CString simulatorFolder; // empty: the machine drives of the volume list
    std::function<CMountedDrives()> drives = [] { return CMountedDrives::Current(); };
    // Called on the worker's thread when a send ends (the window posts itself a message).
    std::function<void()> sendEnded;
    // Milliseconds of a steady clock.
    std::function<std::uint64_t()> clock;
    // The time of day a failure is shown with.
    std::function<std::time_t()> wallClock;
    CSendHooks hooks;
    // Tests: TRUE refuses the thread of a send as a loaded system would.
    std::function<bool()> refuseThread;
};

enum class ERowState {
    Waiting,       // goes out at the next chance
    NoMachine,     // its machine (or, for the Distributor, any machine) is not ready
    ChooseMachine, // a Distributor design while several machines are ready
    Sending,
    Sent,
    Failed,        // the last try failed (reason in failure); tried again a minute later
    Refused,       // no regular file, or none that begins as a design: never sent (why in failure)
};

// Why the last try of a design failed and when: kept on its row until it is sent or removed.
struct CLastTry {
    CSendResult result;
    std::time_t at = 0;
    BOOL Failed() const { return !result.Succeeded(); }
};

struct CQueueRow {
    CString folder;       // the queue folder with its "/"
    CString name;
    CString machineName;  // the folder's machine; empty for the Distributor
    BOOL distributor = FALSE;
    ULONGLONG size = 0;
    ERowState state = ERowState::Waiting;
    CSendResult failure;  // for Failed and Refused: why
    CLastTry lastTry;     // a queued design's last failed try, if any
    CString target;       // the machine it goes (Sending, Waiting when chosen) or went (Sent) to
    CString sentName;     // Sent: the name on the machine
    BOOL machinePaused = FALSE; // Waiting: its machine waits after another design's failed send
};

enum class ERemoveResult { Removed, Sending, Failed };

class CLinkStation {
public:
    explicit CLinkStation(CStationConfig config);
    // Cancels the copies that run and waits for them.
    ~CLinkStation();
    CLinkStation(const CLinkStation&) = delete;
    CLinkStation& operator=(const CLinkStation&) = delete;

    void Poll();

    const std::vector<CLinkMachine>& Machines() const { return m_machines; }
    // The queued designs (link folder by link folder, each in its queue's order), then the
    // designs sent since the start, the latest first.
    const std::vector<CQueueRow>& Rows() const { return m_rows; }
    int ReadyMachineCount() const;
    BOOL IsSending() const { return !m_sends.empty(); }
    // Whether some Distributor design waits for the user to choose its machine.
    BOOL NeedsMachineChoice() const;

    // The Distributor designs (by name) go to the ready machine of that root from now on; FALSE,
    // changing nothing, when no such machine is ready.
    BOOL ChooseMachine(const std::vector<CString>& distributorNames, const CString& machineRoot);
    // The waits after failures end: failed designs and waiting machines are tried at once (their
    // reasons stay shown until they are sent).
    void SendNow();
    // The queued file and its line, under the folder's lock; refused while it is being sent.
    // The system's error number in *error for Failed.
    ERemoveResult Remove(const CString& folder, const CString& name, int* error = nullptr);
    // Lets the copies that run end and waits for them, as the window closes: a design being
    // copied reaches its machine and leaves its queue, but no send waits for a list lock that
    // another program holds. Starts no send.
    void FinishSends();
    // Cancels the copies that run (nothing of theirs stays on the machines) and waits for them.
    void Shutdown();

    CString DistributorFolder() const { return m_config.linkRoot + DistributorQueueName + "/"; }
    CString ClipFolder() const { return m_config.linkRoot + ClipFolderName + "/"; }

private:
    struct CActiveSend;
    struct CFailure {
        CSendResult result;
        std::uint64_t retryAt = 0; // steady clock: not tried before
        std::time_t shownAt = 0;   // the time of day of the try
        CString root;              // the machine it was tried on
    };

    std::uint64_t Now() const;
    std::time_t WallNow() const;
    void TakeEndedSends();
    void ReadQueues();
    void StartSends();
    const CLinkMachine* ReadyMachine(const CString& root) const;
    const CLinkMachine* MachineOfFolder(const CString& folder) const;
    // The machine the row goes to now, null when none.
    const CLinkMachine* TargetOf(const CQueueRow& row) const;
    BOOL IsBeingSent(const CString& folder, const CString& name) const;
    BOOL IsWaitingAfterFailure(const std::string& key) const;
    static std::string KeyOf(const CString& folder, const CString& name);

    CStationConfig m_config;
    std::vector<CLinkMachine> m_machines;
    std::vector<CQueueRow> m_rows;     // what the window shows
    std::vector<CQueueRow> m_sentRows; // the latest first
    std::list<std::unique_ptr<CActiveSend>> m_sends;
    std::map<std::string, CFailure> m_failures;     // by folder + name
    std::map<std::string, std::uint64_t> m_pausedUntil; // machine root -> time
    std::map<std::string, CString> m_chosen;        // Distributor name -> machine root
    std::set<std::string> m_readyRoots;             // the machines ready at the last poll
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_closing{false};
};
