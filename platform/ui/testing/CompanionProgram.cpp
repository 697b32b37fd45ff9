#include "platform/ui/testing/CompanionProgram.h"

#include "platform/framework/Messages.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Wnd.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

extern char** environ;

namespace UiTest {

CompanionProgram::~CompanionProgram() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}

bool CompanionProgram::Start(const std::string& program, const std::vector<std::string>& arguments) {
    if (m_pid > 0)
        return false;
    std::error_code error;
    const std::filesystem::path path =
        std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / program;
    if (error)
        return false;
    std::vector<std::string> words{path.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    m_pid = pid;
    return true;
}

bool CompanionProgram::WaitForFile(const std::string& path, int milliseconds) const {
    return WaitFor([&] { return std::filesystem::exists(path); }, milliseconds);
}

int CompanionProgram::WaitForExit(int milliseconds) {
    if (m_pid <= 0)
        return -1;
    int status = 0;
    const bool ended = WaitFor([&] { return ::waitpid(m_pid, &status, WNOHANG) == m_pid; }, milliseconds);
    if (!ended) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &status, 0);
    }
    m_pid = 0;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int CompanionProgram::CloseMainWindowAndWait(LPCTSTR className, int milliseconds) {
    if (m_pid <= 0)
        return -1;
    // The class is claimed before the frame is made: until the main window exists the close finds
    // no one to take it and is answered 0.
    const bool closing = WaitFor(
        [&] {
            const HWND window = ::FindWindow(className, nullptr);
            return window && ::SendMessage(window, WM_CLOSE, 0, 0) == 1;
        },
        milliseconds);
    if (!closing) {
        WaitForExit(0);
        return -1;
    }
    return WaitForExit(milliseconds);
}

} // namespace UiTest
