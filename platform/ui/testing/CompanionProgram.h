// A second program of the suite that a session starts beside itself, in a process of its own: a
// program built next to the test executable, started with the session's environment (its home,
// data folder and settings), that says in a file when it is up and ends with its own verdict.
// The sessions use it where two programs talk to each other (a design handed to the running
// editor) and to see a built program start as its user starts it and end when closed.
//
// The companion is the real program, or a stand-in that hosts the program's real application
// object: a runner program, or a session of another test program run as the companion of this one
// (PeerSession), which shares this session's folders and runtime folder. Where the program is
// started by the other program (a hand-off to a program that does not run yet), the session gives
// that program an installation of its own (SessionInstall) whose program of that name is the
// stand-in.
#pragma once

#include "platform/ui/windows/UiTypes.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace UiTest {

class CompanionProgram {
public:
    CompanionProgram() = default;
    // A program still running when the companion goes is killed.
    ~CompanionProgram();
    CompanionProgram(const CompanionProgram&) = delete;
    CompanionProgram& operator=(const CompanionProgram&) = delete;

    // Starts the program of that name from the test executable's folder (or the absolute path),
    // with the session's environment and the further "NAME=value" entries; false when it could
    // not be started.
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment = {});
    // Waits, handling this program's events, until the file exists; false after the time.
    bool WaitForFile(const std::string& path, int milliseconds) const;
    // Waits, handling events, until the program ends; its exit status (0 its success), or -1 when
    // it did not end in time (it is killed then) or ended by a signal.
    int WaitForExit(int milliseconds);
    // Closes the program's main window as its user would, once it has one: WM_CLOSE to the window
    // that another program finds by the class, answered when the main window takes it from its
    // event loop. Then waits for the end as WaitForExit; -1 as well when no main window of the
    // class took the close within the time.
    int CloseMainWindowAndWait(LPCTSTR className, int milliseconds);

private:
    pid_t m_pid = 0;
};

// The milliseconds of the steady clock that every process of the machine shares: a companion
// notes when something happened, the session compares it with its own steps.
long long SteadyMilliseconds();

// Line index (from 0) of a file a companion wrote of what it did, or empty when the file has no
// such line (not written yet).
std::string CompanionLine(const std::string& path, int index = 0);

// The command and environment that run one test of another test program (built beside this one)
// as this session's companion: that test runs a session of its own program in this session's
// folder (SESSION_SHARED_HOME) and runtime folder (SESSION_COMPANION), and its verdict is the
// program's exit status.
struct PeerSession {
    std::vector<std::string> command;
    std::vector<std::string> environment;
};
PeerSession PeerSessionOf(const std::string& testProgram, const std::string& test,
                          const std::string& sessionFolder);
// In the companion: the shared folder, or empty when this test program runs on its own; and the
// arguments the program that started it gave (SessionInstall), split at blanks.
std::string CompanionFolder();
std::vector<std::string> CompanionStartArguments();

// An installation for a program of a session: a folder in the session's folder that links every
// file of the build's program folder, but for the programs named, each of which is a script that
// runs its stand-in (a peer session or a runner) with the arguments it was started with; when the
// stand-in ends, its exit status is written beside the script ("<program>.exit"). Beside it a
// product folder whose product file names that folder as the installation (TargetDir) of every
// edition, for the application's product folder.
struct StandIn {
    std::string program;
    PeerSession run;
};
class SessionInstall {
public:
    // Empty folders when it could not be made.
    SessionInstall(const std::string& sessionFolder, const std::vector<StandIn>& standIns);
    const std::string& Folder() const { return m_strFolder; }
    const std::string& ProductFolder() const { return m_strProductFolder; }
    // The stand-in's exit status once it ended; -1 while it runs or when it never ran.
    int ExitStatus(const std::string& program) const;
    // Waits, handling events, for the stand-in's end; its exit status, -1 when it did not end in time.
    int WaitForExit(const std::string& program, int milliseconds) const;

private:
    std::string m_strFolder;
    std::string m_strProductFolder;
};

} // namespace UiTest
