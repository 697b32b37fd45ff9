// A second program of the suite that a session starts beside itself, in a process of its own: a
// program built next to the test executable, started with the session's environment (its home,
// data folder and settings), that says in a file when it is up and ends with its own verdict.
// The sessions use it where two programs talk to each other (a design handed to the running
// editor) and to see a built program start as its user starts it and end when closed.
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

    // Starts the program of that name from the test executable's folder; false when it could
    // not be started.
    bool Start(const std::string& program, const std::vector<std::string>& arguments);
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

} // namespace UiTest
